#include <benchmark/benchmark.h>

#include <string>

#include "MyStrUnit.h"

namespace {

// About 2.5 MB of subtitle-like Windows-1251 text: numbered blocks, time
// lines and Russian/Latin dialogue. No 'ё', 'Ё', 'q', 'Q' or '#' in it, so
// the patterns below never match.
const std::string& SubtitleText() {
  static const std::string Text = [] {
    const char* const Words[] = {"Привет", "как",   "дела", "сегодня", "хорошо", "мы",
                                 "пойдем", "домой", "Это",  "okay",    "Maybe",  "next",
                                 "время",  "Стоп",  "нет",  "да",      "тихо",   "всем"};
    const int NWords = sizeof(Words) / sizeof(Words[0]);
    std::string S;
    S.reserve(2700000);
    unsigned Seed = 12345;
    for (int Block = 1; S.size() < 2500000; ++Block) {
      S += std::to_string(Block) + "\r\n00:01:02,345 --> 00:01:04,567\r\n";
      for (int Line = 0; Line < 2; ++Line) {
        for (int W = 0; W < 6; ++W) {
          Seed = Seed * 1103515245u + 12345u;
          S += Words[(Seed >> 16) % NWords];
          S += W == 5 ? "." : " ";
        }
        S += "\r\n";
      }
      S += "\r\n";
    }
    return S;
  }();
  return Text;
}

void RunPosText(benchmark::State& State, const std::string& Pat, bool NoCase) {
  const std::string& S = SubtitleText();
  for (auto _ : State) {
    int32_t R = NoCase ? PosText(Pat, S, 1) : PosFrom(Pat, S, 1);
    if (R != 0) State.SkipWithError("unexpected match");
    benchmark::DoNotOptimize(R);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(S.size()));
}

// Cased first byte: the scan looks for either case form.
void BM_PosText_Miss1Byte(benchmark::State& State) { RunPosText(State, "ё", true); }
void BM_PosText_Miss5Byte(benchmark::State& State) { RunPosText(State, "ёлкаQ", true); }
// First byte frequent in the text: every hit compares the rest.
void BM_PosText_Miss5ByteFrequentFirst(benchmark::State& State) { RunPosText(State, "времq", true); }
// Caseless first byte: plain single-byte scan.
void BM_PosText_Miss1ByteCaseless(benchmark::State& State) { RunPosText(State, "#", true); }
void BM_PosFrom_Miss5Byte(benchmark::State& State) { RunPosText(State, "ёлкаQ", false); }

void BM_LastPosText_Miss5Byte(benchmark::State& State) {
  const std::string& S = SubtitleText();
  const std::string Pat = "Qёлка";
  for (auto _ : State) {
    int32_t R = LastPosText(Pat, S, 0);
    if (R != 0) State.SkipWithError("unexpected match");
    benchmark::DoNotOptimize(R);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(S.size()));
}

}  // namespace

BENCHMARK(BM_PosText_Miss1Byte);
BENCHMARK(BM_PosText_Miss5Byte);
BENCHMARK(BM_PosText_Miss5ByteFrequentFirst);
BENCHMARK(BM_PosText_Miss1ByteCaseless);
BENCHMARK(BM_PosFrom_Miss5Byte);
BENCHMARK(BM_LastPosText_Miss5Byte);
