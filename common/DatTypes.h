// Types and constants both programs share, and the font look record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The platform's date-time: whole part counts days, the fraction is the time of day.
typedef double TDateTime;

// Object references; entries may be null.
typedef std::vector<void*> TObjAr;
typedef std::vector<std::string> TStrAr;

// Character arrays rather than std::string: usable from any static initialiser.
inline constexpr char CrLf[] = "\r\n";
inline constexpr char Blanks2[] = "  ";
inline constexpr char Blanks5[] = "     ";
inline constexpr char Blanks8[] = "        ";
inline constexpr char Blanks12[] = "            ";
inline constexpr char ContinueAnywayQst[] = ". Всё равно хотите продолжить?";
inline constexpr char OperationCancelledMsg[] = ". Опреация отменена!";
inline constexpr char ProgRegKey[] = "\\SOFTWARE\\Norvane\\Cuemend";
inline constexpr char LastExtRegKey[] = "\\SOFTWARE\\Norvane\\Cuemend\\LastExt";
inline constexpr char VendorRegKey[] = "\\SOFTWARE\\Norvane";
inline constexpr char ProgExeName[] = "Cuemend.exe";
// HKEY_LOCAL_MACHINE as windows.h builds it: a LONG, sign-extended into the handle.
inline constexpr int32_t BackupRootKey = static_cast<int32_t>(0x80000002u);

// Style bits of TTextFontRec.Style.
enum : uint8_t { FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4, FontStyleStrikeOut = 8 };

// Look of an editor or message window. Stored raw in the registry as 28
// little-endian bytes, so it is serialised field by field; the padding is
// kept as read and written back unchanged.
struct TTextFontRec {
  static constexpr size_t ByteSize = 28;

  uint32_t Color = 0;  // $00BBGGRR or a system colour $FF0000nn
  uint32_t BkColor = 0;
  uint8_t Charset = 0;
  uint8_t Pad1[3] = {0, 0, 0};
  int32_t Height = 0;  // pixels; negative: character height
  uint8_t Pitch = 0;   // 0 default, 1 variable, 2 fixed
  uint8_t Pad2[3] = {0, 0, 0};
  int32_t Size = 0;   // points
  uint8_t Style = 0;  // FontStyle* bits
  uint8_t Pad3[3] = {0, 0, 0};

  std::array<uint8_t, ByteSize> ToBytes() const;
  // False, and the record unchanged, unless Len is exactly ByteSize.
  bool FromBytes(const void* P, size_t Len);
};

void InitFontRec(TTextFontRec& R, uint32_t BkColor);

// The record's pitch codes are not Win32's: DEFAULT_PITCH 0, FIXED_PITCH 1,
// VARIABLE_PITCH 2. Unknown codes give the default.
uint8_t FontPitchToWin(uint8_t RecPitch);
uint8_t FontPitchFromWin(uint8_t WinPitchAndFamily);

// Style bits to and from the LOGFONT fields (bold is a weight of 700 or more).
void FontStyleToLogFont(uint8_t Style, int32_t& Weight, uint8_t& Italic, uint8_t& Underline,
                        uint8_t& StrikeOut);
uint8_t FontStyleFromLogFont(int32_t Weight, uint8_t Italic, uint8_t Underline, uint8_t StrikeOut);
