// A report-style list view of one auto-sized column without headers: several
// entries selectable, whole-row selection kept visible without the focus,
// captions not editable, each entry carrying a pointer. An empty small image
// list of a given width reserves the space left of each caption, which the
// owner paints through OnDrawItem after the list drew the entry. The entries
// live here; the control only shows them (LVS_OWNERDATA).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"

class TListView : public TWinControl {
 public:
  TListView(TWinControl* AParent, int L, int T, int W, int H, int DesignImageWidth);
  ~TListView() override;

  int Count() const;
  int Add(const std::string& Caption, void* Data);  // at the end; its index
  void Delete(int Index);
  void Clear();
  std::string Caption(int Index) const;
  void* Data(int Index) const;
  bool Selected(int Index) const;
  void SetSelected(int Index, bool V);
  int SelCount() const;
  // The first selected index after Index (-1: from the start), or -1.
  int NextSelected(int Index) const;
  void ClearSelection();
  int ItemFocused() const;
  void SetItemFocused(int Index);  // -1: none
  void SortByCaption();
  // Drawing is held back while a bracket is open.
  void BeginUpdate();
  void EndUpdate();
  void Repaint();
  void SetBounds(int L, int T, int W, int H) override;

  // After an entry was painted: its whole bounds and its caption's rectangle.
  std::function<void(TListView* Sender, int Index, HDC DC, const RECT& Bounds, const RECT& Label)> OnDrawItem;
  // A change of an entry's selection (not while Delete, Clear or a sort run);
  // Index is the first of a run, -1 for every entry.
  std::function<void(TListView* Sender, int Index, bool Selected)> OnSelectItem;

  LRESULT Notify(NMHDR* N) override;

 private:
  struct TEntry {
    std::wstring Caption;
    void* Data;
  };
  void FitColumn();
  void SyncCount();
  int FindCaption(const wchar_t* Text, int Start, bool Partial, bool Wrap) const;
  std::vector<TEntry> FItems;
  bool FCountStale = false;
  HIMAGELIST FImages = nullptr;
  int FUpdate = 0;
  int FDeleting = 0;
};
