// A tree of the file system's folders, as the shell shows them: the drives
// and the desktop's file-system folders at the top, each folder's
// subfolders read when it is first opened.
#pragma once
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "Controls.h"

class TShellTreeView : public TWinControl {
 public:
  TShellTreeView(TWinControl* AParent, int L, int T, int W, int H);

  TNotifyEvent OnChange;  // the selected folder changed

  bool HasSelection() const;
  // The selected folder's path ("C:\" for a root, no final "\" otherwise);
  // empty for none, or when the path cannot be written in the program's
  // code page (its '?' form would name other folders), and then Fits,
  // when given, is false.
  std::string SelectedPath(bool* Fits = nullptr) const;
  // Opens the way down to Path and selects it; false when it is not found.
  bool SelectPath(const std::string& Path);
  // The paths of the top entries, in order (tests).
  std::vector<std::string> RootPaths() const;

  LRESULT Notify(NMHDR* N) override;

 private:
  std::vector<std::wstring> FPaths;  // by item data
  std::vector<bool> FFilled;
  HTREEITEM AddNode(HTREEITEM Parent, const std::wstring& Label, const std::wstring& Path);
  void Fill(HTREEITEM Item);
  size_t DataOf(HTREEITEM Item) const;
};
