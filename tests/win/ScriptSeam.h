// A seam for tests: answers come from a script, and every question asked is
// recorded with its kind, buttons and exact text.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Wide.h"

struct TAsked {
  std::string Kind;  // "message", "open", "save", "font", "color", "shell", "beep"
  int DlgType = 0;
  unsigned Buttons = 0;
  std::string Text;
  int Default = 0;  // message boxes: the default button's result, 0 the first
};

struct TAnswer {
  int Result = mrNone;    // message boxes
  bool Ok = true;         // dialogs
  std::string FileName;   // the folder picker and the font dialog
  std::wstring WideName;  // file dialogs: the name as Windows returns it
  int FilterIndex = 0;    // 0: keep the offered one
  TColor Color = 0;       // the colour dialog
  // The font dialog's choice beyond the face name in FileName.
  std::function<void(TFontDialogRequest&)> Font;
};

class TScriptSeam : public TUserSeam {
 public:
  TScriptSeam() { SetSeam(this); }
  ~TScriptSeam() override { SetSeam(nullptr); }

  std::vector<TAsked> Asked;
  std::deque<TAnswer> Answers;
  std::vector<TFileDialogRequest> FileRequests;
  // Runs while a message box is on screen, before it is answered.
  std::function<void(const TAsked&)> WhileAsked;

  void Answer(int Result) { Answers.push_back(TAnswer{Result}); }
  void AnswerFile(const std::wstring& Name, int FilterIndex = 0) {
    TAnswer a;
    a.WideName = Name;
    a.FilterIndex = FilterIndex;
    Answers.push_back(a);
  }
  // The font dialog returns Name (empty: a face it cannot give back) and
  // whatever Edit changes.
  void AnswerFont(const std::string& Name, std::function<void(TFontDialogRequest&)> Edit = nullptr) {
    TAnswer a;
    a.FileName = Name;
    a.Font = std::move(Edit);
    Answers.push_back(a);
  }
  void AnswerColor(TColor C) {
    TAnswer a;
    a.Color = C;
    Answers.push_back(a);
  }
  std::vector<TFontDialogRequest> FontRequests;
  // Also the folder picker's answer.
  void AnswerFile(const std::string& Name, int FilterIndex = 0) {
    AnswerFile(ToWide(Name), FilterIndex);
    Answers.back().FileName = Name;
  }
  void AnswerCancel() {
    TAnswer a;
    a.Ok = false;
    a.Result = mrCancel;
    Answers.push_back(a);
  }
  std::vector<TAsked> Messages() const {
    std::vector<TAsked> v;
    for (auto& a : Asked)
      if (a.Kind == "message") v.push_back(a);
    return v;
  }
  int Beeps() const {
    int n = 0;
    for (auto& a : Asked) n += a.Kind == "beep";
    return n;
  }

  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                 int DefaultButton) override {
    Asked.push_back({"message", Kind, Buttons, Text, DefaultButton});
    if (WhileAsked) WhileAsked(Asked.back());
    return Next("message box: " + Text).Result;
  }
  bool RunFileDialog(TFileDialogRequest& R) override {
    Asked.push_back({R.Save ? "save" : "open", 0, 0, R.Filter});
    FileRequests.push_back(R);
    TAnswer a = Next(R.Save ? "save dialog" : "open dialog");
    if (!a.Ok) return false;
    R.ChosenName = a.WideName;
    if (a.FilterIndex) R.FilterIndex = a.FilterIndex;
    return true;
  }
  bool FontDialog(TFontDialogRequest& R) override {
    Asked.push_back({"font", 0, 0, R.Name});
    FontRequests.push_back(R);
    TAnswer a = Next("font dialog");
    if (!a.Ok) return false;
    R.Name = a.FileName;
    if (a.Font) a.Font(R);
    return true;
  }
  bool ColorDialog(TColor& C) override {
    Asked.push_back({"color", 0, 0, ""});
    TAnswer a = Next("colour dialog");
    if (!a.Ok) return false;
    C = a.Color;
    return true;
  }
  // Records the target, with the show command in Buttons.
  bool ShellOpen(const std::string& Target, int ShowCmd = SW_SHOWNORMAL) override {
    Asked.push_back({"shell", 0, (unsigned)ShowCmd, Target});
    return ShellResult;
  }
  bool ShellResult = true;
  void Beep(unsigned Type) override { Asked.push_back({"beep", (int)Type, 0, ""}); }

 private:
  TAnswer Next(const std::string& What) {
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected " << What;
      TAnswer a;
      a.Ok = false;
      a.Result = mrCancel;
      return a;
    }
    TAnswer a = Answers.front();
    Answers.pop_front();
    return a;
  }
};
