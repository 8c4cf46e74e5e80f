// The editing box of the operations panel and the go-to window, driven as a
// person uses them.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <new>

#include "EditorFixture.h"
#include "KeyInput.h"
#include "GoFrmWin.h"
#include "Operate.h"

namespace {

// Six blocks 1..6 at 1 s, 2 s, ...; block k's number line is 4 (k - 1).
std::string SixBlocks() {
  std::string T;
  for (int k = 1; k <= 6; ++k)
    T += std::to_string(k) + "\r\n" + FormatSrtTime(k * 1000) + " --> " + FormatSrtTime(k * 1000 + 500) +
         "\r\ntext " + std::to_string(k) + "\r\n\r\n";
  return T;
}

class NavTest : public EditorTest {
 public:
  // The helpers place the caret by line and column and read back the caret's line.
  TCuemendForm* F() { return CuemendForm; }
  void Caret(int Line, int Col = 0) {
    // LineIndex gives the character offset where a line starts, so an empty selection at that
    // offset plus Col puts the caret at that column.
    int i = F()->Memo1->LineIndex(Line) + Col;
    F()->Memo1->Select(i, i);
  }
  int CaretLine() { return F()->Memo1->LineFromChar(F()->Memo1->SelStart()); }
  void OpenEditBox() {
    // Operation 1 is the one whose panel is the editing box; the assertion stops the test if the
    // box did not show.
    F()->SetOperatePanel(1, "");
    ASSERT_TRUE(F()->GroupBox6->Visible());
  }
};

TEST_F(NavTest, EditBoxFoldsAndUnfoldsTheNavigationRows) {
  // Designed density: the exact heights of the design.
  Screen.SetPixelsPerInch(120);
  // The windows are rebuilt so that the new density reaches their layout; Pump lets pending
  // messages settle before sizes are read.
  DestroyProgramWindows();
  CreateProgramWindows();
  Pump();
  OpenEditBox();
  EXPECT_EQ(F()->GroupBox6->Top(), 56) << "moved up into the room of the hidden range";
  EXPECT_EQ(F()->GroupBox6->Height(), 329);
  // The panel height is the box's top plus its height plus an 8 pixel margin: 56 + 329 + 8 = 393.
  EXPECT_EQ(F()->Panel5->Height(), 56 + 329 + 8);
  EXPECT_TRUE(F()->Button22->Visible());
  EXPECT_FALSE(F()->Button17->Visible());

  // Button16 folds the box. The navigation rows hide and the box loses 329 - 193 = 136 pixels.
  F()->Button16->Click();
  EXPECT_EQ(F()->GroupBox6->Height(), 193);
  EXPECT_EQ(F()->Panel5->Height(), 56 + 193 + 8);
  for (TWinControl* C : {(TWinControl*)F()->Button22.get(), (TWinControl*)F()->Edit17.get(),
                         (TWinControl*)F()->DateTimePicker1.get(), (TWinControl*)F()->CheckBox10.get(),
                         (TWinControl*)F()->Bevel6.get(), (TWinControl*)F()->Button16.get()})
    EXPECT_FALSE(C->Visible()) << C->Name;
  EXPECT_TRUE(F()->Button17->Visible());
  EXPECT_TRUE(F()->BitBtn11->Visible()) << "the clipboard row stays";

  F()->SetFullOpEditPanel(false);  // folded already: nothing changes
  EXPECT_EQ(F()->GroupBox6->Height(), 193);
  EXPECT_EQ(F()->Panel5->Height(), 56 + 193 + 8);

  F()->Button17->Click();
  EXPECT_EQ(F()->GroupBox6->Height(), 329);
  EXPECT_EQ(F()->Panel5->Height(), 56 + 329 + 8);
  EXPECT_TRUE(F()->Button22->Visible());
  EXPECT_TRUE(F()->Button16->Visible());
  EXPECT_FALSE(F()->Button17->Visible());

  // Another operation keeps its own layout after a fold.
  F()->Button16->Click();
  // Operation 4 hides the editing box, and its own group stays at top 144 despite the earlier
  // fold.
  F()->SetOperatePanel(4, "");
  EXPECT_FALSE(F()->GroupBox6->Visible());
  EXPECT_EQ(F()->GroupBox1->Top(), 144);
  // The density goes back to 0 at the end so that later tests do not inherit 120.
  Screen.SetPixelsPerInch(0);
}

TEST_F(NavTest, AtNinetySixDpiTheButtonRowsStayJoined) {
  Screen.SetPixelsPerInch(96);
  DestroyProgramWindows();
  CreateProgramWindows();
  Pump();
  auto joined = [](TWinControl* A, TWinControl* B) {
    // Joined buttons share one pixel column, so B must start at A's last column, A.Left + A.Width
    // - 1.
    EXPECT_EQ(B->Left(), A->Left() + A->Width() - 1) << B->Name;
  };
  joined(F()->Button22.get(), F()->Button23.get());
  joined(F()->Button23.get(), F()->Button24.get());
  joined(F()->Button30.get(), F()->Button31.get());
  joined(F()->Button10.get(), F()->Button11.get());
  joined(F()->Button11.get(), F()->Button9.get());
  joined(F()->BitBtn7.get(), F()->BitBtn8.get());
  joined(F()->BitBtn10.get(), F()->BitBtn11.get());
  joined(GoForm->Button30.get(), GoForm->Button31.get());
  joined(GoForm->Button33.get(), GoForm->Button34.get());
  joined(GoForm->Button5.get(), GoForm->Button6.get());
  joined(GoForm->Button6.get(), GoForm->Button7.get());
  // The clipboard row ends within a pixel of its line.
  int gap = (F()->Bevel7->Left() + F()->Bevel7->Width()) - (F()->BitBtn11->Left() + F()->BitBtn11->Width());
  EXPECT_LE(std::abs(gap), 3);
  // Folding works on the scaled layout as well.
  OpenEditBox();
  int full = F()->GroupBox6->Height();
  // Folding removes the span between Button17's top and Button16's top, so the folded height is
  // full minus that span; at 120 dpi this span came to 136.
  int want = full - F()->Button16->Top() + F()->Button17->Top();
  F()->Button16->Click();
  EXPECT_EQ(F()->GroupBox6->Height(), want);
  F()->Button17->Click();
  EXPECT_EQ(F()->GroupBox6->Height(), full);
  Screen.SetPixelsPerInch(0);
}

TEST_F(NavTest, EditBoxRowsMoveTheCaret) {
  F()->Memo1->SetText(SixBlocks());
  OpenEditBox();
  // CheckBox10 turns on warning boxes for failed jumps; here every jump succeeds, so none are
  // expected.
  F()->CheckBox10->SetChecked(true);
  // Next block from the blank line between blocks 4 and 5: block 6.
  Caret(15);
  F()->Button31->Click();
  // Block 6's number line is 4·5 = 20, and the caret lands at its start with no selection.
  EXPECT_EQ(F()->Memo1->SelStart(), F()->Memo1->LineIndex(20));
  EXPECT_EQ(F()->Memo1->SelLength(), 0);
  EXPECT_EQ(F()->StatusBar1->PanelText(1), "Блок №: 6");
  EXPECT_TRUE(F()->Memo1->Focused());
  // Previous block from column 0 of block 5's number line: block 4.
  Caret(16);
  F()->Button30->Click();
  // Block 4's number line is 4·3 = 12.
  EXPECT_EQ(CaretLine(), 12);
  F()->Button23->Click();
  EXPECT_EQ(CaretLine(), 24);
  F()->Button22->Click();
  EXPECT_EQ(CaretLine(), 0);
  F()->Edit11->SetText("10");
  F()->Button24->Click();
  EXPECT_EQ(CaretLine(), 9);
  F()->Edit17->SetText("5");
  F()->Button32->Click();
  EXPECT_EQ(CaretLine(), 16);
  // 0:00:03 with seconds: the time line of block 3.
  F()->CheckBox6->SetChecked(true);
  // The picker holds a fraction of a day, so 3 s is 3/86400; block 3's time line is 4·2+1 = 9.
  F()->DateTimePicker1->SetTime(3.0 / 86400);
  F()->Button9->Click();
  EXPECT_EQ(CaretLine(), 9);
  EXPECT_EQ(Seam.Messages().size(), 0u);
  EXPECT_EQ(Seam.Beeps(), 0);
}

TEST_F(NavTest, FailedJumpsReportOrBeepAndNeverChangeTheText) {
  const std::string Text = SixBlocks();
  F()->Memo1->SetText(Text);
  OpenEditBox();
  Caret(5, 2);
  struct Case {
    std::function<void()> Do;
    const char* Message;
  };
  // A line past the text is told by its number; a number above the field's
  // range is cut down to its maximum.
  const Case Cases[] = {
      {[&] {
         // 40000 is far past the 25 lines and is reported exactly as typed.
         F()->Edit11->SetText("40000");
         F()->Button24->Click();
       },
       "Невозможно выполнить переход! Строки с заданной позицией (40000) не существует."},
      {[&] {
         F()->Edit17->SetText("9999999999");
         F()->Button32->Click();
       },
       "Невозможно выполнить переход! Блока с номером \"2147483647\" не найдено."},
      {[&] {
         // There are only six blocks, so block 12 is not found.
         F()->Edit17->SetText("12");
         F()->Button32->Click();
       },
       "Невозможно выполнить переход! Блока с номером \"12\" не найдено."},
      // The picker at its ends.
      {[&] {
         F()->CheckBox6->SetChecked(true);
         // With seconds on, no time comes after the day's last second, and none comes before
         // 0:00:00 in the next case.
         F()->DateTimePicker1->SetTime(86399.0 / 86400);
         F()->Button11->Click();
       },
       "Невозможно выполнить переход! Следующего времени \"23:59:59\" не найдено."},
      {[&] {
         // This case relies on CheckBox6 still being checked from the case before, so the cases
         // must run in this order.
         F()->DateTimePicker1->SetTime(0);
         F()->Button10->Click();
       },
       "Невозможно выполнить переход! Предыдущего времени \"0:00:00\" не найдено."},
      {[&] {
         // With seconds off, the time is shown and searched as H:mm only.
         F()->CheckBox6->SetChecked(false);
         F()->DateTimePicker1->SetTime(86399.0 / 86400);
         F()->Button9->Click();
       },
       "Невозможно выполнить переход! Времени \"23:59\" не найдено."},
  };
  // The line field starts at 1; the first case will leave 40000 in it.
  EXPECT_EQ(F()->Edit11->Text(), "1");
  // Each case runs twice: with reporting on, a warning box is expected; with it off, only beeps
  // are expected.
  for (bool Reported : {true, false}) {
    F()->CheckBox10->SetChecked(Reported);
    for (const Case& C : Cases) {
      // Clearing Asked also resets the beep count, which the per-case beep checks rely on.
      Seam.Asked.clear();
      // An answer is queued only when a box is expected to open.
      if (Reported) Seam.Answer(mrOk);
      Caret(5, 2);
      C.Do();
      if (Reported) {
        ASSERT_EQ(Seam.Messages().size(), 1u) << C.Message;
        EXPECT_EQ(Seam.Messages()[0].Text, C.Message);
        EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
      } else {
        EXPECT_EQ(Seam.Messages().size(), 0u) << C.Message;
        EXPECT_GE(Seam.Beeps(), 1) << C.Message;
      }
      EXPECT_EQ(CaretLine(), 5) << C.Message;
      // A failed jump must leave the text untouched.
      EXPECT_EQ(F()->Memo1->Text(), Text);
    }
  }
  // The line field keeps the 40000 typed by the first case.
  EXPECT_EQ(F()->Edit11->Text(), "40000");
  F()->Edit17->SetText("");
  EXPECT_EQ(F()->Edit17->Text(), "0") << "emptied: the minimum";
  F()->Edit11->SetText("");
  // Emptying the line field gives its minimum, 1.
  EXPECT_EQ(F()->Edit11->Text(), "1");
}

// The block buttons need the line copy; when it cannot be made the click
// beeps, as any jump that cannot be made, and nothing moves.
TEST_F(NavTest, ABlockJumpWithoutTheLineCopyBeeps) {
  const std::string Text = SixBlocks();
  F()->Memo1->SetText(Text);
  OpenEditBox();
  // The text-fetch hook is saved, and every attempt to make the line copy now fails with
  // bad_alloc.
  auto keep = TextWork.GetText;
  TextWork.GetText = []() -> std::string { throw std::bad_alloc(); };
  const struct {
    TButton* B;
    bool InBox;
    const char* What;
  } Buttons[] = {{F()->Button30.get(), true, "editing box <"},
                 {F()->Button31.get(), true, "editing box >"},
                 {GoForm->Button30.get(), false, "go-to <"},
                 {GoForm->Button31.get(), false, "go-to >"}};
  for (bool Reported : {true, false}) {
    F()->CheckBox10->SetChecked(Reported);
    GoForm->CheckBox5->SetChecked(Reported);
    for (const auto& C : Buttons) {
      Seam.Asked.clear();
      Caret(9, 2);
      // Marking the text changed makes the line copy stale, so each click must fetch the text
      // again and hit the throwing hook.
      TextWork.MarkTextChanged();
      // The editing box buttons are clicked through BM_CLICK on their window handle, and the go-to
      // buttons through Click.
      if (C.InBox)
        SendMessageW(C.B->Handle(), BM_CLICK, 0, 0);
      else
        C.B->Click();
      EXPECT_EQ(Seam.Messages().size(), 0u) << C.What;
      // There is exactly one beep and no box, even with reporting on, and the caret stays where it
      // was.
      EXPECT_EQ(Seam.Beeps(), 1) << C.What;
      EXPECT_EQ(F()->Memo1->SelStart(), F()->Memo1->LineIndex(9) + 2) << C.What;
      // Tag is the busy flag checked by the click; it must be cleared after the exception too, or
      // later clicks would do nothing.
      EXPECT_EQ(C.B->Tag, 0) << C.What << ": the button is free again";
    }
  }
  TextWork.GetText = keep;
  TextWork.MarkTextChanged();
  Caret(9, 2);
  SendMessageW(F()->Button31->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(CaretLine(), 12);
  EXPECT_EQ(F()->Memo1->Text(), Text);
}

TEST_F(NavTest, ABusyButtonDoesNothing) {
  F()->Memo1->SetText(SixBlocks());
  OpenEditBox();
  Caret(5, 1);
  // A nonzero Tag marks the button busy, so the click returns at once: no move, no box, and the
  // Tag is left as it was.
  F()->Button31->Tag = 1;
  F()->Button31->Click();
  EXPECT_EQ(CaretLine(), 5);
  EXPECT_EQ(F()->Button31->Tag, 1);
  EXPECT_EQ(Seam.Asked.size(), 0u);
  F()->Button31->Tag = 0;
  F()->Button31->Click();
  EXPECT_EQ(CaretLine(), 8);
  EXPECT_EQ(F()->Button31->Tag, 0);
}

TEST_F(NavTest, ClipboardButtonsShowWhetherTheyWouldAct) {
  F()->Memo1->SetText("some text");
  // ClearUndo leaves nothing to undo, so the undo button starts inactive.
  F()->Memo1->ClearUndo();
  OpenEditBox();
  // A button that would act has window-text colour, bold style and the hand cursor; an inactive
  // one is gray, plain and uses the default cursor.
  auto active = [](TWinControl* B) {
    return B->Font.Color() == clWindowText && B->Font.Style() == fsBold && B->Cursor == crHandPoint;
  };
  auto inactive = [](TWinControl* B) {
    return B->Font.Color() == clGrayText && B->Font.Style() == 0 && B->Cursor == crDefault;
  };
  EXPECT_TRUE(inactive(F()->BitBtn7.get()));
  EXPECT_TRUE(inactive(F()->BitBtn8.get()));
  // Selecting text makes the selection buttons active once SetStatus refreshes them.
  F()->Memo1->Select(0, 4);
  F()->SetStatus();
  EXPECT_TRUE(active(F()->BitBtn8.get()));
  EXPECT_TRUE(active(F()->BitBtn9.get()));
  EXPECT_TRUE(active(F()->BitBtn11.get()));
  // A click always runs its action: cut, then undo restores.
  F()->BitBtn8->Click();
  EXPECT_EQ(F()->Memo1->Text(), " text");
  EXPECT_TRUE(F()->Memo1->Focused());
  F()->SetStatus();
  // After the cut, undo becomes active and the cut button, with nothing selected, becomes
  // inactive.
  EXPECT_TRUE(active(F()->BitBtn7.get()));
  EXPECT_TRUE(inactive(F()->BitBtn8.get()));
  F()->BitBtn7->Click();
  EXPECT_EQ(F()->Memo1->Text(), "some text");

  // The paste button follows the clipboard through the viewer chain.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  Pump();
  EXPECT_TRUE(inactive(F()->BitBtn10.get()));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Four bytes hold "abc" and the terminating zero that CF_TEXT needs; after SetClipboardData the
  // clipboard owns the handle.
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 4);
  memcpy(GlobalLock(g), "abc", 4);
  GlobalUnlock(g);
  SetClipboardData(CF_TEXT, g);
  CloseClipboard();
  Pump();
  EXPECT_TRUE(active(F()->BitBtn10.get()));
  // The error-search buttons show the hand.
  EXPECT_EQ(F()->Button5->Cursor, crHandPoint);
  EXPECT_EQ(F()->Button13->Cursor, crHandPoint);
  // The look reaches the screen: the cursor over the button is the hand.
  LRESULT r = SendMessageW(F()->BitBtn10->Handle(), WM_SETCURSOR, (WPARAM)F()->BitBtn10->Handle(),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(r, TRUE);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

// ---- search and replace in the editing box ----------------------------------

TEST_F(NavTest, SearchButtonsFollowTheFieldAndTheText) {
  OpenEditBox();
  // The five search and replace buttons are enabled only when the search field has non-blank text
  // and the editor is not empty.
  TButton* Five[] = {F()->Button3.get(), F()->Button6.get(), F()->Button7.get(), F()->Button8.get(),
                     F()->Button14.get()};
  auto enabled = [&](bool Want) {
    for (TButton* B : Five) EXPECT_EQ(B->Enabled(), Want) << B->Name;
  };
  F()->Edit9->SetText("foo");
  enabled(false);  // an empty editor
  F()->Memo1->SetFocus();
  // Typing one character into the empty editor is enough to enable them.
  Type(F()->Memo1->Handle(), L"x");
  enabled(true);
  // The bold and underlined button marks the current direction, forward by default.
  EXPECT_EQ(F()->Button6->Font.Style(), (unsigned)(fsBold | fsUnderline));
  EXPECT_EQ(F()->Button3->Font.Style(), (unsigned)fsBold);
  // Blanks only ("Пск" of spaces and a tab): all five off, Enter does nothing.
  F()->Memo1->SetText("a  \t b");
  F()->Memo1->Select(0, 0);
  F()->Edit9->SetText(" \t ");
  enabled(false);
  EXPECT_EQ(F()->Button6->Font.Style(), 0u);
  // Enter in a search field that holds only blanks neither selects nor opens a box.
  Type(F()->Edit9->Handle(), L"\r");
  EXPECT_EQ(F()->Memo1->SelLength(), 0);
  EXPECT_EQ(Seam.Asked.size(), 0u);
  F()->Edit9->SetText("b");
  enabled(true);
}

TEST_F(NavTest, RightClickChoosesTheDirectionWithoutSearching) {
  F()->Memo1->SetText("x foo y foo z");
  OpenEditBox();
  F()->Edit9->SetText("foo");
  // Offset 13 is the end of the 13-character text.
  F()->Memo1->Select(13, 13);
  ASSERT_FALSE(EditFindBackward);
  // A right click on ">" while forward: nothing changes.
  SendMessageW(F()->Button6->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  SendMessageW(F()->Button6->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_FALSE(EditFindBackward);
  // A right click on "<" only moves the direction mark to backward.
  SendMessageW(F()->Button3->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  SendMessageW(F()->Button3->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(EditFindBackward);
  EXPECT_EQ(F()->Button3->Font.Style(), (unsigned)(fsBold | fsUnderline));
  EXPECT_EQ(F()->Button6->Font.Style(), (unsigned)fsBold);
  EXPECT_EQ(F()->Memo1->SelStart(), 13) << "nothing searched";
  EXPECT_EQ(Seam.Asked.size(), 0u);
  // Enter in "Пск" searches in the marked direction: upward.
  Type(F()->Edit9->Handle(), L"\r");
  // Searching up from the end finds the second "foo" at 8; Enter in the replace field then finds
  // the one at 2.
  EXPECT_EQ(F()->Memo1->SelStart(), 8);
  EXPECT_EQ(F()->Memo1->SelLength(), 3);
  Type(F()->Edit10->Handle(), L"\r");
  EXPECT_EQ(F()->Memo1->SelStart(), 2);
  // ">" searches forward and moves the mark back.
  F()->Button6->Click();
  // Forward from the match at 2 finds the one at 8.
  EXPECT_EQ(F()->Memo1->SelStart(), 8);
  EXPECT_FALSE(EditFindBackward);
  EXPECT_EQ(F()->Button6->Font.Style(), (unsigned)(fsBold | fsUnderline));
  // From the edges.
  F()->Button8->Click();
  EXPECT_EQ(F()->Memo1->SelStart(), 8);
  EXPECT_TRUE(EditFindBackward);
  F()->Button7->Click();
  EXPECT_EQ(F()->Memo1->SelStart(), 2);
  EXPECT_FALSE(EditFindBackward);
  // A search text longer than the whole text does nothing at all.
  F()->Edit9->SetText("a much longer text than that");
  F()->Button6->Click();
  EXPECT_EQ(Seam.Asked.size(), 0u);
}

TEST_F(NavTest, ReplaceStepsThroughEachOccurrenceOnceInBothDirections) {
  struct Case {
    bool Up;
    const char *Text, *Find, *Repl, *Result;
    bool Case;
  };
  const Case Cases[] = {
      {true, "a a a", "a", "ab", "ab ab ab", false},
      {false, "a a a", "a", "ab", "ab ab ab", false},
      {true, "abc x ABC", "abc", "ABC", "ABC x ABC", false},
      {true, "x a a", "a", "", "x  ", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text + std::string(C.Up ? " up" : " down"));
    F()->Memo1->SetText(C.Text);
    F()->Memo1->ClearUndo();
    OpenEditBox();
    F()->CheckBox8->SetChecked(C.Case);
    F()->Edit9->SetText(C.Find);
    F()->Edit10->SetText(C.Repl);
    const int n = (int)std::string(C.Text).size();
    // Up: from the end; down: the first one found from the start.
    if (C.Up) {
      F()->Memo1->Select(n, n);
      EditFindBackward = true;
      F()->Edit9Change(nullptr);
      F()->Button14->Click();  // only finds
    } else {
      F()->Button7->Click();
    }
    Seam.Asked.clear();
    // mrNo answers the wrap-around question, so the loop ends without starting over.
    Seam.Answer(mrNo);
    int presses = 0;
    // Each press replaces the current match and moves to the next; the first box ends the loop,
    // and 10 presses is a guard against looping forever.
    while (Seam.Messages().empty() && presses < 10) {
      F()->Button14->Click();
      ++presses;
    }
    EXPECT_EQ(F()->Memo1->Text(), C.Result);
    // One press per occurrence: three for "a a a" and two for the other texts, the last press
    // replacing and then asking.
    EXPECT_EQ(presses, C.Up && std::string(C.Text) == "x a a" ? 2 : std::string(C.Text) == "a a a" ? 3 : 2);
    ASSERT_EQ(Seam.Messages().size(), 1u);
    EXPECT_EQ(Seam.Messages()[0].Text,
              std::string("Не удаётся найти \"") + C.Find + "\". Начать поиск сначала?");
    // Each replacement is its own undo step.
    F()->Memo1->Undo();
    EXPECT_NE(F()->Memo1->Text(), C.Result);
  }
}

// After a change the status reads the block under the caret from the lines
// around it, as the whole line copy would give it, without copying the text.
TEST_F(NavTest, TheStatusAfterAChangeNamesTheBlockUnderTheCaret) {
  const std::string Blocks =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
      "2\r\n00:00:03,000 --> 00:00:04,000\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\nC";
  struct {
    const char* Tail;
    int Line;
    const char *Block, *Time;
  } Cases[] = {
      {"", 0, "Блок №: 1", "Время: 0:00:01"},
      {"", 1, "Блок №: 1", "Время: 0:00:01"},
      {"", 3, "Блок №: 1", "Время: 0:00:01"},
      {"", 4, "Блок №: 2", "Время: 0:00:03"},
      {"", 8, "Блок №: 2", "Время: 0:00:03"},
      {"", 9, "", ""},
      {"", 12, "", ""},
      {"", 13, "Блок №: 3", "Время: 0:00:05"},
      {"", 15, "Блок №: 3", "Время: 0:00:05"},
      {"\r\n", 16, "Блок №: 3", "Время: 0:00:05"},
  };
  for (const auto& C : Cases) {
    F()->Memo1->SetText(Blocks + C.Tail);
    // A begin/end pair builds a fresh line copy before the change.
    BeginTextWork();
    EndTextWork();
    // A change through the control, as a replacement makes it.
    const int A = F()->Memo1->LineIndex(2);
    F()->Memo1->Select(A, A + 1);
    SendMessageW(F()->Memo1->Handle(), EM_REPLACESEL, TRUE, (LPARAM)L"B");
    Pump();
    ASSERT_TRUE(TextWork.TextLinesStale);
    Caret(C.Line, 0);
    F()->SetStatus();
    EXPECT_EQ(F()->StatusBar1->PanelText(1), C.Block) << C.Line;
    EXPECT_EQ(F()->StatusBar1->PanelText(2), C.Time) << C.Line;
    EXPECT_TRUE(TextWork.TextLinesStale) << "no whole copy for the status";
    // A second begin/end rebuilds the copy, and the status must read the same from it.
    BeginTextWork();
    EndTextWork();
    F()->SetStatus();
    EXPECT_EQ(F()->StatusBar1->PanelText(1), C.Block) << C.Line << " from the line copy";
    EXPECT_EQ(F()->StatusBar1->PanelText(2), C.Time) << C.Line << " from the line copy";
  }
}

// ---- the go-to window ------------------------------------------------------

TEST_F(NavTest, GoToSwitchesBetweenModalAndTopMostInPlace) {
  F()->Memo1->SetText(SixBlocks());
  Caret(9, 1);
  GoForm->CheckBox4->SetChecked(false);
  bool sawModal = false, sawModalAgain = false;
  RECT first = {}, second = {}, third = {};
  WhileModal(
      [&] {
        sawModal = GoForm->Modal() && GoForm->Visible() && !IsWindowEnabled(F()->Handle());
        GetWindowRect(GoForm->Handle(), &first);
        EXPECT_EQ(GoForm->Label3->Text(), "10/25");
        EXPECT_EQ(GoForm->Label5->Text(), "3/6");
        EXPECT_EQ(GoForm->Label7->Text(), "3");
        EXPECT_EQ(F()->StatusBar1->PanelText(1), "Блок №: 3");
        EXPECT_EQ(F()->StatusBar1->PanelText(2), "Время: 0:00:03");
        EXPECT_TRUE(F()->ToolButton17->Down());
        // Checking this box from inside the modal loop ends the loop, and the window is shown
        // again as stay-on-top at the same place.
        GoForm->CheckBox3->SetChecked(true);  // "Доступный текст"
      },
      [] { return GoForm->Modal() && GoForm->Visible(); });
  F()->ActionGo->Execute();
  ASSERT_TRUE(sawModal);
  // Back from the modal loop: shown again, stay-on-top, the editor usable.
  ASSERT_TRUE(GoForm->Visible());
  EXPECT_FALSE(GoForm->Modal());
  EXPECT_TRUE(GetWindowLongW(GoForm->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowEnabled(F()->Handle()));
  GetWindowRect(GoForm->Handle(), &second);
  EXPECT_EQ(second.left, first.left);
  EXPECT_EQ(second.top, first.top);
  F()->Memo1->SetFocus();
  F()->Memo1->Select(0, 0);
  // Typing into the editor shows that the main form is usable again.
  Type(F()->Memo1->Handle(), L"Z");
  EXPECT_EQ(F()->Memo1->Text().substr(0, 3), "Z1\r");
  // Editing refreshes the window's labels.
  Caret(20, 1);
  F()->SetStatus();
  EXPECT_EQ(GoForm->Label7->Text(), "6");
  EXPECT_EQ(F()->StatusBar1->PanelText(1), "Блок №: 6");

  // Unchecking makes it modal again at once, at the same place.
  WhileModal(
      [&] {
        sawModalAgain = GoForm->Modal() && GoForm->Visible();
        GetWindowRect(GoForm->Handle(), &third);
        EXPECT_FALSE(GetWindowLongW(GoForm->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        GoForm->Button4->Click();  // "X"
      },
      [] { return GoForm->Modal() && GoForm->Visible(); });
  // The uncheck itself enters the modal loop, so the function set up above runs inside this call
  // and closes the window.
  GoForm->CheckBox3->SetChecked(false);
  EXPECT_TRUE(sawModalAgain);
  EXPECT_EQ(third.left, first.left);
  EXPECT_EQ(third.top, first.top);
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_FALSE(F()->ToolButton17->Down());
  EXPECT_EQ(F()->ToolButton17->ImageIndex(), 12);
}

TEST_F(NavTest, AStoredOffScreenPlaceOpensOnScreen) {
  F()->Memo1->SetText(SixBlocks());
  GoForm->CheckBox4->SetChecked(true);  // "Окно": keep the place
  const int W = Screen.Width(), H = Screen.Height();
  for (bool Modeless : {true, false}) {
    // Position 5000,5000 lies off any screen; the kept place must be pulled back to W - W/4 and H
    // - H/4.
    GoForm->SetBounds(5000, 5000, GoForm->Width(), GoForm->Height());
    GoForm->CheckBox3->Tag = 0;
    GoForm->CheckBox3->SetChecked(Modeless);
    GoForm->CheckBox3->Tag = 1;
    RECT r = {};
    if (!Modeless) {
      // In the modal case the rectangle is read inside the loop before X closes the window.
      WhileModal([&] {
        GetWindowRect(GoForm->Handle(), &r);
        GoForm->Button4->Click();
      });
    }
    F()->ActionGo->Execute();
    if (Modeless) {
      GetWindowRect(GoForm->Handle(), &r);
      F()->ToolButton17->Click();  // closes the stay-on-top window
      Pump();
    }
    EXPECT_FALSE(GoForm->Visible()) << Modeless;
    EXPECT_EQ(r.left, W - W / 4) << Modeless;
    EXPECT_EQ(r.top, H - H / 4) << Modeless;
  }
  // Not kept: the default place.
  GoForm->CheckBox4->SetChecked(false);
  GoForm->CheckBox3->Tag = 0;
  GoForm->CheckBox3->SetChecked(true);
  GoForm->CheckBox3->Tag = 1;
  F()->ActionGo->Execute();
  // Without a kept place the window sits at (W - width) / 1.5, but not below 0, and at a twelfth
  // of the screen height down; W = 1920 with width 420 gives 1000.
  EXPECT_EQ(GoForm->Left(), std::max(0, (int)((W - GoForm->Width()) / 1.5)));
  EXPECT_EQ(GoForm->Top(), H / 12);
  GoForm->Close();
}

TEST_F(NavTest, GoToOnATextThatIsNotSrt) {
  const std::string Text = "hello\r\nworld 1 2 3,456\r\nend";
  F()->Memo1->SetText(Text);
  GoForm->CheckBox3->Tag = 0;
  GoForm->CheckBox3->SetChecked(true);
  GoForm->CheckBox3->Tag = 1;
  F()->StatusBar1->SetPanelText(1, "kept");
  Caret(1, 0);
  F()->ActionGo->Execute();
  ASSERT_TRUE(GoForm->Visible());
  EXPECT_EQ(GoForm->Label3->Text(), "2/3");
  // With no blocks the labels show dashes and the block controls are disabled.
  EXPECT_EQ(GoForm->Label5->Text(), "- (not srt)");
  EXPECT_EQ(GoForm->Label7->Text(), "-");
  EXPECT_FALSE(GoForm->GroupBox3->Enabled());
  EXPECT_FALSE(GoForm->Button32->Enabled());
  EXPECT_FALSE(GoForm->Edit17->Enabled());
  EXPECT_EQ(F()->StatusBar1->PanelText(1), "kept") << "panels 1 and 2 are left alone";
  // Line and time steps still work; a miss is a warning and the window stays.
  GoForm->Button3->Click();
  EXPECT_EQ(CaretLine(), 2);
  GoForm->CheckBox2->SetChecked(true);  // "Автозакрытие"
  GoForm->CheckBox6->SetChecked(true);
  // 3723 s is 1 h 2 min 3 s, shown as 1:02:03 with seconds and as 1:02 without.
  GoForm->DateTimePicker1->SetTime(3723.0 / 86400);
  EXPECT_EQ(GoForm->GroupBox4->Text(), "Время: 1:02:03");
  Seam.Answer(mrOk);
  GoForm->Button5->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Невозможно выполнить переход! Времени \"1:02:03\" не найдено.");
  // A miss keeps the window open even with "Автозакрытие" checked.
  EXPECT_TRUE(GoForm->Visible());
  GoForm->CheckBox6->SetChecked(false);
  EXPECT_EQ(GoForm->GroupBox4->Text(), "Время: 1:02");
  // A success with "Автозакрытие" closes the window and focuses the editor.
  GoForm->Button2->Click();
  Pump();
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_EQ(CaretLine(), 0);
  EXPECT_TRUE(F()->Memo1->Focused());
  EXPECT_EQ(F()->Memo1->Text(), Text);
}

// Enter in a field of the go-to window runs its row's button, before the
// window's default button; the modal window stays open.
TEST_F(NavTest, EnterInAGoToFieldRunsItsRow) {
  F()->Memo1->SetText(SixBlocks());
  Caret(0);
  GoForm->CheckBox4->SetChecked(false);
  GoForm->CheckBox6->SetChecked(true);  // "Cек"
  // 5 s with seconds is block 5's time line, 4·4+1 = 17.
  GoForm->DateTimePicker1->SetTime(5.0 / 86400);
  struct {
    std::function<TWinControl*()> Field;
    const wchar_t* Typed;
    int Line;
  } Rows[] = {
      {[] { return GoForm->Edit1.get(); }, L"10", 9},
      {[] { return GoForm->Edit17.get(); }, L"4", 12},
      {[] { return GoForm->DateTimePicker1.get(); }, nullptr, 17},
  };
  bool open = true;
  WhileModal([&] {
    // Button4 is made the default, so an Enter the field did not handle would close the window;
    // staying open shows that the row ran first.
    GoForm->Button4->SetDefault(true);
    for (auto& R : Rows) {
      TWinControl* C = R.Field();
      SCOPED_TRACE(C->Name);
      C->SetFocus();
      if (R.Typed) {
        // Selecting everything first makes the typed text replace the field's contents.
        SendMessageW(C->Handle(), EM_SETSEL, 0, -1);
        TypeText(R.Typed);
      }
      PressKey(VK_RETURN);
      EXPECT_EQ(CaretLine(), R.Line);
      open = open && GoForm->Visible() && GoForm->Modal();
    }
    // The default flag is dropped before closing so it does not outlast the test.
    GoForm->Button4->SetDefault(false);
    GoForm->Button4->Click();
  });
  F()->ActionGo->Execute();
  EXPECT_TRUE(open);
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_EQ(Seam.Messages().size(), 0u);
}

TEST_F(NavTest, GoToCommandAndToolButton) {
  EXPECT_EQ(F()->MainMenu1->Items.FindShortCut(ShortCut('G', ssCtrl)), F()->N38);
  EXPECT_EQ(F()->N38->CaptionText(), "Перейти");
  F()->Memo1->SetText("one line");
  // WM_INITMENUPOPUP for N26's submenu makes the form update N38: disabled with one line of text,
  // enabled with two.
  SendMessageW(F()->Handle(), WM_INITMENUPOPUP, (WPARAM)F()->N26->SubMenu(), 0);
  EXPECT_FALSE(F()->N38->IsEnabled());
  // With one line the tool button only beeps and opens nothing.
  F()->ToolButton17->Click();
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_EQ(Seam.Beeps(), 1);
  F()->Memo1->SetText("two\r\nlines");
  SendMessageW(F()->Handle(), WM_INITMENUPOPUP, (WPARAM)F()->N26->SubMenu(), 0);
  EXPECT_TRUE(F()->N38->IsEnabled());
  // Opened by the tool button, modal; a step moves the caret, the window stays.
  bool shown = false;
  WhileModal([&] {
    shown = GoForm->Visible() && GoForm->Modal() && F()->ToolButton17->ImageIndex() == 13;
    GoForm->Edit1->SetText("2");
    GoForm->Button1->Click();
    EXPECT_EQ(CaretLine(), 1);
    EXPECT_TRUE(GoForm->Visible());
    // WM_CLOSE ends the modal loop, so the ToolButton17 click below returns.
    SendMessageW(GoForm->Handle(), WM_CLOSE, 0, 0);
  });
  F()->ToolButton17->Click();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(GoForm->Visible());
  EXPECT_EQ(F()->ToolButton17->ImageIndex(), 12);
}

}  // namespace
