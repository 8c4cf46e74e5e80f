// File-system helpers of Sp_Procs that need Win32.
#pragma once
#include <string>

// True when Dir exists and lists nothing but "." and ".." (hidden, system
// and folder entries count).
bool IsDirEmpty(const std::string& Dir);
