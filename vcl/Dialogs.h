// Everything that waits on a person goes through one seam: message boxes,
// the file, font and folder dialogs, shell open and the beep. The programs
// use the Win32 seam; tests install a scripted one.
#pragma once
#include <cstdint>
#include <string>

#include "Controls.h"
#include "MsgDlgTypes.h"

#include <commdlg.h>

struct TFileDialogRequest {
  bool Save = false;
  std::string Title;
  std::string Filter;   // "Name|*.ext|Name|*.*"
  int FilterIndex = 1;  // 1-based, in and out
  std::string InitialDir;
  std::string FileName;     // in and out
  std::wstring ChosenName;  // out of the seam: the name as Windows gives it
  std::string DefaultExt;
  bool OverwritePrompt = false;
  bool FileMustExist = false;
};

struct TFontDialogRequest {
  std::string Name;  // in and out
  int Height = 0;    // pixels, negative: character height
  uint8_t Charset = 1;
  unsigned Style = 0;  // fsBold | fsItalic | ...
  TColor Color = clWindowText;
  int PitchAndFamily = 0;
  // CHOOSEFONT flags beside the screen fonts and the start font: CF_EFFECTS
  // offers colour, underline and strike-out; CF_ANSIONLY, CF_NOOEMFONTS ...
  unsigned Options = CF_EFFECTS;
};

class TUserSeam {
 public:
  virtual ~TUserSeam() = default;
  // Returns the modal result of the pressed button.
  virtual int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                         int DefaultButton) = 0;
  // Runs the dialog from a start cut to what it can take (FitDialogStart);
  // the chosen name becomes FileName only when the code page holds it, else
  // it is refused with a message and counts as cancelled.
  bool FileDialog(TFileDialogRequest& R);
  // The dialog itself: fills ChosenName and FilterIndex.
  virtual bool RunFileDialog(TFileDialogRequest& R) = 0;
  virtual bool FontDialog(TFontDialogRequest& R) = 0;
  // Any colour; Color is in and out.
  virtual bool ColorDialog(TColor& Color) = 0;
  // ShowCmd: how the opened window shows (SW_SHOW ...).
  virtual bool ShellOpen(const std::string& Target, int ShowCmd = SW_SHOWNORMAL) = 0;
  virtual void Beep(unsigned Type) = 0;
};

TUserSeam& Seam();
// Replaces the seam (tests); nullptr brings back the Win32 one.
void SetSeam(TUserSeam* S);

// DefaultButton 0: the first of the set.
int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int DefaultButton = 0);
void ShowMessage(const std::string& Text);
void MessageBeepSp(unsigned Type = 0);

// The Win32 seam; its message box is a form of our own, so any button set
// works (MessageBox has no Yes + Cancel).
class TWin32Seam : public TUserSeam {
 public:
  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                 int DefaultButton) override;
  bool RunFileDialog(TFileDialogRequest& R) override;
  bool FontDialog(TFontDialogRequest& R) override;
  bool ColorDialog(TColor& Color) override;
  bool ShellOpen(const std::string& Target, int ShowCmd = SW_SHOWNORMAL) override;
  void Beep(unsigned Type) override;
};

// Button captions and results in the order the box shows them.
const char* MsgDlgButtonCaption(TMsgDlgBtn B);
int MsgDlgButtonResult(TMsgDlgBtn B);
const char* MsgDlgCaption(TMsgDlgType Kind);
