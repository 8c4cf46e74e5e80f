// ASS to SRT over the ASS corpus. Counters: x_memchr is the time over a
// memchr count of the same bytes' line breaks, mem_x_text the peak heap of
// the conversion over the script size.
#include <benchmark/benchmark.h>

#include <string>

#include "Converts.h"
#include "CorpusFiles.h"
#include "MyStrUnit.h"

namespace {

BENCHMARK_CAPTURE(BM_MemchrLineBreaks, ass, true)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
}
BENCHMARK(BM_AssToSrt)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DetectFormatAss(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const std::string& Text = CorpusText(true, static_cast<int>(St.range(0)));
  for (auto _ : St) benchmark::DoNotOptimize(DetectFormat(Text));
}
BENCHMARK(BM_DetectFormatAss)->Arg(100000);

}  // namespace
