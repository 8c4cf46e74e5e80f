// Deterministic SRT text for benchmarks and tests, CR LF breaks, the whole
// text below 100 hours (hours keep two digits): clean blocks, or the corpus
// with the faults that real files have.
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

// Words of the generated text lines, Russian and English.
const char* const Words[] = {"привет", "мир",   "это",    "субтитры", "hello", "world", "the",  "quick",
                             "ночь",   "город", "где",    "ты",       "fox",   "jumps", "over", "день",
                             "снова",  "домой", "please", "wait",     "да",    "нет",   "он",   "она"};
const int WordCount = static_cast<int>(sizeof(Words) / sizeof(Words[0]));

}  // namespace srtgen

// Each block takes at most 4 s (gap and display time), less when the text
// would otherwise pass 89 hours; its display time is at least 40 % of that
// share, so a 100 ms minimum holds up to a million blocks.
//
// Faults false: clean blocks only (consecutive numbers, rising times that
// never overlap, one or two text lines). Faults true: the corpus that real
// files look like, every block drawn on its own with, per thousand blocks:
//   100 with three text lines, 300 with two, the rest with one;
//    30 starting before the previous block ends (overlap);
//    20 shown 20..99 ms (too short), 2 shown 21..30 s (too long);
//    10 glued to the next one (no blank line after it);
//    10 empty (no text line);
//    10 with a bad time line (dot before the milliseconds, one-digit hours,
//       a "->" arrow, or a letter in the minutes, in turn).
// The long blocks' share is taken off the others' budget, so the text still
// stays below 100 hours.
inline std::string MakeSrtTextEx(int Blocks, uint32_t Seed, bool Faults) {
  const char* const* const Words = srtgen::Words;
  const int WordCount = srtgen::WordCount;
  uint32_t State = Seed ? Seed : 0x9E3779B9u;
  uint32_t FaultState = State ^ 0x5BD1E995u;  // its own stream: the clean draws stay as they are
  if (!FaultState) FaultState = 1;
  int64_t Budget = 4000;
  const int64_t Total = Faults ? 320000000 - static_cast<int64_t>(Blocks > 0 ? Blocks : 0) * 60 : 320000000;
  if (Blocks > 0 && Total / Blocks < Budget) Budget = Total / Blocks;
  if (Budget < 4) Budget = 4;
  std::string S;
  S.reserve(static_cast<size_t>(Blocks > 0 ? Blocks : 0) * (Faults ? 76 : 66));
  int64_t T = 0;
  int BadTimeKind = 0;
  for (int B = 1; B <= Blocks; ++B) {
    const uint32_t F = Faults ? srtgen::Next(FaultState) % 1000 : 1000;
    int64_t Gap = srtgen::Next(State) % (Budget / 5 + 1);
    int64_t Dur = Budget * 2 / 5 + srtgen::Next(State) % (Budget * 2 / 5 + 1);
    if (F < 30 && T > 50)
      Gap = -1 - static_cast<int64_t>(srtgen::Next(FaultState) % 50);
    else if (F >= 30 && F < 50)
      Dur = 20 + srtgen::Next(FaultState) % 80;
    else if (F >= 50 && F < 52)
      Dur = 21000 + srtgen::Next(FaultState) % 9001;
    const int64_t Start = T + Gap;
    const int64_t End = Start + Dur;
    T = End;
    srtgen::AppendPadded(S, B, 1);
    S += "\r\n";
    const size_t TimeAt = S.size();
    srtgen::AppendTime(S, Start);
    S += " --> ";
    srtgen::AppendTime(S, End);
    if (F >= 70 && F < 80) {
      switch (BadTimeKind++ % 4) {
        case 0:
          S[TimeAt + 8] = '.';
          break;
        case 1:
          S.erase(TimeAt, 1);
          break;
        case 2:
          S.erase(TimeAt + 13, 1);
          break;
        default:
          S[TimeAt + 4] = 'o';
          break;
      }
    }
    S += "\r\n";
    int TextLines = srtgen::Next(State) % 10 < 7 ? 1 : 2;
    if (Faults) {
      const uint32_t L = srtgen::Next(FaultState) % 10;
      TextLines = L < 6 ? 1 : L < 9 ? 2 : 3;
      if (F >= 60 && F < 70) TextLines = 0;
    }
    for (int L = 0; L < TextLines; ++L) {
      const int N = 2 + static_cast<int>(srtgen::Next(State) % 3);
      for (int W = 0; W < N; ++W) {
        if (W) S += ' ';
        S += Words[srtgen::Next(State) % WordCount];
      }
      if (srtgen::Next(State) % 4 == 0) S += srtgen::Next(State) % 2 ? '.' : ',';
      S += "\r\n";
    }
    if (!(F >= 52 && F < 62 && TextLines > 0 && B < Blocks)) S += "\r\n";
  }
  return S;
}

// The clean text.
inline std::string MakeSrtText(int Blocks, uint32_t Seed) { return MakeSrtTextEx(Blocks, Seed, false); }

// The benchmark corpus, faults included.
inline std::string MakeSrtCorpus(int Blocks, uint32_t Seed) { return MakeSrtTextEx(Blocks, Seed, true); }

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
