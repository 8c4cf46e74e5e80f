#include "UnIstFilesWin.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "MySelDir.h"
#include "SpFilesWin.h"
#include "Wide.h"

// A '?' stands for a letter the code page lacks: such a name is nobody's.
static DWORD Attributes(const std::string& Name) {
  return HasWildcard(Name) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(FileSysName(Name).c_str());
}

bool TWinUninstFiles::FileExists(const std::string& Name) { return ::FileExists(Name, fkFile); }

static bool SameText(const std::wstring& A, const std::wstring& B) {
  return CompareStringOrdinal(A.data(), static_cast<int>(A.size()), B.data(), static_cast<int>(B.size()),
                              TRUE) == CSTR_EQUAL;
}

// Wine cannot tell the final path of a file deeper than MAX_PATH. The name
// on its volume still can be told: when it is the full path Opened without
// the drive, on that drive's volume, no link lay on the way and that is
// the final path; anything else cannot be told.
static std::wstring UnlinkedPath(HANDLE H, const std::wstring& Opened) {
  if (Opened.size() < 4 || Opened[1] != L':' || Opened[2] != L'\\') return std::wstring();
  std::vector<char> B(sizeof(FILE_NAME_INFO) + (Opened.size() + 1) * sizeof(wchar_t));
  BY_HANDLE_FILE_INFORMATION I = {};
  DWORD Serial = 0;
  if (!GetFileInformationByHandleEx(H, FileNameInfo, B.data(), static_cast<DWORD>(B.size())) ||
      !GetFileInformationByHandle(H, &I) ||
      !GetVolumeInformationW(Opened.substr(0, 3).c_str(), nullptr, 0, &Serial, nullptr, nullptr, nullptr,
                             0) ||
      Serial != I.dwVolumeSerialNumber)
    return std::wstring();
  const auto* N = reinterpret_cast<const FILE_NAME_INFO*>(B.data());
  std::wstring Name(N->FileName, N->FileNameLength / sizeof(wchar_t));
  while (Name.size() > 1 && Name.back() == L'\\') Name.pop_back();
  std::wstring Own = Opened.substr(2);
  while (Own.size() > 1 && Own.back() == L'\\') Own.pop_back();
  return SameText(Name, Own) ? Opened.substr(0, 2) + Name : std::wstring();
}

// The path a handle's file has, after every link on the way, as the user
// writes it (no "\\?\" prefix); empty when it cannot be told.
static std::wstring FinalPath(HANDLE H, const std::wstring& Opened) {
  std::vector<wchar_t> B(MAX_PATH + 1);
  for (;;) {
    const DWORD N =
        GetFinalPathNameByHandleW(H, B.data(), static_cast<DWORD>(B.size()), FILE_NAME_NORMALIZED);
    if (N == 0) return GetLastError() == ERROR_MORE_DATA ? UnlinkedPath(H, Opened) : std::wstring();
    if (N < B.size()) {
      std::wstring S(B.data(), N);
      if (S.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\" + S.substr(7);
      if (S.compare(0, 4, L"\\\\?\\") == 0) return S.substr(4);
      return S;
    }
    B.resize(N + 1);
  }
}

// W in the form Windows takes (FileSysName); the path compared with what a
// handle tells stays the plain one.
static HANDLE OpenForInfo(const std::wstring& W, DWORD Access, DWORD Flags) {
  return CreateFileW(W.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | Flags, nullptr);
}

// A link may point anywhere, and the plain deletion of a file link can take
// its target with it (so it does under Wine, which shows such a link as an
// ordinary file): the file is opened without following links and deleted
// through that handle, and only when its final path is its own one, or when
// it is a link that handle holds on its own, leading inside the folder.
TRemoveResult TWinUninstFiles::RemoveFile(const std::string& Name, const std::string& Folder,
                                          std::string& Target) {
  Target.clear();
  if (HasWildcard(Name) || HasWildcard(Folder) || Name.size() <= Folder.size()) return rmFailed;
  std::wstring Base;
  {
    const std::wstring F = ToWide(Folder);
    HANDLE Dir = OpenForInfo(FileSysName(Folder), FILE_READ_ATTRIBUTES, 0);
    if (Dir == INVALID_HANDLE_VALUE) return rmFailed;
    Base = FinalPath(Dir, F);
    CloseHandle(Dir);
  }
  if (Base.empty()) return rmFailed;
  if (Base.back() != L'\\') Base += L'\\';
  const std::wstring W = ToWide(Name), Long = FileSysName(Name);
  HANDLE Own = OpenForInfo(Long, DELETE | FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT);
  if (Own == INVALID_HANDLE_VALUE) return rmFailed;
  TRemoveResult R = rmFailed;
  BY_HANDLE_FILE_INFORMATION A = {}, B = {};
  HANDLE Led = OpenForInfo(Long, FILE_READ_ATTRIBUTES, 0);
  if (Led != INVALID_HANDLE_VALUE && GetFileInformationByHandle(Own, &A) &&
      GetFileInformationByHandle(Led, &B)) {
    const bool Alone = A.dwVolumeSerialNumber != B.dwVolumeSerialNumber ||
                       A.nFileIndexHigh != B.nFileIndexHigh || A.nFileIndexLow != B.nFileIndexLow;
    const std::wstring To = FinalPath(Led, W);
    const bool Inside = To.size() > Base.size() && SameText(To.substr(0, Base.size()), Base);
    if (!To.empty() && !SameText(To, Base + ToWide(Name.substr(Folder.size()))) && (!Alone || !Inside)) {
      Target = FromWide(To);
      R = rmLink;
    } else if (!To.empty()) {
      R = rmFailed;
      FILE_DISPOSITION_INFO D = {TRUE};
      if (SetFileInformationByHandle(Own, FileDispositionInfo, &D, sizeof D)) R = rmRemoved;
    }
  }
  if (Led != INVALID_HANDLE_VALUE) CloseHandle(Led);
  CloseHandle(Own);
  return R;
}

bool TWinUninstFiles::DirExists(const std::string& Dir) { return FolderExists(Dir); }

bool TWinUninstFiles::IsDirEmpty(const std::string& Dir) { return ::IsDirEmpty(Dir); }

bool TWinUninstFiles::RemoveDir(const std::string& Dir) {
  const std::wstring W = ToWide(Dir);
  if (!RemoveDirectoryW(FileSysName(Dir).c_str())) return false;
  SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW, W.c_str(), nullptr);
  return true;
}

bool TWinUninstFiles::IsLink(const std::string& Path) {
  const DWORD A = Attributes(Path);
  return A != INVALID_FILE_ATTRIBUTES && (A & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool TWinUninstFiles::HoldsProgram(const std::string& Dir) { return FindIn(Dir, ProgExeName); }

bool TWinUninstFiles::FullPath(const std::string& Path, std::string& Full) {
  if (FullPathOf(Path, Full)) return true;
  if (!Full.empty()) return false;
  Full = Path;
  return true;
}
