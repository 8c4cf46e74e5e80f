#include "ComCtrls.h"

#include <commctrl.h>

#include <map>

#include "Wide.h"

TStatusBar::TStatusBar(TWinControl* AParent, const std::vector<int>& DesignWidths) : TWinControl(AParent) {
  CreateHandle(STATUSCLASSNAMEW, WS_VISIBLE | SBARS_SIZEGRIP, 0, "");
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
    edges.push_back(i + 1 == FWidths.size() ? -1 : x);
  }
  SendMessageW(FHandle, SB_SETPARTS, edges.size(), (LPARAM)edges.data());
  for (size_t i = 0; i < FTexts.size(); ++i)
    SendMessageW(FHandle, SB_SETTEXTW, i, (LPARAM)ToWide(FTexts[i]).c_str());
}

void TStatusBar::SetPanelText(int I, const std::string& S) {
  if (I < 0 || I >= PanelCount() || FTexts[I] == S) return;
  FTexts[I] = S;
  SendMessageW(FHandle, SB_SETTEXTW, I, (LPARAM)ToWide(S).c_str());
}

void TStatusBar::SetBounds(int L, int T, int W, int H) {
  TWinControl::SetBounds(L, T, W, H);
  SendMessageW(FHandle, WM_SIZE, 0, 0);
}

static std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> m;
  return m;
}

TTimer::TTimer() {}

TTimer::~TTimer() {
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
  if (FEnabled && FInterval > 0 && OnTimer) {
    FId = SetTimer(nullptr, 0, FInterval, Proc);
    Timers()[FId] = this;
  }
}

void CALLBACK TTimer::Proc(HWND, UINT, UINT_PTR Id, DWORD) {
  auto it = Timers().find(Id);
  if (it == Timers().end()) return;
  TTimer* t = it->second;
  // A copy: the event may clear or replace itself while it runs.
  TNotifyEvent ev = t->OnTimer;
  Guarded([&] {
    if (ev) ev(t);
  });
}
