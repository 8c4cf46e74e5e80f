#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ReportText.h"
#include "SrtGen.h"
#include "Unit1.h"

namespace {

// The corpus with faults: every fault line of the report has work to do.
// Arg 0: about 2.5 MB of text; otherwise that many blocks.
std::string ReportCorpus(int64_t Blocks) {
  if (Blocks > 0) return MakeSrtCorpus(static_cast<int>(Blocks), 7);
  const std::string Probe = MakeSrtCorpus(1000, 7);
  return MakeSrtCorpus(static_cast<int>(2500000 / (Probe.size() / 1000)) + 1, 7);
}

// The report with the line copy current (the report opens right after an
// operation walked the text); with Rebuild the copy is made again first, as
// after an edit.
void ReportBench(benchmark::State& State, bool Rebuild) {
  const std::string Text = ReportCorpus(State.range(0));
  TTextLines Lines;
  bool TrailEmpty = false;
  int32_t Count = Lines.Assign(Text, TrailEmpty);
  size_t Out = 0;
  int32_t Blocks = 0;
  for (auto _ : State) {
    if (Rebuild) Count = Lines.Assign(Text, TrailEmpty);
    TReportSource S;
    S.TextLen = static_cast<int32_t>(Text.size());
    S.LineCount = Count;
    S.Format = sfSrt;
    S.Lines = &Lines;
    S.Count = Count;
    const std::vector<std::string> R = BuildReportLines(S);
    Out = R.size();
    benchmark::DoNotOptimize(R.data());
  }
  for (const std::string& L :
       BuildReportLines({"", static_cast<int32_t>(Text.size()), Count, sfSrt, &Lines, Count}))
    if (L.find("Блоков: ") != std::string::npos) Blocks = std::stoi(L.substr(L.find(':') + 2));
  if (Out < 20) State.SkipWithError("the report lacks its fault lines");
  State.counters["text_MB"] = static_cast<double>(Text.size()) / 1e6;
  State.counters["blocks"] = Blocks;
  State.counters["per_block"] =
      benchmark::Counter(static_cast<double>(Blocks),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Report(benchmark::State& State) { ReportBench(State, false); }
void BM_ReportAfterEdit(benchmark::State& State) { ReportBench(State, true); }
BENCHMARK(BM_Report)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAfterEdit)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
