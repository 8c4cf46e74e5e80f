// The application: its message loop, the keys it hands on first and the
// standard error box.
#include <algorithm>

#include "Controls.h"
#include "Dialogs.h"

TApplication Application;

void TApplication::Initialize() {
  RegisterVclClasses();
  Terminated = false;
}

void TApplication::Terminate() {
  if (Terminated) return;
  Terminated = true;
  // A menu's loop (the bar in keyboard mode, a context menu) would take the
  // quit for itself and run on with a window that can no longer close.
  EndMenu();
  PostQuitMessage(0);
}

bool TApplication::HandleMessage(MSG& M) {
  if (M.message == WM_KEYDOWN || M.message == WM_SYSKEYDOWN) {
    bool done = false;
    Guarded([&] {
      for (auto& h : ShortCutHandlers)
        if (h && h(M)) {
          done = true;
          break;
        }
    });
    if (done) return true;
  }
  if (M.message == WM_KEYDOWN || M.message == WM_CHAR || M.message == WM_SYSCHAR) {
    bool done = false;
    if (TForm* f = ParentFormOf(M.hwnd)) Guarded([&] { done = f->DialogKey(M); });
    if (done) return true;
  }
  for (HWND d : FDialogs) {
    if (ParentFormOf(d)) continue;  // our forms handle their keys themselves
    if (IsWindow(d) && IsWindowVisible(d) && (M.hwnd == d || IsChild(d, M.hwnd)) && IsDialogMessageW(d, &M))
      return true;
  }
  TranslateMessage(&M);
  DispatchMessageW(&M);
  return true;
}

void TApplication::Run() {
  MSG m;
  // A loop of the platform's (a window being moved, say) may swallow the
  // quit: a finished close still ends this one.
  while (!Terminated) {
    BOOL got = GetMessageW(&m, nullptr, 0, 0);
    if (got <= 0) break;
    HandleMessage(m);
  }
  Terminated = true;
}

bool TApplication::ProcessMessages() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      Terminated = true;
      return false;
    }
    HandleMessage(m);
  }
  return true;
}

void TApplication::HandleException(const char* What) {
  std::string text = What && *What ? What : "Внутренняя ошибка программы";
  MessageDlg(text, mtError, mbOKButton);
}

void TApplication::RegisterDialogWindow(HWND H) {
  if (std::find(FDialogs.begin(), FDialogs.end(), H) == FDialogs.end()) FDialogs.push_back(H);
}

void TApplication::UnregisterDialogWindow(HWND H) {
  FDialogs.erase(std::remove(FDialogs.begin(), FDialogs.end(), H), FDialogs.end());
}
