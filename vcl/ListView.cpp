#include "ListView.h"

#include <algorithm>
#include <vector>

#include "Wide.h"

TListView::TListView(TWinControl* AParent, int L, int T, int W, int H, int DesignImageWidth)
    : TWinControl(AParent) {
  CreateHandle(WC_LISTVIEWW,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, 0,
               "");
  ListView_SetExtendedListViewStyle(FHandle, LVS_EX_FULLROWSELECT);
  LVCOLUMNW c = {};
  c.mask = LVCF_WIDTH;
  c.cx = 100;
  ListView_InsertColumn(FHandle, 0, &c);
  const int iw = DesignToScreen(DesignImageWidth);
  FImages = ImageList_Create(iw > 0 ? iw : 1, 16, ILC_COLOR32, 0, 1);
  ListView_SetImageList(FHandle, FImages, LVSIL_SMALL);
  SetDesignBounds(L, T, W, H);
}

TListView::~TListView() {
  if (FHandle) ListView_SetImageList(FHandle, nullptr, LVSIL_SMALL);
  if (FImages) ImageList_Destroy(FImages);
}

int TListView::Count() const { return ListView_GetItemCount(FHandle); }

int TListView::Add(const std::string& Caption, void* Data) {
  std::wstring w = ToWide(Caption);
  LVITEMW it = {};
  it.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  it.iItem = Count();
  it.pszText = &w[0];
  it.lParam = reinterpret_cast<LPARAM>(Data);
  it.iImage = 0;
  const int i = (int)SendMessageW(FHandle, LVM_INSERTITEMW, 0, (LPARAM)&it);
  // Inside a bracket the column is fitted once at its end: each fitting lays
  // out every entry again.
  if (!FUpdate) FitColumn();
  return i;
}

void TListView::Delete(int Index) {
  ++FDeleting;
  ListView_DeleteItem(FHandle, Index);
  --FDeleting;
  if (!FUpdate) FitColumn();
}

void TListView::Clear() {
  ++FDeleting;
  ListView_DeleteAllItems(FHandle);
  --FDeleting;
}

std::string TListView::Caption(int Index) const {
  wchar_t buf[512] = {};
  LVITEMW it = {};
  it.iSubItem = 0;
  it.pszText = buf;
  it.cchTextMax = 511;
  const int n = (int)SendMessageW(FHandle, LVM_GETITEMTEXTW, Index, (LPARAM)&it);
  return FromWide(buf, n > 0 ? (size_t)n : 0);
}

void* TListView::Data(int Index) const {
  LVITEMW it = {};
  it.mask = LVIF_PARAM;
  it.iItem = Index;
  if (!SendMessageW(FHandle, LVM_GETITEMW, 0, (LPARAM)&it)) return nullptr;
  return reinterpret_cast<void*>(it.lParam);
}

bool TListView::Selected(int Index) const {
  return ListView_GetItemState(FHandle, Index, LVIS_SELECTED) & LVIS_SELECTED;
}

void TListView::SetSelected(int Index, bool V) {
  ListView_SetItemState(FHandle, Index, V ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int TListView::SelCount() const { return ListView_GetSelectedCount(FHandle); }

int TListView::NextSelected(int Index) const { return ListView_GetNextItem(FHandle, Index, LVNI_SELECTED); }

void TListView::ClearSelection() { ListView_SetItemState(FHandle, -1, 0, LVIS_SELECTED); }

int TListView::ItemFocused() const { return ListView_GetNextItem(FHandle, -1, LVNI_FOCUSED); }

void TListView::SetItemFocused(int Index) {
  if (Index < 0) {
    ListView_SetItemState(FHandle, -1, 0, LVIS_FOCUSED);
  } else {
    ListView_SetItemState(FHandle, Index, LVIS_FOCUSED, LVIS_FOCUSED);
  }
}

// The entries are read once, ordered here and written back in place: the
// control's own sort asks for two captions per comparison, which for a long
// list costs more than all the rest of its filling.
void TListView::SortByCaption() {
  struct TEntry {
    std::wstring Caption;
    LPARAM Data;
    UINT State;
  };
  const UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
  std::vector<TEntry> was(Count());
  for (size_t i = 0; i < was.size(); ++i) {
    wchar_t buf[512] = {};
    LVITEMW it = {};
    it.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    it.iItem = (int)i;
    it.stateMask = mask;
    it.pszText = buf;
    it.cchTextMax = 511;
    SendMessageW(FHandle, LVM_GETITEMW, 0, (LPARAM)&it);
    was[i] = {buf, it.lParam, it.state & mask};
  }
  std::vector<TEntry> now = was;
  std::stable_sort(now.begin(), now.end(), [](const TEntry& A, const TEntry& B) {
    return lstrcmpiW(A.Caption.c_str(), B.Caption.c_str()) < 0;
  });
  // Moving entries is no change of their selection: no notices.
  ++FDeleting;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i].Caption == was[i].Caption && now[i].Data == was[i].Data && now[i].State == was[i].State)
      continue;
    LVITEMW it = {};
    it.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    it.iItem = (int)i;
    it.pszText = &now[i].Caption[0];
    it.lParam = now[i].Data;
    it.stateMask = mask;
    it.state = now[i].State;
    SendMessageW(FHandle, LVM_SETITEMW, 0, (LPARAM)&it);
  }
  --FDeleting;
}

void TListView::BeginUpdate() {
  if (FUpdate++ == 0) SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
}

void TListView::EndUpdate() {
  if (FUpdate > 0 && --FUpdate == 0) {
    SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    FitColumn();
    Repaint();
  }
}

void TListView::Repaint() {
  RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TListView::SetBounds(int L, int T, int W, int H) {
  TWinControl::SetBounds(L, T, W, H);
  FitColumn();
}

// The one column fills the list's inside.
void TListView::FitColumn() {
  if (!FHandle) return;
  RECT r;
  GetClientRect(FHandle, &r);
  ListView_SetColumnWidth(FHandle, 0, r.right > 0 ? r.right : 1);
}

LRESULT TListView::Notify(NMHDR* N) {
  if (N->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(N);
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
      case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPOSTPAINT:
        if (OnDrawItem) {
          const int i = (int)cd->nmcd.dwItemSpec;
          RECT b = {}, l = {};
          b.left = LVIR_BOUNDS;
          l.left = LVIR_LABEL;
          SendMessageW(FHandle, LVM_GETITEMRECT, i, (LPARAM)&b);
          SendMessageW(FHandle, LVM_GETITEMRECT, i, (LPARAM)&l);
          OnDrawItem(this, i, cd->nmcd.hdc, b, l);
        }
        return CDRF_DODEFAULT;
    }
    return CDRF_DODEFAULT;
  }
  if (N->code == LVN_ITEMCHANGED && !FDeleting) {
    auto* lv = reinterpret_cast<NMLISTVIEW*>(N);
    if ((lv->uChanged & LVIF_STATE) && ((lv->uOldState ^ lv->uNewState) & LVIS_SELECTED) && OnSelectItem)
      OnSelectItem(this, lv->iItem, (lv->uNewState & LVIS_SELECTED) != 0);
  }
  return 0;
}
