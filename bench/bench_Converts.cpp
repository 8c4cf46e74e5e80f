// ASS to SRT over the ASS corpus. Counters: x_memchr is the time over a
// memchr count of the same bytes' line breaks, mem_x_text the peak heap of
// the conversion over the script size; each run writes into a new result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Converts.h"
#include "CorpusFiles.h"
#include "MyStrUnit.h"

namespace {

BENCHMARK_CAPTURE(BM_MemchrLineBreaks, ass, true)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Into a result buffer kept between operations as the editor keeps one, its
// pages touched before: kept_ms is the best warm run, sized_fresh_ms the
// first run in a process, each also over the memchr baseline. The child
// reads the text once before, as the editor has just read it: a forked
// child's first reads of its parent's pages are page faults too.
void SetKeptCounters(benchmark::State& St, const std::string& Text) {
  std::string Kept;
  auto Run = [&] {
    Kept.clear();
    ConvertAssToSrt(Text, "ass", Kept);
    benchmark::DoNotOptimize(Kept.data());
  };
  auto Size = [&] {
    Kept.assign(Text.size(), ' ');
    benchmark::DoNotOptimize(Kept.data());
    benchmark::DoNotOptimize(CountLineBreaks(Text));
  };
  Size();
  double Best = 1e9;
  for (int R = 0; R < 10; ++R) {
    const auto T0 = std::chrono::steady_clock::now();
    Run();
    Best = std::min(Best, std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count());
  }
  const double Memchr = MemchrBaselineSeconds(Text);
  St.counters["kept_ms"] = Best * 1000;
  St.counters["kept_x_memchr"] = Best / Memchr;
  Kept = std::string();
  const double Fresh = FirstRunSeconds(Size, [&] { return (Run(), 0); });
  St.counters["sized_fresh_ms"] = Fresh * 1000;
  St.counters["sized_fresh_x_memchr"] = Fresh / Memchr;
}

void BM_AssToSrt(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(true, Blocks);
  int32_t Made = 0;
  TimeOneShot(St, [&] {
    std::string Out;
    Made = ConvertAssToSrt(Text, "ass", Out).Blocks;
    benchmark::DoNotOptimize(Out.data());
  });
  if (Made < Blocks * 9 / 10) St.SkipWithError("most events were not converted");
  SetCorpusCounters(St, Text, Blocks);
  St.counters["blocks_made"] = Made;
  HeapPeakStart();
  {
    std::string Out;
    ConvertAssToSrt(Text, "ass", Out);
    benchmark::DoNotOptimize(Out.data());
  }
  St.counters["mem_x_text"] = static_cast<double>(HeapPeakStop()) / static_cast<double>(Text.size());
  SetFreshCounters(St, Text, [&] {
    std::string Out;
    ConvertAssToSrt(Text, "ass", Out);
    benchmark::DoNotOptimize(Out.data());
  });
  SetKeptCounters(St, Text);
}
BENCHMARK(BM_AssToSrt)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DetectFormatAss(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const std::string& Text = CorpusText(true, static_cast<int>(St.range(0)));
  for (auto _ : St) benchmark::DoNotOptimize(DetectFormat(Text));
}
BENCHMARK(BM_DetectFormatAss)->Arg(100000);

}  // namespace
