/*
 * Shows the file system's folders in a tree-view control and reads each folder's subfolders only
 * when it is first expanded. Each node's lParam is an index into the parallel vectors FPaths and
 * FFilled. Nodes are added only through AddNode, which appends to both vectors, so the two stay in
 * step. Entries are never removed, which keeps every index valid for the life of the control. The
 * constructor adds the drive roots and known folders. TVN_ITEMEXPANDING calls Fill, and SelectPath
 * walks down from a drive root one path component at a time, filling each level on the way.
 */
#include "ShellCtrls.h"

#include <commctrl.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "SpFilesWin.h"
#include "Wide.h"

namespace {

// Folder paths keep no final "\" except a drive root's.
std::wstring NoFinalSlash(std::wstring P) {
  while (P.size() > 3 && (P.back() == L'\\' || P.back() == L'/')) P.pop_back();
  // The loop stops at three characters, so "C:\" keeps its slash while "C:\Tools\\" becomes
  // "C:\Tools".
  return P;
}

std::wstring Join(const std::wstring& Dir, const std::wstring& Name) {
  // Avoids a doubled separator: "C:\" plus "Temp" gives "C:\Temp", and "C:\Temp" plus "x" gives
  // "C:\Temp\x".
  return !Dir.empty() && Dir.back() == L'\\' ? Dir + Name : Dir + L"\\" + Name;
}

int IconOf(const std::wstring& Path, bool Open) {
  SHFILEINFOW I = {};
  UINT Flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (Open ? SHGFI_OPENICON : 0);
  // Returns an index into the system's small image list, or 0 when the lookup fails. Open asks for
  // the open-folder picture, which is used as the selected image.
  return SHGetFileInfoW(Path.c_str(), 0, &I, sizeof I, Flags) ? I.iIcon : 0;
}

// The desktop's own folder of this kind; empty when it has none.
std::wstring KnownFolder(REFKNOWNFOLDERID Id) {
  PWSTR P = nullptr;
  std::wstring R;
  if (SUCCEEDED(SHGetKnownFolderPath(Id, 0, nullptr, &P)) && P) R = P;
  // The buffer is freed in every case; CoTaskMemFree accepts null.
  CoTaskMemFree(P);
  return R;
}

bool SameName(const std::wstring& A, const std::wstring& B) {
  // A case-insensitive comparison in the invariant locale. Both lengths are passed, so no
  // terminator is needed.
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, A.c_str(), (int)A.size(), B.c_str(),
                        (int)B.size()) == CSTR_EQUAL;
}

}  // namespace

TShellTreeView::TShellTreeView(TWinControl* AParent, int L, int T, int W, int H) : TWinControl(AParent) {
  INITCOMMONCONTROLSEX Icc = {sizeof Icc, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&Icc);
  CreateHandle(WC_TREEVIEWW,
               WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               WS_EX_CLIENTEDGE, "");
  SetDesignBounds(L, T, W, H);
  SHFILEINFOW I = {};
  // With SHGFI_SYSICONINDEX the call returns the system image list itself. Every icon index from
  // IconOf refers to that list.
  auto List = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &I, sizeof I, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  if (List) TreeView_SetImageList(FHandle, List, TVSIL_NORMAL);
  // The drives, then the desktop's own folders.
  std::vector<wchar_t> Drives(GetLogicalDriveStringsW(0, nullptr) + 1, L'\0');
  // The second call returns the number of characters written. A result not below the buffer size
  // means the list grew between the two calls, and then no drive is added.
  const DWORD N = GetLogicalDriveStringsW(static_cast<DWORD>(Drives.size() - 1), Drives.data());
  // The list holds zero-terminated strings and ends with an empty one. Each step moves past a
  // string and its terminator.
  for (const wchar_t* D = Drives.data(); N && N < Drives.size() && *D; D += wcslen(D) + 1) {
    const UINT Kind = GetDriveTypeW(D);
    if (Kind == DRIVE_NO_ROOT_DIR || Kind == DRIVE_UNKNOWN) continue;
    SHFILEINFOW F = {};
    std::wstring Label = D;
    // The shell's display name replaces the raw root as the label when one is available. The
    // stored path remains "C:\".
    if (SHGetFileInfoW(D, 0, &F, sizeof F, SHGFI_DISPLAYNAME) && F.szDisplayName[0]) Label = F.szDisplayName;
    AddNode(TVI_ROOT, Label, D);
  }
  for (REFKNOWNFOLDERID Id : {FOLDERID_Desktop, FOLDERID_Documents}) {
    const std::wstring P = KnownFolder(Id);
    if (P.empty()) continue;
    if (!IsFolder(P)) continue;
    SHFILEINFOW F = {};
    std::wstring Label = P;
    if (SHGetFileInfoW(P.c_str(), 0, &F, sizeof F, SHGFI_DISPLAYNAME) && F.szDisplayName[0])
      Label = F.szDisplayName;
    // Stored without a final slash, so that Join and the last-component match in SelectPath work
    // on it.
    AddNode(TVI_ROOT, Label, NoFinalSlash(P));
  }
}

HTREEITEM TShellTreeView::AddNode(HTREEITEM Parent, const std::wstring& Label, const std::wstring& Path) {
  FPaths.push_back(Path);
  FFilled.push_back(false);
  TVINSERTSTRUCTW S = {};
  S.hParent = Parent;
  S.hInsertAfter = TVI_LAST;
  S.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  S.item.pszText = const_cast<wchar_t*>(Label.c_str());
  // The new entry's index is the last position in FPaths.
  S.item.lParam = static_cast<LPARAM>(FPaths.size() - 1);
  // Every new node shows an expand button until it is filled; Fill removes the button when there
  // turn out to be no subfolders.
  S.item.cChildren = 1;  // known when the folder is first opened
  S.item.iImage = IconOf(Path, false);
  S.item.iSelectedImage = IconOf(Path, true);
  return reinterpret_cast<HTREEITEM>(SendMessageW(FHandle, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&S)));
}

size_t TShellTreeView::DataOf(HTREEITEM Item) const {
  TVITEMW I = {};
  I.mask = TVIF_PARAM | TVIF_HANDLE;
  I.hItem = Item;
  // Returns FPaths.size() to mean "no entry" for a null item or a failed query, so callers compare
  // the result against the size.
  if (!Item || !SendMessageW(FHandle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&I))) return FPaths.size();
  return static_cast<size_t>(I.lParam);
}

void TShellTreeView::Fill(HTREEITEM Item) {
  const size_t D = DataOf(Item);
  // Each node is read once. The flag is set before the enumeration, so a folder that cannot be
  // read is not retried.
  if (D >= FPaths.size() || FFilled[D]) return;
  FFilled[D] = true;
  // A copy rather than a reference, because AddNode appends to FPaths and may move its contents.
  const std::wstring Dir = FPaths[D];
  std::vector<std::wstring> Names;
  WIN32_FIND_DATAW F;
  HANDLE H = FindFirstFileW(Join(Dir, L"*").c_str(), &F);
  if (H != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring Name = F.cFileName;
      // Only visible subfolders are kept; files, hidden folders, "." and ".." are skipped.
      if (!(F.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (F.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ||
          Name == L"." || Name == L"..")
        continue;
      Names.push_back(Name);
    } while (FindNextFileW(H, &F));
    FindClose(H);
  }
  // Sorted without regard to case in the user's locale, so the tree's order does not depend on the
  // order of enumeration.
  std::sort(Names.begin(), Names.end(), [](const std::wstring& A, const std::wstring& B) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.c_str(), (int)A.size(), B.c_str(),
                          (int)B.size()) == CSTR_LESS_THAN;
  });
  for (const std::wstring& N : Names) AddNode(Item, N, Join(Dir, N));
  // With no subfolders, the node's expand button is removed.
  if (Names.empty()) {
    TVITEMW I = {};
    I.mask = TVIF_CHILDREN | TVIF_HANDLE;
    I.hItem = Item;
    I.cChildren = 0;
    SendMessageW(FHandle, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&I));
  }
}

bool TShellTreeView::HasSelection() const { return TreeView_GetSelection(FHandle) != nullptr; }

std::string TShellTreeView::SelectedPath(bool* Fits) const {
  // Fits starts as true; only a failed conversion clears it. With no selection the result is empty
  // and Fits stays true.
  if (Fits) *Fits = true;
  const size_t D = DataOf(TreeView_GetSelection(FHandle));
  if (D >= FPaths.size()) return std::string();
  std::string P;
  if (FileNameFromWide(FPaths[D], P)) return P;
  if (Fits) *Fits = false;
  return std::string();
}

std::vector<std::string> TShellTreeView::RootPaths() const {
  std::vector<std::string> R;
  for (HTREEITEM I = TreeView_GetRoot(FHandle); I; I = TreeView_GetNextSibling(FHandle, I)) {
    const size_t D = DataOf(I);
    // A root whose entry cannot be read yields an empty string, so positions still match the tree.
    R.push_back(D < FPaths.size() ? FromWide(FPaths[D]) : std::string());
  }
  return R;
}

bool TShellTreeView::SelectPath(const std::string& Path) {
  std::wstring P = ToWide(Path);
  for (wchar_t& C : P)
    if (C == L'/') C = L'\\';
  // Slashes become backslashes, the path is made full and its final slash is dropped. For example,
  // "c:/tools/" becomes "c:\tools".
  P = NoFinalSlash(FullPathW(P));
  if (P.empty()) return false;
  // The drive's entry is the way down; the desktop's folders lie on a drive too.
  HTREEITEM Node = nullptr;
  for (HTREEITEM I = TreeView_GetRoot(FHandle); I && !Node; I = TreeView_GetNextSibling(FHandle, I)) {
    const size_t D = DataOf(I);
    if (D >= FPaths.size()) continue;
    const std::wstring& R = FPaths[D];
    // Only three-character roots, the drive roots, are candidates, so known folders are reached
    // through their drive. The match ignores case, so "c:\" finds "C:\".
    if (R.size() == 3 && P.size() >= 3 && SameName(P.substr(0, 3), R)) Node = I;
  }
  if (!Node) return false;
  // Takes the components after the drive root one at a time, skipping each separator. Empty parts
  // from doubled separators are skipped. For "C:\A\B" the parts are "A", then "B".
  for (size_t From = 3; From < P.size();) {
    size_t End = P.find(L'\\', From);
    if (End == std::wstring::npos) End = P.size();
    const std::wstring Part = P.substr(From, End - From);
    From = End + 1;
    if (Part.empty()) continue;
    // The children must be read before they can be searched; Fill does nothing after the first
    // time.
    Fill(Node);
    HTREEITEM Next = nullptr;
    for (HTREEITEM C = TreeView_GetChild(FHandle, Node); C && !Next;
         C = TreeView_GetNextSibling(FHandle, C)) {
      const size_t D = DataOf(C);
      if (D < FPaths.size()) {
        const std::wstring& CP = FPaths[D];
        // The last component of the child's stored path is compared, not its display label. When
        // there is no backslash, rfind gives npos, and npos+1 wraps to 0, so the whole path is
        // compared.
        if (SameName(CP.substr(CP.rfind(L'\\') + 1), Part)) Next = C;
      }
    }
    if (!Next) return false;
    // Expanding the parent shows the found child. The expansion sends TVN_ITEMEXPANDING again, but
    // Fill does nothing by then.
    TreeView_Expand(FHandle, Node, TVE_EXPAND);
    Node = Next;
  }
  TreeView_SelectItem(FHandle, Node);
  TreeView_EnsureVisible(FHandle, Node);
  return true;
}

LRESULT TShellTreeView::Notify(NMHDR* N) {
  switch (N->code) {
    case TVN_ITEMEXPANDINGW: {
      auto* V = reinterpret_cast<NMTREEVIEWW*>(N);
      // Only an expansion reads folders; a collapse does nothing.
      if (V->action & TVE_EXPAND) Guarded([&] { Fill(V->itemNew.hItem); });
      return 0;
    }
    case TVN_SELCHANGEDW:
      if (OnChange) Guarded([&] { OnChange(this); });
      return 0;
    case NM_RCLICK: {
      // A right click selects what it hits.
      TVHITTESTINFO Hit = {};
      // NM_RCLICK carries no point, so the cursor position is read and converted to client
      // coordinates. Selecting sends TVN_SELCHANGED, which runs OnChange.
      GetCursorPos(&Hit.pt);
      ScreenToClient(FHandle, &Hit.pt);
      if (HTREEITEM I = TreeView_HitTest(FHandle, &Hit)) TreeView_SelectItem(FHandle, I);
      return 0;
    }
  }
  return 0;
}
