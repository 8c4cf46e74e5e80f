// Normalisation and mirroring over the SRT corpus, each result written into
// the buffer the one before left, as the editor keeps it (TimeKeptBufferOp).
// Counters: x_memchr is the time over a memchr count of the same bytes' line
// breaks, mem_x_text the peak heap of a fresh line copy and the result
// together over the text size; fresh_ms the first run into fresh pages,
// first_after_open_ms the first run after opening the text.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "MyStrUnit.h"
#include "Unit1Norm.h"

namespace {

BENCHMARK_CAPTURE(BM_MemchrLineBreaks, srt, false)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The corpus as normalisation finds it in practice: every block number after
// a blank line off by one and a trailing blank on every tenth line.
const std::string& UnnormalizedText(int Blocks) {
  static std::map<int, std::string> Cache;
  auto It = Cache.find(Blocks);
  if (It != Cache.end()) return It->second;
  const TTextLines& C = CorpusLines(Blocks).Lines;
  std::vector<std::string> L(C.begin(), C.end());
  std::string T;
  T.reserve(CorpusText(false, Blocks).size() + L.size() / 10 + 16);
  for (size_t I = 0; I + 1 < L.size(); ++I) {
    if (I % 10 == 9) L[I] += ' ';
    if ((I == 0 || L[I - 1].empty()) && !L[I].empty() && L[I][0] >= '0' && L[I][0] <= '9')
      L[I] = std::to_string(std::stoll(L[I]) + 1);
    T += L[I];
    T += "\r\n";
  }
  return Cache.emplace(Blocks, std::move(T)).first->second;
}

TNormResult NormalizeAll(const TTextLines& Lines, int32_t Count, std::string Buf) {
  return NormalizeLines(Lines, Count, {true, true, true}, 0, 0, std::move(Buf));
}

void BM_Normalize(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = UnnormalizedText(Blocks);
  static std::map<int, TCorpusLines> Cache;
  auto It = Cache.find(Blocks);
  if (It == Cache.end()) It = Cache.emplace(Blocks, SplitCorpus(Text)).first;
  TNormResult Last;
  TimeKeptBufferOp(
      St, Text, It->second,
      [](const TTextLines& L, int32_t N, std::string B) { return NormalizeAll(L, N, std::move(B)); },
      [&](const TNormResult& R) {
        Last.Renumbered = R.Renumbered;
        Last.SpacesRemoved = R.SpacesRemoved;
        Last.LinesRemoved = R.LinesRemoved;
      });
  if (Last.Renumbered < Blocks / 2) St.SkipWithError("the corpus was not renumbered");
  St.counters["renumbered"] = Last.Renumbered;
  St.counters["spaces"] = Last.SpacesRemoved;
  St.counters["lines_removed"] = Last.LinesRemoved;
}
BENCHMARK(BM_Normalize)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Reflect(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  int32_t Reversed = 0;
  TimeKeptBufferOp(
      St, CorpusText(false, Blocks), CorpusLines(Blocks),
      [](const TTextLines& L, int32_t N, std::string B) { return ReflectLines(L, N, std::move(B)); },
      [&](const TReflectResult& R) { Reversed = R.Reversed; });
  if (Reversed < Blocks) St.SkipWithError("fewer text lines mirrored than blocks");
  St.counters["lines_reversed"] = Reversed;
}
BENCHMARK(BM_Reflect)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
