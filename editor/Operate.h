// SRT times and block primitives shared by every subtitle operation.
// Times are milliseconds in int32_t, -1 = none or invalid. Text positions
// are 1-based. Line lists are the editor's line copy, indexed from 0.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Lenient SRT time: three digit runs, one separator of any kind, three
// millisecond digits. Pos moves past what was read; -1 on failure.
int32_t ParseSrtTime(std::string_view S, int32_t& Pos);

// Two times with " --> " at characters 13 to 17: the position after the end
// time, or 0 (the outputs untouched).
int32_t ParseTimingLine(std::string_view Line, int32_t& StartTime, int32_t& EndTime);

// ASS/SSA "h:mm:ss.hh" between commas, from the first comma at or after Pos.
bool ParseAssTime(std::string_view S, int32_t& Pos, int32_t& Time, bool AddHundredths);

// Start time of a line for navigation by time. Format is the current text's
// TSubFormat (1 SRT, 2 ASS; anything else finds nothing).
bool GetLineTime(std::string_view Line, uint8_t Format, int32_t& Time, bool KeepSeconds, bool KeepMs);

std::string FormatSrtTime(int32_t Time);                     // hh:mm:ss,mmm
std::string FormatTimeShort(int32_t Time, bool AddSeconds);  // h:mm[:ss]

int32_t StrToBlockNumber(std::string_view Line);      // digits only
int32_t StrToBlockNumberTrim(std::string_view Line);  // digits, then blanks only
bool StrToIntOk(std::string_view S, int32_t& Value);

// Navigation rule for a block's number line at entry I, the blank line above
// aside: its number (trailing blanks ignored) when the next entry holds
// " --> " at character 12 or later, else -1.
int32_t NavBlockNumberAt(const TTextLines& Lines, size_t I);
// The same, and entry I is the first one or follows a blank line.
int32_t NavBlockStartAt(const TTextLines& Lines, size_t I);
// Walks entries From .. End - 1 (End clamped to the list), calling OnStart
// with the index and number of each block start; PrevBlank tells whether the
// entry above From counts as blank. OnStart returns false to stop the walk.
void WalkNavBlockStarts(const TTextLines& Lines, size_t From, size_t End, bool PrevBlank,
                        const std::function<bool(size_t I, int32_t Number)>& OnStart);

// Navigation rule over all entries of Lines; -1 when none.
int32_t FindPrevBlockStart(const TTextLines& Lines, int32_t LineIndex);
int32_t FindNextBlockStart(const TTextLines& Lines, int32_t LineIndex);

// Input checks of the timing operations: empty text = accepted, otherwise
// the text of the error box to show.
std::string CheckBlockRange(int32_t StartBlock, int32_t EndBlock);
std::string GetShiftTime(int32_t Sec, int32_t MSec, int32_t& Shift);  // Shift -1 when refused

// One block found by the timing rule.
struct TTimingBlock {
  int32_t NumberLine;  // index of the number line
  int32_t TimeLine;    // index of the time line (NumberLine + 1)
  int32_t Number;
  int32_t StartTime;
  int32_t EndTime;
  int32_t TailPos;  // ParseTimingLine's result: first character after the end time
};

// Timing rule walk over lines 0 .. Count - 1 (Count is clamped to the list).
// OnBlock is called at each block's time line; returning false stops the
// walk. Returns false when OnBlock stopped it.
bool WalkTimingBlocks(const TTextLines& Lines, int32_t Count,
                      const std::function<bool(const TTimingBlock&)>& OnBlock);

// The rewritten time line: new times in the written form, then the rest of
// the old line after TailPos without its trailing blanks. Kept as the tests'
// oracle for the time lines the timing operations write in place.
std::string MakeTimingLine(int32_t StartTime, int32_t EndTime, std::string_view OldLine, int32_t TailPos);

// ---- navigation ------------------------------------------------------------
// The finders over the line copy (all its entries, the empty one after a
// final line break included). The caret is the 0-based line and column of
// the selection end. Each gives the target line, or False with an error text
// (an empty text: nothing to report). Their names end in "In": the window's
// finders of the same names without it (OperateWin.h) add the busy guard of
// the starting control, the line-copy bracket and the caret of the editor.

// Directions of the searches by number and by time.
const int32_t NavWholeText = 0;
const int32_t NavBeforeCaret = 1;
const int32_t NavAfterCaret = 2;

// The warning for a failed step: "Невозможно выполнить переход! " + reason + ".".
std::string NavFailureText(const std::string& ErrText);
// Empty when Line is an entry, else "Строки с заданной позицией (n) не существует".
std::string CheckLinePosIn(const TTextLines& Lines, int32_t Line);
bool GoFirstLineIn(const TTextLines& Lines, int32_t& Line);
bool GoLastLineIn(const TTextLines& Lines, int32_t& Line);
// The previous line (Block false) or the nearest block start at or above
// Line (Block true).
bool GetPrevCanStr(const TTextLines& Lines, int32_t& Line, bool Block, std::string& ErrText);
// GetPrevCanStr from the caret's line, or the line above when the caret
// stands in column 0.
bool GoPrevBlockIn(const TTextLines& Lines, int32_t CaretLine, int32_t CaretCol, bool Block, int32_t& Line,
                   std::string& ErrText);
bool GoNextBlockIn(const TTextLines& Lines, int32_t CaretLine, int32_t& Line, std::string& ErrText);
// NumberLine: the block number in, its number line out.
bool GoBlockNumberIn(const TTextLines& Lines, int32_t CaretLine, int32_t CaretCol, int32_t& NumberLine,
                     int32_t Direction, std::string& ErrText);
// TimeLine: the wanted time in (already cut to the grain asked), the line
// out. Format is the current text's TSubFormat.
bool GoTimeIn(const TTextLines& Lines, uint8_t Format, int32_t CaretLine, int32_t CaretCol, int32_t& TimeLine,
              int32_t Direction, std::string& ErrText, bool WithSeconds, bool Nearest);
