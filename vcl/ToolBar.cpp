/*
 * Builds the main window's tool bar on the common-controls tool bar and keeps one TToolButton per
 * added button, linked to it by a command number. A button's setters store the value and push its
 * whole state to the control through UpdateButton. Clicks come back as command notifications
 * matched by that number, and tooltip text requests are answered by Notify, which lets
 * Application.OnShowHint change or cancel the hint. Bitmaps painted by the program belong to the
 * tool bar until it is destroyed.
 */
#include "ToolBar.h"

#include <commctrl.h>

#include "Wide.h"

// The counter is shared by every tool bar, so each button in the program gets a distinct command
// number.
static WORD NextToolCommand() {
  static WORD next = 40000;
  return next++;
}

void TToolButton::SetImageIndex(int I) {
  FImage = I;
  if (FBar) FBar->UpdateButton(this);
}
void TToolButton::SetVisible(bool V) {
  FVisible = V;
  if (FBar) FBar->UpdateButton(this);
}
void TToolButton::SetEnabled(bool V) {
  FEnabled = V;
  if (FBar) FBar->UpdateButton(this);
}
void TToolButton::SetDown(bool V) {
  FDown = V;
  if (FBar) FBar->UpdateButton(this);
}
// A disabled button ignores clicks, including those made from code.
void TToolButton::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

TToolBar::TToolBar(TWinControl* AParent) : TWinControl(AParent) {
  CreateHandle(TOOLBARCLASSNAMEW,
               WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE |
                   CCS_NOPARENTALIGN,
               0, "");
  // Sent before any button is added, so the control knows the TBBUTTON size.
  SendMessageW(FHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(FHandle, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
  TBADDBITMAP ab = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // The index of the first standard image; standard and glyph numbers are offsets from it.
  FImageBase = (int)SendMessageW(FHandle, TB_ADDBITMAP, 0, (LPARAM)&ab);
  // Its tooltips ask the tool bar for their texts.
  if (HWND tip = (HWND)SendMessageW(FHandle, TB_GETTOOLTIPS, 0, 0)) SetPropW(tip, L"CuemendVclObject", this);
  Align = alTop;
  SetBounds(0, 0, 100, DesignToScreen(30));
}

TToolBar::~TToolBar() {
  // Only while the window exists; afterwards its tooltips no longer point at this object.
  if (FHandle)
    if (HWND tip = (HWND)SendMessageW(FHandle, TB_GETTOOLTIPS, 0, 0)) RemovePropW(tip, L"CuemendVclObject");
  for (HBITMAP b : FGlyphs) DeleteObject(b);
}

int TToolBar::AddGlyph(const std::function<void(HDC, const RECT&)>& Paint) {
  const int n = 16;  // the standard small images' size
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, n, n);
  // The bitmap takes the screen's colour format; the screen DC is no longer needed.
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT r = {0, 0, n, n};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  Paint(dc, r);
  // Deselected before the control takes it; FGlyphs keeps it for deletion in the destructor.
  SelectObject(dc, old);
  DeleteDC(dc);
  FGlyphs.push_back(bmp);
  TBADDBITMAP ab = {nullptr, (UINT_PTR)bmp};
  // Returned relative to FImageBase, so it can stand in ImageMap like a standard image number.
  return (int)SendMessageW(FHandle, TB_ADDBITMAP, 1, (LPARAM)&ab) - FImageBase;
}

TToolButton* TToolBar::AddButton(const std::string& AName, const std::string& ACaption, int StdImage,
                                 const std::string& AHint) {
  auto b = std::make_unique<TToolButton>();
  b->Name = AName;
  b->Caption = ACaption;
  b->Hint = AHint;
  b->FImage = StdImage;
  b->FCommand = NextToolCommand();
  b->FBar = this;
  std::wstring text = ToWide(ACaption);
  TBBUTTON tb = {};
  // A negative image gives no picture and BTNS_SHOWTEXT, since mixed-buttons style shows text only
  // on buttons with that style.
  tb.iBitmap = StdImage >= 0 ? FImageBase + StdImage : I_IMAGENONE;
  tb.idCommand = b->FCommand;
  tb.fsState = TBSTATE_ENABLED;
  tb.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | (StdImage < 0 ? BTNS_SHOWTEXT : 0);
  tb.iString = (INT_PTR)text.c_str();
  SendMessageW(FHandle, TB_ADDBUTTONSW, 1, (LPARAM)&tb);
  FButtons.push_back(std::move(b));
  return FButtons.back().get();
}

void TToolBar::AddSeparator() {
  TBBUTTON tb = {};
  tb.fsStyle = BTNS_SEP;
  // For a separator, iBitmap holds its width.
  tb.iBitmap = DesignToScreen(6);
  SendMessageW(FHandle, TB_ADDBUTTONSW, 1, (LPARAM)&tb);
}

TToolButton* TToolBar::Find(const std::string& AName) {
  for (auto& b : FButtons)
    if (b->Name == AName) return b.get();
  return nullptr;
}

void TToolBar::UpdateButton(TToolButton* B) {
  BYTE state = 0;
  if (B->FEnabled) state |= TBSTATE_ENABLED;
  if (!B->FVisible) state |= TBSTATE_HIDDEN;
  if (B->FDown) state |= TBSTATE_CHECKED;
  SendMessageW(FHandle, TB_SETSTATE, B->FCommand, MAKELONG(state, 0));
  // The last matching ImageMap pair wins: FImage 3 with the pair (3, 8) shows standard image 8; a
  // negative result leaves the picture as it is.
  int shown = B->FImage;
  for (auto& m : B->ImageMap)
    if (m.first == B->FImage) shown = m.second;
  if (shown >= 0) SendMessageW(FHandle, TB_CHANGEBITMAP, B->FCommand, FImageBase + shown);
}

void TToolBar::CommandNotifyId(WORD, WORD Id) {
  for (auto& b : FButtons)
    if (b->FCommand == Id) {
      b->Click();
      return;
    }
}

LRESULT TToolBar::Notify(NMHDR* N) {
  if (N->code != TTN_GETDISPINFOW) return 0;
  auto* di = reinterpret_cast<NMTTDISPINFOW*>(N);
  // Empty by default, so every early return shows no tip.
  di->lpszText = const_cast<wchar_t*>(L"");
  for (auto& b : FButtons) {
    if (b->FCommand != N->idFrom) continue;
    if (!ShowHint() || b->Hint.empty()) return 0;
    std::string text = b->Hint;
    bool canShow = true;
    TApplication::THintInfo info;
    info.HintControl = b.get();
    if (Application.OnShowHint) Application.OnShowHint(text, canShow, info);
    if (!canShow) return 0;
    SendMessageW(N->hwndFrom, TTM_SETTIPBKCOLOR, ColorToRGB(info.HintColor), 0);
    // Kept in a member because the tooltip reads the pointer after Notify returns.
    FTipText = ToWide(text);
    di->lpszText = &FTipText[0];
    return 0;
  }
  return 0;
}
