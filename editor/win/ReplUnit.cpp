/*
 * Runs the replace window on the shared find-window base. The fields' enabling follows
 * SetEditsButtons, which compares the two fields with each other and with the remembered pair
 * ReplMemWhat and ReplMemWith. "Заменить" replaces the matching selection and then finds the next
 * one, and "Заменить всё" swaps the whole text in a single selection replacement. Before the first
 * replacement either one saves the whole text in FullUndoText, and "Полная отмена" writes that
 * text back. The snapshot is dropped when the window closes or when ForgetFullUndo is called.
 */
#include "ReplUnit.h"

#include "Dialogs.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "Unit1Win.h"

TReplform* Replform = nullptr;
std::string ReplMemWhat;
std::string ReplMemWith;
std::string FullUndoText;
// True while UpdateEdits fills the fields, so the OnChange calls that each SetText causes skip
// SetEditsButtons.
bool EditsUpdating = false;

// The kind gives the main window's tool button, its two images, a beep for a blank "Что:", and
// Enter in either field running "Найти далее".
TReplform::TReplform()
    : TFindWindow(
          "Замена", 615, 183,
          {&TCuemendForm::ToolButton15, tiRepl, tiReplShown, /*BlankBeeps*/ true, /*EnterInAnyField*/ true}) {
  Make(Label2, new TLabel(this, "Чем:", 12, 54), "Label2");
  Make(Edit2, new TEdit(this, 60, 50, 400, 24), "Edit2");
  Make(Button6, new TButton(this, "Оч.", 60, 84, 52, 26), "Button6", "Очистить поля");
  Make(Button8, new TButton(this, "Вд.", 116, 84, 52, 26), "Button8",
       "Встаивить в поле \"Что\" текст, выделенный в окне редактора");
  Make(Button7, new TButton(this, "Вст", 172, 84, 52, 26), "Button7", "Вставить запомненные значения полей");
  Make(Button9, new TButton(this, "Зап", 228, 84, 52, 26), "Button9", "Запомнить значения полей");
  Make(Button10, new TButton(this, "Обм", 284, 84, 52, 26), "Button10",
       "Обменять местами значения полей из памяти с текущими значениями");
  CreateOptionRows(this, 132, 112, 62, 28);
  Make(Button1, new TButton(this, "Найти далее", 474, 10, 132, 28), "Button1");
  Make(Button2, new TButton(this, "Заменить", 474, 43, 132, 28), "Button2");
  Make(Button3, new TButton(this, "Заменить всё", 474, 76, 132, 28), "Button3");
  Make(Button4, new TButton(this, "Полная отмена", 474, 109, 132, 28), "Button4");
  Make(Button5, new TButton(this, "Закрыть", 474, 146, 132, 28), "Button5");

  Bind(Button1->OnClick, &TReplform::Button1Click);
  Bind(Button2->OnClick, &TReplform::Button2Click);
  Bind(Button3->OnClick, &TReplform::Button3Click);
  Bind(Button4->OnClick, &TReplform::Button4Click);
  Bind(Button5->OnClick, &TReplform::Button5Click);
  Bind(Button6->OnClick, &TReplform::Button6Click);
  Bind(Button7->OnClick, &TReplform::Button7Click);
  Bind(Button8->OnClick, &TReplform::Button8Click);
  Bind(Button9->OnClick, &TReplform::Button9Click);
  Bind(Button10->OnClick, &TReplform::Button10Click);
  Bind(Edit1->OnChange, &TReplform::Edit1Change);
  Bind(Edit2->OnChange, &TReplform::Edit2Change);
  // Enter in "Чем:" uses the same handler as "Что:", which runs "Найти далее".
  Bind(Edit2->OnKeyPress, &TReplform::Edit1KeyPress);
  // Starts disabled because no snapshot exists yet.
  Button4->SetEnabled(false);
  DoCreate();
}

TReplform::~TReplform() {
  // Clears the global only if it still points at this window.
  if (Replform == this) Replform = nullptr;
}

void TReplform::SetStart() {
  Button4->SetEnabled(false);
  SetEditsButtons();
}

void TReplform::SetEditsButtons() {
  if (EditsUpdating) return;
  const std::string What = Edit1->Text(), With = Edit2->Text();
  Button1->SetEnabled(!What.empty());
  // Replacing needs a non-empty "Что:" that differs from "Чем:". For example, "cat" and "cat"
  // leave find enabled but disable both replace buttons.
  Button2->SetEnabled(Button1->Enabled() && !SameStrFast(What, With));
  Button3->SetEnabled(Button2->Enabled());
  Button6->SetEnabled(!What.empty() || !With.empty());
  // Remembering and swapping are on only while the fields differ from the pair. Inserting also
  // needs a pair with at least one non-empty side, so with all four values empty all three buttons
  // are off.
  Button10->SetEnabled(!(SameStrFast(ReplMemWhat, What) && SameStrFast(ReplMemWith, With)));
  Button9->SetEnabled(Button10->Enabled());
  Button7->SetEnabled(Button10->Enabled() && (!ReplMemWhat.empty() || !ReplMemWith.empty()));
  SetSelButton();
}

// Runs at every status refresh: nothing is read from the editor while its
// selection is empty.
void TReplform::SetSelButton() {
  bool On = false;
  TCuemendForm* M = CuemendForm;
  if (M && M->Memo1 && M->Memo1->SelLength() > 0) {
    std::string S;
    BlankToEmpty(M->Memo1->SelText(), S);
    // The button is on only for a selection that is not blank, holds no line break and differs
    // from "Что:" under the case setting.
    On = !S.empty() && !SameStrCase(S, Edit1->Text(), CheckBox1->Checked()) &&
         S.find("\r\n") == std::string::npos;
  }
  Button8->SetEnabled(On);
}

void TReplform::SetUndo(const std::string& S) {
  FullUndoText = S;
  // An empty string turns "Полная отмена" off; any other text becomes the snapshot.
  Button4->SetEnabled(!S.empty());
}

void ForgetFullUndo() {
  // Works with the window closed as well, by clearing the global directly.
  if (Replform)
    Replform->SetUndo("");
  else
    FullUndoText.clear();
}

void TReplform::Button2Click(TObject*) {
  TMemo* Memo = CuemendForm->Memo1.get();
  TStatusHold Hold;
  ReplaceThenFind(
      Memo, !RadioButton1->Checked(), CheckBox1->Checked(), Edit1->Text(), Edit2->Text(),
      [&] {
        if (FullUndoText.empty()) SetUndo(Memo->Text());
      },
      [this] { Button1Click(nullptr); });
}

void TReplform::Button3Click(TObject*) {
  TWaitCursor Wait;
  TMemo* Memo = CuemendForm->Memo1.get();
  const std::string What = Edit1->Text(), With = Edit2->Text();
  // Checked again here because the text can change after the buttons were last enabled.
  if (What.empty() || SameStrFast(What, With)) {
    MessageBeepSp(0);
    return;
  }
  const std::string Text = Memo->Text();
  // Written into the buffer the whole-text operations keep, not new memory.
  std::string New = TextWork.TakeResult();
  TResultReturn Back(TextWork, New);
  // One comparison decides both whether the text occurs and what is replaced.
  if (ReplaceAllText(Text, What, With, CheckBox1->Checked(), New) == 0) {
    MessageBeepSp(0);
    return;
  }
  Memo->BeginUpdate();
  // The snapshot is taken before the text changes; the select-all and replace run between
  // BeginUpdate and EndUpdate.
  if (FullUndoText.empty()) SetUndo(Text);
  Memo->SelectAll();
  Memo->SetSelText(New, true);
  Memo->EndUpdate();
}

void TReplform::Button4Click(TObject*) {
  // With no snapshot there is nothing to restore, so it returns without asking.
  if (FullUndoText.empty()) return;
  TWaitCursor Wait;
  if (MessageDlg(
          "Внимание! При выполнении \"полной отмены\" любые изменения, внесённые в текст нажатием кнопок "
          "\"Заменить\" или \"Заменить всё\" или вручную после первого нажатия любой из этих кнопок будут "
          "потеряны! Вы уверены, что хотите выполнить полную отмену?",
          mtWarning, mbYesNo) != mrYes)
    return;
  TMemo* Memo = CuemendForm->Memo1.get();
  Memo->BeginUpdate();
  Memo->SelectAll();
  Memo->SetSelText(FullUndoText, true);
  // Clearing the snapshot lets the next replacement take a fresh one.
  SetUndo("");
  Memo->EndUpdate();
}

void TReplform::Button5Click(TObject*) {
  // Close goes on to FormClose, which calls Closing, and that clears the undo through SetUndo.
  FullUndoText.clear();
  Close();
}

template <class F>
void TReplform::UpdateEdits(F&& Fill) {
  // The guard clears the flag even if Fill throws. It is also cleared just before SetEditsButtons,
  // because that method returns at once while the flag is set and the guard only acts at scope
  // end.
  EditsUpdating = true;
  struct TReset {
    ~TReset() { EditsUpdating = false; }
  } reset;
  Fill();
  EditsUpdating = false;
  SetEditsButtons();
}

void TReplform::Button6Click(TObject*) {
  UpdateEdits([this] {
    Edit1->SetText("");
    Edit2->SetText("");
  });
}

void TReplform::Button7Click(TObject*) {
  UpdateEdits([this] {
    Edit1->SetText(ReplMemWhat);
    Edit2->SetText(ReplMemWith);
  });
}

void TReplform::Button8Click(TObject*) {
  // The rule is checked again first, so a button left enabled earlier cannot copy a selection that
  // no longer qualifies.
  SetSelButton();
  if (Button8->Enabled()) Edit1->SetText(CuemendForm->Memo1->SelText());
}

void TReplform::Button9Click(TObject*) {
  UpdateEdits([this] {
    ReplMemWhat = Edit1->Text();
    ReplMemWith = Edit2->Text();
  });
}

void TReplform::Button10Click(TObject*) {
  UpdateEdits([this] {
    // Each field takes the memory, and the memory takes the field's old text through BlankToEmpty.
    // For example, fields "a"/"b" with memory "x"/"y" become fields "x"/"y" with memory "a"/"b".
    auto swap = [](TEdit* E, std::string& Mem) {
      std::string T = E->Text();
      E->SetText(Mem);
      BlankToEmpty(T, Mem);
    };
    swap(Edit1.get(), ReplMemWhat);
    swap(Edit2.get(), ReplMemWith);
  });
}

void TReplform::Edit1Change(TObject*) { SetEditsButtons(); }
void TReplform::Edit2Change(TObject*) { SetEditsButtons(); }

// Called from FormClose, so the snapshot never outlives the window.
void TReplform::Closing() { SetUndo(""); }
