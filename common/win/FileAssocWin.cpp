// The shell side of the file-type association routines.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "CmdLineNamesWin.h"
#include "MyRegistry.h"

bool WinFileExists(const std::string& FileName) { return FileExistsSp(FileName); }

void WinAssocChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }
