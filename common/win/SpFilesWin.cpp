/*
 * Turns program-text paths into wide names that the Win32 file calls accept, and answers
 * existence, folder and emptiness questions through them. The checks that take a std::string first
 * refuse empty or wildcard names, then pass through FileSysName, which makes an overlong path full
 * with FullPathW and prefixes it. FullPathW and OwnExeName each grow their buffer until the whole
 * result fits.
 */
#include "SpFilesWin.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "CmdLineNames.h"
#include "Wide.h"

std::wstring FileSysName(const std::string& Path) {
  std::wstring W = ToWide(Path);
  // Folders are limited to 12 characters less than files.
  if (W.size() < MAX_PATH - 12 || W.compare(0, 4, L"\\\\?\\") == 0 || W.compare(0, 4, L"\\\\.\\") == 0)
    return W;
  const std::wstring Full = FullPathW(W);
  if (Full.empty()) return W;
  // "\\server\share\x" becomes "\\?\UNC\server\share\x": substr(1) drops one of the two leading
  // backslashes.
  if (Full.size() > 2 && Full[0] == L'\\' && Full[1] == L'\\') return L"\\\\?\\UNC" + Full.substr(1);
  if (Full.size() > 2 && Full[1] == L':' && Full[2] == L'\\') return L"\\\\?\\" + Full;
  // A full path of any other shape is returned unprefixed.
  return W;
}

bool FileExists(const std::wstring& SysName, TFileKind Kind, int64_t* Size) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (SysName.empty() || !GetFileAttributesExW(SysName.c_str(), GetFileExInfoStandard, &d)) return false;
  // fkAnyEntry refuses nothing, fkFile refuses folders, and fkPlainFile also refuses system
  // entries.
  const DWORD refused = Kind == fkAnyEntry ? 0
                        : Kind == fkFile   ? FILE_ATTRIBUTE_DIRECTORY
                                           : FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM;
  if (d.dwFileAttributes & refused) return false;
  // The size is rebuilt from its two 32-bit halves.
  if (Size) *Size = ((int64_t)d.nFileSizeHigh << 32) | d.nFileSizeLow;
  return true;
}

bool FileExists(const std::string& Name, TFileKind Kind, int64_t* Size) {
  return !Name.empty() && !HasWildcard(Name) && FileExists(FileSysName(Name), Kind, Size);
}

bool IsFolder(const std::wstring& Name) {
  const DWORD A = GetFileAttributesW(Name.c_str());
  return A != INVALID_FILE_ATTRIBUTES && (A & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& Dir) {
  return !Dir.empty() && !HasWildcard(Dir) && IsFolder(FileSysName(Dir));
}

bool IsDirEmpty(const std::string& Dir) {
  try {
    if (!FolderExists(Dir)) return false;
    std::string Mask = Dir;
    // The separator is added only when missing, so "C:\" stays "C:\".
    if (Mask.empty() || Mask.back() != '\\') Mask += '\\';
    WIN32_FIND_DATAW F;
    HANDLE H = FindFirstFileW(FileSysName(Mask + "*.*").c_str(), &F);
    // A search that returns no handle, whatever the reason, reports the folder as empty.
    if (H == INVALID_HANDLE_VALUE) return true;
    bool Empty = true;
    do {
      if (wcscmp(F.cFileName, L".") != 0 && wcscmp(F.cFileName, L"..") != 0) {
        Empty = false;
        break;
      }
    } while (FindNextFileW(H, &F));
    FindClose(H);
    return Empty;
  } catch (...) {
    // A folder that cannot be looked into counts as not empty, so it is never removed.
    return false;
  }
}

std::wstring FullPathW(const std::wstring& Path) {
  // The current folder may change between the two calls: ask again until it fits.
  std::wstring Full(MAX_PATH, L'\0');
  for (;;) {
    // On success N excludes the terminating zero; when the buffer is too small, N is the size
    // needed including it. So N < size means the text is complete.
    const DWORD N = GetFullPathNameW(Path.c_str(), static_cast<DWORD>(Full.size()), &Full[0], nullptr);
    if (N == 0) return std::wstring();
    if (N < Full.size()) return Full.substr(0, N);
    Full.resize(N);
  }
}

bool FullPathOf(const std::string& Path, std::string& Full) {
  const std::wstring W = FullPathW(ToWide(Path));
  if (W.empty()) {
    Full.clear();
    return false;
  }
  // This still fails when the full path holds a character the code page lacks.
  return FileNameFromWide(W, Full);
}

std::string OwnExeName() {
  std::vector<wchar_t> Buf(MAX_PATH);
  for (;;) {
    // A result that fills the buffer may be cut short, so the buffer doubles and the call repeats.
    const DWORD N = GetModuleFileNameW(nullptr, Buf.data(), static_cast<DWORD>(Buf.size()));
    if (N < Buf.size()) return FromWide(Buf.data(), N);
    Buf.resize(Buf.size() * 2);
  }
}

std::string OwnFolder() {
  const std::string E = OwnExeName();
  // For "C:\app\x.exe" this gives "C:\app"; a name without a backslash gives an empty text.
  const size_t Sep = E.rfind('\\');
  return Sep == std::string::npos ? std::string() : E.substr(0, Sep);
}
