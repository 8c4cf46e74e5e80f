/*
 * Tests the 28-byte font record: its little-endian field layout, the values InitFontRec writes, a
 * byte-exact round trip through FromBytes and ToBytes, and the helpers that translate pitch codes
 * and style bits to and from the Win32 LOGFONT values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "DatTypes.h"

namespace {

typedef std::array<uint8_t, TTextFontRec::ByteSize> TRecBytes;

class FontRecTest : public ::testing::Test {};

TEST_F(FontRecTest, DefaultRecordBytes) {
  TTextFontRec R;
  InitFontRec(R, 0xFF000005u);  // clWindow
  // Offsets are Color 0, BkColor 4 (the argument), Charset 8, Height 12 (F3 FF FF FF is -13),
  // Pitch 16, Size 20 and Style 24; each one-byte field is followed by three padding bytes.
  const TRecBytes Expected = {0x08, 0x00, 0x00, 0xFF, 0x05, 0x00, 0x00, 0xFF, 0x01, 0x00,
                              0x00, 0x00, 0xF3, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                              0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(R.ToBytes(), Expected);
}

TEST_F(FontRecTest, FieldOffsetsAreLittleEndian) {
  TTextFontRec R;
  R.Color = 0x11223344u;
  R.BkColor = 0x55667788u;
  R.Charset = 0xCC;
  R.Height = -2;
  R.Pitch = 2;
  R.Size = 0x01020304;
  R.Style = FontStyleBold | FontStyleStrikeOut;
  const TRecBytes Expected = {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0xCC, 0,    0,    0, 0xFE, 0xFF,
                              0xFF, 0xFF, 0x02, 0,    0,    0,    0x04, 0x03, 0x02, 0x01, 0x09, 0, 0,    0};
  EXPECT_EQ(R.ToBytes(), Expected);
}

TEST_F(FontRecTest, RoundTripKeepsPadding) {
  TRecBytes In;
  // Every byte differs, so a field read at the wrong offset or a padding byte lost on the way back
  // would show.
  for (size_t i = 0; i < In.size(); ++i) In[i] = static_cast<uint8_t>(0xA0 + i);
  TTextFontRec R;
  ASSERT_TRUE(R.FromBytes(In.data(), In.size()));
  EXPECT_EQ(R.Color, 0xA3A2A1A0u);
  EXPECT_EQ(R.Charset, 0xA8);
  EXPECT_EQ(R.Height, static_cast<int32_t>(0xAFAEADACu));
  EXPECT_EQ(R.Pitch, 0xB0);
  EXPECT_EQ(R.Style, 0xB8);
  EXPECT_EQ(R.ToBytes(), In);

  // Defaults over a record read from the registry leave its padding alone.
  InitFontRec(R, 0xFF000005u);
  const TRecBytes Out = R.ToBytes();
  // Padding at 9-11, 17-19 and 25-27 keeps the bytes read, while Charset and Height take their
  // defaults of 1 and -13.
  const size_t Pad[] = {9, 10, 11, 17, 18, 19, 25, 26, 27};
  for (size_t i : Pad) EXPECT_EQ(Out[i], In[i]) << "byte " << i;
  EXPECT_EQ(Out[8], 1);
  EXPECT_EQ(Out[12], 0xF3);
}

TEST_F(FontRecTest, FromBytesNeedsExactlyTheRecordSize) {
  TTextFontRec R;
  InitFontRec(R, 0xFF000005u);
  const TRecBytes Before = R.ToBytes();
  // Only the first byte is 0x77. Sizes one short and one long, and a null pointer, all fail and
  // leave the record unchanged.
  const uint8_t Junk[29] = {0x77};
  EXPECT_FALSE(R.FromBytes(Junk, 27));
  EXPECT_FALSE(R.FromBytes(Junk, 29));
  EXPECT_FALSE(R.FromBytes(nullptr, 28));
  EXPECT_EQ(R.ToBytes(), Before);
}

TEST_F(FontRecTest, PitchTranslation) {
  // record code, Win32 code
  const uint8_t Pairs[][2] = {{0, 0}, {1, 2}, {2, 1}};
  for (const auto& P : Pairs) {
    EXPECT_EQ(FontPitchToWin(P[0]), P[1]);
    EXPECT_EQ(FontPitchFromWin(P[1]), P[0]);
  }
  // Record codes above 2 map to 0, and so does a Win32 value whose low bits are 3.
  EXPECT_EQ(FontPitchToWin(7), 0);
  EXPECT_EQ(FontPitchFromWin(0x31), 2);  // FF_MODERN | FIXED_PITCH: family bits ignored
  EXPECT_EQ(FontPitchFromWin(3), 0);
}

TEST_F(FontRecTest, StyleBits) {
  struct {
    uint8_t Style;
    int32_t Weight;
    uint8_t Italic, Underline, StrikeOut;
  } const Cases[] = {
      {0, 400, 0, 0, 0},
      {FontStyleBold, 700, 0, 0, 0},
      {FontStyleItalic | FontStyleUnderline, 400, 1, 1, 0},
      {FontStyleBold | FontStyleItalic | FontStyleUnderline | FontStyleStrikeOut, 700, 1, 1, 1}};
  for (const auto& C : Cases) {
    // The outputs start at values no case expects, so FontStyleToLogFont must write all four.
    int32_t W = -1;
    uint8_t I = 9, U = 9, S = 9;
    FontStyleToLogFont(C.Style, W, I, U, S);
    EXPECT_EQ(W, C.Weight);
    EXPECT_EQ(I, C.Italic);
    EXPECT_EQ(U, C.Underline);
    EXPECT_EQ(S, C.StrikeOut);
    EXPECT_EQ(FontStyleFromLogFont(C.Weight, C.Italic, C.Underline, C.StrikeOut), C.Style);
  }
  // Weight 900 also counts as bold, so bold is not only weight 700.
  EXPECT_EQ(FontStyleFromLogFont(600, 0, 0, 0), 0);  // semibold is not bold
  EXPECT_EQ(FontStyleFromLogFont(900, 0, 0, 0), FontStyleBold);
}

}  // namespace
