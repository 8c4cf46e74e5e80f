#include "ColorBox.h"

#include <algorithm>

#include "Dialogs.h"
#include "Wide.h"

TColorBox::TColorBox(TWinControl* AParent, int L, int T, int W, int H, const TItems& Items, bool CustomFirst)
    : TWinControl(AParent), FItems(Items), FCustomFirst(CustomFirst && !Items.empty()) {
  CreateHandle(L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
               0, "");
  for (auto& it : FItems) SendMessageW(FHandle, CB_ADDSTRING, 0, (LPARAM)ToWide(it.first).c_str());
  // The item height follows the font, as the closed field's does.
  HDC dc = GetDC(FHandle);
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  int ih = tm.tmHeight + 2;
  SendMessageW(FHandle, CB_SETITEMHEIGHT, (WPARAM)-1, ih);
  SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, ih);
  // The list is as wide as its longest name needs.
  int widest = 0;
  dc = GetDC(FHandle);
  old = SelectObject(dc, Font.Handle());
  for (auto& it : FItems) {
    std::wstring w = ToWide(it.first);
    SIZE sz;
    GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
    widest = std::max<int>(widest, sz.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  FDroppedWidth = widest + ih + 12 + GetSystemMetrics(SM_CXVSCROLL);
  SetDesignBounds(L, T, W, H * 10);
  SendMessageW(FHandle, CB_SETDROPPEDWIDTH, FDroppedWidth, 0);
}

TColor TColorBox::ItemColor(int I) const {
  if (I < 0 || I >= ItemCount()) return clNone;
  if (I == 0 && FCustomFirst) return FCustom;
  return FItems[I].second;
}

int TColorBox::ItemIndex() const { return (int)SendMessageW(FHandle, CB_GETCURSEL, 0, 0); }

TColor TColorBox::Selected() const {
  int i = ItemIndex();
  return i < 0 ? clNone : ItemColor(i);
}

void TColorBox::Select(int I, TColor Custom) {
  if (I == 0 && FCustomFirst) FCustom = Custom;
  SendMessageW(FHandle, CB_SETCURSEL, I, 0);
  InvalidateRect(FHandle, nullptr, TRUE);
  TColor now = Selected();
  bool changed = I != FLastIndex || now != FLastColor;
  FLastIndex = I;
  FLastColor = now;
  if (changed && OnChange) OnChange(this);
}

void TColorBox::SetSelected(TColor C) {
  for (int i = FCustomFirst ? 1 : 0; i < ItemCount(); ++i)
    if (FItems[i].second == C) return Select(i, FCustom);
  if (FCustomFirst) Select(0, C);
}

void TColorBox::CommandNotify(WORD Code) {
  if (Code != CBN_SELCHANGE) return;
  int i = ItemIndex();
  if (i == 0 && FCustomFirst) {
    // Cancel goes back to what was chosen before.
    TColor c = FLastIndex >= 0 ? FLastColor : FCustom;
    if (c == clNone) c = 0;
    if (!Seam().ColorDialog(c)) {
      SendMessageW(FHandle, CB_SETCURSEL, FLastIndex, 0);
      return;
    }
    Select(0, c);
    return;
  }
  Select(i, FCustom);
}

bool TColorBox::DrawItem(const DRAWITEMSTRUCT& D) {
  if ((int)D.itemID < 0) return true;
  HDC dc = D.hDC;
  RECT r = D.rcItem;
  bool sel = (D.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &r, GetSysColorBrush(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  int h = r.bottom - r.top;
  RECT sw = {r.left + 2, r.top + 2, r.left + h, r.bottom - 2};
  HBRUSH b = CreateSolidBrush(ColorToRGB(ItemColor((int)D.itemID)));
  FillRect(dc, &sw, b);
  DeleteObject(b);
  FrameRect(dc, &sw, (HBRUSH)GetStockObject(BLACK_BRUSH));
  RECT tr = {sw.right + 3, r.top, r.right, r.bottom};
  std::wstring w = ToWide(ItemName((int)D.itemID));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  DrawTextW(dc, w.c_str(), (int)w.size(), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if ((D.itemState & ODS_FOCUS) && !(D.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &r);
  return true;
}
