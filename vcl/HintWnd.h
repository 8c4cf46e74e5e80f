// The hint window: a small borderless popup that shows one line of text
// in the tooltip colours, never taking the focus or the mouse.
#pragma once
#include <string>

#include "Controls.h"

// The application's hint timing in milliseconds: the delay before a hint
// shows and how long it stays.
extern int HintPause;
extern int HintHidePause;

class THintWindow : public TWinControl {
 public:
  // Owned by AOwner's window (it stays above it), not a child of it.
  explicit THintWindow(TWinControl* AOwner);
  // Shows the text in the screen rectangle without activating.
  void ActivateHint(const RECT& R, const std::string& AHint);
  void ReleaseHandle();  // hides the window
  // The text's size with the hint font (the window's canvas).
  SIZE TextExtent(const std::string& S);

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  void Paint();
};
