// The block rules that the error search and the statistics both apply: a
// block's number line, its time line, and when its times or its lines are a
// fault. Each walk keeps its own state and asks these; lines are passed
// without their trailing blanks, as both walks read them.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "TextLines.h"

// Strict shape of a time line: colons at 3, 6, 20, 23, commas at 9, 26.
bool IsSrtTimeLine(std::string_view Line);

// What a line is as a block's time line.
enum class TTimeLineRead {
  NoTimes,   // no " --> " at characters 13 to 17, or a time that does not read
  BadShape,  // both times read, but text follows the end time or the strict shape fails
  Valid,
};

// Reads Line as a time line: two lenient times, the arrow at characters 13
// to 17. Start and End get the times unless the result is NoTimes.
TTimeLineRead ReadTimeLine(std::string_view Line, int32_t& Start, int32_t& End);

// A line that reads as a time line, whatever follows its end time: the test
// for a time line standing among a block's text lines.
inline bool LooksLikeTimeLine(std::string_view Line) {
  if (Line.size() < 17 || std::memcmp(Line.data() + 12, " --> ", 5) != 0) return false;  // most text lines
  int32_t Start, End;
  return ReadTimeLine(Line, Start, End) != TTimeLineRead::NoTimes;
}

// The number of the block whose number line is entry I of Lines, or -1.
// Line is that entry without its trailing blanks and must be all digits (a
// value that fits 32 bits); entry I + 1 must lie below End, where the
// caller's walk stops (the error search walks every entry of the line copy,
// the statistics its lines only), and hold " --> " from its character 12
// on. Nothing is asked of the line above: a block may follow text directly.
int32_t BlockStartNumber(const TTextLines& Lines, int32_t I, std::string_view Line, int32_t End);

// LineInBlock counts 0 for the number line, 1 for the time line, 2 and on
// for the text lines.

// A block that a blank line ends at this count had no text line.
inline bool BlockHasNoText(int32_t LineInBlock) { return LineInBlock <= 1; }
// A time line read as this text line joins two blocks (third text line or later).
inline bool TimeLineGluesBlocks(int32_t LineInBlock) { return LineInBlock > 3; }

// A block number not above the previous block's breaks the order.
inline bool NumberNotAbovePrev(int32_t Number, int32_t LastNumber) { return Number <= LastNumber; }

// Times in milliseconds; -1 for PrevEnd means no earlier block, which no
// start time (never negative) lies before. 64 bits: the sums must not wrap.
inline bool StartsBeforePrevEnd(int32_t PrevEnd, int32_t Start) { return Start < PrevEnd; }
inline bool DurationTooShort(int32_t Start, int32_t End, int32_t MinDur) {
  return static_cast<int64_t>(Start) + MinDur > End;
}
inline bool DurationTooLong(int32_t Start, int32_t End, int32_t MaxDur) {
  return static_cast<int64_t>(End) - Start > MaxDur;
}

// The longest display time in milliseconds from the spin box's seconds,
// held to what 32 bits take.
int32_t MaxDurMs(int32_t Sec);
