// The shell side of the file-type association routines.
#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "CmdLineNamesWin.h"
#include "FileAssoc.h"
#include "SpFilesWin.h"
#include "Wide.h"

bool WinFileExists(const std::string& FileName) { return FileExists(FileName, fkPlainFile); }

void WinAssocChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

std::string WinExpandEnv(const std::string& S) {
  const std::wstring W = ToWide(S);
  // The size asked for first may not hold what the second call expands to
  // (a variable set in between): ask again until the whole text fits.
  std::wstring Out;
  for (DWORD N = ExpandEnvironmentStringsW(W.c_str(), nullptr, 0);;) {
    if (N == 0) return S;
    Out.assign(N, L'\0');
    const DWORD Got = ExpandEnvironmentStringsW(W.c_str(), &Out[0], N);
    if (Got == 0) return S;
    if (Got <= N) break;
    N = Got;
  }
  return FromWide(Out.c_str(), wcslen(Out.c_str()));
}
