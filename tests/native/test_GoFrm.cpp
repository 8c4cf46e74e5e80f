// What the go-to window shows, and where it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoFrm.h"
#include "Operate.h"

namespace {

// "intro", blank, then five blocks numbered 11..15 starting at 1:02:03,
// 1:02:04 ...; block k's number line is 2 + 4 (k - 1).
std::vector<std::string> FiveBlocks() {
  // "intro" and the blank take indices 0 and 1, so the first block's number line is index 2 and
  // the list ends with 22 lines.
  std::vector<std::string> L = {"intro", ""};
  for (int k = 0; k < 5; ++k) {
    L.push_back(std::to_string(11 + k));
    // Each block lasts 500 ms, and the next one starts a second later.
    L.push_back(FormatSrtTime(3723000 + k * 1000) + " --> " + FormatSrtTime(3723500 + k * 1000));
    L.push_back("text");
    L.push_back("");
  }
  return L;
}

TEST(GoFrmTextsTest, InfoTexts) {
  // Caret is a zero-based line index; Pos shows it one-based out of the line count, so caret 11
  // shows "12/22".
  struct Case {
    std::vector<std::string> Lines;
    int32_t Caret;
    bool Srt;
    const char *Pos, *Block, *Number;
    bool Panels;
    const char *P1, *P2;
    bool Group;
  };
  const auto Five = FiveBlocks();
  // Caret 11 lies in the block whose number line is 10 = 2 + 4 * 2, the third of five, numbered 13
  // and starting at 1:02:05. Caret 0 precedes every block, so it shows "0/5" with empty panels.
  // Caret 22, one past the last line, shows "23/23".
  const Case Cases[] = {
      {{}, 0, true, "0", "-", "-", false, "", "", false},
      {Five, 0, true, "1/22", "0/5", "-", true, "", "", true},
      {Five, 11, true, "12/22", "3/5", "13", true, "Блок №: 13", "Время: 1:02:05", true},
      {Five, 21, true, "22/22", "5/5", "15", true, "Блок №: 15", "Время: 1:02:07", true},
      {Five, 22, true, "23/23", "5/5", "15", true, "Блок №: 15", "Время: 1:02:07", true},
      {Five, 4, false, "5/22", "- (not srt)", "-", false, "", "", false},
      {{"no", "blocks", ""}, 1, true, "2/3", "-", "?", true, "", "", true},
  };
  for (const Case& C : Cases) {
    TGoInfo I;
    // Seeded with "stale" so the rows expecting an empty Panel1 prove that GoInfoTexts clears it.
    I.Panel1 = "stale";
    GoInfoTexts(C.Lines, C.Caret, C.Srt, I);
    EXPECT_EQ(I.Lines, C.Pos) << C.Caret;
    EXPECT_EQ(I.Block, C.Block) << C.Caret;
    EXPECT_EQ(I.Number, C.Number) << C.Caret;
    EXPECT_EQ(I.SetPanels, C.Panels) << C.Caret;
    EXPECT_EQ(I.Panel1, C.P1) << C.Caret;
    EXPECT_EQ(I.Panel2, C.P2) << C.Caret;
    EXPECT_EQ(I.BlockGroup, C.Group) << C.Caret;
  }
}

TEST(GoFrmTextsTest, PlaceOn1024x768) {
  struct Case {
    bool Keep;
    int32_t Width, Left, Top;
    int32_t WantLeft, WantTop;
  };
  const Case Cases[] = {
      {false, 720, 555, 555, 202, 64},    // Trunc(304 / 1.5), 768 div 12
      {false, 1300, 10, 10, 0, 64},       // wider than the screen
      {true, 720, 900, 100, 768, 100},    // pulled back to 1024 - 256
      {true, 720, -700, 100, -540, 100},  // a quarter of the window stays
      {true, 720, -500, 100, -500, 100},  // a quarter is still on screen
      {true, 720, 300, 5000, 300, 576},   // Top within 0 .. 768 - 192
      {true, 720, 300, -300, 300, 0},    {true, 720, 300, 576, 300, 576},
  };
  for (const Case& C : Cases) {
    int32_t L = C.Left, T = C.Top;
    // GoFormPlace writes the new position back into L and T, on a 1024x768 screen.
    GoFormPlace(C.Keep, 1024, 768, C.Width, L, T);
    EXPECT_EQ(L, C.WantLeft) << C.Left << "," << C.Top;
    EXPECT_EQ(T, C.WantTop) << C.Left << "," << C.Top;
  }
}

}  // namespace
