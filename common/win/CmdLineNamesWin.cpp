#include "CmdLineNamesWin.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "CmdLineNames.h"
#include "SpFilesWin.h"
#include "Wide.h"

// A long name the code page cannot hold keeps the component as written (a
// short name of the same entry), never a '?' form that names other files.
static bool LookupEntry(const std::string& Path, std::string& LongName) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(FileSysName(Path).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  if (!FileNameFromWide(fd.cFileName, wcslen(fd.cFileName), LongName)) LongName = ExtractFileName(Path);
  return true;
}

// The name made full first: the long names are then looked up for the very
// file the name means.
void ExpandLongPath(const std::string& Path, std::string& Result) {
  ExpandLongPathWith(Path, LookupEntry, Result, FullPathOf);
}

void GetCmdLineFile(const wchar_t* CmdLine, std::string& S, std::string* Refused) {
  S.clear();
  if (Refused) Refused->clear();
  size_t n = wcslen(CmdLine);
  std::string line;
  if (!FileNameFromWide(CmdLine, n, line)) {
    // Only the quoted name matters: the program's own path may hold anything.
    std::string marked = line;
    for (size_t i = 0; i < n; ++i)
      if (line[i] == '?' && CmdLine[i] != L'?') marked[i] = '\0';
    if (CmdLineQuotedName(marked).find('\0') != std::string::npos) {
      if (Refused) *Refused = CmdLineQuotedName(line);
      return;
    }
  }
  CmdLineFileWith(line, LookupEntry, S, FullPathOf);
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
      // A name the code page cannot hold is not offered.
      if (!FileNameFromWide(buf.data(), got, S)) S.clear();
    }
  }
  CloseClipboard();
}
