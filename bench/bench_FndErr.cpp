#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "FndErr.h"
#include "MyStrUnit.h"

namespace {

struct TQuietOutput : TNullOutput {
  int32_t Caret = -1;
  void CaretToLine(int32_t Line) override { Caret = Line; }
};

TFindErrCriteria EveryCriterion() {
  TFindErrCriteria C;
  C.CheckMinDur = true;
  C.MinDur = 100;
  C.CheckMaxDur = true;
  C.MaxDurSec = 20;
  C.CheckOverlap = true;
  C.CheckMaxLines = true;
  C.MaxLines = 2;
  C.CheckForbidden = true;
  C.CheckStruct = true;
  C.CheckEmpty = true;
  C.CheckNumbering = true;
  return C;
}

// The SRT corpus of range(0) blocks and a scanner over it.
struct TScanSetup {
  explicit TScanSetup(const benchmark::State& State)
      : Blocks(static_cast<int>(State.range(0))),
        Text(CorpusText(false, Blocks)),
        Lines(CorpusLines(Blocks).Lines),
        Crit(EveryCriterion()),
        Scanner(&Out) {
    MakeCaseTable(true, CaseTable);
  }
  void Count(benchmark::State& State) const {
    State.SetItemsProcessed(State.iterations() * Blocks);
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
  }
  const int Blocks;
  const std::string& Text;
  TTextLines Lines;
  const TFindErrCriteria Crit;
  TQuietOutput Out;
  TFindErr Scanner;
};

// A whole walk of the corpus with every criterion on: "Сначала", then ">"
// from each error to the next until the end message.
int32_t WalkAllErrors(TFindErr& Scanner, const TTextLines& Lines, const TFindErrCriteria& Crit) {
  int32_t Errors = 0;
  for (bool Found = Scanner.ScanFromStart(Lines, Crit); Found && Errors <= static_cast<int32_t>(Lines.size());
       Found = Scanner.ScanNext(Lines, Crit))
    ++Errors;
  return Errors;
}

void BM_FndErrFullScan(benchmark::State& State) {
  TScanSetup B(State);
  WalkAllErrors(B.Scanner, B.Lines, B.Crit);  // the snapshot exists from here on
  int32_t Errors = 0;
  for (auto _ : State) Errors = WalkAllErrors(B.Scanner, B.Lines, B.Crit);
  if (Errors < B.Blocks / 100 || Errors > static_cast<int32_t>(B.Lines.size()))
    State.SkipWithError("the corpus's errors were not found one by one");
  B.Count(State);
  SetCorpusCounters(State, B.Text, B.Blocks);
  State.counters["errors"] = Errors;
}
BENCHMARK(BM_FndErrFullScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The first walk after opening a file also fills the snapshot. fresh_ms is
// a walk by a scanner made in a new process over a line copy it inherited;
// first_open_ms the same walk as the editor has it (below).
void BM_FndErrFirstScan(benchmark::State& State) {
  TScanSetup B(State);
  for (auto _ : State) {
    State.PauseTiming();
    B.Scanner.Reset(true);
    State.ResumeTiming();
    benchmark::DoNotOptimize(WalkAllErrors(B.Scanner, B.Lines, B.Crit));
  }
  B.Count(State);
  SetCorpusCounters(State, B.Text, B.Blocks);
  // The line copy and the scanner's own memory, over the text size.
  State.counters["mem_x_text"] = PeakHeapOverText(B.Text, [&](const TTextLines& L, int32_t) {
    TFindErr Fresh(&B.Out);
    return WalkAllErrors(Fresh, L, B.Crit);
  });
  SetFreshCounters(State, B.Text, [&] {
    TFindErr Fresh(&B.Out);
    benchmark::DoNotOptimize(WalkAllErrors(Fresh, B.Lines, B.Crit));
  });
  // The first walk after opening as the editor has it: its scanner made at
  // start-up and reset by the opening, the line copy made by the process
  // itself when the scan starts (untimed), the scanner's own memory new.
  TFindErr Kept(&B.Out);
  Kept.Reset(true);
  std::unique_ptr<TCorpusLines> Copy;
  const double FirstOpen = FirstRunSeconds([&] { Copy.reset(new TCorpusLines(SplitCorpus(B.Text))); },
                                           [&] { return WalkAllErrors(Kept, Copy->Lines, B.Crit); });
  State.counters["first_open_ms"] = FirstOpen * 1000;
  State.counters["first_open_x_memchr"] = FirstOpen / MemchrBaselineSeconds(B.Text);
}
BENCHMARK(BM_FndErrFirstScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// ">" after an edit below an error near the end: the comparison with the
// snapshot walks every line read, then the scan goes on.
void BM_FndErrResyncNearEnd(benchmark::State& State) {
  TScanSetup B(State);
  const TTextLines& Lines = B.Lines;
  const auto& Crit = B.Crit;
  TQuietOutput& Out = B.Out;
  TFindErr& Scanner = B.Scanner;
  // The first error at least 500 lines before the end, an edit three lines below it.
  const int32_t From = static_cast<int32_t>(Lines.size()) - 500;
  if (!Scanner.ScanFromLine(From, Lines, Crit) || Out.Caret + 4 >= static_cast<int32_t>(Lines.size())) {
    State.SkipWithError("no error near the end");
    return;
  }
  const int32_t ErrLine = Out.Caret, EditLine = ErrLine + 3;
  std::vector<std::string> Changed(Lines.begin(), Lines.end());
  Changed[static_cast<size_t>(EditLine)] += " edited";
  const TTextLines Edited(Changed);
  for (auto _ : State) {
    Scanner.ScanFromLine(From, Lines, Crit);
    if (Out.Caret != ErrLine) State.SkipWithError("scan did not stop at the error");
    Scanner.TextChanged = true;
    const auto T0 = std::chrono::steady_clock::now();
    Scanner.ScanNext(Edited, Crit);
    const auto T1 = std::chrono::steady_clock::now();
    State.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
  State.SetItemsProcessed(State.iterations() * B.Blocks);
}
BENCHMARK(BM_FndErrResyncNearEnd)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
