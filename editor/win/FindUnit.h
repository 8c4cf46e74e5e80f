// The find window: stays on top of the main window without a modal loop,
// so the user keeps editing while it is open.
#pragma once
#include <memory>
#include <string>

#include "ToolWindow.h"

class TFindForm : public TForm, public TFindRows {
 public:
  TFindForm();
  ~TFindForm() override;

  std::unique_ptr<TButton> Button1, Button2;

  // The find step on the editor, with this window's text and options.
  void FindText();
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;
  // Set once the window has been placed on screen.
  bool Placed = false;
};

extern TFindForm* FindForm;

// The find step of both windows on the editor from its selection; a text
// longer than the editor's is not looked for. The caller rejects blanks.
void FindStepInEditor(const std::string& S, bool Forward, bool CaseSensitive);
