// A drop-down list of colours, each drawn as a swatch with its name. With a
// custom entry first, choosing that entry (Enter, a click, or the list closed
// on it) asks for any colour (the seam's colour dialog) and the entry then
// carries the chosen colour; only moving onto it asks nothing.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"

class TColorBox : public TWinControl {
 public:
  typedef std::vector<std::pair<std::string, TColor>> TItems;
  // CustomFirst: Items[0] is the custom entry; its colour is ignored.
  TColorBox(TWinControl* AParent, int L, int T, int W, int H, const TItems& Items, bool CustomFirst);
  TNotifyEvent OnChange;

  int ItemCount() const { return (int)FItems.size(); }
  std::string ItemName(int I) const { return I >= 0 && I < ItemCount() ? FItems[I].first : std::string(); }
  TColor ItemColor(int I) const;
  int ItemIndex() const;
  // Selects the entry of C; a colour of no entry goes to the custom entry.
  // Fires OnChange when the selected colour changes, as a choice would.
  void SetSelected(TColor C);
  TColor Selected() const;

  void CommandNotify(WORD Code) override;
  bool DrawItem(const DRAWITEMSTRUCT& D) override;
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  static constexpr UINT kPickCustomMsg = WM_APP + 0x52;
  void Select(int I, TColor Custom);
  void PickCustom();
  bool OnCustom() const;
  // The custom entry is marked but not chosen: the colour stays the last one.
  bool FCustomPending = false;
  bool FChosenInList = false;
  TItems FItems;
  bool FCustomFirst;
  TColor FCustom = 0;
  int FLastIndex = -1;
  TColor FLastColor = clNone;
  int FDroppedWidth = 0;
};
