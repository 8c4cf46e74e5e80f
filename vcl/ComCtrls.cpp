/*
 * Wrappers over the common controls: a status bar, a timer and a time-only picker. The status bar
 * keeps its panel widths in screen pixels together with their texts, and ApplyParts sends both to
 * the control. Text changes made between BeginUpdate and EndUpdate are painted once, at the
 * outermost EndUpdate. Timers are windowless thread timers kept in a static map by their id, so
 * the shared callback can find its object; every setting change kills the timer and starts a new
 * one. The picker shows a fixed date and exchanges its time as a fraction of a day.
 */
#include "ComCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "Wide.h"

TStatusBar::TStatusBar(TWinControl* AParent, const std::vector<int>& DesignWidths) : TWinControl(AParent) {
  CreateHandle(STATUSCLASSNAMEW, WS_VISIBLE | SBARS_SIZEGRIP, 0, "");
  // Design widths are scaled once here; HoldTexts can only widen them later.
  for (int w : DesignWidths) FWidths.push_back(DesignToScreen(w));
  FTexts.assign(FWidths.size(), std::string());
  Align = alBottom;
  ApplyParts();
  RECT r;
  GetWindowRect(FHandle, &r);
  SetWindowPos(FHandle, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

void TStatusBar::ApplyParts() {
  std::vector<int> edges;
  int x = 0;
  for (size_t i = 0; i < FWidths.size(); ++i) {
    x += FWidths[i];
    // SB_SETPARTS takes right edges, and -1 stretches the last panel to the bar's end: widths
    // {100,50,80} give edges {100,150,-1}.
    edges.push_back(i + 1 == FWidths.size() ? -1 : x);
  }
  SendMessageW(FHandle, SB_SETPARTS, edges.size(), (LPARAM)edges.data());
  for (size_t i = 0; i < FTexts.size(); ++i)
    SendMessageW(FHandle, SB_SETTEXTW, i, (LPARAM)ToWide(FTexts[i]).c_str());
}

void TStatusBar::HoldTexts(const std::vector<std::string>& Longest) {
  HFONT font = (HFONT)SendMessageW(FHandle, WM_GETFONT, 0, 0);
  int borders[3] = {};
  // borders[2] is the spacing between panels.
  SendMessageW(FHandle, SB_GETBORDERS, 0, (LPARAM)borders);
  HDC dc = GetDC(FHandle);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  // Widths only grow, and strings beyond the panel count are ignored.
  for (size_t i = 0; i < Longest.size() && i < FWidths.size(); ++i) {
    std::wstring w = ToWide(Longest[i]);
    SIZE sz = {};
    GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
    // The sunken frame, the inset before and after the text, the gap to the next panel.
    FWidths[i] = std::max(FWidths[i], (int)sz.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 6 + borders[2]);
  }
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  ApplyParts();
}

void TStatusBar::SetPanelText(int I, const std::string& S) {
  // An index out of range or an unchanged text does nothing and causes no repaint.
  if (I < 0 || I >= PanelCount() || FTexts[I] == S) return;
  FTexts[I] = S;
  // Painting goes off only at the first real change inside an update, so an update that sets
  // nothing never toggles it.
  if (FUpdateDepth > 0 && !FHeld) {
    SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
    FHeld = true;
  }
  SendMessageW(FHandle, SB_SETTEXTW, I, (LPARAM)ToWide(S).c_str());
}

void TStatusBar::BeginUpdate() { ++FUpdateDepth; }

void TStatusBar::EndUpdate() {
  // A call at depth 0 is ignored; only the outermost call turns painting back on.
  if (FUpdateDepth == 0 || --FUpdateDepth > 0 || !FHeld) return;
  FHeld = false;
  SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
  // Turning painting off dropped whatever was waiting to be painted too.
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TStatusBar::SetBounds(int L, int T, int W, int H) {
  const int was = Width();
  TWinControl::SetBounds(L, T, W, H);
  // A status bar refits itself to its parent on WM_SIZE.
  SendMessageW(FHandle, WM_SIZE, 0, 0);
  // The bar repaints only what a wider size uncovers: the size grip drawn
  // at the old right end would stay in the middle.
  if (Width() != was) InvalidateRect(FHandle, nullptr, TRUE);
}

// The callback gets only the id, so this map leads from each id SetTimer returned back to its
// object.
static std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> m;
  return m;
}

TTimer::TTimer() {}

TTimer::~TTimer() {
  // Update then kills the timer and drops its map entry, so no callback reaches a freed object.
  FEnabled = false;
  Update();
}

void TTimer::SetInterval(unsigned V) {
  FInterval = V;
  Update();
}

void TTimer::SetEnabled(bool V) {
  FEnabled = V;
  Update();
}

void TTimer::Update() {
  if (FId) {
    KillTimer(nullptr, FId);
    Timers().erase(FId);
    FId = 0;
  }
  // No timer runs without a handler or with a zero interval; an OnTimer set later takes effect
  // only at the next SetInterval or SetEnabled.
  if (FEnabled && FInterval > 0 && OnTimer) {
    FId = SetTimer(nullptr, 0, FInterval, Proc);
    Timers()[FId] = this;
  }
}

void CALLBACK TTimer::Proc(HWND, UINT, UINT_PTR Id, DWORD) {
  auto it = Timers().find(Id);
  // An id whose timer was already killed, with its message still queued, is ignored.
  if (it == Timers().end()) return;
  TTimer* t = it->second;
  // A copy: the event may clear or replace itself while it runs.
  TNotifyEvent ev = t->OnTimer;
  Guarded([&] {
    if (ev) ev(t);
  });
}

// ---- TDateTimePicker -------------------------------------------------------

TDateTimePicker::TDateTimePicker(TWinControl* AParent, int L, int T, int W, int H) : TWinControl(AParent) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES};
  InitCommonControlsEx(&icc);
  CreateHandle(DATETIMEPICK_CLASSW, WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN, 0, "");
  SendMessageW(FHandle, DTM_SETFORMATW, 0, (LPARAM)L"H:mm:ss");
  SetDesignBounds(L, T, W, H);
  SYSTEMTIME st = {};
  // The fixed date means only the time varies; Time ignores the date.
  st.wYear = 2000;
  st.wMonth = 1;
  st.wDay = 1;
  SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

double TDateTimePicker::Time() const {
  SYSTEMTIME st = {};
  if (SendMessageW(FHandle, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID) return 0;
  // For example, 6:30:00.000 is 23400000 ms, which divided by 86400000 gives about 0.2708.
  return (((st.wHour * 60.0 + st.wMinute) * 60.0 + st.wSecond) * 1000.0 + st.wMilliseconds) / 86400000.0;
}

void TDateTimePicker::SetTime(double T) {
  // Only the fraction counts, and a negative one wraps: -0.25 gives 0.75, which is 18:00.
  double frac = T - (double)(long long)T;
  if (frac < 0) frac += 1;
  long long ms = (long long)(frac * 86400000.0 + 0.5);
  // A fraction that rounds up to a whole day stays at 23:59:59.999.
  if (ms >= 86400000) ms = 86399999;
  SYSTEMTIME st = {};
  st.wYear = 2000;
  st.wMonth = 1;
  st.wDay = 1;
  st.wHour = (WORD)(ms / 3600000);
  st.wMinute = (WORD)(ms / 60000 % 60);
  st.wSecond = (WORD)(ms / 1000 % 60);
  st.wMilliseconds = (WORD)(ms % 1000);
  double was = Time();
  SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
  // OnChange fires only when the time read back differs from the one before.
  if (Time() != was && OnChange) OnChange(this);
}

LRESULT TDateTimePicker::Notify(NMHDR* N) {
  if (N->code == DTN_DATETIMECHANGE && OnChange) OnChange(this);
  return 0;
}

bool TDateTimePicker::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  if (Msg == WM_CHAR && OnKeyPress) {
    // Non-ASCII characters reach the handler as '?'; setting k to 0 swallows the key.
    char k = W < 128 ? (char)W : '?';
    OnKeyPress(this, k);
    if (k == 0) {
      Result = 0;
      return true;
    }
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}
