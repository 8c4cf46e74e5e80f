/*
 * Counts the faults and extremes of an SRT text in one pass. TReporter::Scan walks the lines as a
 * small state machine: a blank line closes a block, a line outside a block that yields a block
 * number opens one, and inside a block the line after the number is read as the time line and the
 * rest as text. Fault raises one named counter and the total together. StructErrQuestion runs that
 * scan and turns the counts chosen by operation level into a warning text.
 */
#include "FndErrReporter.h"

#include "BlockRules.h"
#include "DatTypes.h"
#include "MyStrUnit.h"

// MaxDurMs derives MaxDur from the seconds argument, and every counter and extreme returns to its
// start value, so a reused TReporter begins fresh.
void TReporter::Reset(int32_t MinDurMs, int32_t MaxDurSec) {
  MinDur = MinDurMs;
  MaxDur = MaxDurMs(MaxDurSec);
  Line = {};
  LastNumber = StartTime = EndTime = PrevEndTime = -1;
  MinNumber = MaxNumber = MinTime = MaxTime = -1;
  LineInBlock = -1;
  CurLine = 0;
  BlockChars = TrailingBlanks = EmptyBlocks = ExtraEmptyLines = 0;
  BadTimes = TimeOverlaps = TooShort = TooLong = 0;
  GluedBlocks = TimeAsText = TextOutside = 0;
  MaxTextLines = MaxLineLength = MaxBlockChars = 0;
  NumberOverlaps = BlockCount = 0;
  MinDuration = MaxDuration = ErrorCount = 0;
  InBlock = false;
  FirstDuration = true;
  NumbersConsecutive = true;
}

void TReporter::Fault(int32_t& Counter) {
  ++Counter;
  ++ErrorCount;
}

bool TReporter::CheckTimeLine(bool LooksOnly) {
  if (LooksOnly) return LooksLikeTimeLine(Line);
  int32_t T1 = -1, T2 = -1;
  const TTimeLineRead R = ReadTimeLine(Line, T1, T2);
  if (R == TTimeLineRead::NoTimes) return false;
  // Recorded even when the line is not well formed.
  PrevEndTime = EndTime;
  StartTime = T1;
  EndTime = T2;
  // Ordering the pair lets a reversed pair still widen MinTime and MaxTime; -1 there means no time
  // seen yet.
  const int32_t Lo = T1 < T2 ? T1 : T2;
  const int32_t Hi = T1 < T2 ? T2 : T1;
  if (MinTime == -1 || Lo < MinTime) MinTime = Lo;
  if (MaxTime == -1 || Hi > MaxTime) MaxTime = Hi;
  // A line with times that is not well formed still widens the range but returns false, so Scan
  // counts it in BadTimes.
  return R == TTimeLineRead::Valid;
}

bool TReporter::Scan(const TTextLines& Lines, int32_t Count, int32_t MinDurMs, int32_t MaxDurSec) {
  Reset(MinDurMs, MaxDurSec);
  try {
    // Clamping keeps a larger Count from reading past the line copy.
    if (Count > static_cast<int32_t>(Lines.size())) Count = static_cast<int32_t>(Lines.size());
    bool OutsideRun = false;
    for (CurLine = 0; CurLine < Count; ++CurLine) {
      const std::string_view Src = Lines[CurLine];
      const int32_t Keep = TrimRightLen(Src);
      TrailingBlanks += static_cast<int32_t>(Src.size()) - Keep;
      Line = Src.substr(0, static_cast<size_t>(Keep));

      // On a blank line inside a block, the block ends. Outside a block it counts as extra, unless
      // it is the first blank after a run of outside text, which is taken as that run's separator.
      if (Keep == 0) {
        if (InBlock) {
          InBlock = false;
          BlockChars = 0;
          OutsideRun = false;
          if (BlockHasNoText(LineInBlock)) Fault(EmptyBlocks);
        } else if (!OutsideRun) {
          ++ExtraEmptyLines;
        } else {
          OutsideRun = false;  // the separator after outside text
        }
        continue;
      }

      if (InBlock) {
        ++LineInBlock;
        // LineInBlock 1 is the time line. A bad one skips the duration checks but leaves the block
        // open, so the lines after it are still taken as text.
        if (LineInBlock == 1) {
          if (!CheckTimeLine(false)) {
            Fault(BadTimes);
            continue;
          }
          const int64_t D = static_cast<int64_t>(EndTime) - StartTime;
          if (StartsBeforePrevEnd(PrevEndTime, StartTime)) Fault(TimeOverlaps);
          if (DurationTooShort(StartTime, EndTime, MinDur)) Fault(TooShort);
          if (DurationTooLong(StartTime, EndTime, MaxDur)) Fault(TooLong);
          // Both times lie in 0..2147483647, so D fits 32 bits.
          if (D < MinDuration || FirstDuration) MinDuration = static_cast<int32_t>(D);
          if (D > MaxDuration || FirstDuration) MaxDuration = static_cast<int32_t>(D);
          FirstDuration = false;
        } else {
          // A time-shaped line among the text counts either as glued blocks or as time typed as
          // text; TimeLineGluesBlocks chooses by the line's place in the block.
          if (CheckTimeLine(true)) Fault(TimeLineGluesBlocks(LineInBlock) ? GluedBlocks : TimeAsText);
          if (LineInBlock - 1 > MaxTextLines) MaxTextLines = LineInBlock - 1;
          if (Keep > MaxLineLength) MaxLineLength = Keep;
          BlockChars += Keep;
          if (BlockChars > MaxBlockChars) MaxBlockChars = BlockChars;
        }
        continue;
      }

      // Outside a block, a result of 0 or more opens a block; otherwise only the first line of an
      // outside run counts as a fault.
      const int32_t N = BlockStartNumber(Lines, CurLine, Line, Count);
      if (N >= 0) {
        ++BlockCount;
        if (N < MinNumber || MinNumber == -1) MinNumber = N;
        if (N > MaxNumber) MaxNumber = N;
        if (NumberNotAbovePrev(N, LastNumber)) Fault(NumberOverlaps);
        LastNumber = N;
        LineInBlock = 0;
        InBlock = true;
      } else if (!OutsideRun) {
        Fault(TextOutside);
        OutsideRun = true;
      }
    }
    // Numbering is marked consecutive when no number overlapped, and also whenever any glued
    // blocks were found.
    NumbersConsecutive = NumberOverlaps == 0 || GluedBlocks > 0;
    return true;
  } catch (...) {
    // A scan that failed says so by its result; its counts are not to be used.
    return false;
  }
}

namespace {

// Counts of zero or less add nothing, so the list stays empty when no fault was found.
void AddFault(std::string& List, const char* Label, int32_t Count) {
  if (Count <= 0) return;
  if (!List.empty()) List += ", ";
  List += Label;
  List += std::to_string(Count);
}

}  // namespace

std::string StructErrQuestion(bool IsSrt, const TTextLines& Lines, int32_t Count, int32_t LineCount,
                              const std::string& OpName, uint8_t Level) {
  std::string Q;
  // Non-SRT text of two lines or fewer asks nothing; longer text gets the warning, with an extra
  // sentence only at level 0.
  if (!IsSrt) {
    if (LineCount <= 2) return Q;
    Q = "Текст не удалось распознать как субтитры формата srt";
    if (Level == 0)
      Q += ". Воизбежание недоразумений рекомендуется отключить опцию перенумерции при нормализации";
    Q += ContinueAnywayQst;
    return Q;
  }

  // None of the listed faults depends on the duration limits.
  TReporter R;
  // A failed scan returns the empty text, so the operation goes on without asking.
  if (!R.Scan(Lines, Count, 500, 20)) return Q;
  std::string List;
  AddFault(List, "склееные блоки: ", R.GluedBlocks);
  AddFault(List, "время вместо текста: ", R.TimeAsText);
  AddFault(List, "текст вне блоков: ", R.TextOutside);
  // Levels above 2 also list numbering overlaps and bad times; only level 4 adds time overlaps.
  if (Level > 2) {
    AddFault(List, "пересечения нумерации блоков: ", R.NumberOverlaps);
    AddFault(List, "некорректное время: ", R.BadTimes);
  }
  if (Level == 4) AddFault(List, "пересечение времени: ", R.TimeOverlaps);
  if (List.empty()) return Q;
  Q = "В тексте замечены структурные ошибки: " + List +
      ". Рекомендуется их исправить прежде чем производить " + OpName + ContinueAnywayQst;
  return Q;
}
