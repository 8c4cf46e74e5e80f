#include "UnIstFilesWin.h"

#include <windows.h>
#include <shlobj.h>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "MySelDir.h"
#include "SpFilesWin.h"
#include "Wide.h"

// A '?' stands for a letter the code page lacks: such a name is nobody's.
static DWORD Attributes(const std::string& Name) {
  return HasWildcard(Name) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(ToWide(Name).c_str());
}

bool TWinUninstFiles::FileExists(const std::string& Name) {
  const DWORD A = Attributes(Name);
  return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWinUninstFiles::RemoveFile(const std::string& Name) {
  return !HasWildcard(Name) && DeleteFileW(ToWide(Name).c_str()) != 0;
}

bool TWinUninstFiles::DirExists(const std::string& Dir) {
  const DWORD A = Attributes(Dir);
  return A != INVALID_FILE_ATTRIBUTES && (A & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWinUninstFiles::IsDirEmpty(const std::string& Dir) { return ::IsDirEmpty(Dir); }

bool TWinUninstFiles::RemoveDir(const std::string& Dir) {
  const std::wstring W = ToWide(Dir);
  if (!RemoveDirectoryW(W.c_str())) return false;
  SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW, W.c_str(), nullptr);
  return true;
}

bool TWinUninstFiles::IsLink(const std::string& Path) {
  const DWORD A = Attributes(Path);
  return A != INVALID_FILE_ATTRIBUTES && (A & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool TWinUninstFiles::HoldsProgram(const std::string& Dir) { return FindIn(Dir, ProgExeName); }

std::string TWinUninstFiles::FullPath(const std::string& Path) { return FullPathOf(Path); }
