/*
 * Runs a report-style owner-data list view with one column, no header and one entry per row.
 * Captions and data pointers live in FItems, and the control fetches each caption when it paints.
 * Changes to the count wait in FCountStale until SyncCount passes them on, and a
 * BeginUpdate/EndUpdate bracket holds back syncing, redraw and column fitting. While FDeleting is
 * raised, OnSelectItem stays silent during the control's own selection shifts. Notify handles text
 * requests, type-ahead search, custom drawing and selection notices.
 */
#include "ListView.h"

#include <algorithm>
#include <numeric>

#include "Wide.h"

// The entries are kept here and the control asks for their captions when it
// paints them (a virtual list): inserting entries one by one into the control
// costs far more than all the rest of a long list's filling.
TListView::TListView(TWinControl* AParent, int L, int T, int W, int H, int DesignImageWidth)
    : TWinControl(AParent) {
  CreateHandle(WC_LISTVIEWW,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS |
                   LVS_OWNERDATA,
               0, "");
  ListView_SetExtendedListViewStyle(FHandle, LVS_EX_FULLROWSELECT);
  LVCOLUMNW c = {};
  c.mask = LVCF_WIDTH;
  c.cx = 100;
  // The width of 100 lasts only until FitColumn sets it to the client width.
  ListView_InsertColumn(FHandle, 0, &c);
  const int iw = DesignToScreen(DesignImageWidth);
  // The width is converted from design to screen units, and a width below 1 becomes 1.
  FImages = ImageList_Create(iw > 0 ? iw : 1, 16, ILC_COLOR32, 0, 1);
  ListView_SetImageList(FHandle, FImages, LVSIL_SMALL);
  SetDesignBounds(L, T, W, H);
}

TListView::~TListView() {
  // The image list is detached from the control before it is destroyed.
  if (FHandle) ListView_SetImageList(FHandle, nullptr, LVSIL_SMALL);
  if (FImages) ImageList_Destroy(FImages);
}

int TListView::Count() const { return (int)FItems.size(); }

// The control learns a new count once per bracket.
void TListView::SyncCount() {
  if (!FCountStale) return;
  FCountStale = false;
  // NOINVALIDATEALL and NOSCROLL keep the scroll position and avoid repainting rows already shown.
  ListView_SetItemCountEx(FHandle, (int)FItems.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

int TListView::Add(const std::string& Caption, void* Data) {
  FItems.push_back({ToWide(Caption), Data});
  FCountStale = true;
  // Inside a bracket, 1000 Adds lead to one SetItemCountEx, made in EndUpdate.
  if (!FUpdate) {
    SyncCount();
    FitColumn();
  }
  return Count() - 1;
}

void TListView::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // Synced first, so the control's count matches FItems before both drop by one.
  SyncCount();
  FItems.erase(FItems.begin() + Index);
  // The control moves the later entries' selection and focus up by one.
  ++FDeleting;
  ListView_DeleteItem(FHandle, Index);
  --FDeleting;
  if (!FUpdate) FitColumn();
}

void TListView::Clear() {
  FItems.clear();
  // DeleteAllItems sets the control's count to zero, which matches the empty FItems, so no sync is
  // pending.
  FCountStale = false;
  ++FDeleting;
  ListView_DeleteAllItems(FHandle);
  --FDeleting;
}

std::string TListView::Caption(int Index) const {
  if (Index < 0 || Index >= Count()) return std::string();
  return FromWide(FItems[Index].Caption.c_str(), FItems[Index].Caption.size());
}

void* TListView::Data(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index].Data : nullptr;
}

bool TListView::Selected(int Index) const {
  return ListView_GetItemState(FHandle, Index, LVIS_SELECTED) & LVIS_SELECTED;
}

void TListView::SetSelected(int Index, bool V) {
  SyncCount();
  // Synced first, so that Index lies within the count the control knows.
  ListView_SetItemState(FHandle, Index, V ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int TListView::SelCount() const { return ListView_GetSelectedCount(FHandle); }

int TListView::NextSelected(int Index) const { return ListView_GetNextItem(FHandle, Index, LVNI_SELECTED); }

// Index -1 applies the state to every entry.
void TListView::ClearSelection() { ListView_SetItemState(FHandle, -1, 0, LVIS_SELECTED); }

int TListView::ItemFocused() const { return ListView_GetNextItem(FHandle, -1, LVNI_FOCUSED); }

void TListView::SetItemFocused(int Index) {
  SyncCount();
  if (Index < 0) {
    ListView_SetItemState(FHandle, -1, 0, LVIS_FOCUSED);
  } else {
    ListView_SetItemState(FHandle, Index, LVIS_FOCUSED, LVIS_FOCUSED);
  }
}

// A stable order, so that equal names keep theirs; the selection and the
// focus go with their entries.
void TListView::SortByCaption() {
  // Synced first, so that the selection read below covers every entry.
  SyncCount();
  std::vector<size_t> Order(FItems.size());
  std::iota(Order.begin(), Order.end(), 0);
  std::stable_sort(Order.begin(), Order.end(), [this](size_t A, size_t B) {
    return lstrcmpiW(FItems[A].Caption.c_str(), FItems[B].Caption.c_str()) < 0;
  });
  // An unchanged order keeps the selection as it is and needs no repaint.
  if (std::is_sorted(Order.begin(), Order.end())) return;
  std::vector<UINT> State(FItems.size(), 0);
  // State is indexed by old positions and is read before FItems is reordered.
  for (int i = NextSelected(-1); i >= 0; i = NextSelected(i)) State[i] |= LVIS_SELECTED;
  const int Focus = ItemFocused();
  if (Focus >= 0) State[Focus] |= LVIS_FOCUSED;
  std::vector<TEntry> Now;
  Now.reserve(FItems.size());
  // Order[i] is the old index of the entry now at i: captions "b","a" give Order {1,0}, so new
  // entry 0 is old entry 1.
  for (size_t i : Order) Now.push_back(std::move(FItems[i]));
  FItems.swap(Now);
  // Moving entries is no change of their selection: no notices.
  ++FDeleting;
  // Every selection and focus is cleared, then each entry's old state is set again at its new
  // position.
  ListView_SetItemState(FHandle, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (size_t i = 0; i < Order.size(); ++i)
    if (State[Order[i]]) ListView_SetItemState(FHandle, (int)i, State[Order[i]], State[Order[i]]);
  --FDeleting;
  if (!FUpdate) Repaint();
}

void TListView::BeginUpdate() {
  // Only the outermost BeginUpdate turns redraw off, and nested brackets only count.
  if (FUpdate++ == 0) SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
}

void TListView::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing. The last one syncs the count, turns
  // redraw back on, fits the column and repaints.
  if (FUpdate > 0 && --FUpdate == 0) {
    SyncCount();
    SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    FitColumn();
    Repaint();
  }
}

void TListView::Repaint() {
  // RDW_UPDATENOW paints at once instead of waiting for WM_PAINT.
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
  // The width never drops below 1.
  ListView_SetColumnWidth(FHandle, 0, r.right > 0 ? r.right : 1);
}

// The first entry from Start on (round to the top with Wrap) whose caption
// is Text, or begins with it (Partial), case ignored; -1 when none.
int TListView::FindCaption(const wchar_t* Text, int Start, bool Partial, bool Wrap) const {
  const int n = Count();
  if (!Text || n == 0) return -1;
  const int Len = lstrlenW(Text);
  // A Start outside the list searches from the top.
  if (Start < 0 || Start >= n) Start = 0;
  for (int k = 0; k < n; ++k) {
    const int i = Start + k;
    // Without Wrap the search stops at the end; with it, i % n continues from entry 0.
    if (i >= n && !Wrap) break;
    const std::wstring& C = FItems[i % n].Caption;
    const bool Match = Partial
                           ? (int)C.size() >= Len && CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                                                                    C.c_str(), Len, Text, Len) == CSTR_EQUAL
                           : lstrcmpiW(C.c_str(), Text) == 0;
    if (Match) return i % n;
  }
  return -1;
}

LRESULT TListView::Notify(NMHDR* N) {
  switch (N->code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& It = reinterpret_cast<NMLVDISPINFOW*>(N)->item;
      // A request for a row outside FItems is left unanswered.
      if (It.iItem < 0 || It.iItem >= Count()) return 0;
      if ((It.mask & LVIF_TEXT) && It.pszText && It.cchTextMax > 0)
        lstrcpynW(It.pszText, It.iSubItem == 0 ? FItems[It.iItem].Caption.c_str() : L"", It.cchTextMax);
      if (It.mask & LVIF_IMAGE) It.iImage = 0;
      return 0;
    }
    case LVN_ODFINDITEMW: {
      // The letters typed into the list.
      auto* F = reinterpret_cast<NMLVFINDITEMW*>(N);
      // -1 tells the control there is no match for a search that is not by text.
      if (!(F->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL))) return -1;
      return FindCaption(F->lvfi.psz, F->iStart, (F->lvfi.flags & LVFI_PARTIAL) != 0,
                         (F->lvfi.flags & LVFI_WRAP) != 0);
    }
    case NM_CUSTOMDRAW: {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(N);
      switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
          // These return values ask for per-item notices and then a post-paint notice for each
          // row, so OnDrawItem draws over the default drawing.
          return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
          return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT:
          if (OnDrawItem) {
            const int i = (int)cd->nmcd.dwItemSpec;
            RECT b = {}, l = {};
            // LVM_GETITEMRECT reads which part of the row to measure from the rectangle's left
            // field.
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
    case LVN_ITEMCHANGED: {
      // iItem -1: every entry at once.
      auto* lv = reinterpret_cast<NMLISTVIEW*>(N);
      // Only a change of the selected bit is reported, and iItem -1 stands for every entry.
      if (!FDeleting && (lv->uChanged & LVIF_STATE) && ((lv->uOldState ^ lv->uNewState) & LVIS_SELECTED) &&
          OnSelectItem)
        OnSelectItem(this, lv->iItem, (lv->uNewState & LVIS_SELECTED) != 0);
      return 0;
    }
    case LVN_ODSTATECHANGED: {
      // A run of entries (Shift with a key or a click).
      auto* od = reinterpret_cast<NMLVODSTATECHANGE*>(N);
      // The run's first index, iFrom, is passed with the new selected state.
      if (!FDeleting && ((od->uOldState ^ od->uNewState) & LVIS_SELECTED) && OnSelectItem)
        OnSelectItem(this, od->iFrom, (od->uNewState & LVIS_SELECTED) != 0);
      return 0;
    }
  }
  return 0;
}
