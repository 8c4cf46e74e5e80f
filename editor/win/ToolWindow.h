// What the editor's tool windows (find, replace, go-to) share: their dialog
// keys, the main window's tool button that shows them, their first
// placement, and the rows of the find and replace windows.
#pragma once
#include <functional>
#include <memory>

#include "Controls.h"
#include "StdCtrls.h"
#include "ToolBar.h"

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
