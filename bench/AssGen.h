// Deterministic ASS script for benchmarks: a header with styles, then
// Events dialogue lines with override tags, \N breaks, comment events and
// lines, and a few events out of time order. CR LF breaks. All times stay
// below 90 hours, so every dialogue line converts.
#pragma once
#include <cstdint>
#include <string>

#include "SrtGen.h"

namespace assgen {

inline void AppendAssTime(std::string& S, int64_t Cs) {
  srtgen::AppendPadded(S, Cs / 360000, 1);
  S += ':';
  srtgen::AppendPadded(S, Cs / 6000 % 60, 2);
  S += ':';
  srtgen::AppendPadded(S, Cs / 100 % 60, 2);
  S += '.';
  srtgen::AppendPadded(S, Cs % 100, 2);
}

}  // namespace assgen

inline std::string MakeAssText(int Events, uint32_t Seed) {
  const char* const* const Words = srtgen::Words;
  const int WordCount = srtgen::WordCount;
  uint32_t State = Seed ? Seed : 0x2545F491u;
  // Centiseconds per event, so that the last one ends before 90 hours.
  int64_t Budget = 400;
  if (Events > 0 && 32400000 / Events < Budget) Budget = 32400000 / Events;
  if (Budget < 4) Budget = 4;

  std::string S =
      "[Script Info]\r\n"
      "; Script generated for benchmarks\r\n"
      "Title: Bench\r\n"
      "ScriptType: v4.00+\r\n"
      "PlayResX: 1920\r\n"
      "PlayResY: 1080\r\n"
      "\r\n"
      "[V4+ Styles]\r\n"
      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
      "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
      "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
      "Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,"
      "0,0,1,2,1,2,40,40,40,1\r\n"
      "Style: Sign,Arial,40,&H0000FFFF,&H000000FF,&H00000000,&H64000000,1,0,0,0,100,100,"
      "0,0,1,2,1,8,40,40,40,1\r\n"
      "\r\n"
      "[Events]\r\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
  S.reserve(S.size() + static_cast<size_t>(Events > 0 ? Events : 0) * 100);
  int64_t T = 0;
  for (int E = 0; E < Events; ++E) {
    const int64_t Gap = srtgen::Next(State) % (Budget / 5 + 1);
    const int64_t Dur = Budget * 2 / 5 + srtgen::Next(State) % (Budget * 2 / 5 + 1);
    int64_t Start = T + Gap;
    T = Start + Dur;
    const uint32_t Kind = srtgen::Next(State) % 100;
    if (Kind < 3) {
      S += "; a comment line\r\n";
    }
    // A few events start before the ones written above them.
    if (Kind >= 3 && Kind < 6) Start = Start > 3 * Budget ? Start - 3 * Budget : 0;
    S += Kind >= 94 ? "Comment: 0," : "Dialogue: 0,";
    assgen::AppendAssTime(S, Start);
    S += ',';
    assgen::AppendAssTime(S, Start + Dur);
    S += Kind % 10 == 7 ? ",Sign,,0,0,0,," : ",Default,,0,0,0,,";
    if (Kind % 10 == 7) S += "{\\an8}";
    if (Kind % 5 == 1) S += "{\\pos(960,1000)}";
    const int Lines = srtgen::Next(State) % 10 < 6 ? 1 : 2;
    for (int L = 0; L < Lines; ++L) {
      if (L) S += "\\N";
      const bool Italic = srtgen::Next(State) % 5 == 0;
      if (Italic) S += "{\\i1}";
      const int N = 2 + static_cast<int>(srtgen::Next(State) % 4);
      for (int W = 0; W < N; ++W) {
        if (W) S += ' ';
        S += Words[srtgen::Next(State) % WordCount];
      }
      if (Italic) S += "{\\i0}";
    }
    S += "\r\n";
  }
  return S;
}
