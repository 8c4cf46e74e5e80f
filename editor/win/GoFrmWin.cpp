/*
 * Builds and runs the go-to window: boxes for the caret position, a line jump, a block jump and a
 * time jump, plus option check boxes. Each navigation button builds a TNavFind and passes it to
 * Go, which hands it to Navigate with two callbacks: SetMemoPos moves the caret and refreshes the
 * status, GoShowError reports a failure. setstart has to run before use: it places the form, binds
 * GoMemo to the main window's memo and fills the labels, which setInfo refreshes as the caret
 * moves. GoFormSp shows the window modal, or stay-on-top while CheckBox3 is checked, and the
 * shared GoReshow flag lets a toggle of that box reopen it in the other style.
 */
#include "GoFrmWin.h"

#include "Dialogs.h"
#include "FindUnit.h"
#include "GoFrm.h"
#include "OperateWin.h"
#include "ReplUnit.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "ToolWindow.h"
#include "Unit1Win.h"

TGoForm* GoForm = nullptr;
TMemo* GoMemo = nullptr;
// Set when CheckBox3 ends a showing to switch styles; GoFormSp shows the window again while it is
// set.
bool GoReshow = false;

TGoForm::TGoForm() : TForm("Перейти...", 712, 134, bsDialog, fsNormal) {
  Name = "GoForm";
  TGroupBox* G = Make(GroupBox1, new TGroupBox(this, "Текущая позиция:", 8, 4, 146, 124), "GroupBox1");
  Make(Label2, new TLabel(G, "Стр:", 12, 28), "Label2");
  Make(Label3, new TLabel(G, "0", 80, 28), "Label3");
  Make(Label4, new TLabel(G, "Блок:", 12, 58), "Label4");
  Make(Label5, new TLabel(G, "-", 80, 58), "Label5");
  Make(Label6, new TLabel(G, "Блок №:", 12, 88), "Label6");
  Make(Label7, new TLabel(G, "-", 80, 88), "Label7");
  // Room for what the position shows later.
  // Line counts of texts up to the size limit, block counts with them.
  Label3->CaptionRoomFor = "9999999/9999999";
  Label5->CaptionRoomFor = "999999/999999";
  Label7->CaptionRoomFor = "99999";

  G = Make(GroupBox2, new TGroupBox(this, "Строка", 160, 4, 108, 124), "GroupBox2");
  Make(Edit1, new TEdit(G, 12, 28, 64, 24, "1"), "Edit1");
  // The line field runs 1 to GoFieldMax starting at 1; the block field below runs 0 to GoFieldMax
  // starting at 0.
  Make(UpDown1, new TUpDown(G, 76, 28, 20, 24, 1, GoFieldMax, 1), "UpDown1");
  Make(Button1, new TButton(G, "Поз", 12, 64, 84, 26), "Button1", "На указанную позицию");
  Make(Button2, new TButton(G, "н", 12, 92, 43, 26), "Button2", "На начало");
  Make(Button3, new TButton(G, "к", 54, 92, 42, 26), "Button3", "В конец");

  G = Make(GroupBox3, new TGroupBox(this, "Блок", 274, 4, 140, 124), "GroupBox3");
  Make(Button32, new TButton(G, "№:", 12, 28, 38, 24), "Button32", "На блок с заданным номером");
  Make(Edit17, new TEdit(G, 54, 28, 56, 24, "0"), "Edit17");
  Make(UpDown10, new TUpDown(G, 110, 28, 20, 24, 0, GoFieldMax, 0), "UpDown10");
  Make(Button30, new TButton(G, "<", 12, 64, 28, 26), "Button30", "На предыдущий блок");
  Make(Button31, new TButton(G, ">", 39, 64, 28, 26), "Button31", "На следующий блок");
  Make(Button33, new TButton(G, "<", 76, 64, 28, 26), "Button33", "На предыдущий блок с заданным номером");
  Make(Button34, new TButton(G, ">", 103, 64, 28, 26), "Button34", "На следующий блок с заданным номером");

  G = Make(GroupBox4, new TGroupBox(this, "Время", 420, 4, 132, 124), "GroupBox4");
  // Room for the longest caption ShowTime writes, with seconds.
  G->CaptionRoomFor = "Время: 00:00:00";
  Make(DateTimePicker1, new TDateTimePicker(G, 12, 28, 108, 24), "DateTimePicker1");
  Make(CheckBox6, new TCheckBox(G, "Cек", 12, 58, 48, 20), "CheckBox6", "Учитывать секунды при переходе");
  Make(CheckBox1, new TCheckBox(G, "Ближ.", 62, 58, 66, 20), "CheckBox1",
       "При переходах на время будет переходить на наиболее близкое время к "
       "заданному, если заданного не найдено");
  Make(Button5, new TButton(G, "T", 12, 88, 36, 26), "Button5", "Перейти на заданное время");
  Make(Button6, new TButton(G, "<", 47, 88, 36, 26), "Button6", "Перейти на пердыдущее заданное время");
  Make(Button7, new TButton(G, ">", 82, 88, 36, 26), "Button7", "Перейти на следующее заданное время");

  Make(CheckBox2, new TCheckBox(this, "Автозакрытие", 558, 8, 150, 20), "CheckBox2",
       "Закрывать окно автоматически после успешного перехода");
  Make(CheckBox3, new TCheckBox(this, "Доступный текст", 558, 30, 150, 20), "CheckBox3",
       "Разрешить редактировние текста при открытом окне перехода");
  Make(CheckBox5, new TCheckBox(this, "Ошибки", 558, 52, 150, 20), "CheckBox5",
       "Выводить сообщения об ошибках при попытках некорректного перехода")
      ->SetChecked(true);
  Make(CheckBox4, new TCheckBox(this, "Окно", 558, 74, 150, 20), "CheckBox4", "Запоминать позицию окна");
  // mrOk ends a modal showing; when the window is modeless, Button4Click closes it instead.
  Make(Button4, new TButton(this, "X", 660, 100, 44, 28), "Button4", "Закрыть")->ModalResult = mrOk;

  Bind(Button1->OnClick, &TGoForm::Button1Click);
  Bind(Button2->OnClick, &TGoForm::Button2Click);
  Bind(Button3->OnClick, &TGoForm::Button3Click);
  Bind(Button30->OnClick, &TGoForm::Button30Click);
  Bind(Button31->OnClick, &TGoForm::Button31Click);
  // The three block buttons and the three time buttons each share one handler and differ only in
  // the search mode: whole text, before the caret or after it.
  Button32->OnClick = [this](TObject* S) { GoBlcstr(S, NavWholeText); };
  Button33->OnClick = [this](TObject* S) { GoBlcstr(S, NavBeforeCaret); };
  Button34->OnClick = [this](TObject* S) { GoBlcstr(S, NavAfterCaret); };
  Button5->OnClick = [this](TObject* S) { GoTimeStr(S, NavWholeText); };
  Button6->OnClick = [this](TObject* S) { GoTimeStr(S, NavBeforeCaret); };
  Button7->OnClick = [this](TObject* S) { GoTimeStr(S, NavAfterCaret); };
  Bind(Button4->OnClick, &TGoForm::Button4Click);
  Bind(CheckBox3->OnClick, &TGoForm::CheckBox3Click);
  Bind(CheckBox6->OnClick, &TGoForm::CheckBox6Click);
  Bind(DateTimePicker1->OnChange, &TGoForm::DateTimePicker1Change);
  Bind(DateTimePicker1->OnKeyPress, &TGoForm::DateTimePicker1KeyPress);
  Bind(Edit1->OnChange, &TGoForm::Edit1Change);
  Bind(Edit17->OnChange, &TGoForm::Edit17Change);
  // Enter in a field goes where its row's first button goes.
  SetGoField(Edit1.get(), UpDown1.get(), Button1.get());
  SetGoField(Edit17.get(), UpDown10.get(), Button32.get());
  DateTimePicker1->EnterButton = Button5.get();
  Bind(Edit1->OnKeyPress, &TGoForm::Edit1KeyPress);
  // The block field shares the line field's key filter.
  Bind(Edit17->OnKeyPress, &TGoForm::Edit1KeyPress);
  Bind(OnShow, &TGoForm::FormShow);
  // Showing and hiding switch the look of the main window's ToolButton17 between its shown and
  // plain images.
  Bind(OnHide, &TGoForm::FormClose);
  Application.RegisterDialogWindow(Handle());
  DoCreate();
}

// GoMemo must be set before setInfo, which does nothing while it is null; GoReshow is cleared so a
// fresh start is not taken as a style switch.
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
  // GoFormPlace adjusts L and T in place from the remember-position box and the screen and window
  // sizes; only the position changes, not the size.
  GoFormPlace(CheckBox4->Checked(), Screen.Width(), Screen.Height(), Width(), L, T);
  SetBounds(L, T, Width(), Height());
}

void TGoForm::setInfo() {
  if (!GoMemo) return;
  // A scoped object, so its destructor runs on the normal path and when the catch below takes an
  // exception.
  TTextReadBracket B(TextWork);
  try {
    TCaretPos P{0, 0};
    GetCaretLineCol(GoMemo, P);
    // Block details apply only to SRT text: with no lines or another format Srt is false.
    const bool Srt = !TextWork.TextLines.empty() && CuemendForm->CurrentFormat() == sfSrt;
    TGoInfo I;
    GoInfoTexts(TextWork.TextLines, P.Y, Srt, I);
    Label3->SetText(I.Lines);
    Label5->SetText(I.Block);
    Label7->SetText(I.Number);
    // Status bar panels 1 and 2 are written only when GoInfoTexts asks for it.
    if (I.SetPanels) {
      CuemendForm->StatusBar1->SetPanelText(1, I.Panel1);
      CuemendForm->StatusBar1->SetPanelText(2, I.Panel2);
    }
    SetBlocGroup(I.BlockGroup);
  } catch (...) {
    // Runs at every caret move: the labels keep their last values rather than a box at each key.
  }
}

// The children are toggled along with the box so they all show the same state.
void TGoForm::SetBlocGroup(bool Enabled) {
  GroupBox3->SetEnabled(Enabled);
  EnableChildControls(GroupBox3.get(), Enabled);
}

void TGoForm::ShowTime() {
  // The picker's time of day, in milliseconds, goes into the box caption, with seconds only when
  // CheckBox6 is checked.
  const int32_t T = TimeToMs(false, DateTimePicker1->Time());
  GroupBox4->SetText("Время: " + FormatTimeShort(T, CheckBox6->Checked()));
}

void TGoForm::GoShowError(const std::string& Text) { ReportNavFailure(CheckBox5->Checked(), Text); }

// With auto-close the window closes and pending messages run before the memo takes focus;
// otherwise the memo gets focus only when the text may be edited while the window is open.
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

void TGoForm::Go(const TNavFind& Find) {
  Navigate(
      Find, [this](int32_t L) { SetMemoPos(L); }, [this](const std::string& E) { GoShowError(E); });
}

// The field holds 1-based line numbers while the find takes a 0-based index, so a field value of 1
// means the first line.
void TGoForm::Button1Click(TObject*) { Go(LinePosFind(GoFieldValue(UpDown1.get()) - 1)); }
void TGoForm::Button2Click(TObject* S) { Go(FirstLineFind(S)); }
void TGoForm::Button3Click(TObject* S) { Go(LastLineFind(S)); }
void TGoForm::Button30Click(TObject* S) { Go(PrevBlockFind(S)); }
void TGoForm::Button31Click(TObject* S) { Go(NextBlockFind(S)); }

void TGoForm::GoBlcstr(TObject* Sender, int32_t Mode) {
  Go(BlockNumberFind(Sender, GoFieldValue(UpDown10.get()), Mode));
}

void TGoForm::GoTimeStr(TObject* Sender, int32_t Mode) {
  // A time jump uses the picker's time, whether seconds count, and whether the nearest time may
  // stand in when there is no exact match.
  Go(TimeFind(Sender, DateTimePicker1->Time(), Mode, CheckBox6->Checked(), CheckBox1->Checked()));
}

void TGoForm::Button4Click(TObject*) {
  // In a modal showing Button4's ModalResult already ends the loop, so only the modeless style
  // needs Close.
  if (Modeless()) Close();
}

void TGoForm::CheckBox3Click(TObject*) {
  // Nothing happens while Tag is 0 or the window is hidden, so a change made then only stores the
  // choice.
  if (CheckBox3->Tag == 0) return;
  if (!Visible()) return;
  // Modeless: close, let pending messages run, then show again through GoFormSp. Modal: ending the
  // loop returns into GoFormSp, which sees GoReshow and shows the window again.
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
void TGoForm::Edit1Change(TObject*) { GoFieldChange(Edit1.get(), UpDown1.get()); }
void TGoForm::Edit17Change(TObject*) { GoFieldChange(Edit17.get(), UpDown10.get()); }
void TGoForm::Edit1KeyPress(TObject* Sender, char& Key) { GoFieldKeyPress(Sender, Key); }

void TGoForm::NormalizeScale() {
  if (Screen.PixelsPerInch() == 120) return;
  // At any density other than 120 pixels per inch, each row of adjoining buttons is passed to
  // ChainControlsRight.
  ChainControlsRight(Button30.get(), Button31.get());
  ChainControlsRight(Button33.get(), Button34.get());
  ChainControlsRight(Button5.get(), Button6.get(), Button7.get());
}

void TGoForm::FormShow(TObject*) {
  if (CuemendForm) SetToolButtonLook(CuemendForm->ToolButton17, tiGoShown, true);
}

void TGoForm::FormClose(TObject*) {
  if (CuemendForm) SetToolButtonLook(CuemendForm->ToolButton17, tiGo, false);
}

// ---- the main window's side ------------------------------------------------

void TCuemendForm::GoFormSp() {
  // CheckBox3 picks the style: stay-on-top returns at once, modal blocks in ShowModal; a toggle
  // during the modal showing leaves GoReshow set and the loop shows the window again in the new
  // style.
  do {
    // Cleared on each pass so only a new toggle repeats the loop.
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
