// String helpers over MyStrUnit, number/time/duration/size texts and the
// object-array packing. No routine raises: failures give an empty result or
// a text in the output argument. Decimal numbers always use '.'.
#pragma once
#include <cstdint>
#include <string>

#include "DatTypes.h"

inline constexpr char ContactDevMsg[] = ". Для устранения ошибки обратитесь к разработчику";

// Strings. A blank is a byte of value 32 or less.
bool TrimBlanks(std::string& S);
void BlankToEmpty(const std::string& Src, std::string& Dest);
bool SameStrCase(const std::string& S1, const std::string& S2, bool CaseSensitive);
int32_t PosCase(const std::string& SubStr, const std::string& S, bool CaseSensitive);
// Piece Index (from 0) of S cut at Delim; False when S has fewer than Index delimiters.
bool GetDelimitedField(const std::string& S, int32_t Index, char Delim, std::string& Field);

// Numbers.
int32_t IntToStrZero(int32_t Value, int32_t Width, std::string& S);
bool FloatToFixedStr(std::string& S, uint16_t MinIntDigits, uint16_t Decimals,
                     long double Value);
void FloatToPlainStr(int32_t Precision, int32_t Decimals, char Separator, std::string& S,
                     long double Value);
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
