/*
 * Checks the subtitle structure scanner TReporter and the confirmation text built by
 * StructErrQuestion against tables of SRT-like inputs. LineCopyOf splits each row's text into
 * lines and a line count. The scan gets a minimum duration in milliseconds and a maximum in
 * seconds. Counts folds every counter into one line, so a failing row shows all its differences at
 * once. The scan table also requires ErrorCount to equal the sum of the nine fault counters, so
 * extra blank lines, trailing blanks and the size maxima never add to it. The question table
 * checks which faults each operation level reports and the wording used for non-SRT text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FndErrReporter.h"
#include "LineCopyText.h"
#include "MyStrUnit.h"

namespace {

// Every count of a pass on one line, so a table row shows what differs.
std::string Counts(const TReporter& R) {
  // Plain decimal text for each counter, so an unset bound shows as -1, as the rows without any
  // block expect.
  auto N = [](int32_t V) { return std::to_string(V); };
  // The tags and their order are fixed: every expected string in ReporterCases spells them the
  // same way, so adding or moving a counter here means editing every row.
  return "B=" + N(R.BlockCount) + " N=" + N(R.MinNumber) + ".." + N(R.MaxNumber) +
         " NO=" + N(R.NumberOverlaps) + " T=" + N(R.MinTime) + ".." + N(R.MaxTime) +
         " D=" + N(R.MinDuration) + ".." + N(R.MaxDuration) + " Bad=" + N(R.BadTimes) +
         " TO=" + N(R.TimeOverlaps) + " Sh=" + N(R.TooShort) + " Lo=" + N(R.TooLong) +
         " Gl=" + N(R.GluedBlocks) + " TT=" + N(R.TimeAsText) + " Out=" + N(R.TextOutside) +
         " Emp=" + N(R.EmptyBlocks) + " Ex=" + N(R.ExtraEmptyLines) + " Tr=" + N(R.TrailingBlanks) +
         " ML=" + N(R.MaxTextLines) + " LL=" + N(R.MaxLineLength) + " BC=" + N(R.MaxBlockChars) +
         " E=" + N(R.ErrorCount) + " C=" + N(R.NumbersConsecutive);
}

// One row of the scan table; its Name also becomes the generated test name.
struct ReporterCase {
  const char* Name;
  std::string Text;
  // In milliseconds: with 500, a block lasting 499 ms counts as TooShort and one lasting exactly
  // 500 ms does not.
  int32_t MinDurMs;
  // In seconds: 20 means 20000 ms, so a block of 20001 ms counts as TooLong and one of exactly
  // 20000 ms does not.
  int32_t MaxDurSec;
  // The expected Counts line, compared as one string.
  const char* Want;
};
// gtest prints a parameter through this overload, so a failure names the row instead of dumping
// its whole text.
void PrintTo(const ReporterCase& C, std::ostream* Os) { *Os << C.Name; }

// Parameterised by ReporterCase through TEST_P and INSTANTIATE_TEST_SUITE_P below.
class ReporterScan : public TCaseTableTest<ReporterCase> {};

TEST_P(ReporterScan, Table) {
  const ReporterCase& C = GetParam();
  // LineCopyOf fills Count with the number of lines it made, and Scan is told to read exactly that
  // many.
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(C.Text, Count);
  TReporter R;
  // ASSERT stops the row if Scan fails, so the counters are never compared after a failed scan.
  ASSERT_TRUE(R.Scan(Lines, Count, C.MinDurMs, C.MaxDurSec));
  EXPECT_EQ(Counts(R), C.Want);
  // ErrorCount must be exactly the nine fault kinds added up; ExtraEmptyLines, TrailingBlanks and
  // the maxima stay outside it.
  EXPECT_EQ(R.ErrorCount, R.BadTimes + R.TimeOverlaps + R.TooShort + R.TooLong + R.GluedBlocks +
                              R.TimeAsText + R.TextOutside + R.EmptyBlocks + R.NumberOverlaps);
}

// In DurationLimitsAndOverlap the limits are 500 ms and 20000 ms. Block 1 lasts exactly 500 and
// block 2 exactly 20000, and block 2 starts exactly where block 1 ends, so none of this is
// flagged. Block 3 lasts 21998 - 21499 = 499 (short) and starts before 21500 (overlap). Block 4
// lasts 42001 - 22000 = 20001 (long), giving E=3. In HugeLimitsIn64Bits, 99:99:99,999 reads as
// 362439999 ms, so the durations are 362438999 and -362439999, both below the limit.
const ReporterCase ReporterCases[] = {
    {"EmptyText", "", 500, 20,
     "B=0 N=-1..-1 NO=0 T=-1..-1 D=0..0 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=0 Tr=0 ML=0 "
     "LL=0 BC=0 E=0 C=1"},
    {"CleanWithSurplusBlanks",
     "\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n\r\n"
     "2\r\n00:00:03,000 --> 00:00:05,500\r\nAb\r\nCde\r\n",
     500, 20,
     "B=2 N=1..2 NO=0 T=1000..5500 D=1000..2500 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=2 Tr=0 "
     "ML=2 LL=5 BC=5 E=0 C=1"},
    {"OutsideTextThenBlock", "note\r\n\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", 500, 20,
     "B=1 N=1..1 NO=0 T=1000..2000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=1 Emp=0 Ex=0 Tr=0 "
     "ML=1 LL=1 BC=1 E=1 C=1"},
    {"OutsideRunThenTwoBlanks", "note\r\nmore\r\n\r\n\r\n", 500, 20,
     "B=0 N=-1..-1 NO=0 T=-1..-1 D=0..0 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=1 Emp=0 Ex=1 Tr=0 ML=0 "
     "LL=0 BC=0 E=1 C=1"},
    {"BlanksAndTabsLine", "  \t\r\n", 500, 20,
     "B=0 N=-1..-1 NO=0 T=-1..-1 D=0..0 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=1 Tr=3 ML=0 "
     "LL=0 BC=0 E=0 C=1"},
    {"NumberTrailingVsLeadingBlank",
     "1  \r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n 2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n", 500, 20,
     "B=1 N=1..1 NO=0 T=1000..2000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=1 Emp=0 Ex=0 Tr=2 "
     "ML=1 LL=1 BC=1 E=1 C=1"},
    {"EmptyBlockOnlyBeforeBlank",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000", 500, 20,
     "B=2 N=1..2 NO=0 T=1000..4000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=1 Ex=0 Tr=0 "
     "ML=0 LL=0 BC=0 E=1 C=1"},
    {"DurationLimitsAndOverlap",
     "1\r\n00:00:01,000 --> 00:00:01,500\r\nA\r\n\r\n"  // equal to MinDur
     "2\r\n00:00:01,500 --> 00:00:21,500\r\nB\r\n\r\n"  // equal to MaxDur, starts at the previous end
     "3\r\n00:00:21,499 --> 00:00:21,998\r\nC\r\n\r\n"  // short and overlapping
     "4\r\n00:00:22,000 --> 00:00:42,001\r\nD\r\n",     // long
     500, 20,
     "B=4 N=1..4 NO=0 T=1000..42001 D=499..20001 Bad=0 TO=1 Sh=1 Lo=1 Gl=0 TT=0 Out=0 Emp=0 Ex=0 "
     "Tr=0 ML=1 LL=1 BC=1 E=3 C=1"},
    {"BadTimesStillReadTheirTimes",
     "1\r\n00:00:05,000 --> 00:00:06,000 X\r\nA\r\n\r\n"  // tail
     "2\r\n00.00.04.000 --> 00.00.07.000\r\nB\r\n\r\n"    // dots
     "3\r\n00:00:06,500 --> 00:00:08,000\r\nC\r\n\r\n"    // overlaps the dotted line
     "4\r\n0:00:09,000 --> 0:00:10,000\r\nD\r\n",         // one-digit hours: no times
     500, 20,
     "B=4 N=1..4 NO=0 T=4000..8000 D=1500..1500 Bad=3 TO=1 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=0 Tr=0 "
     "ML=1 LL=1 BC=1 E=4 C=1"},
    {"TimeAsTextAndGlued",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
     "2\r\n00:00:03,000 --> 00:00:04,000\r\nA\r\nB\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
     500, 20,
     "B=2 N=1..2 NO=0 T=1000..4000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=1 TT=1 Out=0 Emp=0 Ex=0 Tr=0 "
     "ML=5 LL=29 BC=33 E=2 C=1"},
    {"NumberingGapIsNoOverlap",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
     "5\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
     500, 20,
     "B=3 N=1..5 NO=0 T=1000..6000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=0 Tr=0 "
     "ML=1 LL=1 BC=1 E=0 C=1"},
    {"NumberingBackwards",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n3\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
     "2\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
     500, 20,
     "B=3 N=1..3 NO=1 T=1000..6000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=0 Tr=0 "
     "ML=1 LL=1 BC=1 E=1 C=0"},
    {"NumberingBackwardsWithGlued",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nB\r\n9\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n"
     "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n\r\n2\r\n00:00:07,000 --> 00:00:08,000\r\nD\r\n",
     500, 20,
     "B=3 N=1..3 NO=1 T=1000..8000 D=1000..1000 Bad=0 TO=0 Sh=0 Lo=0 Gl=1 TT=0 Out=0 Emp=0 Ex=0 Tr=0 "
     "ML=4 LL=29 BC=32 E=2 C=1"},
    // Limits beyond the spin boxes: 32-bit sums would wrap and miss both faults.
    {"HugeLimitsIn64Bits",
     "1\r\n00:00:01,000 --> 99:99:99,999\r\nA\r\n\r\n2\r\n99:99:99,999 --> 00:00:00,000\r\nB\r\n", INT32_MAX,
     INT32_MAX,
     "B=2 N=1..2 NO=0 T=0..362439999 D=-362439999..362438999 Bad=0 TO=0 Sh=2 Lo=0 Gl=0 TT=0 Out=0 "
     "Emp=0 Ex=0 Tr=0 ML=1 LL=1 BC=1 E=2 C=1"},
    {"NegativeDurationIsShort", "1\r\n00:00:05,000 --> 00:00:01,000\r\nA\r\n", 1, 1,
     "B=1 N=1..1 NO=0 T=1000..5000 D=-4000..-4000 Bad=0 TO=0 Sh=1 Lo=0 Gl=0 TT=0 Out=0 Emp=0 Ex=0 "
     "Tr=0 ML=1 LL=1 BC=1 E=1 C=1"},
    {"NumberAboveInt32IsText", "2147483648\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", 500, 20,
     "B=0 N=-1..-1 NO=0 T=-1..-1 D=0..0 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=1 Emp=0 Ex=0 Tr=0 ML=0 "
     "LL=0 BC=0 E=1 C=1"},
    {"ShortArrowIsText", "1\r\n00:00:01,000 -> 00:00:02,000\r\nA\r\n", 500, 20,
     "B=0 N=-1..-1 NO=0 T=-1..-1 D=0..0 Bad=0 TO=0 Sh=0 Lo=0 Gl=0 TT=0 Out=1 Emp=0 Ex=0 Tr=0 ML=0 "
     "LL=0 BC=0 E=1 C=1"},
};

// The generator names each instance after its row, so every Name must be unique and made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ReporterScan, ::testing::ValuesIn(ReporterCases),
                         [](const ::testing::TestParamInfo<ReporterCase>& I) { return I.param.Name; });

// Every block has the same times 1000..2000, so each block after the first overlaps its
// predecessor: 39999 overlaps, which are the only errors.
TEST(ReporterScanMany, FortyThousandBlocks) {
  std::string Text;
  // Numbers run 1..40000 with a blank after each block, so no numbering or gluing fault is added.
  for (int32_t I = 1; I <= 40000; ++I)
    Text += std::to_string(I) + "\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n\r\n";
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(Text, Count);
  TReporter R;
  ASSERT_TRUE(R.Scan(Lines, Count, 500, 20));
  EXPECT_EQ(R.BlockCount, 40000);
  EXPECT_EQ(R.MaxNumber, 40000);
  EXPECT_EQ(R.TimeOverlaps, 39999);
  EXPECT_EQ(R.ErrorCount, 39999);
}

// Count is 5 while only two lines exist; the scan must stop at the end of the list, leaving
// CurLine at 2 with one block made of a number and a time line.
TEST(ReporterScanMany, CountBeyondTheListIsClamped) {
  const std::vector<std::string> Lines = {"1", "00:00:01,000 --> 00:00:02,000"};
  TReporter R;
  ASSERT_TRUE(R.Scan(Lines, 5, 500, 20));
  EXPECT_EQ(R.BlockCount, 1);
  EXPECT_EQ(R.CurLine, 2);
}

// One question row. IsSrt says whether the text counts as SRT, OpName is the operation's name as
// placed in the question, and Level chooses which faults matter. An empty Want means no question
// is asked.
struct QuestionCase {
  const char* Name;
  bool IsSrt;
  std::string Text;
  const char* OpName;
  uint8_t Level;
  std::string Want;
};
// Prints only the row name in failure messages, as for ReporterCase.
void PrintTo(const QuestionCase& C, std::ostream* Os) { *Os << C.Name; }

class StructQuestion : public TCaseTableTest<QuestionCase> {};

TEST_P(StructQuestion, Table) {
  const QuestionCase& C = GetParam();
  int32_t Count = 0;
  // The same Count is passed for both count arguments of StructErrQuestion.
  const TTextLines Lines = LineCopyOf(C.Text, Count);
  EXPECT_EQ(StructErrQuestion(C.IsSrt, Lines, Count, Count, C.OpName, C.Level), C.Want);
}

// Block 1's text "A", "B" runs straight into number 2 and its time with no blank line between,
// making one glued block.
const std::string Glued =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nB\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nC\r\n";
// Appending "D" then block 3 without a blank glues block 3 onto block 2 as well, so two glued
// blocks.
const std::string TwoGlued = Glued + "D\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\n";
// The time line carries text after the end time.
const std::string BadTime = "1\r\n00:00:01,000 --> 00:00:02,000 x\r\nA\r\n";
// Block 2 starts at 3 s, before block 1 ends at 5 s.
const std::string TimeOverlap =
    "1\r\n00:00:01,000 --> 00:00:05,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:06,000\r\nB\r\n";
// "x" stands outside any block. Block 2's text line is a time line. Number 1 after 2 overlaps the
// numbering, and 1 starts at 3 s, before 2 ends at 6 s. "A", "B" run into block 3, and block 4's
// time has a tail.
const std::string EveryFault =
    "x\r\n\r\n"
    "2\r\n00:00:05,000 --> 00:00:06,000\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
    "1\r\n00:00:03,000 --> 00:00:04,000\r\nA\r\nB\r\n3\r\n00:00:07,000 --> 00:00:08,000\r\n\r\n"
    "4\r\n00:00:09,000 --> 00:00:10,000 bad\r\nC\r\n";
const std::string Clean = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";

// From the rows: level 0 lists only glued blocks, time as text and text outside blocks. Level 2
// leaves a bad time unreported while level 3 reports it. Level 3 leaves a time overlap unreported
// while level 4 reports it, and level 4 lists all six kinds in a fixed order. Non-SRT text of two
// lines gets no question, three lines get one, and level 0 adds the renumbering advice.
const QuestionCase QuestionCases[] = {
    {"GluedBlockBeforeMenuNormalisation", true, Glued, "нормализацию", 1,
     "В тексте замечены структурные ошибки: склееные блоки: 1. Рекомендуется их исправить прежде "
     "чем производить нормализацию. Всё равно хотите продолжить?"},
    {"TwoGluedBlocks", true, TwoGlued, "нормализацию", 1,
     "В тексте замечены структурные ошибки: склееные блоки: 2. Рекомендуется их исправить прежде "
     "чем производить нормализацию. Всё равно хотите продолжить?"},
    {"BadTimeIgnoredByMirroring", true, BadTime, "отражение субтитров", 2, ""},
    {"BadTimeBeforeShift", true, BadTime, "смещение тайминга", 3,
     "В тексте замечены структурные ошибки: некорректное время: 1. Рекомендуется их исправить "
     "прежде чем производить смещение тайминга. Всё равно хотите продолжить?"},
    {"TimeOverlapIgnoredByShift", true, TimeOverlap, "смещение тайминга", 3, ""},
    {"TimeOverlapBeforeStretch", true, TimeOverlap, "сжатие тайминга", 4,
     "В тексте замечены структурные ошибки: пересечение времени: 1. Рекомендуется их исправить "
     "прежде чем производить сжатие тайминга. Всё равно хотите продолжить?"},
    {"EveryFaultInOrder", true, EveryFault, "растяжение тайминга", 4,
     "В тексте замечены структурные ошибки: склееные блоки: 1, время вместо текста: 1, текст вне "
     "блоков: 1, пересечения нумерации блоков: 1, некорректное время: 1, пересечение времени: 1. "
     "Рекомендуется их исправить прежде чем производить растяжение тайминга. Всё равно хотите "
     "продолжить?"},
    {"EveryFaultAtRenumbering", true, EveryFault, "перенумерацию", 0,
     "В тексте замечены структурные ошибки: склееные блоки: 1, время вместо текста: 1, текст вне "
     "блоков: 1. Рекомендуется их исправить прежде чем производить перенумерацию. Всё равно хотите "
     "продолжить?"},
    {"CleanSrtAsksNothing", true, Clean, "смещение тайминга", 4, ""},
    {"NotSrtTwoLinesSilent", false, "a\r\nb\r\n", "нормализацию", 1, ""},
    {"NotSrtThreeLines", false, "a\r\nb\r\nc", "нормализацию", 1,
     "Текст не удалось распознать как субтитры формата srt. Всё равно хотите продолжить?"},
    {"NotSrtRenumberingAdvice", false, "a\r\nb\r\nc", "перенумерацию", 0,
     "Текст не удалось распознать как субтитры формата srt. Воизбежание недоразумений рекомендуется "
     "отключить опцию перенумерции при нормализации. Всё равно хотите продолжить?"},
};

// Named after each row, as for the scan table.
INSTANTIATE_TEST_SUITE_P(Cases, StructQuestion, ::testing::ValuesIn(QuestionCases),
                         [](const ::testing::TestParamInfo<QuestionCase>& I) { return I.param.Name; });

}  // namespace
