#include "ColorBox.h"

#include <algorithm>

#include "Dialogs.h"
#include "Wide.h"

TColorBox::TColorBox(TWinControl* AParent, int L, int T, int W, int H, const TItems& Items, bool CustomFirst)
    : TWinControl(AParent), FItems(Items), FCustomFirst(CustomFirst && !Items.empty()) {
  CreateHandle(L"COMBOBOX",
               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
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
  if (FCustomPending) return FLastColor;
  int i = ItemIndex();
  return i < 0 ? clNone : ItemColor(i);
}

void TColorBox::Select(int I, TColor Custom) {
  FCustomPending = false;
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

void TColorBox::PickCustom() {
  FCustomPending = false;
  // Cancel goes back to what was chosen before.
  TColor c = FLastIndex >= 0 ? FLastColor : FCustom;
  if (c == clNone) c = 0;
  if (!Seam().ColorDialog(c)) {
    SendMessageW(FHandle, CB_SETCURSEL, FLastIndex, 0);
    return;
  }
  Select(0, c);
}

bool TColorBox::OnCustom() const { return FCustomFirst && ItemIndex() == 0; }

// Moving onto the custom entry (arrows, Home, the wheel, the open list) only
// marks it; the colour dialog opens when it is chosen: Enter, a click, or
// the list closed on it.
void TColorBox::CommandNotify(WORD Code) {
  switch (Code) {
    case CBN_SELCHANGE:
      if (OnCustom())
        FCustomPending = true;
      else
        Select(ItemIndex(), FCustom);
      break;
    case CBN_SELENDOK:
      FChosenInList = true;
      break;
    case CBN_CLOSEUP:
      // The list is still closing: the dialog opens once it has.
      if (FChosenInList && OnCustom()) PostMessageW(FHandle, kPickCustomMsg, 0, 0);
      FChosenInList = false;
      break;
    case CBN_KILLFOCUS:
      // Left without a choice: the box shows its colour again.
      if (FCustomPending) {
        FCustomPending = false;
        SendMessageW(FHandle, CB_SETCURSEL, FLastIndex, 0);
      }
      break;
  }
}

bool TColorBox::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case kPickCustomMsg:
      if (OnCustom()) PickCustom();
      Result = 0;
      return true;
    case WM_GETDLGCODE: {
      // Enter on the marked custom entry is the box's, not the default button's.
      auto* m = reinterpret_cast<const MSG*>(L);
      Result = DefaultProc(Msg, W, L);
      if (FCustomPending && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
        Result |= DLGC_WANTALLKEYS;
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const bool dropped = SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
      if (Msg == WM_KEYDOWN && W == VK_RETURN && FCustomPending && !dropped) {
        PickCustom();
        Result = 0;
        return true;
      }
      // F4 and Alt+arrow close the open list on what it shows, as Enter does.
      if (dropped && (Msg == WM_KEYDOWN ? W == VK_F4 : (W == VK_UP || W == VK_DOWN))) FChosenInList = true;
      break;
    }
    case WM_CHAR:
      if (W == VK_RETURN) {  // a list has no use for it
        Result = 0;
        return true;
      }
      break;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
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
