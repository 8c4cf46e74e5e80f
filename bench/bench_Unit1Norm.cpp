#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "MyStrUnit.h"
#include "Unit1Norm.h"

namespace {

const std::vector<std::string>& CorpusLines(int Blocks) {
  static std::map<int, std::vector<std::string>> Cache;
  auto It = Cache.find(Blocks);
  if (It == Cache.end()) It = Cache.emplace(Blocks, SplitSrtLines(CorpusText(false, Blocks))).first;
  return It->second;
}

// Heap bytes of one block as glibc hands it out: an 8-byte header, 16-byte
// granules, 32 bytes at least.
size_t HeapBlock(size_t N) { return std::max<size_t>(32, (N + 8 + 15) / 16 * 16); }

// Memory of the line copy and the result together, over the text size.
double MemoryRatio(const std::vector<std::string>& Lines, const std::string& Result,
                   size_t TextSize) {
  size_t Bytes = HeapBlock(Lines.capacity() * sizeof(std::string)) + HeapBlock(Result.capacity() + 1);
  for (const std::string& L : Lines)
    if (L.capacity() > 15) Bytes += HeapBlock(L.capacity() + 1);
  return static_cast<double>(Bytes) / static_cast<double>(TextSize);
}

BENCHMARK_CAPTURE(BM_MemchrLineBreaks, srt, false)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The corpus as normalisation finds it in practice: every block number off
// by one and a trailing blank on every tenth line.
const std::vector<std::string>& UnnormalizedLines(int Blocks) {
  static std::map<int, std::vector<std::string>> Cache;
  auto It = Cache.find(Blocks);
  if (It != Cache.end()) return It->second;
  std::vector<std::string> L = CorpusLines(Blocks);
  for (size_t I = 0; I + 1 < L.size(); ++I) {
    if (I % 10 == 9) L[I] += ' ';
    if ((I == 0 || L[I - 1].empty()) && !L[I].empty() && L[I][0] >= '0' && L[I][0] <= '9')
      L[I] = std::to_string(std::stoi(L[I]) + 1);
  }
  return Cache.emplace(Blocks, std::move(L)).first->second;
}

void BM_Normalize(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(false, Blocks);
  const std::vector<std::string>& Lines = UnnormalizedLines(Blocks);
  const int32_t Count = static_cast<int32_t>(Lines.size()) - 1;  // less the trailing entry
  int32_t Renumbered = 0;
  TimeOneShot(St, [&] {
    TNormResult R = NormalizeLines(Lines, Count, {true, true, true}, 0, 0);
    Renumbered = R.Renumbered;
    benchmark::DoNotOptimize(R.NewText.data());
  });
  SetCorpusCounters(St, Text, Blocks);
  St.counters["renumbered"] = Renumbered;
  St.counters["mem_x_text"] =
      MemoryRatio(Lines, NormalizeLines(Lines, Count, {true, true, true}, 0, 0).NewText,
                  Text.size());
}
BENCHMARK(BM_Normalize)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Reflect(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(false, Blocks);
  const std::vector<std::string>& Lines = CorpusLines(Blocks);
  const int32_t Count = static_cast<int32_t>(Lines.size()) - 1;
  int32_t Reversed = 0;
  TimeOneShot(St, [&] {
    TReflectResult R = ReflectLines(Lines, Count);
    Reversed = R.Reversed;
    benchmark::DoNotOptimize(R.NewText.data());
  });
  SetCorpusCounters(St, Text, Blocks);
  St.counters["lines_reversed"] = Reversed;
}
BENCHMARK(BM_Reflect)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
