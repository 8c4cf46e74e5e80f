// The uninstaller's file system on Win32.
#pragma once
#include <string>

#include "UnIstSteps.h"

class TWinUninstFiles : public TUninstFiles {
 public:
  bool FileExists(const std::string& Name) override;
  bool DeleteFile(const std::string& Name) override;
  bool DirExists(const std::string& Dir) override;
  bool IsDirEmpty(const std::string& Dir) override;
  bool RemoveDir(const std::string& Dir) override;
};

// Path made absolute against the current folder; as given when that fails.
std::string FullPathOf(const std::string& Path);
// The folder of the running program, without the final "\".
std::string OwnFolder();
std::string OwnExeName();
