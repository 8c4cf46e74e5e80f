/*
 * Turns a TReportSource into the plain lines of the text report. BuildReportLines writes the file
 * name and folder (when there is a file name), the text size, line count and subtitle format, and
 * stops early on empty text or a format other than SRT. For SRT, AddSrtInfo runs one TReporter
 * scan over the line copy and writes the block figures, normalization hints and per-kind error
 * counts. Indentation comes from the shared Blanks strings, with deeper levels for the SRT section
 * and its fault lines.
 */
#include "ReportText.h"

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "FndErrReporter.h"
#include "Operate.h"
#include "Sp_Procs.h"

namespace {

const char* const ReportScanFailedText = "Сбой при проверке текста: сведения о блоках не получены";

std::string Num(int64_t V) { return std::to_string(V); }

// A count of zero or less adds nothing, so fault kinds that were not found never appear in the
// report.
void AddFault(std::vector<std::string>& Out, const std::string& Label, int32_t Count) {
  if (Count > 0) Out.push_back(std::string(Blanks12) + Blanks5 + Label + Num(Count));
}

void AddSrtInfo(const TReportSource& S, std::vector<std::string>& Out) {
  const std::string B12 = Blanks12;
  TReporter R;
  // Without all the lines counted the figures would describe part of the
  // text as if it were the whole: the report says the section is missing.
  const bool HaveLines = S.Lines && S.Count >= 0 && static_cast<size_t>(S.Count) <= S.Lines->size();
  if (!HaveLines || !R.Scan(*S.Lines, S.Count, S.MinDurMs, S.MaxDurSec)) {
    Out.push_back(B12 + ReportScanFailedText);
    return;
  }
  Out.push_back(B12 + "Блоков: " + Num(R.BlockCount));
  // This line is written only when numbering is not exactly 1 to BlockCount: 40 blocks numbered
  // 1..40 add nothing, while numbering 2..41 adds "2/41".
  if (!(R.MinNumber == 1 && R.MaxNumber == R.BlockCount))
    Out.push_back(B12 + "Нумерация блоков min/max: " + Num(R.MinNumber) + "/" + Num(R.MaxNumber));
  if (R.MinTime >= 0 && R.MaxTime >= 0) {
    Out.push_back(B12 + "Время: " + FormatTimeShort(R.MinTime, true) + " - " +
                  FormatTimeShort(R.MaxTime, true));
    Out.push_back(B12 + "Min длительноcть: " + Num(R.MinDuration) + " миллисекунд");
    Out.push_back(B12 + "Max длительноcть: " + Num(R.MaxDuration) + " миллисекунд");
  } else {
    Out.push_back(B12 + "Время: ???");
  }
  Out.push_back(B12 + "Число строк текста в блоке, max: " + Num(R.MaxTextLines));
  Out.push_back(B12 + "Наибльшая длина строки текста, символов: " + Num(R.MaxLineLength));
  Out.push_back(B12 + "Наибльший размер текста в блоке, символов: " + Num(R.MaxBlockChars));
  // The normalization header appears only when at least one of the three problems was counted.
  if (R.TrailingBlanks > 0 || R.ExtraEmptyLines > 0 || !R.NumbersConsecutive) {
    Out.emplace_back();
    Out.push_back(B12 + "Нормализация: Не помешает");
    AddFault(Out, "Лишних пробелов: ", R.TrailingBlanks);
    AddFault(Out, "Лишних строк: ", R.ExtraEmptyLines);
    if (!R.NumbersConsecutive)
      Out.push_back(B12 + Blanks5 + "Нарушение упорядоченности нумерации блоков: Имеется");
  }
  Out.emplace_back();
  // With no errors the list ends here, and the per-kind lines below are left out.
  if (R.ErrorCount == 0) {
    Out.push_back(B12 + "Ошибки: Не обнаружено");
    return;
  }
  Out.push_back(B12 + "Ошибки: найдено " + Num(R.ErrorCount));
  AddFault(Out, "Некорректное время: ", R.BadTimes);
  AddFault(Out, "Текст вне блоков: ", R.TextOutside);
  AddFault(Out, "Склеенность блоков: ", R.GluedBlocks);
  AddFault(Out, "Srt время вместо текста: ", R.TimeAsText);
  AddFault(Out, "Пересечение времени: ", R.TimeOverlaps);
  AddFault(Out, "Длительность меньше [" + Num(S.MinDurMs) + " ms]: ", R.TooShort);
  AddFault(Out, "Длительность больше [" + Num(S.MaxDurSec) + " sec]: ", R.TooLong);
  AddFault(Out, "Пересечение нумерации блоков: ", R.NumberOverlaps);
  AddFault(Out, "Блок без текста: ", R.EmptyBlocks);
}

}  // namespace

std::vector<std::string> BuildReportLines(const TReportSource& S) {
  std::vector<std::string> Out;
  const std::string B2 = Blanks2, B8 = Blanks8;
  if (!S.FileName.empty()) {
    Out.push_back(B2 + "Файл: " + ExtractFileName(S.FileName));
    Out.push_back(B2 + "Путь: " + FolderOfFile(S.FileName));
    Out.emplace_back();
  }
  Out.push_back(B2 + "Текст:");
  std::string Size;
  SizeToText(2, Size, S.TextLen);
  // From 1024 bytes up, the exact byte count is added in parentheses after SizeToText's text.
  if (S.TextLen >= 1024) Size += " (" + Num(S.TextLen) + " байт)";
  Out.push_back(B8 + "Размер: " + Size);
  // A text of zero or negative length ends the report after its size line.
  if (S.TextLen <= 0) return Out;
  Out.push_back(B8 + "Строк: " + Num(S.LineCount));
  Out.push_back(B8 + "Формат субтитров: " + FormatName(S.Format, false));
  if (S.Format != sfSrt) return Out;
  Out.emplace_back();
  Out.push_back(B8 + "SRT Info:");
  AddSrtInfo(S, Out);
  return Out;
}
