// The benchmark corpus: an SRT text (MakeSrtCorpus: 1..3 text lines,
// overlaps, too short and too long blocks, glued and empty blocks, bad time
// lines) and an ASS script (MakeAssText: tags, \N, comments, events out of
// order) of the same number of blocks; every corpus benchmark runs at
// 100 000 and 1 000 000 blocks.
//
// Files, so that other tools can be timed on the same bytes: set
// CUEMEND_CORPUS_DIR to a folder and the benchmarks read
// <dir>/corpus_<blocks>.srt and <dir>/corpus_<blocks>.ass, writing both
// first when the one needed is missing (delete them to write them anew).
//   CUEMEND_CORPUS_DIR=/tmp/corpus cuemend_bench --benchmark_filter=MemchrLineBreaks
// writes the four files; later runs with the variable time on those files.
// Without the variable the corpus is made in memory, byte for byte the same.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include <benchmark/benchmark.h>

#include "AssGen.h"
#include "HeapPeak.h"
#include "SrtGen.h"
#include "Unit1.h"

const uint32_t CorpusSeed = 20240601u;

inline bool WriteTextFile(const std::string& Path, const std::string& Text) {
  std::ofstream F(Path, std::ios::binary | std::ios::trunc);
  F.write(Text.data(), static_cast<std::streamsize>(Text.size()));
  return static_cast<bool>(F);
}

inline bool ReadTextFile(const std::string& Path, std::string& Text) {
  std::ifstream F(Path, std::ios::binary);
  if (!F) return false;
  Text.assign(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
  return true;
}

// Writes both corpus files for Blocks blocks (events).
inline bool WriteCorpusFiles(const std::string& SrtPath, const std::string& AssPath, int Blocks,
                             uint32_t Seed = CorpusSeed) {
  return WriteTextFile(SrtPath, MakeSrtCorpus(Blocks, Seed)) &&
         WriteTextFile(AssPath, MakeAssText(Blocks, Seed));
}

// The corpus text, made once per size.
inline const std::string& CorpusText(bool Ass, int Blocks) {
  static std::map<std::pair<bool, int>, std::string> Cache;
  auto It = Cache.find({Ass, Blocks});
  if (It != Cache.end()) return It->second;
  std::string Text;
  const char* Dir = std::getenv("CUEMEND_CORPUS_DIR");
  if (Dir && *Dir) {
    const std::string Base = std::string(Dir) + "/corpus_" + std::to_string(Blocks);
    const std::string Srt = Base + ".srt", AssPath = Base + ".ass";
    if (!ReadTextFile(Ass ? AssPath : Srt, Text)) {
      WriteCorpusFiles(Srt, AssPath, Blocks);
      ReadTextFile(Ass ? AssPath : Srt, Text);
    }
  } else {
    Text = Ass ? MakeAssText(Blocks, CorpusSeed) : MakeSrtCorpus(Blocks, CorpusSeed);
  }
  return Cache.emplace(std::make_pair(Ass, Blocks), std::move(Text)).first->second;
}

// A line copy of Text as the editor keeps it, and its line count.
struct TCorpusLines {
  TTextLines Lines;
  int32_t Count = 0;
};

inline TCorpusLines SplitCorpus(const std::string& Text) {
  TCorpusLines C;
  bool TrailEmpty = false;
  C.Count = C.Lines.Assign(Text, TrailEmpty);
  return C;
}

// The SRT corpus's line copy, made once per size.
inline const TCorpusLines& CorpusLines(int Blocks) {
  static std::map<int, TCorpusLines> Cache;
  auto It = Cache.find(Blocks);
  if (It == Cache.end()) It = Cache.emplace(Blocks, SplitCorpus(CorpusText(false, Blocks))).first;
  return It->second;
}

// Peak heap of an operation on a fresh line copy of Text, the copy and the
// result together, over the text size: Op(Lines, Count) returns its result.
template <class TOp>
double PeakHeapOverText(const std::string& Text, TOp&& Op) {
  HeapPeakStart();
  {
    const TCorpusLines C = SplitCorpus(Text);
    const auto Result = Op(C.Lines, C.Count);
    benchmark::DoNotOptimize(&Result);
  }
  return static_cast<double>(HeapPeakStop()) / static_cast<double>(Text.size());
}

// The baseline: a plain memchr count of the line breaks.
inline size_t CountLineBreaks(const std::string& Text) {
  size_t N = 0;
  const char* P = Text.data();
  const char* E = P + Text.size();
  while (P < E) {
    const void* F = std::memchr(P, '\n', static_cast<size_t>(E - P));
    if (!F) break;
    ++N;
    P = static_cast<const char*>(F) + 1;
  }
  return N;
}

// Best of a few runs of the baseline, in seconds, for the x_memchr counters.
inline double MemchrBaselineSeconds(const std::string& Text) {
  double Best = 1e9;
  for (int R = 0; R < 20; ++R) {
    const auto T0 = std::chrono::steady_clock::now();
    volatile size_t N = CountLineBreaks(Text);
    (void)N;
    const double D = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    if (D < Best) Best = D;
  }
  return Best;
}

// Bytes and blocks per second, and the time per iteration over the memchr
// baseline on the same bytes (x_memchr).
inline void SetCorpusCounters(benchmark::State& St, const std::string& Text, int Blocks) {
  static std::map<const std::string*, double> Baselines;
  auto It = Baselines.find(&Text);
  if (It == Baselines.end()) It = Baselines.emplace(&Text, MemchrBaselineSeconds(Text)).first;
  St.SetBytesProcessed(static_cast<int64_t>(St.iterations()) * static_cast<int64_t>(Text.size()));
  St.SetItemsProcessed(static_cast<int64_t>(St.iterations()) * Blocks);
  St.counters["x_memchr"] = benchmark::Counter(It->second * static_cast<double>(St.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Gives freed pages back to the system between iterations, so that every
// run writes its result into fresh pages as a single run in the editor does.
// Without it glibc keeps a freed result of up to 32 MB for the next run and
// only the larger texts pay for their page faults.
inline void ReleaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Runs Op once per iteration. Op keeps its result inside, so the result is
// freed, and its pages given back, outside the timed part.
template <class TOp>
void TimeOneShot(benchmark::State& St, TOp&& Op) {
  for (auto _ : St) {
    Op();
    St.PauseTiming();
    ReleaseFreedMemory();
    St.ResumeTiming();
  }
}

// The baseline benchmark itself, over the SRT or the ASS corpus.
inline void BM_MemchrLineBreaks(benchmark::State& St, bool Ass) {
  const int Blocks = static_cast<int>(St.range(0));
  const std::string& Text = CorpusText(Ass, Blocks);
  for (auto _ : St) benchmark::DoNotOptimize(CountLineBreaks(Text));
  SetCorpusCounters(St, Text, Blocks);
}

// The first run of Op in a process, in seconds: each of Runs children of a
// fork runs it once, its result's pages all new to it as in an editor that
// has just opened the text; the best of them. 0 where there is no fork.
// CpuBest gets the best processor time of a child (user and system, the
// page faults included), which a loaded machine stretches far less.
// Prepare runs in the child before the clock starts; what Op returns is
// freed after it stops, as the editor keeps a result until the text is set.
template <class TPrep, class TOp>
double FirstRunSeconds(TPrep&& Prepare, TOp&& Op, int Runs = 3, double* CpuBest = nullptr) {
  double Best = 0;
  if (CpuBest) *CpuBest = 0;
#if defined(__unix__)
  for (int R = 0; R < Runs; ++R) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return 0;
    const pid_t Child = fork();
    if (Child == 0) {
      close(Pipe[0]);
      ReleaseFreedMemory();
      Prepare();
      timespec C0{}, C1{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &C0);
      const auto T0 = std::chrono::steady_clock::now();
      auto Kept = Op();
      const double D[2] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count(),
                           (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &C1),
                            static_cast<double>(C1.tv_sec - C0.tv_sec) + (C1.tv_nsec - C0.tv_nsec) / 1e9)};
      benchmark::DoNotOptimize(&Kept);
      const ssize_t W = write(Pipe[1], D, sizeof(D));
      _exit(W == static_cast<ssize_t>(sizeof(D)) ? 0 : 1);
    }
    close(Pipe[1]);
    double D[2] = {0, 0};
    const bool Got = Child > 0 && read(Pipe[0], D, sizeof(D)) == static_cast<ssize_t>(sizeof(D));
    close(Pipe[0]);
    if (Child > 0) waitpid(Child, nullptr, 0);
    if (Got && (Best == 0 || D[0] < Best)) Best = D[0];
    if (Got && CpuBest && (*CpuBest == 0 || D[1] < *CpuBest)) *CpuBest = D[1];
  }
#else
  (void)Prepare;
  (void)Op;
  (void)Runs;
#endif
  return Best;
}

template <class TOp>
double FreshRunSeconds(TOp&& Op, int Runs = 3, double* CpuBest = nullptr) {
  return FirstRunSeconds([] {}, [&Op] { return (Op(), 0); }, Runs, CpuBest);
}

// Processor time per block at St.range(0) blocks over that at 100 000 for
// the same Key (the 100 000 figure taken first); 0 when there is none.
inline double PerBlockOver100k(benchmark::State& St, const std::string& Key, double Cpu) {
  static std::map<std::string, double> PerBlock100k;
  const int64_t Blocks = St.range(0);
  if (Blocks <= 0) return 0;
  const double PerBlock = Cpu / static_cast<double>(Blocks);
  if (Blocks == 100000) {
    PerBlock100k[Key] = PerBlock;
    return 0;
  }
  auto It = PerBlock100k.find(Key);
  return It != PerBlock100k.end() && It->second > 0 ? PerBlock / It->second : 0;
}

// fresh_ms: the first run in a process (FreshRunSeconds), fresh_x_memchr
// the same over the memchr baseline, fresh_cpu_ms its processor time;
// x_memchr (SetCorpusCounters) is the warm figure. At other sizes than
// 100 000 blocks, per_block_x_100k is the fresh time per block over that of
// the same benchmark at 100 000 (run first), by processor time.
template <class TOp>
void SetFreshCounters(benchmark::State& St, const std::string& Text, TOp&& Op) {
  double Cpu = 0;
  const double Fresh = FreshRunSeconds(Op, 3, &Cpu);
  St.counters["fresh_ms"] = Fresh * 1000;
  St.counters["fresh_cpu_ms"] = Cpu * 1000;
  St.counters["fresh_x_memchr"] = Fresh / MemchrBaselineSeconds(Text);
  const double X = PerBlockOver100k(St, std::string("fresh ") + typeid(TOp).name(), Cpu);
  if (X > 0) St.counters["per_block_x_100k"] = X;
}

// The first run of Op(Buf) in a process as the editor has it once the text
// is open: opening hands the buffer it read the text into (OpenedTextRoom,
// the text's pages touched) to the editor's kept result buffer, which Op
// gets as Buf, and the line copy Lines was made by the process itself (a
// child's first read of its parent's pages costs about as much as writing
// fresh ones here, which the editor never pays). first_after_open_ms,
// after_open_x_memchr and, at other sizes than 100 000 blocks,
// after_open_per_block_x_100k as for SetFreshCounters.
template <class TOp>
void SetAfterOpenCounters(benchmark::State& St, const std::string& Text, const TTextLines& Lines, TOp&& Op) {
  std::string Buf;
  double Cpu = 0;
  const double First = FirstRunSeconds(
      [&] {
        Buf.reserve(OpenedTextRoom(Text.size()));
        Buf.assign(Text);  // the text as read
        Buf.clear();
        size_t Sum = 0;
        for (const std::string_view L : Lines) Sum += L.size();  // the line ends
        const std::string& T = Lines.Text();
        for (size_t I = 0; I < T.size(); I += 512) Sum += static_cast<unsigned char>(T[I]);
        benchmark::DoNotOptimize(Sum);
      },
      [&] { return Op(std::move(Buf)); }, 3, &Cpu);
  St.counters["first_after_open_ms"] = First * 1000;
  St.counters["after_open_x_memchr"] = First / MemchrBaselineSeconds(Text);
  const double X = PerBlockOver100k(St, std::string("after open ") + typeid(TOp).name(), Cpu);
  if (X > 0) St.counters["after_open_per_block_x_100k"] = X;
}

// A whole-text operation as the editor runs it: Op(Lines, Count, Buf)
// writes its new text into Buf's memory and hands it back in NewText, which
// the editor keeps for the next run. Times it over the corpus's line copy C
// with the buffer kept between iterations and from one untimed run before
// them (the warm figure), OnResult(R)
// seeing each result; then mem_x_text (a fresh copy and result), the fresh
// and the after-open counters.
template <class TOp, class TOnResult>
void TimeKeptBufferOp(benchmark::State& St, const std::string& Text, const TCorpusLines& C, TOp&& Op,
                      TOnResult&& OnResult) {
  // The first run writes into new pages (the fresh figure below); the
  // warm one times the runs after it, each into the one before's buffer.
  std::string Kept = Op(C.Lines, C.Count, std::string()).NewText;
  for (auto _ : St) {
    auto R = Op(C.Lines, C.Count, std::move(Kept));
    OnResult(R);
    Kept.swap(R.NewText);
  }
  SetCorpusCounters(St, Text, static_cast<int>(St.range(0)));
  St.counters["mem_x_text"] =
      PeakHeapOverText(Text, [&](const TTextLines& L, int32_t N) { return Op(L, N, std::string()); });
  SetFreshCounters(St, Text, [&] { benchmark::DoNotOptimize(Op(C.Lines, C.Count, std::string())); });
  SetAfterOpenCounters(St, Text, C.Lines,
                       [&](std::string Buf) { return Op(C.Lines, C.Count, std::move(Buf)); });
}
