// The shell side of the file-type association routines.
#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "CmdLineNamesWin.h"
#include "Cp1251.h"
#include "FileAssoc.h"

bool WinFileExists(const std::string& FileName) { return FileExistsSp(FileName); }

void WinAssocChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

std::string WinExpandEnv(const std::string& S) {
  const std::u16string U = Cp1251ToUtf16(S.data(), S.size());
  const std::wstring W(U.begin(), U.end());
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
  Out.resize(wcslen(Out.c_str()));
  const std::u16string R(Out.begin(), Out.end());
  return Utf16ToCp1251(R.data(), R.size());
}
