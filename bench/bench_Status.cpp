#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// The caret on the last text line of a block near the end.
int32_t CaretLineNearTheEnd(const TTextLines& Lines, const std::string& Text) {
  const size_t Pos = Text.rfind("\r\n\r\n", Text.size() - 200) - 1;
  int32_t Line = 0;
  while (static_cast<size_t>(Line) + 1 < Lines.size() && Lines.Start(static_cast<size_t>(Line) + 1) <= Pos)
    ++Line;
  return Line;
}

// The three panel texts, as the window composes them.
struct TPanels {
  std::string Block, Time, Pos;
  void Compose(int32_t Line, int32_t B, int32_t T) {
    Pos = CaretPosText(Line, 4);
    Block = BlockNoText(B);
    Time = BlockTimeText(T);
    benchmark::DoNotOptimize(Pos);
  }
  bool Empty() const { return Block.empty() || Time.empty(); }
};

// The status refresh after a keystroke, the line copy stale: the stretch
// around the caret as the control gives it (one read), split and searched
// for the block above the caret, and the three panel texts.
void BM_StatusAfterKeystroke(benchmark::State& State) {
  const std::string& Text = StatusText();
  TTextLines Lines;
  bool TrailEmpty = false;
  Lines.Assign(Text, TrailEmpty);
  const int32_t Count = static_cast<int32_t>(Lines.size());
  const int32_t Line = CaretLineNearTheEnd(Lines, Text);
  TPanels P;
  for (auto _ : State) {
    int32_t From = 0, To = 0;
    CaretBlockStretch(Line, Count, From, To);
    const size_t A = Lines.Start(static_cast<size_t>(From));
    const size_t E = To < Count ? Lines.End(static_cast<size_t>(To) - 1) : Text.size();
    int32_t T = -1;
    const int32_t B = GetCurBlockNumberNear(Text.substr(A, E - A), From, Line, T);
    P.Compose(Line, B, T);
  }
  if (P.Empty()) State.SkipWithError("no block at the caret");
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StatusAfterKeystroke);

// The refresh with a current copy, as after a caret move.
void BM_StatusRefreshOnly(benchmark::State& State) {
  const std::string& Text = StatusText();
  TTextLines Lines;
  bool TrailEmpty = false;
  Lines.Assign(Text, TrailEmpty);
  const int32_t Line = CaretLineNearTheEnd(Lines, Text);
  TPanels P;
  for (auto _ : State) {
    int32_t T = -1;
    const int32_t B = GetCurBlockNumber(Lines, Line, T);
    P.Compose(Line, B, T);
  }
  if (P.Empty()) State.SkipWithError("no block at the caret");
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StatusRefreshOnly);

}  // namespace
