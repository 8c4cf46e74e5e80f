/*
 * Tells whether a folder holds nothing but "." and "..". Names are converted from code page 1251
 * by Cp1251ToUtf16 and passed as given, with no long-path prefix and no wildcard check.
 */
#include "Sp_ProcsWin.h"

#include <windows.h>

#include <cwchar>

#include "Cp1251.h"

static std::wstring Wide(const std::string& S) {
  std::u16string U = Cp1251ToUtf16(S.data(), S.size());
  return std::wstring(U.begin(), U.end());
}

bool IsDirEmpty(const std::string& Dir) {
  try {
    const DWORD A = GetFileAttributesW(Wide(Dir).c_str());
    if (A == INVALID_FILE_ATTRIBUTES || !(A & FILE_ATTRIBUTE_DIRECTORY)) return false;
    std::string Mask = Dir;
    if (Mask.empty() || Mask.back() != '\\') Mask += '\\';
    WIN32_FIND_DATAW F;
    HANDLE H = FindFirstFileW(Wide(Mask + "*.*").c_str(), &F);
    // A search that returns no handle counts as empty.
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
    return false;
  }
}
