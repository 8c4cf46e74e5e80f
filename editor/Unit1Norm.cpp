#include "Unit1Norm.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "MyStrUnit.h"
#include "Operate.h"

const char* const NormalizeOpName = "нормализацию";
const char* const RenumberOpName = "перенумерацию";
const char* const ReflectOpName = "отражение субтитров";

namespace {

const std::string kArrow = " --> ";
const char* const kApplyQst = " Применить изменения?";

int32_t ClampCount(const TTextLines& Lines, int32_t Count) {
  if (Count < 0) return 0;
  return std::min<int32_t>(Count, static_cast<int32_t>(Lines.size()));
}

// Room for the whole new text: every line and its CR LF.
size_t TextSizeOf(const TTextLines& Lines, int32_t Count) { return LinesSizeCrLf(Lines, Count) + 16; }

// Renumbering may make number lines longer: a block takes three lines (the
// last one two), so at most Count / 3 + 1 numbers, each at most that many
// digits long and replacing at least one character.
size_t NormalizedSizeBound(const TTextLines& Lines, int32_t Count, bool Renum) {
  size_t N = TextSizeOf(Lines, Count);
  if (!Renum) return N;
  const size_t Numbers = static_cast<size_t>(Count) / 3 + 1;
  return N + (std::to_string(Numbers).size() - 1) * Numbers;
}

// Out takes Buf's memory for a text of at most Size bytes.
std::string& TakeBuffer(std::string& Out, std::string& Buf, size_t Size) {
  Out.swap(Buf);
  PrepareResult(Out, Size);
  return Out;
}

// Navigation's time-line test: the arrow at character 12 or later.
inline bool HasArrowFrom12(std::string_view Line) { return PosFrom(kArrow, Line, 12) > 0; }

// The same test on the line as normalisation writes it: without its
// trailing blanks when those go, a line ending in " --> " and blanks is no
// time line, so a second pass sees the blocks the first one saw; a kept line
// is judged as navigation judges it.
inline bool HasWrittenArrowFrom12(std::string_view Line, bool RSpace) {
  const int32_t P = PosFrom(kArrow, Line, 12);
  if (!RSpace) return P > 0;
  return P > 0 && P - 1 + static_cast<int32_t>(kArrow.size()) <= TrimRightLen(Line);
}

// Appends L reversed and a CR LF, eight bytes at a time: mirroring is
// mostly this.
void AppendReversedCrLf(std::string& Out, std::string_view L) {
  size_t N = L.size();
  const size_t At = Out.size();
  Out.resize(At + N + 2);
  char* D = &Out[At];
  const char* S = L.data() + N;
  for (; N >= 8; N -= 8, S -= 8, D += 8) {
    uint64_t V;
    std::memcpy(&V, S - 8, 8);
    V = __builtin_bswap64(V);
    std::memcpy(D, &V, 8);
  }
  while (N-- > 0) *D++ = *--S;
  D[0] = '\r';
  D[1] = '\n';
}

}  // namespace

std::string NormalizeFailText(bool PassFinished) {
  std::string S = "Ошибка! Сбой при попытке осуществить нормализацию!";
  if (!PassFinished) S += " Действие будет отменено!";
  return S;
}

std::string ReflectFailText(bool PassFinished) {
  std::string S = "Ошибка! Сбой при попытке осуществить зеркальное отражение текста субтитров!";
  if (!PassFinished) S += " Действе будет отменено!";
  return S;
}

TNormResult NormalizeLines(const TTextLines& Lines, int32_t Count, const TNormOptions& Opt, int32_t TopLine,
                           int32_t CaretLine, std::string Buf) {
  TNormResult R;
  Count = ClampCount(Lines, Count);
  std::string& Out = TakeBuffer(R.NewText, Buf, NormalizedSizeBound(Lines, Count, Opt.Renum));
  int32_t Kept = 0;  // lines in the new list so far
  // Lines left as they are go out in runs, one append each.
  size_t RunFrom = 0;
  auto Flush = [&](int32_t I) {
    AppendLinesCrLf(Out, Lines, RunFrom, static_cast<size_t>(I));
    RunFrom = static_cast<size_t>(I) + 1;
  };
  bool PrevBlank = true, InBlock = false;
  for (int32_t I = 0; I < Count; ++I) {
    const std::string_view S = Lines[I];
    const int32_t Trimmed = TrimRightLen(S);
    const int32_t Len = Opt.RSpace ? Trimmed : static_cast<int32_t>(S.size());
    if (Opt.RSpace) R.SpacesRemoved += static_cast<int32_t>(S.size()) - Trimmed;
    const bool Cut = Len != static_cast<int32_t>(S.size());
    if (Trimmed > 0) {
      PrevBlank = false;
      bool Replaced = false;
      if (!InBlock) {
        // Digits followed only by blanks: the right-trimmed line is a number.
        const int32_t N = StrToBlockNumberTrim(S);
        if (N >= 0 && I + 1 < Count && HasWrittenArrowFrom12(Lines[I + 1], Opt.RSpace)) {
          InBlock = true;
          ++R.Blocks;
          if (Opt.Renum && N != R.Blocks) {
            Flush(I);
            char Num[16];
            char* E = std::to_chars(Num, Num + 14, R.Blocks).ptr;
            *E++ = '\r';
            *E++ = '\n';
            Out.append(Num, static_cast<size_t>(E - Num));
            ++R.Renumbered;
            Replaced = true;
          }
        }
      }
      if (!Replaced && Cut) {
        Flush(I);
        Out.append(S.data(), static_cast<size_t>(Len));
        Out += "\r\n";
      }
      ++Kept;
    } else {
      InBlock = false;
      if (Opt.Strs && PrevBlank) {
        Flush(I);
        ++R.LinesRemoved;
        if (Kept <= TopLine) --TopLine;
        if (Kept <= CaretLine) --CaretLine;
      } else {
        if (Cut) {
          Flush(I);
          Out.append(S.data(), static_cast<size_t>(Len));
          Out += "\r\n";
        }
        ++Kept;
      }
      PrevBlank = true;
    }
  }
  AppendLinesCrLf(Out, Lines, RunFrom, static_cast<size_t>(Count));
  R.TopLine = std::max<int32_t>(TopLine, 0);
  R.CaretLine = std::max<int32_t>(CaretLine, 0);

  const int K = int(Opt.Renum) + int(Opt.RSpace) + int(Opt.Strs);
  R.Changed = R.Renumbered > 0 || R.SpacesRemoved > 0 || R.LinesRemoved > 0;
  if (!R.Changed) {
    const char* Reason = K > 1 ? "Не обнаружено текста, нуждающегося в нормализации"
                         : Opt.Renum ? "Не обнаружены блоки, требующие перенумерации"
                         : Opt.RSpace ? "Лишние пробелы не найдены"
                                      : "Лишние строки не найдены";
    R.Mess = std::string("Внимание! ") + Reason + ". Операция отменена.";
    R.NewText.clear();
    return R;
  }
  const std::string Renum = "Перенумеровано блоков " + std::to_string(R.Renumbered);
  const std::string Spaces = "Удалено лишних пробелов: " + std::to_string(R.SpacesRemoved);
  const std::string Strs = "Удалено лишних строк: " + std::to_string(R.LinesRemoved);
  if (K == 1 && Opt.Renum) {
    R.Mess = "Ренумерация завершена. " + Renum + ". Всего обработано блоков: " + std::to_string(R.Blocks);
  } else if (K == 1) {
    R.Mess = "Нормализация звершена. " + (Opt.RSpace ? Spaces : Strs);
  } else {
    std::string Parts;
    auto Add = [&Parts](const std::string& P) {
      if (!Parts.empty()) Parts += ". ";
      Parts += P;
    };
    if (Opt.Renum) Add(Renum + " из " + std::to_string(R.Blocks));
    if (Opt.RSpace) Add(Spaces);
    if (Opt.Strs) Add(Strs);
    R.Mess = "Нормализация звершена. " + Parts;
  }
  R.Mess += ".";
  R.Question = R.Mess + kApplyQst;
  return R;
}

TReflectResult ReflectLines(const TTextLines& Lines, int32_t Count, std::string Buf) {
  TReflectResult R;
  const int32_t LineCount = Count;
  Count = ClampCount(Lines, Count);
  std::string& Out = TakeBuffer(R.NewText, Buf, TextSizeOf(Lines, Count));
  size_t RunFrom = 0;  // lines left as they are go out in runs
  bool AfterBlank = true, InBlock = false, InText = false;
  for (int32_t I = 0; I < Count; ++I) {
    const std::string_view L = Lines[I];
    if (TrimRightLen(L) == 0) {
      InBlock = false;
      AfterBlank = true;
    } else {
      if (InBlock && InText) {
        if (L.size() >= 2) {
          AppendLinesCrLf(Out, Lines, RunFrom, static_cast<size_t>(I));
          RunFrom = static_cast<size_t>(I) + 1;
          AppendReversedCrLf(Out, L);
          ++R.Reversed;
        }
      } else {
        if (InBlock) {
          InText = HasArrowFrom12(L);
          InBlock = InText;
          if (InText) ++R.Blocks;
        } else if (AfterBlank) {
          InBlock = StrToBlockNumberTrim(L) >= 0;
          InText = false;
        }
      }
      AfterBlank = false;
    }
  }
  AppendLinesCrLf(Out, Lines, RunFrom, static_cast<size_t>(Count));
  if (R.Reversed == 0) {
    R.Mess = "Не найдено строк для отражения. Операция отменена.";
    R.NewText.clear();
    return R;
  }
  R.Changed = true;
  R.Mess = "Отражение завершено. Отражено строк " + std::to_string(R.Reversed) + " из " +
           std::to_string(LineCount) + ". Всего обработано блоков: " + std::to_string(R.Blocks) + ".";
  R.Question = R.Mess + kApplyQst;
  return R;
}
