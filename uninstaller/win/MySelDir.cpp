#include "MySelDir.h"

#include <windows.h>

#include <cwchar>

#include "CmdLineNames.h"
#include "SpFilesWin.h"
#include "Sp_Procs.h"
#include "Wide.h"

std::function<void(TSelDirForm&)> SelDirShown;

bool FindIn(const std::string& Folder, const std::string& FileMask) {
  if (FileMask.empty()) return true;
  // Only the mask may match: a '?' in the folder is another folder's letter.
  if (HasWildcard(Folder)) return false;
  std::string P = Folder;
  if (P.empty() || P.back() != '\\') P += '\\';
  WIN32_FIND_DATAW F;
  HANDLE H = FindFirstFileW(FileSysName(P + FileMask).c_str(), &F);
  if (H == INVALID_HANDLE_VALUE) return false;
  const DWORD Skip = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  bool Found = false;
  do {
    if (wcscmp(F.cFileName, L".") == 0 || wcscmp(F.cFileName, L"..") == 0) continue;
    if (!(F.dwFileAttributes & Skip)) Found = true;
  } while (!Found && FindNextFileW(H, &F));
  FindClose(H);
  return Found;
}

TSelDirForm::TSelDirForm() : TForm("Выберите каталог", 555, 384, bsDialog, fsNormal, false) {
  Make(ShellTreeView1, new TShellTreeView(this, 9, 9, 537, 329), "ShellTreeView1");
  Make(BitBtn1, new TButton(this, "OK", 344, 345, 97, 31), "BitBtn1");
  Make(BitBtn2, new TButton(this, "Cancel", 449, 345, 97, 31), "BitBtn2");
  BitBtn1->ModalResult = mrOk;
  BitBtn2->ModalResult = mrCancel;
  Application.RegisterDialogWindow(FHandle);  // Tab, Enter and Esc
  Bind(ShellTreeView1->OnChange, &TSelDirForm::ShellTreeView1Change);
  Bind(OnCreate, &TSelDirForm::FormCreate);
  Bind(OnShow, &TSelDirForm::FormShow);
  DoCreate();
}

TSelDirForm::~TSelDirForm() { Application.UnregisterDialogWindow(FHandle); }

void TSelDirForm::FormCreate(TObject*) {
  FAttr = 0;
  NormalizeScale();
}

void TSelDirForm::FormShow(TObject*) {
  ShellTreeView1->SetFocus();
  if (SelDirShown) SelDirShown(*this);
}

void TSelDirForm::NormalizeScale() {
  // The controls were made at the screen's density already: centre the
  // window, and give the buttons the room their captions need.
  SetLeft(Screen.Width() / 2 - Width() / 2);
  SetTop(Screen.Height() / 2 - Height() / 2);
  if (Screen.PixelsPerInch() == 120 || BitBtn1->Height() >= 24) return;
  const int D = 24 - BitBtn1->Height();
  SetClientSize(ClientWidth(), ClientHeight() + D);
  BitBtn1->SetBounds(BitBtn1->Left() - 8 * D, BitBtn1->Top(), BitBtn1->Width() + 4 * D, 24);
  BitBtn2->SetBounds(BitBtn2->Left() - 4 * D, BitBtn2->Top(), BitBtn2->Width() + 4 * D, 24);
}

bool TSelDirForm::FindIn() { return ::FindIn(FSelPath, FFileMask); }

void TSelDirForm::SetOkBut(bool Enable) {
  BitBtn1->SetEnabled(Enable);
  BitBtn1->SetDefault(Enable);
}

void TSelDirForm::ShellTreeView1Change(TObject*) {
  if (!ShellTreeView1->HasSelection()) {
    SetOkBut(false);
    FSelPath.clear();
    return;
  }
  try {
    bool Fits = true;
    const std::string P = ShellTreeView1->SelectedPath(&Fits);
    if (!Fits) {
      // No name in the code page for this folder: nothing may stand for it.
      FSelPath.clear();
      SetOkBut(false);
    } else if (FolderExists(P)) {
      FSelPath = P;
      SetOkBut(FindIn());
    } else {
      SetOkBut(false);  // a folder with no path, or one that has gone
    }
  } catch (...) {
    // A folder that cannot be read cannot be chosen: OK stays off.
    FSelPath.clear();
    SetOkBut(false);
  }
}

bool TSelDirForm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // Enter and Esc from the keyboard arrive as IDOK and IDCANCEL.
  if (Msg == WM_COMMAND && L == 0 && (LOWORD(W) == IDOK || LOWORD(W) == IDCANCEL)) {
    if (LOWORD(W) == IDCANCEL)
      ModalResult = mrCancel;
    else if (BitBtn1->Enabled())
      ModalResult = mrOk;
    Result = 0;
    return true;
  }
  return TForm::WndProc(Msg, W, L, Result);
}

bool SelectDirWithFile(const std::string& FileMask, const std::string& Caption, std::string& Dir) {
  TSelDirForm F;
  F.FFileMask = FileMask;
  TrimBlanks(F.FFileMask);
  std::string Title = Caption, Start = Dir;
  TrimBlanks(Title);
  TrimBlanks(Start);
  F.SetCaption(Title.empty() ? "Выберите каталог" : Title);
  if (FolderExists(Start)) F.ShellTreeView1->SelectPath(Start);
  F.ShellTreeView1Change(nullptr);
  if (F.ShowModal() != mrOk || F.FSelPath.empty()) return false;
  Dir = F.FSelPath;
  return true;
}
