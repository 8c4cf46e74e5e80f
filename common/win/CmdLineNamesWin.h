// The file names the editor is asked to open, from the file system, the
// command line and the clipboard.
#pragma once
#include <cstdint>
#include <string>

void ExpandLongPath(const std::string& Path, std::string& Result);
void GetCmdLineFile(std::string& S);
void GetClipboardFileName(std::string& S);

// The entry of a file (hidden and read-only included, system files, folders
// and volume labels not); false when there is none.
bool FindPlainFile(const std::string& Name, int64_t& Size);
bool FileExistsSp(const std::string& Name);
