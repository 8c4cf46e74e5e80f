#include "OperateTiming.h"

#include <climits>
#include <cstring>

#include "MyStrUnit.h"
#include "Operate.h"

const char* const ShiftTimingOpName = "смещение тайминга";

namespace {

const char NoBlocksInRangeMsg[] = "Не найдно блоков, укладывающихся в заданный диапазон блоков";
const char CancelledTail[] = ". Операция отменена.";

inline bool IsTimeValue(int64_t T) { return T >= 0 && T <= INT32_MAX; }
inline int64_t NotBelowZero(int64_t T) { return T < 0 ? 0 : T; }

void NoteNumber(int32_t N, int32_t& Min, int32_t& Max) {
  if (Min == -1 || N < Min) Min = N;
  if (N > Max) Max = N;
}

// (Span x Rate) / Divisor in floating point, truncated toward zero.
int64_t ScaledShift(int64_t Span, int64_t Rate, double Divisor) {
  return static_cast<int64_t>(static_cast<double>(Span * Rate) / Divisor);
}

// The most a written time line is longer than the one it replaces. Each
// time is written in at most 13 characters (596 hours at most); the two
// read take at least 22 (digit runs parted by one character each, the
// arrow at 13..17 parting two of them, three millisecond digits each).
const size_t kTimeLineGrowth = 2 * 13 + 5 - 22;
// A time line follows a number line that follows a blank line or starts
// the text, so at most one line in three is one (plus the first pair).

// Builds the new text while the walk reports the time lines: every line
// followed by CR LF, as SetMemoTextSp puts a line list into the editor.
class TNewText {
 public:
  TNewText(const TTextLines& Lines, int32_t Count, std::string& Out)
      : FLines(Lines), FCount(Count), FOut(Out) {
    if (FCount > static_cast<int32_t>(Lines.size())) FCount = static_cast<int32_t>(Lines.size());
    if (FCount < 0) FCount = 0;
    size_t Size = 16 + LinesSizeCrLf(Lines, FCount);
    // Room for every time line to grow by its most: the result never moves,
    // so the old buffer and a doubled new one are never held together.
    Size += kTimeLineGrowth * (static_cast<size_t>(FCount) / 3 + 1);
    PrepareResult(FOut, Size);
  }
  int32_t Count() const { return FCount; }
  // Lines before B's time line as they are, then the time line with the new
  // times: what MakeTimingLine gives, written in place (a string per line
  // would cost a third of the whole walk), the times in one append.
  void Replace(const TTimingBlock& B, int32_t StartTime, int32_t EndTime) {
    CopyUpTo(B.TimeLine);
    char Head[2 * 13 + 5 + 2];
    char* P = PutTime(Head, StartTime);
    std::memcpy(P, " --> ", 5);
    P = PutTime(P + 5, EndTime);
    const std::string_view Old = FLines[B.TimeLine];
    const int32_t Keep = TrimRightLen(Old);
    if (B.TailPos >= 1 && B.TailPos <= Keep) {
      FOut.append(Head, static_cast<size_t>(P - Head));
      FOut.append(Old.data() + B.TailPos - 1, static_cast<size_t>(Keep - B.TailPos + 1));
      FOut.append("\r\n", 2);
    } else {
      *P++ = '\r';
      *P++ = '\n';
      FOut.append(Head, static_cast<size_t>(P - Head));
    }
    FNext = B.TimeLine + 1;
  }
  void Finish() { CopyUpTo(FCount); }

 private:
  const TTextLines& FLines;
  int32_t FCount;
  std::string& FOut;
  int32_t FNext = 0;

  // hh:mm:ss,mmm at P, the hours at least two digits (three from 100 hours,
  // the most a time reaches); Time is 0 or more. Returns the end.
  static char* PutTime(char* P, int32_t Time) {
    auto Two = [](char* D, int32_t V) {
      D[0] = static_cast<char>('0' + V / 10);
      D[1] = static_cast<char>('0' + V % 10);
    };
    const int32_t H = Time / 3600000;
    if (H >= 100) *P++ = static_cast<char>('0' + H / 100);
    Two(P, H % 100);
    P[2] = ':';
    Two(P + 3, Time / 60000 % 60);
    P[5] = ':';
    Two(P + 6, Time / 1000 % 60);
    P[8] = ',';
    const int32_t Ms = Time % 1000;
    P[9] = static_cast<char>('0' + Ms / 100);
    Two(P + 10, Ms % 100);
    return P + 12;
  }

  void CopyUpTo(int32_t Line) {
    if (FNext >= Line) return;
    AppendLinesCrLf(FOut, FLines, static_cast<size_t>(FNext), static_cast<size_t>(Line));
    FNext = Line;
  }
};

// The buffer stays with the result, to be given back to the editor.
void DropText(TTimingResult& Res) { Res.NewText.clear(); }

void FailWalk(TTimingResult& Res, const std::string& Noun) {
  DropText(Res);
  Res.Outcome = toError;
  Res.BoxText = TimingFailText(Noun, Res.WalkComplete);
  Res.RecordNow = false;
  Res.Message.clear();
}

void Refuse(TTimingResult& Res, TTimingOutcome Outcome, const std::string& Text) {
  DropText(Res);
  Res.Outcome = Outcome;
  Res.BoxText = Text;
}

struct TStretchWords {
  const char* Name;        // "растяжение"
  const char* CapName;     // "Растяжение"
  const char* BlocksWord;  // "растягиваемых"
  const char* OfWord;      // "растяжения"
  const char* ResultWord;  // "Растянуто"
};

constexpr TStretchWords StretchWords = {"растяжение", "Растяжение", "растягиваемых", "растяжения",
                                        "Растянуто"};
constexpr TStretchWords CompressWords = {"сжатие", "Сжатие", "сжимаемых", "сжатия", "Сжато"};

inline const TStretchWords& WordsOf(bool Stretch) { return Stretch ? StretchWords : CompressWords; }

}  // namespace

std::string StretchTimingOpName(bool Stretch) { return std::string(WordsOf(Stretch).Name) + " тайминга"; }

std::string TimingFailText(const std::string& Noun, bool WalkComplete) {
  std::string S = "Ошибка! Сбой при попытке осуществить " + Noun + " тайминга!";
  if (!WalkComplete) S += " Действие отменено.";
  return S;
}

// ---- shift ----

bool ShiftTimingCheck(const TShiftOptions& Opt, int32_t LineCount, TTimingResult& Res) {
  std::string Err = CheckBlockRange(Opt.StartBlock, Opt.EndBlock);
  if (!Err.empty()) {
    Refuse(Res, toError, Err);
    return false;
  }
  if (LineCount < 2) {
    Refuse(Res, toStop, std::string());
    return false;
  }
  int32_t Shift = -1;
  Err = GetShiftTime(Opt.Seconds, Opt.MSeconds, Shift);
  if (!Err.empty()) {
    Refuse(Res, toError, Err);
    return false;
  }
  return true;
}

TTimingResult ShiftTimingLines(const TTextLines& Lines, int32_t Count, const TShiftOptions& Opt,
                               std::string Buf) {
  TTimingResult Res;
  Res.NewText.swap(Buf);
  if (!ShiftTimingCheck(Opt, Count, Res)) return Res;
  int32_t Shift = -1;
  GetShiftTime(Opt.Seconds, Opt.MSeconds, Shift);
  const int64_t Delta = Opt.Add ? Shift : -static_cast<int64_t>(Shift);

  try {
    TNewText Out(Lines, Count, Res.NewText);
    WalkTimingBlocks(Lines, Out.Count(), [&](const TTimingBlock& B) {
      ++Res.Processed;
      if (B.Number < Opt.StartBlock || B.Number > Opt.EndBlock) return true;
      // In 64 bits: a time that leaves 0..2147483647 would be written wrapped.
      const int64_t S = B.StartTime + Delta;
      const int64_t E = B.EndTime + Delta;
      if (!IsTimeValue(S) || !IsTimeValue(E)) {
        ++Res.NotShifted;
        return true;
      }
      Out.Replace(B, static_cast<int32_t>(S), static_cast<int32_t>(E));
      ++Res.Changed;
      NoteNumber(B.Number, Res.MinChanged, Res.MaxChanged);
      return true;
    });
    Out.Finish();
    Res.WalkComplete = true;

    if (Res.Changed == 0) {
      if (Res.NotShifted > 0)
        Refuse(Res, toError,
               "Ошибка! Некорректные условия смещения тайминга. Время смещёных блоков меньше 0. "
               "Операция отменена!");
      else  // the "c" of "cмещения" is Latin in the program's text
        Refuse(
            Res, toWarning,
            std::string(Res.Processed > 0 ? NoBlocksInRangeMsg : "Не найдно блоков для cмещения тайминга") +
                CancelledTail);
      return Res;
    }

    const std::string Range = std::to_string(Opt.StartBlock) + "-" + std::to_string(Opt.EndBlock);
    Res.Outcome = toConfirm;
    if (Res.NotShifted > 0) {
      const std::string Summary = " Диапазон блоков: " + Range +
                                  ", смещено блоков: " + std::to_string(Res.Changed) +
                                  ", не удалось сместить, блоков: " + std::to_string(Res.NotShifted) +
                                  ", всего обработано блоков: " + std::to_string(Res.Processed) + ".";
      const std::string Warn =
          "Внимание! Операция заврешена. Вследствие некорректно заданных условий смещения "
          "тайминга время части блоков не было смещено, так как инчае оно стало бы отрицательным.";
      Res.BoxText = Warn + " Всё равно хотите применить изменения (не рекомендуется)?" + Summary;
      Res.Message = Warn + Summary;
      Res.MessKind = mtWarning;
    } else {
      Res.Message = "Смещение тайминга завершено. Диапазон блоков: " + Range +
                    ", Обработано блоков: " + std::to_string(Res.Processed) +
                    ", смещено блоков: " + std::to_string(Res.Changed) + ".";
      Res.BoxText = Res.Message + " Применить изменения?";
      Res.MessKind = mtConfirmation;
    }
  } catch (...) {
    FailWalk(Res, "смещение");
  }
  return Res;
}

// ---- stretch ----

bool StretchTimingCheck(const TStretchOptions& Opt, TTimingResult& Res) {
  const std::string Err = CheckBlockRange(Opt.StartBlock, Opt.EndBlock);
  if (!Err.empty()) {
    Refuse(Res, toError, Err);
    return false;
  }
  if (Opt.Rate == 0) {
    Refuse(Res, toError,
           "Ошибка! Не задана величина растяжения-сжатия времени для коррекции тайминга! Задайте "
           "в поле \"Время растяжения\", на сколько миллисекунд или сотых долей миллисекунды в "
           "секунду нужно увеличивать или уменьшать тайминг.");
    return false;
  }
  return true;
}

TTimingResult StretchTimingLines(const TTextLines& Lines, int32_t Count, const TStretchOptions& Opt,
                                 std::string Buf) {
  TTimingResult Res;
  Res.NewText.swap(Buf);
  if (!StretchTimingCheck(Opt, Res)) return Res;
  const TStretchWords& W = WordsOf(Opt.Stretch);
  const int64_t Rate = Opt.Stretch ? static_cast<int64_t>(Opt.Rate) : -static_cast<int64_t>(Opt.Rate);
  const double Divisor = Opt.UnitMs ? 1000.0 : 100000.0;

  try {
    TNewText Out(Lines, Count, Res.NewText);
    bool RefSet = Opt.FromStart;
    int64_t Ref = 0;
    int64_t LastShift = 0;
    bool Overlap = false;
    int32_t OverlapNumber = -1;
    int32_t OverlapLine = -1;

    WalkTimingBlocks(Lines, Out.Count(), [&](const TTimingBlock& B) {
      ++Res.Processed;
      int64_t S = B.StartTime;
      int64_t E = B.EndTime;
      int64_t Shift = LastShift;
      bool Scaled = false;
      if (B.Number >= Opt.StartBlock && B.Number <= Opt.EndBlock) {
        if (!RefSet) {
          Ref = S;
          RefSet = true;
        } else if (S < Ref) {
          Overlap = true;
          OverlapNumber = B.Number;
          OverlapLine = B.NumberLine + 1;
          return false;
        } else {
          Shift = ScaledShift(S - Ref, Rate, Divisor);
          S = NotBelowZero(S + Shift);
        }
        E = NotBelowZero(E + Shift);
        if (Opt.ScaleDurations) E = NotBelowZero(E + ScaledShift(E - S, Rate, Divisor));
        Scaled = true;
      } else if (B.Number > Opt.EndBlock && Res.Changed > 0 && Opt.MoveFollowing) {
        S = NotBelowZero(S + LastShift);
        E = NotBelowZero(E + LastShift);
      } else {
        return true;
      }
      // Beyond 596 hours a time cannot be written: the block keeps its line.
      if (!IsTimeValue(S) || !IsTimeValue(E)) {
        ++Res.NotShifted;
        return true;
      }
      Out.Replace(B, static_cast<int32_t>(S), static_cast<int32_t>(E));
      if (Scaled) {
        LastShift = Shift;
        ++Res.Changed;
        NoteNumber(B.Number, Res.MinChanged, Res.MaxChanged);
      } else {
        ++Res.Moved;
        NoteNumber(B.Number, Res.MinMoved, Res.MaxMoved);
      }
      return true;
    });

    if (Overlap) {
      const std::string Msg =
          std::string("Ошибка! Пересечение времени внутри заданного диапазона блоков - первый из ") +
          W.BlocksWord + " блоков, " + "служащий началом отсчёта " + W.OfWord +
          ", имеет большее время, чем расположенный в тексте ниже него блок №" +
          std::to_string(OverlapNumber) + " (строка " + std::to_string(OverlapLine) + "). " + W.CapName +
          " отменено! Исправьте ошибку или включите опцию \"От начала\" и повторите попытку.";
      Refuse(Res, toError, Msg);
      Res.Message = Msg;
      Res.MessKind = mtError;
      Res.RecordNow = true;
      return Res;
    }
    Out.Finish();
    Res.WalkComplete = true;

    if (Res.Changed == 0) {
      Refuse(Res, toWarning,
             (Res.Processed > 0 ? std::string(NoBlocksInRangeMsg)
                                : std::string("Не найдно блоков для ") + W.OfWord + " тайминга") +
                 CancelledTail);
      return Res;
    }

    std::string Msg = std::string(W.CapName) + " тайминга завершено. " + W.ResultWord +
                      " блоков: " + std::to_string(Res.Changed) + " (№ " + std::to_string(Res.MinChanged) +
                      "-" + std::to_string(Res.MaxChanged) + ")";
    if (Opt.MoveFollowing) {
      Msg += ". Линейно смещено блоков: " + std::to_string(Res.Moved);
      if (Res.Moved > 0)
        Msg += " (№ " + std::to_string(Res.MinMoved) + "-" + std::to_string(Res.MaxMoved) + ")";
    }
    Msg += ". Всего обработано блоков: " + std::to_string(Res.Processed) + ".";
    Res.Outcome = toConfirm;
    Res.Message = Msg;
    Res.BoxText = Msg + " Применить изменения?";
    Res.MessKind = mtInformation;
  } catch (...) {
    FailWalk(Res, W.Name);
  }
  return Res;
}
