/*
 * Tests the string, number, time, pointer-array and search helpers of Sp_Procs against tables of
 * inputs and expected outputs. Every fixture derives from SpProcsTest, which fills CaseTable
 * before each test, so case-insensitive comparison, PosCase, FindInText and ReplaceAllText fold
 * letters the same way. FindInText is driven through RunFind, which answers its miss callback from
 * a script and records each message and whether it was a question. Expected texts are Russian
 * strings compared exactly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MyStrUnit.h"
#include "Sp_Procs.h"

namespace {

class SpProcsTest : public ::testing::Test {
 protected:
  // CaseTable is rebuilt before every test, since the Cyrillic case-insensitive cases depend on
  // it.
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// ---------------------------------------------------------------------------

class SpStringsTest : public SpProcsTest {};

// TrimBlanks strips every character up to the space, control characters included, from both ends.
// It returns true when something was removed or the result is empty, so "" gives true and "a"
// gives false.
TEST_F(SpStringsTest, TrimBlanks) {
  struct {
    const char* In;
    const char* Out;
    bool Result;
  } const Cases[] = {{" a ", "a", true},
                     {"a", "a", false},
                     {"", "", true},
                     {"  ", "", true},
                     {"\t\r\na b\r\n", "a b", true},
                     {"a ", "a", true},
                     {" a", "a", true},
                     {"\x01z\x1F", "z", true}};
  for (const auto& C : Cases) {
    std::string S = C.In;
    EXPECT_EQ(TrimBlanks(S), C.Result) << "'" << C.In << "'";
    EXPECT_EQ(S, C.Out);
  }
}

// BlankToEmpty copies Src unchanged unless it is all blanks, in which case Dest becomes empty; it
// never trims.
TEST_F(SpStringsTest, BlankToEmpty) {
  struct {
    const char* Src;
    const char* Dest;
  } const Cases[] = {{" a ", " a "}, {" \t", ""}, {"", ""}, {"x", "x"}};
  for (const auto& C : Cases) {
    std::string D = "old";
    BlankToEmpty(C.Src, D);
    EXPECT_EQ(D, C.Dest) << "'" << C.Src << "'";
  }
  // Source and destination may be the same string.
  std::string Same = " \r\n";
  BlankToEmpty(Same, Same);
  EXPECT_EQ(Same, "");
}

// The last argument turns on case sensitivity. PosCase returns a 1-based position, or 0 when there
// is no match.
TEST_F(SpStringsTest, CaseSwitchedCompareAndSearch) {
  EXPECT_TRUE(SameStrCase("Абв", "аБВ", false));
  EXPECT_FALSE(SameStrCase("Абв", "аБВ", true));
  EXPECT_TRUE(SameStrCase("Абв", "Абв", true));
  EXPECT_EQ(PosCase("Б", "абв", false), 2);
  EXPECT_EQ(PosCase("Б", "абв", true), 0);
  EXPECT_EQ(PosCase("б", "абв", true), 2);
}

// Fields are counted from 0, and empty fields between, before or after delimiters count. A
// negative or too large index, or an empty string, returns false and clears Field.
TEST_F(SpStringsTest, GetDelimitedField) {
  struct {
    const char* S;
    int32_t Index;
    char Delim;
    bool Result;
    const char* Field;
  } const Cases[] = {
      {"a,b,,c", 0, ',', true, "a"},
      {"a,b,,c", 1, ',', true, "b"},
      {"a,b,,c", 2, ',', true, ""},
      {"a,b,,c", 3, ',', true, "c"},
      {"a,b,,c", 4, ',', false, ""},
      {"a,", 1, ',', true, ""},
      {",a", 0, ',', true, ""},
      {",a", 1, ',', true, "a"},
      {"abc", 0, ',', true, "abc"},
      {"abc", 1, ',', false, ""},
      {"", 0, ',', false, ""},
      {"a,b", -1, ',', false, ""},
      {"*.srt;*.txt", 1, ';', true, "*.txt"},
  };
  for (const auto& C : Cases) {
    std::string F = "old";
    EXPECT_EQ(GetDelimitedField(C.S, C.Index, C.Delim, F), C.Result) << "'" << C.S << "' " << C.Index;
    EXPECT_EQ(F, C.Field) << "'" << C.S << "' " << C.Index;
  }
}

// ---------------------------------------------------------------------------

class SpNumbersTest : public SpProcsTest {};

// Zeros are added on the left up to Width, in front of a minus sign too ("0-5"). Longer values are
// never cut, Width ≤ 0 adds nothing, and the return value is the text length.
TEST_F(SpNumbersTest, IntToStrZero) {
  struct {
    int32_t Value, Width;
    const char* S;
  } const Cases[] = {{7, 3, "007"}, {1234, 3, "1234"}, {-5, 3, "0-5"},
                     {0, 0, "0"},   {42, -2, "42"},    {-2147483647 - 1, 1, "-2147483648"}};
  for (const auto& C : Cases) {
    std::string S;
    EXPECT_EQ(IntToStrZero(C.Value, C.Width, S), static_cast<int32_t>(std::strlen(C.S)));
    EXPECT_EQ(S, C.S);
  }
}

// MinInt pads the integer part after the sign (-2.25 → "-002.3"), and Decimals caps the fraction,
// with trailing zeros and a bare point dropped. Exact halves round away from zero, results
// rounding to zero lose their sign, and only 18 significant digits are kept: the double nearest
// 123456789012345678901 prints as 123456789012345684 followed by three zeros.
TEST_F(SpNumbersTest, FloatToFixedStr) {
  struct {
    uint16_t MinInt, Decimals;
    long double Value;
    const char* S;
  } const Cases[] = {
      {0, 3, 2.5, "2.5"},
      {0, 2, 1.5, "1.5"},
      {2, 0, 7, "07"},
      {0, 2, 0.004, "0"},
      {0, 2, -0.004, "0"},
      {3, 1, -2.25, "-002.3"},
      {0, 0, 2.5, "3"},
      {0, 0, -2.5, "-3"},
      {0, 2, 0.125, "0.13"},   // exact half: away from zero
      {0, 2, 0.145, "0.14"},   // the double lies below the half
      {0, 1, 999.96, "1000"},  // carry through every digit
      {0, 2, 0.05, "0.05"},
      {0, 9999, 1e-5L, "0.00001"},  // 18 significant digits
      {0, 0, 1e20, "100000000000000000000"},
      {0, 0, 123456789012345678901.0, "123456789012345684000"},  // 18 digits
      {0, 3, 12.0625, "12.063"},
      {4, 2, 12.5, "0012.5"},
      {0, 2, 0, "0"},
      {0, 2, -0.0, "0"},
  };
  for (const auto& C : Cases) {
    std::string S;
    EXPECT_TRUE(FloatToFixedStr(S, C.MinInt, C.Decimals, C.Value)) << C.S;
    EXPECT_EQ(S, C.S);
  }
}

TEST_F(SpNumbersTest, FloatToFixedStrFailsOnInfiniteAndNaN) {
  const long double Bad[] = {std::numeric_limits<long double>::infinity(),
                             -std::numeric_limits<long double>::infinity(),
                             std::numeric_limits<long double>::quiet_NaN()};
  for (long double V : Bad) {
    std::string S;
    // On infinity or NaN the function returns false and S receives the error text instead of a
    // number.
    EXPECT_FALSE(FloatToFixedStr(S, 0, 2, V));
    EXPECT_EQ(S,
              "Не удалось преобразовать число в строку текста. Возможно, число слишком "
              "длинное или содержит неопределёное значение.");
  }
}

TEST_F(SpNumbersTest, FloatToPlainStrSeparatorAndDecimalsRange) {
  std::string S;
  // The first argument caps significant digits, the second caps the decimals (-1 for no limit),
  // and the third is the separator; NaN leaves S empty. With 3 digits, 3.14159 becomes 3.14
  // although 5 decimals are allowed.
  FloatToPlainStr(18, 2, ',', S, 2.5);
  EXPECT_EQ(S, "2,5");
  FloatToPlainStr(18, -1, '.', S, 0.0001220703125);  // 2^-13: 13 decimals, kept whole
  EXPECT_EQ(S, "0.0001220703125");
  FloatToPlainStr(3, 5, '.', S, 3.14159);
  EXPECT_EQ(S, "3.14");
  FloatToPlainStr(18, 2, '.', S, std::numeric_limits<long double>::quiet_NaN());
  EXPECT_EQ(S, "");
}

// The decimal point must not follow the C library's locale.
TEST_F(SpNumbersTest, PointWhateverTheLocale) {
  // Tries common locales whose decimal separator is a comma and skips the test when none is
  // installed.
  const char* Names[] = {"ru_RU.UTF-8", "ru_RU.utf8", "Russian_Russia.1251", "de_DE.UTF-8"};
  const char* Set = nullptr;
  for (const char* N : Names)
    if ((Set = std::setlocale(LC_ALL, N)) != nullptr) break;
  if (!Set) GTEST_SKIP() << "no locale with a decimal comma";
  std::string S;
  const bool Ok = FloatToFixedStr(S, 0, 2, 1.5);
  std::string Size;
  SizeToText(1, Size, 1536);
  // The C locale is restored before the checks, so a failure cannot leave later tests in the
  // changed locale.
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(Ok);
  EXPECT_EQ(S, "1.5");
  EXPECT_EQ(Size, "1.5 Кб");
}

TEST_F(SpNumbersTest, MakeLongSignedAndAbsInt) {
  // The first argument is the high word and the second the low word, taken as unsigned 16 bits: 3
  // * 65536 + 5 = 196613, and a low -1 adds 65535.
  EXPECT_EQ(MakeLongSigned(3, 5), 196613);
  EXPECT_EQ(MakeLongSigned(0, -1), 65535);
  EXPECT_EQ(MakeLongSigned(-1, 0), -65536);
  EXPECT_EQ(MakeLongSigned(32767, 32767), 0x7FFF7FFF);
  EXPECT_EQ(AbsInt(-7), 7);
  EXPECT_EQ(AbsInt(7), 7);
  EXPECT_EQ(AbsInt(0), 0);
  // The minimum int32 has no positive counterpart and comes back unchanged.
  EXPECT_EQ(AbsInt(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
}

// ---------------------------------------------------------------------------

class SpTimesTest : public SpProcsTest {};

// TDateTime counts days, so a time of day is its seconds divided by 86400.
TDateTime Hms(int H, int M, double S) { return (H * 3600 + M * 60 + S) / 86400.0; }

TEST_F(SpTimesTest, TimeToMs) {
  EXPECT_EQ(TimeToMs(false, 0.5), 12 * 3600000);
  // With true the result is cut to whole minutes. The date part (45123 days) is dropped and only
  // the time of day counts.
  const TDateTime At = 45123 + Hms(12, 34, 56);
  EXPECT_EQ(TimeToMs(true, At), (12 * 3600 + 34 * 60) * 1000);
  EXPECT_EQ(TimeToMs(false, At), (12 * 3600 + 34 * 60 + 56) * 1000);
  // Exact halves of a second (the products are exact) go to the even second.
  EXPECT_EQ(TimeToMs(false, 1.0 / 256), 338000);   // 337.5 s
  EXPECT_EQ(TimeToMs(false, 3.0 / 256), 1012000);  // 1012.5 s
  EXPECT_EQ(TimeToMs(false, Hms(0, 0, 1.4)), 1000);
  // Negative values below 1 are not folded; cut to minutes they become 0.
  EXPECT_EQ(TimeToMs(false, -0.5), -12 * 3600000);
  EXPECT_EQ(TimeToMs(true, -0.5), 0);
  // Far out of range: saturated instead of wrapping around.
  EXPECT_EQ(TimeToMs(false, -1e6), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TimeToMs(false, std::nan("")), 0);
}

TEST_F(SpTimesTest, MsToTime) {
  // The milliseconds are taken modulo one day: 90000000 ms is 25 hours and lands on 1 hour, a full
  // day gives 0, and a negative value keeps its sign.
  EXPECT_DOUBLE_EQ(MsToTime(90000000), MsToTime(3600000));
  EXPECT_DOUBLE_EQ(MsToTime(3600000), 1.0 / 24);
  EXPECT_DOUBLE_EQ(MsToTime(-3600000), -1.0 / 24);
  EXPECT_DOUBLE_EQ(MsToTime(86400000), 0);
}

const std::string LatinOv =
    "\x6F"
    "\xE2";  // 'o' Latin + 'в'
const std::string CyrOv =
    "\xEE"
    "\xE2";  // 'о' Cyrillic + 'в'

// Counts take the Russian word form chosen by their last digit, with 11–14 using the plural (11
// секунд but 21 секунду). Seconds are rounded (59.6 s → 1 минуту) and dropped once there is a
// minute, and minutes are dropped when zero. Hours are not folded into days (1 day + 1 h → 25).
// Zero, negative and NaN give an empty text. The expected hour words pin which of LatinOv and
// CyrOv each count produces.
TEST_F(SpTimesTest, DurationToText) {
  struct {
    TDateTime T;
    std::string Text;
  } const Cases[] = {
      {0, ""},
      {Hms(0, 0, 1), "1 секунду"},
      {Hms(0, 0, 2), "2 секунды"},
      {Hms(0, 0, 5), "5 секунд"},
      {Hms(0, 0, 11), "11 секунд"},
      {Hms(0, 0, 21), "21 секунду"},
      {Hms(0, 0, 22), "22 секунды"},
      {Hms(0, 0, 59.6), "1 минуту"},
      {Hms(0, 1, 30), "1 минуту"},
      {Hms(0, 12, 0), "12 минут"},
      {Hms(0, 23, 0), "23 минуты"},
      {Hms(1, 0, 0), "1 час"},
      {Hms(1, 0, 40), "1 час"},
      {Hms(2, 5, 0), "2 часа 5 минут"},
      {Hms(21, 1, 0), "21 час 1 минуту"},
      {Hms(5, 0, 0), "5 час" + LatinOv},
      {Hms(20, 0, 0), "20 час" + LatinOv},
      {1 + Hms(1, 0, 0), "25 час" + LatinOv},
      {Hms(11, 3, 0), "11 час" + CyrOv + " 3 минуты"},
      {5 + Hms(2, 0, 0), "122 часа"},
      {4 + Hms(16, 0, 0), "112 час" + CyrOv},
      {4 + Hms(19, 0, 0), "115 час" + CyrOv},
      {Hms(0, 0, -5), ""},  // a negative age has no text
      {-2, ""},
      {std::nan(""), ""},
  };
  for (const auto& C : Cases) {
    std::string S = "old";
    DurationToText(S, C.T);
    EXPECT_EQ(S, C.Text) << "T = " << C.T * 86400 << " s";
  }
}

// Sizes under 1024 stay in bytes; larger ones are divided by 1024 per unit and rounded to Decimals
// with trailing zeros dropped. So 1100000 bytes (≈1.049 Мб) shows as "1 Мб", and 2047 bytes
// (≈1.999 Кб at 2 decimals) shows as "2 Кб". Negative sizes stay in bytes, and 8053063680 bytes
// need int64 to reach 7.5 Гб.
TEST_F(SpTimesTest, SizeToText) {
  struct {
    int32_t Decimals;
    int64_t Size;
    const char* Text;
  } const Cases[] = {
      {1, 512, "512 байт"},
      {1, 1023, "1023 байт"},
      {1, 1024, "1 Кб"},
      {2, 1536, "1.5 Кб"},
      {1, 1048576, "1 Мб"},
      {1, 1048576 + 524288, "1.5 Мб"},
      {2, 1073741824, "1 Гб"},
      {1, 1100000, "1 Мб"},
      {1, -3, "-3 байт"},
      {2, 0, "0 байт"},
      {2, 5368709120LL * 3 / 2, "7.5 Гб"},
      {2, 2047, "2 Кб"},
  };
  for (const auto& C : Cases) {
    std::string S = "old";
    SizeToText(C.Decimals, S, C.Size);
    EXPECT_EQ(S, C.Text) << C.Size;
  }
}

// ---------------------------------------------------------------------------

class SpObjArrayTest : public SpProcsTest {};

// CompactObjArray drops every nullptr, keeps the order of the rest and shortens the array.
TEST_F(SpObjArrayTest, CompactObjArray) {
  int A = 1, B = 2;
  void* const a = &A;
  void* const b = &B;
  struct {
    TObjAr In, Out;
  } const Cases[] = {
      {{a, nullptr, b, nullptr}, {a, b}},          {{nullptr, nullptr}, {}}, {{}, {}}, {{a, b}, {a, b}},
      {{nullptr, a, nullptr, nullptr, b}, {a, b}},
  };
  for (const auto& C : Cases) {
    TObjAr X = C.In;
    CompactObjArray(X);
    EXPECT_EQ(X, C.Out);
  }
}

// PackNonZero moves non-null pointers to the front and returns their count. Slots past the count
// keep their old pointers, and a null array or zero count gives 0.
TEST_F(SpObjArrayTest, PackNonZeroLeavesStaleSlots) {
  int A = 1, B = 2;
  void* P[4] = {&A, nullptr, &B, nullptr};
  EXPECT_EQ(PackNonZero(P, 4), 2);
  EXPECT_EQ(P[0], &A);
  EXPECT_EQ(P[1], &B);
  EXPECT_EQ(P[2], &B);  // stale
  EXPECT_EQ(PackNonZero(nullptr, 4), 0);
  EXPECT_EQ(PackNonZero(P, 0), 0);
}

// ---------------------------------------------------------------------------

class SpFindTest : public SpProcsTest {};

// One message passed to the miss callback: its text, and whether it asked a yes/no question rather
// than just reporting.
struct TMissSeen {
  std::string Text;
  bool Question;
};

// One search with scripted answers to the miss boxes.
static int32_t RunFind(const std::string& Text, int32_t SelStart, int32_t SelLength, bool Forward,
                       bool CaseSensitive, const std::string& Pattern, bool FromEdge,
                       std::vector<bool> Answers, std::vector<TMissSeen>& Seen) {
  // Found receives the 0-based offset of the match, or -1.
  int32_t Found = 0;
  size_t Next = 0;
  const bool R = FindInText(
      Text, SelStart, SelLength, Forward, CaseSensitive, Pattern, FromEdge,
      [&](const std::string& T, bool Q) {
        Seen.push_back({T, Q});
        // Answers are given in order; once the script runs out, every further question is answered
        // No.
        return Next < Answers.size() ? static_cast<bool>(Answers[Next++]) : false;
      },
      Found);
  // The returned flag must agree with Found, and every scripted answer must have been used, so a
  // case cannot pass with fewer questions than expected.
  EXPECT_EQ(R, Found >= 0);
  EXPECT_EQ(Next, Answers.size()) << "answers left over";
  return Found;
}

// Forward searches start after the selection and backward ones before it, though a match starting
// at the caret counts. FromEdge ignores the selection and starts at the text's start or end. A
// miss offers a restart only if part of the text was skipped (a trailing line break does not count
// backward), and after a restart a miss is just reported. Patterns over 128 characters or with
// line breaks are not quoted, and empty, blank or control-only patterns do nothing at all.
TEST_F(SpFindTest, StartAndWrapRules) {
  const std::string P128(128, 'x'), P129(129, 'x');
  // Appended to the miss text when a restart from the other end is offered.
  const std::string Ask = " Начать поиск сначала?";
  struct {
    const char* Why;
    std::string Text;
    int32_t SelStart, SelLength;
    bool Forward, CaseSensitive;
    std::string Pattern;
    bool FromEdge;
    std::vector<bool> Answers;
    int32_t Found;
    std::vector<TMissSeen> Seen;
  } const Cases[] = {
      {"forward steps past the selected match", "abc abc abc", 4, 3, true, false, "abc", false, {}, 8, {}},
      {"forward from a caret inside a match", "abc abc", 1, 0, true, false, "abc", false, {}, 4, {}},
      {"forward at the end offers to wrap, Yes",
       "abc abc",
       7,
       0,
       true,
       false,
       "ABC",
       false,
       {true},
       0,
       {{"Не удаётся найти \"ABC\"." + Ask, true}}},
      {"forward at the end offers to wrap, No",
       "abc abc",
       7,
       0,
       true,
       false,
       "ABC",
       false,
       {false},
       -1,
       {{"Не удаётся найти \"ABC\"." + Ask, true}}},
      {"forward from the very start covers the whole text",
       "abc",
       0,
       0,
       true,
       false,
       "zzz",
       false,
       {},
       -1,
       {{"Не удаётся найти \"zzz\".", false}}},
      {"a wrapped miss asks no more",
       "abc",
       3,
       0,
       true,
       false,
       "zzz",
       false,
       {true},
       -1,
       {{"Не удаётся найти \"zzz\"." + Ask, true}, {"Не удаётся найти \"zzz\".", false}}},
      {"forward from the edge ignores the selection", "abc abc", 4, 3, true, false, "abc", true, {}, 0, {}},
      {"forward from the edge: a miss has OK only",
       "abc",
       2,
       0,
       true,
       false,
       "zzz",
       true,
       {},
       -1,
       {{"Не удаётся найти \"zzz\".", false}}},
      {"backward finds a match starting at the caret", "xx abc", 3, 0, false, false, "abc", false, {}, 3, {}},
      {"backward steps before the selection", "abc abc", 4, 3, false, false, "abc", false, {}, 0, {}},
      {"backward from a selection at 0 finds nothing before it",
       "abc abc",
       0,
       3,
       false,
       false,
       "ABC",
       false,
       {true},
       4,
       {{"Не удаётся найти \"ABC\"." + Ask, true}}},
      {"backward from the end covers the whole text",
       "abc abc",
       7,
       0,
       false,
       false,
       "zzz",
       false,
       {},
       -1,
       {{"Не удаётся найти \"zzz\".", false}}},
      {"backward before a final line break covers the whole text",
       "ab\r\n",
       2,
       0,
       false,
       false,
       "zzz",
       false,
       {},
       -1,
       {{"Не удаётся найти \"zzz\".", false}}},
      {"backward earlier in a text with a final break offers to wrap",
       "ab\r\n",
       1,
       0,
       false,
       false,
       "zzz",
       false,
       {false},
       -1,
       {{"Не удаётся найти \"zzz\"." + Ask, true}}},
      {"backward from the edge finds the last match", "abc abc", 0, 0, false, false, "abc", true, {}, 4, {}},
      {"backward over an empty text does nothing", "", 0, 0, false, false, "abc", false, {}, -1, {}},
      {"forward over an empty text: the whole (empty) text was searched",
       "",
       0,
       0,
       true,
       false,
       "abc",
       false,
       {},
       -1,
       {{"Не удаётся найти \"abc\".", false}}},
      {"128 characters are quoted",
       "abc",
       0,
       0,
       true,
       false,
       P128,
       false,
       {},
       -1,
       {{"Не удаётся найти \"" + P128 + "\".", false}}},
      {"129 characters are not",
       "abc",
       0,
       0,
       true,
       false,
       P129,
       false,
       {},
       -1,
       {{"Не удаётся найти заданный для поиска текст.", false}}},
      {"a line break is not quoted, the question stays",
       "abc",
       3,
       0,
       true,
       false,
       "a\r\nb",
       false,
       {false},
       -1,
       {{"Не удаётся найти заданный для поиска текст." + Ask, true}}},
      {"blanks do nothing", "a   b", 0, 0, true, false, "   ", false, {}, -1, {}},
      {"control characters do nothing", "a\r\nb", 0, 0, true, false, "\r\n\t", false, {}, -1, {}},
      {"an empty pattern does nothing", "abc", 0, 0, false, false, "", false, {}, -1, {}},
      {"a pattern keeps its blanks", "ab  b", 0, 0, true, false, " b", false, {}, 3, {}},
      {"case ignored: Текст finds тЕКСТ", "a тЕКСТ", 0, 0, true, false, "Текст", false, {}, 2, {}},
      {"with case it does not",
       "a тЕКСТ",
       0,
       0,
       true,
       true,
       "Текст",
       false,
       {},
       -1,
       {{"Не удаётся найти \"Текст\".", false}}},
      {"backward with case", "Ab ab AB", 8, 0, false, true, "ab", false, {}, 3, {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Why);
    std::vector<TMissSeen> Seen;
    EXPECT_EQ(RunFind(C.Text, C.SelStart, C.SelLength, C.Forward, C.CaseSensitive, C.Pattern, C.FromEdge,
                      C.Answers, Seen),
              C.Found);
    ASSERT_EQ(Seen.size(), C.Seen.size());
    for (size_t i = 0; i < Seen.size(); ++i) {
      EXPECT_EQ(Seen[i].Text, C.Seen[i].Text);
      EXPECT_EQ(Seen[i].Question, C.Seen[i].Question);
    }
  }
}

TEST_F(SpFindTest, RepeatedSearchesStepThroughTheMatches) {
  const std::string Text = "ab\r\nab\r\nab";
  for (bool Forward : {true, false}) {
    std::vector<int32_t> Got;
    int32_t Start = Forward ? 0 : static_cast<int32_t>(Text.size()), Len = 0;
    for (int i = 0; i < 3; ++i) {
      std::vector<TMissSeen> Seen;
      const int32_t F = RunFind(Text, Start, Len, Forward, false, "AB", false, {}, Seen);
      Got.push_back(F);
      // Each search starts from the previous match with its 2 characters selected, so it moves on
      // to the next line's match without any question.
      Start = F;
      Len = 2;
    }
    EXPECT_EQ(Got, Forward ? std::vector<int32_t>({0, 4, 8}) : std::vector<int32_t>({8, 4, 0}));
  }
}

// Matches are replaced left to right without overlap ("aaa" with "aa" gives "ba"), and case
// folding covers Ё/ё too. An empty replacement deletes the match, and the return value is the
// count.
TEST_F(SpFindTest, ReplaceAllText) {
  struct {
    std::string Text, What, With;
    bool CaseSensitive;
    std::string Result;
    int32_t Count;
  } const Cases[] = {
      {"abc ABC aBc", "abc", "x", false, "x x x", 3},
      {"abc ABC aBc", "abc", "x", true, "x ABC aBc", 1},
      {"aaa", "aa", "b", false, "ba", 1},
      {"Ёлка ёлка", "ёлка", "ель", false, "ель ель", 2},
      {"Ёлка ёлка", "ёлка", "ель", true, "Ёлка ель", 1},
      {"abc", "zz", "y", false, "abc", 0},
      {"abab", "ab", "", false, "", 2},
      {"a a a", "a", "ab", false, "ab ab ab", 3},
      {"x\r\ny\r\n", "\r\n", " ", false, "x y ", 2},
      {"abc", "abc", "ABC", false, "ABC", 1},
  };
  for (const auto& C : Cases) {
    std::string R = "stale";
    EXPECT_EQ(ReplaceAllText(C.Text, C.What, C.With, C.CaseSensitive, R), C.Count) << C.Text << "/" << C.What;
    EXPECT_EQ(R, C.Result) << C.Text << "/" << C.What;
    // Presence and replacement agree: a text has a match exactly when one is replaced.
    EXPECT_EQ(PosCase(C.What, C.Text, C.CaseSensitive) != 0, C.Count != 0);
  }
  std::string Same = "aXa";
  // The result may be the same string as the text.
  EXPECT_EQ(ReplaceAllText(Same, "a", "bb", false, Same), 2);
  EXPECT_EQ(Same, "bbXbb");
  std::string With = "yy";  // the replacement is read to the end too
  EXPECT_EQ(ReplaceAllText("xbxb", "b", With, true, With), 2);
  EXPECT_EQ(With, "xyyxyy");
}

TEST_F(SpFindTest, ReplaceAllKeepsLongTexts) {
  std::string Text;
  for (int i = 0; i < 20000; ++i) Text += "ab cd\r\n";  // 140 000 bytes
  std::string R;
  ASSERT_EQ(ReplaceAllText(Text, "CD", "xyz", false, R), 20000);
  // Each "cd" becomes "xyz", one byte longer, so 20000 replacements add 20000 bytes.
  ASSERT_EQ(R.size(), Text.size() + 20000);
  EXPECT_EQ(R.substr(0, 16), "ab xyz\r\nab xyz\r\n");
  EXPECT_EQ(R.substr(R.size() - 8), "ab xyz\r\n");
}

}  // namespace
