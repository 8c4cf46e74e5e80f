// Showing, hiding and closing a form, and running it modally: the other
// windows of the program wait meanwhile.
#include <algorithm>

#include "Controls.h"

void CenterOnScreen(TForm& F, bool KeepTop) {
  F.SetBounds(std::max(0, (Screen.Width() - F.Width()) / 2),
              KeepTop ? F.Top() : std::max(0, (Screen.Height() - F.Height()) / 2), F.Width(), F.Height());
}

void TForm::SetVisible(bool V) {
  if (V)
    Show();
  else
    Hide();
}

void TForm::Show() {
  UpdateHints();
  bool was = Visible();
  ShowWindow(FHandle, SW_SHOW);
  if (!was && OnShow) OnShow(this);
}

void TForm::Hide() {
  bool was = Visible();
  ShowWindow(FHandle, SW_HIDE);
  if (was && OnHide) OnHide(this);
}

void TForm::Close() {
  if (FModal) {
    ModalResult = mrCancel;
    return;
  }
  TCloseAction a = this == Application.MainForm ? caFree : caHide;
  if (OnClose) OnClose(this, a);
  if (a == caNone) return;
  if (this == Application.MainForm) {
    Application.Terminate();
  } else if (a == caMinimize) {
    ShowWindow(FHandle, SW_MINIMIZE);
  } else {
    Hide();
  }
}

namespace {
struct TProgramWindows {
  HWND Self, Owner;
  std::vector<HWND>& Disable;
  std::vector<HWND>& StepDown;
};
// The program's other visible windows, topmost first.
BOOL CALLBACK CollectProgramWindows(HWND h, LPARAM p) {
  auto* w = reinterpret_cast<TProgramWindows*>(p);
  if (h == w->Self || !IsWindowVisible(h)) return TRUE;
  if (h != w->Owner && IsWindowEnabled(h)) w->Disable.push_back(h);
  if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) w->StepDown.push_back(h);
  return TRUE;
}
}  // namespace

int TWaitCursor::FDepth = 0;

TWaitCursor::TWaitCursor() : FPrevious(SetCursor(LoadCursor(nullptr, IDC_WAIT))) { ++FDepth; }

TWaitCursor::~TWaitCursor() {
  --FDepth;
  SetCursor(FPrevious);
}

TModalScope* TModalScope::FInnermost = nullptr;

TModalScope::TModalScope(HWND Self, HWND Owner) : FSelf(Self), FOwner(Owner) {
  TProgramWindows w{Self, Owner, FDisabled, FSteppedDown};
  EnumThreadWindows(GetCurrentThreadId(), CollectProgramWindows, reinterpret_cast<LPARAM>(&w));
  for (HWND h : FDisabled) EnableWindow(h, FALSE);
  // Lowest first, so that they keep their order among themselves.
  for (auto it = FSteppedDown.rbegin(); it != FSteppedDown.rend(); ++it)
    SetWindowPos(*it, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A window kept above its owner can stay on top all the same: when the
  // owner lies right below other stay-on-top windows (hidden ones count),
  // the step down turns into a place among them.
  if (!FSteppedDown.empty()) {
    FOuter = FInnermost;
    FInnermost = this;
    FHook = SetWindowsHookExW(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());
  }
  // A question waits on the person: no hourglass over it.
  FWaitDepth = TWaitCursor::FDepth;
  if (FWaitDepth) {
    TWaitCursor::FDepth = 0;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}

LRESULT CALLBACK TModalScope::WatchActivation(int Code, WPARAM W, LPARAM L) {
  if (Code == HCBT_ACTIVATE && FInnermost) FInnermost->StepBelow(reinterpret_cast<HWND>(W));
  return CallNextHookEx(nullptr, Code, W, L);
}

void TModalScope::StepBelow(HWND Box) {
  if (FSelf ? Box != FSelf : Box == FOwner || (GetWindowLongW(Box, GWL_STYLE) & WS_CHILD)) return;
  auto among = [Box](const std::vector<HWND>& V) { return std::find(V.begin(), V.end(), Box) != V.end(); };
  if (among(FDisabled) || among(FSteppedDown)) return;
  // Placed right after the box, a window is no longer on top.
  HWND after = Box;
  for (HWND h : FSteppedDown)
    if (IsWindow(h) && (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
      SetWindowPos(h, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      after = h;
    }
}

void TModalScope::End() {
  if (FEnded) return;
  FEnded = true;
  if (FHook) {
    UnhookWindowsHookEx(FHook);
    FHook = nullptr;
    FInnermost = FOuter;
  }
  for (HWND h : FDisabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  for (auto it = FSteppedDown.rbegin(); it != FSteppedDown.rend(); ++it)
    if (IsWindow(*it)) SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (FWaitDepth) {
    TWaitCursor::FDepth = FWaitDepth;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
  }
}

int TForm::ShowModal() {
  if (FModal || Visible()) return mrCancel;
  HWND owner = GetWindow(FHandle, GW_OWNER);
  HWND before = GetActiveWindow();
  // Every other window of the program is disabled while this one runs, and
  // none of them covers it.
  TModalScope scope(FHandle);
  const std::vector<HWND>& disabled = scope.Disabled();
  // The window to activate again at the end: the active one, or (when this
  // form took the activation while it was made) the topmost of the others.
  if (std::find(disabled.begin(), disabled.end(), before) == disabled.end())
    before = disabled.empty() ? owner : disabled.front();
  FModal = true;
  ModalResult = mrNone;
  Show();
  SetForegroundWindow(FHandle);
  while (true) {
    if (ModalResult != mrNone) {
      TCloseAction a = caHide;
      if (OnClose) Guarded([&] { OnClose(this, a); });
      if (a != caNone) break;
      ModalResult = mrNone;
    }
    MSG m;
    BOOL got = GetMessageW(&m, nullptr, 0, 0);
    if (got <= 0) {
      // Leave WM_QUIT for the outer loop.
      PostQuitMessage((int)m.wParam);
      if (ModalResult == mrNone) ModalResult = mrCancel;
      break;
    }
    Application.HandleMessage(m);
  }
  scope.End();
  FModal = false;
  // The window that was active gets the activation back before this one
  // hides: a box over a modal window returns to it, not to the disabled
  // main window behind it.
  if (!before || !IsWindow(before) || !IsWindowVisible(before)) before = owner;
  if (before && IsWindow(before)) SetActiveWindow(before);
  Hide();
  return ModalResult;
}
