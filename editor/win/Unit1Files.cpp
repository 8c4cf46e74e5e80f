// Reading and writing text files and the File menu's commands of the main
// window.
#include <shlobj.h>

#include <algorithm>
#include <stdexcept>

#include "CmdLineNames.h"
#include "CmdLineNamesWin.h"
#include "Converts.h"
#include "Dialogs.h"
#include "ExtDataObj.h"
#include "ExtDataStart.h"
#include "Unit1FndErr.h"
#include "MainOptWin.h"
#include "MyStrUnit.h"
#include "ReplUnit.h"
#include "SpFilesWin.h"
#include "TextFiles.h"
#include "Unit1Win.h"
#include "Wide.h"

std::string LastOpenFile;
std::string LastSaveFile;
int32_t LastOpenFilterType = 0;
int32_t LastSaveFilterType = 0;
int32_t MaxFileSizeKB = 512;
bool ExtNotSrtAccepted = false;
TSubFormat TextConvertedFrom = sfNone;
std::string TextConvertedFile;
std::string ClipFileName;

// The file whose characters outside Windows-1251 became "?" when it was
// opened, and how many "?" its text had of its own: a save over that file
// asks first while more "?" are left.
static std::string LossyFile;
static size_t LossyOwnMarks = 0;

static std::string SystemErrorText(DWORD Code) {
  wchar_t* buf = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, Code, 0, (LPWSTR)&buf, 0, nullptr);
  std::string s = buf ? FromWide(buf, wcslen(buf)) : std::string();
  if (buf) LocalFree(buf);
  while (!s.empty() && (unsigned char)s.back() <= ' ') s.pop_back();
  if (s.empty()) s = "Системная ошибка " + std::to_string(Code);
  return s;
}

std::string GetMyDocumentsDir() {
  PIDLIST_ABSOLUTE id = nullptr;
  if (FAILED(
          SHGetSpecialFolderLocation(CuemendForm ? CuemendForm->Handle() : nullptr, CSIDL_PERSONAL, &id)) ||
      !id)
    return std::string();
  wchar_t path[MAX_PATH + 1] = {};
  bool ok = SHGetPathFromIDListW(id, path) != 0;
  CoTaskMemFree(id);
  std::string dir;
  if (!ok || !FileNameFromWide(path, wcslen(path), dir)) dir.clear();
  return dir;
}

void StartFileDialogAt(TFileDialogRequest& R, const std::string& File, bool MissingToDocuments) {
  R.InitialDir = ExtractFilePath(File);
  R.FileName = ExtractFileName(File);
  if (MissingToDocuments && !FolderExists(R.InitialDir)) R.InitialDir = GetMyDocumentsDir();
}

bool TCuemendForm::GetTextFromFile(const std::string& FileName, std::string& Text, size_t* LostMarks) {
  Text.clear();
  if (LostMarks) *LostMarks = 0;
  std::string name = ExtractFileName(FileName);
  int64_t size = 0;
  if (!FileExists(FileName, fkPlainFile, &size)) {
    MessageDlg(FileNotFoundMessage(name), mtWarning, mbOK);
    return false;
  }
  TFileSizeCheck check = CheckFileSize(size, MaxFileSizeKB);
  if (check == fscRefuse) {
    MessageDlg(FileSizeMessage(check, name, size), mtError, mbOK);
    return false;
  }
  if (check == fscAsk && MessageDlg(FileSizeMessage(check, name, size), mtWarning, mbOKCancel) != mrOk)
    return false;
  HANDLE h = CreateFileW(FileSysName(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    MessageDlg(FileOpenErrorMessage(name), mtError, mbOK);
    return false;
  }
  // The size may have changed since the lookup: read what the handle says.
  LARGE_INTEGER li;
  bool ok = GetFileSizeEx(h, &li) && li.QuadPart == size;
  if (ok) {
    // Opening hands this buffer to the first whole-text operation's result.
    Text.reserve(OpenedTextRoom((size_t)size));
    Text.resize((size_t)size);
    size_t done = 0;
    while (ok && done < Text.size()) {
      DWORD got = 0, want = (DWORD)std::min<size_t>(Text.size() - done, 1 << 24);
      ok = ReadFile(h, &Text[done], want, &got, nullptr) && got > 0;
      done += got;
    }
  }
  CloseHandle(h);
  if (!ok) {
    Text.clear();
    MessageDlg(FileReadErrorMessage(name), mtError, mbOK);
    return false;
  }
  TFileDecode decoded = DecodeFileText(Text);
  if (decoded.Refusal != frNone) {
    Text.clear();
    MessageDlg(RefusalMessage(decoded.Refusal, name), mtError, mbOK);
    return false;
  }
  if (decoded.Lost > 0) MessageDlg(LostCharsMessage(name, decoded.Lost), mtWarning, mbOK);
  if (LostMarks) *LostMarks = decoded.LostMarks;
  return true;
}

// A new file beside Target, named as a temporary file is and open for
// writing; its name goes to Name. The name is free when it is created: a
// clash tries the next one.
static HANDLE CreateTempBeside(const std::string& Target, std::wstring& Name) {
  std::string dir = ExtractFilePath(Target);
  if (dir.empty()) dir = ".\\";
  const std::wstring folder = FileSysName(dir);
  const unsigned start = (GetTickCount() ^ (GetCurrentProcessId() << 4)) & 0xFFFF;
  for (unsigned i = 0; i < 0x10000; ++i) {
    wchar_t tail[16];
    swprintf(tail, 16, L"cue%X.tmp", (start + i) % 0xFFFF + 1);
    Name = folder + tail;
    HANDLE h =
        CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD e = GetLastError();
    if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) throw std::runtime_error(SystemErrorText(e));
  }
  throw std::runtime_error(SystemErrorText(ERROR_FILE_EXISTS));
}

// Writes Data to Target without ever destroying the only good copy: a
// temporary file in the same folder takes the target's place in one step.
// An existing target is replaced, so that its attributes, security and
// creation time stay (its old version goes to Backup when one is named); a
// new target is a plain move.
static void WriteFileSafely(const std::string& Target, const std::string& Data, const std::string& Backup) {
  std::wstring tmpName;
  HANDLE h = CreateTempBeside(Target, tmpName);
  const wchar_t* tmp = tmpName.c_str();
  DWORD err = 0;
  size_t done = 0;
  while (done < Data.size()) {
    DWORD put = 0, want = (DWORD)std::min<size_t>(Data.size() - done, 1 << 24);
    if (!WriteFile(h, Data.data() + done, want, &put, nullptr) || put == 0) {
      err = GetLastError();
      break;
    }
    done += put;
  }
  if (!err && !FlushFileBuffers(h)) err = GetLastError();
  CloseHandle(h);
  auto fail = [&](DWORD Code) {
    DeleteFileW(tmp);
    throw std::runtime_error(SystemErrorText(Code));
  };
  if (err) fail(err);
  const std::wstring target = FileSysName(Target), backup = FileSysName(Backup);
  const DWORD attrs = GetFileAttributesW(target.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    if (!MoveFileExW(tmp, target.c_str(), MOVEFILE_WRITE_THROUGH)) fail(GetLastError());
    return;
  }
  // A read-only file is replaced only when its old version is kept aside.
  const bool readOnly = (attrs & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly && Backup.empty()) fail(ERROR_ACCESS_DENIED);
  // A file another program holds without sharing cannot be replaced: found
  // out before the replacement starts, which leaves nothing half done.
  HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE && GetLastError() != ERROR_ACCESS_DENIED) fail(GetLastError());
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  // The old version's new name is tried before anything moves: a name it
  // cannot take is told naming it, not as a bare system text.
  if (!Backup.empty()) {
    const bool there = FileExists(backup, fkAnyEntry);
    HANDLE b =
        there ? CreateFileW(backup.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr)
              : CreateFileW(backup.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (b == INVALID_HANDLE_VALUE) {
      const DWORD e = GetLastError();
      DeleteFileW(tmp);
      throw std::runtime_error("Не удалось переименовать предыдущую версию файла в \"" + Backup + "\". " +
                               SystemErrorText(e));
    }
    CloseHandle(b);
  }
  if (readOnly && !SetFileAttributesW(target.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY)) fail(GetLastError());
  if (!ReplaceFileW(target.c_str(), tmp, Backup.empty() ? nullptr : backup.c_str(),
                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    err = GetLastError();
    // Stopped half way: the old version back under its name, or, when it is
    // gone already, the new one.
    if (!FileExists(target, fkAnyEntry)) {
      if (!Backup.empty() && FileExists(backup, fkAnyEntry)) {
        MoveFileExW(backup.c_str(), target.c_str(), 0);
      } else if (FileExists(tmpName, fkAnyEntry) &&
                 MoveFileExW(tmp, target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        SetFileAttributesW(target.c_str(), attrs);
        return;
      }
    }
    if (readOnly) SetFileAttributesW(target.c_str(), attrs);
    fail(err);
  }
  // Not every implementation of the replacement carries the attributes over.
  SetFileAttributesW(target.c_str(), attrs);
  if (readOnly) SetFileAttributesW(backup.c_str(), attrs);
}

bool TCuemendForm::SaveToFileSp(const std::string& FileName, bool KeepPrevious, bool AsCopy) {
  TWaitCursor Wait;
  std::string target = FileName;
  if (AsCopy && !CurFileName.empty())
    target = FreeCopyName(SaveProposalName(), [](const std::string& N) { return FileExists(N, fkAnyEntry); });
  if (target.empty() || AsCopy) {
    TFileDialogRequest r;
    r.Save = true;
    StartFileDialogAt(r, target.empty() ? LastSaveFile : target, true);
    int32_t kinds = 0;
    r.Filter = EditorDialogFilter(kinds);
    r.FilterIndex = FilterIndexForFile(kinds, (uint16_t)LastSaveFilterType, r.FileName, r.Filter);
    // Any existing name chosen asks before overwriting; the proposed free
    // copy name never brings the prompt, a name typed over it may.
    r.OverwritePrompt = true;
    if (!Seam().FileDialog(r)) return false;
    LastSaveFilterType = FilterKindOfIndex(kinds, r.FilterIndex);
    LastSaveFile = r.FileName;
  } else {
    LastSaveFile = target;
  }
  std::string backup;
  if (KeepPrevious && FileExists(LastSaveFile, fkPlainFile)) {
    std::string suffix = BackupSuffix(MainOptForm1 ? MainOptForm1->Edit3->Text() : std::string());
    if (MainOptForm1 && MainOptForm1->Edit3->Text() != suffix) MainOptForm1->Edit3->SetText(suffix);
    backup = BackupFileName(LastSaveFile, suffix);
  }
  const std::string text = Memo1->Text();
  const bool overLossy = !LossyFile.empty() && SameTextFast(LastSaveFile, LossyFile);
  if (overLossy && size_t(std::count(text.begin(), text.end(), '?')) > LossyOwnMarks &&
      MessageDlg(LostCharsSaveQuestion(ExtractFileName(LossyFile)), mtWarning, mbYesNo, mrNo) != mrYes)
    return false;
  try {
    WriteFileSafely(LastSaveFile, text, backup);
    // What the "?" stood for is gone from the file now: nothing more to ask.
    if (overLossy) LossyFile.clear();
    if (!AsCopy) {
      CurFileName = LastSaveFile;
      SetCaption(LastSaveFile);
      TextModified = false;
    }
  } catch (const std::exception& e) {
    // The box names the file and says that nothing was saved before the
    // system's reason.
    const std::string failed = SaveFailedMessage(LastSaveFile);
    SetMessLikeLast(failed, 1);
    const std::string why = e.what();
    throw std::runtime_error(why.empty() ? failed : failed + " " + why);
  } catch (...) {
    SetMessLikeLast(SaveFailedMessage(LastSaveFile), 1);
    throw;
  }
  MessageBeepSp(0);
  return true;
}

bool TCuemendForm::AskForSave() {
  if (!TextModified) return true;
  if (CurFileName.empty() && IsBlankText(Memo1->Text())) return true;
  int a = MessageDlg(SaveQuestionText(CurFileName), mtWarning, mbYesNoCancel);
  if (a == mrNo) return true;
  if (a != mrYes) return false;
  if (CurFileName.empty()) return SaveToFileSp("", KeepPreviousOption(), false);
  return SaveOpend();
}

bool TCuemendForm::KeepPreviousOption() const { return MainOptForm1 && MainOptForm1->CheckBox6->Checked(); }

bool TCuemendForm::SaveOpend() {
  std::string name = CurFileName;
  if (NeedSrtExtQuestion(name, ExtNotSrtAccepted, CurrentFormat() == sfSrt)) {
    // Over the ASS/SSA file the text came from, Enter must not replace it.
    const TSubFormat lost = ConvertedFromFormat();
    int a = MessageDlg(SrtExtQuestionText(name, lost == sfNone ? "" : FormatName(lost, false)),
                       mtConfirmation, mbYesNoCancel, lost == sfNone ? 0 : mrNo);
    if (a == mrYes) {
      ExtNotSrtAccepted = true;
    } else if (a == mrNo) {
      LastSaveFile = ChangeFileExt(name, ".srt");
      name.clear();
    } else {
      return false;
    }
  }
  return SaveToFileSp(name, KeepPreviousOption(), false);
}

bool TCuemendForm::OpenFromFile(const std::string& FileName) {
  TWaitCursor Wait;
  if (!AskForSave()) return false;
  if (FileExists(FileName, fkPlainFile)) {
    LastOpenFile = FileName;
  } else {
    TFileDialogRequest r;
    StartFileDialogAt(r, LastOpenFile, false);
    int32_t kinds = 0;
    r.Filter = EditorDialogFilter(kinds);
    r.FilterIndex = FilterIndexForFile(kinds, (uint16_t)LastOpenFilterType, LastOpenFile, r.Filter);
    if (!Seam().FileDialog(r)) return false;
    LastOpenFilterType = FilterKindOfIndex(kinds, r.FilterIndex);
    LastOpenFile = r.FileName;
  }
  std::string text;
  size_t lostMarks = 0;
  if (!GetTextFromFile(LastOpenFile, text, &lostMarks)) {
    MessageBeepSp(0);
    return false;
  }
  uint8_t mode = MainOptForm1 ? MainOptForm1->GetKonvType() : 0;
  TSubFormat fmt = mode == 2 ? sfNone : DetectFormat(text);
  if (fmt == sfAss || fmt == sfSsa) {
    std::string ext = ExtractFileExt(LastOpenFile);
    std::string bare = ext.empty() ? ext : ext.substr(1);
    int answer = mrYes;
    if (SameTextFast(bare, FormatName(fmt, false))) {
      if (mode == 1)
        answer = MessageDlg("Внимание! Открываемый файл имеет расширение \"" + ext +
                                "\". Хотите сконвертировать его содержимое в формат srt?",
                            mtConfirmation, mbYesNoCancel);
    } else {
      answer = MessageDlg("Внимание! Содержимое открываемого файла \"" + ExtractFileName(LastOpenFile) +
                              "\" опознано как субтитры формата \"" + FormatName(fmt, false) +
                              "\". Хотите сконвертировать его содержимое в формат srt?",
                          mtConfirmation, mbYesNoCancel);
    }
    if (answer == mrYes)
      LoadConverted(text, fmt);
    else if (answer == mrNo)
      LoadPlain(text);
    else
      return false;
  } else {
    LoadPlain(text);
  }
  // The editor holds the text now: its buffer, touched by the reading, is
  // where the first operation's result goes.
  TextWork.TextOpened(std::move(text));
  ForgetFullUndo();
  LossyFile.clear();
  if (lostMarks > 0) {
    const std::string shown = Memo1->Text();
    const size_t marks = std::count(shown.begin(), shown.end(), '?');
    LossyFile = LastOpenFile;
    LossyOwnMarks = marks - std::min(marks, lostMarks);
  }
  CurFileName = LastOpenFile;
  if (FindErr) FindErr->Reset(true);
  ExtNotSrtAccepted = false;
  FormatStale = true;
  CurrentFormat();
  Memo1->Select(0, 0);
  Memo1->ScrollCaret();
  SetStatus();
  SetCaption(LastOpenFile);
  MessageBeepSp(0);
  return true;
}

void TCuemendForm::LoadPlain(const std::string& Text) {
  ClearMess();
  TextConvertedFrom = sfNone;
  Memo1->SetText(Text);
  Memo1->ClearUndo();
  TextModified = false;
}

// The text as read, then its SRT form as one undoable replacement.
void TCuemendForm::LoadConverted(const std::string& Text, TSubFormat Format) {
  ClearMess();
  Memo1->BeginUpdate();
  Memo1->SetText(Text);
  Memo1->ClearUndo();
  TextModified = false;
  std::string srt = TextWork.TakeResult();
  TResultReturn Back(TextWork, srt);
  PrepareResult(srt, Text.size());
  TConvertReport report = ConvertAssToSrt(Text, FormatName(Format, true), srt);
  // Nothing converted: the text stays as read rather than becoming empty.
  TextConvertedFrom = report.Blocks > 0 ? Format : sfNone;
  TextConvertedFile = LastOpenFile;
  if (report.Blocks > 0) {
    Memo1->SelectAll();
    Memo1->SetSelText(srt, true);
  }
  Memo1->EndUpdate();
  ShowMess(report.Mess, report.Kind, false);
}

void TCuemendForm::SetFormFileMenu() {
  N23->Visible = false;
  if (MenuItem11) MenuItem11->Visible = false;
  ClipFileName.clear();
  std::string s;
  GetClipboardFileName(s);
  bool offered = ClipFileOffered(
      s, CurFileName, MaxFileSizeKB,
      [](const std::string& N, int64_t& Size) { return FileExists(N, fkPlainFile, &Size); },
      [](const std::string& Ext) { return ExtData && ExtData->FindExt(Ext) != nullptr; });
  if (!offered) return;
  ClipFileName = s;
  N23->Caption = ClipOpenCaption(s);
  N23->Visible = true;
  if (MenuItem11) {
    MenuItem11->Caption = ClipInsertCaption(s);
    MenuItem11->Visible = true;
  }
}

void TCuemendForm::N2Click(TObject*) { OpenFromFile(""); }

void TCuemendForm::N23Click(TObject*) {
  if (FileExists(ClipFileName, fkPlainFile)) OpenFromFile(ClipFileName);
}

void TCuemendForm::N4Click(TObject*) { SaveOpend(); }

TSubFormat TCuemendForm::ConvertedFromFormat() {
  if (TextConvertedFrom == sfNone || CurFileName.empty() || !SameTextFast(CurFileName, TextConvertedFile) ||
      CurrentFormat() != sfSrt)
    return sfNone;
  return TextConvertedFrom;
}

std::string TCuemendForm::SaveProposalName() {
  return ConvertedFromFormat() == sfNone ? CurFileName : ChangeFileExt(CurFileName, ".srt");
}

void TCuemendForm::N5Click(TObject*) {
  if (FileExists(CurFileName, fkPlainFile)) LastSaveFile = SaveProposalName();
  SaveToFileSp("", false, false);
}

void TCuemendForm::N59Click(TObject*) { SaveToFileSp("", false, true); }

void TCuemendForm::OpenCmdLineFile(const wchar_t* CmdLine) {
  std::string s, refused;
  GetCmdLineFile(CmdLine, s, &refused);
  if (!refused.empty())
    MessageDlg(FileNameOutsideCodePageMessage(refused), mtError, mbOK);
  else if (!s.empty() && FileExists(s, fkPlainFile))
    OpenFromFile(s);
}
