// The report on the current file and text: plain lines, built from the
// text's figures and one statistics pass.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

#include "Converts.h"

struct TReportSource {
  std::string FileName;   // the current file with its folder; empty: untitled
  int32_t TextLen = 0;    // characters of the editor text
  int32_t LineCount = 0;  // the editor's line count
  TSubFormat Format = sfNone;
  // The line copy and its line count (the entry after a final break is no line).
  const TTextLines* Lines = nullptr;
  int32_t Count = 0;
  // The error-search box's "Длит <, ms" and "Длит >, sec" spin boxes.
  int32_t MinDurMs = 500;
  int32_t MaxDurSec = 20;
};

std::vector<std::string> BuildReportLines(const TReportSource& S);
