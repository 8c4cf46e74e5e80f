#include "StatusTexts.h"

#include "MyStrUnit.h"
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

// Number line of a block by the navigation rule, apart from the blank line
// before it: the number (trailing blanks ignored) or -1. Digits followed only
// by blanks is exactly the tolerant reading.
static int32_t NavBlockNumber(const TTextLines& Lines, size_t I) {
  if (I + 1 >= Lines.size()) return -1;
  const int32_t N = StrToBlockNumberTrim(Lines[I]);
  if (N < 0 || PosFrom(" --> ", Lines[I + 1], 12) <= 0) return -1;
  return N;
}

static int32_t StartTimeOf(std::string_view TimeLine) {
  int32_t Pos = 1;
  return ParseSrtTime(TimeLine, Pos);
}

int32_t GetCurBlockNumber(const TTextLines& Lines, int32_t CaretLine, int32_t& StartTime) {
  StartTime = -1;
  if (CaretLine < 0 || static_cast<size_t>(CaretLine) >= Lines.size()) return -1;
  const size_t Top = CaretLine >= 4 ? static_cast<size_t>(CaretLine) - 4 : 0;
  for (size_t L = static_cast<size_t>(CaretLine) + 1; L-- > Top;) {
    if (L > 0 && TrimRightLen(Lines[L - 1]) != 0) continue;
    const int32_t N = NavBlockNumber(Lines, L);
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
  bool Found = false, AfterBlank = true;
  const size_t N = Lines.size();
  for (size_t I = 0; I < N; ++I) {
    if (TrimRightLen(Lines[I]) == 0) {
      AfterBlank = true;
      continue;
    }
    if (!AfterBlank) continue;
    AfterBlank = false;
    const int32_t B = NavBlockNumber(Lines, I);
    if (B < 0) continue;
    ++Count;
    if (static_cast<int64_t>(I) <= Line) {
      ++Ordinal;
      BlockNo = B;
      TimeLine = I + 1;
      Found = true;
    }
  }
  if (Found) StartTime = StartTimeOf(Lines[TimeLine]);
  return Count;
}

void StatusPanelTexts(const TTextLines& Lines, int32_t CaretLine, int32_t CaretCol, TStatusTexts& Texts) {
  Texts.Pos = CaretPosText(CaretLine, CaretCol);
  int32_t T = -1;
  const int32_t B = GetCurBlockNumber(Lines, CaretLine, T);
  Texts.Block = BlockNoText(B);
  Texts.Time = BlockTimeText(T);
}
