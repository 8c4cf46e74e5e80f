#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Operate.h"
#include "SrtGen.h"
#include "Unit1.h"

namespace {

const int kBlocks = 100000;

// The line copy of 100 000 blocks.
const TTextLines& NavLines() {
  static const TTextLines Lines = [] {
    TTextLines L;
    bool TrailEmpty = false;
    L.Assign(MakeSrtText(kBlocks, 7), TrailEmpty);
    return L;
  }();
  return Lines;
}

// The last block by its number over the whole text: a full walk.
void BM_GoBlockNumberLast(benchmark::State& State) {
  const auto& L = NavLines();
  int32_t Line = 0;
  std::string Err;
  for (auto _ : State) {
    Line = kBlocks;
    if (!GoBlockNumberIn(L, 0, 0, Line, NavWholeText, Err)) State.SkipWithError(Err.c_str());
    benchmark::DoNotOptimize(Line);
  }
  State.counters["blocks"] = kBlocks;
}
BENCHMARK(BM_GoBlockNumberLast)->Unit(benchmark::kMillisecond);

// A time that no block has, with the nearest-time option: every line read.
void BM_GoTimeNearestWhole(benchmark::State& State) {
  const auto& L = NavLines();
  int32_t Line = 0;
  std::string Err;
  for (auto _ : State) {
    Line = 2000000001;
    if (!GoTimeIn(L, 1, 0, 0, Line, NavWholeText, Err, true, true)) State.SkipWithError(Err.c_str());
    benchmark::DoNotOptimize(Line);
  }
  State.counters["blocks"] = kBlocks;
}
BENCHMARK(BM_GoTimeNearestWhole)->Unit(benchmark::kMillisecond);

// Upward from the end: every match up to the caret is looked at.
void BM_GoTimeUpwardFromEnd(benchmark::State& State) {
  const auto& L = NavLines();
  const int32_t Caret = static_cast<int32_t>(L.size()) - 1;
  int32_t Line = 0;
  std::string Err;
  for (auto _ : State) {
    Line = 0;
    GoTimeIn(L, 1, Caret, 1, Line, NavBeforeCaret, Err, false, false);
    benchmark::DoNotOptimize(Line);
  }
  State.counters["blocks"] = kBlocks;
}
BENCHMARK(BM_GoTimeUpwardFromEnd)->Unit(benchmark::kMillisecond);

}  // namespace
