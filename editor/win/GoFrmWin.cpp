#include "GoFrmWin.h"

#include "Dialogs.h"
#include "FindUnit.h"
#include "GoFrm.h"
#include "OperateWin.h"
#include "ReplUnit.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "Unit1Win.h"

TGoForm* GoForm = nullptr;
TMemo* GoMemo = nullptr;
bool GoReshow = false;

TGoForm::TGoForm() : TForm("Перейти...", 712, 134, bsDialog, fsNormal) {
  Name = "GoForm";
  auto button = [](std::unique_ptr<TButton>& B, TWinControl* P, const char* Caption, int L, int T, int W,
                   int H, const char* Name,
                   const char* Hint) { B.reset(Named(new TButton(P, Caption, L, T, W, H), Name, Hint)); };
  auto label = [](std::unique_ptr<TLabel>& Lb, TWinControl* P, const char* Caption, int L, int T,
                  const char* Name) { Lb.reset(Named(new TLabel(P, Caption, L, T), Name)); };

  TGroupBox* G = new TGroupBox(this, "Текущая позиция:", 8, 4, 146, 124);
  GroupBox1.reset(Named(G, "GroupBox1"));
  label(Label2, G, "Стр:", 12, 28, "Label2");
  label(Label3, G, "0", 80, 28, "Label3");
  label(Label4, G, "Блок:", 12, 58, "Label4");
  label(Label5, G, "-", 80, 58, "Label5");
  label(Label6, G, "Блок №:", 12, 88, "Label6");
  label(Label7, G, "-", 80, 88, "Label7");
  // Room for what the position shows later.
  // Line counts of texts up to the size limit, block counts with them.
  Label3->CaptionRoomFor = "9999999/9999999";
  Label5->CaptionRoomFor = "999999/999999";
  Label7->CaptionRoomFor = "99999";

  G = new TGroupBox(this, "Строка", 160, 4, 108, 124);
  GroupBox2.reset(Named(G, "GroupBox2"));
  Edit1.reset(Named(new TEdit(G, 12, 28, 64, 24, "1"), "Edit1"));
  UpDown1.reset(Named(new TUpDown(G, 76, 28, 20, 24, 1, 32767, 1), "UpDown1"));
  UpDown1->SetAssociate(Edit1.get());
  button(Button1, G, "Поз", 12, 64, 84, 26, "Button1", "На указанную позицию");
  button(Button2, G, "н", 12, 92, 43, 26, "Button2", "На начало");
  button(Button3, G, "к", 54, 92, 42, 26, "Button3", "В конец");

  G = new TGroupBox(this, "Блок", 274, 4, 140, 124);
  GroupBox3.reset(Named(G, "GroupBox3"));
  button(Button32, G, "№:", 12, 28, 38, 24, "Button32", "На блок с заданным номером");
  Edit17.reset(Named(new TEdit(G, 54, 28, 56, 24, "0"), "Edit17"));
  UpDown10.reset(Named(new TUpDown(G, 110, 28, 20, 24, 0, 32767, 0), "UpDown10"));
  UpDown10->SetAssociate(Edit17.get());
  button(Button30, G, "<", 12, 64, 28, 26, "Button30", "На предыдущий блок");
  button(Button31, G, ">", 39, 64, 28, 26, "Button31", "На следующий блок");
  button(Button33, G, "<", 76, 64, 28, 26, "Button33", "На предыдущий блок с заданным номером");
  button(Button34, G, ">", 103, 64, 28, 26, "Button34", "На следующий блок с заданным номером");

  G = new TGroupBox(this, "Время", 420, 4, 132, 124);
  GroupBox4.reset(Named(G, "GroupBox4"));
  G->CaptionRoomFor = "Время: 00:00:00";
  DateTimePicker1.reset(Named(new TDateTimePicker(G, 12, 28, 108, 24), "DateTimePicker1"));
  CheckBox6.reset(
      Named(new TCheckBox(G, "Cек", 12, 58, 48, 20), "CheckBox6", "Учитывать секунды при переходе"));
  CheckBox1.reset(Named(new TCheckBox(G, "Ближ.", 62, 58, 66, 20), "CheckBox1",
                        "При переходах на время будет переходить на наиболее близкое время к "
                        "заданному, если заданного не найдено"));
  button(Button5, G, "T", 12, 88, 36, 26, "Button5", "Перейти на заданное время");
  button(Button6, G, "<", 47, 88, 36, 26, "Button6", "Перейти на пердыдущее заданное время");
  button(Button7, G, ">", 82, 88, 36, 26, "Button7", "Перейти на следующее заданное время");

  CheckBox2.reset(Named(new TCheckBox(this, "Автозакрытие", 558, 8, 150, 20), "CheckBox2",
                        "Закрывать окно автоматически после успешного перехода"));
  CheckBox3.reset(Named(new TCheckBox(this, "Доступный текст", 558, 30, 150, 20), "CheckBox3",
                        "Разрешить редактировние текста при открытом окне перехода"));
  CheckBox5.reset(Named(new TCheckBox(this, "Ошибки", 558, 52, 150, 20), "CheckBox5",
                        "Выводить сообщения об ошибках при попытках некорректного перехода"));
  CheckBox5->SetChecked(true);
  CheckBox4.reset(
      Named(new TCheckBox(this, "Окно", 558, 74, 150, 20), "CheckBox4", "Запоминать позицию окна"));
  button(Button4, this, "X", 660, 100, 44, 28, "Button4", "Закрыть");
  Button4->ModalResult = mrOk;

  Button1->OnClick = [this](TObject* S) { Button1Click(S); };
  Button2->OnClick = [this](TObject* S) { Button2Click(S); };
  Button3->OnClick = [this](TObject* S) { Button3Click(S); };
  Button30->OnClick = [this](TObject* S) { Button30Click(S); };
  Button31->OnClick = [this](TObject* S) { Button31Click(S); };
  Button32->OnClick = [this](TObject* S) { GoBlcstr(S, NavWholeText); };
  Button33->OnClick = [this](TObject* S) { GoBlcstr(S, NavBeforeCaret); };
  Button34->OnClick = [this](TObject* S) { GoBlcstr(S, NavAfterCaret); };
  Button5->OnClick = [this](TObject* S) { GoTimeStr(S, NavWholeText); };
  Button6->OnClick = [this](TObject* S) { GoTimeStr(S, NavBeforeCaret); };
  Button7->OnClick = [this](TObject* S) { GoTimeStr(S, NavAfterCaret); };
  Button4->OnClick = [this](TObject* S) { Button4Click(S); };
  CheckBox3->OnClick = [this](TObject* S) { CheckBox3Click(S); };
  CheckBox6->OnClick = [this](TObject* S) { CheckBox6Click(S); };
  DateTimePicker1->OnChange = [this](TObject* S) { DateTimePicker1Change(S); };
  DateTimePicker1->OnKeyPress = [this](TObject* S, char& K) { DateTimePicker1KeyPress(S, K); };
  Edit1->OnChange = [this](TObject* S) { Edit1Change(S); };
  Edit17->OnChange = [this](TObject* S) { Edit17Change(S); };
  // Enter in a field goes where its row's first button goes.
  Edit1->EnterButton = Button1.get();
  Edit17->EnterButton = Button32.get();
  DateTimePicker1->EnterButton = Button5.get();
  Edit1->OnKeyPress = [this](TObject* S, char& K) { Edit1KeyPress(S, K); };
  Edit17->OnKeyPress = [this](TObject* S, char& K) { Edit1KeyPress(S, K); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnHide = [this](TObject* S) { FormClose(S); };
  Application.RegisterDialogWindow(Handle());
  DoCreate();
}

void TGoForm::setstart() {
  SetFrmPos();
  GoMemo = CuemendForm->Memo1.get();
  setInfo();
  GoReshow = false;
  ShowTime();
  CheckBox6Click(CheckBox6.get());
}

void TGoForm::SetFrmPos() {
  int32_t L = Left(), T = Top();
  GoFormPlace(CheckBox4->Checked(), Screen.Width(), Screen.Height(), Width(), L, T);
  SetBounds(L, T, Width(), Height());
}

void TGoForm::setInfo() {
  if (!GoMemo) return;
  TTextWorkBracket B(TextWork);
  try {
    TCaretPos P{0, 0};
    GetCaretLineCol(GoMemo, P);
    const bool Srt = !TextWork.TextLines.empty() && CuemendForm->CurrentFormat() == sfSrt;
    TGoInfo I;
    GoInfoTexts(TextWork.TextLines, P.Y, Srt, I);
    Label3->SetText(I.Lines);
    Label5->SetText(I.Block);
    Label7->SetText(I.Number);
    if (I.SetPanels) {
      CuemendForm->StatusBar1->SetPanelText(1, I.Panel1);
      CuemendForm->StatusBar1->SetPanelText(2, I.Panel2);
    }
    SetBlocGroup(I.BlockGroup);
  } catch (...) {
    // Runs at every caret move: the labels keep their last values rather than a box at each key.
  }
}

void TGoForm::SetBlocGroup(bool Enabled) {
  GroupBox3->SetEnabled(Enabled);
  EnableChildControls(GroupBox3.get(), Enabled);
}

void TGoForm::ShowTime() {
  const int32_t T = TimeToMs(false, DateTimePicker1->Time());
  GroupBox4->SetText("Время: " + FormatTimeShort(T, CheckBox6->Checked()));
}

void TGoForm::GoShowError(const std::string& Text) {
  if (Text.empty()) return;
  if (CheckBox5->Checked())
    CuemendForm->ShowMess("Невозможно выполнить переход! " + Text + ".", mtWarning, false);
  else
    MessageBeepSp(0);
}

void TGoForm::SetMemoPos(int32_t Line) {
  GoToLine(GoMemo, Line);
  if (CheckBox2->Checked()) {
    Close();
    Application.ProcessMessages();
    CuemendForm->SetStatus();
    if (GoMemo->CanFocus()) GoMemo->SetFocus();
    return;
  }
  CuemendForm->SetStatus();
  if (CheckBox3->Checked() && GoMemo->CanFocus()) GoMemo->SetFocus();
}

static TWinControl* SenderControl(TObject* S) { return dynamic_cast<TWinControl*>(S); }

void TGoForm::Button1Click(TObject*) {
  const int32_t L = UpDown1->Position() - 1;
  std::string Err = CheckLinePos(L);
  if (!Err.empty())
    GoShowError(Err);
  else
    SetMemoPos(L);
}

void TGoForm::Button2Click(TObject* S) {
  int32_t Line = 0;
  if (GoFirstLine(SenderControl(S), Line)) SetMemoPos(Line);
}

void TGoForm::Button3Click(TObject* S) {
  int32_t Line = 0;
  if (GoLastLine(SenderControl(S), Line)) SetMemoPos(Line);
}

void TGoForm::Button30Click(TObject* S) {
  int32_t Line = 0;
  std::string Err;
  if (GoPrevBlock(SenderControl(S), true, Line, Err))
    SetMemoPos(Line);
  else
    GoShowError(Err);
}

void TGoForm::Button31Click(TObject* S) {
  int32_t Line = 0;
  std::string Err;
  if (GoNextBlock(SenderControl(S), Line, Err))
    SetMemoPos(Line);
  else
    GoShowError(Err);
}

void TGoForm::GoBlcstr(TObject* Sender, int32_t Mode) {
  int32_t N = UpDown10->Position();
  std::string Err;
  if (GoBlockNumber(SenderControl(Sender), N, Mode, Err))
    SetMemoPos(N);
  else
    GoShowError(Err);
}

void TGoForm::GoTimeStr(TObject* Sender, int32_t Mode) {
  int32_t T = TimeToMs(!CheckBox6->Checked(), DateTimePicker1->Time());
  std::string Err;
  if (GoTime(SenderControl(Sender), T, Mode, Err, CheckBox6->Checked(), CheckBox1->Checked()))
    SetMemoPos(T);
  else
    GoShowError(Err);
}

void TGoForm::Button4Click(TObject*) {
  if (Modeless()) Close();
}

void TGoForm::CheckBox3Click(TObject*) {
  if (CheckBox3->Tag == 0) return;
  if (!Visible()) return;
  GoReshow = true;
  if (Modeless()) {
    Close();
    Application.ProcessMessages();
    CuemendForm->GoFormSp();
  } else {
    ModalResult = mrOk;
  }
}

void TGoForm::CheckBox6Click(TObject*) { ShowTime(); }
void TGoForm::DateTimePicker1Change(TObject*) { ShowTime(); }
void TGoForm::DateTimePicker1KeyPress(TObject*, char&) { ShowTime(); }
void TGoForm::Edit1Change(TObject*) { FilterIntEdit(Edit1.get(), 5, UpDown1.get()); }
void TGoForm::Edit17Change(TObject*) { FilterIntEdit(Edit17.get(), 5, UpDown10.get()); }

void TGoForm::Edit1KeyPress(TObject* Sender, char& Key) {
  if (auto* E = dynamic_cast<TCustomEdit*>(Sender)) FilterKeyPress(E, Key, 5, 0);
}

void TGoForm::NormalizeScale() {
  if (Screen.PixelsPerInch() == 120) return;
  ChainControlsRight(Button30.get(), Button31.get());
  ChainControlsRight(Button33.get(), Button34.get());
  ChainControlsRight(Button5.get(), Button6.get(), Button7.get());
}

void TGoForm::FormShow(TObject*) {
  if (TToolButton* B = CuemendForm ? CuemendForm->ToolButton17 : nullptr) {
    B->SetImageIndex(tiGoShown);
    B->SetDown(true);
  }
}

void TGoForm::FormClose(TObject*) {
  if (TToolButton* B = CuemendForm ? CuemendForm->ToolButton17 : nullptr) {
    B->SetImageIndex(tiGo);
    B->SetDown(false);
  }
}

// ---- the main window's side ------------------------------------------------

void TCuemendForm::GoFormSp() {
  do {
    GoReshow = false;
    if (GoForm->CheckBox3->Checked()) {
      GoForm->SetStayOnTop(true);
      GoForm->Show();
      return;
    }
    GoForm->SetStayOnTop(false);
    GoForm->ShowModal();
  } while (GoReshow);
}
