#include <benchmark/benchmark.h>

#include <string>

#include "Converts.h"
#include "CorpusFiles.h"
#include "MyStrUnit.h"

namespace {

BENCHMARK_CAPTURE(BM_MemchrLineBreaks, ass, true)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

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
  SetCorpusCounters(St, Text, Blocks);
  St.counters["blocks_made"] = Made;
}
BENCHMARK(BM_AssToSrt)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DetectFormatAss(benchmark::State& St) {
  MakeCaseTable(true, CaseTable);
  const std::string& Text = CorpusText(true, static_cast<int>(St.range(0)));
  for (auto _ : St) benchmark::DoNotOptimize(DetectFormat(Text));
}
BENCHMARK(BM_DetectFormatAss)->Arg(100000);

}  // namespace
