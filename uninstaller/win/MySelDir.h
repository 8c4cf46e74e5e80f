// The folder picker of the "Найти" button: only a folder holding a file
// that matches a name or mask can be chosen.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Controls.h"
#include "ShellCtrls.h"
#include "StdCtrls.h"

class TSelDirForm : public TForm {
 public:
  TSelDirForm();
  ~TSelDirForm() override;

  std::unique_ptr<TShellTreeView> ShellTreeView1;
  std::unique_ptr<TButton> BitBtn1;  // OK
  std::unique_ptr<TButton> BitBtn2;  // Cancel

  int FAttr = 0;          // only ordinary files count
  std::string FFileMask;  // empty: any folder
  std::string FSelPath;   // the acceptable selection

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  bool FindIn();
  void SetOkBut(bool Enable);
  void ShellTreeView1Change(TObject* Sender);
  // Screens at another density than the designed 120 ppi.
  void NormalizeScale();

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;
};

// True when the user chose a folder with OK; Dir (in: the start folder) is
// then that folder.
bool SelectDirWithFile(const std::string& FileMask, const std::string& Caption, std::string& Dir);
// Folder holds an ordinary file (not hidden, system or a folder) matching
// FileMask; an empty mask accepts every existing folder. A Folder with '?'
// or '*' holds nothing: only the mask is a pattern.
bool FindIn(const std::string& Folder, const std::string& FileMask);

// Tests: runs with the window on screen, before it waits for the user.
extern std::function<void(TSelDirForm&)> SelDirShown;
