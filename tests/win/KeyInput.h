// Keys as the keyboard delivers them: posted to the focused window and
// handled by the program's own message loop (which translates them).
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "Controls.h"

inline void PumpKeys() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    Application.HandleMessage(m);
  }
}

// Holds Shift (or Ctrl) down in the thread's key state while the keys run.
struct THeldKey {
  BYTE Vk;
  explicit THeldKey(BYTE AVk) : Vk(AVk) { Set(0x80); }
  ~THeldKey() { Set(0); }
  void Set(BYTE State) {
    BYTE ks[256];
    GetKeyboardState(ks);
    ks[Vk] = State;
    SetKeyboardState(ks);
  }
};

inline LPARAM KeyData(WORD Vk, bool Up) {
  LPARAM l = 1 | ((LPARAM)MapVirtualKeyW(Vk, MAPVK_VK_TO_VSC) << 16);
  return Up ? (l | 0xC0000000) : l;
}

// A press and release of Vk at the focused window.
inline void PostKey(WORD Vk) {
  HWND f = GetFocus();
  PostMessageW(f, WM_KEYDOWN, Vk, KeyData(Vk, false));
  PostMessageW(f, WM_KEYUP, Vk, KeyData(Vk, true));
}

inline void PressKey(WORD Vk) {
  PostKey(Vk);
  PumpKeys();
}

// Characters typed into whichever window has the focus.
inline void TypeText(const std::wstring& S) {
  for (wchar_t c : S) {
    PostMessageW(GetFocus(), WM_CHAR, c, 1);
    PumpKeys();
  }
}

// Alt with a letter, as the keyboard gives it after translation.
inline void PressAltLetter(wchar_t C) {
  PostMessageW(GetFocus(), WM_SYSCHAR, C, 0x20000001);
  PumpKeys();
}

// The thread's visible top-level windows: a modal window or box that comes
// up later is one not among them.
inline BOOL CALLBACK AddShownWindow(HWND H, LPARAM L) {
  if (IsWindowVisible(H) && IsWindowEnabled(H)) ((std::vector<HWND>*)L)->push_back(H);
  return TRUE;
}
inline std::vector<HWND> ShownThreadWindows() {
  std::vector<HWND> w;
  EnumThreadWindows(GetCurrentThreadId(), AddShownWindow, (LPARAM)&w);
  return w;
}

// Runs Inside once from within the loop that waits next (a modal window's
// or a box's), as a person acts once the window is up.
inline std::function<void()>& InsideNextLoop() {
  static std::function<void()> f;
  return f;
}
// What must hold before Inside runs.
inline std::function<bool()>& InsideNextLoopReady() {
  static std::function<bool()> f;
  return f;
}
inline DWORD& InsideNextLoopDeadline() {
  static DWORD t;
  return t;
}
inline void CALLBACK RunInsideNextLoop(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  // A timer of a call whose action an earlier timer already ran finds
  // nothing left to do.
  if (!InsideNextLoop()) return;
  // A loop that pumps before the awaited one is up (a slow start) waits on;
  // a window that never comes is a failure, and Inside still runs to close
  // whatever did come.
  if (InsideNextLoopReady() && !InsideNextLoopReady()()) {
    if ((LONG)(GetTickCount() - InsideNextLoopDeadline()) < 0) {
      SetTimer(nullptr, 0, 30, RunInsideNextLoop);
      return;
    }
    ADD_FAILURE() << "the awaited modal window did not come up";
  }
  InsideNextLoopReady() = nullptr;
  auto f = std::move(InsideNextLoop());
  InsideNextLoop() = nullptr;
  if (f) f();
}
// Ready: what must hold once the modal loop is up; by default a window of
// this thread shows that was not shown at the call.
inline void WhileModal(std::function<void()> Inside, std::function<bool()> Ready = nullptr) {
  if (!Ready) {
    Ready = [Before = ShownThreadWindows()] {
      for (HWND H : ShownThreadWindows())
        if (std::find(Before.begin(), Before.end(), H) == Before.end()) return true;
      return false;
    };
  }
  InsideNextLoop() = std::move(Inside);
  InsideNextLoopReady() = std::move(Ready);
  // Two minutes: the 32-bit suite may run emulated on a loaded machine.
  InsideNextLoopDeadline() = GetTickCount() + 120000;
  SetTimer(nullptr, 0, 30, RunInsideNextLoop);
}

// Forgets an action of WhileModal that has not run, once the call that was
// to bring its window up is over without it.
inline void DropWhileModal() {
  InsideNextLoop() = nullptr;
  InsideNextLoopReady() = nullptr;
}

// Ready for keys: a window of this thread that was not shown at the call is
// active and holds the focus.
inline std::function<bool()> NewWindowHasFocus() {
  return [Before = ShownThreadWindows()] {
    HWND A = GetActiveWindow(), F = GetFocus();
    return A && F && IsWindowVisible(A) && std::find(Before.begin(), Before.end(), A) == Before.end() &&
           (F == A || IsChild(A, F));
  };
}

// A pop-up menu of this thread is on screen (the window class Windows gives
// menus).
inline BOOL CALLBACK FindShownMenu(HWND H, LPARAM L) {
  wchar_t Cls[16];
  if (IsWindowVisible(H) && GetClassNameW(H, Cls, 16) && wcscmp(Cls, L"#32768") == 0) {
    *(bool*)L = true;
    return FALSE;
  }
  return TRUE;
}
inline bool PopupMenuShown() {
  bool Shown = false;
  EnumThreadWindows(GetCurrentThreadId(), FindShownMenu, (LPARAM)&Shown);
  return Shown;
}
