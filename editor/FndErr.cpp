#include "FndErr.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "MyStrUnit.h"
#include "Operate.h"
#include "Sp_Procs.h"

namespace {

const char* const BadTimeText = "Некорректно задано время";

bool SameTrimmedText(const std::string& Snap, const std::string& Line, int32_t LineLen) {
  if (static_cast<int32_t>(Snap.size()) != LineLen) return false;
  // Unchanged lines are the rule: exact bytes first.
  return LineLen == 0 || std::memcmp(Snap.data(), Line.data(), LineLen) == 0 ||
         SameTextBuf(Snap.data(), Line.data(), LineLen);
}

TNullOutput NullOutput;

}  // namespace

bool IsSrtTimeLine(const std::string& Line) {
  return Line.size() >= 29 && Line[2] == ':' && Line[5] == ':' && Line[19] == ':' &&
         Line[22] == ':' && Line[8] == ',' && Line[25] == ',';
}

TFindErr::TFindErr(TFindErrOutput* Output) : FOutput(Output ? Output : &NullOutput) {
  Reset(true);
  OptionsChanged = true;
}

void TFindErr::Reset(bool Full) {
  TextChanged = false;
  if (Full) FSnapshot.clear();
  FLine.clear();
  FMessage.clear();
  FSkipped = 0;
  FLastNumber = -1;
  FBlockLine = -1;
  FStartTime = -1;
  FEndTime = -1;
  FPrevEndTime = -1;
  FCurLine = -1;
  FInBlock = false;
  FLineInBlock = -1;
  NumbersConsecutive = true;
  FNumberingIrregular = false;
  FPrevBlockLine = -1;
  FOutsideReported = false;
  FLinesReported = false;
  CanContinue = false;
  FOutput->SetContinueEnabled(false);
}

bool TFindErr::ScanFromStart(const std::vector<std::string>& Lines,
                             const TFindErrCriteria& Criteria) {
  return Scan(0, Lines, Criteria);
}

bool TFindErr::ScanNext(const std::vector<std::string>& Lines, const TFindErrCriteria& Criteria) {
  return Scan(-1, Lines, Criteria);
}

bool TFindErr::ScanFromLine(int32_t Line, const std::vector<std::string>& Lines,
                            const TFindErrCriteria& Criteria) {
  return Scan(Line < 0 ? 0 : Line, Lines, Criteria);
}

void TFindErr::LoadOptions(const TFindErrCriteria& C) {
  FCheckMinDur = C.CheckMinDur;
  FMinDur = C.MinDur;
  FCheckMaxDur = C.CheckMaxDur;
  const int64_t MaxDur = static_cast<int64_t>(C.MaxDurSec) * 1000;
  FMaxDur = MaxDur > INT32_MAX ? INT32_MAX : MaxDur < INT32_MIN ? INT32_MIN
                                                                : static_cast<int32_t>(MaxDur);
  FCheckOverlap = C.CheckOverlap;
  FCheckMaxLines = C.CheckMaxLines;
  FMaxLines = C.MaxLines;
  FCheckForbidden = C.CheckForbidden;
  FForbidden = C.Forbidden;
  FCheckStruct = C.CheckStruct;
  FCheckEmpty = C.CheckEmpty;
  FCheckNumbering = C.CheckNumbering;
  OptionsChanged = false;
}

void TFindErr::BuildForbiddenList() {
  FForbiddenList.clear();
  std::string Item;
  for (int32_t Index = 0; GetDelimitedField(FForbidden, Index, ',', Item); ++Index) {
    TrimBlanks(Item);
    if (!Item.empty()) FForbiddenList.push_back(Item);
  }
}

bool TFindErr::NextLine(int32_t Line) {
  if (Line < 0)
    ++FCurLine;
  else
    FCurLine = Line;
  if (FCurLine >= 0 && FCurLine < FCount) {
    const std::string& Src = (*FLines)[FCurLine];
    FLine.assign(Src, 0, TrimRightLen(Src));
    FSnapshot[FCurLine] = FLine;
    return true;
  }
  FCurLine = -1;
  FLine.clear();
  return false;
}

bool TFindErr::ErrorUnless(bool Cond, const char* Msg) {
  if (Cond) return false;
  if (FStartLine > 0 && FCurLine < FStartLine) {
    FMessage.clear();
    ++FSkipped;
    return false;
  }
  if (Msg && *Msg) FMessage = Msg;
  return true;
}

bool TFindErr::ParseTimeLine(bool TestOnly) {
  bool Ok = FLine.size() >= 17 && FLine.compare(12, 5, " --> ") == 0;
  int32_t P = 1;
  int32_t T1 = -1, T2 = -1;
  if (Ok) {
    T1 = ParseSrtTime(FLine, P);
    Ok = T1 >= 0 && (T2 = ParseSrtTime(FLine, P)) >= 0;
  }
  if (Ok && TestOnly) return true;
  if (Ok) {
    FPrevEndTime = FEndTime;
    FStartTime = T1;
    FEndTime = T2;
    Ok = TrimRightLen(FLine) < P && IsSrtTimeLine(FLine);
  }
  if (!Ok && !TestOnly) FMessage = BadTimeText;
  return Ok;
}

bool TFindErr::NextIsTimeLine() {
  return FCurLine + 1 < FCount && PosFrom(" --> ", (*FLines)[FCurLine + 1], 12) > 0;
}

bool TFindErr::CheckForbidden() {
  if (!FCheckForbidden) return false;
  for (const std::string& Item : FForbiddenList) {
    if (PosText(Item, FLine, 1) == 0) continue;
    const bool R = ErrorUnless(false, nullptr);
    FMessage = "В тексте найден запрещённый вами ";
    FMessage += Item.size() > 1 ? "набор символов" : "символ";
    FMessage += " \"";
    FMessage += Item;
    FMessage += '"';
    return R;
  }
  return false;
}

// One line of the walk; true when it holds the error to show.
bool TFindErr::CheckLine() {
  if (FLine.empty()) {
    FOutsideReported = false;
    FLinesReported = false;
    if (FInBlock) {
      FInBlock = false;
      FPrevBlockLine = FBlockLine;
      if (FCheckEmpty && ErrorUnless(FLineInBlock > 1, "Пустой блок (текст отсутствует)"))
        return true;
    }
    return false;
  }

  if (FInBlock) {
    ++FLineInBlock;
    if (FLineInBlock == 1) {
      const bool Ok = ParseTimeLine(false);
      if (ErrorUnless(Ok, nullptr)) return true;
      if (!Ok) return false;
      if (FCheckOverlap) {
        if (ErrorUnless(FPrevEndTime <= FStartTime,
                        "Начальное время блока меньше конечного времени предыдущего блока"))
          return true;
        if (ErrorUnless(FStartTime <= FEndTime, "Конечное время блока меньше его начального времени"))
          return true;
      }
      // 64 bits: start + minimum must not wrap.
      const int64_t D = static_cast<int64_t>(FEndTime) - FStartTime;
      if (FCheckMinDur &&
          ErrorUnless(static_cast<int64_t>(FStartTime) + FMinDur <= FEndTime, nullptr)) {
        if (D == 0)
          FMessage = "Промежуток между начальным и конечным временем блока имеет нулевую длину";
        else if (D < 0)
          FMessage = "Промежуток между начальным и конечным временем блока имеет отрицательное "
                     "значение (начальное время превышает конечное)";
        else
          FMessage = "Слишком маленький промежуток между начальным и конечным временем блока. "
                     "Промежуток составляет всего " + std::to_string(D) + " миллисекунд";
        return true;
      }
      if (FCheckMaxDur && ErrorUnless(D <= FMaxDur, nullptr)) {
        FMessage = "Слишком большой промежуток между начальным и конечным временем блока. "
                   "Промежуток составляет " + std::to_string(D) + " миллисекунд";
        std::string Sec;
        if (FloatToFixedStr(Sec, 0, 2, static_cast<long double>(D) / 1000)) {
          FMessage += " (" + Sec + " сек)";
        }
        return true;
      }
      return false;
    }

    const int64_t LinesLimit = static_cast<int64_t>(FMaxLines) + 2;
    if (FCheckStruct && ParseTimeLine(true)) {
      std::string T = "Нарушение структуры субтитров. В качестве текста задано время в формате srt";
      if (FLineInBlock > 3) {
        T += ". Возможно, у вас склеены два соседних блока (блоки должны быть отделены друг от "
             "друга пустой строкой)";
        if (FCheckMaxLines && FLineInBlock >= LinesLimit) FLinesReported = true;
      }
      if (ErrorUnless(false, T.c_str())) return true;
    }
    if (FCheckMaxLines && !FLinesReported && ErrorUnless(FLineInBlock < LinesLimit, nullptr)) {
      FMessage = "Число строк текста больше, чем разрешено вашими настройками поиска ошибок "
                 "(превышает " + std::to_string(FMaxLines) + ")";
      FLinesReported = true;
      return true;
    }
    return CheckForbidden();
  }

  const int32_t Nr = StrToBlockNumber(FLine);
  if (Nr != -1 && NextIsTimeLine()) {
    if (FLastNumber >= 0)
      NumbersConsecutive = NumbersConsecutive && Nr == static_cast<int64_t>(FLastNumber) + 1;
    const bool Bad = Nr <= FLastNumber;
    FLastNumber = Nr;
    FBlockLine = FCurLine;
    FLineInBlock = 0;
    FInBlock = true;
    if (FCheckNumbering) {
      if (ErrorUnless(!Bad, nullptr)) {
        FMessage = "Некорректная нумерация блоков - номер текущего блока (" + std::to_string(Nr) +
                   ") меньше или равен номеру предыдущего блока";
        return true;
      }
    } else if (Bad) {
      FNumberingIrregular = true;
    }
    return false;
  }

  FNumberingIrregular = true;
  if (FCheckStruct && !FOutsideReported &&
      ErrorUnless(false, "Нарушение структуры субтитров. Текст вне блоков")) {
    FOutsideReported = true;
    return true;
  }
  return CheckForbidden();
}

void TFindErr::ShowError() {
  FOutput->CaretToLine(FCurLine);
  // Indexes kept across a re-synchronisation may lie below the error now:
  // only a line 0 to 11 above it may start the view.
  int32_t Top = FCurLine;
  const int64_t FromBlock = static_cast<int64_t>(FCurLine) - FBlockLine;
  if (FInBlock && FBlockLine >= 0 && FromBlock >= 0 && FromBlock < 12) Top = FBlockLine;
  const int64_t FromPrev = static_cast<int64_t>(FCurLine) - FPrevBlockLine;
  if (FPrevBlockLine >= 0 && FromPrev >= 0 && FromPrev < 12) Top = FPrevBlockLine;
  FOutput->SetTopLine(Top);
  FOutput->RefreshStatus();
  std::string M = "Ошибка! Строка " + std::to_string(FCurLine + 1);
  if (FInBlock) M += " Блок №" + std::to_string(FLastNumber);
  M += ". ";
  M += FMessage;
  M += '.';
  FMessage = M;
  FOutput->ShowMessage(FMessage, mtError);
  FOutput->FocusEditor();
}

void TFindErr::ShowEnd(int32_t CallerStartLine) {
  FMessage.clear();
  if (FSkipped > 0 && CallerStartLine != 0) {
    const std::string Skipped = " Пропущено ошибок: " + std::to_string(FSkipped) + ".";
    if (CallerStartLine < 0)
      FMessage = "Новых ошибок не найдено." + Skipped;
    else
      FMessage = "От строки " + std::to_string(static_cast<int64_t>(CallerStartLine) + 1) +
                 " до конца текста ошибок не найдено." + Skipped;
  } else {
    FMessage = "Ошибок не найдено.";
    if (!NumbersConsecutive && !FNumberingIrregular)
      FMessage += std::string(CrLf) + "Замечно нарушение упорядоченности нумерации блоков (не является ошибкой) - "
                  "рекомендуется выполнить ренумерацию (необязательно).";
  }
  FMessage = "Сканирование завершено. " + FMessage;
  FOutput->ShowMessage(FMessage, mtInformation);
}

int32_t TFindErr::Resync(const std::vector<std::string>& Lines) {
  if (!TextChanged) return -1;
  const int32_t Cnt = static_cast<int32_t>(Lines.size());
  if (FCurLine < 1 || Cnt < 3) {
    Reset(false);
    return 0;
  }
  const int32_t M = static_cast<int32_t>(
      std::min<int64_t>(static_cast<int64_t>(FSnapshot.size()), static_cast<int64_t>(FCurLine) + 1));
  int32_t I = 0, J = 0;
  bool TextAfterEmpty = true, SnapAfterEmpty = true;
  // Leading blank lines, blank-run lengths, trailing blanks and letter case
  // are no change.
  while (J < M && I < Cnt) {
    int32_t SLen = TrimRightLen(Lines[I]);
    FCurLine = I;
    while (TextAfterEmpty && SLen == 0 && I + 1 < Cnt) {
      ++I;
      SLen = TrimRightLen(Lines[I]);
      FCurLine = I;
    }
    TextAfterEmpty = SLen == 0;
    while (SnapAfterEmpty && FSnapshot[J].empty() && J + 1 < M) ++J;
    SnapAfterEmpty = FSnapshot[J].empty();
    if (TextAfterEmpty != SnapAfterEmpty || !SameTrimmedText(FSnapshot[J], Lines[I], SLen)) {
      Reset(false);
      TextChanged = false;
      return I;
    }
    ++I;
    ++J;
  }
  if (FCurLine >= Cnt) FCurLine = Cnt - 1;
  if (static_cast<int32_t>(FSnapshot.size()) != Cnt) FSnapshot.resize(Cnt);
  for (int32_t K = 0; K <= FCurLine; ++K) FSnapshot[K].assign(Lines[K], 0, TrimRightLen(Lines[K]));
  TextChanged = false;
  return -1;
}

bool TFindErr::Scan(int32_t StartLine, const std::vector<std::string>& Lines,
                    const TFindErrCriteria& Criteria) {
  // Nothing stopped at an error: ">" has nothing to go on from.
  if (StartLine < 0 && FCurLine < 0) {
    FOutput->Beep();
    return false;
  }
  const int32_t CallerStartLine = StartLine;
  bool Result = false;
  bool Failed = false;
  FLines = &Lines;
  FCount = Lines.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX
                                                          : static_cast<int32_t>(Lines.size());
  try {
    if (OptionsChanged) LoadOptions(Criteria);
    if (FCheckForbidden) BuildForbiddenList();
    if (StartLine >= 0) Reset(false);
    if (FCount == 0 || StartLine >= FCount) {
      Reset(true);
      FOutput->Beep();
    } else {
      if (StartLine < 0) {
        if (TextChanged) {
          const int32_t R = Resync(Lines);
          if (R == -1)
            ++FSkipped;
          else
            StartLine = R;
        } else {
          StartLine = FCurLine + 1;
          ++FSkipped;
        }
      }
      FStartLine = StartLine;
      if (static_cast<int32_t>(FSnapshot.size()) != FCount) FSnapshot.resize(FCount);
      while (NextLine(-1)) {
        if (CheckLine()) {
          ShowError();
          Result = true;
          break;
        }
      }
      if (!Result) ShowEnd(CallerStartLine);
    }
  } catch (...) {
    Failed = true;
    Result = false;
  }
  FForbiddenList.clear();
  FLines = nullptr;
  CanContinue = FCurLine >= 0 && static_cast<int64_t>(FCurLine) + 1 < static_cast<int64_t>(Lines.size());
  FOutput->SetContinueEnabled(CanContinue);
  if (Failed)
    FOutput->ShowFailureBox(std::string("Сбой программы в процессе поиска ошибок! Поиск остановлен") +
                            ContactDevMsg);
  return Result;
}
