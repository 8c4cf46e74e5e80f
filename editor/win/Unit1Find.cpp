// The main window's find and replace commands, their menu items, shortcuts
// and tool buttons. At most one of the find, replace and go-to windows is
// shown when opened through its command.
#include "Dialogs.h"
#include "FindUnit.h"
#include "GoFrmWin.h"
#include "ReplUnit.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"
#include "Unit1Win.h"

// The go-to window is closed by the find and replace commands.
static void CloseGoWindow() {
  if (GoForm && GoForm->Visible()) GoForm->Close();
}

void TCuemendForm::CreateFindActions() {
  ActionFind.reset(new TAction("ActionFind", "Найти", ShortCut('F', ssCtrl)));
  ActionFindNext.reset(new TAction("ActionFindNext", "Найти далее", VK_F3));
  ActionRepl.reset(new TAction("ActionRepl", "Заменить", ShortCut('H', ssCtrl)));
  ActionFind->OnExecute = [this](TObject* S) { ActionFindExecute(S); };
  ActionFindNext->OnExecute = [this](TObject* S) { ActionFindNextExecute(S); };
  ActionRepl->OnExecute = [this](TObject* S) { ActionReplExecute(S); };
  struct {
    TMenuItem*& Item;
    const char* Name;
    TAction* Action;
  } const items[] = {
      {N34, "N34", ActionFind.get()}, {N35, "N35", ActionFindNext.get()}, {N36, "N36", ActionRepl.get()}};
  for (auto& it : items) {
    it.Item = N26->Add(new TMenuItem(it.Name));
    it.Item->Action = it.Action;
  }
  N26->Add(new TMenuItem("N37", "-"));
}

void TCuemendForm::CreateFindToolButtons() {
  ToolBar1->AddSeparator();
  ToolButton14 = ToolBar1->AddButton("ToolButton14", "", siFind, "Найти");
  ToolButton14->ImageMap = {{6, siFind}, {7, siFind}};
  ToolButton14->SetImageIndex(6);
  ToolButton14->OnClick = [this](TObject* S) { ToolButton14Click(S); };
  ToolButton15 = ToolBar1->AddButton("ToolButton15", "", siReplace, "Заменить");
  ToolButton15->ImageMap = {{9, siReplace}, {10, siReplace}};
  ToolButton15->SetImageIndex(9);
  ToolButton15->OnClick = [this](TObject* S) { ToolButton15Click(S); };
}

void TCuemendForm::RefreshFindActions() {
  bool HasText = TextLen() > 0;
  ActionFind->Enabled = HasText;
  ActionFindNext->Enabled = HasText;
  ActionRepl->Enabled = HasText;
}

void TCuemendForm::ActionFindExecute(TObject*) {
  TFindForm* F = FindForm;
  if (F->Visible()) return;
  if (Replform->Visible()) Replform->Close();
  CloseGoWindow();
  std::string S = Memo1->SelLength() > 0 ? Memo1->SelText() : std::string();
  if (TrimRightLen(S) != 0) {
    size_t Br = S.find("\r\n");
    if (Br != 0) {
      if (Br != std::string::npos) S.resize(Br);
      F->Edit1->SetText(S);
    }
  }
  F->CheckBox1->SetChecked(false);
  ShowToolWindow(F, F->Placed);
  F->Edit1->SelectAll();
  F->Edit1->SetFocus();
}

void TCuemendForm::ActionFindNextExecute(TObject*) {
  TFindForm* F = FindForm;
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
