/*
 * Builds about 2.5 MB of subtitle text as four files (UTF-16LE and UTF-8, each with its byte order
 * mark, and Windows-1251 with CR LF or with LF-only breaks) and times DecodeFileText on each. It
 * also times FirstLoneLineBreak over the CR LF file. Each file is built once per benchmark before
 * its timing loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "Cp1251.h"
#include "TextFiles.h"

namespace {

const size_t FileSize = 2500000;

// Subtitle blocks in UTF-16: digits, times and Cyrillic lines, CR LF breaks.
std::u16string SubtitleText16(size_t Units) {
  std::u16string S;
  for (int N = 1; S.size() < Units; ++N) {
    S += std::u16string(u"") + char16_t(u'0' + N % 10) + u"\r\n00:01:02,345 --> 00:01:04,567\r\n" +
         u"Съешь же ещё этих мягких французских булок,\r\n" + u"да выпей чаю — «Ёлки», № " +
         char16_t(u'0' + N % 7) + u"\r\n\r\n";
  }
  // The loop may overshoot by up to one block, so the text is cut mid-block to exactly Units code
  // units.
  S.resize(Units);
  return S;
}

std::string Utf16LeFile() {
  // 1 249 999 units at two bytes each, plus the two-byte mark, make exactly FileSize bytes.
  const std::u16string U = SubtitleText16(FileSize / 2 - 1);
  std::string F = "\xFF\xFE";
  for (char16_t C : U) {
    F += static_cast<char>(C & 0xFF);
    F += static_cast<char>(C >> 8);
  }
  return F;
}

std::string Utf8File() {
  const std::u16string U = SubtitleText16(FileSize);
  std::string F = "\xEF\xBB\xBF";
  for (char16_t C : U) {
    // Each code unit here takes at most three bytes, so stopping before any write that could pass
    // FileSize keeps the file at or under FileSize bytes.
    if (F.size() + 3 > FileSize) break;
    if (C < 0x80) {
      F += static_cast<char>(C);
    } else if (C < 0x800) {
      F += static_cast<char>(0xC0 | (C >> 6));
      F += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      F += static_cast<char>(0xE0 | (C >> 12));
      F += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      F += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return F;
}

std::string AnsiFile(bool LfOnly) {
  const std::u16string U = SubtitleText16(FileSize);
  std::string F = Utf16ToCp1251(U.data(), U.size());
  if (LfOnly) {
    std::string G;
    // Every CR is dropped, so each break becomes a lone LF.
    for (char C : F)
      if (C != '\r') G += C;
    F.swap(G);
  }
  return F;
}

// The whole decoding of a file as read, the copy of the input excluded.
void RunDecode(benchmark::State& State, const std::string& File) {
  std::string Text;
  for (auto _ : State) {
    // The copy runs with the clock paused, so each timed run decodes the untouched file bytes and
    // not the previous run's output.
    State.PauseTiming();
    Text = File;
    State.ResumeTiming();
    DecodeFileText(Text);
    benchmark::DoNotOptimize(Text.data());
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(File.size()));
}

void BM_DecodeUtf16LeFile(benchmark::State& State) { RunDecode(State, Utf16LeFile()); }
void BM_DecodeUtf8File(benchmark::State& State) { RunDecode(State, Utf8File()); }
// ANSI with CR LF only: nothing to decode or mend, the cost is the check alone.
void BM_DecodeAnsiCrLfFile(benchmark::State& State) { RunDecode(State, AnsiFile(false)); }
void BM_DecodeAnsiLfOnlyFile(benchmark::State& State) { RunDecode(State, AnsiFile(true)); }

void BM_FirstLoneLineBreakClean(benchmark::State& State) {
  const std::string F = AnsiFile(false);
  for (auto _ : State) benchmark::DoNotOptimize(FirstLoneLineBreak(F.data(), F.size()));
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(F.size()));
}

}  // namespace

BENCHMARK(BM_DecodeUtf16LeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeUtf8File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAnsiCrLfFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAnsiLfOnlyFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLoneLineBreakClean)->Unit(benchmark::kMicrosecond);
