// The folder picker of the "Найти" button: only a folder holding a file
// that matches a name or mask can be chosen.
#pragma once
#include <string>

// True when the user chose a folder with OK; Dir (in: the start folder) is
// then that folder.
bool SelectDirWithFile(const std::string& FileMask, const std::string& Caption, std::string& Dir);
// Folder holds an ordinary file (not hidden, system or a folder) matching
// FileMask; an empty mask accepts every existing folder.
bool FindIn(const std::string& Folder, const std::string& FileMask);
