// The main window's find, replace and go-to commands and their tool
// buttons. At most one of the find, replace and go-to windows is shown when
// opened through its command.
#include "Dialogs.h"
#include "FindUnit.h"
#include "GoFrmWin.h"
#include "ReplUnit.h"
#include "MyStrUnit.h"
#include "Unit1Win.h"

// The go-to window is closed by the find and replace commands.
static void CloseGoWindow() {
  if (GoForm && GoForm->Visible()) GoForm->Close();
}

void TCuemendForm::ActionFindExecute(TObject*) {
  TFindForm* F = FindForm;
  // If the find window is already shown, the command leaves it alone, including its text and
  // focus.
  if (F->Visible()) return;
  if (Replform->Visible()) Replform->Close();
  CloseGoWindow();
  // A non-blank selection seeds the search text, cut at its first line break, so "abc\r\ndef"
  // gives "abc". A selection that starts with a line break, or is all blanks, leaves the previous
  // search text unchanged.
  std::string S = Memo1->SelLength() > 0 ? Memo1->SelText() : std::string();
  if (TrimRightLen(S) != 0) {
    size_t Br = S.find("\r\n");
    if (Br != 0) {
      if (Br != std::string::npos) S.resize(Br);
      F->Edit1->SetText(S);
    }
  }
  // CheckBox1 is cleared each time the window opens through this command.
  F->CheckBox1->SetChecked(false);
  ShowToolWindow(F, F->Placed);
  F->Edit1->SelectAll();
  F->Edit1->SetFocus();
}

void TCuemendForm::ActionFindNextExecute(TObject*) {
  TFindForm* F = FindForm;
  // While the replace window is shown, the find-next key does nothing.
  if (Replform->Visible()) return;
  if (F->Visible()) {
    F->Button1Click(nullptr);
  } else if (F->Edit1->Text().empty()) {
    CloseGoWindow();
    ShowToolWindow(F, F->Placed);
    F->Edit1->SetFocus();
  } else {
    F->FindText();
  }
}

void TCuemendForm::ActionReplExecute(TObject*) {
  TReplform* R = Replform;
  if (R->Visible()) return;
  if (FindForm->Visible()) FindForm->Close();
  CloseGoWindow();
  R->CheckBox1->SetChecked(false);
  R->SetStart();
  ShowToolWindow(R, R->Placed);
  R->Edit1->SelectAll();
  R->Edit1->SetFocus();
}

// The tool button toggles the find window, and it beeps instead of opening it on an empty text.
void TCuemendForm::ToolButton14Click(TObject*) {
  if (FindForm->Visible())
    FindForm->Close();
  else if (TextLen() >= 1)
    ActionFindExecute(nullptr);
  else
    MessageBeepSp(0);
}

void TCuemendForm::ToolButton15Click(TObject*) {
  if (Replform->Visible())
    Replform->Close();
  else if (TextLen() < 1)
    MessageBeepSp(0);
  else
    ActionReplExecute(nullptr);
}

void TCuemendForm::ActionGoExecute(TObject*) {
  // GoForm may not exist yet. If it is already shown, opening it again does nothing.
  if (!GoForm || GoForm->Visible()) return;
  if (Replform && Replform->Visible()) Replform->Close();
  if (FindForm && FindForm->Visible()) FindForm->Close();
  GoForm->setstart();
  GoFormSp();
}

void TCuemendForm::ToolButton17Click(TObject*) {
  if (GoForm && GoForm->Visible()) {
    GoForm->Close();
    return;
  }
  // Going to a line needs at least two lines. With fewer, the button only beeps.
  if (LineCount() >= 2)
    ActionGoExecute(nullptr);
  else
    MessageBeepSp(0);
}
