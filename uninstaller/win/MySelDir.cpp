#include "MySelDir.h"

#include <windows.h>

#include <cwchar>

#include "Dialogs.h"
#include "Sp_Procs.h"
#include "Wide.h"

static bool FolderExists(const std::string& Dir) {
  if (Dir.empty()) return false;
  const DWORD A = GetFileAttributesW(ToWide(Dir).c_str());
  return A != INVALID_FILE_ATTRIBUTES && (A & FILE_ATTRIBUTE_DIRECTORY);
}

bool FindIn(const std::string& Folder, const std::string& FileMask) {
  if (FileMask.empty()) return true;
  std::string P = Folder;
  if (P.empty() || P.back() != '\\') P += '\\';
  WIN32_FIND_DATAW F;
  HANDLE H = FindFirstFileW(ToWide(P + FileMask).c_str(), &F);
  if (H == INVALID_HANDLE_VALUE) return false;
  const DWORD Skip = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  bool Found = false;
  do {
    if (wcscmp(F.cFileName, L".") == 0 || wcscmp(F.cFileName, L"..") == 0) continue;
    if (!(F.dwFileAttributes & Skip)) Found = true;
  } while (!Found && FindNextFileW(H, &F));
  FindClose(H);
  return Found;
}

bool SelectDirWithFile(const std::string& FileMask, const std::string& Caption, std::string& Dir) {
  std::string Mask = FileMask, Title = Caption, Start = Dir;
  TrimBlanks(Mask);
  TrimBlanks(Title);
  TrimBlanks(Start);
  TBrowseFolderRequest R;
  R.Caption = Title.empty() ? "Выберите каталог" : Title;
  if (FolderExists(Start)) R.Folder = Start;
  R.Accept = [Mask](const std::string& Folder) { return FolderExists(Folder) && FindIn(Folder, Mask); };
  // The choice is checked again: only an acceptable folder is handed back.
  if (!Seam().BrowseFolder(R) || !R.Accept(R.Folder)) return false;
  Dir = R.Folder;
  return true;
}
