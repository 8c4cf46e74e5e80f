#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "Sp_ProcsWin.h"

namespace {

class FindEngineOnEdit : public EditorTest {};

TEST_F(FindEngineOnEdit, SelectsTheMatchInALongTextAndScrollsToIt) {
  TMemo* M = CuemendForm->Memo1.get();
  std::string Text;
  for (int i = 0; i < 4000; ++i) Text += "строка текста номер " + std::to_string(i) + "\r\n";
  ASSERT_GT(Text.size(), 100000u);
  Text += "Конец";
  M->SetText(Text);
  M->Select(0, 0);
  FindInEdit(M, true, false, "КОНЕЦ", false);
  EXPECT_EQ(M->SelStart(), (int)Text.size() - 5);
  EXPECT_EQ(M->SelText(), "Конец");
  EXPECT_GT(M->FirstVisibleLine(), 3900);
  EXPECT_TRUE(Seam.Asked.empty());
}

TEST_F(FindEngineOnEdit, AMissBeepsThenAsksAndKeepsTheSelection) {
  TMemo* M = CuemendForm->Memo1.get();
  M->SetText("abc abc");
  M->Select(5, 7);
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
