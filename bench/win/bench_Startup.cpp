// Times a start of the editor up to its shown main window: a first start
// (no settings key) against a start that reads a full set of stored
// settings. Run it under Wine in a throwaway prefix: it writes the
// editor's settings key.
#include <windows.h>

#include <cstdio>

#include "MyRegistry.h"
#include "Unit1Win.h"

namespace {
double Ms(LARGE_INTEGER A, LARGE_INTEGER B, LARGE_INTEGER F) {
  return (B.QuadPart - A.QuadPart) * 1000.0 / F.QuadPart;
}

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message != WM_QUIT) Application.HandleMessage(m);
}

void DropSettings() {
  std::unique_ptr<TRegistry> reg = NewRegistry(RegRootCurrentUser);
  std::unique_ptr<TRegKey> key = reg ? reg->OpenKey(ProgRegKey, false) : nullptr;
  if (key)
    for (const TOptDef& d : OptionTable()) key->DeleteValue(d.Name);
}

// One start to the shown, idle window; the close writes the settings.
double StartOnce(bool Stored) {
  if (!Stored) DropSettings();
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  CreateProgramWindows();
  Pump();
  QueryPerformanceCounter(&t1);
  bool shown = CuemendForm && IsWindowVisible(CuemendForm->Handle());
  TextModified = false;
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  DestroyProgramWindows();
  Pump();
  return shown ? Ms(t0, t1, f) : -1;
}
}  // namespace

int main() {
  // Warm up, then leave every value stored with something to apply.
  StartOnce(false);
  const int runs = 20;
  double first = 0, stored = 0;
  for (int i = 0; i < runs; ++i) {
    double a = StartOnce(false), b = StartOnce(true);
    if (a < 0 || b < 0) {
      std::printf("startup: the main window was not shown\n");
      return 1;
    }
    first += a, stored += b;
  }
  std::printf(
      "startup to a shown window: first start %.1f ms, with stored settings %.1f ms (%+.1f %%, mean of %d)\n",
      first / runs, stored / runs, (stored - first) * 100 / first, runs);
  return 0;
}
