// Reading and writing text files, and the open/save commands around them:
// how file bytes become editor text, the size limit, the previous-version
// and copy names, the questions' texts and the clipboard file offer.
// The file system is reached only through callbacks; the Win32 half opens,
// reads and writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// ---- Reading ----

// Limit of files read, in bytes: MaxFileSizeKB kept within 1..8000.
int64_t FileSizeLimit(int32_t MaxFileSizeKB);

enum TFileSizeCheck {
  fscRead,    // at most the limit: read without asking
  fscAsk,     // above the limit, at most five times it: ask first
  fscRefuse,  // above five times the limit: refused before reading
};

TFileSizeCheck CheckFileSize(int64_t Size, int32_t MaxFileSizeKB);

// The box text for fscAsk and fscRefuse (empty for fscRead); Name is the
// file's name without folder, Size its size in bytes.
std::string FileSizeMessage(TFileSizeCheck Check, const std::string& Name, int64_t Size);

// Texts of the read and write failures. Name is without folder, Path full.
std::string FileNotFoundMessage(const std::string& Name);
std::string FileOpenErrorMessage(const std::string& Name);
std::string FileReadErrorMessage(const std::string& Name);
std::string SaveFailedMessage(const std::string& Path);

// Why a file is not loaded (the text is then not to be used).
enum TFileRefusal {
  frNone,
  // A zero inside the text: the edit control would end the text there.
  frZeroInside,
  // The mark of an encoding that is not read.
  frUtf16Be,
  frUtf32Le,
  frUtf32Be,
  // Zero bytes that neither UTF-16 LE nor a text of one byte a character
  // explains: another encoding without its mark, or no text at all.
  frNotText,
};

// What decoding found besides the text.
struct TFileDecode {
  TFileRefusal Refusal = frNone;
  // Characters Windows-1251 lacks, and the "?" that now stand for them (two
  // for a character beyond U+FFFF, as the conversion gives).
  size_t Lost = 0;
  size_t LostMarks = 0;
};

// File bytes as read -> editor text. Zero bytes at the end are padding and
// dropped first. UTF-16 LE: behind the mark FF FE (an odd last byte
// ignored), or without it when the bytes are whole units, none of them zero
// and most of them characters of Windows-1251 (an ANSI or UTF-8 text with a
// stray zero fails that). UTF-8 behind its mark becomes Windows-1251 (not in
// a text that came from UTF-16); invalid UTF-8 keeps its bytes less the
// mark; anything else stays byte for byte. Then MendLineBreaks. Any other
// zero inside refuses the file, telling why.
TFileDecode DecodeFileText(std::string& Text);

// "Ошибка! Файл "name" ..." for a refusal, empty for frNone; Name without
// folder.
std::string RefusalMessage(TFileRefusal Refusal, const std::string& Name);

// The box after reading a file whose Count characters became "?", and the
// question before a save over it while the text still holds them.
std::string LostCharsMessage(const std::string& Name, size_t Count);
std::string LostCharsSaveQuestion(const std::string& Name);

// Index of the first lone CR or lone LF, N when every break is CR LF.
size_t FirstLoneLineBreak(const char* P, size_t N);
// Every lone CR and lone LF becomes CR LF, and so do CRs right before an
// LF with it (CR CR LF is one break); other bytes stay. A text whose breaks
// are all CR LF is only scanned up to its end, never copied.
void MendLineBreaks(std::string& Text);

// ---- Writing ----

// The previous version's name: Suffix goes in front of the extension
// (C:\Subs\film.srt, "_before" -> C:\Subs\film_before.srt), or at the end.
std::string BackupFileName(const std::string& FileName, const std::string& Suffix);
// The suffix field's text with blanks trimmed at both ends, "_before" when
// nothing is left (the field is then to show "_before").
std::string BackupSuffix(const std::string& FieldText);

// Copy name number N of FileName: folder + name + "_[копия][" + N with at
// least three digits + "]" + extension.
std::string MakeCopyName(const std::string& FileName, int32_t N);
// The copy name with the smallest N >= 1 that Exists reports free.
std::string FreeCopyName(const std::string& FileName, const std::function<bool(const std::string&)>& Exists);

// ---- Open, save and close commands ----

// Only characters 0..32, or empty: an untitled text like that is dropped
// without the save question.
bool IsBlankText(const std::string& Text);
// "Текст был изменён. Сохранить изменения[ в файл name]?"
std::string SaveQuestionText(const std::string& CurFileName);

// Whether "Сохранить" asks about the missing ".srt" before saving SRT text.
bool NeedSrtExtQuestion(const std::string& Name, bool ExtNotSrtAccepted, bool TextIsSrt);
// LostFormat: "ASS" or "SSA" when the file under Name holds the subtitles
// the text was converted from, which the save would replace; else empty.
std::string SrtExtQuestionText(const std::string& Name, const std::string& LostFormat = "");

// Whether the one file copied in the shell is offered for opening and
// insertion. FindFile: True with the size when a file (not a folder, not a
// system file) of that name exists. InExtList: the extension without its
// dot is in the editor's extension list.
bool ClipFileOffered(const std::string& ClipName, const std::string& CurFileName, int32_t MaxFileSizeKB,
                     const std::function<bool(const std::string& Name, int64_t& Size)>& FindFile,
                     const std::function<bool(const std::string& Ext)>& InExtList);
// Captions of the two menu items for an offered file.
std::string ClipOpenCaption(const std::string& ClipName);
std::string ClipInsertCaption(const std::string& ClipName);
