// The uninstaller's three removal steps (associations, settings, files) and
// its report, over the registry objects of the common library and a file
// system given as an interface.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ExtDataObj.h"

enum TRemoveResult {
  rmRemoved,
  rmFailed,
  rmLink,  // a link that cannot go on its own or leads out of the folder: kept
};

// The file system as the steps see it.
class TUninstFiles {
 public:
  virtual ~TUninstFiles() = default;
  virtual bool FileExists(const std::string& Name) = 0;  // a file of any attributes
  // Deletes the file Name of the program folder Folder (ending with "\"),
  // never what a link leads to: a link goes only on its own, and only when
  // it leads inside Folder; otherwise rmLink, with Target the path it leads
  // to, and nothing is deleted.
  virtual TRemoveResult RemoveFile(const std::string& Name, const std::string& Folder,
                                   std::string& Target) = 0;
  virtual bool DirExists(const std::string& Dir) = 0;
  virtual bool IsDirEmpty(const std::string& Dir) = 0;
  virtual bool RemoveDir(const std::string& Dir) = 0;  // also tells the shell
  // A reparse point (symbolic link, junction): what it points to is not ours.
  virtual bool IsLink(const std::string& Path) = 0;
  // Dir holds the program file as an ordinary file (the folder picker's test).
  virtual bool HoldsProgram(const std::string& Dir) = 0;
  // A relative path made full (from the current folder); one that Windows
  // cannot make full stays as given. False when the full path would lose a
  // letter the code page lacks (Full then holds its '?' form).
  virtual bool FullPath(const std::string& Path, std::string& Full) {
    Full = Path;
    return true;
  }
};

inline constexpr int32_t UninstHelpCount = 32;
extern const char* const UninstProgFiles[2];
extern const char* const UninstHelpFiles[UninstHelpCount];
extern const char* const UninstFolders[3];  // "" is the program folder

inline constexpr char ExstHeader[] = "1) Отмена регистрации файлов: ";
inline constexpr char RegHeader[] = "2) Удаление настроек программы из реестра: ";
inline constexpr char FileHeader[] = "3) Удаление файлов программы: ";
inline constexpr char ReportIndent[] = "     ";

// "C:" or "C:name": a path that depends on drive C's current folder.
bool IsDriveRelative(const std::string& Path);

// The help line for Gone of the 32 resource files removed.
std::string HelpFilesLine(int32_t Gone);
// The summary after the empty line.
std::string SummaryLine(int32_t Failures, bool NoPath);

class TUninstaller {
 public:
  TUninstaller(TExtData* AExtData, TUninstFiles& AFiles) : ExtData(AExtData), Files(AFiles) {}

  std::vector<std::string> Lines;  // the report

  // Step 1: gives back every extension the editor holds, also those the
  // list lacks (backed up below LastExtRegKey, or found under
  // HKEY_CLASSES_ROOT). A registration that cannot be read fails the step.
  bool ClearExst();
  // Step 2: the settings key below HKEY_CURRENT_USER, then the empty keys
  // above it and the backups no longer needed.
  bool ClearReg();
  // Step 3 after its header; D ends with "\".
  bool ClearFile(const std::string& D);
  // The three steps and the summary; Path is the folder as typed, trimmed
  // (empty: the files are left alone).
  void Run(const std::string& Path);

 private:
  TExtData* ExtData;
  TUninstFiles& Files;
  bool AnyRegistered() const;
  void Add(const std::string& S) { Lines.push_back(S); }
};

// The folder to propose: that of the program the editor's open command
// names, else OwnFolder when it holds the program file; else empty.
std::string ProposeProgramFolder(const TExtData& Data, TUninstFiles& Files, const std::string& OwnFolder);
