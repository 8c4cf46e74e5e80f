/*
 * Tests code page 1251 conversion: the byte-to-unit table Cp1251ToUnicode, its reverse
 * UnicodeToCp1251, and the converters from UTF-16 units, little-endian UTF-16 bytes and UTF-8. The
 * table tests pin known entries and prove the two lookups exact inverses, with '?' for any unit
 * the page lacks. The converter tests check that unmappable units and each surrogate half become
 * '?', that the Exact variant reports such loss, and that malformed UTF-8 is refused with empty
 * output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251.h"

TEST(Cp1251Table, KnownBytes) {
  const struct {
    int Byte;
    char16_t Unit;
  } Cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x0402}, {0x88, 0x20AC},
      {0x98, 0x0098}, {0x99, 0x2122}, {0xA0, 0x00A0}, {0xA8, 0x0401}, {0xAD, 0x00AD},
      {0xB8, 0x0451}, {0xB9, 0x2116}, {0xC0, 0x0410}, {0xCF, 0x041F}, {0xFF, 0x044F},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Cp1251ToUnicode[C.Byte], C.Unit) << std::hex << C.Byte;
    EXPECT_EQ(UnicodeToCp1251(C.Unit), C.Byte) << std::hex << C.Byte;
  }
}

// Every unit either maps back to the byte that produces it or to '?': no
// look-alikes, no unit of one page aliasing another.
TEST(Cp1251Table, ReverseIsExactInverse) {
  // Every byte surviving byte to unit to byte means no two bytes share a unit.
  for (int B = 0; B < 256; ++B) EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode[B]), B) << B;
  // Then all 65536 units are checked. A unit that yields '?' without being '?' has no byte and is
  // skipped; any other must be the table's unit for the byte it yields. ASSERT stops at the first
  // mismatch instead of logging thousands of failures.
  for (uint32_t U = 0; U <= 0xFFFF; ++U) {
    const unsigned char B = UnicodeToCp1251(static_cast<char16_t>(U));
    if (U != u'?' && B == '?') continue;
    ASSERT_EQ(Cp1251ToUnicode[B], U) << std::hex << U;
  }
}

TEST(Cp1251Table, UnmappableUnitsBecomeQuestionMark) {
  for (char16_t U : {u'\u00E9', u'\u0100', u'\u0498', u'\u04FF', u'\u2000', u'\u20AD', u'\u2117', u'\u4E2D',
                     char16_t(0xD83D), char16_t(0xDE00), u'\uFEFF', u'\uFFFF'})
    EXPECT_EQ(UnicodeToCp1251(U), '?') << std::hex << int(U);
}

TEST(Cp1251Convert, Utf16BothWays) {
  const std::u16string U = u"Ёлка № 5 — \u0098 €ﬀ\U0001F600";
  const std::string Expected = std::string("Ёлка № 5 — \x98 €???");
  EXPECT_EQ(Utf16ToCp1251(U.data(), U.size()), Expected);

  std::string All;
  // All 256 bytes, 0x00 included, must widen to 256 units and narrow back unchanged.
  for (int B = 0; B < 256; ++B) All += static_cast<char>(B);
  const std::u16string Wide = Cp1251ToUtf16(All.data(), All.size());
  ASSERT_EQ(Wide.size(), 256u);
  EXPECT_EQ(Utf16ToCp1251(Wide.data(), Wide.size()), All);
  EXPECT_EQ(Utf16ToCp1251(nullptr, 0), "");
}

// A name is taken only when it goes through the page and back unchanged.
TEST(Cp1251Convert, ExactOnlyWhenEveryUnitHasItsByte) {
  // A literal '?' in the name still counts as exact; only a '?' written for a missing unit makes
  // the result inexact, and Out gets the lossy text either way.
  const struct {
    std::u16string Name;
    bool Exact;
    std::string Out;
  } Cases[] = {
      {u"C:\\Субтитры\\фильм №1.srt", true, "C:\\Субтитры\\фильм №1.srt"},
      {u"what?.srt", true, "what?.srt"},
      {u"\\\\?\\C:\\a.srt", true, "\\\\?\\C:\\a.srt"},
      {u"\u0098", true, "\x98"},
      {u"caf\u00E9.srt", false, "caf?.srt"},
      {u"na\u00EFve.srt", false, "na?ve.srt"},
      {u"\U0001F600.srt", false, "??.srt"},
      {u"", true, ""},
  };
  for (const auto& C : Cases) {
    std::string Out = "junk";
    EXPECT_EQ(Utf16ToCp1251Exact(C.Name.data(), C.Name.size(), Out), C.Exact) << C.Out;
    EXPECT_EQ(Out, C.Out);
  }
}

TEST(Cp1251Convert, Utf16LeBytesAtOddAddress) {
  // One spare byte in front: the units start at an odd address.
  const std::string Buf(
      "\x00"
      "\x1F\x04"
      "\x41\x00"
      "\x16\x21"
      "\x3D\xD8",
      9);
  // Units are read low byte first from 1F 04, 41 00, 16 21 and 3D D8; the last has no byte and
  // yields '?'.
  EXPECT_EQ(Utf16LeToCp1251(Buf.data() + 1, 4), "ПA№?");
}

class Utf8ToCp1251Test : public ::testing::Test {};

TEST_F(Utf8ToCp1251Test, ValidInput) {
  const struct {
    std::string In, Out;
  } Cases[] = {
      {"", ""},
      {"plain ASCII text that is longer than eight", "plain ASCII text that is longer than eight"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "Привет"},
      {"\xD0\x81\xD1\x91 \xE2\x84\x96 \xE2\x82\xAC \xC2\x98", "Ёё № € \x98"},
      {"\xC3\xA9|\xE4\xB8\xAD|\xEF\xBB\xBF", "?|?|?"},
      {"\xF0\x9F\x98\x80!",
       "?"
       "?!"},
      {"\xF4\x8F\xBF\xBF", "??"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& C : Cases) {
    std::string Out = "junk";
    EXPECT_TRUE(Utf8ToCp1251(C.In.data(), C.In.size(), Out)) << C.In;
    EXPECT_EQ(Out, C.Out);
  }
}

// Non-ASCII at every offset around the 8-byte ASCII runs.
TEST_F(Utf8ToCp1251Test, AsciiRunsOfEveryLength) {
  // K up to 19 puts runs of zero to two whole 8-byte blocks, with every remainder, around each
  // two-byte sequence.
  for (size_t K = 0; K < 20; ++K) {
    const std::string Run(K, 'a');
    const std::string In = Run + "\xD0\x9F" + Run + "\xD1\x8F" + Run;
    std::string Out;
    ASSERT_TRUE(Utf8ToCp1251(In.data(), In.size(), Out));
    EXPECT_EQ(Out, Run + "П" + Run + "я" + Run) << K;
  }
}

TEST_F(Utf8ToCp1251Test, MalformedInputIsRefused) {
  const std::string Cases[] = {
      "\x80",      // stray continuation byte
      "\xFF\x41",  // never valid
      "\xC0\x80",
      "\xC1\xBF",          // overlong two-byte
      "\xE0\x80\x80",      // overlong three-byte
      "\xF0\x80\x80\x80",  // overlong four-byte
      "\xED\xA0\x80",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",
      "\xD0",  // cut off at the end
      "\xE2\x82",
      "\xF0\x9F\x98",
      "\xD0\x41",  // continuation missing
      "0123456789abcdef\xD0\x9F\xE2\x28\xA1",
  };
  // A refused input leaves Out empty, neither the junk it held nor a partial result; the last case
  // fails only after a valid prefix.
  for (const auto& In : Cases) {
    std::string Out = "junk";
    EXPECT_FALSE(Utf8ToCp1251(In.data(), In.size(), Out)) << In;
    EXPECT_EQ(Out, "");
  }
}
