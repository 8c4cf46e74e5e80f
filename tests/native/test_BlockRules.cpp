// The error search and the statistics read the same text by the same block
// rules: with one criterion on, "Сначала" and ">" to the end show as many
// errors as the statistics count of that kind. Where the two walks differ
// by their own rules, the row says by how much, by name.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "FndErr.h"
#include "FndErrReporter.h"
#include "LineCopyText.h"
#include "SrtGen.h"

namespace {

struct TMessages : TNullOutput {
  std::vector<std::string> Errors;
  std::string End;
  void ShowMessage(const std::string& Text, TMessKind Kind) override {
    if (Kind == mtError)
      Errors.push_back(Text);
    else
      End = Text;
  }
};

// The criteria a person sets for one kind of error: every box off but one.
enum TCriterion { cNone, cOverlap, cMinDur, cMaxDur, cEmpty, cNumbering, cStruct };

struct TAgreeCase {
  const char* Name;
  std::string Text;
  int32_t MinDurMs;
  int32_t MaxDurSec;
  // The search's walk reads the empty entry after a final line break too,
  // so a last block without text is closed and found empty there; the
  // statistics stop at the last line.
  int LastBlockEmptyAtFinalBreak;
  // The search's overlap criterion also shows a block whose end time lies
  // before its start time; the statistics count it as too short only.
  int EndBeforeStartUnderOverlap;
};
void PrintTo(const TAgreeCase& C, std::ostream* Os) { *Os << C.Name; }

class BlockRulesAgree : public TCaseTableTest<TAgreeCase> {
 protected:
  // Every error message of a whole series with the one criterion on.
  std::vector<std::string> Series(const TTextLines& Lines, TCriterion On) {
    const TAgreeCase& C = GetParam();
    TFindErrCriteria Crit;
    Crit.CheckMinDur = On == cMinDur;
    Crit.MinDur = C.MinDurMs;
    Crit.CheckMaxDur = On == cMaxDur;
    Crit.MaxDurSec = C.MaxDurSec;
    Crit.CheckOverlap = On == cOverlap;
    Crit.CheckMaxLines = Crit.CheckForbidden = false;
    Crit.CheckStruct = On == cStruct;
    Crit.CheckEmpty = On == cEmpty;
    Crit.CheckNumbering = On == cNumbering;
    TMessages Out;
    TFindErr Scanner(&Out);
    bool Shown = Scanner.ScanFromStart(Lines, Crit);
    for (size_t Guard = 0; Shown && Guard <= Lines.size(); ++Guard) Shown = Scanner.ScanNext(Lines, Crit);
    EXPECT_FALSE(Shown) << "the series does not end";
    EXPECT_EQ(Out.End.rfind("Сканирование завершено. ", 0), 0u) << Out.End;
    return Out.Errors;
  }
};

int CountWith(const std::vector<std::string>& Errors, const char* Part, const char* Without = nullptr) {
  int N = 0;
  for (const std::string& E : Errors)
    if (E.find(Part) != std::string::npos && (!Without || E.find(Without) == std::string::npos)) ++N;
  return N;
}

TEST_P(BlockRulesAgree, OnEveryCriterion) {
  const TAgreeCase& C = GetParam();
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(C.Text, Count);
  TReporter R;
  ASSERT_TRUE(R.Scan(Lines, Count, C.MinDurMs, C.MaxDurSec));

  const std::vector<std::string> None = Series(Lines, cNone);
  EXPECT_EQ(CountWith(None, "Некорректно задано время"), R.BadTimes) << "bad times";
  EXPECT_EQ(static_cast<int>(None.size()), R.BadTimes) << "with every box off only bad times show";

  const std::vector<std::string> Overlap = Series(Lines, cOverlap);
  EXPECT_EQ(CountWith(Overlap, "Начальное время блока меньше конечного времени предыдущего блока"),
            R.TimeOverlaps)
      << "overlaps";
  EXPECT_EQ(CountWith(Overlap, "Конечное время блока меньше его начального времени"),
            C.EndBeforeStartUnderOverlap)
      << "end before start";

  const std::vector<std::string> Short = Series(Lines, cMinDur);
  EXPECT_EQ(CountWith(Short, "имеет нулевую длину") + CountWith(Short, "имеет отрицательное значение") +
                CountWith(Short, "Слишком маленький промежуток"),
            R.TooShort)
      << "too short";

  EXPECT_EQ(CountWith(Series(Lines, cMaxDur), "Слишком большой промежуток"), R.TooLong) << "too long";
  EXPECT_EQ(CountWith(Series(Lines, cEmpty), "Пустой блок (текст отсутствует)"),
            R.EmptyBlocks + C.LastBlockEmptyAtFinalBreak)
      << "empty blocks";
  EXPECT_EQ(CountWith(Series(Lines, cNumbering), "Некорректная нумерация блоков"), R.NumberOverlaps)
      << "number overlaps";

  const std::vector<std::string> Struct = Series(Lines, cStruct);
  EXPECT_EQ(CountWith(Struct, "Текст вне блоков"), R.TextOutside) << "text outside";
  EXPECT_EQ(CountWith(Struct, "задано время в формате srt", "склеены"), R.TimeAsText) << "time as text";
  EXPECT_EQ(CountWith(Struct, "склеены два соседних блока"), R.GluedBlocks) << "glued";
}

const char* const T12 = "00:00:01,000 --> 00:00:02,000";

std::string Blk(int N, const std::string& Times, const std::string& Text) {
  return std::to_string(N) + "\r\n" + Times + "\r\n" + Text + "\r\n\r\n";
}

const TAgreeCase AgreeCases[] = {
    {"Empty", "", 500, 20, 0, 0},
    {"Clean", MakeSrtText(300, 5), 100, 20, 0, 0},
    {"GeneratedCorpus", MakeSrtCorpus(3000, 11), 100, 20, 0, 0},
    {"TimeLineShapes",
     Blk(1, "0:00:01,000 --> 00:00:02,000", "A") +           // arrow at 12: a block, no times
         Blk(2, "00:00:03,000 --> 00:00:09,000 x", "B") +    // a tail: bad, its times still taken
         Blk(3, "00:00:05,000 --> 00:00:06,000", "C") +      // so this one overlaps
         Blk(4, "00.00.07,000 --> 00:00:08,000", "D") +      // dots: bad shape
         Blk(5, "00:00:08,000  --> 00:00:09,000", "E") +     // arrow one off: bad, no times
         Blk(6, "00:00:10,000 --> 00:00:11,0000", "F") +     // a fourth digit is a tail
         Blk(7, "00:00:12,000 --> 00:00:13,000 \t ", "G") +  // trailing blanks are none
         Blk(8, "1:2:3,456    --> 00:00:14,000", "H") +      // lenient times: bad shape, times taken
         Blk(9, "00:00:20,000 --> 00:00:21,000", "I"),
     500, 20, 0, 0},
    {"Durations",
     Blk(1, "00:00:01,000 --> 00:00:01,500", "equal to the minimum") +
         Blk(2, "00:00:01,500 --> 00:00:21,500", "equal to the maximum, from the previous end") +
         Blk(3, "00:00:21,499 --> 00:00:21,998", "short and overlapping") +
         Blk(4, "00:00:22,000 --> 00:00:42,001", "long") + Blk(5, "00:00:43,000 --> 00:00:43,000", "zero") +
         Blk(6, "00:00:50,000 --> 00:00:45,000", "end before start") +
         Blk(7, "00:00:40,000 --> 00:00:39,000", "overlapping, end before start"),
     500, 20, 0, 1},
    {"LimitsBeyond32Bits",  // start + minimum and the longest time in ms do not fit 32 bits
     Blk(1, "00:00:01,000 --> 99:59:59,999", "A") + Blk(2, "99:00:00,000 --> 99:00:00,001", "B"), INT32_MAX,
     3000000, 0, 0},
    {"EmptyBlocks",
     "1\r\n" + std::string(T12) + "\r\n\r\n" + Blk(2, T12, "A") + "3\r\n" + T12 + "\r\n   \r\n" + "4\r\n" +
         T12,  // the last block without a break after it
     0, 20, 0, 0},
    {"EmptyLastBlockBeforeFinalBreak", Blk(1, T12, "A") + "2\r\n" + T12 + "\r\n", 0, 20, 1, 0},
    {"EmptyLastBlockAfterLoneCr", Blk(1, T12, "A") + "2\r\n" + T12 + "\r", 0, 20, 0, 0},
    {"TimeAmongText",
     "1\r\n" + std::string(T12) + "\r\n" + T12 + "\r\nA\r\n" + T12 + "\r\n\r\n" +  // first and third
         "2\r\n" + T12 + "\r\nA\r\n" + T12 + "\r\n\r\n" +                          // second
         "3\r\n" + T12 + "\r\nA\r\nB\r\n4\r\n" + T12 + "\r\nC\r\n\r\n" +           // glued by its number
         "5\r\n" + T12 + "\r\nA\r\n0:00:01,000 --> 00:00:02,000\r\n",              // arrow at 12: text
     0, 20, 0, 0},
    {"TextOutside",
     "note\r\nmore\r\n\r\n\r\nagain\r\n" + Blk(1, T12, "A") +  // two runs, one with two lines
         "tail\r\n2\r\n" + T12 + "\r\nB\r\n\r\n" +             // a block right after outside text
         " 3\r\n" + T12 + "\r\nC\r\n\r\n" +                    // a leading blank: no number line
         "4 \t\r\n" + T12 + "\r\nD\r\n\r\n" +                  // trailing blanks: a number line
         "99999999999\r\n" + T12 + "\r\nE\r\n\r\n" +           // too large for a number
         "5\r\nno arrow\r\n\r\n" + "6\r\n",                    // no time line below, or no line at all
     0, 20, 0, 0},
    {"Numbering",
     Blk(1, T12, "A") + Blk(3, T12, "B") + Blk(2, T12, "C") + Blk(2, T12, "D") + Blk(0, T12, "E") +
         Blk(7, T12, "F"),
     0, 20, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, BlockRulesAgree, ::testing::ValuesIn(AgreeCases),
                         [](const ::testing::TestParamInfo<TAgreeCase>& I) {
                           return std::string(I.param.Name);
                         });

}  // namespace
