#include "TextFiles.h"

#include <algorithm>
#include <cstring>

#include "CmdLineNames.h"
#include "Cp1251.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"

namespace {

const int32_t MinFileSizeKB = 1;
const int32_t MaxFileSizeKBLimit = 8000;

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

// High bit set in exactly the zero bytes of X.
inline uint64_t ZeroBytes(uint64_t X) {
  const uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  return ~(((X & Low7) + Low7) | X | Low7);
}

}  // namespace

// ---- Reading ----

int64_t FileSizeLimit(int32_t MaxFileSizeKB) {
  int32_t KB = MaxFileSizeKB;
  if (KB < MinFileSizeKB) KB = MinFileSizeKB;
  if (KB > MaxFileSizeKBLimit) KB = MaxFileSizeKBLimit;
  return int64_t(KB) * 1024;
}

TFileSizeCheck CheckFileSize(int64_t Size, int32_t MaxFileSizeKB) {
  const int64_t Limit = FileSizeLimit(MaxFileSizeKB);
  if (Size <= Limit) return fscRead;
  return Size > 5 * Limit ? fscRefuse : fscAsk;
}

std::string FileSizeMessage(TFileSizeCheck Check, const std::string& Name, int64_t Size) {
  if (Check == fscRead) return std::string();
  std::string SizeText;
  SizeToText(1, SizeText, Size);
  std::string S = "Внимание! Файл " + Quoted(Name) + " имеет слишком большой размер";
  if (!SizeText.empty()) S += " (" + SizeText + ")";
  if (Check == fscRefuse)
    return S +
           " и вряд ли является файлом субтитров. Загрузка отменена! (Чтобы изменить "
           "максимально допустимый размер открываемых файлов, зайдите в меню \"Настройки\" > "
           "\"Программа\" и задайте желаемое значение размера в поле \"Max\".)";
  return S + " и возможно не является файлом субтитров. Всё равно хотите открыть файл?";
}

std::string FileNotFoundMessage(const std::string& Name) { return "Файл " + Name + " не найден!"; }

std::string FileOpenErrorMessage(const std::string& Name) {
  return "Ошибка! Не удалось открыть файл " + Quoted(Name) + "!";
}

std::string FileReadErrorMessage(const std::string& Name) {
  return "Ошибка при чтении из файла " + Quoted(Name) + "!";
}

std::string SaveFailedMessage(const std::string& Path) {
  return "Сбой при поптыке сохранения файла " + Quoted(Path) + ".";
}

std::string RefusalMessage(TFileRefusal Refusal, const std::string& Name) {
  const std::string Head = "Ошибка! Файл " + Quoted(Name);
  const char* Encoding = Refusal == frUtf16Be   ? "UTF-16 BE"
                         : Refusal == frUtf32Le ? "UTF-32 LE"
                                                : "UTF-32 BE";
  switch (Refusal) {
    case frNone:
      return std::string();
    case frZeroInside:
      return Head +
             " содержит нулевые символы внутри текста: текст после первого из них был бы потерян. Загрузка "
             "отменена!";
    case frNotText:
      return Head + " не является текстом в поддерживаемой кодировке. Загрузка отменена!";
    default:
      return Head + " записан в кодировке " + Encoding + ", которая не поддерживается. Загрузка отменена!";
  }
}

std::string LostCharsMessage(const std::string& Name, size_t Count) {
  return "Внимание! Некоторые символы файла " + Quoted(Name) +
         " отсутствуют в кодировке Windows-1251 и заменены знаком \"?\" (число таких символов: " +
         std::to_string(Count) + "). При сохранении текста в этот файл они будут утрачены.";
}

std::string LostCharsSaveQuestion(const std::string& Name) {
  return "Внимание! Текст содержит знаки \"?\", которыми при открытии файла " + Quoted(Name) +
         " были заменены символы, отсутствующие в кодировке Windows-1251. При сохранении в этот файл эти "
         "символы будут утрачены. Всё равно хотите выполнить сохранение?";
}

namespace {

inline unsigned Unit16(const char* P, size_t I) {
  return static_cast<unsigned char>(P[2 * I]) | unsigned(static_cast<unsigned char>(P[2 * I + 1])) << 8;
}

// Units little-endian units at P -> Windows-1251, counting what is lost.
std::string DecodeUtf16(const char* P, size_t Units, TFileDecode& R) {
  std::string S = Utf16LeToCp1251(P, Units);
  bool PairOpen = false;  // the unit before was a counted high surrogate
  for (size_t I = 0; I < Units; ++I) {
    const unsigned U = S[I] == '?' ? Unit16(P, I) : '?';
    if (U == '?') {
      PairOpen = false;
      continue;
    }
    ++R.LostMarks;
    const bool Low = U >= 0xDC00 && U <= 0xDFFF;
    if (!(Low && PairOpen)) ++R.Lost;
    PairOpen = U >= 0xD800 && U <= 0xDBFF;
  }
  return S;
}

bool HasZeroUnit(const char* P, size_t Units) {
  for (size_t I = 0; I < Units; ++I)
    if (Unit16(P, I) == 0) return true;
  return false;
}

const char Utf8Mark[] = "\xEF\xBB\xBF";

bool StartsWith(const char* P, size_t L, const char* Mark, size_t K) {
  return L >= K && std::memcmp(P, Mark, K) == 0;
}

// Whole 32-bit units whose byte High is zero and byte Plane at most 0x10:
// code points up to U+10FFFF.
bool IsUtf32(const char* P, size_t L, size_t High, size_t Plane) {
  if (L % 4 != 0) return false;
  for (size_t I = 0; I < L; I += 4)
    if (P[I + High] != 0 || static_cast<unsigned char>(P[I + Plane]) > 0x10) return false;
  return true;
}

// A text of one byte a character with zero bytes in it: no control
// characters but TAB, LF, FF and CR, and the zeros do not stand on both
// sides of many of its characters, as in a text of wider units.
bool IsByteTextWithZeros(const char* P, size_t N) {
  size_t Chars = 0, Lone = 0;
  for (size_t I = 0; I < N; ++I) {
    const unsigned char C = static_cast<unsigned char>(P[I]);
    if (C == 0) continue;
    if (C < 32 && C != '\t' && C != '\n' && C != '\f' && C != '\r') return false;
    ++Chars;
    Lone += I > 0 && P[I - 1] == 0 && I + 1 < N && P[I + 1] == 0;
  }
  return 4 * Lone < Chars;
}

// Why the L bytes at P (N of them before the zeros at the end) with a zero
// inside are refused: the mark of an encoding that is not read, zero
// characters in a text of one that is, or neither. Utf16: the bytes read as
// UTF-16 LE, zero units aside, are a text.
TFileRefusal ZeroRefusal(const char* P, size_t L, size_t N, bool Utf16) {
  if (StartsWith(P, L, "\xFF\xFE\0\0", 4) && IsUtf32(P, L, 3, 2)) return frUtf32Le;
  if (StartsWith(P, L, "\0\0\xFE\xFF", 4) && IsUtf32(P, L, 0, 1)) return frUtf32Be;
  if (StartsWith(P, L, "\xFE\xFF", 2) && L % 2 == 0) return frUtf16Be;
  if (StartsWith(P, L, "\xFF\xFE", 2) || StartsWith(P, L, Utf8Mark, 3)) return frZeroInside;
  // UTF-32 LE without its mark would also pass for UTF-16 with zero units.
  if (IsUtf32(P, L, 3, 2)) return frNotText;
  return Utf16 || IsByteTextWithZeros(P, N) ? frZeroInside : frNotText;
}

}  // namespace

TFileDecode DecodeFileText(std::string& Text) {
  TFileDecode R;
  const size_t L = Text.size();
  size_t N = L;
  while (N > 0 && Text[N - 1] == '\0') --N;
  const bool Stripped = N < L;
  const char* P = Text.data();
  const bool ZeroLeft = std::memchr(P, 0, N) != nullptr;
  // Units of the UTF-16 reading: a stripped zero may have been the high half
  // of the last one; an odd byte of a file that ended without zeros is not
  // part of any.
  const size_t Units = Stripped ? (N + 1) / 2 : N / 2;
  const bool Mark = N >= 2 && static_cast<unsigned char>(P[0]) == 0xFF &&
                    static_cast<unsigned char>(P[1]) == 0xFE && (L % 2 == 0 || Stripped || ZeroLeft);
  // A text that came from UTF-16 is final: its first characters may look
  // like the UTF-8 mark in the page, and they stay.
  bool Wide = true;
  if (Mark) {
    if (HasZeroUnit(P + 2, Units - 1)) {
      R.Refusal = ZeroRefusal(P, L, N, true);
      return R;
    }
    Text = DecodeUtf16(P + 2, Units - 1, R);
  } else if (ZeroLeft) {
    // Without the mark only a text that plainly is UTF-16 is taken as it:
    // whole units, none of them zero, most of them characters of the page.
    // A stray zero in an ANSI or UTF-8 text fails that.
    TFileDecode U;
    std::string S;
    size_t Zeros = 0;
    bool Utf16 = Text.compare(0, 3, Utf8Mark) != 0 && (Stripped || L % 2 == 0);
    if (Utf16) {
      S = DecodeUtf16(P, Units, U);
      Zeros = size_t(std::count(S.begin(), S.end(), '\0'));
      Utf16 = 2 * U.LostMarks < Units - Zeros;
    }
    if (!Utf16 || Zeros > 0) {
      R.Refusal = ZeroRefusal(P, L, N, Utf16);
      return R;
    }
    Text.swap(S);
    R = U;
  } else {
    Text.resize(N);
    Wide = false;
  }
  if (!Wide && Text.compare(0, 3, Utf8Mark) == 0) {
    std::string Decoded;
    if (Utf8ToCp1251(Text.data() + 3, Text.size() - 3, Decoded)) {
      // Every "?" the decoding adds stands for a lost character, two of them
      // for each four-byte sequence.
      size_t Before = 0, Four = 0;
      for (size_t I = 3; I < Text.size(); ++I) {
        const unsigned char C = static_cast<unsigned char>(Text[I]);
        Before += C == '?';
        Four += C >= 0xF0;
      }
      size_t After = 0;
      for (char C : Decoded) After += C == '?';
      R.LostMarks += After - Before;
      R.Lost += After - Before - Four;
      Text.swap(Decoded);
    } else {
      Text.erase(0, 3);
    }
  }
  if (std::memchr(Text.data(), 0, Text.size())) {
    R.Refusal = frZeroInside;
    return R;
  }
  MendLineBreaks(Text);
  return R;
}

size_t FirstLoneLineBreak(const char* P, size_t N) {
  if (N == 0) return 0;
  if (P[0] == '\n') return 0;
  // A byte is LF exactly when the byte before it is CR, or a break is lone.
  // Eight bytes at a time against the same eight shifted by one.
  const uint64_t Lfs = 0x0A0A0A0A0A0A0A0Aull, Crs = 0x0D0D0D0D0D0D0D0Dull;
  size_t I = 1;
  for (; I + 8 <= N; I += 8) {
    uint64_t Cur, Prev;
    std::memcpy(&Cur, P + I, 8);
    std::memcpy(&Prev, P + I - 1, 8);
    if (ZeroBytes(Cur ^ Lfs) != ZeroBytes(Prev ^ Crs)) break;
  }
  for (; I < N; ++I)
    if ((P[I] == '\n') != (P[I - 1] == '\r')) return P[I] == '\n' ? I : I - 1;
  return P[N - 1] == '\r' ? N - 1 : N;
}

void MendLineBreaks(std::string& Text) {
  const char* P = Text.data();
  const size_t N = Text.size();
  size_t I = FirstLoneLineBreak(P, N);
  if (I == N) return;
  std::string Out;
  Out.reserve(N + (N - I) / 8 + 2);
  Out.append(P, I);
  while (I < N) {
    // Copy up to the next break in one piece.
    size_t J = I;
    while (J < N && P[J] != '\r' && P[J] != '\n') ++J;
    Out.append(P + I, J - I);
    if (J == N) break;
    // CRs right before an LF are one break with it: a CR LF text converted
    // once more (or more often) has CR CR LF.
    size_t K = J;
    while (K < N && P[K] == '\r') ++K;
    if (K < N && P[K] == '\n') {
      Out += "\r\n";
      I = K + 1;
    } else {
      for (; J < K; ++J) Out += "\r\n";  // lone CRs, a break each
      I = K;
    }
  }
  Text.swap(Out);
}

// ---- Writing ----

std::string BackupFileName(const std::string& FileName, const std::string& Suffix) {
  const std::string Ext = ExtractFileExt(FileName);
  return FileName.substr(0, FileName.size() - Ext.size()) + Suffix + Ext;
}

std::string BackupSuffix(const std::string& FieldText) {
  std::string S = FieldText;
  TrimBlanks(S);
  return S.empty() ? std::string("_before") : S;
}

std::string MakeCopyName(const std::string& FileName, int32_t N) {
  const std::string Ext = ExtractFileExt(FileName);
  const std::string Name = ExtractFileName(FileName);
  std::string Number;
  IntToStrZero(N, 3, Number);
  return ExtractFilePath(FileName) + Name.substr(0, Name.size() - Ext.size()) + "_[копия][" + Number + "]" +
         Ext;
}

std::string FreeCopyName(const std::string& FileName, const std::function<bool(const std::string&)>& Exists) {
  std::string S;
  for (int32_t N = 1;; ++N) {
    S = MakeCopyName(FileName, N);
    if (!Exists(S) || N == INT32_MAX) return S;
  }
}

// ---- Open, save and close commands ----

bool IsBlankText(const std::string& Text) {
  for (unsigned char C : Text)
    if (C > 32) return false;
  return true;
}

std::string SaveQuestionText(const std::string& CurFileName) {
  std::string S = "Текст был изменён. Сохранить изменения";
  if (!CurFileName.empty()) S += " в файл " + ExtractFileName(CurFileName);
  return S + "?";
}

bool NeedSrtExtQuestion(const std::string& Name, bool ExtNotSrtAccepted, bool TextIsSrt) {
  return !Name.empty() && !ExtNotSrtAccepted && !SameTextFast(ExtractFileExt(Name), ".srt") && TextIsSrt;
}

std::string SrtExtQuestionText(const std::string& Name, const std::string& LostFormat) {
  const std::string Ext = ExtractFileExt(Name);
  const char* X = Ext.size() <= 1 ? " не имеет расширения" : "имеет расширение, отличное от";
  std::string S = "Вы пытаетесь сохранить текст субтитров в файл " + Quoted(ExtractFileName(Name)) +
                  " имя которого " + X + " \".srt\".";
  if (!LostFormat.empty()) S += " Субтитры " + LostFormat + " этого файла будут заменены текстом srt.";
  return S + " Всё равно хотите выполнить сохранение именно в этот файл?";
}

bool ClipFileOffered(const std::string& ClipName, const std::string& CurFileName, int32_t MaxFileSizeKB,
                     const std::function<bool(const std::string& Name, int64_t& Size)>& FindFile,
                     const std::function<bool(const std::string& Ext)>& InExtList) {
  if (ClipName.empty() || SameTextFast(ClipName, CurFileName)) return false;
  int64_t Size = 0;
  if (!FindFile(ClipName, Size) || Size > FileSizeLimit(MaxFileSizeKB)) return false;
  const std::string Ext = ExtractFileExt(ClipName);
  if (Ext.size() <= 1) return false;
  return SameTextFast(Ext, ".srt") || InExtList(Ext.substr(1));
}

std::string ClipOpenCaption(const std::string& ClipName) {
  return "Открыть файл " + Quoted(ExtractFileName(ClipName));
}

std::string ClipInsertCaption(const std::string& ClipName) {
  return "Вставить из " + Quoted(ExtractFileName(ClipName));
}
