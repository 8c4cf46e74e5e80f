#include <benchmark/benchmark.h>

#include <string>

#include "ExtDataObj.h"
#include "MyStrUnit.h"

namespace {

// An edit that copies its text in and out, as a window's text is.
class CopyingEdit : public TExtEdit {
 public:
  std::string Text;
  std::string GetText() override { return Text; }
  void SetText(const std::string& S) override { Text = S; }
};

std::string LongList(int N) {
  std::string S;
  for (int i = 0; i < N; ++i) S += (i ? "." : "") + std::string("x") + std::to_string(i);
  return S;
}

// The uninstaller's start with a long stored list: every name checked,
// repeats skipped, the hidden edit filled.
void BM_ExtListLoad(benchmark::State& State) {
  MakeCaseTable(true, CaseTable);
  const std::string S = LongList(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    CopyingEdit E;
    TExtData D(&E);
    D.SetExtList(S);
    benchmark::DoNotOptimize(E.Text);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ExtListLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The masks of the edit read back into the list, and the list written out.
void BM_ExtListApplyAndStore(benchmark::State& State) {
  MakeCaseTable(true, CaseTable);
  const std::string S = LongList(static_cast<int>(State.range(0)));
  CopyingEdit E;
  TExtData D(&E);
  D.SetExtList(S);
  std::string Out;
  for (auto _ : State) {
    D.ApplyFromEdit(false, false);
    D.GetExtList(false, Out);
    benchmark::DoNotOptimize(Out);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ExtListApplyAndStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
