/*
 * Tests TFindErr, which scans subtitle text split into lines, through TRecordedOutput, a fake
 * TFindErrOutput that records the caret, the top line, messages and failure boxes, and counts
 * beeps, focus calls and status refreshes. A parameterized table runs ScanFromStart and then zero
 * to two ScanNext calls, and checks the last message, its kind, the caret and SkippedCount.
 * Further fixtures cover a series of errors, starting from a given line, the scroll position,
 * beeping, reloading criteria, caught failures, and resuming after edits flagged by TextChanged.
 * The file also checks that LineKey agrees with SameTextBuf on letter case, checks IsSrtTimeLine,
 * and checks that generated text scans with no errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "SrtGen.h"
#include "FndErr.h"
#include "MyStrUnit.h"

namespace {

// Every call the scanner makes on its output lands here. Caret and Top start at -1, so a test can
// tell that the caret or the view was never moved, as the table's end-message cases expect.
struct TRecordedOutput : TFindErrOutput {
  int32_t Caret = -1, Top = -1;
  int Beeps = 0, Focus = 0, Status = 0;
  bool ContinueEnabled = true;
  std::vector<std::string> Messages;
  std::vector<TMessKind> Kinds;
  std::vector<std::string> Failures;
  // When set, RefreshStatus throws, so FailureIsCaughtAndReported can check that the scanner
  // catches the exception and reports it through ShowFailureBox.
  bool ThrowOnStatus = false;

  void CaretToLine(int32_t Line) override { Caret = Line; }
  void SetTopLine(int32_t Line) override { Top = Line; }
  void RefreshStatus() override {
    ++Status;
    // The counter goes up before the throw, so Status also counts the call that failed.
    if (ThrowOnStatus) throw std::runtime_error("status");
  }
  void ShowMessage(const std::string& Text, TMessKind Kind) override {
    Messages.push_back(Text);
    Kinds.push_back(Kind);
  }
  void ShowFailureBox(const std::string& Text) override { Failures.push_back(Text); }
  void SetContinueEnabled(bool Enabled) override { ContinueEnabled = Enabled; }
  void FocusEditor() override { ++Focus; }
  void Beep() override { ++Beeps; }
  // Gives an empty string when nothing was shown, so a call that only beeps can be compared
  // against an empty message.
  std::string Last() const { return Messages.empty() ? std::string() : Messages.back(); }
};

// Done opens every end-of-scan message. NoErrors is the whole message when no error is found.
// Renumber is appended to NoErrors only in the Numbering125 case, where block numbers jump from 2
// to 5.
const std::string Done = "Сканирование завершено. ";
const std::string NoErrors = "Сканирование завершено. Ошибок не найдено.";
const std::string Renumber =
    "\r\nЗамечно нарушение упорядоченности нумерации блоков (не является ошибкой) - "
    "рекомендуется выполнить ренумерацию (необязательно).";

// Builds one block: the number, the time line, an optional text line, then a blank line. For
// example, Block(1, T12, "A") gives four lines: index 0 holds "1", 1 the times, 2 "A" and 3 the
// blank line. With empty Text the block has three lines, which the empty-block cases rely on.
std::string Block(int N, const char* Times, const char* Text) {
  std::string S = std::to_string(N) + "\r\n" + Times + "\r\n";
  if (*Text) S += std::string(Text) + "\r\n";
  return S + "\r\n";
}

// SetUp fills CaseTable through MakeCaseTable before each test, so the case-insensitive matching
// checked below has its table ready.
class FndErrTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
  TRecordedOutput Out;
  // Members are built in declaration order, so Out already exists when Scanner takes its address.
  TFindErr Scanner{&Out};
  TFindErrCriteria Crit;
  std::vector<std::string> Lines;

  // Load only replaces Lines and leaves the scanner unaware of it. Edit also sets TextChanged, so
  // the next ScanNext resynchronizes with the new text instead of going on blindly.
  void Load(const std::string& Text) { Lines = SplitSrtLines(Text); }
  void Edit(const std::string& Text) {
    Load(Text);
    Scanner.TextChanged = true;
  }
  // These pass the fixture's Lines and Crit. The tests expect true when an error was shown and
  // false when the end message or a beep came instead.
  bool First() { return Scanner.ScanFromStart(Lines, Crit); }
  bool Next() { return Scanner.ScanNext(Lines, Crit); }
  bool From(int32_t L) { return Scanner.ScanFromLine(L, Lines, Crit); }
};

// The test compares with >=, so the enumerators must stay in this order.
enum TAction { aFirst, aFirstNext, aFirstNextNext };

// Caret is a zero-based line index, while Message uses one-based numbers: a caret of 1 goes with
// "Строка 2". Skipped is the expected SkippedCount after all the calls of Action.
struct ScanCase {
  const char* Name;
  std::string Text;
  TFindErrCriteria Crit;
  TAction Action;
  std::string Message;
  int32_t Caret;  // -1: the caret is not moved (end message)
  int32_t Skipped;
};

// Starts from the default criteria and applies one change. The captureless lambdas at the call
// sites convert to this function pointer.
TFindErrCriteria With(void (*Set)(TFindErrCriteria&)) {
  TFindErrCriteria C;
  Set(C);
  return C;
}

// A valid time line spanning 1000 ms. The table shows that the defaults reject 499 ms (TooShort)
// and accept 500 ms (ExactlyShortest).
const char* const T12 = "00:00:01,000 --> 00:00:02,000";

std::vector<ScanCase> ScanCases() {
  // Each named set turns on one check over the defaults. The messages show that MaxLines defaults
  // to 2 and that with CheckMaxDur 20000 ms passes while 20125 ms fails.
  const TFindErrCriteria Dflt;
  const TFindErrCriteria MaxDur = With([](TFindErrCriteria& C) { C.CheckMaxDur = true; });
  const TFindErrCriteria Empty = With([](TFindErrCriteria& C) { C.CheckEmpty = true; });
  const TFindErrCriteria Numbering = With([](TFindErrCriteria& C) { C.CheckNumbering = true; });
  const TFindErrCriteria Lines2 = With([](TFindErrCriteria& C) { C.CheckMaxLines = true; });
  const TFindErrCriteria Lines0 = With([](TFindErrCriteria& C) {
    C.CheckMaxLines = true;
    // With zero lines allowed, a single text line already exceeds the limit (ZeroLinesAllowed).
    C.MaxLines = 0;
  });
  const TFindErrCriteria Forbid = With([](TFindErrCriteria& C) {
    C.CheckForbidden = true;
    // Items are separated by commas, blanks around an item are dropped, and the empty item between
    // ",," is ignored. ForbiddenListOrder reports "]" although "<I>" and "[" come earlier in the
    // text, so the list's order decides. The message quotes the item as written in the list, not
    // as it appears in the text.
    C.Forbidden = " ], <i> ,, [ , абв";
  });
  // Error messages start with E, followed by the one-based line number and, inside a block, the
  // block number.
  const std::string E = "Ошибка! Строка ";
  return {
      {"EmptyText", "", Dflt, aFirst, NoErrors, -1, 0},
      {"OnlyBlankLines", "\r\n \r\n\t\r\n", Dflt, aFirst, NoErrors, -1, 0},
      {"OutsideThenNext", "hello\r\nworld\r\n\r\n" + Block(1, T12, "A"), Dflt, aFirstNext,
       Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 0, 1},
      {"OutsideOnce", "hello\r\nworld\r\nagain\r\n\r\n" + Block(1, T12, "A"), Dflt, aFirst,
       E + "1. Нарушение структуры субтитров. Текст вне блоков.", 0, 0},
      {"OutsideAgainAfterBlank", "hello\r\nworld\r\n\r\nagain\r\n\r\n" + Block(1, T12, "A"), Dflt, aFirstNext,
       E + "4. Нарушение структуры субтитров. Текст вне блоков.", 3, 1},
      {"OneDigitHour", Block(1, "0:00:01,000 --> 0:00:02,000", "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
      {"TextAfterTimes", Block(1, "00:00:01,000 --> 00:00:02,000 x", "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
      {"BadTimeKeepsTimesForOverlap",
       Block(1, "00:00:01,000 --> 00:00:05,000 x", "A") + Block(2, "00:00:03,000 --> 00:00:06,000", "B"),
       Dflt, aFirstNext, E + "6 Блок №2. Начальное время блока меньше конечного времени предыдущего блока.",
       5, 1},
      {"ZeroLength", Block(1, "00:00:01,000 --> 00:00:01,000", "A"), Dflt, aFirst,
       E + "2 Блок №1. Промежуток между начальным и конечным временем блока имеет нулевую длину.", 1, 0},
      {"TooShort", Block(1, "00:00:01,000 --> 00:00:01,499", "A"), Dflt, aFirst,
       E + "2 Блок №1. Слишком маленький промежуток между начальным и конечным временем блока. "
           "Промежуток составляет всего 499 миллисекунд.",
       1, 0},
      {"ExactlyShortest", Block(1, "00:00:01,000 --> 00:00:01,500", "A"), Dflt, aFirst, NoErrors, -1, 0},
      {"Overlap",
       Block(1, "00:00:01,000 --> 00:00:03,000", "A") + Block(2, "00:00:02,999 --> 00:00:04,000", "B"), Dflt,
       aFirst, E + "6 Блок №2. Начальное время блока меньше конечного времени предыдущего блока.", 5, 0},
      {"TouchingIsNoOverlap",
       Block(1, "00:00:01,000 --> 00:00:03,000", "A") + Block(2, "00:00:03,000 --> 00:00:04,000", "B"), Dflt,
       aFirst, NoErrors, -1, 0},
      {"EndBeforeStart",
       Block(1, "00:00:05,000 --> 00:00:04,000", "A") + Block(2, "00:00:06,000 --> 00:00:07,000", "B"), Dflt,
       aFirstNext, Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 1, 1},
      {"NegativeWithoutOverlap", Block(1, "00:00:05,000 --> 00:00:04,000", "A"),
       With([](TFindErrCriteria& C) { C.CheckOverlap = false; }), aFirst,
       E + "2 Блок №1. Промежуток между начальным и конечным временем блока имеет отрицательное "
           "значение (начальное время превышает конечное).",
       1, 0},
      {"TooLongHalf", Block(1, "00:00:00,000 --> 00:00:25,500", "A"), MaxDur, aFirst,
       E + "2 Блок №1. Слишком большой промежуток между начальным и конечным временем блока. "
           "Промежуток составляет 25500 миллисекунд (25.5 сек).",
       1, 0},
      {"TooLongWhole", Block(1, "00:00:00,000 --> 00:00:30,000", "A"), MaxDur, aFirst,
       E + "2 Блок №1. Слишком большой промежуток между начальным и конечным временем блока. "
           "Промежуток составляет 30000 миллисекунд (30 сек).",
       1, 0},
      {"TooLongRounded", Block(1, "00:00:00,000 --> 00:00:20,125", "A"), MaxDur, aFirst,
       E + "2 Блок №1. Слишком большой промежуток между начальным и конечным временем блока. "
           "Промежуток составляет 20125 миллисекунд (20.13 сек).",
       1, 0},
      {"TooLongWithoutMinDur", Block(1, "00:00:00,000 --> 00:00:21,000", "A"), With([](TFindErrCriteria& C) {
         // The maximum-span check still fires with the minimum-span check off.
         C.CheckMaxDur = true;
         C.CheckMinDur = false;
       }),
       aFirst,
       E + "2 Блок №1. Слишком большой промежуток между начальным и конечным временем блока. "
           "Промежуток составляет 21000 миллисекунд (21 сек).",
       1, 0},
      {"ExactlyLongest", Block(1, "00:00:00,000 --> 00:00:20,000", "A"), MaxDur, aFirst, NoErrors, -1, 0},
      {"EmptyBlock", Block(1, T12, "") + Block(2, "00:00:03,000 --> 00:00:04,000", "B"), Empty, aFirst,
       E + "3. Пустой блок (текст отсутствует).", 2, 0},
      {"EmptyLastBlockClosedByFinalBreak", "1\r\n" + std::string(T12) + "\r\n", Empty, aFirst,
       E + "3. Пустой блок (текст отсутствует).", 2, 0},
      {"EmptyLastBlockNeverClosed", "1\r\n" + std::string(T12), Empty, aFirst, NoErrors, -1, 0},
      {"Numbering125",
       Block(1, T12, "A") + Block(2, "00:00:03,000 --> 00:00:04,000", "B") +
           Block(5, "00:00:05,000 --> 00:00:06,000", "C"),
       Dflt, aFirst, NoErrors + Renumber, -1, 0},
      {"Numbering132Off",
       Block(1, T12, "A") + Block(3, "00:00:03,000 --> 00:00:04,000", "B") +
           Block(2, "00:00:05,000 --> 00:00:06,000", "C"),
       Dflt, aFirst, NoErrors, -1, 0},
      {"Numbering132On",
       Block(1, T12, "A") + Block(3, "00:00:03,000 --> 00:00:04,000", "B") +
           Block(2, "00:00:05,000 --> 00:00:06,000", "C"),
       Numbering, aFirst,
       E + "9 Блок №2. Некорректная нумерация блоков - номер текущего блока (2) меньше или равен "
           "номеру предыдущего блока.",
       8, 0},
      {"NumberingGapWithTextOutside",
       "x\r\n\r\n" + Block(1, T12, "A") + Block(5, "00:00:03,000 --> 00:00:04,000", "B"),
       With([](TFindErrCriteria& C) { C.CheckStruct = false; }), aFirst, NoErrors, -1, 0},
      {"TooManyLines", "1\r\n" + std::string(T12) + "\r\na\r\nb\r\nc\r\nd\r\ne\r\n", Lines2, aFirstNext,
       Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 4, 1},
      {"TooManyLinesText", "1\r\n" + std::string(T12) + "\r\na\r\nb\r\nc\r\nd\r\ne\r\n", Lines2, aFirst,
       E + "5 Блок №1. Число строк текста больше, чем разрешено вашими настройками поиска ошибок "
           "(превышает 2).",
       4, 0},
      {"ZeroLinesAllowed", Block(1, T12, "a"), Lines0, aFirst,
       E + "3 Блок №1. Число строк текста больше, чем разрешено вашими настройками поиска ошибок "
           "(превышает 0).",
       2, 0},
      {"TimeAsFirstText", "1\r\n" + std::string(T12) + "\r\n" + T12 + "\r\n", Dflt, aFirst,
       E + "3 Блок №1. Нарушение структуры субтитров. В качестве текста задано время в формате srt.", 2, 0},
      {"GluedBlocks", "1\r\n" + std::string(T12) + "\r\na\r\n2\r\n" + T12 + "\r\nb\r\n", Lines2, aFirstNext,
       Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 4, 1},
      {"GluedBlocksText", "1\r\n" + std::string(T12) + "\r\na\r\n2\r\n" + T12 + "\r\nb\r\n", Lines2, aFirst,
       E + "5 Блок №1. Нарушение структуры субтитров. В качестве текста задано время в формате srt. "
           "Возможно, у вас склеены два соседних блока (блоки должны быть отделены друг от друга "
           "пустой строкой).",
       4, 0},
      {"ForbiddenListOrder", Block(1, T12, "x <I>y [z ]"), Forbid, aFirst,
       E + "3 Блок №1. В тексте найден запрещённый вами символ \"]\".", 2, 0},
      {"ForbiddenCaseIgnored", Block(1, T12, "x <I>y"), Forbid, aFirst,
       E + "3 Блок №1. В тексте найден запрещённый вами набор символов \"<i>\".", 2, 0},
      {"ForbiddenCyrillicCase", Block(1, T12, "xАБВ"), Forbid, aFirst,
       E + "3 Блок №1. В тексте найден запрещённый вами набор символов \"абв\".", 2, 0},
      {"ForbiddenOutside", "[x]\r\n\r\n" + Block(1, T12, "A"), With([](TFindErrCriteria& C) {
         C.CheckForbidden = true;
         C.CheckStruct = false;
       }),
       aFirst, E + "1. В тексте найден запрещённый вами символ \"[\".", 0, 0},
      {"ForbiddenNotInNumberOrTime", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n",
       With([](TFindErrCriteria& C) {
         // Every item occurs in the number and time lines but not in the text "A". The clean
         // result shows that those lines are not searched.
         C.CheckForbidden = true;
         C.Forbidden = "1,:";
       }),
       aFirst, NoErrors, -1, 0},
      {"ForbiddenBlanksOnly", Block(1, T12, "a b"), With([](TFindErrCriteria& C) {
         // Items made only of blanks are dropped, so "a b" passes.
         C.CheckForbidden = true;
         C.Forbidden = " , ,";
       }),
       aFirst, NoErrors, -1, 0},
      {"ForbiddenInnerBlank", Block(1, T12, "xa by c"), With([](TFindErrCriteria& C) {
         // Blanks inside an item are kept: " a b " becomes "a b". The text also holds "c", yet
         // Next ends with one skipped error, so a line yields a single report.
         C.CheckForbidden = true;
         C.Forbidden = " a b ,, c";
       }),
       aFirstNext, Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 2, 1},
      {"ForbiddenInnerBlankText", Block(1, T12, "xa by c"), With([](TFindErrCriteria& C) {
         // Same input as above. Here the reported item is "a b", the first match in the list's
         // order.
         C.CheckForbidden = true;
         C.Forbidden = " a b ,, c";
       }),
       aFirst, E + "3 Блок №1. В тексте найден запрещённый вами набор символов \"a b\".", 2, 0},
      // Items sharing a first letter: the list's order decides, a failed
      // match at one place does not hide a later one.
      {"ForbiddenSharedFirstLetter", Block(1, T12, "xa aB"), With([](TFindErrCriteria& C) {
         // In "xa aB", "a" occurs first, but "ab" is reported because it comes first in the list.
         // The failed try at "a " does not stop the later "aB" from matching.
         C.CheckForbidden = true;
         C.Forbidden = "ab,a";
       }),
       aFirst, E + "3 Блок №1. В тексте найден запрещённый вами набор символов \"ab\".", 2, 0},
      {"ForbiddenLongerItemMissing", Block(1, T12, "abx a"), With([](TFindErrCriteria& C) {
         // "abc" never matches in full and "Ёa" is absent. The trimmed " a" then matches, and the
         // message names "a".
         C.CheckForbidden = true;
         C.Forbidden = "abc,Ёa, a";
       }),
       aFirst, E + "3 Блок №1. В тексте найден запрещённый вами символ \"a\".", 2, 0},
      {"ForbiddenAtTheLineEnd", Block(1, T12, "xyzЁ"), With([](TFindErrCriteria& C) {
         // "zёq" runs past the end of the line. The single-letter item still matches the capital
         // at the last position.
         C.CheckForbidden = true;
         C.Forbidden = "zёq,ё";
       }),
       aFirst, E + "3 Блок №1. В тексте найден запрещённый вами символ \"ё\".", 2, 0},
      {"ForbiddenAfterZeroByte", "1\r\n" + std::string(T12) + "\r\n" + std::string("x\0y]", 4) + "\r\n",
       Forbid, aFirst, E + "3 Блок №1. В тексте найден запрещённый вами символ \"]\".", 2, 0},
      // Bad input: each an error message or a clean pass on the right line.
      {"LettersInTime", Block(1, "ab:cd:ef,ghi --> 00:00:02,000", "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
      {"MissingMs", "1\r\n00:00:01 --> 00:00:02\r\nA\r\n", Dflt, aFirst,
       E + "1. Нарушение структуры субтитров. Текст вне блоков.", 0, 0},
      {"ShortArrow", "1\r\n00:00:01,000 -> 00:00:02,000\r\nA\r\n", Dflt, aFirst,
       E + "1. Нарушение структуры субтитров. Текст вне блоков.", 0, 0},
      {"HugeHours", Block(1, "1193:02:47,296 --> 1193:02:48,000", "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
      {"HugeDigitRun", Block(1, "99999999999:00:01,000 --> 00:00:02,000", "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
      {"Bom", "\xEF\xBB\xBF" + Block(1, T12, "A") + Block(2, "00:00:03,000 --> 00:00:04,000", "B"), Dflt,
       aFirstNext, Done + "Новых ошибок не найдено. Пропущено ошибок: 1.", 0, 1},
      {"BomText", "\xEF\xBB\xBF" + Block(1, T12, "A"), Dflt, aFirst,
       E + "1. Нарушение структуры субтитров. Текст вне блоков.", 0, 0},
      {"HugeNumberLine", std::string(100000, '7') + "\r\n" + T12 + "\r\nA\r\n", Dflt, aFirst,
       E + "1. Нарушение структуры субтитров. Текст вне блоков.", 0, 0},
      {"HugeTextLine", Block(1, T12, "").substr(0, 33) + std::string(100000, 'x') + "\r\n", Forbid, aFirst,
       NoErrors, -1, 0},
      {"HugeTimeLine", Block(1, (std::string(T12) + std::string(100000, 'z')).c_str(), "A"), Dflt, aFirst,
       E + "2 Блок №1. Некорректно задано время.", 1, 0},
  };
}

// gtest prints only the case name for a failing parameter instead of dumping the struct.
void PrintTo(const ScanCase& C, std::ostream* Os) { *Os << C.Name; }

class FndErrScanTableTest : public FndErrTest, public ::testing::WithParamInterface<ScanCase> {};

// Load does not set TextChanged, because the scanner is new for each case. Its first scan picks up
// Crit without OptionsChanged.
TEST_P(FndErrScanTableTest, MessageCaretAndSkipped) {
  const ScanCase& C = GetParam();
  Load(C.Text);
  Crit = C.Crit;
  First();
  // Relies on TAction's order: aFirstNext runs one extra ScanNext and aFirstNextNext runs two.
  if (C.Action >= aFirstNext) Next();
  if (C.Action >= aFirstNextNext) Next();
  EXPECT_EQ(Out.Last(), C.Message);
  ASSERT_FALSE(Out.Kinds.empty());
  // The expected kind comes from the message itself: text starting with the error prefix must be
  // mtError, and anything else mtInformation.
  EXPECT_EQ(int(Out.Kinds.back()), int(C.Message.rfind("Ошибка!", 0) == 0 ? mtError : mtInformation));
  EXPECT_EQ(Out.Caret, C.Caret);
  EXPECT_EQ(Scanner.SkippedCount(), C.Skipped);
  // No table case is expected to beep or raise a failure box.
  EXPECT_EQ(Out.Beeps, 0);
  EXPECT_TRUE(Out.Failures.empty());
}

// Test names come from Name, so each case name must be unique and usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Table, FndErrScanTableTest, ::testing::ValuesIn(ScanCases()),
                         [](const ::testing::TestParamInfo<ScanCase>& I) {
                           return std::string(I.param.Name);
                         });

TEST_F(FndErrTest, SeriesCountsShownAndPassedOverErrors) {
  Load("a\r\n\r\nb\r\n\r\nc\r\n\r\n" + Block(1, T12, "A"));
  EXPECT_TRUE(First());
  EXPECT_EQ(Out.Caret, 0);
  EXPECT_TRUE(Scanner.CanContinue);
  EXPECT_TRUE(Out.ContinueEnabled);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 2);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 4);
  EXPECT_FALSE(Next());
  EXPECT_EQ(Out.Last(), Done + "Новых ошибок не найдено. Пропущено ошибок: 3.");
  EXPECT_FALSE(Scanner.CanContinue);
  EXPECT_FALSE(Out.ContinueEnabled);
  EXPECT_EQ(Out.Focus, 3);
  EXPECT_EQ(Out.Status, 3);
}

TEST_F(FndErrTest, FromLineCountsErrorsAbove) {
  std::string Text;
  for (int I = 0; I < 100; ++I) Text += I % 2 ? "\r\n" : "x\r\n";
  Text += Block(1, T12, "A");
  Load(Text);
  EXPECT_FALSE(From(100));
  EXPECT_EQ(Out.Last(), Done + "От строки 101 до конца текста ошибок не найдено. Пропущено ошибок: 50.");
  // From a line inside a stretch: the stretch is reported where the scan starts.
  Load("a\r\nb\r\nc\r\n\r\n" + Block(1, T12, "A"));
  EXPECT_TRUE(From(1));
  EXPECT_EQ(Out.Caret, 1);
  EXPECT_EQ(Scanner.SkippedCount(), 1);
}

TEST_F(FndErrTest, ScrollRule) {
  // Previous block 5 lines above the error.
  Load(Block(1, T12, "A") + Block(2, "00:00:01,500 --> 00:00:04,000", "B"));
  First();
  EXPECT_EQ(Out.Caret, 5);
  EXPECT_EQ(Out.Top, 0);

  // Error 12 lines below the previous block, 2 below its own block start.
  std::string Long = "1\r\n" + std::string(T12) + "\r\n";
  for (int I = 0; I < 8; ++I) Long += "t\r\n";
  Long += "\r\n" + Block(2, "00:00:03,000 --> 00:00:03,100", "B");
  Load(Long);
  First();
  EXPECT_EQ(Out.Caret, 12);
  EXPECT_EQ(Out.Top, 11);

  // Error 12 lines into its block: the error line itself.
  std::string Deep = "1\r\n" + std::string(T12) + "\r\n";
  for (int I = 0; I < 10; ++I) Deep += "t\r\n";
  Deep += "[\r\n";
  Load(Deep);
  Crit.CheckForbidden = true;
  // Crit changed after the earlier scans, and only OptionsChanged makes the scanner read it again.
  Scanner.OptionsChanged = true;
  First();
  EXPECT_EQ(Out.Caret, 12);
  EXPECT_EQ(Out.Top, 12);
}

// "junk" has no line end and becomes the last line, index 4. An error on the last line leaves
// nothing to continue, so CanContinue goes false.
TEST_F(FndErrTest, ErrorOnLastEntryLeavesNoContinuation) {
  Load(Block(1, T12, "A") + "junk");
  EXPECT_TRUE(First());
  EXPECT_EQ(Out.Caret, 4);
  EXPECT_FALSE(Scanner.CanContinue);
  EXPECT_FALSE(Out.ContinueEnabled);
}

// Next before any First only beeps. After a clean First, setting TextChanged by hand still leaves
// nothing to continue: Next beeps again and shows no message.
TEST_F(FndErrTest, NextWithNothingToContinueOnlyBeeps) {
  Load(Block(1, T12, "A"));
  EXPECT_FALSE(Next());
  EXPECT_EQ(Out.Beeps, 1);
  EXPECT_TRUE(Out.Messages.empty());
  First();
  ASSERT_EQ(Out.Messages.size(), 1u);
  Scanner.TextChanged = true;
  EXPECT_FALSE(Next());
  EXPECT_EQ(Out.Beeps, 2);
  EXPECT_EQ(Out.Messages.size(), 1u);
}

// An empty line list and a start index past the four lines of the block both beep without a
// message.
TEST_F(FndErrTest, NoEntriesOrStartBeyondEndBeeps) {
  Lines.clear();
  EXPECT_FALSE(First());
  EXPECT_EQ(Out.Beeps, 1);
  Load(Block(1, T12, "A"));
  EXPECT_FALSE(From(5));
  EXPECT_EQ(Out.Beeps, 2);
  EXPECT_TRUE(Out.Messages.empty());
}

// Turning on CheckMaxDur is ignored until OptionsChanged is set. Then the 30000 ms span is
// reported and the scanner clears the flag.
TEST_F(FndErrTest, CriteriaReadOnlyWhenChanged) {
  Load(Block(1, "00:00:00,000 --> 00:00:30,000", "A"));
  First();
  EXPECT_EQ(Out.Last(), NoErrors);
  Crit.CheckMaxDur = true;
  First();
  EXPECT_EQ(Out.Last(), NoErrors);
  Scanner.OptionsChanged = true;
  EXPECT_TRUE(First());
  EXPECT_EQ(Out.Caret, 1);
  EXPECT_FALSE(Scanner.OptionsChanged);
}

// The throw from RefreshStatus is caught. Exactly one failure box appears, no message is shown,
// and CanContinue stays true.
TEST_F(FndErrTest, FailureIsCaughtAndReported) {
  Load("x\r\n");
  Out.ThrowOnStatus = true;
  EXPECT_FALSE(First());
  ASSERT_EQ(Out.Failures.size(), 1u);
  EXPECT_EQ(Out.Failures[0],
            "Сбой программы в процессе поиска ошибок! Поиск остановлен. Для устранения ошибки "
            "обратитесь к разработчику");
  EXPECT_TRUE(Out.Messages.empty());
  EXPECT_TRUE(Scanner.CanContinue);
}

// Three errors: text outside blocks (line 0), overlap (block 2), overlap (block 4).
const std::string ThreeErrors =
    "x\r\n\r\n" + Block(1, "00:00:01,000 --> 00:00:03,000", "A") +
    Block(2, "00:00:02,000 --> 00:00:04,000", "B") + Block(3, "00:00:05,000 --> 00:00:06,000", "C") +
    Block(4, "00:00:05,500 --> 00:00:07,000", "D") + Block(5, "00:00:08,000 --> 00:00:09,000", "E");
// Lines: 0 x, 2 "1", 6 "2", 7 its time, 10 "3", 14 "4", 15 its time, 18 "5", 20 "E".

std::string Replace(std::string S, const std::string& From, const std::string& To) {
  const size_t P = S.find(From);
  return P == std::string::npos ? S : S.replace(P, From.size(), To);
}

class FndErrResyncTest : public FndErrTest {
 protected:
  void SetUp() override {
    FndErrTest::SetUp();
    Load(ThreeErrors);
    First();
    Next();
    ASSERT_EQ(Out.Caret, 7);
  }
};

TEST_F(FndErrResyncTest, EditBelowContinues) {
  Edit(Replace(ThreeErrors, "E\r\n", "E changed\r\n"));
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 15);
  EXPECT_EQ(Scanner.SkippedCount(), 2);
  EXPECT_EQ(Out.Last(),
            "Ошибка! Строка 16 Блок №4. Начальное время блока меньше конечного "
            "времени предыдущего блока.");
  EXPECT_FALSE(Scanner.TextChanged);
}

TEST_F(FndErrResyncTest, CaseTrailingBlanksAndBlankRunsAboveAreNoChange) {
  std::string T = Replace(ThreeErrors, "x\r\n", "X  \r\n");
  T = Replace(T, "A\r\n\r\n", "a\t\r\n\r\n \r\n\r\n");  // two more blank lines
  T = "\r\n" + T;                                       // and one before the text
  Edit(T);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 18);
  EXPECT_EQ(Scanner.SkippedCount(), 2);
  // The block state was kept: the next error is the overlap of block 4.
  EXPECT_EQ(Out.Last(),
            "Ошибка! Строка 19 Блок №4. Начальное время блока меньше конечного "
            "времени предыдущего блока.");
  EXPECT_FALSE(Next());
  EXPECT_EQ(Out.Last(), Done + "Новых ошибок не найдено. Пропущено ошибок: 3.");
}

TEST_F(FndErrTest, ShorterBlankRunKeepsTheViewAboveTheError) {
  // After the edit the kept block line indexes (12 and 16) lie below the
  // error on line 9: the view starts at the error line.
  Crit.CheckForbidden = true;
  Crit.Forbidden = "[";
  const std::string Tail =
      Block(1, "00:00:01,000 --> 00:00:03,000", "A") + Block(2, "00:00:02,000 --> 00:00:04,000", "B\r\n[");
  std::string Blanks;
  for (int I = 0; I < 11; ++I) Blanks += "\r\n";
  Load("x\r\n" + Blanks + Tail);
  First();
  Next();
  ASSERT_EQ(Out.Caret, 17);
  Edit("x\r\n\r\n" + Tail);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 9);
  EXPECT_EQ(Out.Top, 9);
  EXPECT_EQ(Scanner.SkippedCount(), 2);
}

TEST_F(FndErrResyncTest, EditOfErrorLineRestartsCountingErrorsAbove) {
  Edit(Replace(ThreeErrors, "00:00:02,000 --> 00:00:04,000", "00:00:02,500 --> 00:00:04,000"));
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 7);
  EXPECT_EQ(Scanner.SkippedCount(), 1);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 15);
  EXPECT_FALSE(Next());
  EXPECT_EQ(Out.Last(), Done + "Новых ошибок не найдено. Пропущено ошибок: 3.");
}

TEST_F(FndErrResyncTest, FixAboveRestartsAtTheChangedLine) {
  Edit(Replace(ThreeErrors, "x\r\n", "\r\n"));
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 7);
  EXPECT_EQ(Scanner.SkippedCount(), 0);
}

// The snapshot keeps the low half of each line's key: two lines whose low
// halves agree still differ in the whole part's check, and the scan starts
// over from the top.
TEST_F(FndErrTest, AChangeOnlyTheHighHalfOfAKeyTellsStartsOverFromTheTop) {
  // Seen maps the low 32 bits of each key to the first string that had them. A pair is kept when a
  // later string shares those bits but not the whole key. The search stops at 2,000,000
  // candidates, and the ASSERT stops the test if no pair was found.
  std::string A, B;
  std::unordered_map<uint32_t, std::string> Seen;
  for (int N = 0; A.empty() && N < 2000000; ++N) {
    std::string S = "Строка " + std::to_string(N);
    const uint64_t Key = LineKey(S.data(), S.size());
    auto It = Seen.emplace(static_cast<uint32_t>(Key), S).first;
    if (It->second != S && LineKey(It->second.data(), It->second.size()) != Key) A = It->second, B = S;
  }
  ASSERT_FALSE(A.empty());
  const std::string T = Replace(ThreeErrors, "A\r\n", A + "\r\n");
  Load(T);
  First();
  Next();
  ASSERT_EQ(Out.Caret, 7);
  Edit(Replace(T, A + "\r\n", B + "\r\n"));
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 0);
  EXPECT_EQ(Scanner.SkippedCount(), 0);
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 7);
}

// A blank line taken out after a line with text, or put in, is a change at
// that line: the scan starts over there, the errors above it passed over.
TEST_F(FndErrResyncTest, BlankLineTakenOutOrPutInAboveIsAChangeThere) {
  // Each case starts from the same state as the fixture's SetUp, which runs only once per test, so
  // the loop repeats Load, First and Next before every edit.
  const struct {
    std::string Text;
    int32_t Caret, Skipped;
    std::string Message;
  } Cases[] = {
      {Replace(ThreeErrors, "A\r\n\r\n2", "A\r\n2"), 6, 1,
       "Ошибка! Строка 7 Блок №1. Нарушение структуры субтитров. В качестве текста задано время в формате "
       "srt. Возможно, у вас склеены два соседних блока (блоки должны быть отделены друг от друга пустой "
       "строкой)."},
      {Replace(ThreeErrors, "1\r\n00:", "1\r\n\r\n00:"), 4, 2,
       "Ошибка! Строка 5. Нарушение структуры субтитров. Текст вне блоков."},
      {Replace(ThreeErrors, "x\r\n\r\n1", "x\r\n1"), 6, 1,
       "Ошибка! Строка 7 Блок №2. Начальное время блока меньше конечного времени предыдущего блока."},
  };
  for (const auto& C : Cases) {
    Load(ThreeErrors);
    First();
    Next();
    ASSERT_EQ(Out.Caret, 7);
    Edit(C.Text);
    EXPECT_TRUE(Next());
    EXPECT_EQ(Out.Caret, C.Caret) << C.Message;
    EXPECT_EQ(Scanner.SkippedCount(), C.Skipped) << C.Message;
    EXPECT_EQ(Out.Last(), C.Message);
  }
}

TEST_F(FndErrTest, EditAfterErrorOnFirstLineRestarts) {
  Load(ThreeErrors);
  First();
  ASSERT_EQ(Out.Caret, 0);
  Edit(Replace(ThreeErrors, "x\r\n", "y\r\n"));
  EXPECT_TRUE(Next());
  EXPECT_EQ(Out.Caret, 0);
  EXPECT_EQ(Scanner.SkippedCount(), 0);
}

// The key stands in for the line's text: letter case (Latin, Cyrillic and
// the other Windows-1251 pairs) is no change, any other byte or the length is.
TEST(FndErrLineKeyTest, CaseIsNoChangeEverythingElseIs) {
  auto Key = [](const std::string& S) { return LineKey(S.data(), S.size()); };
  // The empty line's key is 0, and a single blank already gives a nonzero key.
  EXPECT_EQ(Key(""), 0u);
  EXPECT_NE(Key(" "), 0u);
  const std::pair<const char*, const char*> Same[] = {
      {"Hello, World", "hELLO, wORLD"},
      {"Привет, ёж", "пРИВЕТ, ЁЖ"},
      {"\x80\x81\x8A\xA1\xA3\xA5\xAA\xAF\xB2\xBD", "\x90\x83\x9A\xA2\xBC\xB4\xBA\xBF\xB3\xBE"},
      {"0123456789abcdefXYZ", "0123456789ABCDEFxyz"},
  };
  for (const auto& P : Same) EXPECT_EQ(Key(P.first), Key(P.second)) << P.first;
  // These pairs differ in a byte, in length, in an embedded zero, or in the last byte of 8- and
  // 9-byte lines. They include "@"/"`" and "["/"{", which differ by the same bit as letter case
  // but must still give different keys.
  const std::pair<std::string, std::string> Differ[] = {
      {"abc", "abd"},
      {"abc", "abc "},
      {"a", std::string("a\0", 2)},
      {"12345678", "12345679"},
      {"123456789", "123456788"},
      {"A B", "AB "},
      {"\xB7", "\xB5"},
      {"@", "`"},
      {"[", "{"},
  };
  for (const auto& P : Differ) EXPECT_NE(Key(P.first), Key(P.second)) << P.first;
  // Every byte against every other, in a word folded at once and in one
  // that holds a byte of 0x80..0xBF: the same verdict as SameTextBuf.
  for (int A = 0; A < 256; ++A)
    for (int B = 0; B < 256; ++B) {
      const char CA = static_cast<char>(A), CB = static_cast<char>(B);
      const bool Same = SameTextBuf(&CA, &CB, 1);
      // Each prefix has 7 bytes, so the tested byte is the eighth. This compares 65536 pairs per
      // prefix against SameTextBuf's verdict.
      for (const char* Prefix : {"Abcdefg",
                                 "\x80"
                                 "bcdefg"}) {
        const std::string SA = std::string(Prefix) + CA, SB = std::string(Prefix) + CB;
        if ((Key(SA) == Key(SB)) != Same) ADD_FAILURE() << A << " " << B << " " << Prefix;
      }
    }
  // No two of many similar lines share a key.
  std::vector<uint64_t> Keys;
  for (int I = 0; I < 200000; ++I) Keys.push_back(Key("Line " + std::to_string(I)));
  std::sort(Keys.begin(), Keys.end());
  // After sorting, any two equal keys would be neighbours, so adjacent_find finds no pair only if
  // all 200000 keys differ.
  EXPECT_EQ(std::adjacent_find(Keys.begin(), Keys.end()), Keys.end());
}

// A time line of the strict shape is read at once; one other byte in place
// of a digit leaves it to the lenient reader, as do its other characters.
TEST_F(FndErrTest, TimeLinesNearTheStrictShapeReadAsTheLenientReaderReads) {
  const std::string Short =
      "Ошибка! Строка 2 Блок №1. Слишком маленький промежуток между начальным и конечным временем блока. "
      "Промежуток составляет всего ";
  const std::string Bad = "Ошибка! Строка 2 Блок №1. Некорректно задано время.";
  const std::pair<const char*, std::string> Cases[] = {
      {"00:00:01,000 --> 00:00:02,500", Short + "1500 миллисекунд."},
      {"00:00:59,999 --> 00:01:00,000", Short + "1 миллисекунд."},
      {"10:20:30,456 --> 10:20:30,457 ", Short + "1 миллисекунд."},
      {"/0:00:01,000 --> 00:00:02,500", Short + "1500 миллисекунд."},
      {"00:00:01,000 --> 0/:00:02,500", Short + "1500 миллисекунд."},
      {"00:00:01,000 --> 00:00: 2,500", Short + "1500 миллисекунд."},
      {"00:00:0:,000 --> 00:00:02,500", Bad},
      {"00:00:01,x00 --> 00:00:02,500", Bad},
      {"00:00:01,000 --> 00:00:0/,500", Bad},
      {"00:00:01,000 --> 00:00:02,50a", Bad},
      {"00:00:01.000 --> 00:00:02,500", Bad},
      {"00:00:01,000---> 00:00:02,500", "Ошибка! Строка 1. Нарушение структуры субтитров. Текст вне блоков."},
  };
  Crit.MinDur = 10000;
  for (const auto& C : Cases) {
    Load("1\r\n" + std::string(C.first) + "\r\nA\r\n");
    // Set on every pass so the MinDur change is read regardless of the scanner's state.
    Scanner.OptionsChanged = true;
    First();
    EXPECT_EQ(Out.Last(), C.second) << C.first;
  }
}

// Letters in every digit position pass, so digits are not examined. A line one character short or
// with "." instead of "," fails, as does the empty line.
TEST(FndErrIsSrtTimeLineTest, SixCharactersDecide) {
  EXPECT_TRUE(IsSrtTimeLine("00:00:01,000 --> 00:00:02,000"));
  EXPECT_TRUE(IsSrtTimeLine("ab:cd:ef,ghi --> jk:lm:no,pqr"));
  EXPECT_FALSE(IsSrtTimeLine("00:00:01,000 --> 00:00:02,00"));
  EXPECT_FALSE(IsSrtTimeLine("00:00:01.000 --> 00:00:02,000"));
  EXPECT_FALSE(IsSrtTimeLine(""));
}

TEST_F(FndErrTest, GeneratedTextIsClean) {
  Load(MakeSrtText(2000, 7));
  // 2000 blocks from generator seed 7 must pass every check with a 100 ms minimum span. The
  // generator must give the same text for the same arguments and different text for another seed.
  Crit.CheckMaxDur = Crit.CheckMaxLines = Crit.CheckForbidden = Crit.CheckEmpty = Crit.CheckNumbering = true;
  Crit.MinDur = 100;
  EXPECT_FALSE(First());
  EXPECT_EQ(Out.Last(), NoErrors);
  EXPECT_EQ(MakeSrtText(50, 3), MakeSrtText(50, 3));
  EXPECT_NE(MakeSrtText(50, 3), MakeSrtText(50, 4));
}

}  // namespace
