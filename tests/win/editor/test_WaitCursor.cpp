// Commands over the whole text show the hourglass while they change the
// editor, an arrow over a question they ask, and the cursor from before
// once they are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EditorFixture.h"
#include "KeyInput.h"
#include "ReplUnit.h"

namespace {

// The cursor each time the editor's text or selection is set, and each
// time it reports a change (from inside its undo too).
HWND gMemo = nullptr;
// Stays null outside a command's run, so the hook records nothing during a case's Setup or its
// checks; the loop points it at a fresh vector just before each Run.
std::vector<HCURSOR>* gSeen = nullptr;
LRESULT CALLBACK NoteCursor(int Code, WPARAM W, LPARAM L) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(L);
  // A set is a text or selection message sent to the memo itself. A change is the EN_CHANGE notice
  // the memo sends its parent inside WM_COMMAND, which is why the memo is matched against lParam
  // there and not against hwnd.
  bool set = c->hwnd == gMemo &&
             (c->message == WM_SETTEXT || c->message == EM_REPLACESEL || c->message == EM_SETSEL);
  bool changed = c->message == WM_COMMAND && (HWND)c->lParam == gMemo && HIWORD(c->wParam) == EN_CHANGE;
  // A WH_CALLWNDPROC hook runs before the target window procedure handles the message, so
  // GetCursor gives the cursor shown at the moment the editor is told to change.
  if (Code == HC_ACTION && gSeen && (set || changed)) gSeen->push_back(GetCursor());
  return CallNextHookEx(nullptr, Code, W, L);
}

// Blocks numbered from 5 with "ab c": normalisation, mirroring, the shift and
// the numbering check all have work on every block.
std::string Blocks(int N) {
  std::string t;
  // Numbering starts at 5 so the renumbering inside normalisation and the numbering check find a
  // difference in every block. For example, Blocks(2) gives blocks "5" and "6", each with the same
  // one-second timing.
  for (int i = 0; i < N; ++i)
    t += std::to_string(i + 5) + "\r\n00:00:01,000 --> 00:00:02,000\r\nab c\r\n\r\n";
  return t;
}

// The program's own box, answered Yes by Enter once the cursor over it was read.
class TRealBoxSeam : public TScriptSeam {
 public:
  // The cursor read while the real box was up, checked by the full-undo case against the arrow.
  HCURSOR InBox = nullptr;
  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int Def) override {
    // The question is recorded first, so Messages() counts this box like a scripted one.
    Asked.push_back({"message", Kind, Buttons, Text});
    WhileModal([this] {
      InBox = GetCursor();
      PostKey(VK_RETURN);
    });
    // A real Win32 box is shown, so the cursor read in the callback is the one over an actual
    // modal dialog.
    return TWin32Seam().MessageDlg(Text, Kind, Buttons, Def);
  }
};

class WaitCursor : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  void Click(TButton* B) { SendMessageW(B->Handle(), BM_CLICK, 0, 0); }
};

TEST_F(WaitCursor, TheHourglassShowsWhileALongCommandChangesTheText) {
  const std::string text = Blocks(3000);
  const std::string file = TestTempDir("WaitCursor") + "big.srt";
  WriteBytes(file, text);
  const std::string ass =
      "[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, "
      "MarginR, "
      "MarginV, Effect, Text\r\nDialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n";
  TRealBoxSeam* real = nullptr;
  // The cases run in this order and each relies on what the earlier ones left. Ctrl+Z takes back
  // the replace all, the full undo uses the replace window that is still open, and "open" closes
  // that window and loads the file that the later operations work on.
  struct TCase {
    const char* What;
    std::function<void()> Setup;
    std::function<void()> Run;
  } cases[] = {
      {"replace all",
       [&] {
         F()->Memo1->SetText(text);
         F()->ActionReplExecute(nullptr);
         Replform->Edit1->SetText("ab");
         Replform->Edit2->SetText("xy");
       },
       [&] { Click(Replform->Button3.get()); }},
      {"Ctrl+Z in the editor takes it back", [&] { F()->Memo1->SetFocus(); },
       [&] {
         THeldKey ctrl(VK_CONTROL);
         PressKey('Z');
       }},
      {"full undo, asked in the program's own box", [&] { real = new TRealBoxSeam; },
       [&] { Click(Replform->Button4.get()); }},
      {"open",
       [&] {
         Replform->Close();
         TextModified = false;
         Seam.AnswerFile(file);
       },
       [&] { F()->N2Click(nullptr); }},
      {"normalisation", [&] { Seam.Answer(mrYes); }, [&] { F()->N42Click(nullptr); }},
      {"mirroring", [&] { Seam.Answer(mrYes); }, [&] { F()->N10Click(nullptr); }},
      {"timing shift",
       [&] {
         F()->Edit1->SetText("1");
         F()->Edit2->SetText("0");
         F()->Edit3->SetText("0");
         F()->Edit4->SetText("32000");
         Seam.Answer(mrYes);
       },
       [&] { F()->BitBtn2->Click(); }},
      {"error search from the start",
       [&] {
         F()->Memo1->SetText(text);
         F()->CheckBox16->SetChecked(true);
         Seam.Answer(mrOk);
       },
       [&] { F()->Button5->Click(); }},
      {"restoring the remembered text",
       [&] {
         F()->N13Click(nullptr);
         F()->Memo1->SetText("other");
         Seam.Answer(mrYes);
         Seam.Answer(mrOk);
       },
       [&] { F()->N12Click(nullptr); }},
      {"conversion",
       [&] {
         F()->Memo1->SetText(ass + text);
         Seam.Answer(mrOk);
       },
       [&] { F()->BitBtn6->Click(); }},
  };
  // System cursor ids give shared handles, so comparing the HCURSOR values from GetCursor with
  // these identifies the cursor shown.
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT), beam = LoadCursor(nullptr, IDC_IBEAM),
                arrow = LoadCursor(nullptr, IDC_ARROW);
  gMemo = F()->Memo1->Handle();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, NoteCursor, nullptr, GetCurrentThreadId());
  for (const TCase& c : cases) {
    c.Setup();
    Pump();
    std::vector<HCURSOR> seen;
    // The I-beam differs from both the hourglass and the arrow, so it marks the cursor from before
    // unambiguously.
    SetCursor(beam);
    gSeen = &seen;
    c.Run();
    gSeen = nullptr;
    EXPECT_EQ(GetCursor(), beam) << c.What << ": the cursor from before";
    ASSERT_FALSE(seen.empty()) << c.What;
    // The count equals the size only when every recorded cursor is the hourglass, including those
    // recorded inside the undo.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), wait), (long)seen.size())
        << c.What << ": the hourglass throughout";
    if (real) {
      ASSERT_EQ(real->Messages().size(), 1u) << c.What;
      EXPECT_EQ(real->InBox, arrow) << c.What << ": no hourglass over the question";
      delete real;
      real = nullptr;
      SetSeam(&Seam);
    }
    Pump();
    // Answers a case did not use are dropped so they cannot answer a later case's question.
    Seam.Answers.clear();
  }
  UnhookWindowsHookEx(hook);
  // The conversion case runs last. The ASS start 0:00:01.50 becomes 00:00:01,500. The 34
  // characters are "1\r\n" (3), the 29-character timing line and its "\r\n" (2).
  EXPECT_EQ(F()->Memo1->Text().substr(0, 34), "1\r\n00:00:01,500 --> 00:00:04,000\r\n") << "converted";
}

}  // namespace
