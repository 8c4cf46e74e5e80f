// The uninstaller's file system on Win32.
#pragma once
#include <string>

#include "SpFilesWin.h"
#include "UnIstSteps.h"

// Win32 implementation of the uninstaller's file operations, defined in UnIstFilesWin.cpp.
class TWinUninstFiles : public TUninstFiles {
 public:
  bool FileExists(const std::string& Name) override;
  // Deletes Name only when its unfollowed final path is Name itself, or when it is a link of its
  // own leading inside Folder; otherwise gives rmLink with the target in Target, or rmFailed.
  TRemoveResult RemoveFile(const std::string& Name, const std::string& Folder, std::string& Target) override;
  bool DirExists(const std::string& Dir) override;
  bool IsDirEmpty(const std::string& Dir) override;
  bool RemoveDir(const std::string& Dir) override;
  bool IsLink(const std::string& Path) override;
  bool HoldsProgram(const std::string& Dir) override;
  // When FullPathOf fails and leaves Full empty, Path itself is taken and true is returned; a
  // failure that left Full set returns false.
  bool FullPath(const std::string& Path, std::string& Full) override;
};
