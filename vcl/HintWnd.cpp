/*
 * Shows hint text in an owned topmost popup that never takes activation or mouse input.
 * ActivateHint sets the text, then places and shows the window in one step and forces a repaint.
 * Paint fills the client area with the window's brush and draws the text in one line with the
 * system status font. WndProc lets mouse hits pass through the window, and ReleaseHandle only
 * hides it, so the same window is reused for every hint.
 */
#include "HintWnd.h"

#include "Wide.h"

int HintPause = 500;
int HintHidePause = 2500;

THintWindow::THintWindow(TWinControl* AOwner) : TWinControl(nullptr) {
  // TWinControl gets no parent: the window is owned by AOwner's handle, not placed inside it.
  CreateHandle(VclWindowClass, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "",
               AOwner ? AOwner->Handle() : nullptr);
  NONCLIENTMETRICSW m = {};
  m.cbSize = sizeof(m);
  // If the metrics cannot be read, the font keeps its default name and height.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0)) {
    Font.SetName(FromWide(m.lfStatusFont.lfFaceName, wcslen(m.lfStatusFont.lfFaceName)));
    Font.SetHeight(m.lfStatusFont.lfHeight);
  }
  Font.SetColor(0xFF000017);  // COLOR_INFOTEXT
  SetColor(clInfoBk);
}

void THintWindow::ActivateHint(const RECT& R, const std::string& AHint) {
  SetText(AHint);
  SetWindowPos(FHandle, HWND_TOPMOST, R.left, R.top, R.right - R.left, R.bottom - R.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void THintWindow::ReleaseHandle() {
  // The handle survives, so the next ActivateHint reuses this window.
  if (FHandle && IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_HIDE);
}

SIZE THintWindow::TextExtent(const std::string& S) {
  SIZE sz = {0, 0};
  // Measured on the window's own DC with the hint font, the same font Paint draws with.
  HDC dc = GetDC(FHandle);
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  std::wstring w = ToWide(S);
  GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  return sz;
}

void THintWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(FHandle, &ps);
  RECT r;
  GetClientRect(FHandle, &r);
  if (FBrush) FillRect(dc, &r, FBrush);
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Font.Color()));
  std::wstring w = ToWide(Text());
  r.left += 2;
  r.top += 1;
  // DT_NOPREFIX shows '&' as written, not as an underline.
  DrawTextW(dc, w.c_str(), (int)w.size(), &r, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
  SelectObject(dc, old);
  EndPaint(FHandle, &ps);
}

bool THintWindow::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_PAINT:
      Paint();
      Result = 0;
      return true;
    case WM_NCHITTEST:
      // HTTRANSPARENT sends mouse input to the window beneath the hint.
      Result = HTTRANSPARENT;
      return true;
    case WM_MOUSEACTIVATE:
      Result = MA_NOACTIVATE;
      return true;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}
