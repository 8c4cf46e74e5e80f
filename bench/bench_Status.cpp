#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "EditRoutines.h"
#include "SrtGen.h"
#include "StatusTexts.h"
#include "Unit1.h"

namespace {

// About 2.5 MB of SRT text.
const std::string& StatusText() {
  static const std::string Text = [] {
    const std::string Probe = MakeSrtText(1000, 42);
    return MakeSrtText(static_cast<int>(2500000 / (Probe.size() / 1000)) + 1, 42);
  }();
  return Text;
}

// A keystroke on the last text line of a block near the end, then what it
// triggers: the outermost bracket rebuilds the line copy, and the status
// refresh reads the caret (from the text here; the form asks the control)
// and looks for the block above it.
void BM_StatusAfterKeystroke(benchmark::State& State) {
  std::string Text = StatusText();
  const size_t Pos = Text.rfind("\r\n\r\n", Text.size() - 200) - 1;
  TTextLines Lines;
  bool TrailEmpty = false;
  Lines.Assign(Text, TrailEmpty);
  TStatusTexts Texts;
  for (auto _ : State) {
    Text[Pos] = static_cast<char>(Text[Pos] ^ 1);
    Lines.Assign(Text, TrailEmpty);
    TCaretPos P{};
    TextCaretLineCol(Text, static_cast<int32_t>(Pos + 1), P);
    StatusPanelTexts(Lines, P.Y, P.X, Texts);
    benchmark::DoNotOptimize(Texts);
  }
  if (Texts.Block.empty() || Texts.Time.empty()) State.SkipWithError("no block at the caret");
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Text.size()));
  State.counters["text_MB"] = static_cast<double>(Text.size()) / 1e6;
}
BENCHMARK(BM_StatusAfterKeystroke)->Unit(benchmark::kMillisecond);

// The refresh alone, as after a caret move with a current copy.
void BM_StatusRefreshOnly(benchmark::State& State) {
  const std::string& Text = StatusText();
  TTextLines Lines;
  bool TrailEmpty = false;
  Lines.Assign(Text, TrailEmpty);
  const int32_t Line = static_cast<int32_t>(Lines.size()) - 3;
  TStatusTexts Texts;
  for (auto _ : State) {
    StatusPanelTexts(Lines, Line, 4, Texts);
    benchmark::DoNotOptimize(Texts);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StatusRefreshOnly);

}  // namespace
