#include "Sp_Procs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "MyStrUnit.h"

static inline bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

bool TrimBlanks(std::string& S) {
  size_t First = 0;
  while (First < S.size() && IsBlank(S[First])) ++First;
  if (First == S.size()) {
    S.clear();
    return true;
  }
  const size_t Last = static_cast<size_t>(TrimRightLen(S));
  if (First == 0 && Last == S.size()) return false;
  S.erase(Last);
  S.erase(0, First);
  return true;
}

void BlankToEmpty(const std::string& Src, std::string& Dest) {
  if (TrimRightLen(Src) == 0)
    Dest.clear();
  else if (&Dest != &Src)
    Dest = Src;
}

bool SameStrCase(const std::string& S1, const std::string& S2, bool CaseSensitive) {
  return CaseSensitive ? SameStrFast(S1, S2) : SameTextFast(S1, S2);
}

int32_t PosCase(const std::string& SubStr, const std::string& S, bool CaseSensitive) {
  return CaseSensitive ? PosFrom(SubStr, S, 1) : PosText(SubStr, S, 1);
}

int32_t ReplaceAllText(const std::string& S, const std::string& What, const std::string& With,
                       bool CaseSensitive, std::string& Result) {
  auto Find = CaseSensitive ? PosFrom : PosText;
  int32_t P = Find(What, S, 1);
  if (!P) {
    if (&Result != &S) Result = S;
    return 0;
  }
  if (&Result == &S || &Result == &What || &Result == &With) {  // all read while the result is written
    std::string Out;
    const int32_t Count = ReplaceAllText(S, What, With, CaseSensitive, Out);
    Result.swap(Out);
    return Count;
  }
  // The result goes into Result's memory. It is no longer than the text
  // unless With is longer than What; then the room it has is used, and
  // when that runs out the rest is counted and the buffer replaced once by
  // one of the exact size instead of being doubled.
  PrepareResult(Result, S.size());
  const size_t WhatLen = What.size(), WithLen = With.size();
  int32_t Count = 0;
  size_t From = 0;  // 0-based start of the part not yet copied
  while (P) {
    const size_t At = static_cast<size_t>(P - 1);
    // The least the result can come to once this match is in.
    if (WithLen > WhatLen && Result.size() + (S.size() - From) + (WithLen - WhatLen) > Result.capacity()) {
      size_t Rest = 0;
      for (int32_t Q = P; Q; Q = Find(What, S, Q + static_cast<int32_t>(WhatLen))) ++Rest;
      std::string Bigger;
      Bigger.reserve(Result.size() + (S.size() - From) + Rest * (WithLen - WhatLen));
      Bigger.append(Result);
      Result.swap(Bigger);
    }
    Result.append(S, From, At - From);
    Result.append(With);
    From = At + WhatLen;
    ++Count;
    P = From < S.size() ? Find(What, S, static_cast<int32_t>(From) + 1) : 0;
  }
  Result.append(S, From, std::string::npos);
  return Count;
}

bool GetDelimitedField(const std::string& S, int32_t Index, char Delim, std::string& Field) {
  Field.clear();
  if (S.empty() || Index < 0) return false;
  const std::string D(1, Delim);
  int32_t Count = 0, Start = 1, From = 1;
  for (;;) {
    const int32_t P = PosText(D, S, From);
    if (Count == Index) {
      // Piece k > 0 starts at its delimiter, which is not part of the field.
      const int32_t First = Start + (Count > 0 ? 1 : 0);
      const int32_t End = P ? P : static_cast<int32_t>(S.size()) + 1;
      if (End > First) Field.assign(S, First - 1, End - First);
      return true;
    }
    if (!P) return false;
    ++Count;
    Start = P;
    From = P + 1;
  }
}

// ---------------------------------------------------------------------------
// Numbers

int32_t IntToStrZero(int32_t Value, int32_t Width, std::string& S) {
  S = std::to_string(Value);
  if (Width > 0 && S.size() < static_cast<size_t>(Width))
    S.insert(0, static_cast<size_t>(Width) - S.size(), '0');
  return static_cast<int32_t>(S.size());
}

// Exact decimal expansion of a finite non-zero |V|: |V| = 0.Digits * 10^Exp,
// Digits without leading zeros. A binary fraction always has a finite
// decimal expansion, so rounding it afterwards is exact, halves included.
static void ExactDecimal(long double V, std::string& Digits, int32_t& Exp) {
  const uint32_t Base = 1000000000u;
  std::vector<uint32_t> N;  // base 10^9, least significant limb first
  auto MulAdd = [&N](uint64_t Mul, uint64_t Add) {
    uint64_t Carry = Add;
    for (uint32_t& L : N) {
      const uint64_t X = L * Mul + Carry;
      L = static_cast<uint32_t>(X % Base);
      Carry = X / Base;
    }
    while (Carry) {
      N.push_back(static_cast<uint32_t>(Carry % Base));
      Carry /= Base;
    }
  };

  int BinExp = 0;
  long double F = std::frexp(std::fabs(V), &BinExp);  // F in [0.5, 1)
  while (F != 0) {                                    // the mantissa, 32 bits at a time
    F = std::ldexp(F, 32);
    const uint32_t Chunk = static_cast<uint32_t>(F);
    F -= Chunk;
    BinExp -= 32;
    MulAdd(uint64_t(1) << 32, Chunk);
  }
  // |V| = N * 2^BinExp
  int32_t Shift = 0;
  if (BinExp >= 0) {
    for (; BinExp >= 32; BinExp -= 32) MulAdd(uint64_t(1) << 32, 0);
    MulAdd(uint64_t(1) << BinExp, 0);
  } else {
    // N * 2^-k = N * 5^k / 10^k
    const uint64_t Pow5_13 = 1220703125u;
    int K = -BinExp;
    Shift = -K;
    for (; K >= 13; K -= 13) MulAdd(Pow5_13, 0);
    uint64_t P = 1;
    while (K-- > 0) P *= 5;
    MulAdd(P, 0);
  }
  Digits = std::to_string(N.back());
  for (size_t i = N.size() - 1; i-- > 0;) {
    const std::string L = std::to_string(N[i]);
    Digits.append(9 - L.size(), '0');
    Digits += L;
  }
  Exp = static_cast<int32_t>(Digits.size()) + Shift;
  Digits.erase(Digits.find_last_not_of('0') + 1);
}

void FloatToPlainStr(int32_t Precision, int32_t Decimals, char Separator, std::string& S, long double Value) {
  S.clear();
  if (Decimals < 0 || Decimals > 9999) Decimals = 9999;
  if (Precision < 1) Precision = 1;
  if (!std::isfinite(Value)) return;
  std::string D;
  int32_t E = 0;
  if (Value != 0) ExactDecimal(Value, D, E);

  // Round at whichever comes first: the last significant digit allowed or
  // the last decimal; a following digit of 5 or more rounds up.
  const int64_t Keep = std::min<int64_t>(Precision, static_cast<int64_t>(E) + Decimals);
  if (Keep < static_cast<int64_t>(D.size())) {
    if (Keep < 0) {
      D.clear();
    } else {
      const bool Up = D[static_cast<size_t>(Keep)] >= '5';
      D.resize(static_cast<size_t>(Keep));
      if (Up) {
        while (!D.empty() && D.back() == '9') D.pop_back();
        if (D.empty()) {
          D = "1";
          ++E;
        } else {
          ++D.back();
        }
      }
      D.erase(D.find_last_not_of('0') + 1);
    }
  }
  if (D.empty()) {
    S = "0";
    return;
  }
  if (E < -9999 || E > 9999) return;

  const size_t Len = D.size();
  if (E <= 0) {
    S = "0";
    S += Separator;
    S.append(static_cast<size_t>(-E), '0');
    S += D;
  } else if (Len <= static_cast<size_t>(E)) {
    S = D;
    S.append(static_cast<size_t>(E) - Len, '0');
  } else {
    S = D.substr(0, static_cast<size_t>(E));
    S += Separator;
    S.append(D, static_cast<size_t>(E), std::string::npos);
  }
  if (Value < 0) S.insert(S.begin(), '-');
}

bool FloatToFixedStr(std::string& S, uint16_t MinIntDigits, uint16_t Decimals, long double Value) {
  try {
    FloatToPlainStr(18, Decimals, '.', S, Value);
    if (S.empty()) {
      S = "Не удалось преобразовать число в строку текста. Возможно, число слишком "
          "длинное или содержит неопределёное значение.";
      return false;
    }
    if (MinIntDigits == 0) return true;
    const size_t Sign = S[0] == '-' ? 1 : 0;
    const size_t Point = S.find('.');
    const size_t IntDigits = (Point == std::string::npos ? S.size() : Point) - Sign;
    if (IntDigits < MinIntDigits) S.insert(Sign, MinIntDigits - IntDigits, '0');
    return true;
  } catch (...) {
    S = std::string("Сбой при попытке преобразовать числовое значение в строку текста") + ContactDevMsg;
    return false;
  }
}

int32_t MakeLongSigned(int16_t Hi, int16_t Lo) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(Hi)) << 16 |
                              static_cast<uint16_t>(Lo));
}

// The most negative value has no positive counterpart and comes back as it is.
int32_t AbsInt(int32_t N) { return N < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(N)) : N; }

// ---------------------------------------------------------------------------
// Times

static const int32_t MsPerDay = 86400000;

// Time of day of T in whole seconds (a half goes to the even second). A
// negative T below 1 is not folded into a day. 64-bit: no product overflows.
static int64_t DaySeconds(TDateTime T) {
  if (!std::isfinite(T)) return 0;
  double X = T < 1 ? T : T - std::floor(T);
  X *= 86400.0;
  // Far below any day: only the sign matters to the callers, keep it in range.
  if (X < -1e15) return static_cast<int64_t>(-1e15);
  const double Fl = std::floor(X), Frac = X - Fl;
  double R = Fl;
  if (Frac > 0.5 || (Frac == 0.5 && std::fmod(Fl, 2.0) != 0)) R += 1;
  return static_cast<int64_t>(R);
}

int32_t TimeToMs(bool TruncToMinute, TDateTime T) {
  int64_t Ms = DaySeconds(T) * 1000;
  if (Ms < std::numeric_limits<int32_t>::min()) Ms = std::numeric_limits<int32_t>::min();
  if (TruncToMinute) {
    Ms -= Ms % 60000;
    if (Ms < 0) Ms = 0;
  }
  return static_cast<int32_t>(Ms);
}

TDateTime MsToTime(int32_t Ms) { return static_cast<TDateTime>(Ms % MsPerDay) / MsPerDay; }

// Russian endings for minutes and seconds ("минут", "секунд") by the number's text.
static const char* MinSecEnding(const std::string& N) {
  if (N.size() >= 2 && N[N.size() - 2] == '1') return "";
  const char C = N.back();
  if (C == '1') return "у";
  if (C >= '2' && C <= '4') return "ы";
  return "";
}

static const char* HourEnding(const std::string& N) {
  if (N.size() >= 2 && N[N.size() - 2] == '1') return "ов";  // Cyrillic о
  const char C = N.back();
  if (C == '1') return "";
  if (C >= '2' && C <= '4') return "а";
  return "\x6F"
         "в";  // Latin o: the stored texts have always used it
}

void DurationToText(std::string& S, TDateTime T) {
  S.clear();
  // A negative age comes from a clock set back; it has no text. Past a
  // hundred million years the hours would not fit.
  if (!(T >= 0) || T > 4e10) return;
  const int64_t TotalSeconds = DaySeconds(T);
  const int64_t Hours = static_cast<int64_t>(T) * 24 + TotalSeconds / 3600;
  const int64_t Rest = TotalSeconds % 3600;
  const int64_t Minutes = Rest / 60, Seconds = Rest % 60;
  if (Hours != 0) {
    const std::string N = std::to_string(Hours);
    S = N + " час" + HourEnding(N);
    if (Minutes == 0) return;
  }
  if (Minutes > 0) {
    if (!S.empty()) S += ' ';
    const std::string N = std::to_string(Minutes);
    S += N + " минут" + MinSecEnding(N);
  }
  if (S.empty() && Seconds != 0) {
    const std::string N = std::to_string(Seconds);
    S = N + " секунд" + MinSecEnding(N);
  }
}

void SizeToText(int32_t Decimals, std::string& S, int64_t Size) {
  S.clear();
  const uint16_t Dec = static_cast<uint16_t>(std::min<int32_t>(std::max<int32_t>(Decimals, 0), 9999));
  long double Divisor = 0;
  const char* Unit = nullptr;
  if (Size >= 1073741824) {
    Divisor = 1073741824.0L;
    Unit = " Гб";
  } else if (Size >= 1048576) {
    Divisor = 1048576.0L;
    Unit = " Мб";
  } else if (Size >= 1024) {
    Divisor = 1024.0L;
    Unit = " Кб";
  } else {
    S = std::to_string(Size) + " байт";
    return;
  }
  if (FloatToFixedStr(S, 0, Dec, static_cast<long double>(Size) / Divisor)) S += Unit;
}

// ---------------------------------------------------------------------------

int32_t PackNonZero(void** P, int32_t N) {
  if (!P || N <= 0) return 0;
  int32_t Free = 0;
  while (Free < N && P[Free]) ++Free;
  if (Free == N) return 0;
  for (int32_t i = Free + 1; i < N; ++i)
    if (P[i]) P[Free++] = P[i];
  return N - Free;
}

void CompactObjArray(TObjAr& A) {
  const int32_t Nulls = PackNonZero(A.data(), static_cast<int32_t>(A.size()));
  if (Nulls > 0) A.resize(A.size() - static_cast<size_t>(Nulls));
}

// ---------------------------------------------------------------------------
// Find engine

std::string FindMissText(const std::string& FindText, bool CanWrap) {
  std::string S = "Не удаётся найти ";
  if (FindText.size() > 128 || FindText.find("\r\n") != std::string::npos)
    S += "заданный для поиска текст";
  else
    S += "\"" + FindText + "\"";
  S += ".";
  if (CanWrap) S += " Начать поиск сначала?";
  return S;
}

bool FindInText(const std::string& Text, int32_t SelStart, int32_t SelLength, bool Forward,
                bool CaseSensitive, const std::string& FindText, bool FromEdge, const TFindMissAsk& Ask,
                int32_t& FoundStart) {
  FoundStart = -1;
  if (TrimRightLen(FindText) == 0) return false;
  const int32_t Len = static_cast<int32_t>(Text.size());
  bool Wrapped = FromEdge;
  int32_t P;
  if (Forward) {
    if (FromEdge) {
      P = 1;
    } else {
      P = SelStart + SelLength + 1;
      Wrapped = P < 2;
    }
  } else if (FromEdge) {
    P = Len;
  } else {
    if (Len == 0) return false;
    P = SelStart;
    Wrapped = P == Len;
    // A match starting right at the caret counts.
    if (SelLength == 0) ++P;
    if (!Wrapped && Len >= 2 && Text[static_cast<size_t>(Len - 2)] == '\r') Wrapped = P >= Len - 1;
    // Nothing lies before a selection that starts the text.
    if (P == 0) P = -1;
  }
  for (;;) {
    int32_t Q;
    if (Forward)
      Q = CaseSensitive ? PosFrom(FindText, Text, P) : PosText(FindText, Text, P);
    else
      Q = CaseSensitive ? LastPosFrom(FindText, Text, P) : LastPosText(FindText, Text, P);
    if (Q > 0) {
      FoundStart = Q - 1;
      return true;
    }
    if (Wrapped) {
      Ask(FindMissText(FindText, false), false);
      return false;
    }
    if (!Ask(FindMissText(FindText, true), true)) return false;
    Wrapped = true;
    P = 0;
  }
}
