#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "MyStrUnit.h"
#include "Sp_Procs.h"

namespace {

class SpProcsTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// ---------------------------------------------------------------------------

class SpStringsTest : public SpProcsTest {};

TEST_F(SpStringsTest, TrimBlanks) {
  struct {
    const char* In;
    const char* Out;
    bool Result;
  } const Cases[] = {{" a ", "a", true},         {"a", "a", false},  {"", "", true},
                     {"  ", "", true},           {"\t\r\na b\r\n", "a b", true},
                     {"a ", "a", true},          {" a", "a", true},  {"\x01z\x1F", "z", true}};
  for (const auto& C : Cases) {
    std::string S = C.In;
    EXPECT_EQ(TrimBlanks(S), C.Result) << "'" << C.In << "'";
    EXPECT_EQ(S, C.Out);
  }
}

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
  std::string Same = " \r\n";
  BlankToEmpty(Same, Same);
  EXPECT_EQ(Same, "");
}

TEST_F(SpStringsTest, CaseSwitchedCompareAndSearch) {
  EXPECT_TRUE(SameStrCase("Абв", "аБВ", false));
  EXPECT_FALSE(SameStrCase("Абв", "аБВ", true));
  EXPECT_TRUE(SameStrCase("Абв", "Абв", true));
  EXPECT_EQ(PosCase("Б", "абв", false), 2);
  EXPECT_EQ(PosCase("Б", "абв", true), 0);
  EXPECT_EQ(PosCase("б", "абв", true), 2);
}

TEST_F(SpStringsTest, GetDelimitedField) {
  struct {
    const char* S;
    int32_t Index;
    char Delim;
    bool Result;
    const char* Field;
  } const Cases[] = {
      {"a,b,,c", 0, ',', true, "a"}, {"a,b,,c", 1, ',', true, "b"},
      {"a,b,,c", 2, ',', true, ""},  {"a,b,,c", 3, ',', true, "c"},
      {"a,b,,c", 4, ',', false, ""}, {"a,", 1, ',', true, ""},
      {",a", 0, ',', true, ""},      {",a", 1, ',', true, "a"},
      {"abc", 0, ',', true, "abc"},  {"abc", 1, ',', false, ""},
      {"", 0, ',', false, ""},       {"a,b", -1, ',', false, ""},
      {"*.srt;*.txt", 1, ';', true, "*.txt"},
  };
  for (const auto& C : Cases) {
    std::string F = "old";
    EXPECT_EQ(GetDelimitedField(C.S, C.Index, C.Delim, F), C.Result)
        << "'" << C.S << "' " << C.Index;
    EXPECT_EQ(F, C.Field) << "'" << C.S << "' " << C.Index;
  }
}

// ---------------------------------------------------------------------------

class SpNumbersTest : public SpProcsTest {};

TEST_F(SpNumbersTest, IntToStrZero) {
  struct {
    int32_t Value, Width;
    const char* S;
  } const Cases[] = {{7, 3, "007"},  {1234, 3, "1234"}, {-5, 3, "0-5"}, {0, 0, "0"},
                     {42, -2, "42"}, {-2147483647 - 1, 1, "-2147483648"}};
  for (const auto& C : Cases) {
    std::string S;
    EXPECT_EQ(IntToStrZero(C.Value, C.Width, S), static_cast<int32_t>(std::strlen(C.S)));
    EXPECT_EQ(S, C.S);
  }
}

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
      {0, 2, 0.125, "0.13"},     // exact half: away from zero
      {0, 2, 0.145, "0.14"},     // the double lies below the half
      {0, 1, 999.96, "1000"},    // carry through every digit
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
    EXPECT_FALSE(FloatToFixedStr(S, 0, 2, V));
    EXPECT_EQ(S, "Не удалось преобразовать число в строку текста. Возможно, число слишком "
                 "длинное или содержит неопределёное значение.");
  }
}

TEST_F(SpNumbersTest, FloatToPlainStrSeparatorAndDecimalsRange) {
  std::string S;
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
  const char* Names[] = {"ru_RU.UTF-8", "ru_RU.utf8", "Russian_Russia.1251", "de_DE.UTF-8"};
  const char* Set = nullptr;
  for (const char* N : Names)
    if ((Set = std::setlocale(LC_ALL, N)) != nullptr) break;
  if (!Set) GTEST_SKIP() << "no locale with a decimal comma";
  std::string S;
  const bool Ok = FloatToFixedStr(S, 0, 2, 1.5);
  std::string Size;
  SizeToText(1, Size, 1536);
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(Ok);
  EXPECT_EQ(S, "1.5");
  EXPECT_EQ(Size, "1.5 Кб");
}

TEST_F(SpNumbersTest, MakeLongSignedAndAbsInt) {
  EXPECT_EQ(MakeLongSigned(3, 5), 196613);
  EXPECT_EQ(MakeLongSigned(0, -1), 65535);
  EXPECT_EQ(MakeLongSigned(-1, 0), -65536);
  EXPECT_EQ(MakeLongSigned(32767, 32767), 0x7FFF7FFF);
  EXPECT_EQ(AbsInt(-7), 7);
  EXPECT_EQ(AbsInt(7), 7);
  EXPECT_EQ(AbsInt(0), 0);
  EXPECT_EQ(AbsInt(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
}

// ---------------------------------------------------------------------------

class SpTimesTest : public SpProcsTest {};

TDateTime Hms(int H, int M, double S) { return (H * 3600 + M * 60 + S) / 86400.0; }

TEST_F(SpTimesTest, TimeToMs) {
  EXPECT_EQ(TimeToMs(false, 0.5), 12 * 3600000);
  const TDateTime At = 45123 + Hms(12, 34, 56);
  EXPECT_EQ(TimeToMs(true, At), (12 * 3600 + 34 * 60) * 1000);
  EXPECT_EQ(TimeToMs(false, At), (12 * 3600 + 34 * 60 + 56) * 1000);
  // Exact halves of a second (the products are exact) go to the even second.
  EXPECT_EQ(TimeToMs(false, 1.0 / 256), 338000);  // 337.5 s
  EXPECT_EQ(TimeToMs(false, 3.0 / 256), 1012000); // 1012.5 s
  EXPECT_EQ(TimeToMs(false, Hms(0, 0, 1.4)), 1000);
  // Negative values below 1 are not folded; cut to minutes they become 0.
  EXPECT_EQ(TimeToMs(false, -0.5), -12 * 3600000);
  EXPECT_EQ(TimeToMs(true, -0.5), 0);
  // Far out of range: saturated instead of wrapping around.
  EXPECT_EQ(TimeToMs(false, -1e6), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TimeToMs(false, std::nan("")), 0);
}

TEST_F(SpTimesTest, MsToTime) {
  EXPECT_DOUBLE_EQ(MsToTime(90000000), MsToTime(3600000));
  EXPECT_DOUBLE_EQ(MsToTime(3600000), 1.0 / 24);
  EXPECT_DOUBLE_EQ(MsToTime(-3600000), -1.0 / 24);
  EXPECT_DOUBLE_EQ(MsToTime(86400000), 0);
}

const std::string LatinOv = "\x6F" "\xE2";  // 'o' Latin + 'в'
const std::string CyrOv = "\xEE" "\xE2";    // 'о' Cyrillic + 'в'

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

TEST_F(SpObjArrayTest, CompactObjArray) {
  int A = 1, B = 2;
  void* const a = &A;
  void* const b = &B;
  struct {
    TObjAr In, Out;
  } const Cases[] = {
      {{a, nullptr, b, nullptr}, {a, b}},
      {{nullptr, nullptr}, {}},
      {{}, {}},
      {{a, b}, {a, b}},
      {{nullptr, a, nullptr, nullptr, b}, {a, b}},
  };
  for (const auto& C : Cases) {
    TObjAr X = C.In;
    CompactObjArray(X);
    EXPECT_EQ(X, C.Out);
  }
}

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

}  // namespace
