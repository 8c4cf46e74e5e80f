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
  std::string Kind;  // "message", "open", "save", "font", "shell", "beep"
  int DlgType = 0;
  unsigned Buttons = 0;
  std::string Text;
};

struct TAnswer {
  int Result = mrNone;       // message boxes
  bool Ok = true;            // dialogs
  std::string FileName;      // the folder picker and the font dialog
  std::wstring WideName;     // file dialogs: the name as Windows returns it
  int FilterIndex = 0;       // 0: keep the offered one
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

  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int) override {
    Asked.push_back({"message", Kind, Buttons, Text});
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
    TAnswer a = Next("font dialog");
    if (!a.Ok) return false;
    if (!a.FileName.empty()) R.Name = a.FileName;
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
