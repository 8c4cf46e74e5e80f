// Timing shift, timing stretch and the statistics pass over the SRT corpus;
// shift and stretch write each result into the buffer the one before left,
// as the editor keeps it (TimeKeptBufferOp). Counters: x_memchr is the time
// over a memchr count of the same bytes' line breaks, mem_x_text the peak
// heap of a fresh line copy and the result together over the text size;
// fresh_ms the first run into fresh pages, first_after_open_ms the first
// run after opening the text.
#include <benchmark/benchmark.h>

#include <climits>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "FndErrReporter.h"
#include "MyStrUnit.h"
#include "OperateTiming.h"

namespace {

TTimingResult ShiftAll(const TTextLines& Lines, int32_t Count, std::string Buf) {
  return ShiftTimingLines(Lines, Count, {true, 1, 500, 0, INT32_MAX}, std::move(Buf));
}

TTimingResult StretchAll(const TTextLines& Lines, int32_t Count, std::string Buf) {
  return StretchTimingLines(Lines, Count, {true, true, true, true, true, 100, 0, INT32_MAX}, std::move(Buf));
}

// Times pushed past 99:59:59 in the later blocks: those lines grow.
TTimingResult StretchPast100Hours(const TTextLines& Lines, int32_t Count, std::string Buf) {
  return StretchTimingLines(Lines, Count, {true, true, true, true, true, 1000, 0, INT32_MAX}, std::move(Buf));
}

TReporter Statistics(const TTextLines& Lines, int32_t Count) {
  TReporter R;
  R.Scan(Lines, Count, 500, 20);
  return R;
}

// Op over the corpus; Touched(result) tells how many blocks it handled, which
// must be nearly all (the bad time lines are not), or it measures nothing.
template <class TOp, class TCheck>
void RunOnCorpus(benchmark::State& St, TOp Op, TCheck Touched) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(false, Blocks);
  const TCorpusLines& C = CorpusLines(Blocks);
  int64_t Handled = 0;
  TimeOneShot(St, [&] {
    const auto R = Op(C.Lines, C.Count);
    Handled = Touched(R);
    benchmark::DoNotOptimize(&R);
  });
  if (Handled < Blocks * 95LL / 100) St.SkipWithError("the operation missed most blocks");
  SetCorpusCounters(St, Text, Blocks);
  St.counters["handled"] = static_cast<double>(Handled);
  St.counters["mem_x_text"] = PeakHeapOverText(Text, Op);
  SetFreshCounters(St, Text, [&] { benchmark::DoNotOptimize(Op(C.Lines, C.Count)); });
}

// A timing operation over the corpus as the editor runs it, its buffer kept;
// it must change nearly all blocks (the bad time lines are not).
template <class TOp>
void RunKeptOnCorpus(benchmark::State& St, TOp Op) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  int64_t Handled = 0;
  TimeKeptBufferOp(St, CorpusText(false, Blocks), CorpusLines(Blocks), Op,
                   [&](const TTimingResult& R) { Handled = R.Changed; });
  if (Handled < Blocks * 95LL / 100) St.SkipWithError("the operation missed most blocks");
  St.counters["handled"] = static_cast<double>(Handled);
}

void BM_TimingShift(benchmark::State& St) {
  RunKeptOnCorpus(St,
                  [](const TTextLines& L, int32_t N, std::string B) { return ShiftAll(L, N, std::move(B)); });
}
BENCHMARK(BM_TimingShift)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimingStretch(benchmark::State& St) {
  RunKeptOnCorpus(
      St, [](const TTextLines& L, int32_t N, std::string B) { return StretchAll(L, N, std::move(B)); });
}
BENCHMARK(BM_TimingStretch)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimingStretchPast100h(benchmark::State& St) {
  RunKeptOnCorpus(St, [](const TTextLines& L, int32_t N, std::string B) {
    return StretchPast100Hours(L, N, std::move(B));
  });
}
BENCHMARK(BM_TimingStretchPast100h)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimingStatistics(benchmark::State& St) {
  RunOnCorpus(St, Statistics, [](const TReporter& R) { return R.BlockCount; });
}
BENCHMARK(BM_TimingStatistics)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
