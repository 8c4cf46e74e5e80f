/*
 * Converts the font look record to and from its 28-byte little-endian registry form, fills in the
 * default record, and maps the record's pitch and style codes to and from the Win32 LOGFONT
 * fields. ToBytes and FromBytes write and read each field at a fixed offset, padding included, so
 * a stored record round-trips byte for byte.
 */
#include "DatTypes.h"

#include <cstring>

// Written byte by byte, so the stored order is little-endian whatever the host's order.
static void PutLE32(uint8_t* P, uint32_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
  P[2] = static_cast<uint8_t>(V >> 16);
  P[3] = static_cast<uint8_t>(V >> 24);
}

static uint32_t GetLE32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 | static_cast<uint32_t>(P[2]) << 16 |
         static_cast<uint32_t>(P[3]) << 24;
}

// Offsets: the colours at 0 and 4, Charset at 8, Height at 12, Pitch at 16, Size at 20 and Style
// at 24, each one-byte field followed by its 3 padding bytes, 28 in all.
std::array<uint8_t, TTextFontRec::ByteSize> TTextFontRec::ToBytes() const {
  std::array<uint8_t, ByteSize> B{};
  uint8_t* P = B.data();
  PutLE32(P + 0, Color);
  PutLE32(P + 4, BkColor);
  P[8] = Charset;
  std::memcpy(P + 9, Pad1, 3);
  PutLE32(P + 12, static_cast<uint32_t>(Height));
  P[16] = Pitch;
  std::memcpy(P + 17, Pad2, 3);
  PutLE32(P + 20, static_cast<uint32_t>(Size));
  P[24] = Style;
  std::memcpy(P + 25, Pad3, 3);
  return B;
}

bool TTextFontRec::FromBytes(const void* Src, size_t Len) {
  if (!Src || Len != ByteSize) return false;
  const uint8_t* P = static_cast<const uint8_t*>(Src);
  Color = GetLE32(P + 0);
  BkColor = GetLE32(P + 4);
  Charset = P[8];
  std::memcpy(Pad1, P + 9, 3);
  // The cast back to int32_t restores a negative height: 0xFFFFFFF3 reads as -13.
  Height = static_cast<int32_t>(GetLE32(P + 12));
  Pitch = P[16];
  std::memcpy(Pad2, P + 17, 3);
  Size = static_cast<int32_t>(GetLE32(P + 20));
  Style = P[24];
  std::memcpy(Pad3, P + 25, 3);
  return true;
}

// The padding bytes are not touched, so a reset record keeps the padding it was read with.
void InitFontRec(TTextFontRec& R, uint32_t BkColor) {
  R.Color = 0xFF000008u;  // clWindowText
  R.BkColor = BkColor;
  R.Charset = 1;  // DEFAULT_CHARSET
  R.Height = -13;
  R.Pitch = 0;
  R.Size = 8;
  R.Style = 0;
}

uint8_t FontPitchToWin(uint8_t RecPitch) {
  switch (RecPitch) {
    case 1:
      return 2;  // variable
    case 2:
      return 1;  // fixed
    default:
      return 0;
  }
}

uint8_t FontPitchFromWin(uint8_t WinPitchAndFamily) {
  // The family sits in the upper bits of the pitch-and-family byte, so only the low two bits
  // count: 0x31 (FF_MODERN | FIXED_PITCH) gives record 2, and 3 gives the default.
  switch (WinPitchAndFamily & 3) {
    case 2:
      return 1;
    case 1:
      return 2;
    default:
      return 0;
  }
}

void FontStyleToLogFont(uint8_t Style, int32_t& Weight, uint8_t& Italic, uint8_t& Underline,
                        uint8_t& StrikeOut) {
  Weight = (Style & FontStyleBold) ? 700 : 400;
  Italic = (Style & FontStyleItalic) ? 1 : 0;
  Underline = (Style & FontStyleUnderline) ? 1 : 0;
  StrikeOut = (Style & FontStyleStrikeOut) ? 1 : 0;
}

// Any weight from 700 up counts as bold, so 600 loses its boldness, and 900 comes back from
// FontStyleToLogFont as 700.
uint8_t FontStyleFromLogFont(int32_t Weight, uint8_t Italic, uint8_t Underline, uint8_t StrikeOut) {
  uint8_t Style = 0;
  if (Weight >= 700) Style |= FontStyleBold;
  if (Italic) Style |= FontStyleItalic;
  if (Underline) Style |= FontStyleUnderline;
  if (StrikeOut) Style |= FontStyleStrikeOut;
  return Style;
}
