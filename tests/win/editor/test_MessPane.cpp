/*
 * Tests where the editor form puts a message for each place its actions choose: a message box, a
 * timed pane below or above the text, a pane at the right, or held back until a tool button shows
 * it. Each test works on the EditorTest fixture's form. It queues the fake dialog seam's answer
 * with Seam.Answer before any call that opens a box, then reads back the recorded boxes, beeps,
 * control visibility and layout. ExpectTimed checks the time stamp that the pane and the deferred
 * and repeated boxes put before the text.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "EditorFixture.h"

namespace {

using MessPane = EditorTest;

// "<H:mm:ss>: <text>", the time of issue in the long time format.
void ExpectTimed(const std::string& Shown, const std::string& Text) {
  // The first colon ends the hour, so it must sit at index 1 or 2; "9:05:07: x" gives c1 = 1 and
  // "12:05:07: x" gives c1 = 2.
  size_t c1 = Shown.find(':');
  ASSERT_TRUE(c1 == 1 || c1 == 2) << Shown;
  const std::string Pattern = "dd:dd: ";
  // This is an ASSERT, not an EXPECT, because the loops below index up to c1 + 7, so a short
  // string must stop the check before it reads out of range.
  ASSERT_GE(Shown.size(), c1 + 1 + Pattern.size()) << Shown;
  // The cast to unsigned char matters because the Cyrillic texts are multi-byte, and isdigit on a
  // negative char is undefined.
  for (size_t i = 0; i < c1; ++i) EXPECT_TRUE(isdigit((unsigned char)Shown[i])) << Shown;
  for (size_t i = 0; i < Pattern.size(); ++i) {
    char c = Shown[c1 + 1 + i];
    if (Pattern[i] == 'd')
      EXPECT_TRUE(isdigit((unsigned char)c)) << Shown;
    else
      EXPECT_EQ(c, Pattern[i]) << Shown;
  }
  // Everything after "mm:ss: " must equal the text exactly, so stray padding left by the form
  // fails here.
  EXPECT_EQ(Shown.substr(c1 + 1 + Pattern.size()), Text);
}

TEST_F(MessPane, StartsInTheMessageBoxModeWithNoTime) {
  TCuemendForm* F = CuemendForm;
  EXPECT_EQ(F->FMessWinMode, 3);
  EXPECT_TRUE(F->Action4->Checked);
  // The answer is queued before ShowMess because the box opens inside that call.
  Seam.Answer(mrOk);
  // The surrounding blanks are trimmed before display, as the next checks show.
  F->ShowMess("  Готово. ", 2, false);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Готово.");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtInformation);
  EXPECT_FALSE(F->Panel4->Visible());
  EXPECT_FALSE(F->ToolButton3->Visible());
}

TEST_F(MessPane, BelowTheTextShowsTheTimeAndNoBox) {
  TCuemendForm* F = CuemendForm;
  // Action1 selects the pane below the text and records the mode it left in FPrevMessWinMode.
  F->Action1->Execute();
  EXPECT_EQ(F->FMessWinMode, 0);
  EXPECT_EQ(F->FPrevMessWinMode, 3);
  F->ShowMess("Ошибка! Что-то.", 1, false);
  EXPECT_TRUE(Seam.Messages().empty());
  EXPECT_TRUE(F->Panel4->Visible());
  EXPECT_TRUE(F->RichEdit1->Visible());
  EXPECT_TRUE(F->Splitter1->Visible());
  ExpectTimed(F->RichEdit1->Text(), "Ошибка! Что-то.");
  // The pane lies below the text, the splitter between them.
  EXPECT_GE(F->Panel4->Top(), F->Splitter1->Top() + F->Splitter1->Height());
  EXPECT_GE(F->Splitter1->Top(), F->Panel3->Top() + F->Panel3->Height());
  EXPECT_TRUE(F->ToolButton3->Visible());
  EXPECT_EQ(F->ToolButton3->Hint, "Погасить сообщение");
  EXPECT_EQ(F->ToolButton3->ImageIndex(), 18);

  F->Action2->Execute();  // above the text
  EXPECT_LE(F->Panel4->Top() + F->Panel4->Height(), F->Splitter1->Top());
  EXPECT_LE(F->Splitter1->Top() + F->Splitter1->Height(), F->Panel3->Top());

  // ClearMess both hides the pane and forgets the last message, so a later repeat has nothing to
  // show.
  F->ClearMess();
  EXPECT_FALSE(F->Panel4->Visible());
  EXPECT_EQ(F->FLastMess, "");
}

TEST_F(MessPane, OffHoldsTheMessageAndTheButtonShowsItInThePreviousPlace) {
  TCuemendForm* F = CuemendForm;
  // Action5 turns messages off; because it starts from the box mode, the tool button later shows
  // the held message in a box.
  F->Action5->Execute();  // from the message box mode
  F->ShowMess("Отложено", 2, false);
  EXPECT_TRUE(Seam.Messages().empty());
  EXPECT_EQ(Seam.Beeps(), 1);
  EXPECT_TRUE(F->ToolButton3->Visible());
  EXPECT_EQ(F->ToolButton3->Hint, "Показать сообщение");
  EXPECT_TRUE(F->FMessDeferred);

  Seam.Answer(mrOk);
  // The click shows the held message in the previous place, a box headed with the deferral text
  // and the time of issue, and moves the form to mode 4.
  F->ToolButton3Click(nullptr);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  const std::string S = Seam.Messages()[0].Text;
  EXPECT_EQ(S.rfind("Отложенное сообщение от ", 0), 0u) << S;
  ExpectTimed(S.substr(std::string("Отложенное сообщение от ").size()), "Отложено");
  EXPECT_EQ(F->FMessWinMode, 4);
  Seam.Answer(mrOk);
  // N53 repeats the last message in a box with the repeat heading, so it is the second message the
  // seam records.
  F->N53Click(nullptr);
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text.rfind("Повтор сообщения от ", 0), 0u);
}

TEST_F(MessPane, RightUnderTheHiddenPanelUsesATimedBox) {
  TCuemendForm* F = CuemendForm;
  // Action3 puts the pane at the right, with RichEdit1 placed inside Panel6.
  F->Action3->Execute();
  F->ShowMess("Справа", 0, false);
  ExpectTimed(F->RichEdit1->Text(), "Справа");
  EXPECT_EQ(F->RichEdit1->Parent, F->Panel6.get());
  EXPECT_TRUE(Seam.Messages().empty());
  // With the operations panel hidden, the right pane has nowhere to appear, so the message falls
  // back to a warning box that still carries the time.
  F->SetOpPanelVisible(false);
  Seam.Answer(mrOk);
  F->ShowMess("Скрыта", 0, false);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  ExpectTimed(Seam.Messages()[0].Text, "Скрыта");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_FALSE(F->ToolButton3->Visible());
}

TEST_F(MessPane, ALikeLastResultIsTrimmedAndOnlyRecordedWhileThePaneIsHidden) {
  TCuemendForm* F = CuemendForm;
  // SetMessLikeLast stores the trimmed text as the last message without showing it or beeping
  // while the pane is hidden; N53 later repeats it in a confirmation box.
  F->SetMessLikeLast("  Сдвинуто.  ", 3);
  EXPECT_TRUE(Seam.Messages().empty());
  EXPECT_EQ(Seam.Beeps(), 0);
  EXPECT_EQ(F->FLastMess, "Сдвинуто.");
  Seam.Answer(mrOk);
  F->N53Click(nullptr);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  const std::string S = Seam.Messages()[0].Text;
  ASSERT_EQ(S.rfind("Повтор сообщения от ", 0), 0u) << S;
  ExpectTimed(S.substr(std::string("Повтор сообщения от ").size()), "Сдвинуто.");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtConfirmation);
}

TEST_F(MessPane, TheSplitterKeepsThePaneWithinItsLimits) {
  TCuemendForm* F = CuemendForm;
  F->Action1->Execute();
  F->ShowMess("x", 2, false);
  // The pane's first height is the reference for every drag below.
  int h = F->Panel4->Height();
  // Dragging up by the whole screen height would pass the upper limit, so the drag is refused
  // outright and the height stays at h.
  F->Splitter1->DragBy(-Screen.Height());  // far up: the pane would grow past the limit
  EXPECT_EQ(F->Panel4->Height(), h);
  F->Splitter1->DragBy(-10);
  EXPECT_EQ(F->Panel4->Height(), h + 10);
  // Dragging down by h + 10 - 20 shrinks the pane from h + 10 to exactly 20.
  F->Splitter1->DragBy(h + 10 - 20);  // down to 20 pixels
  EXPECT_EQ(F->Panel4->Height(), 20);
  F->Splitter1->DragBy(5);  // 28 or less: no smaller
  EXPECT_EQ(F->Panel4->Height(), 20);
}

}  // namespace
