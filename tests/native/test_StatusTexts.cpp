/*
 * Tests the panel texts for caret position, block number and block time, and the lookup of the
 * subtitle block around a line in SubRip-style text. GetCurBlockNumber checks the caret line and
 * the four above it for a number line whose next line holds the timing. GetBlockNumber walks the
 * whole text, and GetCurBlockNumberNear repeats GetCurBlockNumber on the stretch of lines that
 * CaretBlockStretch chooses. Missing blocks and unreadable times come back as -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StatusTexts.h"

namespace {

using Lines = std::vector<std::string>;

TEST(StatusPanels, Texts) {
  // Line and column are 0-based and shown from 1.
  EXPECT_EQ(CaretPosText(0, 0), "1/1");
  EXPECT_EQ(CaretPosText(11, 4), "12/5");
  EXPECT_EQ(BlockNoText(7), "Блок №: 7");
  EXPECT_EQ(BlockNoText(7), std::string("\xC1\xEB\xEE\xEA \xB9: 7"));  // Windows-1251
  EXPECT_EQ(BlockNoText(0), "Блок №: 0");
  EXPECT_EQ(BlockNoText(-1), "");
  // Milliseconds are dropped, so 62500 ms is 0:01:02 and 3723456 ms is 1:02:03; negative input
  // gives an empty text.
  EXPECT_EQ(BlockTimeText(62500), "Время: 0:01:02");
  EXPECT_EQ(BlockTimeText(3723456), "Время: 1:02:03");
  EXPECT_EQ(BlockTimeText(0), "Время: 0:00:00");
  EXPECT_EQ(BlockTimeText(-1), "");
}

// Block 8 is no block start because no blank line precedes it, and block 10's arrow sits at the
// wrong column. The trailing empty line still belongs to block 11.
const Lines Text = {
    "1",                              // 0
    "00:00:01,000 --> 00:00:02,000",  // 1
    "t1",
    "t2",
    "t3",                             // 2..4
    "t4",                             // 5: a fourth text line
    "",                               // 6
    "7",                              // 7
    "00:01:02,500 --> 00:01:04,000",  // 8
    "text",                           // 9
    "8",                              // 10: no blank line above
    "00:02:00,000 --> 00:02:01,000",  // 11
    "",                               // 12
    "9  ",                            // 13: trailing blanks allowed
    "xx:01:02,50 --> 00:01:04,000",   // 14: arrow at 12, start unreadable
    "",                               // 15
    "10",                             // 16
    "1:2:3,456 --> 0:0:4,000",        // 17: arrow before character 12
    "",                               // 18
    "11",                             // 19
    "00:00:05,000 --> 00:00:06,000",  // 20
    "",                               // 21: the entry after a final line break
};

struct CurCase {
  int32_t Caret, Block, Time;
};

class StatusCurBlock : public ::testing::TestWithParam<CurCase> {};

TEST_P(StatusCurBlock, WithinFiveLines) {
  const CurCase& C = GetParam();
  // T starts at a dummy value to show that it is always written.
  int32_t T = 12345;
  EXPECT_EQ(GetCurBlockNumber(Text, C.Caret, T), C.Block);
  EXPECT_EQ(T, C.Time);
}

// Caret 5 is too far below block 1's number and 6 is a blank line. Carets 10 and 11 fall back to
// block 7, and 16 and 17 to block 9, whose time is unreadable.
INSTANTIATE_TEST_SUITE_P(Cases, StatusCurBlock,
                         ::testing::Values(CurCase{0, 1, 1000}, CurCase{1, 1, 1000}, CurCase{4, 1, 1000},
                                           CurCase{5, -1, -1}, CurCase{6, -1, -1}, CurCase{7, 7, 62500},
                                           CurCase{8, 7, 62500}, CurCase{10, 7, 62500}, CurCase{11, 7, 62500},
                                           CurCase{12, -1, -1}, CurCase{13, 9, -1}, CurCase{14, 9, -1},
                                           CurCase{16, 9, -1}, CurCase{17, 9, -1}, CurCase{18, -1, -1},
                                           CurCase{19, 11, 5000}, CurCase{21, 11, 5000}, CurCase{22, -1, -1},
                                           CurCase{-1, -1, -1}));

TEST(StatusCurBlockArrow, StartsAtCharacterTwelve) {
  int32_t T = 0;
  // The hour may have one digit as long as the arrow still starts at character 12; "0:0:01" shifts
  // the arrow, so the line is not a timing. A number line with a non-blank line above it is not a
  // block start.
  EXPECT_EQ(GetCurBlockNumber({"5", "0:00:01,000 --> 0:00:02,000"}, 1, T), 5);
  EXPECT_EQ(T, 1000);
  EXPECT_EQ(GetCurBlockNumber({"5", "0:0:01,000 --> 0:00:02,000"}, 1, T), -1);
  EXPECT_EQ(T, -1);
  EXPECT_EQ(GetCurBlockNumber({"5"}, 0, T), -1);  // no time line at all
  EXPECT_EQ(GetCurBlockNumber({"x", "5", "00:00:01,000 --> 00:00:02,000"}, 2, T), -1);
}

struct AtCase {
  int32_t Line, BlockNo, Ordinal, Time;
};

class StatusBlockAtLine : public ::testing::TestWithParam<AtCase> {};

TEST_P(StatusBlockAtLine, WholeTextPass) {
  const AtCase& C = GetParam();
  int32_t B = 0, O = 0, T = 0;
  // GetBlockNumber returns the count of blocks in the whole text, 4 here, and Ordinal is the
  // block's 1-based place among them.
  EXPECT_EQ(GetBlockNumber(Text, C.Line, B, O, T), 4);
  EXPECT_EQ(B, C.BlockNo);
  EXPECT_EQ(O, C.Ordinal);
  EXPECT_EQ(T, C.Time);
}

// Line -1 comes before any block, and lines past the end belong to the last block.
INSTANTIATE_TEST_SUITE_P(Cases, StatusBlockAtLine,
                         ::testing::Values(AtCase{-1, -1, 0, -1}, AtCase{0, 1, 1, 1000},
                                           AtCase{6, 1, 1, 1000}, AtCase{7, 7, 2, 62500},
                                           AtCase{12, 7, 2, 62500}, AtCase{13, 9, 3, -1},
                                           AtCase{18, 9, 3, -1}, AtCase{19, 11, 4, 5000},
                                           AtCase{1000, 11, 4, 5000}));

TEST(StatusBlockAtLineEmpty, NoBlocks) {
  int32_t B = 0, O = 0, T = 0;
  // With no blocks the count is 0, the number and time are -1 and the ordinal is 0.
  EXPECT_EQ(GetBlockNumber({""}, 0, B, O, T), 0);
  EXPECT_EQ(B, -1);
  EXPECT_EQ(O, 0);
  EXPECT_EQ(T, -1);
  EXPECT_EQ(GetBlockNumber({}, 0, B, O, T), 0);
}

// After a change the form reads only the lines around the caret from the
// editor: at every caret line that stretch gives what the whole copy gives.
TEST(StatusCurBlockNear, TheStretchAgreesWithTheWholeCopy) {
  const std::string Texts[] = {
      TTextLines(Text).Text(),
      "\r\n7\r\n00:01:02,500 --> 00:01:04,000\r\nHello",
      "5\r\n00:00:01,000 --> 00:00:02,000\r\na\r\nb\r\nc\r\n\r\n",
      // the fifth line up is a number line, but the line above it is no blank
      "a\r\n5\r\n00:00:01,000 --> 00:00:02,000\r\nb\r\nc\r\nd\r\n",
      // a lone CR ends a line in the copy, and so in the stretch
      "x\r\n\r\n6\r00:00:03,000 --> 00:00:04,000\r\ny\r",
      "",
  };
  for (const std::string& T : Texts) {
    TTextLines L;
    bool Trail = false;
    L.Assign(T, Trail);
    const int32_t Count = static_cast<int32_t>(L.size());
    for (int32_t C = 0; C < Count; ++C) {
      int32_t From = -1, To = -1;
      // From and To bound the lines [From, To) handed to the near lookup. They must contain the
      // caret and stay inside the text.
      CaretBlockStretch(C, Count, From, To);
      ASSERT_LE(0, From);
      ASSERT_LT(C, To);
      ASSERT_LE(To, Count);
      const size_t A = L.Start(static_cast<size_t>(From));
      // When the stretch reaches the last line, it runs to the end of the text, trailing line
      // break included.
      const size_t E = To < Count ? L.End(static_cast<size_t>(To) - 1) : T.size();
      int32_t TimeWhole = 12345, TimeNear = 12345;
      EXPECT_EQ(GetCurBlockNumberNear(T.substr(A, E - A), From, C, TimeNear),
                GetCurBlockNumber(L, C, TimeWhole))
          << T << " line " << C;
      EXPECT_EQ(TimeNear, TimeWhole) << T << " line " << C;
    }
  }
  int32_t T = 0;
  EXPECT_EQ(GetCurBlockNumberNear("7\r\n00:01:02,500 --> 00:01:04,000", 3, 2, T), -1)
      << "the caret above the stretch";
  EXPECT_EQ(T, -1);
}

}  // namespace
