#include "BlockRules.h"

#include <climits>

#include "MyStrUnit.h"
#include "Operate.h"

namespace {

inline bool IsSrtTimeLine(const char* Line, size_t Len) {
  return Len >= 29 && Line[2] == ':' && Line[5] == ':' && Line[19] == ':' && Line[22] == ':' &&
         Line[8] == ',' && Line[25] == ',';
}

// The bytes of W under Mask (0xFF each) are all digits: 0x30..0x39 keep
// their high nibble with 6 added; no byte outside the mask is added to.
inline bool DigitsUnder(const char* P, uint64_t Mask) {
  uint64_t W;
  std::memcpy(&W, P, 8);
  const uint64_t High = Mask & 0xF0F0F0F0F0F0F0F0ull, Three = Mask & 0x3030303030303030ull;
  return (W & High) == Three && ((W + (Mask & 0x0606060606060606ull)) & High) == Three;
}

// The digits of "hh:mm:ss,mmm" at T, in byte order: 0, 1, 3, 4, 6, 7 of the
// first eight and 9, 10, 11 as 5, 6, 7 of the eight from 4.
inline bool TimeDigits(const char* T) {
  return DigitsUnder(T, 0xFFFF00FFFF00FFFFull) && DigitsUnder(T + 4, 0xFFFFFF0000000000ull);
}

// Nearly every time line is exactly "hh:mm:ss,mmm --> hh:mm:ss,mmm": both
// times read at once, as ParseSrtTime reads them.
inline bool ReadStrictTimeLine(std::string_view L, int32_t& T1, int32_t& T2) {
  if (L.size() != 29 || !IsSrtTimeLine(L.data(), L.size()) || std::memcmp(L.data() + 12, " --> ", 5) != 0 ||
      !TimeDigits(L.data()) || !TimeDigits(L.data() + 17))
    return false;
  auto Time = [](const char* T) {
    auto Two = [T](int I) { return (T[I] - '0') * 10 + (T[I + 1] - '0'); };
    return Two(0) * 3600000 + Two(3) * 60000 + Two(6) * 1000 + Two(9) * 10 + (T[11] - '0');
  };
  T1 = Time(L.data());
  T2 = Time(L.data() + 17);
  return true;
}

// StrToBlockNumber of a line without trailing blanks: short digit runs,
// which always fit, read here.
inline int32_t NumberLineValue(std::string_view Line) {
  if (Line.empty() || !IsDigitChar(Line[0])) return -1;
  if (Line.size() > 9) return StrToBlockNumber(Line);
  int32_t V = 0;
  for (const char C : Line) {
    if (!IsDigitChar(C)) return -1;
    V = V * 10 + (C - '0');
  }
  return V;
}

}  // namespace

bool IsSrtTimeLine(std::string_view Line) { return IsSrtTimeLine(Line.data(), Line.size()); }

TTimeLineRead ReadTimeLine(std::string_view Line, int32_t& Start, int32_t& End) {
  if (ReadStrictTimeLine(Line, Start, End)) return TTimeLineRead::Valid;
  if (Line.size() < 17 || std::memcmp(Line.data() + 12, " --> ", 5) != 0) return TTimeLineRead::NoTimes;
  int32_t P = 1;
  const int32_t T1 = ParseSrtTime(Line, P);
  if (T1 < 0) return TTimeLineRead::NoTimes;
  const int32_t T2 = ParseSrtTime(Line, P);
  if (T2 < 0) return TTimeLineRead::NoTimes;
  Start = T1;
  End = T2;
  // Line has no trailing blanks: a position inside it is a tail.
  return P > static_cast<int32_t>(Line.size()) && IsSrtTimeLine(Line) ? TTimeLineRead::Valid
                                                                      : TTimeLineRead::BadShape;
}

int32_t BlockStartNumber(const TTextLines& Lines, int32_t I, std::string_view Line, int32_t End) {
  const int32_t N = NumberLineValue(Line);
  if (N < 0 || I < 0 || static_cast<int64_t>(I) + 1 >= End) return -1;
  const std::string_view Next = Lines[static_cast<size_t>(I) + 1];
  // The arrow where a time line has it, else anywhere from the twelfth character.
  if (Next.size() >= 17 && std::memcmp(Next.data() + 12, " --> ", 5) == 0) return N;
  return PosFrom(" --> ", Next, 12) > 0 ? N : -1;
}

int32_t MaxDurMs(int32_t Sec) {
  const int64_t Ms = static_cast<int64_t>(Sec) * 1000;
  return Ms > INT32_MAX ? INT32_MAX : Ms < INT32_MIN ? INT32_MIN : static_cast<int32_t>(Ms);
}
