// Timing shift, timing stretch and the statistics pass over a generated SRT
// text, next to a plain memchr count of the line breaks of the same bytes.
// Counters: vs_memchr is the operation's time over the memchr count's;
// mem_x is the heap that the line copy and the result hold together over
// the text size, result_x the result's share (glibc only: heap in use before
// the split, after it, and after the operation with both still alive; the
// operations allocate nothing else that outlives a line).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "FndErrReporter.h"
#include "MyStrUnit.h"
#include "OperateTiming.h"
#include "SrtGen.h"
#include "Unit1.h"

namespace {

struct TCorpus {
  std::string Text;
  std::vector<std::string> Lines;
  int32_t Count = 0;
  double MemchrSeconds = 0;  // best of several counts
};

size_t CountLineBreaks(const std::string& T) {
  size_t N = 0;
  const char* P = T.data();
  const char* const E = P + T.size();
  while ((P = static_cast<const char*>(std::memchr(P, '\n', static_cast<size_t>(E - P)))) != nullptr) {
    ++N;
    ++P;
  }
  return N;
}

double Seconds(const std::function<void()>& F) {
  const auto T0 = std::chrono::steady_clock::now();
  F();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
}

const TCorpus& Corpus(int Blocks) {
  static std::map<int, std::unique_ptr<TCorpus>> Cache;
  std::unique_ptr<TCorpus>& C = Cache[Blocks];
  if (!C) {
    MakeCaseTable(true, CaseTable);
    C.reset(new TCorpus);
    C->Text = MakeSrtText(Blocks, 7);
    bool TrailEmpty = false;
    C->Count = SplitTextLines(C->Text, C->Lines, TrailEmpty);
    C->MemchrSeconds = 1e9;
    for (int I = 0; I < 7; ++I) {
      const double S = Seconds([&] { benchmark::DoNotOptimize(CountLineBreaks(C->Text)); });
      if (S < C->MemchrSeconds) C->MemchrSeconds = S;
    }
  }
  return *C;
}

size_t HeapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 M = mallinfo2();
  return M.uordblks + M.hblkhd;
#else
  return 0;
#endif
}

struct THeapShare {
  double Total = 0;   // line copy and result
  double Result = 0;  // the result alone
};

// The heap held by a fresh line copy and Op's result, over the text size.
template <class TOp>
THeapShare HeapRatio(const TCorpus& C, TOp Op) {
  THeapShare H;
  const size_t Before = HeapInUse();
  std::vector<std::string> Lines;
  bool TrailEmpty = false;
  const int32_t Count = SplitTextLines(C.Text, Lines, TrailEmpty);
  const size_t Split = HeapInUse();
  const auto Result = Op(Lines, Count);
  const size_t After = HeapInUse();
  benchmark::DoNotOptimize(Result);
  if (Before == 0 && After == 0) return H;
  const double Size = static_cast<double>(C.Text.size());
  H.Total = static_cast<double>(After - Before) / Size;
  H.Result = (static_cast<double>(After) - static_cast<double>(Split)) / Size;
  return H;
}

template <class TOp>
void RunTimed(benchmark::State& State, TOp Op) {
  const int Blocks = static_cast<int>(State.range(0));
  const TCorpus& C = Corpus(Blocks);
  double Spent = 0;
  for (auto _ : State) {
    const auto T0 = std::chrono::steady_clock::now();
    auto Result = Op(C.Lines, C.Count);
    benchmark::DoNotOptimize(Result);
    Spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
  }
  State.SetItemsProcessed(State.iterations() * Blocks);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(C.Text.size()));
  State.counters["vs_memchr"] = Spent / static_cast<double>(State.iterations()) / C.MemchrSeconds;
  const THeapShare H = HeapRatio(C, Op);
  State.counters["mem_x"] = H.Total;
  State.counters["result_x"] = H.Result;
}

TTimingResult ShiftAll(const std::vector<std::string>& Lines, int32_t Count) {
  return ShiftTimingLines(Lines, Count, {true, 1, 500, 0, INT32_MAX});
}

TTimingResult StretchAll(const std::vector<std::string>& Lines, int32_t Count) {
  return StretchTimingLines(Lines, Count, {true, true, true, true, true, 100, 0, INT32_MAX});
}

TReporter Statistics(const std::vector<std::string>& Lines, int32_t Count) {
  TReporter R;
  R.Scan(Lines, Count, 500, 20);
  return R;
}

// Each operation must touch every generated block, or it measures nothing.
template <class TOp, class TCheck>
void RunChecked(benchmark::State& State, TOp Op, TCheck Touched) {
  const TCorpus& C = Corpus(static_cast<int>(State.range(0)));
  if (Touched(Op(C.Lines, C.Count)) != State.range(0)) {
    State.SkipWithError("not every block was handled");
    return;
  }
  RunTimed(State, Op);
}

void BM_TimingShift(benchmark::State& State) {
  RunChecked(State, ShiftAll, [](const TTimingResult& R) { return R.Changed; });
}
BENCHMARK(BM_TimingShift)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimingStretch(benchmark::State& State) {
  RunChecked(State, StretchAll, [](const TTimingResult& R) { return R.Changed; });
}
BENCHMARK(BM_TimingStretch)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimingStatistics(benchmark::State& State) {
  RunChecked(State, Statistics, [](const TReporter& R) { return R.BlockCount; });
}
BENCHMARK(BM_TimingStatistics)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The baseline the operations are held against.
void BM_TimingMemchrLineBreaks(benchmark::State& State) {
  const TCorpus& C = Corpus(static_cast<int>(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(CountLineBreaks(C.Text));
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(C.Text.size()));
}
BENCHMARK(BM_TimingMemchrLineBreaks)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
