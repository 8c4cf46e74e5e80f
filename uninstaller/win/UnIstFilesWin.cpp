#include "UnIstFilesWin.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "Sp_ProcsWin.h"
#include "Wide.h"

static DWORD Attributes(const std::string& Name) { return GetFileAttributesW(ToWide(Name).c_str()); }

bool TWinUninstFiles::FileExists(const std::string& Name) {
  const DWORD A = Attributes(Name);
  return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWinUninstFiles::DeleteFile(const std::string& Name) { return DeleteFileW(ToWide(Name).c_str()) != 0; }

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

std::string FullPathOf(const std::string& Path) {
  const std::wstring W = ToWide(Path);
  DWORD N = GetFullPathNameW(W.c_str(), 0, nullptr, nullptr);
  if (!N) return Path;
  std::vector<wchar_t> Buf(N + 1);
  N = GetFullPathNameW(W.c_str(), static_cast<DWORD>(Buf.size()), Buf.data(), nullptr);
  return N && N < Buf.size() ? FromWide(Buf.data(), N) : Path;
}

std::string OwnExeName() {
  std::vector<wchar_t> Buf(MAX_PATH);
  for (;;) {
    const DWORD N = GetModuleFileNameW(nullptr, Buf.data(), static_cast<DWORD>(Buf.size()));
    if (N < Buf.size()) return FromWide(Buf.data(), N);
    Buf.resize(Buf.size() * 2);
  }
}

std::string OwnFolder() {
  const std::string E = OwnExeName();
  const size_t Sep = E.rfind('\\');
  return Sep == std::string::npos ? std::string() : E.substr(0, Sep);
}
