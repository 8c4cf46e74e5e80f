/*
 * Checks the text report that BuildReportLines makes from a TReportSource. The report holds the
 * file and path lines, the size, line count and format, and for SRT texts a section of block
 * figures, a normalisation verdict and a list of fault counts. Report fills the source from a CRLF
 * text through LineCopyOf, and LineOf picks one report line by its leading words, so most tests
 * assert single lines. The fault tests build a run with each kind of fault once and repeat it past
 * 100 000 blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatTypes.h"
#include "LineCopyText.h"
#include "Operate.h"
#include "ReportText.h"

namespace {

typedef std::vector<std::string> TLines;

// The report of Text as the editor holds it, with its file and format.
TLines Report(const std::string& Text, TSubFormat Format, const std::string& File = "",
              int32_t MinDurMs = 500, int32_t MaxDurSec = 20) {
  TReportSource S;
  int32_t Count = 0;
  // Copy is static and overwritten on every call; S.Lines points at it.
  static TTextLines Copy;
  Copy = LineCopyOf(Text, Count);
  S.FileName = File;
  S.TextLen = static_cast<int32_t>(Text.size());
  S.LineCount = Count;
  S.Format = Format;
  S.Lines = &Copy;
  // LineCount is the figure printed in the report, while Count is how many lines of the copy are
  // read. The last test shows that a Count the copy can't cover makes the report give up on
  // blocks.
  S.Count = Count;
  S.MinDurMs = MinDurMs;
  S.MaxDurSec = MaxDurSec;
  return BuildReportLines(S);
}

// Writes one SRT block followed by a blank line, with both times from FormatSrtTime.
std::string Block(int32_t N, int32_t Start, int32_t End, const std::string& Text) {
  return std::to_string(N) + "\r\n" + FormatSrtTime(Start) + " --> " + FormatSrtTime(End) + "\r\n" + Text +
         "\r\n\r\n";
}

// The line of a report that starts with Head after its indentation, or "<none>".
std::string LineOf(const TLines& R, const std::string& Head) {
  for (const std::string& L : R) {
    // Indentation is skipped only to find the head; the whole line, spaces included, is returned.
    size_t I = L.find_first_not_of(' ');
    if (I != std::string::npos && L.compare(I, Head.size(), Head) == 0) return L;
  }
  return "<none>";
}

class ReportText : public ::testing::Test {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

TEST_F(ReportText, UntitledOneBlockIsTheWholeReport) {
  const TLines Want = {
      "  Текст:",
      "        Размер: 41 байт",
      "        Строк: 3",
      "        Формат субтитров: SRT",
      "",
      "        SRT Info:",
      "            Блоков: 1",
      "            Время: 0:00:01 - 0:00:02",
      "            Min длительноcть: 1000 миллисекунд",
      "            Max длительноcть: 1000 миллисекунд",
      "            Число строк текста в блоке, max: 1",
      "            Наибльшая длина строки текста, символов: 5",
      "            Наибльший размер текста в блоке, символов: 5",
      "",
      "            Ошибки: Не обнаружено",
  };
  // 41 bytes: 3 for "1\r\n", 31 for the time line with its CRLF, and 7 for "Hello\r\n". The final
  // CRLF does not start a fourth line.
  EXPECT_EQ(Report("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n", sfSrt), Want);
}

TEST_F(ReportText, SizeLineAddsTheExactLengthFromOneKilobyte) {
  struct Case {
    int32_t Len;
    const char* Want;
  };
  // From 1024 bytes the size is shown in Kb with at most two decimals and no trailing zeros,
  // followed by the exact count. For example, 1100 / 1024 = 1.074… shows as 1.07, and 2621440 /
  // 1048576 = 2.5 Mb.
  const Case Cases[] = {{1, "        Размер: 1 байт"},
                        {1023, "        Размер: 1023 байт"},
                        {1024, "        Размер: 1 Кб (1024 байт)"},
                        {1536, "        Размер: 1.5 Кб (1536 байт)"},
                        {1100, "        Размер: 1.07 Кб (1100 байт)"},
                        {2621440, "        Размер: 2.5 Мб (2621440 байт)"}};
  for (const Case& C : Cases) {
    TReportSource S;
    S.TextLen = C.Len;
    S.LineCount = 1;
    const TLines R = BuildReportLines(S);
    ASSERT_EQ(R.size(), 4u) << C.Len;
    EXPECT_EQ(R[1], C.Want);
    EXPECT_EQ(R[3], "        Формат субтитров: ???");
  }
}

TEST_F(ReportText, FileLinesNameTheFileAndItsFolder) {
  struct Case {
    const char* File;
    const char* Name;
    const char* Path;
  };
  const Case Cases[] = {{"C:\\film.srt", "  Файл: film.srt", "  Путь: C:\\"},
                        {"C:\\Фильмы\\Серия 1\\film.srt", "  Файл: film.srt", "  Путь: C:\\Фильмы\\Серия 1"},
                        {"\\\\server\\share\\a.srt", "  Файл: a.srt", "  Путь: \\\\server\\share"}};
  for (const Case& C : Cases) {
    const TLines R = Report("", sfNone, C.File);
    const TLines Want = {C.Name, C.Path, "", "  Текст:", "        Размер: 0 байт"};
    EXPECT_EQ(R, Want) << C.File;
  }
}

TEST_F(ReportText, EmptyAndBlankTextsStopEarly) {
  // An empty text stops after its size line, and a text of blank lines stops after its format
  // line.
  EXPECT_EQ(Report("", sfNone), (TLines{"  Текст:", "        Размер: 0 байт"}));
  EXPECT_EQ(Report("\r\n  \r\n\r\n", sfNone), (TLines{"  Текст:", "        Размер: 8 байт",
                                                      "        Строк: 3", "        Формат субтитров: ???"}));
}

TEST_F(ReportText, AssTextHasNoSrtSection) {
  const TLines R = Report("[Script Info]\r\nTitle: x\r\n", sfAss);
  ASSERT_FALSE(R.empty());
  EXPECT_EQ(R.back(), "        Формат субтитров: ASS");
  EXPECT_EQ(LineOf(R, "SRT Info:"), "<none>");
}

TEST_F(ReportText, NumberingLineOnlyWhenNotOneToTheCount) {
  const std::string Shuffled =
      Block(1, 1000, 2000, "a") + Block(3, 3000, 4000, "b") + Block(2, 5000, 6000, "c");
  // Numbers 1, 3, 2 have min 1 and max 3, equal to the count, so no numbering line is written.
  // Numbers 2 to 5 over four blocks do get one.
  EXPECT_EQ(LineOf(Report(Shuffled, sfSrt), "Нумерация"), "<none>");
  std::string From2;
  for (int N = 2; N <= 5; ++N) From2 += Block(N, N * 1000, N * 1000 + 800, "x");
  EXPECT_EQ(LineOf(Report(From2, sfSrt), "Нумерация"), "            Нумерация блоков min/max: 2/5");
  // 1, 3, 2 leaves the numbers out of order: normalisation would help.
  const TLines R = Report(Shuffled, sfSrt);
  EXPECT_EQ(LineOf(R, "Нормализация"), "            Нормализация: Не помешает");
  EXPECT_EQ(LineOf(R, "Нарушение"), "                 Нарушение упорядоченности нумерации блоков: Имеется");
}

TEST_F(ReportText, UnreadableTimesGiveQuestionMarks) {
  // One-digit hours: the arrow stands at character 12, the block starts, no time reads.
  const TLines R = Report("1\r\n0:00:01,000 --> 0:00:02,000\r\nHi\r\n", sfSrt);
  EXPECT_EQ(LineOf(R, "Время"), "            Время: ???");
  EXPECT_EQ(LineOf(R, "Min"), "<none>");
  EXPECT_EQ(LineOf(R, "Max"), "<none>");
  EXPECT_EQ(R.back(), "                 Некорректное время: 1");
  EXPECT_EQ(LineOf(R, "Ошибки"), "            Ошибки: найдено 1");
}

TEST_F(ReportText, NormalisationLinesCountBlanksAndLines) {
  const std::string Text = "\r\n\r\n1\r\n00:00:01,000 --> 00:00:02,000  \r\nHi \r\n";
  const TLines R = Report(Text, sfSrt);
  // Three extra spaces (two after the time line, one after Hi) and two leading blank lines; the
  // last six report lines hold the verdict and the error line.
  const TLines Tail(R.end() - 6, R.end());
  const TLines Want = {"",
                       "            Нормализация: Не помешает",
                       "                 Лишних пробелов: 3",
                       "                 Лишних строк: 2",
                       "",
                       "            Ошибки: Не обнаружено"};
  EXPECT_EQ(Tail, Want);
}

// One run of blocks with each of the nine faults once, 32 s long; runs put
// one after another (numbers N + 10, times T + 32 s) add nothing at their
// seams, and 11 112 of them stay below 100 hours.
std::string FaultRun(int32_t N, int32_t T) {
  auto Time = [](int32_t A, int32_t B) { return FormatSrtTime(A) + " --> " + FormatSrtTime(B); };
  std::string S;
  S += Block(N + 1, T + 1000, T + 2000, "ok");
  // Starts 500 ms before block N+1 ends, which is the time overlap.
  S += Block(N + 2, T + 1500, T + 3000, "overlap");
  // 100 ms long, under the minimum duration, while the next block is 21 s, over the maximum.
  S += Block(N + 3, T + 4000, T + 4100, "short");
  S += Block(N + 4, T + 5000, T + 26000, "long");
  std::string Bad = Time(T + 26500, T + 27000);
  // Index 8 of the start time is its comma, so this block's time does not read.
  Bad[8] = '.';
  S += std::to_string(N + 5) + "\r\n" + Bad + "\r\nbad\r\n\r\n";
  // A block with a time line and no text.
  S += std::to_string(N + 6) + "\r\n" + Time(T + 27500, T + 28000) + "\r\n\r\n";
  // A line outside any block.
  S += "outside\r\n\r\n";
  S += Block(N + 7, T + 28500, T + 29000, Time(T + 28500, T + 29000));
  // Block N+9 follows N+8's text with no blank line, so the pair counts as one glued block. That
  // gives 9 blocks in all with numbers up to N+8, and this block's four text lines and 32
  // characters are the maxima.
  S += std::to_string(N + 8) + "\r\n" + Time(T + 29500, T + 30000) + "\r\nx\r\n" + std::to_string(N + 9) +
       "\r\n" + Time(T + 30100, T + 30200) + "\r\ny\r\n\r\n";
  // Reuses number N+8 for the numbering overlap.
  S += Block(N + 8, T + 30500, T + 31000, "dup");
  return S;
}

TEST_F(ReportText, FaultLinesInTheirOrderWithTheSpinBoxValues) {
  // The spin box values 400 ms and 15 s appear in the two duration fault labels.
  const TLines R = Report(FaultRun(0, 0), sfSrt, "", 400, 15);
  const TLines Want = {
      "            Блоков: 9",
      "            Нумерация блоков min/max: 1/8",
      "            Время: 0:00:01 - 0:00:31",
      "            Min длительноcть: 100 миллисекунд",
      "            Max длительноcть: 21000 миллисекунд",
      "            Число строк текста в блоке, max: 4",
      "            Наибльшая длина строки текста, символов: 29",
      "            Наибльший размер текста в блоке, символов: 32",
      "",
      "            Ошибки: найдено 9",
      "                 Некорректное время: 1",
      "                 Текст вне блоков: 1",
      "                 Склеенность блоков: 1",
      "                 Srt время вместо текста: 1",
      "                 Пересечение времени: 1",
      "                 Длительность меньше [400 ms]: 1",
      "                 Длительность больше [15 sec]: 1",
      "                 Пересечение нумерации блоков: 1",
      "                 Блок без текста: 1",
  };
  ASSERT_GE(R.size(), Want.size());
  EXPECT_EQ(TLines(R.end() - Want.size(), R.end()), Want);
}

TEST_F(ReportText, HundredThousandBlocksWithEveryFault) {
  // 11112 runs of 9 blocks give 100 008 blocks.
  const int Runs = 11112;  // nine blocks each
  std::string Text;
  for (int I = 0; I < Runs; ++I) Text += FaultRun(I * 10, I * 32000);
  const TLines R = Report(Text, sfSrt);
  const std::string K = std::to_string(Runs);
  EXPECT_EQ(LineOf(R, "Блоков"), "            Блоков: " + std::to_string(9 * Runs));
  EXPECT_EQ(LineOf(R, "Ошибки"), "            Ошибки: найдено " + std::to_string(9 * Runs));
  const char* const Labels[] = {"Некорректное время: ",
                                "Текст вне блоков: ",
                                "Склеенность блоков: ",
                                "Srt время вместо текста: ",
                                "Пересечение времени: ",
                                "Длительность меньше [500 ms]: ",
                                "Длительность больше [20 sec]: ",
                                "Пересечение нумерации блоков: ",
                                "Блок без текста: "};
  // Fault lines are indented by Blanks12 plus Blanks5, and each count equals the number of runs,
  // since runs add no faults at their seams.
  for (const char* L : Labels) EXPECT_EQ(LineOf(R, L), std::string(Blanks12) + Blanks5 + L + K);
  // The last run starts at 11111 × 32 s = 355 552 s and ends 31 s later, at 355 583 s = 98:46:23.
  EXPECT_EQ(LineOf(R, "Время"), "            Время: 0:00:01 - 98:46:23");
}

// A line copy that does not hold the lines counted (a failed rebuild) gives
// no block figures: the report says so instead of describing part of the text.
TEST_F(ReportText, ALineCopyShortOfTheCountIsReportedAsAFailedCheck) {
  const TTextLines Two = {"1", "00:00:01,000 --> 00:00:02,000"};
  struct Case {
    const char* Name;
    const TTextLines* Lines;
    int32_t Count;
  };
  // A missing copy, a two-line copy for a count of three, and a negative count all end in the
  // failed check line under the SRT heading.
  const Case Cases[] = {{"no copy", nullptr, 3}, {"short copy", &Two, 3}, {"negative count", &Two, -1}};
  for (const Case& C : Cases) {
    TReportSource S;
    S.TextLen = 41;
    S.LineCount = 3;
    S.Format = sfSrt;
    S.Lines = C.Lines;
    S.Count = C.Count;
    const TLines Want = {
        "  Текст:",
        "        Размер: 41 байт",
        "        Строк: 3",
        "        Формат субтитров: SRT",
        "",
        "        SRT Info:",
        "            Сбой при проверке текста: сведения о блоках не получены",
    };
    EXPECT_EQ(BuildReportLines(S), Want) << C.Name;
  }
}

}  // namespace
