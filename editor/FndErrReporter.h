// Whole-text statistics of an SRT text and the structure question that the
// whole-text operations ask before they run.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

// One pass over the line copy; all times and durations are milliseconds,
// -1 = none. Fields keep their order: the report reads them by name.
class TReporter {
 public:
  int32_t MinDur = 500;    // shortest allowed display time
  int32_t MaxDur = 20000;  // longest allowed display time
  std::string_view Line;   // the current line, right-trimmed, in place
  int32_t LastNumber = -1;
  int32_t StartTime = -1;
  int32_t EndTime = -1;
  int32_t PrevEndTime = -1;
  int32_t CurLine = 0;
  bool InBlock = false;
  int32_t LineInBlock = -1;  // 0 number line, 1 time line, 2.. text lines
  int32_t BlockChars = 0;
  int32_t TrailingBlanks = 0;
  int32_t EmptyBlocks = 0;
  int32_t ExtraEmptyLines = 0;
  int32_t BadTimes = 0;
  int32_t TimeOverlaps = 0;
  int32_t TooShort = 0;
  int32_t TooLong = 0;
  int32_t MinDuration = 0;
  int32_t MaxDuration = 0;
  bool FirstDuration = true;
  int32_t GluedBlocks = 0;
  int32_t TimeAsText = 0;
  int32_t TextOutside = 0;
  int32_t MaxTextLines = 0;
  int32_t MaxLineLength = 0;
  int32_t MaxBlockChars = 0;
  int32_t MinNumber = -1;
  int32_t MaxNumber = -1;
  int32_t NumberOverlaps = 0;
  int32_t MinTime = -1;
  int32_t MaxTime = -1;
  int32_t ErrorCount = 0;
  bool NumbersConsecutive = true;
  int32_t BlockCount = 0;

  // Resets and walks lines 0 .. Count - 1 (Count is TextLinesCount: the
  // empty entry after a final line break is no line). MinDurMs and
  // MaxDurSec are the positions of the error-search box's two duration spin
  // boxes. False when the pass failed; the fields then hold a partial count.
  bool Scan(const TTextLines& Lines, int32_t Count, int32_t MinDurMs, int32_t MaxDurSec);
  void Reset(int32_t MinDurMs, int32_t MaxDurSec);
  // Tests Line as a time line; without LooksOnly records its times.
  bool CheckTimeLine(bool LooksOnly);

 private:
  void Fault(int32_t& Counter);
};

// The pre-check of the whole-text operations. Level: 0 normalisation with
// renumbering from the panel, 1 normalisation from the menu, 2 mirroring,
// 3 timing shift, 4 timing stretch. IsSrt is the current format's verdict,
// LineCount the editor's line count. Returns the text of the Yes/Cancel
// warning to ask, or an empty text when the operation goes on at once.
std::string StructErrQuestion(bool IsSrt, const TTextLines& Lines, int32_t Count, int32_t LineCount,
                              const std::string& OpName, uint8_t Level);
