#include "TextFiles.h"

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

std::string FileNotFoundMessage(const std::string& Name) {
  return "Файл " + Name + " не найден!";
}

std::string FileOpenErrorMessage(const std::string& Name) {
  return "Ошибка! Не удалось открыть файл " + Quoted(Name) + "!";
}

std::string FileReadErrorMessage(const std::string& Name) {
  return "Ошибка при чтении из файла " + Quoted(Name) + "!";
}

std::string SaveFailedMessage(const std::string& Path) {
  return "Сбой при поптыке сохранения файла " + Quoted(Path) + ".";
}

bool IsUtf16LeBom(const std::string& Bytes) {
  return Bytes.size() >= 2 && Bytes.size() % 2 == 0 &&
         static_cast<unsigned char>(Bytes[0]) == 0xFF &&
         static_cast<unsigned char>(Bytes[1]) == 0xFE;
}

bool IsUtf16LeText(const std::string& Bytes) {
  return (Bytes.size() > 1 && std::memchr(Bytes.data(), 0, Bytes.size() - 1) != nullptr) ||
         IsUtf16LeBom(Bytes);
}

std::string ZeroCharsMessage(const std::string& Name) {
  return "Ошибка! Файл " + Quoted(Name) +
         " содержит нулевые символы внутри текста: текст после первого из них был бы потерян. Загрузка отменена!";
}

TZeroChars DecodeFileText(std::string& Text) {
  if (IsUtf16LeText(Text)) {
    const size_t Skip = IsUtf16LeBom(Text) ? 1 : 0;
    Text = Utf16LeToCp1251(Text.data() + 2 * Skip, Text.size() / 2 - Skip);
  }
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    std::string Decoded;
    if (Utf8ToCp1251(Text.data() + 3, Text.size() - 3, Decoded))
      Text.swap(Decoded);
    else
      Text.erase(0, 3);
  }
  TZeroChars Zeros = zcNone;
  const size_t Last = Text.find_last_not_of('\0');
  const size_t Keep = Last == std::string::npos ? 0 : Last + 1;
  if (Keep < Text.size()) {
    Text.resize(Keep);
    Zeros = zcDropped;
  }
  if (std::memchr(Text.data(), 0, Text.size())) return zcInside;
  MendLineBreaks(Text);
  return Zeros;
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
    Out += "\r\n";
    I = (P[J] == '\r' && J + 1 < N && P[J + 1] == '\n') ? J + 2 : J + 1;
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
  return ExtractFilePath(FileName) + Name.substr(0, Name.size() - Ext.size()) + "_[копия][" +
         Number + "]" + Ext;
}

std::string FreeCopyName(const std::string& FileName,
                         const std::function<bool(const std::string&)>& Exists) {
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
  return !Name.empty() && !ExtNotSrtAccepted && !SameTextFast(ExtractFileExt(Name), ".srt") &&
         TextIsSrt;
}

std::string SrtExtQuestionText(const std::string& Name) {
  const std::string Ext = ExtractFileExt(Name);
  const char* X = Ext.size() <= 1 ? " не имеет расширения" : "имеет расширение, отличное от";
  return "Вы пытаетесь сохранить текст субтитров в файл " + Quoted(ExtractFileName(Name)) +
         " имя которого " + X +
         " \".srt\". Всё равно хотите выполнить сохранение именно в этот файл?";
}

bool ClipFileOffered(const std::string& ClipName, const std::string& CurFileName,
                     int32_t MaxFileSizeKB,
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
