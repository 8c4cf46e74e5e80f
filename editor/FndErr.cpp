#include "FndErr.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>

#include "MyStrUnit.h"
#include "Sp_Procs.h"

namespace {

const char* const BadTimeText = "Некорректно задано время";

// Each byte's case class as its smallest member, from the comparison the
// rest of the program uses.
struct TFoldTable {
  unsigned char F[256];
  TFoldTable() {
    for (int C = 0; C < 256; ++C) {
      const unsigned char Byte = static_cast<unsigned char>(C);
      F[C] = Byte;
      for (int B = 0; B < C; ++B) {
        const unsigned char Other = static_cast<unsigned char>(B);
        if (SameTextBuf(&Byte, &Other, 1)) {
          F[C] = Other;
          break;
        }
      }
    }
  }
};

const unsigned char* FoldTable() {
  static const TFoldTable T;
  return T.F;
}

inline uint64_t Rotl(uint64_t V, int R) { return (V << R) | (V >> (64 - R)); }

inline uint64_t FinalMix(uint64_t K) {
  K ^= K >> 33;
  K *= 0xff51afd7ed558ccdull;
  K ^= K >> 33;
  K *= 0xc4ceb9fe1a85ec53ull;
  K ^= K >> 33;
  return K;
}

TNullOutput NullOutput;

// Marks a snapshot entry whose line a blank line follows.
const uint32_t BlankAfterMark = 0x7f4a7c15u;

inline uint32_t LowKey(uint64_t Key) { return static_cast<uint32_t>(Key); }
// The whole part's check after one more line with text.
inline uint64_t NextCheck(uint64_t Check, uint64_t Key) {
  return (Check ^ (Key >> 32)) * 0x9e3779b97f4a7c15ull + 1;
}

// Folds eight bytes at once as FoldTable does, Latin a..z and Cyrillic
// а..я (0xE0..0xFF) to their capitals; false, W unchanged, when one byte
// is in 0x80..0xBF, whose pairs only the table knows. Little-endian order
// does not matter: every byte is folded on its own.
inline bool FoldWord(uint64_t& W) {
  const uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  const uint64_t Mid = (W & 0xC0C0C0C0C0C0C0C0ull) ^ Highs;  // zero byte: 0x80..0xBF
  if ((Mid - Ones) & ~Mid & Highs) return false;
  const uint64_t Hi = W & Highs, Lo = W & ~Highs;
  const uint64_t Ge60 = Lo + Ones * 0x20, Ge61 = Lo + Ones * 0x1F, Gt7A = Lo + Ones * 0x05;
  const uint64_t Lower = ((~Hi & Ge61 & ~Gt7A) | (Hi & Ge60)) & Highs;
  W ^= Lower >> 2;
  return true;
}

}  // namespace

uint64_t LineKey(const char* P, size_t Len) {
  if (Len == 0) return 0;
  const unsigned char* B = reinterpret_cast<const unsigned char*>(P);
  const uint64_t C1 = 0x87c37b91114253d5ull, C2 = 0x4cf5ad432745937full;
  uint64_t H = 0x9e3779b97f4a7c15ull ^ (Len * C2);
  // Eight folded bytes per step, mixed as 64-bit MurmurHash3 mixes a lane.
  auto Step = [&](uint64_t K) {
    K *= C1;
    K = Rotl(K, 31);
    K *= C2;
    H ^= K;
    H = Rotl(H, 27) * 5 + 0x52dce729;
  };
  size_t I = 0;
  for (; Len - I >= 8; I += 8) {
    uint64_t K;
    std::memcpy(&K, B + I, 8);
    if (!FoldWord(K)) {
      const unsigned char* F = FoldTable();
      K = 0;
      for (int J = 7; J >= 0; --J) K = (K << 8) | F[B[I + J]];
    }
    Step(K);
  }
  if (I < Len) {
    uint64_t K = 0;  // zero bytes fold to themselves
    if (Len >= 8) {
      std::memcpy(&K, B + Len - 8, 8);  // the last eight, the new ones at the top
      K >>= 8 * (8 - (Len - I));
    } else if (Len >= 4) {
      uint32_t Lo, Hi;  // overlapping halves: the shared bytes OR onto themselves
      std::memcpy(&Lo, B, 4);
      std::memcpy(&Hi, B + Len - 4, 4);
      K = Lo | static_cast<uint64_t>(Hi) << (8 * (Len - 4));
    } else {
      K = B[0] | static_cast<uint64_t>(B[Len / 2]) << (8 * (Len / 2)) |
          static_cast<uint64_t>(B[Len - 1]) << (8 * (Len - 1));
    }
    if (!FoldWord(K)) {
      const unsigned char* F = FoldTable();
      K = 0;
      for (size_t J = Len; J > I; --J) K = (K << 8) | F[B[J - 1]];
    }
    Step(K);
  }
  H = FinalMix(H ^ Len);
  return H ? H : 1;
}

namespace {

// The length without trailing blanks; most lines have none.
inline int32_t TrimmedLen(std::string_view S) {
  return !S.empty() && static_cast<unsigned char>(S.back()) > 32 ? static_cast<int32_t>(S.size())
                                                                 : TrimRightLen(S);
}

inline void AppendNumber(std::string& S, int64_t V) {
  char Buf[24];
  const auto R = std::to_chars(Buf, Buf + sizeof(Buf), V);
  S.append(Buf, static_cast<size_t>(R.ptr - Buf));
}

}  // namespace

TFindErr::TFindErr(TFindErrOutput* Output) : FOutput(Output ? Output : &NullOutput) {
  Reset(true);
  OptionsChanged = true;
}

void TFindErr::Reset(bool Full) {
  TextChanged = false;
  if (Full) ClearSnapshot();
  FLine = {};
  FLineLen = 0;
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

bool TFindErr::ScanFromStart(const TTextLines& Lines, const TFindErrCriteria& Criteria) {
  return Scan(0, Lines, Criteria);
}

bool TFindErr::ScanNext(const TTextLines& Lines, const TFindErrCriteria& Criteria) {
  return Scan(-1, Lines, Criteria);
}

bool TFindErr::ScanFromLine(int32_t Line, const TTextLines& Lines, const TFindErrCriteria& Criteria) {
  return Scan(Line < 0 ? 0 : Line, Lines, Criteria);
}

void TFindErr::LoadOptions(const TFindErrCriteria& C) {
  FCheckMinDur = C.CheckMinDur;
  FMinDur = C.MinDur;
  FCheckMaxDur = C.CheckMaxDur;
  FMaxDur = MaxDurMs(C.MaxDurSec);
  FCheckOverlap = C.CheckOverlap;
  FCheckMaxLines = C.CheckMaxLines;
  FMaxLines = C.MaxLines;
  FCheckForbidden = C.CheckForbidden;
  FForbidden = C.Forbidden;
  BuildForbiddenList();
  FCheckStruct = C.CheckStruct;
  FCheckEmpty = C.CheckEmpty;
  FCheckNumbering = C.CheckNumbering;
  OptionsChanged = false;
}

void TFindErr::BuildForbiddenList() {
  FForbiddenList.clear();
  std::memset(FForbiddenFirst, 0, sizeof(FForbiddenFirst));
  const unsigned char* F = FoldTable();
  std::string Item;
  for (int32_t Index = 0; GetDelimitedField(FForbidden, Index, ',', Item); ++Index) {
    TrimBlanks(Item);
    if (Item.empty()) continue;
    FForbiddenList.push_back(Item);
    const unsigned char First = F[static_cast<unsigned char>(Item[0])];
    for (int C = 1; C < 256; ++C)
      if (F[C] == First && !FForbiddenFirst[C]) {
        FForbiddenFirst[C] = true;
      }
  }
}

// The first item of the list found anywhere in the line, in one pass over
// it; -1 when none is.
int32_t TFindErr::FirstForbidden() const {
  const unsigned char* F = nullptr;  // taken when a possible start is found: most lines have none
  const unsigned char* L = reinterpret_cast<const unsigned char*>(FLine.data());
  const size_t Len = static_cast<size_t>(FLineLen);
  int32_t Best = static_cast<int32_t>(FForbiddenList.size());
  for (size_t I = 0; Best > 0; ++I) {
    // Up to the next possible start within the line: the line is read in
    // place, so nothing ends it but its length.
    while (I + 4 <= Len && !(FForbiddenFirst[L[I]] | FForbiddenFirst[L[I + 1]] | FForbiddenFirst[L[I + 2]] |
                             FForbiddenFirst[L[I + 3]]))
      I += 4;
    while (I < Len && !FForbiddenFirst[L[I]]) ++I;
    if (I >= Len) break;
    if (!F) F = FoldTable();
    const unsigned char First = F[L[I]];
    for (int32_t K = 0; K < Best; ++K) {
      const std::string& Item = FForbiddenList[static_cast<size_t>(K)];
      if (F[static_cast<unsigned char>(Item[0])] != First || Item.size() > Len - I) continue;
      if (Item.size() == 1 ||
          SameTextBuf(L + I + 1, Item.data() + 1, static_cast<int32_t>(Item.size() - 1))) {
        Best = K;
        break;
      }
    }
  }
  return Best < static_cast<int32_t>(FForbiddenList.size()) ? Best : -1;
}

void TFindErr::ClearSnapshot() {
  FSnapshot.clear();
  FSnapCheck = 0;
  FSnapBlankRun = 0;
}

inline void TFindErr::RecordLine(uint64_t Key) {
  if (Key != 0) {
    FSnapshot.push_back(LowKey(Key));
    FSnapCheck = NextCheck(FSnapCheck, Key);
    FSnapBlankRun = 0;
    return;
  }
  if (FSnapBlankRun++ == 0 && !FSnapshot.empty()) FSnapshot.back() ^= BlankAfterMark;
}

bool TFindErr::NextLine(int32_t Line) {
  if (Line < 0)
    ++FCurLine;
  else
    FCurLine = Line;
  if (FCurLine >= 0 && FCurLine < FCount) {
    FLine = (*FLines)[FCurLine];
    FLineLen = TrimmedLen(FLine);
    // Lines are read in order from the first: the snapshot grows in the
    // room reserved for the text, and only as far as the scan reads.
    if (FCurLine == 0) ClearSnapshot();
    RecordLine(LineKey(FLine.data(), static_cast<size_t>(FLineLen)));
    return true;
  }
  FCurLine = -1;
  FLine = {};
  FLineLen = 0;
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
  const std::string_view L = FLine.substr(0, static_cast<size_t>(FLineLen));
  if (TestOnly) return LooksLikeTimeLine(L);
  int32_t T1 = -1, T2 = -1;
  const TTimeLineRead R = ReadTimeLine(L, T1, T2);
  if (R != TTimeLineRead::NoTimes) {  // taken even when the line is not well formed
    FPrevEndTime = FEndTime;
    FStartTime = T1;
    FEndTime = T2;
  }
  if (R != TTimeLineRead::Valid) FMessage = BadTimeText;
  return R == TTimeLineRead::Valid;
}

bool TFindErr::CheckForbidden() {
  if (!FCheckForbidden) return false;
  const int32_t Found = FirstForbidden();
  if (Found < 0) return false;
  const std::string& Item = FForbiddenList[static_cast<size_t>(Found)];
  const bool R = ErrorUnless(false, nullptr);
  FMessage = "В тексте найден запрещённый вами ";
  FMessage += Item.size() > 1 ? "набор символов" : "символ";
  FMessage += " \"";
  FMessage += Item;
  FMessage += '"';
  return R;
}

// One line of the walk; true when it holds the error to show.
bool TFindErr::CheckLine() {
  if (FLineLen == 0) {
    FOutsideReported = false;
    FLinesReported = false;
    if (FInBlock) {
      FInBlock = false;
      FPrevBlockLine = FBlockLine;
      if (FCheckEmpty && ErrorUnless(!BlockHasNoText(FLineInBlock), "Пустой блок (текст отсутствует)"))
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
        if (ErrorUnless(!StartsBeforePrevEnd(FPrevEndTime, FStartTime),
                        "Начальное время блока меньше конечного времени предыдущего блока"))
          return true;
        if (ErrorUnless(FStartTime <= FEndTime, "Конечное время блока меньше его начального времени"))
          return true;
      }
      const int64_t D = static_cast<int64_t>(FEndTime) - FStartTime;
      if (FCheckMinDur && ErrorUnless(!DurationTooShort(FStartTime, FEndTime, FMinDur), nullptr)) {
        if (D == 0) {
          FMessage = "Промежуток между начальным и конечным временем блока имеет нулевую длину";
        } else if (D < 0) {
          FMessage =
              "Промежуток между начальным и конечным временем блока имеет отрицательное "
              "значение (начальное время превышает конечное)";
        } else {
          FMessage =
              "Слишком маленький промежуток между начальным и конечным временем блока. "
              "Промежуток составляет всего ";
          AppendNumber(FMessage, D);
          FMessage += " миллисекунд";
        }
        return true;
      }
      if (FCheckMaxDur && ErrorUnless(!DurationTooLong(FStartTime, FEndTime, FMaxDur), nullptr)) {
        FMessage =
            "Слишком большой промежуток между начальным и конечным временем блока. "
            "Промежуток составляет ";
        AppendNumber(FMessage, D);
        FMessage += " миллисекунд";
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
      const bool Glued = TimeLineGluesBlocks(FLineInBlock);
      if (Glued && FCheckMaxLines && FLineInBlock >= LinesLimit) FLinesReported = true;
      if (ErrorUnless(false, nullptr)) {
        FMessage = "Нарушение структуры субтитров. В качестве текста задано время в формате srt";
        if (Glued)
          FMessage +=
              ". Возможно, у вас склеены два соседних блока (блоки должны быть отделены друг от "
              "друга пустой строкой)";
        return true;
      }
    }
    if (FCheckMaxLines && !FLinesReported && ErrorUnless(FLineInBlock < LinesLimit, nullptr)) {
      FMessage =
          "Число строк текста больше, чем разрешено вашими настройками поиска ошибок "
          "(превышает ";
      AppendNumber(FMessage, FMaxLines);
      FMessage += ')';
      FLinesReported = true;
      return true;
    }
    return CheckForbidden();
  }

  const int32_t Nr =
      BlockStartNumber(*FLines, FCurLine, FLine.substr(0, static_cast<size_t>(FLineLen)), FCount);
  if (Nr != -1) {
    if (FLastNumber >= 0)
      NumbersConsecutive = NumbersConsecutive && Nr == static_cast<int64_t>(FLastNumber) + 1;
    const bool Bad = NumberNotAbovePrev(Nr, FLastNumber);
    FLastNumber = Nr;
    FBlockLine = FCurLine;
    FLineInBlock = 0;
    FInBlock = true;
    if (FCheckNumbering) {
      if (ErrorUnless(!Bad, nullptr)) {
        FMessage = "Некорректная нумерация блоков - номер текущего блока (";
        AppendNumber(FMessage, Nr);
        FMessage += ") меньше или равен номеру предыдущего блока";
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
  std::string& M = FShown;  // kept, so that a press allocates nothing
  M.assign("Ошибка! Строка ");
  AppendNumber(M, static_cast<int64_t>(FCurLine) + 1);
  if (FInBlock) {
    M += " Блок №";
    AppendNumber(M, FLastNumber);
  }
  M += ". ";
  M += FMessage;
  M += '.';
  FMessage.swap(M);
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
      FMessage += std::string(CrLf) +
                  "Замечно нарушение упорядоченности нумерации блоков (не является ошибкой) - "
                  "рекомендуется выполнить ренумерацию (необязательно).";
  }
  FMessage = "Сканирование завершено. " + FMessage;
  FOutput->ShowMessage(FMessage, mtInformation);
}

int32_t TFindErr::Resync(const TTextLines& Lines) {
  if (!TextChanged) return -1;
  const int32_t Cnt = static_cast<int32_t>(Lines.size());
  if (FCurLine < 1 || Cnt < 3) {
    Reset(false);
    return 0;
  }
  // Leading blank lines, blank-run lengths, trailing blanks and letter case
  // are no change. The text's lines are taken as the snapshot recorded the
  // old ones: leading blank lines and all but the first of a run pass over.
  int32_t I = 0;
  bool TextAfterEmpty = true;
  auto NextKey = [&]() {
    int32_t SLen = TrimmedLen(Lines[I]);
    FCurLine = I;
    while (TextAfterEmpty && SLen == 0 && I + 1 < Cnt) {
      ++I;
      SLen = TrimmedLen(Lines[I]);
      FCurLine = I;
    }
    TextAfterEmpty = SLen == 0;
    return LineKey(Lines[I].data(), static_cast<size_t>(SLen));
  };
  auto Changed = [&]() {
    Reset(false);
    TextChanged = false;
    return I;
  };
  const size_t N = FSnapshot.size();
  uint64_t Check = 0;
  size_t K = 0;
  for (; K < N && I < Cnt; ++K) {
    const uint64_t Key = NextKey();
    const uint32_t New = LowKey(Key), Old = FSnapshot[K];
    if (Key == 0 || (Old != New && Old != (New ^ BlankAfterMark))) return Changed();
    Check = NextCheck(Check, Key);
    ++I;
    if (Old != New && I < Cnt) {  // the blank line after it
      if (NextKey() != 0) return Changed();
      ++I;
    }
  }
  // The last of the blank lines that end the part read (or of the part, all
  // blank) is compared too.
  if ((N == 0 || FSnapBlankRun >= 2) && I < Cnt) {
    if (NextKey() != 0) return Changed();
    ++I;
  }
  // Every line's low half matched but a high half did not: some line
  // changed, and only the start is sure to lie before it.
  if (K == N && Check != FSnapCheck) {
    I = 0;
    return Changed();
  }
  if (FCurLine >= Cnt) FCurLine = Cnt - 1;
  ClearSnapshot();
  for (int32_t K = 0; K <= FCurLine; ++K)
    RecordLine(LineKey(Lines[K].data(), static_cast<size_t>(TrimmedLen(Lines[K]))));
  TextChanged = false;
  return -1;
}

bool TFindErr::Scan(int32_t StartLine, const TTextLines& Lines, const TFindErrCriteria& Criteria) {
  // Nothing stopped at an error: ">" has nothing to go on from.
  if (StartLine < 0 && FCurLine < 0) {
    FOutput->Beep();
    return false;
  }
  const int32_t CallerStartLine = StartLine;
  bool Result = false;
  bool Failed = false;
  FLines = &Lines;
  FCount = Lines.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(Lines.size());
  try {
    if (OptionsChanged) LoadOptions(Criteria);
    // Room for a key per line, kept from scan to scan: its pages are
    // touched only as lines are read.
    FSnapshot.reserve(static_cast<size_t>(FCount));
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
  FLines = nullptr;
  CanContinue = FCurLine >= 0 && static_cast<int64_t>(FCurLine) + 1 < static_cast<int64_t>(Lines.size());
  FOutput->SetContinueEnabled(CanContinue);
  if (Failed)
    FOutput->ShowFailureBox(std::string("Сбой программы в процессе поиска ошибок! Поиск остановлен") +
                            ContactDevMsg);
  return Result;
}
