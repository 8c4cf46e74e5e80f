#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "Unit1.h"

namespace {

// 100 000 lines, 2.5 MB: subtitle blocks of number, time, two text lines and
// a blank line, the text lines padded so the average line is 25 bytes.
const std::string& BigText() {
  static const std::string Text = [] {
    std::string S;
    S.reserve(2600000);
    for (int Block = 1; Block <= 20000; ++Block) {
      const std::string Num = std::to_string(Block);
      S += Num + "\r\n00:01:02,345 --> 00:01:04,567\r\n";
      // 5 lines of 125 bytes with their breaks: 10 of them are breaks.
      const size_t TextLen = 125 - 10 - (Num.size() + 29) - 0;
      const size_t L1 = TextLen / 2, L2 = TextLen - L1;
      S += std::string(L1, 'a') + "\r\n" + std::string(L2, 'b') + "\r\n\r\n";
    }
    return S;
  }();
  return Text;
}

void BM_LineCopyAssign_Reused(benchmark::State& State) {
  const std::string& T = BigText();
  TTextLines Lines;
  bool Trail = false;
  Lines.Assign(T, Trail);
  for (auto _ : State) benchmark::DoNotOptimize(Lines.Assign(T, Trail));
  State.counters["lines"] = static_cast<double>(Lines.size());
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(T.size()));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Lines.size()));
}

void BM_LineCopyAssign_Fresh(benchmark::State& State) {
  const std::string& T = BigText();
  size_t N = 0;
  for (auto _ : State) {
    TTextLines Lines;
    bool Trail = false;
    benchmark::DoNotOptimize(Lines.Assign(T, Trail));
    N = Lines.size();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(T.size()));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(N));
}

// The editor's path: fetch the whole text, then rebuild in the outermost bracket.
void BM_TextWork_Rebuild(benchmark::State& State) {
  const std::string& T = BigText();
  TTextWork W;
  W.GetText = [&T] { return T; };
  for (auto _ : State) {
    W.MarkTextChanged();
    W.Enter(false);
    W.Leave(false);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(T.size()));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(W.TextLines.size()));
}

// The line copy of the SRT corpus, made anew each time as after an edit.
void BM_SplitCorpus(benchmark::State& St) {
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(false, Blocks);
  TimeOneShot(St, [&] { benchmark::DoNotOptimize(SplitCorpus(Text).Count); });
  SetCorpusCounters(St, Text, Blocks);
  HeapPeakStart();
  benchmark::DoNotOptimize(SplitCorpus(Text).Count);
  St.counters["mem_x_text"] = static_cast<double>(HeapPeakStop()) / static_cast<double>(Text.size());
  SetFreshCounters(St, Text, [&] { benchmark::DoNotOptimize(SplitCorpus(Text).Count); });
}

}  // namespace

BENCHMARK(BM_SplitCorpus)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCopyAssign_Reused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCopyAssign_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextWork_Rebuild)->Unit(benchmark::kMillisecond);
