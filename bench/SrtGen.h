// Deterministic SRT text for benchmarks and tests: consecutive numbers,
// rising non-overlapping times (the whole text stays below 100 hours, so
// hours keep two digits), one or two short text lines, CR LF breaks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace srtgen {

inline uint32_t Next(uint32_t& State) {
  // xorshift32: no zero state.
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return State;
}

inline void AppendPadded(std::string& S, int64_t V, int Width) {
  char Buf[24];
  int N = 0;
  do {
    Buf[N++] = static_cast<char>('0' + V % 10);
    V /= 10;
  } while (V > 0);
  for (int I = N; I < Width; ++I) S += '0';
  while (N > 0) S += Buf[--N];
}

inline void AppendTime(std::string& S, int64_t Ms) {
  AppendPadded(S, Ms / 3600000, 2);
  S += ':';
  AppendPadded(S, Ms / 60000 % 60, 2);
  S += ':';
  AppendPadded(S, Ms / 1000 % 60, 2);
  S += ',';
  AppendPadded(S, Ms % 1000, 3);
}

}  // namespace srtgen

// Each block takes at most 4 s (gap and display time), less when the text
// would otherwise pass 89 hours; its display time is at least 40 % of that
// share, so a 100 ms minimum holds up to a million blocks.
inline std::string MakeSrtText(int Blocks, uint32_t Seed) {
  static const char* const Words[] = {
      "привет", "мир",   "это",    "субтитры", "hello", "world", "the",  "quick",
      "ночь",   "город", "где",    "ты",       "fox",   "jumps", "over", "день",
      "снова",  "домой", "please", "wait",     "да",    "нет",   "он",   "она"};
  const int WordCount = static_cast<int>(sizeof(Words) / sizeof(Words[0]));
  uint32_t State = Seed ? Seed : 0x9E3779B9u;
  int64_t Budget = 4000;
  if (Blocks > 0 && 320000000 / Blocks < Budget) Budget = 320000000 / Blocks;
  if (Budget < 4) Budget = 4;
  std::string S;
  S.reserve(static_cast<size_t>(Blocks > 0 ? Blocks : 0) * 66);
  int64_t T = 0;
  for (int B = 1; B <= Blocks; ++B) {
    const int64_t Gap = srtgen::Next(State) % (Budget / 5 + 1);
    const int64_t Dur = Budget * 2 / 5 + srtgen::Next(State) % (Budget * 2 / 5 + 1);
    const int64_t Start = T + Gap;
    const int64_t End = Start + Dur;
    T = End;
    srtgen::AppendPadded(S, B, 1);
    S += "\r\n";
    srtgen::AppendTime(S, Start);
    S += " --> ";
    srtgen::AppendTime(S, End);
    S += "\r\n";
    const int TextLines = srtgen::Next(State) % 10 < 7 ? 1 : 2;
    for (int L = 0; L < TextLines; ++L) {
      const int N = 2 + static_cast<int>(srtgen::Next(State) % 3);
      for (int W = 0; W < N; ++W) {
        if (W) S += ' ';
        S += Words[srtgen::Next(State) % WordCount];
      }
      if (srtgen::Next(State) % 4 == 0) S += srtgen::Next(State) % 2 ? '.' : ',';
      S += "\r\n";
    }
    S += "\r\n";
  }
  return S;
}

// The editor's line copy: cut at each CR, the byte after it skipped; an
// empty entry after a final line break (or for an empty text).
inline std::vector<std::string> SplitSrtLines(const std::string& Text) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (;;) {
    const size_t Cr = Text.find('\r', Start);
    if (Cr == std::string::npos) break;
    Lines.emplace_back(Text, Start, Cr - Start);
    Start = Cr + 2;
  }
  if (Start < Text.size())
    Lines.emplace_back(Text, Start, std::string::npos);
  else if (Start == Text.size())
    Lines.emplace_back();
  return Lines;
}
