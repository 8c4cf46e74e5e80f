/*
 * Checks the subtitle helpers that read, write and walk timing text: lenient time reading, the
 * strict timing-line check, ASS field times, per-format line times, time formatting, block number
 * and integer parsing, block navigation, the range and shift checks, the block walker and
 * timing-line rebuilding. Times are int32 milliseconds and positions are 1-based, with -1 or 0
 * marking failure. Most tests are tables fed through one loop or a parameterized suite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MyStrUnit.h"
#include "Operate.h"

namespace {

// 29 characters: read from place 13, the end time ends at 29, so parsers report 30.
const char* const TimeLine12 = "00:00:01,000 --> 00:00:02,000";

struct SrtTimeCase {
  const char* Text;
  int32_t PosIn;
  int32_t Time;
  int32_t PosOut;  // checked on success only
};

class OperateParseSrtTimeTest : public ::testing::TestWithParam<SrtTimeCase> {};

TEST_P(OperateParseSrtTimeTest, ReadsLeniently) {
  const SrtTimeCase& C = GetParam();
  int32_t Pos = C.PosIn;
  EXPECT_EQ(ParseSrtTime(C.Text, Pos), C.Time) << C.Text;
  if (C.Time >= 0) {
    EXPECT_EQ(Pos, C.PosOut) << C.Text;
  }
}

// Leading non-digits are skipped, any non-digit separates fields, and hours, minutes and seconds
// take any digit count unchecked: '12:34:567,890' is 43200000 + 2040000 + 567000 + 890 = 45807890.
// Exactly three millisecond digits are read, so ',7890' stops at 13 and ',78' fails.
// '596:31:23,647' is the int32 maximum, one more fails, and '1193:02:47,296' is exactly 2^32, so
// it fails rather than wrapping to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, OperateParseSrtTimeTest,
    ::testing::Values(
        SrtTimeCase{"1:02:03.456", 1, 3723456, 12}, SrtTimeCase{"abc 1:2:3,456", 1, 3723456, 14},
        SrtTimeCase{"1 2 3 456", 0, 3723456, 10}, SrtTimeCase{"0:0:1,5", 1, -1, 0},
        SrtTimeCase{"01:75:00,000", 1, 8100000, 13}, SrtTimeCase{"12:34:56,7890", 1, 45296789, 13},
        SrtTimeCase{"596:31:23,647", 1, 2147483647, 14}, SrtTimeCase{"596:31:23,648", 1, -1, 0},
        SrtTimeCase{"1193:02:47,296", 1, -1, 0}, SrtTimeCase{"2147483648:00:00,000", 1, -1, 0},
        SrtTimeCase{"00:00:01,000 --> 00:00:02,000", 13, 2000, 30}, SrtTimeCase{"00:00:01", 1, -1, 0},
        SrtTimeCase{"ab:cd:ef,ghi", 1, -1, 0}, SrtTimeCase{"", 1, -1, 0},
        SrtTimeCase{"00:00:01,000", -1, -1, 0}, SrtTimeCase{"00:00:01,000", 13, -1, 0},
        // The written shape and its near misses.
        SrtTimeCase{"99:59:59,999", 1, 359999999, 13}, SrtTimeCase{"x12:34:56,789 ", 1, 45296789, 14},
        SrtTimeCase{"00:00:01;000", 1, 1000, 13}, SrtTimeCase{"12-34:56,789", 1, 45296789, 13},
        SrtTimeCase{"123:00:00,000", 1, 442800000, 14}, SrtTimeCase{"12:34:56,78a", 1, -1, 0},
        SrtTimeCase{"12:34:56,78", 1, -1, 0}, SrtTimeCase{"12:34:567,890", 1, 45807890, 14}));

TEST(OperateParseSrtTimeLong, DigitRunOfManyThousandsFailsQuickly) {
  // Hours of 100000 nines overflow int32, so the read must fail.
  const std::string S = std::string(100000, '9') + ":00:00,000";
  int32_t Pos = 1;
  EXPECT_EQ(ParseSrtTime(S, Pos), -1);
}

struct TimingLineCase {
  const char* Line;
  int32_t Result, Start, End;
};

class OperateParseTimingLineTest : public ::testing::TestWithParam<TimingLineCase> {};

// Stricter than ParseSrtTime: the start must be exactly 12 characters so the '-->' lands in place,
// and the end needs milliseconds; a dot may replace the comma, and text after the end is ignored.
TEST_P(OperateParseTimingLineTest, NeedsArrowAt13) {
  const TimingLineCase& C = GetParam();
  // -7 must survive a failed parse: neither time is written then.
  int32_t S = -7, E = -7;
  EXPECT_EQ(ParseTimingLine(C.Line, S, E), C.Result) << C.Line;
  EXPECT_EQ(S, C.Start) << C.Line;
  EXPECT_EQ(E, C.End) << C.Line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OperateParseTimingLineTest,
    ::testing::Values(TimingLineCase{TimeLine12, 30, 1000, 2000},
                      TimingLineCase{"00:00:01,000 --> 00:00:02,000 X1:100 ", 30, 1000, 2000},
                      TimingLineCase{"00:00:01.000 --> 00:00:02.500", 30, 1000, 2500},
                      TimingLineCase{"0:00:01,000 --> 00:00:02,000", 0, -7, -7},
                      TimingLineCase{"000:00:01,000 --> 00:00:02,000", 0, -7, -7},
                      TimingLineCase{"00:00:01,000 -> 00:00:02,000", 0, -7, -7},
                      TimingLineCase{"00:00:01,000 --> 00:00:02", 0, -7, -7},
                      TimingLineCase{"00:00:01,000", 0, -7, -7}, TimingLineCase{"", 0, -7, -7}));

TEST(OperateParseAssTimeTest, ReadsStartFieldWithAndWithoutHundredths) {
  const std::string L = "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Text";
  // Place 9 is the colon after 'Dialogue'; the call reads the field after the next comma and stops
  // on the comma closing it, place 23. True keeps hundredths (.50 is 500 ms), false drops them.
  int32_t Pos = 9, T = -1;
  EXPECT_TRUE(ParseAssTime(L, Pos, T, true));
  EXPECT_EQ(T, 1500);
  EXPECT_EQ(Pos, 23);
  EXPECT_EQ(L[Pos - 1], ',');
  Pos = 9;
  EXPECT_TRUE(ParseAssTime(L, Pos, T, false));
  EXPECT_EQ(T, 1000);
  // The end comma of one field opens the next.
  EXPECT_TRUE(ParseAssTime(L, Pos, T, true));
  EXPECT_EQ(T, 4000);

  const std::string NoComma = "Dialogue: 0,0:00:01.50";
  Pos = 9;
  // No closing comma, letters, or 999999 hours (about 3.6e12 ms, past int32) each fail.
  EXPECT_FALSE(ParseAssTime(NoComma, Pos, T, true));
  const std::string Letters = "Dialogue: 0,0:x0:01.50,";
  Pos = 9;
  EXPECT_FALSE(ParseAssTime(Letters, Pos, T, true));
  const std::string Huge = "Dialogue: 0,999999:00:01.50,";
  Pos = 9;
  EXPECT_FALSE(ParseAssTime(Huge, Pos, T, true));
}

class OperateGetLineTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

TEST_F(OperateGetLineTimeTest, SrtAssAndOtherFormats) {
  struct Case {
    const char* Line;
    uint8_t Format;
    bool KeepSec, KeepMs, Found;
    int32_t Time;
  };
  // Format 1 reads loose SRT time text, format 2 only a Dialogue line in any letter case, and 0 or
  // 3 nothing. KeepSec false cuts 3723456 to the minute, 3720000; KeepMs false cuts it to the
  // second.
  const Case Cases[] = {
      {"01:02:03,456 --> 01:02:05,000", 1, true, true, true, 3723456},
      {"01:02:03,456 --> 01:02:05,000", 1, true, false, true, 3723000},
      {"01:02:03,456 --> 01:02:05,000", 1, false, false, true, 3720000},
      {"1 2 3 456", 1, true, true, true, 3723456},
      {"just text", 1, true, true, false, 0},
      {"", 1, true, true, false, 0},
      {"Dialogue: 0,0:00:01.50,0:00:04.00,Default", 2, true, true, true, 1500},
      {"dIALOGUE: 0,0:00:01.50,0:00:04.00,Default", 2, true, false, true, 1000},
      {"Comment: 0,0:00:01.50,0:00:04.00,Default", 2, true, true, false, 0},
      {"Dialogue: 0,0:00:01.50,0:00:04.00,Default", 3, true, true, false, 0},
      {"01:02:03,456 --> 01:02:05,000", 0, true, true, false, 0},
  };
  for (const Case& C : Cases) {
    // -5 becomes 0 on a miss, so T is written either way.
    int32_t T = -5;
    EXPECT_EQ(GetLineTime(C.Line, C.Format, T, C.KeepSec, C.KeepMs), C.Found) << C.Line;
    EXPECT_EQ(T, C.Time) << C.Line;
  }
}

TEST(OperateFormatTimeTest, WrittenAndShortForms) {
  // Hours take at least two digits and widen past 99; a negative time gives an empty string.
  EXPECT_EQ(FormatSrtTime(3723456), "01:02:03,456");
  EXPECT_EQ(FormatSrtTime(360000000), "100:00:00,000");
  EXPECT_EQ(FormatSrtTime(-1), "");
  EXPECT_EQ(FormatSrtTime(0), "00:00:00,000");
  EXPECT_EQ(FormatSrtTime(3600000 + 2 * 60000 + 3000 + 4), "01:02:03,004");
  EXPECT_EQ(FormatSrtTime(2147483647), "596:31:23,647");
  EXPECT_EQ(FormatTimeShort(3723456, true), "1:02:03");
  EXPECT_EQ(FormatTimeShort(3723456, false), "1:02");
  EXPECT_EQ(FormatTimeShort(360000000, true), "100:00:00");
  EXPECT_EQ(FormatTimeShort(-1, true), "");
}

TEST(OperateBlockNumberTest, StrictAndTolerantReadings) {
  struct Case {
    const char* Line;
    int32_t Strict, Trim;
  };
  // Strict takes only digits, leading zeros included; Trim also allows trailing spaces, tabs and
  // CR but no leading blank. Both reject signs and values past 2147483647.
  const Case Cases[] = {
      {"007", 7, 7},
      {"12 ", -1, 12},
      {"12\t", -1, 12},
      {"12 \t \r", -1, 12},
      {" 12", -1, -1},
      {"12a", -1, -1},
      {"12 a", -1, -1},
      {"", -1, -1},
      {"-1", -1, -1},
      {"99999999999", -1, -1},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", -1, -1},
      {"2147483648 ", -1, -1},
      {"0", 0, 0},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(StrToBlockNumber(C.Line), C.Strict) << '"' << C.Line << '"';
    EXPECT_EQ(StrToBlockNumberTrim(C.Line), C.Trim) << '"' << C.Line << '"';
  }
}

TEST(OperateStrToIntOkTest, SignedDecimalWithLeadingBlanks) {
  struct Case {
    const char* Text;
    bool Ok;
    int32_t Value;
  };
  // A failure sets the value to 0, and -2147483648 is accepted though its magnitude is one past
  // the positive limit.
  const Case Cases[] = {{"12", true, 12},
                        {" 12", true, 12},
                        {"-5", true, -5},
                        {"+5", true, 5},
                        {"12 ", false, 0},
                        {"", false, 0},
                        {"-", false, 0},
                        {"1x", false, 0},
                        {"2147483647", true, 2147483647},
                        {"2147483648", false, 0},
                        {"-2147483648", true, INT32_MIN}};
  for (const Case& C : Cases) {
    int32_t V = 99;
    EXPECT_EQ(StrToIntOk(C.Text, V), C.Ok) << C.Text;
    EXPECT_EQ(V, C.Value) << C.Text;
  }
}

class OperateBlockFinderTest : public ::testing::Test {
 protected:
  // Block starts are the number lines at 1 and 5; the second has no text yet counts.
  const std::vector<std::string> Lines = {
      "", "1", TimeLine12, "text", "", "2", "00:00:03,000 --> 00:00:04,000"};
};

TEST_F(OperateBlockFinderTest, NavigationRule) {
  struct Case {
    int32_t From, Prev, Next;
  };
  // Prev takes the nearest start at or above From, Next the first strictly below, so From 5 gives
  // 5 and -1; a From outside the lines gives -1.
  const Case Cases[] = {{3, 1, 5},  {1, 1, 5},  {4, 1, 5},    {5, 5, -1},
                        {0, -1, 1}, {6, 5, -1}, {-1, -1, -1}, {7, -1, -1}};
  for (const Case& C : Cases) {
    EXPECT_EQ(FindPrevBlockStart(Lines, C.From), C.Prev) << C.From;
    EXPECT_EQ(FindNextBlockStart(Lines, C.From), C.Next) << C.From;
  }
  EXPECT_EQ(FindPrevBlockStart({}, 0), -1);
  EXPECT_EQ(FindNextBlockStart({}, 0), -1);
}

TEST_F(OperateBlockFinderTest, NumberBelowTextAndArrowPlaces) {
  const std::vector<std::string> Glued = {"1", TimeLine12, "text", "2", TimeLine12};
  // '2' sits right under a text line, so it starts no block and Prev from 4 falls back to 0.
  EXPECT_EQ(FindNextBlockStart(Glued, 0), -1);
  EXPECT_EQ(FindPrevBlockStart(Glued, 4), 0);

  // Navigation takes an arrow from character 12 on, not before; the number
  // line is trimmed first ("3 ", "4\t"), but a blank before it is no number.
  const std::vector<std::string> Arrows = {"", "1",   "0:00:01,000 --> 0:00:02,000",
                                           "", "2",   "0:0:01,000 --> x",
                                           "", "3 ",  TimeLine12,
                                           "", "4\t", TimeLine12,
                                           "", " 5",  TimeLine12};
  EXPECT_EQ(FindNextBlockStart(Arrows, 0), 1);
  // Block 2's start time is shorter still, putting its arrow before character 12, so the search
  // goes on to 7.
  EXPECT_EQ(FindNextBlockStart(Arrows, 2), 7);
  EXPECT_EQ(FindNextBlockStart(Arrows, 8), 10);
  EXPECT_EQ(FindNextBlockStart(Arrows, 11), -1);
  EXPECT_EQ(FindPrevBlockStart(Arrows, 8), 7);
  EXPECT_EQ(FindPrevBlockStart(Arrows, 11), 10);
  EXPECT_EQ(FindPrevBlockStart(Arrows, 14), 10);
  EXPECT_EQ(FindPrevBlockStart(Arrows, 6), 1);
}

TEST(OperateInputChecksTest, RangeAndShift) {
  // Only start below end passes; equal or reversed pairs share one message.
  EXPECT_EQ(CheckBlockRange(0, 1), "");
  EXPECT_EQ(CheckBlockRange(5, 5),
            "Ошибка! Неправильно задан диапазон блоков для коррекции тайминга! Задайте "
            "начальный и конечный номера блоков в полях ввода \"Start\" и \"End\" "
            "соответственно (например 1 и 1000)");
  EXPECT_EQ(CheckBlockRange(6, 5), CheckBlockRange(5, 5));

  int32_t Shift = 0;
  // Shift is seconds * 1000 + milliseconds, 32000 * 1000 + 999 = 32000999; zero is refused and
  // sets Shift to -1.
  EXPECT_EQ(GetShiftTime(0, 1, Shift), "");
  EXPECT_EQ(Shift, 1);
  EXPECT_EQ(GetShiftTime(32000, 999, Shift), "");
  EXPECT_EQ(Shift, 32000999);
  EXPECT_EQ(GetShiftTime(0, 0, Shift),
            "Ошибка! Не задана величина вермени семщения для коррекции тайминга! Задайте "
            "величину смещения в строках ввода \"Sec\" (секунды) и \"mSec\" (миллисекунды; "
            "1000ms = 1Sec)");
  EXPECT_EQ(Shift, -1);
}

TEST(OperateTimingWalkTest, BlocksByTheTimingRule) {
  // Each group shows one rule: a trailing blank after a number is fine, a one-digit hour fails, a
  // number under text is text, a blank-only line is blank, a blank between number and timing line
  // breaks the block, and Count 21 leaves out block 7.
  const std::vector<std::string> Lines = {"1 ",
                                          TimeLine12,
                                          "a",
                                          "",  // 0..3 block 1
                                          "2",
                                          "0:00:03,000 --> 0:00:04,000",
                                          "b",
                                          "",  // 4..7 arrow off: no block
                                          "3",
                                          "text",
                                          "4",
                                          TimeLine12,
                                          "",  // 8..12 4 is text
                                          "  ",
                                          "5",
                                          "00:00:05,000 --> 00:00:06,000 tail  ",
                                          "c",  // 13..16 block 5
                                          "",
                                          "6",
                                          "",
                                          TimeLine12,  // 17..20 no block
                                          "",
                                          "7",
                                          TimeLine12};  // 21..23 beyond Count
  std::vector<TTimingBlock> Got;
  EXPECT_TRUE(WalkTimingBlocks(Lines, 21, [&](const TTimingBlock& B) {
    Got.push_back(B);
    return true;
  }));
  ASSERT_EQ(Got.size(), 2u);
  EXPECT_EQ(Got[0].Number, 1);
  EXPECT_EQ(Got[0].NumberLine, 0);
  EXPECT_EQ(Got[0].TimeLine, 1);
  EXPECT_EQ(Got[0].StartTime, 1000);
  EXPECT_EQ(Got[0].EndTime, 2000);
  // TailPos is 30 in both blocks, the place just after the end time where block 5's tail begins.
  EXPECT_EQ(Got[0].TailPos, 30);
  EXPECT_EQ(Got[1].Number, 5);
  EXPECT_EQ(Got[1].NumberLine, 14);
  EXPECT_EQ(Got[1].TimeLine, 15);
  EXPECT_EQ(Got[1].StartTime, 5000);
  EXPECT_EQ(Got[1].TailPos, 30);

  int Calls = 0;
  // A false from the callback stops the walk and makes it return false; Count 1000 reaches past
  // the end and takes in block 7 as well.
  EXPECT_FALSE(WalkTimingBlocks(Lines, 1000, [&](const TTimingBlock&) { return ++Calls < 2; }));
  EXPECT_EQ(Calls, 2);
  Calls = 0;
  WalkTimingBlocks(Lines, 1000, [&](const TTimingBlock&) { return ++Calls > 0; });
  EXPECT_EQ(Calls, 3);
}

TEST(OperateMakeTimingLineTest, KeepsTheTailWithoutTrailingBlanks) {
  const std::string Old = "00:00:01,000 --> 00:00:02,000 X1:100 \t";
  // New times replace the first 29 characters, the old text from TailPos on stays with trailing
  // blanks cut, and 100 hours widens the hour field.
  EXPECT_EQ(MakeTimingLine(1500, 2500, Old, 30), "00:00:01,500 --> 00:00:02,500 X1:100");
  EXPECT_EQ(MakeTimingLine(0, 360000000, "00:00:01,000 --> 00:00:02,000   ", 30),
            "00:00:00,000 --> 100:00:00,000");
  EXPECT_EQ(MakeTimingLine(1, 2, TimeLine12, 30), "00:00:00,001 --> 00:00:00,002");
}

}  // namespace
