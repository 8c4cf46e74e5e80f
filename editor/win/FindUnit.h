// The find window: stays on top of the main window without a modal loop,
// so the user keeps editing while it is open.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Controls.h"
#include "StdCtrls.h"
#include "ToolBar.h"

class TFindForm : public TForm {
 public:
  TFindForm();
  ~TFindForm() override;

  std::unique_ptr<TLabel> Label1;
  std::unique_ptr<TEdit> Edit1;
  std::unique_ptr<TButton> Button1, Button2;
  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TRadioButton> RadioButton1, RadioButton2;
  std::unique_ptr<TCheckBox> CheckBox1;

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
// The dialog keys of the find and replace windows: Esc closes the window,
// Enter presses the focused button, or in a field runs OnField with it.
bool ToolWindowKeys(TForm* F, UINT Msg, WPARAM W, LPARAM L, const std::function<void(TWinControl*)>& OnField);
// The main window's tool button of a tool window, pressed while it shows.
void SetToolButtonLook(TToolButton* B, int Image, bool Down);
// Shows a tool window of the editor in front, first near the main window's
// top, then where the user left it.
void ShowToolWindow(TForm* F, bool& Placed);
