// The navigation finders over a line copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Operate.h"

namespace {

// Blocks numbered by Numbers starting at the given seconds, each as number
// line, time line, one text line and a blank line; a final line break (the
// empty last entry).
std::vector<std::string> Srt(const std::vector<int>& Numbers, const std::vector<int32_t>& StartMs) {
  std::vector<std::string> L;
  for (size_t i = 0; i < Numbers.size(); ++i) {
    L.push_back(std::to_string(Numbers[i]));
    L.push_back(FormatSrtTime(StartMs[i]) + " --> " + FormatSrtTime(StartMs[i] + 500));
    L.push_back("text " + std::to_string(i + 1));
    L.push_back("");
  }
  return L;
}

// Six blocks 1..6 at 1 s, 2 s, ...: block k's number line is 4 (k - 1).
const std::vector<std::string> Six = Srt({1, 2, 3, 4, 5, 6}, {1000, 2000, 3000, 4000, 5000, 6000});

TEST(NavigateTest, FirstLastAndLinePos) {
  int32_t Line = -5;
  EXPECT_FALSE(GoFirstLineIn({"one line"}, Line));
  EXPECT_FALSE(GoLastLineIn({"one line"}, Line));
  EXPECT_EQ(Line, -5);
  ASSERT_TRUE(GoFirstLineIn(Six, Line));
  EXPECT_EQ(Line, 0);
  ASSERT_TRUE(GoLastLineIn(Six, Line));
  EXPECT_EQ(Line, 23);  // the empty entry after the final line break

  const int32_t N = static_cast<int32_t>(Six.size());
  EXPECT_EQ(CheckLinePosIn(Six, N - 1), "");
  EXPECT_EQ(CheckLinePosIn(Six, N), "Строки с заданной позицией (25) не существует");
  EXPECT_EQ(CheckLinePosIn(Six, -1), "Строки с заданной позицией (0) не существует");
  EXPECT_EQ(CheckLinePosIn({}, 0), "Строки с заданной позицией (1) не существует");
}

TEST(NavigateTest, PrevAndNextBlock) {
  struct Case {
    int32_t CaretLine, CaretCol;
    bool Next;
    bool Ok;
    int32_t Line;
    const char* Err;
  };
  const Case Cases[] = {
      {14, 2, true, true, 16, ""},  // a text line of block 4 -> block 5
      {15, 0, true, true, 20, ""},  // the blank line between 4 and 5 -> block 6
      {16, 0, true, true, 20, ""},  // block 5's number line -> block 6
      {20, 1, true, false, 0, "Следующего блока не найдено"},
      {23, 0, true, false, 0, "Следующей строки не существует"},
      {16, 0, false, true, 12, ""},  // column 0 of block 5's number line -> block 4
      {18, 3, false, true, 16, ""},  // inside block 5 -> its number line
      {0, 0, false, false, 0, "Предыдущей строки не существует"},
      {0, 1, false, true, 0, ""},
  };
  for (const Case& C : Cases) {
    int32_t Line = -9;
    std::string Err = "x";
    bool Ok = C.Next ? GoNextBlockIn(Six, C.CaretLine, Line, Err)
                     : GoPrevBlockIn(Six, C.CaretLine, C.CaretCol, true, Line, Err);
    EXPECT_EQ(Ok, C.Ok) << C.CaretLine << (C.Next ? " next" : " prev");
    EXPECT_EQ(Err, C.Err) << C.CaretLine;
    if (C.Ok) {
      EXPECT_EQ(Line, C.Line) << C.CaretLine;
    }
  }
  // Text above the first block.
  std::vector<std::string> Lead = {"intro", "more", ""};
  Lead.insert(Lead.end(), Six.begin(), Six.end());
  int32_t Line = 0;
  std::string Err;
  EXPECT_FALSE(GoPrevBlockIn(Lead, 1, 2, true, Line, Err));
  EXPECT_EQ(Err, "Предыдущего блока не найдено");
  // The line step: the caret's line, or the one above from column 0.
  ASSERT_TRUE(GoPrevBlockIn(Lead, 1, 2, false, Line, Err));
  EXPECT_EQ(Line, 1);
  ASSERT_TRUE(GoPrevBlockIn(Lead, 1, 0, false, Line, Err));
  EXPECT_EQ(Line, 0);
}

TEST(NavigateTest, FailureText) {
  EXPECT_EQ(NavFailureText("Следующего блока не найдено"),
            "Невозможно выполнить переход! Следующего блока не найдено.");
}

TEST(NavigateTest, GetPrevCanStr) {
  struct Case {
    std::vector<std::string> Lines;
    int32_t Line;
    bool Block;
    bool Ok;
    int32_t Out;
    const char* Err;
  };
  const Case Cases[] = {
      {{}, 3, true, false, 0, "Текст отсутствует"},
      {{"only"}, 0, false, false, 0, "Предыдущей строки не существует"},
      {Six, -1, true, false, 0, "Предыдущей строки не существует"},
      {Six, 7, false, true, 7, ""},
      // Beyond the last entry: the last entry (24 entries, index 23).
      {Six, 500, false, true, 23, ""},
      {Six, 500, true, true, 20, ""},
      {Six, 24, true, true, 20, ""},
  };
  for (const Case& C : Cases) {
    int32_t Line = C.Line;
    std::string Err = "x";
    EXPECT_EQ(GetPrevCanStr(C.Lines, Line, C.Block, Err), C.Ok) << C.Line;
    EXPECT_EQ(Err, C.Err) << C.Line;
    if (C.Ok) {
      EXPECT_EQ(Line, C.Out) << C.Line;
    }
  }
}

TEST(NavigateTest, BlockByNumber) {
  // Blocks numbered 7, 3, 7, 9, 7: number lines 0, 4, 8, 12, 16.
  const auto L = Srt({7, 3, 7, 9, 7}, {1000, 2000, 3000, 4000, 5000});
  struct Case {
    int32_t CaretLine, CaretCol, Number, Dir;
    bool Ok;
    int32_t Line;
    const char* Err;
  };
  const Case Cases[] = {
      {14, 0, 7, NavWholeText, true, 0, ""},
      {14, 0, 7, NavBeforeCaret, true, 8, ""},  // the nearer of the two above
      {16, 0, 7, NavBeforeCaret, true, 8, ""},  // column 0: the caret line is not searched
      {16, 1, 7, NavBeforeCaret, true, 16, ""},
      {9, 2, 7, NavAfterCaret, true, 16, ""},
      {8, 0, 7, NavAfterCaret, true, 16, ""},  // the caret's own line is not searched
      {0, 0, 12, NavWholeText, false, 0, "Блока с номером \"12\" не найдено"},
      {14, 0, 12, NavBeforeCaret, false, 0, "Предыдущего блока с номером \"12\" не найдено"},
      {1, 0, 12, NavAfterCaret, false, 0, "Следующего блока с номером \"12\" не найдено"},
      {1, 0, 7, NavBeforeCaret, false, 0, "Предыдущей строки не существует"},
      {19, 0, 7, NavAfterCaret, false, 0, "Следующей строки не существует"},
      {5, 0, 7, 3, false, 0, ""},
  };
  for (const Case& C : Cases) {
    int32_t N = C.Number;
    std::string Err = "x";
    EXPECT_EQ(GoBlockNumberIn(L, C.CaretLine, C.CaretCol, N, C.Dir, Err), C.Ok)
        << C.CaretLine << " dir " << C.Dir;
    EXPECT_EQ(Err, C.Err) << C.CaretLine << " dir " << C.Dir;
    if (C.Ok) {
      EXPECT_EQ(N, C.Line) << C.CaretLine << " dir " << C.Dir;
    }
  }
  int32_t N = 1;
  std::string Err;
  EXPECT_FALSE(GoBlockNumberIn({}, 0, 0, N, NavWholeText, Err));
  EXPECT_EQ(Err, "Текст отсутствует");
  // A number glued below a text line is no block; trailing blanks are fine.
  const std::vector<std::string> Glued = {"1",    "00:00:01,000 --> 00:00:02,000", "a",
                                          "2",    "00:00:03,000 --> 00:00:04,000", "",
                                          "3 \t", "00:00:05,000 --> 00:00:06,000"};
  N = 2;
  EXPECT_FALSE(GoBlockNumberIn(Glued, 0, 0, N, NavWholeText, Err));
  N = 3;
  EXPECT_TRUE(GoBlockNumberIn(Glued, 0, 0, N, NavWholeText, Err));
  EXPECT_EQ(N, 6);
}

TEST(NavigateTest, ByTime) {
  struct Case {
    std::vector<std::string> Lines;
    int32_t Wanted, Dir;
    bool Seconds, Nearest;
    bool Ok;
    int32_t Line;
    const char* Err;
  };
  const auto TenTwenty = Srt({1, 2}, {10000, 20000});
  const auto Minute = Srt({1, 2, 3}, {60000, 65900, 119999});
  const auto Six2 = Srt({1, 2}, {66000, 70000});
  const Case Cases[] = {
      // Equal distance: the later line wins.
      {TenTwenty, 15000, NavWholeText, true, true, true, 5, ""},
      {TenTwenty, 12000, NavWholeText, true, true, true, 1, ""},
      {TenTwenty, 15000, NavWholeText, true, false, false, 0, "Времени \"0:00:15\" не найдено"},
      {{"text", "more text", ""},
       15000,
       NavWholeText,
       true,
       true,
       false,
       0,
       "Времени \"0:00:15\" не найдено. Ближайшего к нему времени не найдено"},
      // Without seconds 0:01:05 is 0:01:00: the first of the minute.
      {Minute, 60000, NavWholeText, false, false, true, 1, ""},
      {Srt({1}, {119999}), 60000, NavWholeText, false, false, true, 1, ""},
      {Minute, 65000, NavWholeText, true, false, true, 5, ""},
      {Six2, 65000, NavWholeText, true, false, false, 0, "Времени \"0:01:05\" не найдено"},
      // Upward only up to the caret: 0:01:59,999 (line 9) lies below it.
      {Minute, 60000, NavBeforeCaret, false, false, true, 5, ""},
      {Minute, 120000, NavBeforeCaret, false, false, false, 0, "Предыдущего времени \"0:02\" не найдено"},
      {Minute, 65000, NavAfterCaret, true, false, false, 0, "Следующего времени \"0:01:05\" не найдено"},
      {{}, 1000, NavWholeText, true, false, false, 0, "Текст отсутствует"},
      // Digits anywhere in a line, past Cyrillic text or at a word's edge.
      {{"Привет, мир", "Ёлка ёлка ёлка 0:00:15,000", ""}, 15000, NavWholeText, true, false, true, 1, ""},
      {{"abcdefg1 2 3,456", ""}, 3723000, NavWholeText, true, false, true, 0, ""},
      {{"ЯЯЯЯЯЯЯЯ", "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ9:8:7/654", ""}, 32887000, NavWholeText, true, false, true, 1, ""},
      {{"/:/:/:/:/:/:/:/:", "@@@@@@@@0 0 9,000"}, 9000, NavWholeText, true, false, true, 1, ""},
  };
  for (const Case& C : Cases) {
    int32_t T = C.Wanted;
    std::string Err = "x";
    // Caret: line 6, column 1 (inside block 2 of the longer fixtures).
    const bool Ok = GoTimeIn(C.Lines, 1, 6, 1, T, C.Dir, Err, C.Seconds, C.Nearest);
    EXPECT_EQ(Ok, C.Ok) << C.Wanted << " dir " << C.Dir;
    EXPECT_EQ(Err, C.Err) << C.Wanted << " dir " << C.Dir;
    if (C.Ok) {
      EXPECT_EQ(T, C.Line) << C.Wanted;
    }
  }
  // Upward takes the nearest match above; SSA lines never match.
  const auto Twice = Srt({1, 2, 3, 4}, {5000, 9000, 5000, 9000});
  int32_t T = 5000;
  std::string Err;
  ASSERT_TRUE(GoTimeIn(Twice, 1, 14, 0, T, NavBeforeCaret, Err, true, false));
  EXPECT_EQ(T, 9);
  T = 5000;
  EXPECT_FALSE(GoTimeIn(Twice, 3, 14, 0, T, NavWholeText, Err, true, false));
}

}  // namespace
