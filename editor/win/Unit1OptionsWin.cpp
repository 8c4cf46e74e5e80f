// The settings between the registry and the windows: RegLoadOptions puts
// every stored value into its control or variable at start, RegSaveOptions
// collects them again at close.
#include "Unit1OptionsWin.h"

#include <algorithm>

#include "Dialogs.h"
#include "GoFrmWin.h"
#include "MainOptWin.h"
#include "MyRegistry.h"
#include "ReplUnit.h"
#include "Sp_Procs.h"
#include "Unit1Win.h"

TOptValues StoredOptions;
TTextFontRec FontEdit = StoredOptions.FontEdit;
TTextFontRec FontNoEdit = StoredOptions.FontNoEdit;
TTextFontRec FontMess = StoredOptions.FontMess;
std::string FontEditName = StoredOptions.FontEditName;
std::string FontMessName = StoredOptions.FontMessName;

namespace {
// Each binding is made by one of these, so its place always fits its field.
TOptBinding Bind(bool TOptValues::*M, TControlOf<TCheckBox> C, TOptThen Then = nullptr) {
  return {M, C, Then};
}
TOptBinding Bind(int32_t TOptValues::*M, TControlOf<TUpDown> C, TOptThen Then = nullptr) {
  return {M, C, Then};
}
TOptBinding Bind(uint16_t TOptValues::*M, TControlOf<TUpDown> C, TOptThen Then = nullptr) {
  return {M, C, Then};
}
TOptBinding Bind(std::string TOptValues::*M, TControlOf<TEdit> C, TOptThen Then = nullptr) {
  return {M, C, Then};
}
TOptBinding Bind(int32_t TOptValues::*M, TControlOf<TDateTimePicker> C, TOptThen Then = nullptr) {
  return {M, C, Then};
}
template <class T>
TOptBinding Bind(T TOptValues::*M, T* Variable, TOptThen Then = nullptr) {
  return {M, Variable, Then};
}

#define MAIN(Ctl) [](TCuemendForm& F) { return F.Ctl.get(); }
#define ON(Form, Ctl) [](TCuemendForm&) { return Form ? Form->Ctl.get() : nullptr; }
#define THEN(Call) [](TCuemendForm& F) { F.Call; }
#define OPT(Field) &TOptValues::Field
}  // namespace

const std::vector<TOptBinding>& OptionBindings() {
  static const std::vector<TOptBinding> Rows = {
      Bind(OPT(LastOpenFile), &LastOpenFile),
      Bind(OPT(LastSaveFile), &LastSaveFile),
      Bind(OPT(LastInsertFile), &LastInsertFile),
      Bind(OPT(LastOpenFilterType), &LastOpenFilterType),
      Bind(OPT(LastSaveFilterType), &LastSaveFilterType),
      // The go-to window.
      Bind(OPT(GoFrm_AutoClose), ON(GoForm, CheckBox2)),
      Bind(OPT(GoFrm_CanText), ON(GoForm, CheckBox3)),
      Bind(OPT(GoFrm_ErrMess), ON(GoForm, CheckBox5)),
      Bind(OPT(GoFrm_Win), ON(GoForm, CheckBox4)),
      Bind(OPT(GoFrm_Pos), ON(GoForm, UpDown1)),
      Bind(OPT(GoFrm_BlcStr), ON(GoForm, UpDown10)),
      Bind(OPT(GoFrm_NearT), ON(GoForm, CheckBox1)),
      Bind(OPT(GoFrm_UseSec), ON(GoForm, CheckBox6)),
      Bind(OPT(GoFrm_Time), ON(GoForm, DateTimePicker1)),
      // The program options window.
      Bind(OPT(SaveWindow), ON(MainOptForm1, CheckBox1)),
      Bind(OPT(ShowHints), ON(MainOptForm1, CheckBox4)),
      Bind(OPT(Ext_doAsk), ON(MainOptForm1, CheckBox2)),
      Bind(OPT(Ext_doColor), ON(MainOptForm1, CheckBox3)),
      Bind(OPT(MaxFileSize), &MaxFileSizeKB),
      Bind(OPT(Show_Panel), ON(MainOptForm1, CheckBox5)),
      Bind(OPT(SaveLast), ON(MainOptForm1, CheckBox6)),
      Bind(OPT(Diap_Rem), ON(MainOptForm1, CheckBox7)),
      Bind(OPT(Diap_Clr), ON(MainOptForm1, CheckBox8)),
      // The error search: each value field enables with its box, and the
      // scanner re-reads its criteria.
      Bind(OPT(OP_FErr_Dlit), MAIN(CheckBox4)),
      Bind(OPT(OP_FErr_DlitVal), MAIN(UpDown6), THEN(CheckBox4Click(nullptr))),
      Bind(OPT(OP_FErr_DlitBig), MAIN(CheckBox12)),
      Bind(OPT(OP_FErr_DlitBigV), MAIN(UpDown13), THEN(CheckBox12Click(nullptr))),
      Bind(OPT(OP_FErr_CrosT), MAIN(CheckBox5)),
      Bind(OPT(OP_FErr_StrNum), MAIN(CheckBox9), THEN(CheckBox9Click(nullptr))),
      Bind(OPT(OP_FErr_StrNumVal), MAIN(UpDown12)),
      Bind(OPT(OP_FErr_Symb), MAIN(CheckBox14)),
      Bind(OPT(OP_FErr_Symb_S), MAIN(Edit14), THEN(CheckBox14Click(nullptr))),
      Bind(OPT(OP_FErr_Struct), MAIN(CheckBox11)),
      Bind(OPT(OP_FErr_EBlc), MAIN(CheckBox15)),
      Bind(OPT(OP_FErr_CrosB), MAIN(CheckBox16), THEN(CheckBox5Click(nullptr))),
      // The editing box: its find and replace texts are kept as they are.
      Bind(OPT(Op_Edt_Sfnd), MAIN(Edit9)),
      Bind(OPT(Op_Edt_Srep), MAIN(Edit10)),
      Bind(OPT(OP_Edt_GoStr), MAIN(UpDown7)),
      Bind(OPT(OP_Edt_GoBlc), MAIN(UpDown10)),
      Bind(OPT(OP_Edt_Time), MAIN(DateTimePicker1)),
      Bind(OPT(OP_Edt_UseSec), MAIN(CheckBox6)),
      Bind(OPT(OP_Edt_NearT), MAIN(CheckBox7)),
      Bind(OPT(OP_Edt_ErrMess), MAIN(CheckBox10)),
      // Normalisation: its button needs one of the boxes.
      Bind(OPT(Op_Norm_Renum), MAIN(CheckBox13)),
      Bind(OPT(Op_Norm_RSpace), MAIN(CheckBox17)),
      Bind(OPT(Op_Norm_Strs), MAIN(CheckBox18), THEN(CheckBox13Click(nullptr))),
      // Timing stretch.
      Bind(OPT(Op_WideT_frombeg), MAIN(CheckBox3)),
      Bind(OPT(Op_WideT_MoveEnds), MAIN(CheckBox1)),
      Bind(OPT(Op_WideT_DoDlit), MAIN(CheckBox2)),
      // The looks: the editor and the message pane take each pair at once.
      Bind(OPT(FontEdit), &FontEdit),
      Bind(OPT(FontNoEdit), &FontNoEdit),
      Bind(OPT(FontEditName), &FontEditName, THEN(SetMemo1Font())),
      Bind(OPT(FontMess), &FontMess),
      Bind(OPT(FontMessName), &FontMessName, THEN(ApplyMessFont())),
  };
  return Rows;
}

const std::vector<TOptField>& HandSetOptions() {
  static const std::vector<TOptField> Fields = {
      OPT(Repl_MemWhat),   OPT(Repl_MemWith), OPT(Repl_What), OPT(Repl_With),     OPT(GoFrm_FLeft),
      OPT(GoFrm_FTop),     OPT(SaveLastAdd),  OPT(AutoConv),  OPT(Diap_Values),   OPT(Oper_ind),
      OPT(Op_Edt_GoVisbl), OPT(Op_WideT_ms),  OPT(SpMessWin), OPT(SpMessWinLast), OPT(Panel_Vsbl),
      OPT(FormHeight),     OPT(FormWidth),    OPT(FormLeft),  OPT(FormTop),       OPT(FormState),
      OPT(FormMsPanSize),
  };
  return Fields;
}

#undef MAIN
#undef ON
#undef THEN
#undef OPT

namespace {
// A control set from a stored value runs its click or change handler as a
// user change would. A control whose window is not built is left out.
struct TSetPlace {
  TCuemendForm& F;
  const TOptValues& V;
  template <class T>
  void operator()(T TOptValues::*M, T* Variable) const {
    *Variable = V.*M;
  }
  void operator()(bool TOptValues::*M, TControlOf<TCheckBox> C) const {
    if (TCheckBox* c = C(F)) c->SetChecked(V.*M);
  }
  void operator()(int32_t TOptValues::*M, TControlOf<TUpDown> C) const { SetUpDown(V.*M, C); }
  void operator()(uint16_t TOptValues::*M, TControlOf<TUpDown> C) const { SetUpDown(V.*M, C); }
  void operator()(std::string TOptValues::*M, TControlOf<TEdit> C) const {
    if (TEdit* c = C(F)) c->SetText(V.*M);
  }
  void operator()(int32_t TOptValues::*M, TControlOf<TDateTimePicker> C) const {
    if (TDateTimePicker* c = C(F)) c->SetTime(MsToTime(V.*M));
  }
  // No other pairing is ever bound (see Bind).
  template <class M, class P>
  void operator()(M, P) const {}

  // The up-down keeps a stored number within its own range.
  void SetUpDown(int32_t Value, TControlOf<TUpDown> C) const {
    if (TUpDown* c = C(F)) c->SetPosition(Value);
  }
};

// A control whose window is not built keeps the value it was loaded with.
struct TGetPlace {
  TCuemendForm& F;
  TOptValues& V;
  template <class T>
  void operator()(T TOptValues::*M, T* Variable) const {
    V.*M = *Variable;
  }
  void operator()(bool TOptValues::*M, TControlOf<TCheckBox> C) const {
    if (TCheckBox* c = C(F)) V.*M = c->Checked();
  }
  void operator()(int32_t TOptValues::*M, TControlOf<TUpDown> C) const {
    if (TUpDown* c = C(F)) V.*M = c->Position();
  }
  // A two-byte value keeps the nearest number it can hold, never another.
  void operator()(uint16_t TOptValues::*M, TControlOf<TUpDown> C) const {
    if (TUpDown* c = C(F)) V.*M = static_cast<uint16_t>(std::clamp<int32_t>(c->Position(), 0, UINT16_MAX));
  }
  void operator()(std::string TOptValues::*M, TControlOf<TEdit> C) const {
    if (TEdit* c = C(F)) V.*M = c->Text();
  }
  void operator()(int32_t TOptValues::*M, TControlOf<TDateTimePicker> C) const {
    if (TDateTimePicker* c = C(F)) V.*M = TimeToMs(false, c->Time());
  }
  template <class M, class P>
  void operator()(M, P) const {}
};

size_t TableRow(const TOptField& Field) {
  const std::vector<TOptDef>& T = OptionTable();
  size_t i = 0;
  while (i < T.size() && !(T[i].Field == Field)) ++i;
  return i;
}

// Sets the bound values in table order, each followed by its Then, up to
// the next value set by hand.
class TBoundSetter {
 public:
  TBoundSetter(TCuemendForm& F, const TOptValues& V) : FSet{F, V} {}
  void SetBefore(const TOptField& HandSet) { SetBeforeRow(TableRow(HandSet)); }
  void SetRest() { SetBeforeRow(OptionTable().size()); }

 private:
  void SetBeforeRow(size_t Row) {
    const std::vector<TOptBinding>& B = OptionBindings();
    for (; FNext < B.size() && TableRow(B[FNext].Field) < Row; ++FNext) {
      std::visit(FSet, B[FNext].Field, B[FNext].Place);
      if (B[FNext].Then) B[FNext].Then(FSet.F);
    }
  }
  TSetPlace FSet;
  size_t FNext = 0;
};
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

// The bound values are set in table order; the others are set by hand at
// their place among them, because they change on the way, are set through a
// routine that lays out a window, or follow values set before them.
void TCuemendForm::ApplyOptions(const TOptValues& V) {
  TBoundSetter Bound(*this, V);
  Bound.SetBefore(&TOptValues::Repl_MemWhat);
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
  }

  Bound.SetBefore(&TOptValues::SaveLastAdd);
  if (MainOptForm1) {
    MainOptForm1->SetSaveLastAdd(V.SaveLastAdd);
    MainOptForm1->SetKonvType(V.AutoConv);
  }
  Bound.SetBefore(&TOptValues::Diap_Values);
  // The range only when remembered; its colour follows "Выделять" either way.
  if (V.Diap_Rem) {
    int32_t Start = 0, End = 0;
    SplitBlockRange(V.Diap_Values, Start, End);
    UpDown3->SetPosition(Start);
    UpDown4->SetPosition(End);
  }
  if (MainOptForm1) MainOptForm1->SetDiapColor();
  // The chosen operation's box shows before its values are set: the editing
  // box's folding below resizes the panel only while that box is shown.
  SetOperatePanel(V.Oper_ind, "");
  Bound.SetBefore(&TOptValues::Op_Edt_GoVisbl);
  SetFullOpEditPanel(V.Op_Edt_GoVisbl);
  Bound.SetBefore(&TOptValues::Op_WideT_ms);
  RadioButton1->SetChecked(V.Op_WideT_ms);
  RadioButton2->SetChecked(!V.Op_WideT_ms);

  Bound.SetBefore(&TOptValues::SpMessWin);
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
  Bound.SetRest();
}

// Reading a control changes nothing: the bound values come first, then the
// ones that are converted or read from a window's state.
void TCuemendForm::GatherOptions(TOptValues& V) {
  for (const TOptBinding& B : OptionBindings()) std::visit(TGetPlace{*this, V}, B.Field, B.Place);

  BlankToEmpty(ReplMemWhat, V.Repl_MemWhat);
  BlankToEmpty(ReplMemWith, V.Repl_MemWith);
  if (Replform) {
    BlankToEmpty(Replform->Edit1->Text(), V.Repl_What);
    BlankToEmpty(Replform->Edit2->Text(), V.Repl_With);
  }
  if (GoForm) {
    V.GoFrm_FLeft = GoForm->Left();
    V.GoFrm_FTop = GoForm->Top();
  }
  if (MainOptForm1) {
    V.SaveLastAdd = MainOptForm1->SaveLastAdd();
    V.AutoConv = MainOptForm1->GetKonvType();
  }
  V.Diap_Values = MakeBlockRange(UpDown3->Position(), UpDown4->Position());
  const int Item = ComboBox1->ItemIndex();
  V.Oper_ind = Item >= 0 && Item < static_cast<int>(FOpItems.size()) ? FOpItems[Item] : -1;
  V.Op_Edt_GoVisbl = Button16->Visible();
  V.Op_WideT_ms = RadioButton1->Checked();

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
}

// A settings key that cannot be written is told once, at close; the close
// goes on. Not while Windows ends the session: nobody would answer.
void TCuemendForm::SaveOptionsAtClose() {
  if (!RegSaveOptions() && !FSessionDropAgreed)
    MessageDlg("Не удалось сохранить настройки программы в реестре. Изменённые настройки будут потеряны.",
               mtError, mbOKButton);
}
