/*
 * Implements the 1-based search, compare and trim routines over byte strings, all using one
 * compile-time swap-case table, so case-insensitive work never waits for CaseTable. Forward
 * searches scan for the pattern's first byte in either case, a word at a time, and then compare
 * the rest. Backward searches do the same from the pattern's last byte. The public Pos routines
 * only check and clamp Offset and Limit, then pass a byte window to SearchForward or
 * SearchBackward.
 */
#include "MyStrUnit.h"

#include <algorithm>
#include <cstring>

std::string CaseTable;

// Fixed Windows-1251 case pairs: the result must not depend on the code page
// of the machine. The routines read this table directly, so they work before
// CaseTable is filled and whatever the start-up order.
struct TSwapCase {
  unsigned char B[256];
};

// Every byte first maps to itself; then each listed pair and the Latin and Cyrillic letter ranges
// are swapped both ways, so applying the table twice gives the byte back.
static constexpr TSwapCase BuildSwapCase() {
  TSwapCase T{};
  for (int b = 0; b < 256; ++b) T.B[b] = static_cast<unsigned char>(b);
  const unsigned char Pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                                    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
                                    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& P : Pairs) {
    T.B[P[0]] = P[1];
    T.B[P[1]] = P[0];
  }
  for (int i = 0; i < 26; ++i) {  // Latin
    T.B[0x41 + i] = static_cast<unsigned char>(0x61 + i);
    T.B[0x61 + i] = static_cast<unsigned char>(0x41 + i);
  }
  for (int i = 0; i < 32; ++i) {  // Cyrillic А..Я / а..я
    T.B[0xC0 + i] = static_cast<unsigned char>(0xE0 + i);
    T.B[0xE0 + i] = static_cast<unsigned char>(0xC0 + i);
  }
  return T;
}

static constexpr TSwapCase SwapCase = BuildSwapCase();

void MakeCaseTable(bool Identity, std::string& Table) {
  // With Identity the table is first made 256 bytes long, so entry i becomes the swap of byte i;
  // otherwise the table keeps its length, whatever it is, and each byte is swapped.
  if (Identity) Table.assign(256, '\0');
  for (size_t i = 0; i < Table.size(); ++i) {
    const unsigned char b = Identity ? static_cast<unsigned char>(i) : static_cast<unsigned char>(Table[i]);
    Table[i] = static_cast<char>(SwapCase.B[b]);
  }
}

// ---------------------------------------------------------------------------
// Byte scans. Word-at-a-time test for "some byte equals a or b": a plain
// byte loop runs at well under 1 GB/s, and memchr only handles one byte.

typedef const unsigned char* PByte;

static const uint64_t Ones = 0x0101010101010101ull;
static const uint64_t Highs = 0x8080808080808080ull;

// The high bit of a byte is set when that byte of v is zero, but borrows can also mark bytes above
// a true zero, so callers use it only as "some byte matched" and find the exact byte with a byte
// loop.
static inline uint64_t ZeroBytes(uint64_t v) { return (v - Ones) & ~v; }

// Byte order does not matter here: only the presence of a match in the word is tested.
static inline uint64_t Load8(PByte p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// First byte in [p, e) equal to a or b; e when none.
static PByte ScanEither(PByte p, PByte e, unsigned char a, unsigned char b) {
  // In a case-sensitive search, or for a byte with no other case, both bytes are equal and memchr
  // alone does the scan.
  if (a == b) {
    const void* r = std::memchr(p, a, static_cast<size_t>(e - p));
    return r ? static_cast<PByte>(r) : e;
  }
  const uint64_t A = Ones * a, B = Ones * b;
  // Sixteen bytes per step; a block with any hit stops the loop, and the byte loop below finds the
  // exact first hit from the block start.
  while (e - p >= 16) {
    const uint64_t w1 = Load8(p), w2 = Load8(p + 8);
    const uint64_t m = ZeroBytes(w1 ^ A) | ZeroBytes(w1 ^ B) | ZeroBytes(w2 ^ A) | ZeroBytes(w2 ^ B);
    if (m & Highs) break;
    p += 16;
  }
  for (; p < e; ++p)
    if (*p == a || *p == b) return p;
  return e;
}

// Last byte in [lo, hi) equal to a or b; nullptr when none.
static PByte ScanEitherBack(PByte lo, PByte hi, unsigned char a, unsigned char b) {
  const uint64_t A = Ones * a, B = Ones * b;
  // A block with a hit is left to the byte loop, which walks back from that block's end.
  while (hi - lo >= 8) {
    const uint64_t w = Load8(hi - 8);
    if ((ZeroBytes(w ^ A) | ZeroBytes(w ^ B)) & Highs) break;
    hi -= 8;
  }
  while (hi > lo) {
    --hi;
    if (*hi == a || *hi == b) return hi;
  }
  return nullptr;
}

// Text bytes T against pattern bytes P; the table goes to the pattern's byte.
static inline bool SameBytes(PByte T, PByte P, size_t N, bool NoCase) {
  if (!NoCase) return std::memcmp(T, P, N) == 0;
  for (size_t i = 0; i < N; ++i)
    if (T[i] != P[i] && T[i] != SwapCase.B[P[i]]) return false;
  return true;
}

static inline PByte Bytes(std::string_view S) { return reinterpret_cast<PByte>(S.data()); }

// Start is 1-based and valid; End is the last position the match may cover.
static int32_t SearchForward(std::string_view Sub, std::string_view S, int64_t Start, int64_t End,
                             bool NoCase) {
  const int64_t M = static_cast<int64_t>(Sub.size());
  // LastStart is the last 1-based start that still fits; e.g. S "abcab", Sub "ab", End 5:
  // LastStart 4, first-byte candidates at positions 1..4.
  const int64_t LastStart = End - M + 1;
  if (LastStart < Start) return 0;
  PByte Base = Bytes(S), Pat = Bytes(Sub);
  PByte Cur = Base + (Start - 1), Stop = Base + LastStart;
  const unsigned char First = Pat[0];
  const unsigned char Other = NoCase ? SwapCase.B[First] : First;
  while (Cur < Stop) {
    Cur = ScanEither(Cur, Stop, First, Other);
    if (Cur == Stop) break;
    // The scan already matched the first byte, so only the other M - 1 bytes are compared; on a
    // mismatch the scan resumes at the next byte.
    if (M == 1 || SameBytes(Cur + 1, Pat + 1, static_cast<size_t>(M - 1), NoCase))
      return static_cast<int32_t>(Cur - Base + 1);
    ++Cur;
  }
  return 0;
}

static int32_t SearchBackward(std::string_view Sub, std::string_view S, int32_t Offset, bool NoCase) {
  if (Offset < 0 || Sub.empty() || S.empty()) return 0;
  const int64_t Len = static_cast<int64_t>(S.size());
  const int64_t M = static_cast<int64_t>(Sub.size());
  // End is the last position a match starting at Offset would cover, so only matches starting at
  // or before Offset count; Offset 0, or one too near the end, searches the whole text.
  int64_t End = static_cast<int64_t>(Offset) + M - 1;
  if (Offset == 0 || End > Len) End = Len;
  if (End - M + 1 < 1) return 0;
  PByte Base = Bytes(S), Pat = Bytes(Sub);
  const unsigned char LastB = Pat[M - 1];
  const unsigned char Other = NoCase ? SwapCase.B[LastB] : LastB;
  // The pattern's last byte is scanned for, from End down to position M; e.g. S "abcab", Sub "ab",
  // Offset 3: End 4, the 'b' at position 2 gives a match at 1.
  PByte Lo = Base + (M - 1), Hi = Base + End;
  while (Hi > Lo) {
    PByte Hit = ScanEitherBack(Lo, Hi, LastB, Other);
    if (!Hit) break;
    PByte Start = Hit - (M - 1);
    if (M == 1 || SameBytes(Start, Pat, static_cast<size_t>(M - 1), NoCase))
      return static_cast<int32_t>(Start - Base + 1);
    Hi = Hit;
  }
  return 0;
}

static int32_t PosForward(std::string_view Sub, std::string_view S, int32_t Offset, bool NoCase) {
  if (Offset < 0) return 0;
  if (Offset == 0) Offset = 1;
  if (Sub.empty() || S.empty() || Offset > static_cast<int64_t>(S.size())) return 0;
  return SearchForward(Sub, S, Offset, static_cast<int64_t>(S.size()), NoCase);
}

int32_t PosText(std::string_view SubStr, std::string_view S, int32_t Offset) {
  return PosForward(SubStr, S, Offset, true);
}

int32_t PosFrom(std::string_view SubStr, std::string_view S, int32_t Offset) {
  return PosForward(SubStr, S, Offset, false);
}

int32_t LastPosText(std::string_view SubStr, std::string_view S, int32_t Offset) {
  return SearchBackward(SubStr, S, Offset, true);
}

int32_t LastPosFrom(std::string_view SubStr, std::string_view S, int32_t Offset) {
  return SearchBackward(SubStr, S, Offset, false);
}

int32_t PosTextRange(std::string_view SubStr, std::string_view S, int32_t Offset, int32_t Limit) {
  if (Offset < 0) return 0;
  if (Offset == 0) Offset = 1;
  const int64_t Len = static_cast<int64_t>(S.size());
  if (SubStr.empty() || S.empty() || Offset > Len) return 0;
  int64_t End = Len;
  // A positive Limit keeps the whole match before position Limit: with Limit 5 a match may cover
  // at most position 4.
  if (Limit > 0) End = std::min<int64_t>(Len, static_cast<int64_t>(Limit) - 1);
  if (End < Offset) return 0;
  return SearchForward(SubStr, S, Offset, End, true);
}

int32_t PosCharFrom(unsigned char Ch, std::string_view S, int32_t Offset) {
  // Unlike the Pos searches, an Offset of 0 is not taken as 1 here and gives 0.
  if (Offset < 1 || S.empty() || Offset > static_cast<int64_t>(S.size())) return 0;
  PByte Base = Bytes(S);
  const void* R = std::memchr(Base + (Offset - 1), Ch, S.size() - (Offset - 1));
  return R ? static_cast<int32_t>(static_cast<PByte>(R) - Base + 1) : 0;
}

int32_t PosCR(std::string_view S, int32_t Offset) { return PosCharFrom(13, S, Offset); }

int32_t LineStartPos(std::string_view S, int32_t Pos) {
  if (S.empty() || Pos < 1 || Pos > static_cast<int64_t>(S.size())) return 0;
  PByte Base = Bytes(S);
  // Only bytes before Pos are scanned, so an LF at Pos belongs to the line it ends; e.g. "ab", LF,
  // "cd" with Pos 5: LF at 3, result 4.
  PByte Hit = ScanEitherBack(Base, Base + (Pos - 1), 10, 10);
  return Hit ? static_cast<int32_t>(Hit - Base + 2) : 1;
}

// ---------------------------------------------------------------------------

bool SameTextFast(std::string_view S1, std::string_view S2) {
  if (S1.size() != S2.size()) return false;
  return SameBytes(Bytes(S2), Bytes(S1), S1.size(), true);
}

bool SameStrFast(std::string_view S1, std::string_view S2) {
  return S1.size() == S2.size() && std::memcmp(S1.data(), S2.data(), S1.size()) == 0;
}

bool SameTextBuf(const void* P1, const void* P2, int32_t Len) {
  if (!P1 && !P2) return true;
  // A null pointer or a length of 0 or less gives False, even for two empty buffers.
  if (!P1 || !P2 || Len <= 0) return false;
  return SameBytes(static_cast<PByte>(P2), static_cast<PByte>(P1), static_cast<size_t>(Len), true);
}

int32_t DigitRunLen(const void* P, int32_t Len) {
  if (!P || Len <= 0) return 0;
  PByte B = static_cast<PByte>(P);
  int32_t N = 0;
  while (N < Len && IsDigitChar(B[N])) ++N;
  return N;
}

void TrimRightStr(std::string& S) {
  // Bytes 0..32 all count as blanks, so trailing control characters are cut along with spaces.
  const size_t N = static_cast<size_t>(TrimRightLen(S));
  if (N < S.size()) S.resize(N);
}

void ReverseStrInPlace(std::string& S) { std::reverse(S.begin(), S.end()); }
