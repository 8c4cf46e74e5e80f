// The settings between the registry and the windows: RegLoadOptions puts
// every stored value into its control or variable at start, RegSaveOptions
// collects them again at close.
#include "Dialogs.h"
#include "GoFrmWin.h"
#include "MainOptWin.h"
#include "MyRegistry.h"
#include "ReplUnit.h"
#include "Sp_Procs.h"
#include "Unit1Options.h"
#include "Unit1Win.h"

TOptValues StoredOptions;
TTextFontRec FontEdit = StoredOptions.FontEdit;
TTextFontRec FontNoEdit = StoredOptions.FontNoEdit;
TTextFontRec FontMess = StoredOptions.FontMess;
std::string FontEditName = StoredOptions.FontEditName;
std::string FontMessName = StoredOptions.FontMessName;

namespace {
// A check box set from a stored value runs its click handler when it changes.
void SetCheck(TCheckBox* C, bool V) {
  if (C) C->SetChecked(V);
}
bool IsChecked(const TCheckBox* C, bool Carried) { return C ? C->Checked() : Carried; }
}  // namespace

bool TCuemendForm::RegLoadOptions() {
  std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
  TOptValues V;
  if (Reg) LoadOptionValues(*Reg, V);
  StoredOptions = V;
  try {
    ApplyOptions(V);
  } catch (...) {
    // A handler that failed ends the loading; later controls keep their design.
    return false;
  }
  return true;
}

bool TCuemendForm::RegSaveOptions() {
  TOptValues V = StoredOptions;
  bool Ok = false;
  try {
    GatherOptions(V);
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    Ok = Reg && SaveOptionValues(*Reg, V);
  } catch (...) {
    // Told by the result: the close then says the settings were not saved.
    Ok = false;
  }
  return Ok;
}

void TCuemendForm::ApplyOptions(const TOptValues& V) {
  LastOpenFile = V.LastOpenFile;
  LastSaveFile = V.LastSaveFile;
  LastInsertFile = V.LastInsertFile;
  LastOpenFilterType = V.LastOpenFilterType;
  LastSaveFilterType = V.LastSaveFilterType;
  // Replace window: a text of blanks only counts as empty.
  BlankToEmpty(V.Repl_MemWhat, ReplMemWhat);
  BlankToEmpty(V.Repl_MemWith, ReplMemWith);
  if (Replform) {
    std::string S;
    BlankToEmpty(V.Repl_What, S);
    Replform->Edit1->SetText(S);
    BlankToEmpty(V.Repl_With, S);
    Replform->Edit2->SetText(S);
  }
  if (GoForm) {
    // -1000: no position stored, the window keeps its design place.
    if (V.GoFrm_FLeft != NoGoFormPos) GoForm->SetLeft(V.GoFrm_FLeft);
    if (V.GoFrm_FTop != NoGoFormPos) GoForm->SetTop(V.GoFrm_FTop);
    SetCheck(GoForm->CheckBox2.get(), V.GoFrm_AutoClose);
    SetCheck(GoForm->CheckBox3.get(), V.GoFrm_CanText);
    SetCheck(GoForm->CheckBox5.get(), V.GoFrm_ErrMess);
    SetCheck(GoForm->CheckBox4.get(), V.GoFrm_Win);
    GoForm->UpDown1->SetPosition(static_cast<int16_t>(V.GoFrm_Pos));
    GoForm->UpDown10->SetPosition(static_cast<int16_t>(V.GoFrm_BlcStr));
    SetCheck(GoForm->CheckBox1.get(), V.GoFrm_NearT);
    SetCheck(GoForm->CheckBox6.get(), V.GoFrm_UseSec);
    GoForm->DateTimePicker1->SetTime(MsToTime(V.GoFrm_Time));
  }

  if (MainOptForm1) MainOptForm1->ApplyOptions(V);
  MaxFileSizeKB = V.MaxFileSize;
  if (V.Diap_Rem) {
    int32_t Start = 0, End = 0;
    SplitBlockRange(V.Diap_Values, Start, End);
    UpDown3->SetPosition(static_cast<int16_t>(Start));
    UpDown4->SetPosition(static_cast<int16_t>(End));
  }
  if (MainOptForm1) MainOptForm1->SetDiapColor();
  SetOperatePanel(V.Oper_ind, "");

  // Error search.
  SetCheck(CheckBox4.get(), V.OP_FErr_Dlit);
  UpDown6->SetPosition(static_cast<int16_t>(V.OP_FErr_DlitVal));
  CheckBox4Click(nullptr);
  SetCheck(CheckBox12.get(), V.OP_FErr_DlitBig);
  UpDown13->SetPosition(static_cast<int16_t>(V.OP_FErr_DlitBigV));
  CheckBox12Click(nullptr);
  SetCheck(CheckBox5.get(), V.OP_FErr_CrosT);
  SetCheck(CheckBox9.get(), V.OP_FErr_StrNum);
  CheckBox9Click(nullptr);
  UpDown12->SetPosition(static_cast<int16_t>(V.OP_FErr_StrNumVal));
  SetCheck(CheckBox14.get(), V.OP_FErr_Symb);
  Edit14->SetText(V.OP_FErr_Symb_S);
  CheckBox14Click(nullptr);
  SetCheck(CheckBox11.get(), V.OP_FErr_Struct);
  SetCheck(CheckBox15.get(), V.OP_FErr_EBlc);
  SetCheck(CheckBox16.get(), V.OP_FErr_CrosB);
  CheckBox5Click(nullptr);

  // Editing box: its find and replace texts are kept as they are.
  Edit9->SetText(V.Op_Edt_Sfnd);
  Edit10->SetText(V.Op_Edt_Srep);
  SetFullOpEditPanel(V.Op_Edt_GoVisbl);
  UpDown7->SetPosition(static_cast<int16_t>(V.OP_Edt_GoStr));
  UpDown10->SetPosition(static_cast<int16_t>(V.OP_Edt_GoBlc));
  DateTimePicker1->SetTime(MsToTime(V.OP_Edt_Time));
  SetCheck(CheckBox6.get(), V.OP_Edt_UseSec);
  SetCheck(CheckBox7.get(), V.OP_Edt_NearT);
  SetCheck(CheckBox10.get(), V.OP_Edt_ErrMess);

  // Normalisation.
  SetCheck(CheckBox13.get(), V.Op_Norm_Renum);
  SetCheck(CheckBox17.get(), V.Op_Norm_RSpace);
  SetCheck(CheckBox18.get(), V.Op_Norm_Strs);
  CheckBox13Click(nullptr);
  // Timing stretch.
  RadioButton1->SetChecked(V.Op_WideT_ms);
  RadioButton2->SetChecked(!V.Op_WideT_ms);
  SetCheck(CheckBox3.get(), V.Op_WideT_frombeg);
  SetCheck(CheckBox1.get(), V.Op_WideT_MoveEnds);
  SetCheck(CheckBox2.get(), V.Op_WideT_DoDlit);

  // Message pane and the operations panel.
  SwitchMessWin(V.SpMessWin, false);
  FPrevMessWinMode = V.SpMessWinLast;
  Panel1->Tag = V.Panel_Vsbl ? 1 : 0;
  SetOpPanelVisible(true);

  const int32_t SW = Screen.Width(), SH = Screen.Height();
  if (V.SaveWindow) {
    const TWindowBounds B = FitWindowBounds(SW, SH, V.FormHeight, V.FormWidth, V.FormLeft, V.FormTop);
    SetBounds(B.Left, B.Top, B.Width, B.Height);
    FStartState = V.FormState;
  }
  Panel4->SetHeight(FitMessPaneHeight(SH, V.FormMsPanSize));
  Realign();

  FontEdit = V.FontEdit;
  FontNoEdit = V.FontNoEdit;
  FontEditName = V.FontEditName;
  SetMemo1Font();
  FontMess = V.FontMess;
  FontMessName = V.FontMessName;
  ApplyMessFont();
}

void TCuemendForm::GatherOptions(TOptValues& V) {
  V.LastOpenFile = LastOpenFile;
  V.LastSaveFile = LastSaveFile;
  V.LastInsertFile = LastInsertFile;
  V.LastOpenFilterType = LastOpenFilterType;
  V.LastSaveFilterType = LastSaveFilterType;

  BlankToEmpty(ReplMemWhat, V.Repl_MemWhat);
  BlankToEmpty(ReplMemWith, V.Repl_MemWith);
  if (Replform) {
    BlankToEmpty(Replform->Edit1->Text(), V.Repl_What);
    BlankToEmpty(Replform->Edit2->Text(), V.Repl_With);
  }

  if (GoForm) {
    V.GoFrm_FLeft = GoForm->Left();
    V.GoFrm_FTop = GoForm->Top();
    V.GoFrm_AutoClose = GoForm->CheckBox2->Checked();
    V.GoFrm_CanText = GoForm->CheckBox3->Checked();
    V.GoFrm_ErrMess = GoForm->CheckBox5->Checked();
    V.GoFrm_Win = GoForm->CheckBox4->Checked();
    V.GoFrm_Pos = static_cast<int16_t>(GoForm->UpDown1->Position());
    V.GoFrm_BlcStr = static_cast<int16_t>(GoForm->UpDown10->Position());
    V.GoFrm_NearT = GoForm->CheckBox1->Checked();
    V.GoFrm_UseSec = GoForm->CheckBox6->Checked();
    V.GoFrm_Time = TimeToMs(false, GoForm->DateTimePicker1->Time());
  }

  if (MainOptForm1) MainOptForm1->GatherOptions(V);
  V.MaxFileSize = MaxFileSizeKB;
  V.Diap_Values =
      MakeLongSigned(static_cast<int16_t>(UpDown3->Position()), static_cast<int16_t>(UpDown4->Position()));
  const int Item = ComboBox1->ItemIndex();
  V.Oper_ind = Item >= 0 && Item < static_cast<int>(FOpItems.size()) ? FOpItems[Item] : -1;

  V.OP_FErr_Dlit = IsChecked(CheckBox4.get(), V.OP_FErr_Dlit);
  V.OP_FErr_DlitVal = static_cast<int16_t>(UpDown6->Position());
  V.OP_FErr_DlitBig = IsChecked(CheckBox12.get(), V.OP_FErr_DlitBig);
  V.OP_FErr_DlitBigV = static_cast<int16_t>(UpDown13->Position());
  V.OP_FErr_CrosT = IsChecked(CheckBox5.get(), V.OP_FErr_CrosT);
  V.OP_FErr_StrNum = IsChecked(CheckBox9.get(), V.OP_FErr_StrNum);
  V.OP_FErr_StrNumVal = static_cast<int16_t>(UpDown12->Position());
  V.OP_FErr_Symb = IsChecked(CheckBox14.get(), V.OP_FErr_Symb);
  V.OP_FErr_Symb_S = Edit14->Text();
  V.OP_FErr_Struct = IsChecked(CheckBox11.get(), V.OP_FErr_Struct);
  V.OP_FErr_EBlc = IsChecked(CheckBox15.get(), V.OP_FErr_EBlc);
  V.OP_FErr_CrosB = IsChecked(CheckBox16.get(), V.OP_FErr_CrosB);

  V.Op_Edt_Sfnd = Edit9->Text();
  V.Op_Edt_Srep = Edit10->Text();
  V.Op_Edt_GoVisbl = Button16->Visible();
  V.OP_Edt_GoStr = static_cast<uint16_t>(UpDown7->Position());
  V.OP_Edt_GoBlc = static_cast<uint16_t>(UpDown10->Position());
  V.OP_Edt_Time = TimeToMs(false, DateTimePicker1->Time());
  V.OP_Edt_UseSec = CheckBox6->Checked();
  V.OP_Edt_NearT = CheckBox7->Checked();
  V.OP_Edt_ErrMess = CheckBox10->Checked();

  V.Op_Norm_Renum = IsChecked(CheckBox13.get(), V.Op_Norm_Renum);
  V.Op_Norm_RSpace = IsChecked(CheckBox17.get(), V.Op_Norm_RSpace);
  V.Op_Norm_Strs = IsChecked(CheckBox18.get(), V.Op_Norm_Strs);
  V.Op_WideT_ms = RadioButton1->Checked();
  V.Op_WideT_frombeg = IsChecked(CheckBox3.get(), V.Op_WideT_frombeg);
  V.Op_WideT_MoveEnds = IsChecked(CheckBox1.get(), V.Op_WideT_MoveEnds);
  V.Op_WideT_DoDlit = IsChecked(CheckBox2.get(), V.Op_WideT_DoDlit);

  V.SpMessWin = FMessWinMode;
  V.SpMessWinLast = FPrevMessWinMode;
  V.Panel_Vsbl = Panel1->Visible();

  if (V.SaveWindow) {
    WINDOWPLACEMENT P = {};
    P.length = sizeof P;
    if ((IsZoomed(FHandle) || IsIconic(FHandle)) && GetWindowPlacement(FHandle, &P)) {
      const RECT& R = P.rcNormalPosition;
      V.FormLeft = R.left, V.FormTop = R.top;
      V.FormWidth = R.right - R.left, V.FormHeight = R.bottom - R.top;
    } else {
      V.FormLeft = Left(), V.FormTop = Top(), V.FormWidth = Width(), V.FormHeight = Height();
    }
    V.FormState = IsIconic(FHandle) ? 1 : IsZoomed(FHandle) ? 2 : 0;
  }
  V.FormMsPanSize = Panel4->Height();
  V.FontEdit = FontEdit;
  V.FontNoEdit = FontNoEdit;
  V.FontEditName = FontEditName;
  V.FontMess = FontMess;
  V.FontMessName = FontMessName;
}

// A settings key that cannot be written is told once, at close; the close
// goes on. Not while Windows ends the session: nobody would answer.
void TCuemendForm::SaveOptionsAtClose() {
  if (!RegSaveOptions() && !FSessionDropAgreed)
    MessageDlg("Не удалось сохранить настройки программы в реестре. Изменённые настройки будут потеряны.",
               mtError, mbOKButton);
}
