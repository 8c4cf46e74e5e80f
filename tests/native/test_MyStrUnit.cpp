/*
 * Checks the shared byte case table and the string helpers beside it: forward and backward search
 * with 1-based positions and 0 for no match, case-sensitive and case-folded equality, digit runs,
 * right trimming and reversal. Each fixture rebuilds the global CaseTable in SetUp, so every test
 * sees the same table whatever ran before.
 */
#include <gtest/gtest.h>

#include <string>

#include "MyStrUnit.h"

namespace {

class MyStrUnitTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// The cast keeps bytes 0x80..0xFF as 128..255 where char is signed, so they compare equal to an
// int index.
unsigned char TableAt(int b) { return static_cast<unsigned char>(CaseTable[b]); }

// ---------------------------------------------------------------------------

class CaseTableTest : public MyStrUnitTest {};

TEST_F(CaseTableTest, HasAllBytesAndIsAnInvolution) {
  ASSERT_EQ(CaseTable.size(), 256u);
  // Mapping twice must give the byte back, so each byte is either fixed or one half of a two-way
  // pair.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(TableAt(TableAt(b)), b) << "byte " << b;
}

TEST_F(CaseTableTest, KnownPairsBothWays) {
  const int Pairs[][2] = {{0xC0, 0xE0}, {0xDF, 0xFF}, {0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0xA1, 0xA2},
                          {0xA5, 0xB4}, {0xA3, 0xBC}, {0xB2, 0xB3}, {'A', 'a'},   {'Z', 'z'}};
  for (const auto& P : Pairs) {
    EXPECT_EQ(TableAt(P[0]), P[1]) << std::hex << P[0];
    EXPECT_EQ(TableAt(P[1]), P[0]) << std::hex << P[1];
  }
}

TEST_F(CaseTableTest, CaselessBytesMapToThemselves) {
  // '@', '[', '`' and '{' border the ASCII letter ranges, so they catch an off-by-one at a range
  // edge.
  const int Same[] = {0,    13,   '0',  '@',  '[',  '`',  '{',  0x82, 0x84, 0x88,
                      0x98, 0xA0, 0xA4, 0xA6, 0xA7, 0xA9, 0xB0, 0xB5, 0xB9, 0xBB};
  for (int b : Same) EXPECT_EQ(TableAt(b), b) << std::hex << b;
  int Cased = 0;
  for (int b = 0; b < 256; ++b) Cased += TableAt(b) != b;
  // Each of the 73 pairs is counted from both its bytes: 2 * (26 + 32 + 15) = 146, the 26 being
  // the ASCII letters.
  EXPECT_EQ(Cased, 2 * (26 + 32 + 15));
}

TEST_F(CaseTableTest, NonIdentityBuildSwapsTheGivenBytes) {
  std::string T = "aЖ1";
  // With false the call rewrites the given string: each letter's case is swapped and the digit
  // kept.
  MakeCaseTable(false, T);
  EXPECT_EQ(T, "Aж1");
}

// ---------------------------------------------------------------------------

enum TSearchFn { fnPosText, fnPosFrom, fnLastPosText, fnLastPosFrom };

// For forward search Offset is the 1-based start; for the Last* functions it is the latest place a
// match may start. Expected is a 1-based position, 0 for none.
struct TSearchCase {
  TSearchFn Fn;
  const char* Sub;
  const char* S;
  int32_t Offset;
  int32_t Expected;
};

class SearchTest : public MyStrUnitTest {};

TEST_F(SearchTest, Table) {
  // Offset 0 means the start going forward and the whole string going back, and a negative offset
  // finds nothing; the From forms match case exactly. 'aab' in 'aaab' finds 2 after a partial
  // match at 1, and 'ЯЯ' in 'яяя' shows backward search takes the last overlapping start, 2.
  const TSearchCase Cases[] = {
      {fnPosText, "b", "abc", 0, 2},       {fnPosText, "b", "abc", 1, 2},
      {fnPosText, "b", "abc", 3, 0},       {fnPosText, "b", "abc", 4, 0},
      {fnPosText, "b", "abc", -1, 0},      {fnPosText, "ab", "xab", 3, 0},
      {fnPosText, "Ab", "xaB", 1, 2},      {fnPosFrom, "Ab", "xaB", 1, 0},
      {fnPosFrom, "aB", "xaB", 1, 2},      {fnPosText, "абв", "xАБВ", 1, 2},
      {fnPosText, "ёЁ", "ЕЁё", 1, 2},      {fnPosText, "", "abc", 1, 0},
      {fnPosText, "a", "", 1, 0},          {fnPosText, "abcd", "abc", 1, 0},
      {fnPosText, "aab", "aaab", 1, 2},    {fnPosText, "b", "a b", 2, 3},
      {fnLastPosText, "ab", "abab", 0, 3}, {fnLastPosText, "ab", "abab", 2, 1},
      {fnLastPosText, "ab", "abab", 3, 3}, {fnLastPosText, "ab", "abab", 4, 3},
      {fnLastPosText, "ab", "abab", 1, 1}, {fnLastPosText, "ab", "abab", -1, 0},
      {fnLastPosText, "AB", "abab", 0, 3}, {fnLastPosFrom, "AB", "abab", 0, 0},
      {fnLastPosFrom, "ab", "abAB", 0, 1}, {fnLastPosText, "abc", "ab", 0, 0},
      {fnLastPosText, "", "ab", 0, 0},     {fnLastPosText, "ЯЯ", "яяя", 0, 2},
  };
  for (const auto& C : Cases) {
    int32_t R = -99;
    switch (C.Fn) {
      case fnPosText:
        R = PosText(C.Sub, C.S, C.Offset);
        break;
      case fnPosFrom:
        R = PosFrom(C.Sub, C.S, C.Offset);
        break;
      case fnLastPosText:
        R = LastPosText(C.Sub, C.S, C.Offset);
        break;
      case fnLastPosFrom:
        R = LastPosFrom(C.Sub, C.S, C.Offset);
        break;
    }
    EXPECT_EQ(R, C.Expected) << "fn " << C.Fn << " sub '" << C.Sub << "' s '" << C.S << "' offset "
                             << C.Offset;
  }
}

// A match must end before Limit: 'cd' at 3..4 is found with Limit 5, not 4. Limit 0 or -1 lifts
// the bound, and offset -1 or 7 in the six-byte string finds nothing.
TEST_F(SearchTest, PosTextRangeTable) {
  struct {
    const char* Sub;
    const char* S;
    int32_t Offset, Limit, Expected;
  } const Cases[] = {
      {"cd", "abcdef", 1, 5, 3},  {"cd", "abcdef", 1, 4, 0},  {"cd", "abcdef", 1, 0, 3},
      {"cd", "abcdef", 3, 3, 0},  {"cd", "abcdef", 1, 99, 3}, {"ef", "abcdef", 1, 99, 5},
      {"ef", "abcdef", 1, 7, 5},  {"ef", "abcdef", 1, 6, 0},  {"CD", "abcdef", 0, -1, 3},
      {"cd", "abcdef", -1, 5, 0}, {"cd", "abcdef", 7, 0, 0},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(PosTextRange(C.Sub, C.S, C.Offset, C.Limit), C.Expected)
        << C.Sub << " in " << C.S << " " << C.Offset << ".." << C.Limit;
}

// The word scan handles 16 bytes at a time; matches at every place in and
// around a block must be found, and the first one returned.
TEST_F(SearchTest, LongTextEveryPosition) {
  // Up to 40 bytes puts the match in the first two 16-byte blocks, a partial third and every
  // shorter tail.
  for (int Len = 1; Len <= 40; ++Len)
    for (int At = 1; At <= Len; ++At) {
      std::string S(Len, '.');
      S[At - 1] = 'q';
      EXPECT_EQ(PosText("Q", S, 1), At);
      EXPECT_EQ(PosFrom("q", S, 1), At);
      EXPECT_EQ(LastPosText("Q", S, 0), At);
      EXPECT_EQ(PosText("Q", S, At + 1), 0);
      // Offset 0 means "anywhere", so the first position finds itself.
      EXPECT_EQ(LastPosText("Q", S, At - 1), At == 1 ? 1 : 0);
      // With a second match at the end, forward search must keep the first and backward search the
      // last.
      if (Len >= 2) {
        S[Len - 1] = 'Q';
        EXPECT_EQ(PosText("q", S, 1), At);
        EXPECT_EQ(LastPosText("q", S, 0), Len);
      }
    }
}

// Unlike PosText, PosCR gives 0 for offset 0, and PosCharFrom compares bytes exactly.
TEST_F(SearchTest, CharScans) {
  const std::string S = "ab\r\n";
  EXPECT_EQ(PosCR(S, 0), 0);
  EXPECT_EQ(PosCR(S, 1), 3);
  EXPECT_EQ(PosCR(S, 4), 0);
  EXPECT_EQ(PosCR(S, 5), 0);
  EXPECT_EQ(PosCR("", 1), 0);
  EXPECT_EQ(PosCharFrom('\n', S, 1), 4);
  EXPECT_EQ(PosCharFrom('b', S, 3), 0);
  EXPECT_EQ(PosCharFrom('B', S, 1), 0);

  const std::string L = "ab\ncd";
  // The line break at 3 belongs to the line it ends, which starts at 1; position 0 or one past the
  // end gives 0.
  EXPECT_EQ(LineStartPos(L, 3), 1);
  EXPECT_EQ(LineStartPos(L, 4), 4);
  EXPECT_EQ(LineStartPos(L, 5), 4);
  EXPECT_EQ(LineStartPos(L, 6), 0);
  EXPECT_EQ(LineStartPos(L, 0), 0);
  EXPECT_EQ(LineStartPos("", 1), 0);
}

// ---------------------------------------------------------------------------

class CompareTest : public MyStrUnitTest {};

TEST_F(CompareTest, SameTextAndSameStr) {
  EXPECT_TRUE(SameTextFast("", ""));
  EXPECT_TRUE(SameTextFast("Абв", "аБВ"));
  EXPECT_TRUE(SameTextFast("Ёж", "ёЖ"));
  EXPECT_FALSE(SameTextFast("abc", "abcd"));
  EXPECT_FALSE(SameTextFast("abc", "abd"));
  EXPECT_FALSE(SameTextFast("Е", "Ё"));
  EXPECT_TRUE(SameStrFast("", ""));
  EXPECT_TRUE(SameStrFast("abcdefg", "abcdefg"));
  EXPECT_FALSE(SameStrFast("abcdefg", "abcdefG"));
  EXPECT_FALSE(SameStrFast("abc", "ab"));
}

TEST_F(CompareTest, SameTextBuf) {
  const char A[] = "ПрИвЕт", B[] = "пРиВеТ";
  // Two nulls are equal at any length and one null is unequal; for a non-null pair, length 0 or
  // below is unequal.
  EXPECT_TRUE(SameTextBuf(nullptr, nullptr, 0));
  EXPECT_TRUE(SameTextBuf(nullptr, nullptr, 5));
  EXPECT_FALSE(SameTextBuf(A, nullptr, 1));
  EXPECT_FALSE(SameTextBuf(nullptr, B, 1));
  EXPECT_FALSE(SameTextBuf(A, B, 0));
  EXPECT_FALSE(SameTextBuf(A, B, -1));
  EXPECT_TRUE(SameTextBuf(A, B, 6));
  EXPECT_FALSE(SameTextBuf(A, "пРиВеЖ", 6));
  EXPECT_TRUE(SameTextBuf(A, "пРиВеЖ", 5));
}

TEST_F(CompareTest, DigitRunLen) {
  // The run stops at the first non-digit or at the given length; null or length 0 gives 0.
  EXPECT_EQ(DigitRunLen("12a3", 4), 2);
  EXPECT_EQ(DigitRunLen("123", 2), 2);
  EXPECT_EQ(DigitRunLen("123", 3), 3);
  EXPECT_EQ(DigitRunLen("x1", 2), 0);
  EXPECT_EQ(DigitRunLen(nullptr, 3), 0);
  EXPECT_EQ(DigitRunLen("1", 0), 0);
}

// ---------------------------------------------------------------------------

class TrimTest : public MyStrUnitTest {};

TEST_F(TrimTest, TrimRight) {
  struct {
    const char* S;
    int32_t Len;
  } const Cases[] = {{"ab \r\n", 2}, {" \t", 0}, {"", 0}, {" a", 2}, {"a\x01", 1}, {"a\x21", 2}, {"я ", 1}};
  for (const auto& C : Cases) {
    EXPECT_EQ(TrimRightLen(C.S), C.Len) << C.S;
    // TrimRightStr must cut the copy to exactly the length TrimRightLen reports.
    std::string S = C.S;
    TrimRightStr(S);
    EXPECT_EQ(S, std::string(C.S, C.Len));
  }
}

TEST_F(TrimTest, Reverse) {
  const char* const Cases[][2] = {{"abc", "cba"}, {"", ""}, {"x", "x"}, {"abcd", "dcba"}};
  for (const auto& C : Cases) {
    std::string S = C[0];
    ReverseStrInPlace(S);
    EXPECT_EQ(S, C[1]);
  }
}

}  // namespace
