/*
 * Tests for the search engine on a memo and for the editor's find and replace windows. They drive
 * the form through keys, clicks and direct handler calls. The EditorTest fixture supplies the form
 * and a Seam that records beeps and dialogs and queues the answers those dialogs get. One group
 * calls FindInEdit directly. The other covers menu actions, tool buttons, Ctrl+F, F3, replace,
 * replace all, full undo, the remembered pair and the status bar after each press. FullUndoText,
 * ReplMemWhat and ReplMemWith live outside the windows, so the tests that depend on them clear
 * them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "EditorFixture.h"
#include "FindUnit.h"
#include "ReplUnit.h"
#include "Sp_ProcsWin.h"
#include "Wide.h"

namespace {

// Has no members of its own: these tests call FindInEdit on the memo with no find window involved.
class FindEngineOnEdit : public EditorTest {};

TEST_F(FindEngineOnEdit, SelectsTheMatchInALongTextAndScrollsToIt) {
  TMemo* M = CuemendForm->Memo1.get();
  std::string Text;
  // The text grows past 100000 bytes so the match sits far from the caret; the assert guards that
  // premise.
  for (int i = 0; i < 4000; ++i) Text += "строка текста номер " + std::to_string(i) + "\r\n";
  ASSERT_GT(Text.size(), 100000u);
  Text += "Конец";
  M->SetText(Text);
  M->Select(0, 0);
  // The caret is at 0 and the upper-case pattern still selects "Конец", so with these flags the
  // match is found after the caret and letter case, Cyrillic included, is ignored.
  FindInEdit(M, true, false, "КОНЕЦ", false);
  EXPECT_EQ(M->SelStart(), (int)Text.size() - 5);
  EXPECT_EQ(M->SelText(), "Конец");
  // The memo has scrolled so that the match, on the last of about 4000 lines, is in view.
  EXPECT_GT(M->FirstVisibleLine(), 3900);
  // A hit asks nothing and does not beep.
  EXPECT_TRUE(Seam.Asked.empty());
}

// The selection 5..7 lies inside the second "abc", so no match remains after it. The first call
// beeps and then asks whether to wrap. The second call is answered Yes and selects the first
// "abc".
TEST_F(FindEngineOnEdit, AMissBeepsThenAsksAndKeepsTheSelection) {
  TMemo* M = CuemendForm->Memo1.get();
  M->SetText("abc abc");
  M->Select(5, 7);
  // Queues the reply the next dialog receives; a No leaves the selection where it was.
  Seam.Answer(mrNo);
  FindInEdit(M, true, false, "ABC", false);
  ASSERT_EQ(Seam.Asked.size(), 2u);
  EXPECT_EQ(Seam.Asked[0].Kind, "beep");
  EXPECT_EQ(Seam.Asked[1].Text, "Не удаётся найти \"ABC\". Начать поиск сначала?");
  EXPECT_EQ(Seam.Asked[1].Buttons, (unsigned)mbYesNo);
  EXPECT_EQ(Seam.Asked[1].DlgType, (int)mtInformation);
  EXPECT_EQ(M->SelStart(), 5);
  EXPECT_EQ(M->SelLength(), 2);
  Seam.Answer(mrYes);
  FindInEdit(M, true, false, "ABC", false);
  EXPECT_EQ(M->SelStart(), 0);
  EXPECT_EQ(M->SelLength(), 3);
}

}  // namespace

namespace {

// Keeps the form and memo from the base SetUp so each test can reach them by short names.
class FindReplWindows : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    F = CuemendForm;
    M = F->Memo1.get();
  }
  void Put(const std::string& Text, int SelFrom, int SelTo) {
    M->SetText(Text);
    M->Select(SelFrom, SelTo);
  }
  // A key as the keyboard gives it, Ctrl held when asked.
  void Key(HWND H, WPARAM Vk, bool Ctrl = false) {
    // Writes the Ctrl bit into the thread's key state so a shortcut check made while the key is
    // handled sees Ctrl as held (0x80 is the down bit).
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = Ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    // The lParam carries the scan code in bits 16 and up and a repeat count of 1, as a real key
    // press would.
    MSG m = {H, WM_KEYDOWN, Vk, (LPARAM)(MapVirtualKeyW((UINT)Vk, MAPVK_VK_TO_VSC) << 16 | 1)};
    // Goes through Application.HandleMessage instead of straight to the window, so form-level
    // shortcuts and actions get the key as they would from the queue.
    Application.HandleMessage(m);
    Pump();
    // Ctrl is released afterwards; otherwise later keys would be seen as Ctrl combinations.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  void CtrlZ() { Key(M->Handle(), 'Z', true); }
  // Sends the notice a window gets when its "Правка" submenu opens; the form refreshes the
  // enabling of its find and replace actions there.
  void OpenEditMenu() { SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)F->N26->SubMenu(), 0); }
  std::string Sel() { return M->SelText(); }
  TCuemendForm* F = nullptr;
  TMemo* M = nullptr;
};

TEST_F(FindReplWindows, EditMenuItemsShortcutsAndToolButtons) {
  std::vector<std::string> Got;
  for (auto* i : F->N26->Items) Got.push_back(i->CaptionText());
  // Looks for the find items as a run of four captions, so items before them may change without
  // breaking the check.
  auto at = std::find(Got.begin(), Got.end(), "Найти");
  ASSERT_NE(at, Got.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"Найти", "Найти далее", "Заменить", "-"}));
  EXPECT_EQ(F->N34->ShortCutKey(), ShortCut('F', ssCtrl));
  EXPECT_EQ(F->N35->ShortCutKey(), (TShortCut)VK_F3);
  EXPECT_EQ(F->N36->ShortCutKey(), ShortCut('H', ssCtrl));
  // Image 6 and 9 are the idle images; while pressed the buttons show 7 and 10.
  EXPECT_EQ(F->ToolButton14->ImageIndex(), 6);
  EXPECT_EQ(F->ToolButton15->ImageIndex(), 9);

  // Opening "Правка" with an empty text disables the three until it opens again with text.
  M->SetText("");
  OpenEditMenu();
  EXPECT_FALSE(F->ActionFind->Enabled);
  EXPECT_FALSE(F->ActionFindNext->Enabled);
  EXPECT_FALSE(F->ActionRepl->Enabled);
  M->SetText("abc");
  M->SetFocus();
  // The actions were disabled on the last menu opening, and filling the text alone does not turn
  // them back on, so Ctrl+F does nothing.
  Key(M->Handle(), 'F', true);
  EXPECT_FALSE(FindForm->Visible()) << "Ctrl+F stays off until the menu opens again";
  OpenEditMenu();
  EXPECT_TRUE(F->ActionFind->Enabled && F->ActionFindNext->Enabled && F->ActionRepl->Enabled);
  Key(M->Handle(), 'F', true);
  EXPECT_TRUE(FindForm->Visible());
  EXPECT_TRUE(F->ToolButton14->Down());
  EXPECT_EQ(F->ToolButton14->ImageIndex(), 7);

  // Each command closes the other window; the tool buttons follow.
  Key(FindForm->Edit1->Handle(), 'H', true);
  EXPECT_FALSE(FindForm->Visible());
  EXPECT_TRUE(Replform->Visible());
  EXPECT_FALSE(F->ToolButton14->Down());
  EXPECT_EQ(F->ToolButton14->ImageIndex(), 6);
  EXPECT_TRUE(F->ToolButton15->Down());
  EXPECT_EQ(F->ToolButton15->ImageIndex(), 10);
  F->ToolButton14->Click();
  EXPECT_TRUE(FindForm->Visible());
  EXPECT_FALSE(Replform->Visible());
  EXPECT_EQ(F->ToolButton15->ImageIndex(), 9);
  EXPECT_FALSE(F->ToolButton15->Down());
  F->ToolButton14->Click();
  EXPECT_FALSE(FindForm->Visible());
  F->ToolButton15->Click();
  EXPECT_TRUE(Replform->Visible());
  F->ToolButton15->Click();
  EXPECT_FALSE(Replform->Visible());

  // With an empty editor the tool buttons only beep.
  M->SetText("");
  // Both clicks only beep, once each, so two beeps and no window.
  F->ToolButton14->Click();
  F->ToolButton15->Click();
  EXPECT_EQ(Seam.Beeps(), 2);
  EXPECT_FALSE(FindForm->Visible() || Replform->Visible());
}

// Ctrl+F copies the selection up to its first line break, keeping leading blanks. If the selection
// starts with a break, holds only blanks or is empty, the old field text stays. CheckBox1 is
// unchecked every time.
TEST_F(FindReplWindows, CtrlFTakesTheSelectionUpToTheFirstLineBreak) {
  struct {
    std::string Text;
    int From, To;
    std::string Field;
  } const Cases[] = {
      {"  foo\r\nbar", 0, 10, "  foo"},
      {"x\r\nfoo", 1, 6, "old"},  // begins with the line break
      {"a \t b", 1, 4, "old"},    // blanks only
      {"abc", 1, 1, "old"},       // nothing selected
      {"Текст тоже", 0, 5, "Текст"},
  };
  for (const auto& C : Cases) {
    FindForm->Edit1->SetText("old");
    FindForm->CheckBox1->SetChecked(true);
    Put(C.Text, C.From, C.To);
    // The handler is called directly with no sender, as the tests below also do.
    F->ActionFindExecute(nullptr);
    EXPECT_EQ(FindForm->Edit1->Text(), C.Field) << C.Text;
    EXPECT_FALSE(FindForm->CheckBox1->Checked());
    EXPECT_TRUE(FindForm->Visible());
    FindForm->Button2Click(nullptr);
    EXPECT_FALSE(FindForm->Visible());
  }
}

// The search is driven only by keys. F3 with an empty field opens the window. With text in the
// field and the window closed, F3 searches without opening it and ignores case ("TWO" finds
// "two").
TEST_F(FindReplWindows, F3FindsWithoutAWindowOpensItWhenEmptyAndWaitsForTheReplaceWindow) {
  Put("one two one two", 0, 0);
  M->SetFocus();
  Key(M->Handle(), VK_F3);
  EXPECT_TRUE(FindForm->Visible()) << "an empty field opens the find window";
  FindForm->Edit1->SetText("TWO");
  FindForm->Close();
  Key(M->Handle(), VK_F3);
  EXPECT_FALSE(FindForm->Visible());
  EXPECT_EQ(M->SelStart(), 4);
  EXPECT_EQ(Sel(), "two");
  Key(M->Handle(), VK_F3);
  EXPECT_EQ(M->SelStart(), 12);
  // The direction the window kept.
  FindForm->RadioButton1->SetChecked(true);
  FindForm->RadioButton2->SetChecked(false);
  Key(M->Handle(), VK_F3);
  EXPECT_EQ(M->SelStart(), 4);
  F->ActionReplExecute(nullptr);
  // With the replace window's field focused, F3 leaves the selection at 4, asks nothing, and does
  // not reopen the find window.
  Key(Replform->Edit1->Handle(), VK_F3);
  EXPECT_EQ(M->SelStart(), 4);
  EXPECT_FALSE(FindForm->Visible());
  EXPECT_TRUE(Seam.Asked.empty());
}

// F3 finds the next match near the caret and far from it, case ignored,
// and asks to go round only past the last one.
TEST_F(FindReplWindows, F3FindsTheNextMatchNearAndFarAndGoesRoundOnlyWhenAsked) {
  const std::string Pad(70000, 'a');
  const std::string Text = "x Город " + Pad + " гоРОД " + Pad + " end";
  // Positions count characters: "x " puts the first match at 2. "x Город " is 8 characters, then
  // 70000 pads and a space, so the second match is at 70009.
  const int Near = 2, Far = 8 + 70000 + 1;
  Put(Text, 0, 0);
  FindForm->Edit1->SetText("город");
  FindForm->CheckBox1->SetChecked(false);
  FindForm->RadioButton2->SetChecked(true);
  M->SetFocus();
  struct {
    int Start;
    const char* Sel;
  } Steps[] = {{Near, "Город"}, {Far, "гоРОД"}, {Near, "Город"}};
  for (size_t i = 0; i < 3; ++i) {
    // Only the third press goes past the last match, so only it gets an answer queued; the single
    // message checked below is its question.
    if (i == 2) Seam.Answer(mrYes);
    Key(M->Handle(), VK_F3);
    EXPECT_EQ(M->SelStart(), Steps[i].Start) << i;
    EXPECT_EQ(Sel(), Steps[i].Sel) << i;
  }
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"город\". Начать поиск сначала?");
}

TEST_F(FindReplWindows, EnterInTheFindFieldSearchesAndEscCloses) {
  Put("ab ab", 0, 0);
  F->ActionFindExecute(nullptr);
  FindForm->Edit1->SetText("ab");
  FindForm->Edit1->SetFocus();
  // Each Enter searches on from the current selection: 0, then the "ab" at 3.
  Key(FindForm->Edit1->Handle(), VK_RETURN);
  EXPECT_EQ(M->SelStart(), 0);
  Key(FindForm->Edit1->Handle(), VK_RETURN);
  EXPECT_EQ(M->SelStart(), 3);
  EXPECT_TRUE(Seam.Asked.empty()) << "no beep from the field";
  // A blank text: the find window stays silent, the replace window beeps.
  FindForm->Edit1->SetText("  ");
  Key(FindForm->Edit1->Handle(), VK_RETURN);
  EXPECT_TRUE(Seam.Asked.empty());
  EXPECT_EQ(M->SelStart(), 3);
  Key(FindForm->Edit1->Handle(), VK_ESCAPE);
  EXPECT_FALSE(FindForm->Visible());
  F->ActionReplExecute(nullptr);
  Replform->Edit1->SetText(" ");
  Replform->Edit2->SetFocus();
  // The replace window treats a blank "what" field differently: Enter beeps once.
  Key(Replform->Edit2->Handle(), VK_RETURN);
  EXPECT_EQ(Seam.Beeps(), 1);
  Replform->Edit1->SetText("AB");
  Seam.Answer(mrYes);
  // The selection "ab" at 3 is the last match, so the search asks to wrap; Yes selects the first
  // "ab".
  Key(Replform->Edit2->Handle(), VK_RETURN);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"AB\". Начать поиск сначала?");
  EXPECT_EQ(M->SelStart(), 0);
  EXPECT_EQ(Sel(), "ab");
}

TEST_F(FindReplWindows, ReplaceAllIsOneUndoStep) {
  std::string Long;
  for (int i = 0; i < 9000; ++i) Long += "Строка номер " + std::to_string(i) + " ab\r\n";
  ASSERT_GT(Long.size(), 100000u);
  std::string LongOut = Long;
  // Builds the expected text: each " ab\r\n" becomes " xyz\r\n", and p moves 6 bytes so the loop
  // skips the inserted text and does not rescan it.
  for (size_t p = 0; (p = LongOut.find(" ab\r\n", p)) != std::string::npos; p += 6)
    LongOut.replace(p, 5, " xyz\r\n");
  struct {
    std::string Text, What, With;
    bool Case;
    std::string Result;  // empty: a beep, nothing changes
  } const Cases[] = {
      {"abc ABC aBc", "abc", "x", false, "x x x"},
      {"abc ABC aBc", "abc", "x", true, "x ABC aBc"},
      {"aaa", "aa", "b", false, "ba"},
      {"Ёлка ёлка", "ёлка", "ель", false, "ель ель"},
      {"abc ABC", "abc", "ABC", false, "ABC ABC"},
      {"abc", "abc", "abc", false, ""},
      {"abc", "zz", "y", false, ""},
      {Long, "AB", "xyz", false, LongOut},
      {"ab AB", "AB", "c", false, "c c"},  // into the long result's buffer
  };
  F->ActionReplExecute(nullptr);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text.substr(0, 20) + "/" + C.What);
    Seam.Asked.clear();
    Put(C.Text, 1, 1);
    // Clearing the undo history leaves replace all as the only step one Ctrl+Z can take back.
    M->ClearUndo();
    Replform->Edit1->SetText(C.What);
    Replform->Edit2->SetText(C.With);
    Replform->CheckBox1->SetChecked(C.Case);
    Replform->Button3Click(nullptr);
    if (C.Result.empty()) {
      EXPECT_EQ(Seam.Beeps(), 1);
      EXPECT_EQ(M->Text(), C.Text);
      continue;
    }
    EXPECT_TRUE(Seam.Asked.empty());
    EXPECT_EQ(M->Text(), C.Result);
    EXPECT_EQ(M->SelStart(), (int)C.Result.size()) << "the caret ends at the end";
    // Button4, the full undo, becomes available after replace all.
    EXPECT_TRUE(Replform->Button4->Enabled());
    CtrlZ();
    EXPECT_EQ(M->Text(), C.Text) << "one Ctrl+Z brings every byte back";
    Replform->SetUndo("");
  }
}

TEST_F(FindReplWindows, FullUndoAfterReplacementsAndTyping) {
  const std::string Before = "one two one two one";
  Put(Before, 0, 0);
  F->ActionReplExecute(nullptr);
  EXPECT_FALSE(Replform->Button4->Enabled());
  Replform->Edit1->SetText("ONE");
  Replform->Edit2->SetText("1");
  // Nothing is selected at the caret, so the first press only finds "one" and full undo stays off;
  // the next two presses replace and then select the third "one".
  Replform->Button2Click(nullptr);  // finds only
  EXPECT_EQ(M->Text(), Before);
  EXPECT_FALSE(Replform->Button4->Enabled());
  Replform->Button2Click(nullptr);
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "1 two 1 two one");
  EXPECT_EQ(Sel(), "one");
  EXPECT_TRUE(Replform->Button4->Enabled());
  M->SetFocus();
  M->Select(0, 0);
  // A typed change after the replacements, which the full undo below also discards.
  Type(M->Handle(), L"Z");
  EXPECT_EQ(M->Text(), "Z1 two 1 two one");

  Seam.Answer(mrNo);
  // A No to the warning leaves the text and the button as they were; only Yes restores Before.
  Replform->Button4Click(nullptr);
  EXPECT_EQ(M->Text(), "Z1 two 1 two one");
  EXPECT_TRUE(Replform->Button4->Enabled());
  Seam.Answer(mrYes);
  Replform->Button4Click(nullptr);
  // Two messages: the warning answered No, then the same warning answered Yes.
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text,
            "Внимание! При выполнении \"полной отмены\" любые изменения, внесённые в текст нажатием кнопок "
            "\"Заменить\" или \"Заменить всё\" или вручную после первого нажатия любой из этих кнопок будут "
            "потеряны! Вы уверены, что хотите выполнить полную отмену?");
  EXPECT_EQ(Seam.Messages()[1].DlgType, (int)mtWarning);
  EXPECT_EQ(Seam.Messages()[1].Buttons, (unsigned)mbYesNo);
  EXPECT_EQ(M->Text(), Before);
  EXPECT_FALSE(Replform->Button4->Enabled());
  CtrlZ();
  EXPECT_EQ(M->Text(), "Z1 two 1 two one") << "one undo takes the full undo back";

  // Closed and opened again: what was replaced before can no longer be undone fully.
  Put(Before, 0, 3);
  Replform->Button2Click(nullptr);
  EXPECT_TRUE(Replform->Button4->Enabled());
  // Closing the window empties FullUndoText, so after reopening Button4 starts disabled.
  Replform->Button5Click(nullptr);
  EXPECT_TRUE(FullUndoText.empty());
  F->ActionReplExecute(nullptr);
  EXPECT_FALSE(Replform->Button4->Enabled());
}

// Esc closes the replace window like its close box: the full undo goes with
// it, and the tool button is released.
TEST_F(FindReplWindows, EscClosingTheReplaceWindowForgetsTheFullUndo) {
  FullUndoText.clear();  // outlives the windows of an earlier test
  Put("ab ab", 0, 2);
  F->ActionReplExecute(nullptr);
  Replform->Edit1->SetText("ab");
  Replform->Edit2->SetText("x");
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "x ab");
  // FullUndoText holds the text as it was before the first replacement since the window opened.
  EXPECT_EQ(FullUndoText, "ab ab");
  Replform->Edit1->SetFocus();
  Key(Replform->Edit1->Handle(), VK_ESCAPE);
  EXPECT_FALSE(Replform->Visible());
  EXPECT_FALSE(F->ToolButton15->Down());
  EXPECT_EQ(F->ToolButton15->ImageIndex(), 9);
  EXPECT_TRUE(FullUndoText.empty());

  // Opened again, the full undo goes back only to the text before its own first replacement.
  F->ActionReplExecute(nullptr);
  // "x ab" with 2..4 selected is the remaining "ab"; replacing it leaves no further match, and No
  // declines the wrap.
  M->Select(2, 4);
  Seam.Answer(mrNo);  // no further match: not round again
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "x x");
  Seam.Answer(mrYes);
  Replform->Button4Click(nullptr);
  // The full undo returns to "x ab", the text before this opening's first replacement, not the "ab
  // ab" of the earlier opening.
  EXPECT_EQ(M->Text(), "x ab");
}

TEST_F(FindReplWindows, UpwardReplaceOfAPatternByATextHoldingItEnds) {
  const std::string Text = "a a a";
  // The caret starts at the end, and RadioButton1 below makes the search go upward.
  Put(Text, 5, 5);
  F->ActionReplExecute(nullptr);
  Replform->Edit1->SetText("a");
  Replform->Edit2->SetText("ab");
  Replform->RadioButton2->SetChecked(false);
  Replform->RadioButton1->SetChecked(true);
  // After the last replacement nothing lies above it: the search asks to
  // wrap, and a press after that only searches again.
  Seam.Answer(mrNo);
  Seam.Answer(mrNo);
  std::vector<std::string> Steps;
  // Press 1 only finds the last "a". Each later press replaces and searches above, so the inserted
  // "ab" is never matched again. Press 4 replaces the first "a" and asks to wrap. Press 5 only
  // searches and asks again.
  for (int i = 0; i < 5; ++i) {
    Replform->Button2Click(nullptr);
    Steps.push_back(M->Text());
  }
  EXPECT_EQ(Steps, (std::vector<std::string>{"a a a", "a a ab", "a ab ab", "ab ab ab", "ab ab ab"}));
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"a\". Начать поиск сначала?");
  EXPECT_EQ(Seam.Messages()[1].Text, "Не удаётся найти \"a\". Начать поиск сначала?");
}

// "Да" to the wrap question with no match left anywhere: the search from
// the top tells so once, and asks nothing more.
TEST_F(FindReplWindows, AWrapThatFindsNothingSaysSoWithoutAskingAgain) {
  Put("hello x", 0, 0);
  F->ActionReplExecute(nullptr);
  Replform->Edit1->SetText("hello");
  Replform->Edit2->SetText("bye");
  Replform->Button2Click(nullptr);
  ASSERT_EQ(M->SelText(), "hello");
  Seam.Answer(mrYes);
  Seam.Answer(mrOk);
  // The press replaces "hello", finds no more, asks, and on Yes searches from the top. That finds
  // nothing either, so a single OK message follows and no second question.
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "bye x");
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"hello\". Начать поиск сначала?");
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)mbYesNo);
  EXPECT_EQ(Seam.Messages()[1].Text, "Не удаётся найти \"hello\".");
  EXPECT_EQ(Seam.Messages()[1].Buttons, (unsigned)mbOKButton);
  // The caret is left just after "bye", with nothing selected.
  EXPECT_EQ(M->SelStart(), 3);
  EXPECT_EQ(M->SelLength(), 0);
}

TEST_F(FindReplWindows, TheButtonsFollowTheFieldsThePairAndTheSelection) {
  F->ActionReplExecute(nullptr);
  TReplform* R = Replform;
  ReplMemWhat = "mw";
  ReplMemWith = "";
  struct {
    std::string What, With;
    bool Find, Replace, Clear, Swap, Insert;
  } const Cases[] = {
      {"", "", false, false, false, true, true},  {"a", "a", true, false, true, true, true},
      {"a", "A", true, true, true, true, true},   {"", "x", false, false, true, true, true},
      {"mw", "", true, true, true, false, false},
  };
  for (const auto& C : Cases) {
    R->Edit1->SetText(C.What);
    R->Edit2->SetText(C.With);
    std::string Why = "'" + C.What + "'/'" + C.With + "'";
    EXPECT_EQ(R->Button1->Enabled(), C.Find) << Why;
    EXPECT_EQ(R->Button2->Enabled(), C.Replace) << Why;
    EXPECT_EQ(R->Button3->Enabled(), C.Replace) << Why;
    EXPECT_EQ(R->Button6->Enabled(), C.Clear) << Why;
    EXPECT_EQ(R->Button10->Enabled(), C.Swap) << Why;
    EXPECT_EQ(R->Button9->Enabled(), C.Swap) << Why;
    EXPECT_EQ(R->Button7->Enabled(), C.Insert) << Why;
  }

  // "Вд." follows the editor's selection at every status refresh.
  R->Edit1->SetText("Abc");
  struct {
    std::string Text;
    int From, To;
    bool On;
  } const Sels[] = {{"xyz abc", 4, 7, false},
                    {"xyz abd", 4, 7, true},
                    {"x\r\ny", 0, 4, false},
                    {"a   b", 1, 4, false},
                    {"xyz", 1, 1, false}};
  for (const auto& S : Sels) {
    Put(S.Text, S.From, S.To);
    F->SetStatus();
    EXPECT_EQ(R->Button8->Enabled(), S.On) << S.Text;
  }
  // A selection made with the mouse or the keys, with no status refresh of its own.
  Put("xyz abd", 1, 1);
  F->SetStatus();
  ASSERT_FALSE(R->Button8->Enabled());
  M->Select(4, 7);
  // A mouse release and a key release on the memo each refresh "Вд." on their own.
  SendMessageW(M->Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(R->Button8->Enabled()) << "mouse";
  M->Select(1, 1);
  SendMessageW(M->Handle(), WM_KEYUP, VK_LEFT, 0);
  EXPECT_FALSE(R->Button8->Enabled()) << "keys";
  R->CheckBox1->SetChecked(true);
  Put("xyz abc", 4, 7);
  F->SetStatus();
  EXPECT_TRUE(R->Button8->Enabled()) << "with case 'abc' differs from 'Abc'";
  // Copies the selection into Edit1, after which the two match and the button turns off.
  R->Button8Click(nullptr);
  EXPECT_EQ(R->Edit1->Text(), "abc");
  EXPECT_FALSE(R->Button8->Enabled());

  // The remembered pair.
  R->Edit1->SetText(" ");
  R->Edit2->SetText("");
  ReplMemWhat = "p";
  ReplMemWith = "q";
  // Button10 exchanges the fields with the remembered pair; the blank "what" field is stored as
  // empty.
  R->Button10Click(nullptr);
  EXPECT_EQ(R->Edit1->Text(), "p");
  EXPECT_EQ(R->Edit2->Text(), "q");
  EXPECT_EQ(ReplMemWhat, "") << "a blank field is remembered as empty";
  EXPECT_EQ(ReplMemWith, "");
  R->Button9Click(nullptr);
  EXPECT_EQ(ReplMemWhat, "p");
  EXPECT_EQ(ReplMemWith, "q");
  EXPECT_FALSE(R->Button9->Enabled());
  R->Button6Click(nullptr);
  EXPECT_EQ(R->Edit1->Text(), "");
  EXPECT_EQ(R->Edit2->Text(), "");
  EXPECT_FALSE(R->Button6->Enabled());
  EXPECT_TRUE(R->Button7->Enabled());
  R->Button7Click(nullptr);
  EXPECT_EQ(R->Edit1->Text(), "p");
  EXPECT_EQ(R->Edit2->Text(), "q");
  R->Edit1->SetText(" a ");
  R->Button9Click(nullptr);
  EXPECT_EQ(ReplMemWhat, " a ") << "blanks and all";
  ReplMemWhat.clear();
  ReplMemWith.clear();
}

// The texts the status bar's control itself shows, not only the ones kept.
std::string BarText(TStatusBar* B, int I) {
  wchar_t W[128] = {};
  if (LOWORD(SendMessageW(B->Handle(), SB_GETTEXTLENGTHW, I, 0)) >= 128) return "too long";
  SendMessageW(B->Handle(), SB_GETTEXTW, I, (LPARAM)W);
  return FromWide(W, wcslen(W));
}

TEST_F(FindReplWindows, EachClickedReplaceLeavesTheStatusOfTheNewPlaceAndTypingStillRefreshesIt) {
  FullUndoText.clear();  // outlives the windows of an earlier test
  const std::string Before =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nкот\r\n\r\n"
      "2\r\n00:00:03,000 --> 00:00:04,000\r\nпёс кот\r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\nа кот";
  Put(Before, 0, 0);
  F->ActionReplExecute(nullptr);
  Pump();
  Replform->Edit1->SetText("кот");
  Replform->Edit2->SetText("КИТЫ");
  Replform->CheckBox1->SetChecked(false);
  Replform->RadioButton1->SetChecked(false);
  Replform->RadioButton2->SetChecked(true);
  TStatusBar* B = F->StatusBar1.get();
  struct {
    const char *Pos, *Block, *Time, *Sel;
  } Presses[] = {
      {"3/4", "Блок №: 1", "Время: 0:00:01", "кот"},  // finds only
      {"7/8", "Блок №: 2", "Время: 0:00:03", "кот"},
      {"11/6", "Блок №: 3", "Время: 0:00:05", "кот"},
      {"11/7", "Блок №: 3", "Время: 0:00:05", ""},  // replaced, then no match further on
  };
  for (size_t i = 0; i < std::size(Presses); ++i) {
    const auto& P = Presses[i];
    // Only the last press finds nothing further on, so only it gets the No to the wrap question.
    if (i + 1 == std::size(Presses)) Seam.Answer(mrNo);
    SendMessageW(Replform->Button2->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Sel(), P.Sel) << i;
    EXPECT_EQ(B->PanelText(0), P.Pos) << i;
    EXPECT_EQ(B->PanelText(1), P.Block) << i;
    EXPECT_EQ(B->PanelText(2), P.Time) << i;
    // Checks the control's own text as well, so a panel value stored but never shown would fail
    // here.
    EXPECT_EQ(BarText(B, 0), P.Pos) << i;
    EXPECT_EQ(BarText(B, 1), P.Block) << i;
    EXPECT_EQ(BarText(B, 2), P.Time) << i;
  }
  EXPECT_EQ(M->Text(),
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nКИТЫ\r\n\r\n"
            "2\r\n00:00:03,000 --> 00:00:04,000\r\nпёс КИТЫ\r\n\r\n"
            "3\r\n00:00:05,000 --> 00:00:06,000\r\nа КИТЫ");
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"кот\". Начать поиск сначала?");
  EXPECT_EQ(FullUndoText, Before);
  EXPECT_TRUE(Replform->Button4->Enabled());

  // A key typed afterwards is followed at once.
  M->SetFocus();
  const int At = M->LineIndex(6);
  M->Select(At, At);
  Type(M->Handle(), L"Z");
  EXPECT_EQ(M->Line(6), "Zпёс КИТЫ");
  EXPECT_EQ(B->PanelText(0), "7/2");
  EXPECT_EQ(BarText(B, 0), "7/2");
  EXPECT_EQ(BarText(B, 1), "Блок №: 2");
  EXPECT_EQ(BarText(B, 2), "Время: 0:00:03");
}

TEST_F(FindReplWindows, ReplaceWithNothingSelectedFindsFirstThenReplaces) {
  Put("x cat cat", 0, 0);
  F->ActionReplExecute(nullptr);
  Replform->Edit1->SetText("CAT");
  Replform->Edit2->SetText("");
  // Nothing is selected, so the first press only finds the "cat" at 2; the second replaces it with
  // nothing and selects the next "cat", at 3.
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "x cat cat");
  EXPECT_EQ(M->SelStart(), 2);
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "x  cat");
  EXPECT_EQ(M->SelStart(), 3);
  EXPECT_EQ(Sel(), "cat");
  Replform->CheckBox1->SetChecked(true);
  Seam.Answer(mrNo);
  // With case on, the selected "cat" does not match "CAT", so the press only searches; it beeps
  // and asks to wrap, and No leaves the text as it was.
  Replform->Button2Click(nullptr);
  EXPECT_EQ(M->Text(), "x  cat") << "with case the selection is no match: it only searches";
  EXPECT_EQ(Seam.Beeps(), 1);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Не удаётся найти \"CAT\". Начать поиск сначала?");
}

}  // namespace
