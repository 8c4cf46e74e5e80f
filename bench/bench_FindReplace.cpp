// The find and replace windows' work over a large text: replace all and
// find next; replace all also over the SRT corpus.
#include <benchmark/benchmark.h>

#include <string>

#include "CorpusFiles.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"

namespace {

// Lines of 25 bytes, each with one "qz" in mixed case: 100 000 hits per
// 2.5 MB.
std::string HitText(int64_t Lines) {
  static const char* const Forms[] = {"Привет, как дела? qz да\r\n", "Сегодня тихо всем QZ ок\r\n",
                                      "Maybe next время, Qz нет\r\n", "Стоп, это okay qZ хорошо\r\n"};
  std::string S;
  S.reserve(static_cast<size_t>(Lines) * 26);
  for (int64_t i = 0; i < Lines; ++i) S += Forms[i % 4];
  return S;
}

void BM_ReplaceAll_2LetterHits(benchmark::State& State) {
  MakeCaseTable(true, CaseTable);
  const std::string S = HitText(State.range(0));
  std::string R;
  for (auto _ : State) {
    const int32_t N = ReplaceAllText(S, "qz", "жж", false, R);
    if (N != State.range(0)) State.SkipWithError("wrong hit count");
    benchmark::DoNotOptimize(R.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(S.size()));
  State.counters["hits"] = static_cast<double>(State.range(0));
}
// 50 000, 100 000 (2.5 MB) and 200 000 hits: the time grows with the text.
BENCHMARK(BM_ReplaceAll_2LetterHits)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Find next from the start of 2.5 MB when the only match is at the end.
void BM_FindNext_2_5MB(benchmark::State& State) {
  MakeCaseTable(true, CaseTable);
  std::string S = HitText(100000);
  for (char& c : S)
    if (c == 'q' || c == 'Q') c = 'x';
  S += "Последняя реплика\r\n";
  const bool CaseSensitive = State.range(0) != 0;
  for (auto _ : State) {
    int32_t Found = -1;
    FindInText(
        S, 0, 0, true, CaseSensitive, "реплика", false, [](const std::string&, bool) { return false; },
        Found);
    if (Found < 0) State.SkipWithError("not found");
    benchmark::DoNotOptimize(Found);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(S.size()));
}
BENCHMARK(BM_FindNext_2_5MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Заменить всё" over the SRT corpus as the window runs it: the result is
// written into the buffer the one before left (TimeKeptBufferOp), over a
// text in the process's own memory as the window's read of the editor
// leaves it. A word in any case by a longer one (the result grows), and the
// arrow of every time line by a shorter one.
struct TReplaceAllResult {
  std::string NewText;
  int32_t Count = 0;
};

void BM_CorpusReplaceAll(benchmark::State& St, const char* What, const char* With, bool CaseSensitive,
                         int MinHitsPer100Blocks) {
  MakeCaseTable(true, CaseTable);
  const int Blocks = static_cast<int>(St.range(0));
  int32_t Hits = 0;
  TimeKeptBufferOp(
      St, CorpusText(false, Blocks), CorpusLines(Blocks),
      [=](const TTextLines& L, int32_t, std::string B) {
        TReplaceAllResult R;
        R.NewText = std::move(B);
        R.Count = ReplaceAllText(L.Text(), What, With, CaseSensitive, R.NewText);
        return R;
      },
      [&](const TReplaceAllResult& R) { Hits = R.Count; });
  if (Hits < static_cast<int64_t>(Blocks) * MinHitsPer100Blocks / 100) St.SkipWithError("too few hits");
  St.counters["hits"] = Hits;
}
BENCHMARK_CAPTURE(BM_CorpusReplaceAll, word_any_case_longer, "мир", "свет", false, 10)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CorpusReplaceAll, arrow_shorter, " --> ", "->", true, 95)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
