/*
 * Converts between code page 1251 bytes and UTF-16 units, and decodes UTF-8 into the page, using
 * tables built at compile time. HighHalf gives the units for bytes 0x80 to 0xFF, and ForwardUnit
 * and Cp1251ToUnicode extend it over all 256 bytes. TReverseTable inverts that mapping into
 * 256-entry pages chosen by a unit's high byte. Every conversion toward 1251 reads that reverse
 * table, so units the page lacks come out as '?'.
 */
#include "Cp1251.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t HighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Bytes below 0x80 map to the unit of the same value; HighHalf covers the rest.
constexpr char16_t ForwardUnit(int B) { return B < 0x80 ? char16_t(B) : HighHalf[B - 0x80]; }

// Two-level reverse table: the high byte of a unit picks a 256-byte page.
// Only four pages hold characters of 1251; all others share page 0 ('?').
struct TReverseTable {
  unsigned char PageOf[256];
  unsigned char Pages[5][256];

  // Every page starts as '?', then each of the 256 bytes writes itself into its unit's slot, so a
  // unit reached by two bytes keeps the later byte. Pages 1 to 4 go to the listed high bytes; any
  // other high byte keeps PageOf 0 and so reads the all-'?' page.
  constexpr TReverseTable() : PageOf(), Pages() {
    const int HighBytes[4] = {0x00, 0x04, 0x20, 0x21};
    for (int P = 0; P < 5; ++P)
      for (int I = 0; I < 256; ++I) Pages[P][I] = '?';
    for (int P = 0; P < 4; ++P) PageOf[HighBytes[P]] = static_cast<unsigned char>(P + 1);
    for (int B = 0; B < 256; ++B) {
      const char16_t U = ForwardUnit(B);
      Pages[PageOf[U >> 8]][U & 0xFF] = static_cast<unsigned char>(B);
    }
  }

  // Only bits 8 to 15 pick the page and bits 0 to 7 the slot, so a value above 0xFFFF would fold
  // onto a BMP unit; Utf8ToCp1251 passes only values up to 0xFFFF.
  unsigned char Byte(uint32_t U) const { return Pages[PageOf[(U >> 8) & 0xFF]][U & 0xFF]; }
};

// constexpr, so the tables are filled at compile time and need no start-up order.
constexpr TReverseTable Reverse;

inline bool IsCont(unsigned char C) { return (C & 0xC0) == 0x80; }

}  // namespace

// The macros expand to 256 ForwardUnit calls, one for each byte from 0x00 to 0xFF.
const char16_t Cp1251ToUnicode[256] = {
#define U4(b) ForwardUnit(b), ForwardUnit(b + 1), ForwardUnit(b + 2), ForwardUnit(b + 3)
#define U16(b) U4(b), U4(b + 4), U4(b + 8), U4(b + 12)
    U16(0x00), U16(0x10), U16(0x20), U16(0x30), U16(0x40), U16(0x50), U16(0x60), U16(0x70),
    U16(0x80), U16(0x90), U16(0xA0), U16(0xB0), U16(0xC0), U16(0xD0), U16(0xE0), U16(0xF0),
#undef U16
#undef U4
};

unsigned char UnicodeToCp1251(char16_t C) { return Reverse.Byte(C); }

void Utf16ToCp1251Into(const char16_t* P, size_t N, std::string& S) {
  S.resize(N);
  for (size_t I = 0; I < N; ++I) S[I] = static_cast<char>(Reverse.Byte(P[I]));
}

std::string Utf16ToCp1251(const char16_t* P, size_t N) {
  std::string S;
  Utf16ToCp1251Into(P, N, S);
  return S;
}

bool Utf16ToCp1251Exact(const char16_t* P, size_t N, std::string& Out) {
  Out = Utf16ToCp1251(P, N);
  // The page holds '?' itself, so a '?' in Out is a loss only where the source unit was something
  // else: u"a?" passes, while a CJK unit such as U+4E00 fails.
  for (size_t I = 0; I < N; ++I)
    if (Out[I] == '?' && P[I] != u'?') return false;
  return true;
}

std::string Utf16LeToCp1251(const void* P, size_t Units) {
  const unsigned char* B = static_cast<const unsigned char*>(P);
  std::string S(Units, '\0');
  char* D = &S[0];
  for (size_t I = 0; I < Units; ++I, B += 2)
    D[I] = static_cast<char>(Reverse.Pages[Reverse.PageOf[B[1]]][B[0]]);
  return S;
}

std::u16string Cp1251ToUtf16(const char* P, size_t N) {
  std::u16string S(N, u'\0');
  for (size_t I = 0; I < N; ++I) S[I] = Cp1251ToUnicode[static_cast<unsigned char>(P[I])];
  return S;
}

bool Utf8ToCp1251(const char* P, size_t N, std::string& Out) {
  Out.clear();
  std::string S(N, '\0');  // never longer than the input
  const unsigned char* B = reinterpret_cast<const unsigned char*>(P);
  char* D = &S[0];
  size_t I = 0, J = 0;
  while (I < N) {
    const unsigned char C = B[I];
    if (C < 0x80) {
      // Subtitles are mostly ASCII digits, arrows and tags: copy 8 at a time.
      while (I + 8 <= N) {
        uint64_t V;
        std::memcpy(&V, B + I, 8);
        // Set when any of the 8 bytes is 0x80 or above; the loop below then copies bytes up to
        // that one.
        if (V & 0x8080808080808080ull) break;
        std::memcpy(D + J, B + I, 8);
        I += 8;
        J += 8;
      }
      while (I < N && B[I] < 0x80) D[J++] = static_cast<char>(B[I++]);
      continue;
    }
    uint32_t Cp;
    // Leads 0xC0 and 0xC1 are left out because they can only form overlong encodings. Example: D0
    // 90 gives (0x10 << 6) | 0x10 = 0x410.
    if (C >= 0xC2 && C <= 0xDF) {
      // I + 1 >= N means the continuation byte would lie past the input.
      if (I + 1 >= N || !IsCont(B[I + 1])) return false;
      Cp = (uint32_t(C & 0x1F) << 6) | (B[I + 1] & 0x3F);
      I += 2;
    } else if (C >= 0xE0 && C <= 0xEF) {
      if (I + 2 >= N || !IsCont(B[I + 1]) || !IsCont(B[I + 2])) return false;
      if (C == 0xE0 && B[I + 1] < 0xA0) return false;  // overlong
      if (C == 0xED && B[I + 1] > 0x9F) return false;  // surrogate
      Cp = (uint32_t(C & 0x0F) << 12) | (uint32_t(B[I + 1] & 0x3F) << 6) | (B[I + 2] & 0x3F);
      I += 3;
    } else if (C >= 0xF0 && C <= 0xF4) {
      if (I + 3 >= N || !IsCont(B[I + 1]) || !IsCont(B[I + 2]) || !IsCont(B[I + 3])) return false;
      if (C == 0xF0 && B[I + 1] < 0x90) return false;  // overlong
      if (C == 0xF4 && B[I + 1] > 0x8F) return false;  // above U+10FFFF
      // A surrogate pair in UTF-16, and 1251 has neither half.
      D[J++] = '?';
      D[J++] = '?';
      I += 4;
      continue;
    } else {
      // A stray continuation byte (0x80 to 0xBF), 0xC0, 0xC1 or a lead byte from 0xF5 up.
      return false;
    }
    D[J++] = static_cast<char>(Reverse.Byte(Cp));  // Cp <= 0xFFFF here
  }
  // Out is cleared at the start and filled only here, so any false return leaves it empty.
  S.resize(J);
  Out.swap(S);
  return true;
}
