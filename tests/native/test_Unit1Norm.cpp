/*
 * Tests for the subtitle-text normalizer and mirror operation. Each case turns a CRLF string into
 * lines with LineCopyOf, which also sets the line count. It runs NormalizeLines or ReflectLines on
 * those lines and compares the changed flag, the new text and the report texts. The fixture's
 * SetUp builds CaseTable before every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineCopyText.h"
#include "MyStrUnit.h"
#include "Unit1Norm.h"

namespace {

// A whole time line, used wherever a block needs one.
const std::string T = "00:00:01,000 --> 00:00:02,000";
// Line break of the inputs and of every expected output; the outputs show each written line ending
// with it, the last one included.
const std::string N = "\r\n";

class Unit1NormTest : public ::testing::Test {
 protected:
  // MakeCaseTable fills CaseTable anew before each test, so no test depends on another's order.
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// ---------------------------------------------------------------------------

class NormalizeTest : public Unit1NormTest {};

TEST_F(NormalizeTest, Table) {
  // The three flags, in order, switch on renumbering, trailing-blank removal and surplus-line
  // removal, as the case names and messages show.
  const TNormOptions All{true, true, true}, Renum{true, false, false}, RSpace{false, true, false},
      Strs{false, false, true};
  // Changed false goes with an empty Out and a warning as Mess.
  struct Case {
    const char* Name;
    std::string In;
    TNormOptions Opt;
    bool Changed;
    std::string Out;
    std::string Mess;
  } Cases[] = {
      {"renumber 5, 6; break added at the end", "5" + N + T + N + "A" + N + N + "6" + N + T + N + "B", Renum,
       true, "1" + N + T + N + "A" + N + N + "2" + N + T + N + "B" + N,
       "Ренумерация завершена. Перенумеровано блоков 2. Всего обработано блоков: 2."},
      {"01 kept when it matches", "01" + N + T + N + "A" + N + N + "2" + N + T + N + "B" + N, Renum, false,
       "", "Внимание! Не обнаружены блоки, требующие перенумерации. Операция отменена."},
      {"3 and a blank starts the first block", "3 " + N + T + N + "A" + N, Renum, true,
       "1" + N + T + N + "A" + N,
       "Ренумерация завершена. Перенумеровано блоков 1. Всего обработано блоков: 1."},
      {"glued number line kept, no blank needed before a block",
       "7" + N + T + N + "A" + N + "9" + N + T + N + "B" + N + "x" + N + N + "4" + N + T + N, Renum, true,
       "1" + N + T + N + "A" + N + "9" + N + T + N + "B" + N + "x" + N + N + "2" + N + T + N,
       "Ренумерация завершена. Перенумеровано блоков 2. Всего обработано блоков: 2."},
      {"number without a time line, number too big", "5" + N + "text" + N + N + "99999999999" + N + T + N,
       Renum, false, "", "Внимание! Не обнаружены блоки, требующие перенумерации. Операция отменена."},
      {"all three", N + "5 " + N + T + "  " + N + "A" + N + "   " + N + N + "2" + N + T + N + "B", All, true,
       "1" + N + T + N + "A" + N + N + "2" + N + T + N + "B" + N,
       "Нормализация звершена. Перенумеровано блоков 1 из 2. Удалено лишних пробелов: 6. "
       "Удалено лишних строк: 2."},
      {"all three, zero counts shown", "1" + N + T + N + "A " + N, All, true, "1" + N + T + N + "A" + N,
       "Нормализация звершена. Перенумеровано блоков 0 из 1. Удалено лишних пробелов: 1. "
       "Удалено лишних строк: 0."},
      {"trailing blanks only", "1" + N + T + N + "A \t" + N, RSpace, true, "1" + N + T + N + "A" + N,
       "Нормализация звершена. Удалено лишних пробелов: 2."},
      {"blank lines only, blanks kept on the first", "A" + N + "  " + N + " " + N + "B" + N, Strs, true,
       "A" + N + "  " + N + "B" + N, "Нормализация звершена. Удалено лишних строк: 1."},
      {"blank text becomes empty",
       "  " + N + N + "\t",
       {false, true, true},
       true,
       "",
       "Нормализация звершена. Удалено лишних пробелов: 3. Удалено лишних строк: 3."},
      {"nothing with several options", "1" + N + T + N + "A" + N, All, false, "",
       "Внимание! Не обнаружено текста, нуждающегося в нормализации. Операция отменена."},
      {"no trailing blanks", "A" + N + N + N + "B", RSpace, false, "",
       "Внимание! Лишние пробелы не найдены. Операция отменена."},
      {"no surplus lines", "A " + N + N + "B", Strs, false, "",
       "Внимание! Лишние строки не найдены. Операция отменена."},
  };
  // Worked case "all three": lines "", "5 ", T+"  ", "A", "   ", "", "2", T, "B" lose 1+2+3 = 6
  // blanks and two lines: the leading empty one and one of the pair of blank lines. Only 5 becomes
  // 1, since 2 already matches, giving "1 of 2".
  for (const auto& C : Cases) {
    int32_t Count = 0;
    const TTextLines Lines = LineCopyOf(C.In, Count);
    const TNormResult R = NormalizeLines(Lines, Count, C.Opt, 0, 0);
    EXPECT_EQ(R.Changed, C.Changed) << C.Name;
    EXPECT_EQ(R.NewText, C.Out) << C.Name;
    EXPECT_EQ(R.Mess, C.Mess) << C.Name;
    // The question is the message plus a prompt only when something changed, and empty otherwise.
    EXPECT_EQ(R.Question, C.Changed ? C.Mess + " Применить изменения?" : "") << C.Name;
    EXPECT_EQ(R.Kind, mtInformation) << C.Name;
  }
}

// The time line is judged as it will be written: a second pass finds
// nothing more to do.
TEST_F(NormalizeTest, TwiceEqualsOnce) {
  // With trimming the line becomes "12345678901 -->", which is no time line. Its block is then not
  // counted, and block "2" becomes the first block, "1".
  const std::string Cut = "12345678901 --> ";  // arrow at 12, nothing after it
  struct Case {
    const char* Name;
    std::string In;
    TNormOptions Opt;
    std::string Once;
  } Cases[] = {
      {"arrow and blanks: no time line",
       "1" + N + Cut + "  " + N + "A" + N + N + "2" + N + T + N + "B" + N,
       {true, true, true},
       "1" + N + "12345678901 -->" + N + "A" + N + N + "1" + N + T + N + "B" + N},
      // Kept as it stands, the line is a time line for navigation too: no
      // second block "1".
      {"same without trimming",
       "5" + N + Cut + N + "A" + N + N + "7" + N + T + N + "B" + N,
       {true, false, false},
       "1" + N + Cut + N + "A" + N + N + "2" + N + T + N + "B" + N},
      {"blanks after a whole time line",
       "3" + N + T + " \t " + N + "A" + N + N + N + "7" + N + T + N,
       {true, true, true},
       "1" + N + T + N + "A" + N + N + "2" + N + T + N},
  };
  // Each first result is read back and normalized again with the same options, and that pass must
  // find nothing to change.
  for (const auto& C : Cases) {
    int32_t Count = 0;
    const TTextLines Lines = LineCopyOf(C.In, Count);
    const TNormResult Once = NormalizeLines(Lines, Count, C.Opt, 0, 0);
    EXPECT_EQ(Once.NewText, C.Once) << C.Name;
    // LineCopyOf sets Count again, so reusing the variable is correct.
    const TTextLines Again = LineCopyOf(Once.NewText, Count);
    const TNormResult Twice = NormalizeLines(Again, Count, C.Opt, 0, 0);
    EXPECT_FALSE(Twice.Changed) << C.Name << ": " << Twice.Mess;
  }
}

// Removing surplus lines drops 0, 1 and 6, the second of the blank pair, 3 in all. Top and caret
// each move up by the removed lines at or above them, never below 0. For example, top 6 counts 0,
// 1 and 6, giving 3, and caret 5 counts only 0 and 1, giving 3.
TEST_F(NormalizeTest, ViewMovesUpByRemovedLinesAtOrAbove) {
  // 0 "", 1 "", 2 "1", 3 time, 4 "A", 5 "", 6 "", 7 "2", 8 time, 9 "B"
  const std::string In = N + N + "1" + N + T + N + "A" + N + N + N + "2" + N + T + N + "B" + N;
  int32_t Count = 0;
  const TTextLines Lines = LineCopyOf(In, Count);
  struct Case {
    int32_t Top, Caret, WantTop, WantCaret;
  } Cases[] = {{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 6, 1, 3}, {7, 9, 4, 6}, {6, 5, 3, 3}};
  for (const auto& C : Cases) {
    const TNormResult R = NormalizeLines(Lines, Count, {false, false, true}, C.Top, C.Caret);
    EXPECT_EQ(R.LinesRemoved, 3);
    EXPECT_EQ(R.TopLine, C.WantTop) << C.Top;
    EXPECT_EQ(R.CaretLine, C.WantCaret) << C.Caret;
  }
}

// Only the first Count lines are walked. With 4, the "6" block is never seen, and the output stops
// after the blank line.
TEST_F(NormalizeTest, CountLimitsTheWalk) {
  const std::vector<std::string> Lines = {"5", T, "A", "", "6", T};
  const TNormResult R = NormalizeLines(Lines, 4, {true, false, false}, 0, 0);
  EXPECT_EQ(R.NewText, "1" + N + T + N + "A" + N + N);
  EXPECT_EQ(R.Blocks, 1);
  // A count of zero leaves nothing to normalize, even with every option on.
  EXPECT_FALSE(NormalizeLines(Lines, 0, {true, true, true}, 0, 0).Changed);
  // A time line past the counted lines makes no block.
  EXPECT_EQ(NormalizeLines({"5", T}, 1, {true, false, false}, 0, 0).Blocks, 0);
}

TEST_F(NormalizeTest, FailureTexts) {
  // The flag picks the short text. False adds the sentence saying the action will be undone.
  EXPECT_EQ(NormalizeFailText(true), "Ошибка! Сбой при попытке осуществить нормализацию!");
  EXPECT_EQ(NormalizeFailText(false),
            "Ошибка! Сбой при попытке осуществить нормализацию! Действие будет отменено!");
}

// ---------------------------------------------------------------------------

class ReflectTest : public Unit1NormTest {};

// Only text lines of a block are reversed. Number and time lines stay as they are, and
// one-character lines are not counted. In the first case "ab c" becomes "c ba" and "xy " becomes "
// yx": 2 reversed out of 8 input lines. A number line with trailing blanks still starts a block.
TEST_F(ReflectTest, Table) {
  struct Case {
    const char* Name;
    std::string In;
    bool Changed;
    std::string Out;
    std::string Mess;
  } Cases[] = {
      {"text lines reversed", "1" + N + T + N + "ab c" + N + "a" + N + N + "2  " + N + T + N + "xy ", true,
       "1" + N + T + N + "c ba" + N + "a" + N + N + "2  " + N + T + N + " yx" + N,
       "Отражение завершено. Отражено строк 2 из 8. Всего обработано блоков: 2."},
      {"number line after a text line is no block",
       "Hello" + N + "2" + N + T + N + "cd" + N + N + "3" + N + T + N + "ef" + N, true,
       "Hello" + N + "2" + N + T + N + "cd" + N + N + "3" + N + T + N + "fe" + N,
       "Отражение завершено. Отражено строк 1 из 8. Всего обработано блоков: 1."},
      {"number without a time line", "1" + N + "not a time" + N + "ab" + N, false, "",
       "Не найдено строк для отражения. Операция отменена."},
      {"number with a letter", "1a" + N + T + N + "ab" + N, false, "",
       "Не найдено строк для отражения. Операция отменена."},
      {"one-character lines only", "1" + N + T + N + "a" + N + "b", false, "",
       "Не найдено строк для отражения. Операция отменена."},
      {"empty text", "", false, "", "Не найдено строк для отражения. Операция отменена."},
  };
  for (const auto& C : Cases) {
    int32_t Count = 0;
    const TTextLines Lines = LineCopyOf(C.In, Count);
    // Mess uses the operation's own wording, but the question is built the same way as for
    // normalizing.
    const TReflectResult R = ReflectLines(Lines, Count);
    EXPECT_EQ(R.Changed, C.Changed) << C.Name;
    EXPECT_EQ(R.NewText, C.Out) << C.Name;
    EXPECT_EQ(R.Mess, C.Mess) << C.Name;
    EXPECT_EQ(R.Question, C.Changed ? C.Mess + " Применить изменения?" : "") << C.Name;
  }
}

TEST_F(ReflectTest, TwiceGivesTheTextBack) {
  // Cyrillic text and a line ending in a blank are both reversed, and the input ends with an empty
  // line.
  const std::string In = "1" + N + T + N + "Привет, мир!" + N + "ab " + N + N;
  int32_t Count = 0;
  const TTextLines First = LineCopyOf(In, Count);
  const TReflectResult Once = ReflectLines(First, Count);
  ASSERT_EQ(Once.Reversed, 2);
  const TTextLines Second = LineCopyOf(Once.NewText, Count);
  // Reversing twice restores the exact input, including the trailing empty line and its break.
  EXPECT_EQ(ReflectLines(Second, Count).NewText, In);
}

TEST_F(ReflectTest, FailureTexts) {
  EXPECT_EQ(ReflectFailText(false),
            "Ошибка! Сбой при попытке осуществить зеркальное отражение текста субтитров! "
            "Действе будет отменено!");
  // ReflectOpName is a C string, wrapped so the comparison is by content.
  EXPECT_EQ(std::string(ReflectOpName), "отражение субтитров");
}

}  // namespace
