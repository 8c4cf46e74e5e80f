// String helpers over MyStrUnit, number/time/duration/size texts and the
// object-array packing. No routine raises: failures give an empty result or
// a text in the output argument. Decimal numbers always use '.'.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "DatTypes.h"

inline constexpr char ContactDevMsg[] = ". Для устранения ошибки обратитесь к разработчику";

// Strings. A blank is a byte of value 32 or less.
bool TrimBlanks(std::string& S);
void BlankToEmpty(const std::string& Src, std::string& Dest);
bool SameStrCase(const std::string& S1, const std::string& S2, bool CaseSensitive);
int32_t PosCase(const std::string& SubStr, const std::string& S, bool CaseSensitive);
// Empties Out for a new text of at most Size bytes, keeping its memory when
// that is enough; otherwise a new buffer of exactly Size, as growing the old
// one would take twice its room.
inline void PrepareResult(std::string& Out, size_t Size) {
  Out.clear();
  if (Out.capacity() >= Size) return;
  std::string().swap(Out);
  Out.reserve(Size);
}

// Every occurrence of What in S replaced by With, left to right without
// overlaps; the same comparison as PosCase, written into Result's memory
// (a kept buffer). Returns the number replaced (Result is then S itself
// when none).
int32_t ReplaceAllText(const std::string& S, const std::string& What, const std::string& With,
                       bool CaseSensitive, std::string& Result);
// Piece Index (from 0) of S cut at Delim; False when S has fewer than Index delimiters.
bool GetDelimitedField(const std::string& S, int32_t Index, char Delim, std::string& Field);

// Numbers.
int32_t IntToStrZero(int32_t Value, int32_t Width, std::string& S);
bool FloatToFixedStr(std::string& S, uint16_t MinIntDigits, uint16_t Decimals, long double Value);
void FloatToPlainStr(int32_t Precision, int32_t Decimals, char Separator, std::string& S, long double Value);
int32_t MakeLongSigned(int16_t Hi, int16_t Lo);
int32_t AbsInt(int32_t N);

// Times. A date-time is a day count; milliseconds of the day are 32-bit.
int32_t TimeToMs(bool TruncToMinute, TDateTime T);
TDateTime MsToTime(int32_t Ms);
void DurationToText(std::string& S, TDateTime T);
void SizeToText(int32_t Decimals, std::string& S, int64_t Size);

// Moves the non-null entries to the front, in order; returns the number of
// null entries (the slots after the kept ones keep stale values).
int32_t PackNonZero(void** P, int32_t N);
void CompactObjArray(TObjAr& A);

// The find engine over an edit control's text; FindInEdit (the windows'
// edit-control routines) feeds it the control's text and selection.
// A miss is told through Ask: beep and show Text; with Question the box has
// Yes and No and Ask returns true for Yes (search again from the other end).
typedef std::function<bool(const std::string& Text, bool Question)> TFindMissAsk;
// True when found: the match starts at FoundStart (0-based) and is as long
// as FindText. A blank FindText, or an empty text searched backwards from
// the selection, does nothing at all.
bool FindInText(const std::string& Text, int32_t SelStart, int32_t SelLength, bool Forward,
                bool CaseSensitive, const std::string& FindText, bool FromEdge, const TFindMissAsk& Ask,
                int32_t& FoundStart);
// "Не удаётся найти ..." for FindText, with the question when CanWrap.
std::string FindMissText(const std::string& FindText, bool CanWrap);
