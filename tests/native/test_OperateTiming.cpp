/*
 * Checks the subtitle timing operations with table-driven cases. Each case turns a CRLF text into
 * a line copy with LineCopyOf, runs ShiftTimingLines or StretchTimingLines on it, and compares the
 * whole TTimingResult through CheckResult. Shift cases add or subtract one fixed amount over a
 * range of block numbers. Stretch cases move each block by a rate per second of its distance from
 * a reference time. Separate tests cover the option check, texts longer than the 32000 range
 * limit, the written form of shifted time lines against MakeTimingLine, and the operation name and
 * failure texts.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LineCopyText.h"
#include "MyStrUnit.h"
#include "Operate.h"
#include "OperateTiming.h"

namespace {

// Box text whenever the start block is not below the end block: ranges 0-0, 5-5 and 3-2 are all
// refused.
const std::string RangeError =
    "Ошибка! Неправильно задан диапазон блоков для коррекции тайминга! Задайте начальный и "
    "конечный номера блоков в полях ввода \"Start\" и \"End\" соответственно (например 1 и 1000)";
// Box text for a shift of 0 seconds and 0 milliseconds.
const std::string ShiftError =
    "Ошибка! Не задана величина вермени семщения для коррекции тайминга! Задайте величину "
    "смещения в строках ввода \"Sec\" (секунды) и \"mSec\" (миллисекунды; 1000ms = 1Sec)";

// What a run must give. Output is the new text for toConfirm, else unused.
struct TExpect {
  // toConfirm carries new text to apply, toError and toWarning carry only box text, and toStop
  // carries none in these cases.
  TTimingOutcome Outcome;
  std::string Output;
  // Text of the box. For toConfirm it is Message plus a question about applying: appended at the
  // end normally, but set before the range figures in warnings.
  std::string BoxText;
  // Text for the log. It is empty in every refused or stopped case, so Kind is not compared there.
  std::string Message;
  TMessKind Kind;
  // Blocks recognised anywhere in the text, inside or outside the range.
  int32_t Processed;
  // Blocks whose time line was rewritten.
  int32_t Changed;
  // Blocks in range left as they were, because their new time would go below zero or past
  // INT32_MAX milliseconds.
  int32_t NotShifted;
};

// Compares a result field by field. MessKind counts only when a message is expected, and NewText
// must be empty unless the outcome is toConfirm, so refused runs are also checked for leaving no
// text.
void CheckResult(const TTimingResult& R, const TExpect& E) {
  EXPECT_EQ(R.Outcome, E.Outcome);
  EXPECT_EQ(R.BoxText, E.BoxText);
  EXPECT_EQ(R.Message, E.Message);
  if (!E.Message.empty()) {
    EXPECT_EQ(R.MessKind, E.Kind);
  }
  if (E.Outcome == toConfirm) {
    EXPECT_EQ(R.NewText, E.Output);
  } else {
    EXPECT_TRUE(R.NewText.empty());
  }
  EXPECT_EQ(R.Processed, E.Processed);
  EXPECT_EQ(R.Changed, E.Changed);
  EXPECT_EQ(R.NotShifted, E.NotShifted);
}

struct ShiftCase {
  const char* Name;
  std::string Text;
  TShiftOptions Opt;  // Add, Seconds, MSeconds, StartBlock, EndBlock
  TExpect Want;
};
// Makes gtest print the case name instead of the struct's bytes in failure output.
void PrintTo(const ShiftCase& C, std::ostream* Os) { *Os << C.Name; }

class TimingShift : public TCaseTableTest<ShiftCase> {};

TEST_P(TimingShift, Table) {
  const ShiftCase& C = GetParam();
  int32_t Count = 0;
  // Count comes back from LineCopyOf and is passed on as the number of lines the shift works over.
  const TTextLines Lines = LineCopyOf(C.Text, Count);
  CheckResult(ShiftTimingLines(Lines, Count, C.Opt), C.Want);
}

// First part of the message when some blocks in range could not move but others did; such a run
// still ends in toConfirm, with mtWarning.
const std::string WarnText =
    "Внимание! Операция заврешена. Вследствие некорректно заданных условий смещения тайминга "
    "время части блоков не было смещено, так как инчае оно стало бы отрицательным.";
// Box text when no block in range could be moved, whether the new time fell below zero or passed
// INT32_MAX.
const std::string BelowZeroError =
    "Ошибка! Некорректные условия смещения тайминга. Время смещёных блоков меньше 0. Операция "
    "отменена!";

// Worked rows: adding 1 s 500 ms to blocks 1-2 turns 00:00:01,000 into 00:00:02,500, trims the
// spaces and tab after X1:100, and ends the last line with CRLF. Subtracting 500 ms leaves a block
// at 0,400 as NotShifted. A start of 596:31:23 is 2 147 483 000 ms, so one more second passes
// INT32_MAX (2 147 483 647) and the line is kept. Block 5 outside range 1-3 is processed but
// unchanged, which gives toWarning.
const ShiftCase ShiftCases[] = {
    {"PlusOneAndHalfTwoBlocksTailKept",
     "1\r\n00:00:01,000 --> 00:00:02,000 X1:100 \t\r\nHello\r\n\r\n"
     "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n"
     "3\r\n00:00:05,000 --> 00:00:06,000\r\nLast",
     {true, 1, 500, 1, 2},
     {toConfirm,
      "1\r\n00:00:02,500 --> 00:00:03,500 X1:100\r\nHello\r\n\r\n"
      "2\r\n00:00:04,500 --> 00:00:05,500\r\nWorld\r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\nLast\r\n",
      "Смещение тайминга завершено. Диапазон блоков: 1-2, Обработано блоков: 3, смещено блоков: 2. "
      "Применить изменения?",
      "Смещение тайминга завершено. Диапазон блоков: 1-2, Обработано блоков: 3, смещено блоков: 2.",
      mtConfirmation, 3, 2, 0}},
    {"BelowZeroCountedNotShifted",
     "1\r\n00:00:00,400 --> 00:00:01,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
     {false, 0, 500, 0, 32000},
     {toConfirm, "1\r\n00:00:00,400 --> 00:00:01,000\r\nA\r\n\r\n2\r\n00:00:04,500 --> 00:00:05,500\r\nB\r\n",
      "Внимание! Операция заврешена. Вследствие некорректно заданных условий смещения тайминга "
      "время части блоков не было смещено, так как инчае оно стало бы отрицательным. Всё равно "
      "хотите применить изменения (не рекомендуется)? Диапазон блоков: 0-32000, смещено блоков: 1, "
      "не удалось сместить, блоков: 1, всего обработано блоков: 2.",
      WarnText + " Диапазон блоков: 0-32000, смещено блоков: 1, не удалось сместить, блоков: 1, "
                 "всего обработано блоков: 2.",
      mtWarning, 2, 1, 1}},
    {"AllBelowZeroRefused",
     "3\r\n00:00:00,400 --> 00:00:01,000\r\nA\r\n",
     {false, 0, 500, 0, 10},
     {toError, "", BelowZeroError, "", mtWarning, 1, 0, 1}},
    {"AboveMaxTimeNotWrapped",
     "1\r\n00:00:00,000 --> 596:31:23,000\r\nA\r\n",
     {true, 1, 0, 0, 10},
     {toError, "", BelowZeroError, "", mtWarning, 1, 0, 1}},
    {"LargeStartNotWrapped",
     "1\r\n596:31:2:000 --> 0:0:0,000\r\nA\r\n\r\n2\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n",
     {true, 30, 0, 0, 10},
     {toConfirm, "1\r\n596:31:2:000 --> 0:0:0,000\r\nA\r\n\r\n2\r\n00:00:31,000 --> 00:00:32,000\r\nB\r\n",
      WarnText + " Всё равно хотите применить изменения (не рекомендуется)? Диапазон блоков: 0-10, "
                 "смещено блоков: 1, не удалось сместить, блоков: 1, всего обработано блоков: 2.",
      WarnText + " Диапазон блоков: 0-10, смещено блоков: 1, не удалось сместить, блоков: 1, "
                 "всего обработано блоков: 2.",
      mtWarning, 2, 1, 1}},
    {"RangeZeroZeroRefused",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n",
     {true, 1, 0, 0, 0},
     {toError, "", RangeError, "", mtWarning, 0, 0, 0}},
    {"RangeOneBlockRefused",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n",
     {true, 1, 0, 5, 5},
     {toError, "", RangeError, "", mtWarning, 0, 0, 0}},
    {"ZeroShiftRefused",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n",
     {true, 0, 0, 0, 10},
     {toError, "", ShiftError, "", mtWarning, 0, 0, 0}},
    {"OneMillisecond",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA",
     {true, 0, 1, 0, 1},
     {toConfirm, "1\r\n00:00:01,001 --> 00:00:02,001\r\nA\r\n",
      "Смещение тайминга завершено. Диапазон блоков: 0-1, Обработано блоков: 1, смещено блоков: 1. "
      "Применить изменения?",
      "Смещение тайминга завершено. Диапазон блоков: 0-1, Обработано блоков: 1, смещено блоков: 1.",
      mtConfirmation, 1, 1, 0}},
    {"OneLineStopsSilently", "1", {true, 1, 0, 0, 10}, {toStop, "", "", "", mtWarning, 0, 0, 0}},
    {"NoBlocks",
     "hello\r\nworld\r\n",
     {true, 1, 0, 0, 10},
     // the "c" of "cмещения" is Latin
     {toWarning, "", "Не найдно блоков для cмещения тайминга. Операция отменена.", "", mtWarning, 0, 0, 0}},
    {"NoBlockInRange",
     "5\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n",
     {true, 1, 0, 1, 3},
     {toWarning, "", "Не найдно блоков, укладывающихся в заданный диапазон блоков. Операция отменена.", "",
      mtWarning, 1, 0, 0}},
    {"BadBlocksKeptAsText",
     "1\r\n0:00:01,000 --> 0:00:02,000\r\nA\r\n\r\n"        // one-digit hours: arrow at 12
     "2\r\n00:00:01,000 -> 00:00:02,000\r\nB\r\n\r\n"       // short arrow
     "3\r\n\r\n"                                            // number without a time line
     "2147483648\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"  // number does not fit
     "4\r\n00:00:07,000 --> 00:00:08,000\r\n\r\n"           // empty block
     "x\r\n5\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"      // number below a text line
     "6\r\n00:00:09,000 --> 00:00:10,000\r\nE",
     {true, 1, 0, 0, 100},
     {toConfirm,
      "1\r\n0:00:01,000 --> 0:00:02,000\r\nA\r\n\r\n"
      "2\r\n00:00:01,000 -> 00:00:02,000\r\nB\r\n\r\n"
      "3\r\n\r\n"
      "2147483648\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
      "4\r\n00:00:08,000 --> 00:00:09,000\r\n\r\n"
      "x\r\n5\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
      "6\r\n00:00:10,000 --> 00:00:11,000\r\nE\r\n",
      "Смещение тайминга завершено. Диапазон блоков: 0-100, Обработано блоков: 2, смещено блоков: 2. "
      "Применить изменения?",
      "Смещение тайминга завершено. Диапазон блоков: 0-100, Обработано блоков: 2, смещено блоков: 2.",
      mtConfirmation, 2, 2, 0}},
};

// The name generator labels each instance with its Name field, so a failure shows the case and not
// an index.
INSTANTIATE_TEST_SUITE_P(Cases, TimingShift, ::testing::ValuesIn(ShiftCases),
                         [](const ::testing::TestParamInfo<ShiftCase>& I) { return I.param.Name; });

// The check returns true and leaves Outcome at toStop when the options and line count pass. It
// returns false with the matching box text for a zero shift or a start above the end.
TEST(TimingShiftCheck, StopsBeforeTheQuestion) {
  TTimingResult R;
  EXPECT_TRUE(ShiftTimingCheck({true, 1, 0, 0, 10}, 2, R));
  EXPECT_EQ(R.Outcome, toStop);
  // A one-line text is refused with toStop and no box text at all.
  EXPECT_FALSE(ShiftTimingCheck({true, 1, 0, 0, 10}, 1, R));
  EXPECT_EQ(R.Outcome, toStop);
  EXPECT_EQ(R.BoxText, "");
  EXPECT_FALSE(ShiftTimingCheck({true, 0, 0, 0, 10}, 10, R));
  EXPECT_EQ(R.BoxText, ShiftError);
  EXPECT_FALSE(ShiftTimingCheck({true, 1, 0, 3, 2}, 10, R));
  EXPECT_EQ(R.BoxText, RangeError);
}

// A text with more blocks than the range spin boxes reach; blocks up to
// Changed carry NewTime.
std::string ManyBlocks(int32_t N, int32_t Changed = 0, const std::string& NewTime = "") {
  std::string T;
  // Each block takes four lines (number, time, Text, blank), so 33000 blocks make 132000 lines.
  for (int32_t I = 1; I <= N; ++I)
    T += std::to_string(I) + "\r\n" + (I <= Changed ? NewTime : "00:00:01,000 --> 00:00:02,000") +
         "\r\nText\r\n\r\n";
  return T;
}

// With range 0-32000 over 33000 blocks, the first 32000 move by 1 s and the last 1000 keep
// 00:00:01,000, yet all 33000 count as processed.
TEST(TimingShiftMany, BlocksBeyond32000KeepTheirTimes) {
  const std::string Text = ManyBlocks(33000);
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(Text, Count);
  const TTimingResult R = ShiftTimingLines(Lines, Count, {true, 1, 0, 0, 32000});
  ASSERT_EQ(R.Outcome, toConfirm);
  EXPECT_EQ(R.Processed, 33000);
  EXPECT_EQ(R.Changed, 32000);
  // EXPECT_TRUE on == keeps gtest from printing two texts of over 100 000 characters when they
  // differ.
  EXPECT_TRUE(R.NewText == ManyBlocks(33000, 32000, "00:00:02,000 --> 00:00:03,000"));
}

// The shift writes its time lines itself; they must equal MakeTimingLine's.
TEST(TimingShiftWrittenForm, SameAsMakeTimingLine) {
  // Builds CaseTable before any parsing here, as the report tests do in SetUp.
  MakeCaseTable(true, CaseTable);
  // Covers a plain line, a tail with trailing space and tab, one-digit fields with '.' as the
  // millisecond mark, and a control character right after the end time.
  const char* const Olds[] = {"00:00:00,000 --> 00:00:00,000", "00:00:59,999 --> 00:59:59,999 x \t",
                              "0:0:0,000xxx --> 99:59:59.999", "00:00:00,000 --> 00:00:00,000\x01"};
  // Runs from 1 ms up to the amount that brings the largest end, 99:59:59.999 = 359 999 999 ms,
  // exactly to INT32_MAX: 2147483647 - 359999999 = 1 787 483 648.
  const int32_t Shifts[] = {1, 999, 60000, 3600000, 359999999, 2147483647 - 359999999};
  for (const char* Old : Olds) {
    for (const int32_t Shift : Shifts) {
      int32_t S = -1, E = -1;
      // A positive Tail means the line parsed; the same Tail is handed to MakeTimingLine for the
      // expected text.
      const int32_t Tail = ParseTimingLine(Old, S, E);
      ASSERT_GT(Tail, 0) << Old;
      const int64_t NewEnd = static_cast<int64_t>(E) + Shift;
      // Pairs whose end would pass INT32_MAX are skipped, since the shift then keeps the line and
      // leaves nothing to compare.
      if (NewEnd > INT32_MAX) continue;
      const std::vector<std::string> Lines = {"1", Old, ""};
      // The shift is split into whole seconds and milliseconds; for example, 359999999 gives
      // 359999 s and 999 ms. Count 2 keeps the empty third line out of the output.
      const TTimingResult R = ShiftTimingLines(Lines, 2, {true, Shift / 1000, Shift % 1000, 0, 1});
      ASSERT_EQ(R.Outcome, toConfirm) << Old << " + " << Shift;
      EXPECT_EQ(R.NewText, "1\r\n" + MakeTimingLine(S + Shift, E + Shift, Old, Tail) + "\r\n")
          << Old << " + " << Shift;
    }
  }
}

struct StretchCase {
  const char* Name;
  std::string Text;
  // Stretch, MoveFollowing, ScaleDurations, FromStart, UnitMs, Rate, StartBlock, EndBlock
  TStretchOptions Opt;
  TExpect Want;
  // Expected true only for the two refused stretches whose reference block starts after a later
  // block in range.
  bool RecordNow;
};
void PrintTo(const StretchCase& C, std::ostream* Os) { *Os << C.Name; }

class TimingStretch : public TCaseTableTest<StretchCase> {};

TEST_P(TimingStretch, Table) {
  const StretchCase& C = GetParam();
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(C.Text, Count);
  const TTimingResult R = StretchTimingLines(Lines, Count, C.Opt);
  CheckResult(R, C.Want);
  EXPECT_EQ(R.RecordNow, C.RecordNow);
}

// A block starting at 10 s, so with FromStart the shift is ten times the per-second rate: 100 ms/s
// gives 1000 ms.
const std::string Block10 = "1\r\n00:00:10,000 --> 00:00:12,000\r\nText\r\n";
// Blocks 10 s apart. With range 1-2 and FromStart off, block 1 is the reference and block 3 lies
// outside the range.
const std::string Three =
    "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n\r\n"
    "2\r\n00:00:20,000 --> 00:00:22,000\r\nB\r\n\r\n"
    "3\r\n00:00:30,000 --> 00:00:31,000\r\nC\r\n";
// Messages for one block scaled and none moved linearly.
const std::string Stretched1 =
    "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 1-1). Линейно смещено блоков: 0. "
    "Всего обработано блоков: 1.";
const std::string Compressed1 =
    "Сжатие тайминга завершено. Сжато блоков: 1 (№ 1-1). Линейно смещено блоков: 0. Всего "
    "обработано блоков: 1.";
const std::string AboutFirst =
    "Растяжение тайминга завершено. Растянуто блоков: 2 (№ 1-2). Линейно смещено блоков: 1 (№ 3-3). "
    "Всего обработано блоков: 3.";
// The question the box adds to Message for a toConfirm stretch.
const std::string Apply = " Применить изменения?";

// With UnitMs the rate is in milliseconds per second, otherwise in hundredths of a millisecond.
// ScaleDurations also stretches the 2 s duration by 200 ms, so the block ends at 13,200. A rate of
// 19 hundredths over 10 s is 1.9 ms, cut toward zero to +1 or -1. With FromStart off, block 2 at
// 20 s moves by 1 s, and block 3 follows by the same 1 s only when MoveFollowing is set.
const StretchCase StretchCases[] = {
    {"Ms100FromStart",
     Block10,
     {true, true, false, true, true, 100, 1, 2},
     {toConfirm, "1\r\n00:00:11,000 --> 00:00:13,000\r\nText\r\n", Stretched1 + Apply, Stretched1,
      mtInformation, 1, 1, 0},
     false},
    {"Ms100FromStartDurations",
     Block10,
     {true, true, true, true, true, 100, 1, 2},
     {toConfirm, "1\r\n00:00:11,000 --> 00:00:13,200\r\nText\r\n", Stretched1 + Apply, Stretched1,
      mtInformation, 1, 1, 0},
     false},
    {"Ms100Compress",
     Block10,
     {false, true, false, true, true, 100, 1, 2},
     {toConfirm, "1\r\n00:00:09,000 --> 00:00:11,000\r\nText\r\n", Compressed1 + Apply, Compressed1,
      mtInformation, 1, 1, 0},
     false},
    {"Ms100CompressDurations",
     Block10,
     {false, true, true, true, true, 100, 1, 2},
     {toConfirm, "1\r\n00:00:09,000 --> 00:00:10,800\r\nText\r\n", Compressed1 + Apply, Compressed1,
      mtInformation, 1, 1, 0},
     false},
    {"HundredthMs100",
     Block10,
     {true, true, false, true, false, 100, 1, 2},
     {toConfirm, "1\r\n00:00:10,010 --> 00:00:12,010\r\nText\r\n", Stretched1 + Apply, Stretched1,
      mtInformation, 1, 1, 0},
     false},
    {"TruncatedTowardZeroUp",
     Block10,
     {true, true, false, true, false, 19, 1, 2},
     {toConfirm, "1\r\n00:00:10,001 --> 00:00:12,001\r\nText\r\n", Stretched1 + Apply, Stretched1,
      mtInformation, 1, 1, 0},
     false},
    {"TruncatedTowardZeroDown",
     Block10,
     {false, true, false, true, false, 19, 1, 2},
     {toConfirm, "1\r\n00:00:09,999 --> 00:00:11,999\r\nText\r\n", Compressed1 + Apply, Compressed1,
      mtInformation, 1, 1, 0},
     false},
    {"AboutFirstBlock",
     Three,
     {true, true, false, false, true, 100, 1, 2},
     {toConfirm,
      "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n\r\n"
      "2\r\n00:00:21,000 --> 00:00:23,000\r\nB\r\n\r\n"
      "3\r\n00:00:31,000 --> 00:00:32,000\r\nC\r\n",
      AboutFirst + Apply, AboutFirst, mtInformation, 3, 2, 0},
     false},
    {"AboutFirstBlockDurations",
     Three,
     {true, true, true, false, true, 100, 1, 2},
     {toConfirm,
      "1\r\n00:00:10,000 --> 00:00:12,200\r\nA\r\n\r\n"
      "2\r\n00:00:21,000 --> 00:00:23,200\r\nB\r\n\r\n"
      "3\r\n00:00:31,000 --> 00:00:32,000\r\nC\r\n",
      AboutFirst + Apply, AboutFirst, mtInformation, 3, 2, 0},
     false},
    {"FollowingNotMoved",
     Three,
     {true, false, false, false, true, 100, 1, 2},
     {toConfirm,
      "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n\r\n"
      "2\r\n00:00:21,000 --> 00:00:23,000\r\nB\r\n\r\n"
      "3\r\n00:00:30,000 --> 00:00:31,000\r\nC\r\n",
      "Растяжение тайминга завершено. Растянуто блоков: 2 (№ 1-2). Всего обработано блоков: 3." + Apply,
      "Растяжение тайминга завершено. Растянуто блоков: 2 (№ 1-2). Всего обработано блоков: 3.",
      mtInformation, 3, 2, 0},
     false},
    {"StartBeforeReference",
     "1\r\n00:00:10,000 --> 00:00:12,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
     {true, true, false, false, true, 100, 1, 3},
     {toError, "",
      "Ошибка! Пересечение времени внутри заданного диапазона блоков - первый из растягиваемых "
      "блоков, служащий началом отсчёта растяжения, имеет большее время, чем расположенный в тексте "
      "ниже него блок №2 (строка 5). Растяжение отменено! Исправьте ошибку или включите опцию \"От "
      "начала\" и повторите попытку.",
      "Ошибка! Пересечение времени внутри заданного диапазона блоков - первый из растягиваемых "
      "блоков, служащий началом отсчёта растяжения, имеет большее время, чем расположенный в тексте "
      "ниже него блок №2 (строка 5). Растяжение отменено! Исправьте ошибку или включите опцию \"От "
      "начала\" и повторите попытку.",
      mtError, 2, 1, 0},
     true},
    {"StartBeforeReferenceCompress",
     "\r\n7\r\n00:00:10,000 --> 00:00:12,000\r\n\r\n8\r\n00:00:05,000 --> 00:00:06,000\r\n",
     {false, true, false, false, true, 100, 1, 9},
     {toError, "",
      "Ошибка! Пересечение времени внутри заданного диапазона блоков - первый из сжимаемых блоков, "
      "служащий началом отсчёта сжатия, имеет большее время, чем расположенный в тексте ниже него "
      "блок №8 (строка 5). Сжатие отменено! Исправьте ошибку или включите опцию \"От начала\" и "
      "повторите попытку.",
      "Ошибка! Пересечение времени внутри заданного диапазона блоков - первый из сжимаемых блоков, "
      "служащий началом отсчёта сжатия, имеет большее время, чем расположенный в тексте ниже него "
      "блок №8 (строка 5). Сжатие отменено! Исправьте ошибку или включите опцию \"От начала\" и "
      "повторите попытку.",
      mtError, 2, 1, 0},
     true},
    {"RateZeroRefused",
     Block10,
     {true, true, false, true, true, 0, 1, 2},
     {toError, "",
      "Ошибка! Не задана величина растяжения-сжатия времени для коррекции тайминга! Задайте в поле "
      "\"Время растяжения\", на сколько миллисекунд или сотых долей миллисекунды в секунду нужно "
      "увеличивать или уменьшать тайминг.",
      "", mtInformation, 0, 0, 0},
     false},
    {"RangeRefused",
     Block10,
     {true, true, false, true, true, 100, 5, 5},
     {toError, "", RangeError, "", mtInformation, 0, 0, 0},
     false},
    {"NoBlocksCompress",
     "no\r\nblocks\r\n",
     {false, true, false, true, true, 100, 1, 2},
     {toWarning, "", "Не найдно блоков для сжатия тайминга. Операция отменена.", "", mtInformation, 0, 0, 0},
     false},
    {"NoBlocksStretch",
     "",
     {true, true, false, true, true, 100, 1, 2},
     {toWarning, "", "Не найдно блоков для растяжения тайминга. Операция отменена.", "", mtInformation, 0, 0,
      0},
     false},
    {"NoBlockInRange",
     Block10,
     {true, true, false, true, true, 100, 2, 3},
     {toWarning, "", "Не найдно блоков, укладывающихся в заданный диапазон блоков. Операция отменена.", "",
      mtInformation, 1, 0, 0},
     false},
    {"CompressNeverBelowZero",
     Block10,
     {false, true, true, true, true, 2000, 1, 2},
     {toConfirm, "1\r\n00:00:00,000 --> 00:00:00,000\r\nText\r\n", Compressed1 + Apply, Compressed1,
      mtInformation, 1, 1, 0},
     false},
    {"LenientLineRewritten",
     "1\r\n00:00:10.000 --> 00:00:12.000 tail \r\nText",
     {true, true, false, false, true, 100, 1, 2},
     {toConfirm, "1\r\n00:00:10,000 --> 00:00:12,000 tail\r\nText\r\n", Stretched1 + Apply, Stretched1,
      mtInformation, 1, 1, 0},
     false},
    {"AboveMaxTimeKeepsLine",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
     "2\r\n99:00:00,000 --> 99:00:01,000\r\n\r\n"
     "3\r\n99:00:02,000 --> 99:00:03,000\r\n",
     {true, true, false, true, true, 30000, 1, 2},
     {toConfirm,
      "1\r\n00:00:31,000 --> 00:00:32,000\r\n\r\n"
      "2\r\n99:00:00,000 --> 99:00:01,000\r\n\r\n"
      "3\r\n99:00:32,000 --> 99:00:33,000\r\n",
      "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 1-1). Линейно смещено блоков: 1 (№ 3-3). "
      "Всего обработано блоков: 3." +
          Apply,
      "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 1-1). Линейно смещено блоков: 1 (№ 3-3). "
      "Всего обработано блоков: 3.",
      mtInformation, 3, 1, 1},
     false},
    {"BadBlocksKeptAsText",
     "1\r\n0:00:10,000 --> 0:00:12,000\r\n\r\n"
     "2\r\n00:00:10,000 -> 00:00:12,000\r\n\r\n"
     "3\r\n\r\n"
     "99999999999\r\n00:00:10,000 --> 00:00:12,000\r\n\r\n"
     "4\r\n00:00:10,000 --> 00:00:12,000\r\n",
     {true, true, false, true, true, 100, 0, 10},
     {toConfirm,
      "1\r\n0:00:10,000 --> 0:00:12,000\r\n\r\n"
      "2\r\n00:00:10,000 -> 00:00:12,000\r\n\r\n"
      "3\r\n\r\n"
      "99999999999\r\n00:00:10,000 --> 00:00:12,000\r\n\r\n"
      "4\r\n00:00:11,000 --> 00:00:13,000\r\n",
      "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 4-4). Линейно смещено блоков: 0. Всего "
      "обработано блоков: 1." +
          Apply,
      "Растяжение тайминга завершено. Растянуто блоков: 1 (№ 4-4). Линейно смещено блоков: 0. Всего "
      "обработано блоков: 1.",
      mtInformation, 1, 1, 0},
     false},
};

// The rows above also show the edge cases. A block earlier than the reference is an error naming
// its number and the text line of that number, with the counts reached so far. Compressing by 2000
// ms/s from zero clamps both times of the 10 s block at 0. A block at 99:00:00 scaled by 30000
// ms/s passes INT32_MAX and keeps its line as NotShifted, while block 3 still moves by the 30 s
// block 1 got.
INSTANTIATE_TEST_SUITE_P(Cases, TimingStretch, ::testing::ValuesIn(StretchCases),
                         [](const ::testing::TestParamInfo<StretchCase>& I) { return I.param.Name; });

// Blocks past 32000 are counted in Moved and listed as № 32001-33000 in the message.
TEST(TimingStretchMany, BlocksBeyond32000AreMoved) {
  const std::string Text = ManyBlocks(33000);
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(Text, Count);
  // Every block starts at the reference, so the scaled ones move by 0 and
  // the end grows by a tenth of the duration.
  const TTimingResult R = StretchTimingLines(Lines, Count, {true, true, true, false, true, 100, 0, 32000});
  ASSERT_EQ(R.Outcome, toConfirm);
  EXPECT_EQ(R.Processed, 33000);
  EXPECT_EQ(R.Changed, 32000);
  EXPECT_EQ(R.Moved, 1000);
  EXPECT_TRUE(R.NewText == ManyBlocks(33000, 32000, "00:00:01,000 --> 00:00:02,100"));
  EXPECT_EQ(R.Message,
            "Растяжение тайминга завершено. Растянуто блоков: 32000 (№ 1-32000). Линейно смещено "
            "блоков: 1000 (№ 32001-33000). Всего обработано блоков: 33000.");
}

// With true, TimingFailText ends after the exclamation mark; with false, it adds a sentence saying
// the action was cancelled.
TEST(TimingTexts, NamesAndFailures) {
  EXPECT_EQ(std::string(ShiftTimingOpName), "смещение тайминга");
  EXPECT_EQ(StretchTimingOpName(true), "растяжение тайминга");
  EXPECT_EQ(StretchTimingOpName(false), "сжатие тайминга");
  EXPECT_EQ(TimingFailText("сжатие", false),
            "Ошибка! Сбой при попытке осуществить сжатие тайминга! Действие отменено.");
  EXPECT_EQ(TimingFailText("смещение", true), "Ошибка! Сбой при попытке осуществить смещение тайминга!");
}

}  // namespace
