/*
 * Reads and writes subtitle text held in TTextLines: SRT block numbers, timing lines and times,
 * ASS Dialogue start times, and the navigation searches built on them. A navigation block start is
 * a number line after a blank line (or at the top) whose next line holds " --> ".
 * FindPrevBlockStart and WalkNavBlockStarts both apply that rule, while WalkTimingBlocks runs its
 * own scan of number and timing lines. Times are int32 milliseconds with negative meaning none,
 * and string positions passed between readers are 1-based. The navigation functions report failure
 * by returning false with a message in ErrText.
 */
#include "Operate.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "MyStrUnit.h"

namespace {

// Blank means TrimRightLen leaves nothing, so a line of spaces counts as empty.
inline bool IsBlankLine(std::string_view S) { return TrimRightLen(S) == 0; }

// Value of N decimal digits at P, or -1 above INT32_MAX (long runs stop early).
int32_t DigitsValue(const char* P, int32_t N) {
  int64_t V = 0;
  for (int32_t I = 0; I < N; ++I) {
    V = V * 10 + (P[I] - '0');
    if (V > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(V);
}

// One digit run of the lenient reader: skips non-digits first.
bool ReadTimeNumber(std::string_view S, int32_t& Pos, int64_t& Value) {
  // Pos is 1-based: S[Pos - 1] is the character at Pos.
  const int32_t Len = static_cast<int32_t>(S.size());
  while (Pos <= Len && !IsDigitChar(S[Pos - 1])) ++Pos;
  // No digit up to the end means no number.
  if (Pos > Len) return false;
  int64_t V = 0;
  bool Fits = true;
  while (Pos <= Len && IsDigitChar(S[Pos - 1])) {
    // Digits past an overflow are still consumed, so Pos ends after the whole run even when false
    // is returned.
    if (Fits) {
      V = V * 10 + (S[Pos - 1] - '0');
      if (V > INT32_MAX) Fits = false;
    }
    ++Pos;
  }
  Value = V;
  return Fits;
}

// Value must not be negative. Width is a minimum only: 7 at width 2 gives "07", and 1234 at width
// 2 stays "1234".
void AppendZeroPad(std::string& S, int64_t Value, int Width) {
  char Buf[24];
  int N = 0;
  do {
    Buf[N++] = static_cast<char>('0' + Value % 10);
    Value /= 10;
  } while (Value > 0);
  for (int I = N; I < Width; ++I) S += '0';
  while (N > 0) S += Buf[--N];
}

}  // namespace

// The number line is read strictly once its trailing blanks are cut, which
// is exactly the tolerant reading.
int32_t NavBlockNumberAt(const TTextLines& Lines, size_t I) {
  // A number line needs a following line to hold the timing.
  if (I + 1 >= Lines.size()) return -1;
  const int32_t N = StrToBlockNumberTrim(Lines[I]);
  // The arrow search starts at position 12, just where a 12-character start time such as
  // 00:00:01,000 would end.
  if (N < 0 || PosFrom(" --> ", Lines[I + 1], 12) <= 0) return -1;
  return N;
}

int32_t NavBlockStartAt(const TTextLines& Lines, size_t I) {
  // The first line needs no blank above it.
  if (I > 0 && !IsBlankLine(Lines[I - 1])) return -1;
  return NavBlockNumberAt(Lines, I);
}

int32_t ParseSrtTime(std::string_view S, int32_t& Pos) {
  const int32_t Len = static_cast<int32_t>(S.size());
  // Pos 0 is taken as the start of the string.
  if (Pos == 0) Pos = 1;
  if (Pos < 0 || Pos > Len) return -1;

  // Nearly every time is written hh:mm:ss,mmm: read it at once, as the
  // lenient reader below would.
  int32_t Q = Pos;
  while (Q <= Len && !IsDigitChar(S[Q - 1])) ++Q;
  // Twelve characters must remain from the first digit Q. D[0] is a digit by the choice of Q, so
  // only the rest is checked, and any non-digit may separate the milliseconds.
  if (Len - Q >= 11) {
    const char* D = S.data() + Q - 1;
    if (IsDigitChar(D[1]) && D[2] == ':' && IsDigitChar(D[3]) && IsDigitChar(D[4]) && D[5] == ':' &&
        IsDigitChar(D[6]) && IsDigitChar(D[7]) && !IsDigitChar(D[8]) && IsDigitChar(D[9]) &&
        IsDigitChar(D[10]) && IsDigitChar(D[11])) {
      auto Two = [D](int I) { return (D[I] - '0') * 10 + (D[I + 1] - '0'); };
      Pos = Q + 12;
      // For "00:01:02,345" this gives 60000 + 2000 + 340 + 5 = 62345, and Pos lands just after the
      // last digit.
      return Two(0) * 3600000 + Two(3) * 60000 + Two(6) * 1000 + Two(9) * 10 + (D[11] - '0');
    }
  }

  int64_t Parts[3] = {0, 0, 0};
  bool Ok = true;
  // All three runs are read even after one fails, so Pos still moves past them.
  for (int64_t& Part : Parts)
    if (!ReadTimeNumber(S, Pos, Part)) Ok = false;

  int64_t Ms = 0;
  // Skips exactly one separator, after which exactly three digits must follow. For example,
  // "1:2:3.456" gives 3723456.
  ++Pos;
  if (Pos + 2 > Len || !IsDigitChar(S[Pos - 1]) || !IsDigitChar(S[Pos]) || !IsDigitChar(S[Pos + 1])) {
    Ok = false;
  } else {
    Ms = (S[Pos - 1] - '0') * 100 + (S[Pos] - '0') * 10 + (S[Pos + 1] - '0');
    Pos += 3;
  }
  // Pos never goes beyond one past the end, even when the milliseconds were missing.
  if (Pos > Len + 1) Pos = Len + 1;
  if (!Ok) return -1;

  // In 64 bits: 1193:02:47,296 would wrap to 0 in 32.
  const int64_t T = Parts[0] * 3600000 + Parts[1] * 60000 + Parts[2] * 1000 + Ms;
  return T > INT32_MAX ? -1 : static_cast<int32_t>(T);
}

int32_t ParseTimingLine(std::string_view Line, int32_t& StartTime, int32_t& EndTime) {
  int32_t P = 1;
  const int32_t T1 = ParseSrtTime(Line, P);
  if (T1 < 0) return 0;
  const int32_t T2 = ParseSrtTime(Line, P);
  if (T2 < 0) return 0;
  // The arrow must follow a start time of exactly 12 characters at the line's start, so only the
  // fast form of the first time is accepted here.
  if (Line.size() < 17 || Line.compare(12, 5, " --> ") != 0) return 0;
  StartTime = T1;
  EndTime = T2;
  // P is the 1-based position after the end time; anything from there on is the line's tail.
  return P;
}

bool StrToIntOk(std::string_view S, int32_t& Value) {
  Value = 0;
  const size_t Len = S.size();
  size_t I = 0;
  while (I < Len && static_cast<unsigned char>(S[I]) <= 32) ++I;
  bool Neg = false;
  if (I < Len && (S[I] == '-' || S[I] == '+')) Neg = S[I++] == '-';
  if (I >= Len) return false;
  int64_t V = 0;
  for (; I < Len; ++I) {
    if (!IsDigitChar(S[I])) return false;
    V = V * 10 + (S[I] - '0');
    // The cap of INT32_MAX + 1 lets "-2147483648" through, while "2147483648" fails at the range
    // check below.
    if (V > static_cast<int64_t>(INT32_MAX) + 1) return false;
  }
  if (Neg) V = -V;
  if (V > INT32_MAX) return false;
  Value = static_cast<int32_t>(V);
  return true;
}

bool ParseAssTime(std::string_view S, int32_t& Pos, int32_t& Time, bool AddHundredths) {
  Time = 0;
  // The start time follows the first comma at or after Pos.
  int32_t P = PosFrom(",", S, Pos);
  if (P == 0) return false;
  static const char Seps[4] = {':', ':', '.', ','};
  static const int64_t Scale[4] = {3600000, 60000, 1000, 10};
  int64_t Sum = 0;
  for (int K = 0; K < 4; ++K) {
    // Fields end at ':', ':', '.' and ','. For "Dialogue: 0,0:01:02.34,..." they are 0, 01, 02 and
    // 34, giving 62340 with hundredths, or 62000 without.
    const int32_t Next = PosFrom(std::string(1, Seps[K]), S, P + 1);
    if (Next == 0) return false;
    int32_t V;
    if (!StrToIntOk(S.substr(P, Next - P - 1), V)) return false;
    if (K < 3 || AddHundredths) Sum += V * Scale[K];
    if (Sum > INT32_MAX || Sum < INT32_MIN) return false;
    Time = static_cast<int32_t>(Sum);
    P = Next;
  }
  // Pos is left on the comma that ends the start time.
  Pos = P;
  return true;
}

bool GetLineTime(std::string_view Line, uint8_t Format, int32_t& Time, bool KeepSeconds, bool KeepMs) {
  Time = 0;
  if (Line.empty()) return false;
  int32_t T = -1;
  bool Found = false;
  // Format 1 is SRT and 2 is ASS; any other format finds no time.
  if (Format == 1) {
    int32_t P = 1;
    T = ParseSrtTime(Line, P);
    Found = T >= 0;
    // Milliseconds are cut to the whole second: 62345 becomes 62000, and without seconds becomes
    // 60000.
    if (Found && !KeepMs) T -= T % 1000;
  } else if (Format == 2) {
    static const std::string Dialogue = "Dialogue:";
    if (Line.size() >= Dialogue.size() &&
        SameTextBuf(Dialogue.data(), Line.data(), static_cast<int32_t>(Dialogue.size()))) {
      // Position 9 is the colon ending "Dialogue:", so the comma search starts right after the
      // prefix.
      int32_t P = 9;
      Found = ParseAssTime(Line, P, T, KeepMs);
    }
  }
  if (!Found) return false;
  if (!KeepSeconds) T -= T % 60000;
  Time = T;
  return true;
}

std::string FormatSrtTime(int32_t Time) {
  std::string S;
  if (Time < 0) return S;
  S.reserve(12);
  // Hours are padded to two digits but not limited: 360000000 gives "100:00:00,000".
  AppendZeroPad(S, Time / 3600000, 2);
  S += ':';
  AppendZeroPad(S, Time / 60000 % 60, 2);
  S += ':';
  AppendZeroPad(S, Time / 1000 % 60, 2);
  S += ',';
  AppendZeroPad(S, Time % 1000, 3);
  return S;
}

std::string FormatTimeShort(int32_t Time, bool AddSeconds) {
  std::string S;
  if (Time < 0) return S;
  // Hours take as many digits as needed, so 62345 with seconds gives "0:01:02".
  AppendZeroPad(S, Time / 3600000, 1);
  S += ':';
  AppendZeroPad(S, Time / 60000 % 60, 2);
  if (AddSeconds) {
    S += ':';
    AppendZeroPad(S, Time / 1000 % 60, 2);
  }
  return S;
}

int32_t StrToBlockNumber(std::string_view Line) {
  const int32_t Len = static_cast<int32_t>(Line.size());
  // Every character must be a digit. Empty text or text with any other character gives -1, and so
  // does an overflow through DigitsValue.
  if (Len == 0 || DigitRunLen(Line.data(), Len) < Len) return -1;
  return DigitsValue(Line.data(), Len);
}

int32_t StrToBlockNumberTrim(std::string_view Line) {
  const int32_t Len = static_cast<int32_t>(Line.size());
  const int32_t Digits = DigitRunLen(Line.data(), Len);
  if (Digits == 0) return -1;
  // Only trailing blanks may follow the digits: "12  " gives 12, while "12a" gives -1.
  if (Digits < Len && TrimRightLen(Line) != Digits) return -1;
  return DigitsValue(Line.data(), Digits);
}

int32_t FindPrevBlockStart(const TTextLines& Lines, int32_t LineIndex) {
  if (LineIndex < 0 || static_cast<size_t>(LineIndex) >= Lines.size()) return -1;
  // Counts down from LineIndex itself to 0 without an unsigned wrap.
  for (size_t I = static_cast<size_t>(LineIndex) + 1; I-- > 0;)
    if (NavBlockStartAt(Lines, I) >= 0) return static_cast<int32_t>(I);
  return -1;
}

void WalkNavBlockStarts(const TTextLines& Lines, size_t From, size_t End, bool PrevBlank,
                        const std::function<bool(size_t I, int32_t Number)>& OnStart) {
  // PrevBlank says whether the line before From was blank. OnStart returns false to stop the walk
  // early.
  End = std::min(End, Lines.size());
  for (size_t I = From; I < End; ++I) {
    if (IsBlankLine(Lines[I])) {
      PrevBlank = true;
      continue;
    }
    if (PrevBlank) {
      const int32_t N = NavBlockNumberAt(Lines, I);
      if (N >= 0 && !OnStart(I, N)) return;
    }
    PrevBlank = false;
  }
}

int32_t FindNextBlockStart(const TTextLines& Lines, int32_t LineIndex) {
  if (LineIndex < 0 || static_cast<size_t>(LineIndex) >= Lines.size()) return -1;
  // The line above the start does not count: a block right below a blank
  // start line is passed over.
  int32_t Found = -1;
  WalkNavBlockStarts(Lines, static_cast<size_t>(LineIndex), Lines.size(), false, [&Found](size_t I, int32_t) {
    Found = static_cast<int32_t>(I);
    return false;
  });
  return Found;
}

std::string CheckBlockRange(int32_t StartBlock, int32_t EndBlock) {
  // End must be strictly above Start, so equal numbers are an error.
  if (EndBlock > StartBlock) return std::string();
  return "Ошибка! Неправильно задан диапазон блоков для коррекции тайминга! Задайте "
         "начальный и конечный номера блоков в полях ввода \"Start\" и \"End\" "
         "соответственно (например 1 и 1000)";
}

std::string GetShiftTime(int32_t Sec, int32_t MSec, int32_t& Shift) {
  const int64_t V = static_cast<int64_t>(Sec) * 1000 + MSec;
  // Zero, negative or overflowing shifts are refused. Sec 2 with MSec -500 gives a valid 1500.
  if (V > 0 && V <= INT32_MAX) {
    Shift = static_cast<int32_t>(V);
    return std::string();
  }
  Shift = -1;
  return "Ошибка! Не задана величина вермени семщения для коррекции тайминга! Задайте "
         "величину смещения в строках ввода \"Sec\" (секунды) и \"mSec\" (миллисекунды; "
         "1000ms = 1Sec)";
}

bool WalkTimingBlocks(const TTextLines& Lines, int32_t Count,
                      const std::function<bool(const TTimingBlock&)>& OnBlock) {
  if (Count > static_cast<int32_t>(Lines.size())) Count = static_cast<int32_t>(Lines.size());
  bool AfterBlank = true;
  bool NumberSeen = false;
  // One TTimingBlock is reused, so each callback sees the fields of the current block only.
  TTimingBlock B{-1, -1, -1, -1, -1, 0};
  for (int32_t I = 0; I < Count; ++I) {
    const std::string_view L = Lines[I];
    if (IsBlankLine(L)) {
      AfterBlank = true;
      NumberSeen = false;
    } else if (NumberSeen) {
      NumberSeen = false;
      B.TailPos = ParseTimingLine(L, B.StartTime, B.EndTime);
      if (B.TailPos > 0) {
        B.TimeLine = I;
        if (!OnBlock(B)) return false;
      }
    } else if (AfterBlank) {
      AfterBlank = false;
      const int32_t Nr = StrToBlockNumberTrim(L);
      if (Nr >= 0) {
        NumberSeen = true;
        B.Number = Nr;
        B.NumberLine = I;
      }
    }
  }
  return true;
}

std::string MakeTimingLine(int32_t StartTime, int32_t EndTime, std::string_view OldLine, int32_t TailPos) {
  std::string S = FormatSrtTime(StartTime);
  S += " --> ";
  S += FormatSrtTime(EndTime);
  const int32_t Keep = TrimRightLen(OldLine);
  // The old tail is kept from TailPos up to its trimmed end. A TailPos past that end keeps
  // nothing.
  if (TailPos >= 1 && TailPos <= Keep) S.append(OldLine, TailPos - 1, Keep - TailPos + 1);
  return S;
}

// ---- navigation ------------------------------------------------------------

std::string NavFailureText(const std::string& ErrText) {
  return "Невозможно выполнить переход! " + ErrText + ".";
}

std::string CheckLinePosIn(const TTextLines& Lines, int32_t Line) {
  if (Line >= 0 && static_cast<size_t>(Line) < Lines.size()) return std::string();
  // The position is shown 1-based, in 64 bits, so that INT32_MAX cannot wrap.
  return "Строки с заданной позицией (" + std::to_string(static_cast<int64_t>(Line) + 1) + ") не существует";
}

bool GoFirstLineIn(const TTextLines& Lines, int32_t& Line) {
  // A text with fewer than two lines has nowhere to go.
  if (Lines.size() < 2) return false;
  Line = 0;
  return true;
}

bool GoLastLineIn(const TTextLines& Lines, int32_t& Line) {
  if (Lines.size() < 2) return false;
  Line = static_cast<int32_t>(Lines.size()) - 1;
  return true;
}

bool GetPrevCanStr(const TTextLines& Lines, int32_t& Line, bool Block, std::string& ErrText) {
  ErrText.clear();
  const int32_t N = static_cast<int32_t>(Lines.size());
  if (N == 0) {
    ErrText = "Текст отсутствует";
    return false;
  }
  // A single line has no previous line, whatever Line is.
  if (N == 1 || Line < 0) {
    ErrText = "Предыдущей строки не существует";
    return false;
  }
  // The last entry is N - 1: a line beyond it stands for the last one.
  const int32_t I = std::min(Line, N - 1);
  if (!Block) {
    Line = I;
    return true;
  }
  const int32_t J = FindPrevBlockStart(Lines, I);
  if (J < 0) {
    ErrText = "Предыдущего блока не найдено";
    return false;
  }
  Line = J;
  return true;
}

// The last line looked at upward: a caret at the start of its line leaves
// that line out.
static int32_t LineAboveCaret(int32_t CaretLine, int32_t CaretCol) {
  return CaretCol == 0 ? CaretLine - 1 : CaretLine;
}

// The line below the caret's line, or False when the caret stands on the
// last entry (or below it).
static bool LineBelowCaret(size_t Count, int32_t CaretLine, int64_t& Below, std::string& ErrText) {
  // The sum is taken in 64 bits, so CaretLine INT32_MAX cannot wrap.
  Below = static_cast<int64_t>(CaretLine) + 1;
  if (Below < static_cast<int64_t>(Count)) return true;
  ErrText = "Следующей строки не существует";
  return false;
}

bool GoPrevBlockIn(const TTextLines& Lines, int32_t CaretLine, int32_t CaretCol, bool Block, int32_t& Line,
                   std::string& ErrText) {
  int32_t L = LineAboveCaret(CaretLine, CaretCol);
  if (!GetPrevCanStr(Lines, L, Block, ErrText)) return false;
  Line = L;
  return true;
}

bool GoNextBlockIn(const TTextLines& Lines, int32_t CaretLine, int32_t& Line, std::string& ErrText) {
  ErrText.clear();
  int64_t Start = 0;
  if (!LineBelowCaret(Lines.size(), CaretLine, Start, ErrText)) return false;
  // The search starts one line below the caret's line.
  const int32_t J = FindNextBlockStart(Lines, static_cast<int32_t>(Start));
  if (J < 0) {
    ErrText = "Следующего блока не найдено";
    return false;
  }
  Line = J;
  return true;
}

namespace {

// Lines From .. To of a search direction, or False (ErrText empty for an
// unknown direction).
bool NavRange(size_t Count, int32_t CaretLine, int32_t CaretCol, int32_t Direction, int32_t& From,
              int32_t& To, std::string& ErrText) {
  if (Count == 0) {
    ErrText = "Текст отсутствует";
    return false;
  }
  const int32_t Last = static_cast<int32_t>(Count) - 1;
  switch (Direction) {
    case NavWholeText:
      From = 0;
      To = Last;
      return true;
    case NavBeforeCaret:
      From = 0;
      To = LineAboveCaret(CaretLine, CaretCol);
      if (To <= 0) {
        ErrText = "Предыдущей строки не существует";
        return false;
      }
      if (To > Last) To = Last;
      return true;
    case NavAfterCaret: {
      int64_t Below = 0;
      if (!LineBelowCaret(Count, CaretLine, Below, ErrText)) return false;
      From = Below < 0 ? 0 : static_cast<int32_t>(Below);
      To = Last;
      return true;
    }
  }
  // An unknown direction leaves ErrText as the caller set it.
  return false;
}

// Whether S holds a decimal digit, eight bytes at a time: a line without
// one gives no time, and most subtitle text lines have none.
bool HasDigit(std::string_view S) {
  const char* P = S.data();
  size_t N = S.size();
  const uint64_t Ones = ~uint64_t(0) / 255, High = Ones * 128, Low7 = Ones * 127;
  for (; N >= 8; P += 8, N -= 8) {
    uint64_t X;
    // The read goes through memcpy, so the bytes need no alignment. Each byte's low seven bits
    // stay below 128 after both the add and the subtract, so no carry or borrow crosses into the
    // next byte.
    std::memcpy(&X, P, 8);
    // A byte between '0' - 1 and '9' + 1, exclusive (bytes of 128 and above
    // never count).
    if (((Ones * (127 + 58) - (X & Low7)) & ~X & ((X & Low7) + Ones * (127 - 47))) & High) return true;
  }
  // The last zero to seven bytes are checked one at a time.
  for (; N > 0; ++P, --N)
    if (IsDigitChar(static_cast<unsigned char>(*P))) return true;
  return false;
}

const char* NavPrefix(int32_t Direction, const char* Whole, const char* Before, const char* After) {
  return Direction == NavBeforeCaret ? Before : Direction == NavAfterCaret ? After : Whole;
}

}  // namespace

bool GoBlockNumberIn(const TTextLines& Lines, int32_t CaretLine, int32_t CaretCol, int32_t& NumberLine,
                     int32_t Direction, std::string& ErrText) {
  ErrText.clear();
  try {
    int32_t From = 0, To = 0;
    if (!NavRange(Lines.size(), CaretLine, CaretCol, Direction, From, To, ErrText)) return false;
    // NumberLine comes in as the wanted block number and goes out as the line index of the match.
    const int32_t Wanted = NumberLine;
    int32_t Found = -1;
    // Before the caret the last match counts, otherwise the first.
    WalkNavBlockStarts(Lines, From, static_cast<size_t>(To) + 1, From == 0 || IsBlankLine(Lines[From - 1]),
                       [&](size_t I, int32_t N) {
                         // The walk continues past other numbers. After a match it goes on only
                         // before the caret, so the last match wins there.
                         if (N != Wanted) return true;
                         Found = static_cast<int32_t>(I);
                         return Direction == NavBeforeCaret;
                       });
    if (Found >= 0) {
      NumberLine = Found;
      return true;
    }
    ErrText = std::string(NavPrefix(Direction, "Б", "Предыдущего б", "Следующего б")) + "лока с номером \"" +
              std::to_string(Wanted) + "\" не найдено";
  } catch (...) {
    ErrText = "Сбой программы при поиске блока для перехода";
  }
  return false;
}

bool GoTimeIn(const TTextLines& Lines, uint8_t Format, int32_t CaretLine, int32_t CaretCol, int32_t& TimeLine,
              int32_t Direction, std::string& ErrText, bool WithSeconds, bool Nearest) {
  ErrText.clear();
  try {
    int32_t From = 0, To = 0;
    if (!NavRange(Lines.size(), CaretLine, CaretCol, Direction, From, To, ErrText)) return false;
    // TimeLine comes in as the wanted time and goes out as the matching line index.
    const int32_t Wanted = TimeLine;
    int32_t Found = -1, Best = -1;
    int64_t BestDist = 0;
    for (int32_t I = From; I <= To; ++I) {
      const std::string_view L = Lines[I];
      int32_t T = 0;
      // An SRT time needs three digit runs, a separator and three digits:
      // nine characters at least (block numbers are shorter).
      if (L.empty() || (Format == 1 && (L.size() < 9 || !HasDigit(L))) ||
          !GetLineTime(L, Format, T, WithSeconds, false))
        continue;
      const int64_t D = std::llabs(static_cast<int64_t>(Wanted) - T);
      // With <=, the later of two equally near times wins: for a wanted 60000, a 62000 below a
      // 58000 is chosen.
      if (Nearest && (Best < 0 || D <= BestDist)) {
        Best = I;
        BestDist = D;
      }
      if (T == Wanted) {
        Found = I;
        // An exact match stops the scan except before the caret, where the last one counts.
        if (Direction != NavBeforeCaret) break;
      }
    }
    // The nearest time is used only when no exact match was found.
    if (Found < 0 && Nearest) Found = Best;
    if (Found >= 0) {
      TimeLine = Found;
      return true;
    }
    ErrText = std::string(NavPrefix(Direction, "В", "Предыдущего в", "Следующего в")) + "ремени \"" +
              FormatTimeShort(Wanted, WithSeconds) + "\" не найдено";
    if (Nearest) ErrText += ". Ближайшего к нему времени не найдено";
  } catch (...) {
    ErrText = "Сбой программы при поиске времени для перехода";
  }
  return false;
}
