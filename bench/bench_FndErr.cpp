#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "FndErr.h"
#include "MyStrUnit.h"
#include "SrtGen.h"

namespace {

struct TQuietOutput : TFindErrOutput {
  int32_t Caret = -1;
  void CaretToLine(int32_t Line) override { Caret = Line; }
  void SetTopLine(int32_t) override {}
  void RefreshStatus() override {}
  void ShowMessage(const std::string&, TMessKind) override {}
  void ShowFailureBox(const std::string&) override {}
  void SetContinueEnabled(bool) override {}
  void FocusEditor() override {}
  void Beep() override {}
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

// A generated text of range(0) blocks and a scanner over it.
struct TScanSetup {
  explicit TScanSetup(const benchmark::State& State)
      : Blocks(static_cast<int>(State.range(0))), Text(MakeSrtText(Blocks, 1)),
        Lines(SplitSrtLines(Text)), Crit(EveryCriterion()), Scanner(&Out) {
    MakeCaseTable(true, CaseTable);
  }
  void Count(benchmark::State& State) const {
    State.SetItemsProcessed(State.iterations() * Blocks);
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
  }
  const int Blocks;
  const std::string Text;
  std::vector<std::string> Lines;
  const TFindErrCriteria Crit;
  TQuietOutput Out;
  TFindErr Scanner;
};

// A whole walk of a clean text: every line through every check.
void BM_FndErrFullScan(benchmark::State& State) {
  TScanSetup B(State);
  const auto& Lines = B.Lines;
  const auto& Crit = B.Crit;
  TFindErr& Scanner = B.Scanner;
  Scanner.ScanFromStart(Lines, Crit);  // the snapshot exists from here on
  for (auto _ : State) {
    const bool Found = Scanner.ScanFromStart(Lines, Crit);
    benchmark::DoNotOptimize(Found);
    if (Found) State.SkipWithError("generated text has an error");
  }
  B.Count(State);
}
BENCHMARK(BM_FndErrFullScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The first scan after opening a file also fills the snapshot.
void BM_FndErrFirstScan(benchmark::State& State) {
  TScanSetup B(State);
  for (auto _ : State) {
    State.PauseTiming();
    B.Scanner.Reset(true);
    State.ResumeTiming();
    benchmark::DoNotOptimize(B.Scanner.ScanFromStart(B.Lines, B.Crit));
  }
  B.Count(State);
}
BENCHMARK(BM_FndErrFirstScan)->Arg(100000)->Unit(benchmark::kMillisecond);

// ">" after an edit below an error near the end: the comparison with the
// snapshot walks every line read, then the scan goes on.
void BM_FndErrResyncNearEnd(benchmark::State& State) {
  TScanSetup B(State);
  std::vector<std::string>& Lines = B.Lines;
  const auto& Crit = B.Crit;
  // An error in the text of the tenth block from the end, an edit five blocks later.
  int32_t ErrLine = -1, EditLine = -1;
  for (int32_t I = static_cast<int32_t>(Lines.size()) - 1, Seen = 0; I > 0; --I) {
    if (Lines[I].empty()) ++Seen;
    if (Seen == 5 && EditLine < 0) EditLine = I - 1;
    if (Seen == 10) {
      ErrLine = I - 1;
      break;
    }
  }
  Lines[ErrLine] += " [";
  const std::string Original = Lines[EditLine];
  TQuietOutput& Out = B.Out;
  TFindErr& Scanner = B.Scanner;
  for (auto _ : State) {
    Lines[EditLine] = Original;
    Scanner.ScanFromStart(Lines, Crit);
    if (Out.Caret != ErrLine) State.SkipWithError("scan did not stop at the error");
    Lines[EditLine] = Original + " edited";
    Scanner.TextChanged = true;
    const auto T0 = std::chrono::steady_clock::now();
    Scanner.ScanNext(Lines, Crit);
    const auto T1 = std::chrono::steady_clock::now();
    State.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
  State.SetItemsProcessed(State.iterations() * B.Blocks);
}
BENCHMARK(BM_FndErrResyncNearEnd)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
