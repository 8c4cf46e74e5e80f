#include "CmdLineNamesWin.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "CmdLineNames.h"
#include "Cp1251.h"

static std::wstring Wide(const std::string& S) {
  std::u16string u = Cp1251ToUtf16(S.data(), S.size());
  return std::wstring(u.begin(), u.end());
}

static std::string Narrow(const wchar_t* P, size_t N) {
  return Utf16ToCp1251(reinterpret_cast<const char16_t*>(P), N);
}

static bool LookupEntry(const std::string& Path, std::string& LongName) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(Wide(Path).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  LongName = Narrow(fd.cFileName, wcslen(fd.cFileName));
  return true;
}

void ExpandLongPath(const std::string& Path, std::string& Result) { ExpandLongPathWith(Path, LookupEntry, Result); }

void GetCmdLineFile(std::string& S) {
  const wchar_t* cl = GetCommandLineW();
  CmdLineFileWith(Narrow(cl, wcslen(cl)), LookupEntry, S);
}

void GetClipboardFileName(std::string& S) {
  S.clear();
  if (!IsClipboardFormatAvailable(CF_HDROP) || !OpenClipboard(nullptr)) return;
  if (HDROP drop = (HDROP)GetClipboardData(CF_HDROP)) {
    UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (n == 1) {
      // Names of any length: ask for the length first.
      UINT len = DragQueryFileW(drop, 0, nullptr, 0);
      std::vector<wchar_t> buf(len + 1);
      UINT got = DragQueryFileW(drop, 0, buf.data(), len + 1);
      S = Narrow(buf.data(), got);
    }
  }
  CloseClipboard();
}

bool FindPlainFile(const std::string& Name, int64_t& Size) {
  if (Name.empty() || Name.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(Wide(Name).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM)) return false;
  Size = ((int64_t)fd.nFileSizeHigh << 32) | fd.nFileSizeLow;
  return true;
}

bool FileExistsSp(const std::string& Name) {
  int64_t size = 0;
  return FindPlainFile(Name, size);
}
