// What the editor's tool windows (find, replace, go-to) share: their dialog
// keys, the main window's tool button that shows them, their first
// placement, and the rows and handlers of the find and replace windows.
#pragma once
#include <functional>
#include <memory>

#include "Controls.h"
#include "StdCtrls.h"
#include "ToolBar.h"

class TCuemendForm;

// The dialog keys of the find and replace windows: Esc closes the window,
// Enter presses the focused button, or in a field runs OnField with it.
bool ToolWindowKeys(TForm* F, UINT Msg, WPARAM W, LPARAM L, const std::function<void(TWinControl*)>& OnField);
// The main window's tool button of a tool window, pressed while it shows.
void SetToolButtonLook(TToolButton* B, int Image, bool Down);
// Shows a tool window of the editor in front, first near the main window's
// top, then where the user left it.
void ShowToolWindow(TForm* F, bool& Placed);
// Puts F at (X, Y), moved the least that keeps it wholly on the work area
// (its top left corner on it when F is larger).
void PlaceOnWorkArea(TForm* F, int X, int Y);

// The rows of the find and replace windows: "Что:" with its field, the case
// box and the direction group (down checked).
struct TFindRows {
  std::unique_ptr<TLabel> Label1;
  std::unique_ptr<TEdit> Edit1;
  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TRadioButton> RadioButton1, RadioButton2;
  std::unique_ptr<TCheckBox> CheckBox1;

  // Two calls, so that each window keeps its own tab order around them.
  void CreateWhatRow(TForm* F);
  void CreateOptionRows(TForm* F, int CaseTop, int GroupTop, int GroupHeight, int RadioTop);
};

// Where the find and replace windows part in what they share.
struct TFindWindowKind {
  // The main window's tool button of the window, and its images while the
  // window is hidden and shown.
  TToolButton* TCuemendForm::*Tool;
  int Image, ShownImage;
  // "Найти далее" beeps at a blank "Что:" (the replace window) or stays silent.
  bool BlankBeeps;
  // Enter finds in any field that has the focus (the replace window's
  // "Что:" and "Чем:"), or only in "Что:".
  bool EnterInAnyField;
};

// The find and replace windows: stay on top, no modal loop, "Что:" with
// "Найти далее", Enter and Esc, and the tool button that follows them.
class TFindWindow : public TForm, public TFindRows {
 public:
  ~TFindWindow() override;

  // "Найти далее"; each window makes it where its tab order wants it.
  std::unique_ptr<TButton> Button1;
  // Set once the window has been placed on screen.
  bool Placed = false;

  // The find step on the editor from its selection, with this window's
  // text, direction and case box; a text longer than the editor's is not
  // looked for.
  void Button1Click(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 protected:
  // Makes the window and its "Что:" row, the first of its tab order.
  TFindWindow(const std::string& Caption, int ClientWidth, int ClientHeight, const TFindWindowKind& Kind);
  // What the window lets go of as it closes, before its tool button is released.
  virtual void Closing() {}

 private:
  TFindWindowKind FKind;
};
