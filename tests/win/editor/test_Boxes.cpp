// The program's real boxes and the open dialog over the stay-on-top tool
// windows: on top of everything of the program, every other window disabled
// while they are up; and no box wider than the work area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EditorFixture.h"
#include "FindUnit.h"
#include "GoFrmWin.h"
#include "KeyInput.h"
#include "MainOpt.h"
#include "ReplUnit.h"

namespace {

// Message boxes and the file dialog of the platform, recorded as asked.
class TRealBoxSeam : public TScriptSeam {
 public:
  // Records the question, then shows it through a fresh platform seam, so a real box appears for
  // WhenTheBoxIsUp to inspect and cancel; the platform's answer is returned.
  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int Def) override {
    Asked.push_back({"message", Kind, Buttons, Text});
    return TWin32Seam().MessageDlg(Text, Kind, Buttons, Def);
  }
  // Records the dialog's kind ("save" or "open") with its filter as the text; the tests compare
  // only the kind.
  bool RunFileDialog(TFileDialogRequest& R) override {
    Asked.push_back({R.Save ? "save" : "open", 0, 0, R.Filter});
    return TWin32Seam().RunFileDialog(R);
  }
  // Records the requested font name; the real font dialog then runs.
  bool FontDialog(TFontDialogRequest& R) override {
    Asked.push_back({"font", 0, 0, R.Name});
    return TWin32Seam().FontDialog(R);
  }
  // Records only the kind, since a colour has no text; the real colour dialog then runs.
  bool ColorDialog(TColor& C) override {
    Asked.push_back({"color", 0, 0, ""});
    return TWin32Seam().ColorDialog(C);
  }
};

// The program's visible top-level windows, topmost first.
std::vector<HWND> ProgramZOrder() {
  // Walks the desktop's z-order from the top down and keeps the visible windows of this thread, so
  // the box and the program's forms are ranked against each other only.
  std::vector<HWND> v;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    if (IsWindowVisible(h) && GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) v.push_back(h);
  return v;
}

// Once a window that is neither the main nor a tool window is active (the box or
// the dialog, inside its own loop), Look runs with it and it is cancelled.
bool IsProgramForm(HWND H) {
  // The main window and the three tool windows; a form not created yet is null and skipped, so any
  // other active window counts as the box.
  for (TForm* f : std::initializer_list<TForm*>{CuemendForm, GoForm, Replform, FindForm})
    if (f && f->Handle() == H) return true;
  return false;
}
// Up: active and shown (a dialog box shows itself once its loop is idle).
bool TheBoxIsUp() {
  // Activity alone is not enough: a dialog can be active before its loop shows it, and looking
  // then would measure a hidden window.
  HWND a = GetActiveWindow();
  return a && !IsProgramForm(a) && IsWindowVisible(a);
}
void WhenTheBoxIsUp(std::function<void(HWND)> Look) {
  // Registered before the question is asked, because the asking call blocks inside the box's own
  // loop; posting IDCANCEL afterwards ends that loop, so the call in Ask returns.
  WhileModal(
      [Look = std::move(Look)] {
        if (!TheBoxIsUp()) return;  // it never came: reported by the wait
        HWND a = GetActiveWindow();
        Look(a);
        PostMessageW(a, WM_COMMAND, IDCANCEL, 0);
      },
      TheBoxIsUp);
}

class Boxes : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  // BM_CLICK is sent, not posted, so the button's handler and any box it opens run before Click
  // returns.
  void Click(TButton* B) { SendMessageW(B->Handle(), BM_CLICK, 0, 0); }
  // A menu command, picked in the main window's menu (which activates it).
  void Pick(TMenuItem* I) {
    SetActiveWindow(F()->Handle());
    // A notification code of 0 in WM_COMMAND marks the command as coming from a menu.
    SendMessageW(F()->Handle(), WM_COMMAND, MAKEWPARAM(I->Command(), 0), 0);
  }
};

TEST_F(Boxes, ABoxOrTheOpenDialogIsAboveEachToolWindowWhichIsDisabledMeanwhile) {
  struct TCase {
    const char* What;
    std::function<TForm*()> Open;  // shows the tool window
    std::function<void()> Ask;     // what brings the box up
    const char* Asked;             // its exact text, or the dialog's kind
  } cases[] = {
      {"find window, nothing found",
       [&] {
         F()->ActionFindExecute(nullptr);
         FindForm->Edit1->SetText("zzz");
         return FindForm;
       },
       [&] { Click(FindForm->Button1.get()); }, "Не удаётся найти \"zzz\"."},
      {"replace window, nothing found",
       [&] {
         F()->ActionReplExecute(nullptr);
         Replform->Edit1->SetText("zzz");
         return Replform;
       },
       [&] { Click(Replform->Button1.get()); }, "Не удаётся найти \"zzz\"."},
      {"replace window, the open dialog",
       [&] {
         F()->ActionReplExecute(nullptr);
         return Replform;
       },
       [&] {
         // A click on the main window's "Открыть" button activates it first.
         SetActiveWindow(F()->Handle());
         F()->N2Click(nullptr);
       },
       "open"},
      {"go-to window with the text open to editing, no such line",
       [&] {
         GoForm->CheckBox3->SetChecked(true);
         F()->ActionGoExecute(nullptr);
         GoForm->Edit1->SetText("999");
         return GoForm;
       },
       [&] { Click(GoForm->Button1.get()); },
       "Невозможно выполнить переход! Строки с заданной позицией (999) не существует."},
  };
  for (const TCase& c : cases) {
    // Each case starts from the same three-line text with the caret at the start, so every search
    // for "zzz" fails.
    F()->Memo1->SetText("abc\r\nabc\r\nabc");
    F()->Memo1->Select(0, 0);
    TextModified = false;
    TForm* tool = c.Open();
    Pump();
    ASSERT_TRUE(tool->Visible()) << c.What;
    ASSERT_TRUE(GetWindowLongW(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << c.What;
    // These defaults make a box that never appeared fail every check below: box stays null, top
    // stays null, and both windows count as enabled.
    HWND top = nullptr, box = nullptr;
    bool toolEnabled = true, mainEnabled = true;
    WhenTheBoxIsUp([&](HWND Box) {
      box = Box;
      std::vector<HWND> z = ProgramZOrder();
      top = z.empty() ? nullptr : z.front();
      toolEnabled = IsWindowEnabled(tool->Handle()) != 0;
      mainEnabled = IsWindowEnabled(F()->Handle()) != 0;
    });
    {
      // Only this block asks through the recording platform seam; SetSeam afterwards puts the
      // fixture's scripted seam back for the checks and for closing.
      TRealBoxSeam real;
      c.Ask();
      Pump();
      std::vector<std::string> asked;
      for (const TAsked& a : real.Asked)
        if (a.Kind != "beep") asked.push_back(a.Kind == "message" ? a.Text : a.Kind);
      EXPECT_EQ(asked, std::vector<std::string>{c.Asked}) << c.What;
    }
    SetSeam(&Seam);
    ASSERT_NE(box, nullptr) << c.What;
    // The box must be the topmost visible window of the program, above even the topmost tool
    // window.
    EXPECT_EQ(top, box) << c.What << ": the box is on top of the program";
    EXPECT_FALSE(toolEnabled) << c.What;
    EXPECT_FALSE(mainEnabled) << c.What;
    // Once the box has closed, the tool window must be usable and topmost again.
    EXPECT_TRUE(IsWindowEnabled(tool->Handle())) << c.What << ": enabled again";
    EXPECT_TRUE(GetWindowLongW(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << c.What << ": on top again";
    EXPECT_TRUE(IsWindowEnabled(F()->Handle())) << c.What;
    // The tool window is closed so the next case opens it afresh.
    tool->Close();
    Pump();
  }
}

// The same dialog (or box) twice in a row over each tool window: each time
// the tool window steps down below it, and each time it is on top again after.
TEST_F(Boxes, EachOfTwoDialogsInARowIsAboveEveryToolWindow) {
  struct TTool {
    const char* What;
    std::function<TForm*()> Open;
  } tools[] = {
      {"find window",
       [&] {
         F()->ActionFind->Execute();
         return FindForm;
       }},
      {"replace window",
       [&] {
         F()->ActionRepl->Execute();
         return Replform;
       }},
      {"go-to window with the text open to editing",
       [&] {
         GoForm->CheckBox3->SetChecked(true);
         F()->ActionGo->Execute();
         return GoForm;
       }},
  };
  struct TDialog {
    const char* What;
    std::function<void()> Ask;
  } dialogs[] = {
      {"open", [&] { Pick(F()->N2); }},
      {"save", [&] { Pick(F()->N5); }},
      {"font",
       [&] {
         SetActiveWindow(F()->Handle());
         TFontDialogRequest R;
         R.Name = "Arial";
         ::Seam().FontDialog(R);
       }},
      {"color",
       [&] {
         SetActiveWindow(F()->Handle());
         TColor C = 0x0000FF;
         ::Seam().ColorDialog(C);
       }},
      {"message",
       [&] {
         SetActiveWindow(F()->Handle());
         MessageDlg("Не удалось сохранить настройки программы в реестре.", mtError, mbOKButton);
       }},
  };
  // Three tool windows times five dialogs give fifteen pairs, each asked twice.
  for (const TTool& t : tools)
    for (const TDialog& d : dialogs) {
      const std::string what = std::string(t.What) + ", " + d.What;
      F()->Memo1->SetText("abc\r\nabc\r\nabc");
      F()->Memo1->Select(0, 0);
      TextModified = false;
      TForm* tool = t.Open();
      Pump();
      ASSERT_TRUE(tool->Visible()) << what;
      ASSERT_TRUE(GetWindowLongW(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << what;
      // Two rounds catch a tool window that steps down only the first time, or that is not made
      // topmost again after a dialog.
      for (int round = 1; round <= 2; ++round) {
        const std::string when = what + ", dialog " + std::to_string(round);
        HWND box = nullptr;
        bool toolOnTop = true, toolBelow = false;
        WhenTheBoxIsUp([&](HWND Box) {
          box = Box;
          toolOnTop = (GetWindowLongW(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
          std::vector<HWND> z = ProgramZOrder();
          auto b = std::find(z.begin(), z.end(), Box), w = std::find(z.begin(), z.end(), tool->Handle());
          // ProgramZOrder lists topmost first, so an earlier position means higher; if either
          // window is missing, the result stays false.
          toolBelow = b != z.end() && w != z.end() && b < w;
        });
        {
          TRealBoxSeam real;
          d.Ask();
          Pump();
          std::vector<std::string> asked;
          for (const TAsked& a : real.Asked)
            if (a.Kind != "beep") asked.push_back(a.Kind);
          EXPECT_EQ(asked, std::vector<std::string>{d.What}) << when;
        }
        SetSeam(&Seam);
        ASSERT_NE(box, nullptr) << when;
        EXPECT_FALSE(toolOnTop) << when << ": the tool window stepped down";
        EXPECT_TRUE(toolBelow) << when << ": the dialog lies above the tool window";
        EXPECT_TRUE(GetWindowLongW(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << when << ": on top again";
        EXPECT_TRUE(IsWindowEnabled(tool->Handle())) << when;
      }
      tool->Close();
      Pump();
      // Unchecked after every pair so the setting made for the go-to window does not carry into
      // the next pair.
      GoForm->CheckBox3->SetChecked(false);
    }
}

// The box's width against the work area, with the text whole and inside it.
TEST_F(Boxes, ALongWordBreaksSoNoBoxIsWiderThanTheWorkArea) {
  RECT wa;
  // SPI_GETWORKAREA gives the primary monitor's work area, minus the taskbar, in screen
  // coordinates.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  // A single unbroken word of 128 wide letters, and a 400-letter extension, are too long for one
  // line of the box.
  const std::string pattern(128, 'W');
  const std::string ext(400, 'w');
  struct TCase {
    const char* What;
    std::function<void()> Ask;
    std::string Text;
  } cases[] = {
      {"nothing found for a 128-character pattern",
       [&] {
         F()->ActionFindExecute(nullptr);
         FindForm->Edit1->SetText(pattern);
         Click(FindForm->Button1.get());
       },
       "Не удаётся найти \"" + pattern + "\"."},
      {"a very long extension the registry refused",
       [&] { MessageDlg(RegRunFailureText(true, {ext}), mtError, mbOKButton); },
       RegRunFailureText(true, {ext})},
  };
  for (const TCase& c : cases) {
    // Two hundred 'a's contain no 'W', so the search is sure to fail.
    F()->Memo1->SetText(std::string(200, 'a'));
    F()->Memo1->Select(0, 0);
    // Zeroed, so if Look never ran or found no label, the width, text and line checks below fail.
    RECT box = {}, label = {}, client = {};
    std::string shown;
    int lineH = 0;
    WhenTheBoxIsUp([&](HWND Box) {
      GetWindowRect(Box, &box);
      GetClientRect(Box, &client);
      HWND l = FindWindowExW(Box, nullptr, L"Static", nullptr);
      if (!l) return;
      GetWindowRect(l, &label);
      // Maps the label's two screen corners into the box's client coordinates, so they can be
      // compared with the client rectangle.
      MapWindowPoints(nullptr, Box, (POINT*)&label, 2);
      wchar_t buf[2048];
      // At most 2048 units are read, so a longer text would come back cut and fail the whole-text
      // check.
      int n = GetWindowTextW(l, buf, 2048);
      shown = FromWide(buf, n);
      HDC dc = GetDC(l);
      // The label's own font is selected, so tmHeight is the height of one line as the label draws
      // it, e.g. two lines need at least twice that.
      HGDIOBJ was = SelectObject(dc, (HFONT)SendMessageW(l, WM_GETFONT, 0, 0));
      TEXTMETRICW tm;
      GetTextMetricsW(dc, &tm);
      lineH = tm.tmHeight;
      SelectObject(dc, was);
      ReleaseDC(l, dc);
    });
    {
      TRealBoxSeam real;
      c.Ask();
      Pump();
      // Exactly one message box must have been asked, with nothing else in between.
      ASSERT_EQ(real.Messages().size(), 1u) << c.What;
      EXPECT_EQ(real.Messages()[0].Text, c.Text) << c.What;
    }
    SetSeam(&Seam);
    EXPECT_LE(box.right - box.left, wa.right - wa.left) << c.What;
    EXPECT_GE(box.left, wa.left) << c.What;
    EXPECT_LE(box.right, wa.right) << c.What;
    // Guards against the zeroed rectangle, which would pass the edge checks above.
    EXPECT_GT(box.right - box.left, 100) << c.What << ": the box was measured";
    EXPECT_EQ(shown, c.Text) << c.What << ": the text is whole";
    EXPECT_GE(label.left, 0) << c.What;
    EXPECT_LE(label.right, client.right) << c.What << ": the text lies inside the box";
    EXPECT_GE(label.bottom - label.top, 2 * lineH) << c.What << ": the long word broke into lines";
    // Only the first case opens the find window, so it is closed only when shown.
    if (FindForm->Visible()) FindForm->Close();
    Pump();
  }
}

}  // namespace
