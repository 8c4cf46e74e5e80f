// Swap-case table and the fast search, compare and trim routines.
// Positions are 1-based; 0 means "not found" or invalid input.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// 256 bytes: entry b is the other-case form of byte b (Windows-1251), or b.
// Filled at start by MakeCaseTable; the routines below use the same fixed
// mapping directly, so they also work before that.
extern std::string CaseTable;

// Identity: Table := the swap-case form of the bytes 0..255. Otherwise every
// byte already in Table is swapped in place.
void MakeCaseTable(bool Identity, std::string& Table);

int32_t PosText(std::string_view SubStr, std::string_view S, int32_t Offset);
int32_t PosFrom(std::string_view SubStr, std::string_view S, int32_t Offset);
int32_t LastPosText(std::string_view SubStr, std::string_view S, int32_t Offset);
int32_t LastPosFrom(std::string_view SubStr, std::string_view S, int32_t Offset);
int32_t PosTextRange(std::string_view SubStr, std::string_view S, int32_t Offset, int32_t Limit);
int32_t PosCR(std::string_view S, int32_t Offset);
int32_t PosCharFrom(unsigned char Ch, std::string_view S, int32_t Offset);
int32_t LineStartPos(std::string_view S, int32_t Pos);

bool SameTextFast(std::string_view S1, std::string_view S2);
bool SameStrFast(std::string_view S1, std::string_view S2);
bool SameTextBuf(const void* P1, const void* P2, int32_t Len);
int32_t DigitRunLen(const void* P, int32_t Len);
inline bool IsDigitChar(unsigned char C) { return C >= '0' && C <= '9'; }

// Inline: the whole-text passes ask it of every line.
inline int32_t TrimRightLen(std::string_view S) {
  size_t N = S.size();
  while (N > 0 && static_cast<unsigned char>(S[N - 1]) <= 32) --N;
  return static_cast<int32_t>(N);
}
void TrimRightStr(std::string& S);
void ReverseStrInPlace(std::string& S);
