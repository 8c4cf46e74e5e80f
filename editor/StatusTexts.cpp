/*
 * Builds the status bar's three panel texts and finds the subtitle block the caret is in.
 * GetCurBlockNumber looks for a block start on the caret line and up to four lines above it, then
 * reads the start time from the line after that start. GetBlockNumber instead walks every block
 * start once, to get the total count and the caret's block. CaretBlockStretch and
 * GetCurBlockNumberNear let the near search run over only the few lines read around the caret.
 */
#include "StatusTexts.h"

#include "Operate.h"

std::string CaretPosText(int32_t Line, int32_t Col) {
  return std::to_string(static_cast<int64_t>(Line) + 1) + "/" + std::to_string(static_cast<int64_t>(Col) + 1);
}

std::string BlockNoText(int32_t BlockNo) {
  return BlockNo >= 0 ? "Блок №: " + std::to_string(BlockNo) : std::string();
}

std::string BlockTimeText(int32_t StartTime) {
  return StartTime >= 0 ? "Время: " + FormatTimeShort(StartTime, true) : std::string();
}

static int32_t StartTimeOf(std::string_view TimeLine) {
  int32_t Pos = 1;
  return ParseSrtTime(TimeLine, Pos);
}

int32_t GetCurBlockNumber(const TTextLines& Lines, int32_t CaretLine, int32_t& StartTime) {
  StartTime = -1;
  if (CaretLine < 0 || static_cast<size_t>(CaretLine) >= Lines.size()) return -1;
  const size_t Top = CaretLine >= 4 ? static_cast<size_t>(CaretLine) - 4 : 0;
  // L counts down from CaretLine to Top inclusive. Testing "L-- > Top" avoids an unsigned wrap
  // when Top is 0; for CaretLine 2 it visits 2, 1 and 0.
  for (size_t L = static_cast<size_t>(CaretLine) + 1; L-- > Top;) {
    const int32_t N = NavBlockStartAt(Lines, L);
    if (N < 0) continue;
    StartTime = StartTimeOf(Lines[L + 1]);
    return N;
  }
  return -1;
}

int32_t GetBlockNumber(const TTextLines& Lines, int32_t Line, int32_t& BlockNo, int32_t& Ordinal,
                       int32_t& StartTime) {
  int32_t Count = 0;
  BlockNo = -1;
  Ordinal = 0;
  StartTime = -1;
  size_t TimeLine = 0;
  bool Found = false;
  WalkNavBlockStarts(Lines, 0, Lines.size(), true, [&](size_t I, int32_t B) {
    ++Count;
    // Every start at or before Line overwrites the result, so the one visited last wins, and
    // Ordinal counts all of them.
    if (static_cast<int64_t>(I) <= Line) {
      ++Ordinal;
      BlockNo = B;
      TimeLine = I + 1;
      Found = true;
    }
    return true;
  });
  // The time is parsed once, after the walk, rather than for each matching start.
  if (Found) StartTime = StartTimeOf(Lines[TimeLine]);
  return Count;
}

void CaretBlockStretch(int32_t CaretLine, int32_t Count, int32_t& From, int32_t& To) {
  // For CaretLine 10 and Count 100, this gives From 5 and To 12; for CaretLine 99, To is clamped
  // to 100.
  From = CaretLine > 5 ? CaretLine - 5 : 0;
  To = CaretLine < Count - 1 ? CaretLine + 2 : Count;
}

int32_t GetCurBlockNumberNear(std::string Stretch, int32_t From, int32_t CaretLine, int32_t& StartTime) {
  StartTime = -1;
  if (CaretLine < From) return -1;
  TTextLines Near;
  bool TrailEmpty = false;
  Near.Assign(std::move(Stretch), TrailEmpty);
  // This turns the caret line into an index within the stretch; From 5 and caret 10 give index 5.
  return GetCurBlockNumber(Near, CaretLine - From, StartTime);
}
