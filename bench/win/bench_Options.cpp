// Times saving and loading every setting against the real registry (run it
// under Wine in a throwaway prefix: it writes the editor's settings key).
#include <windows.h>

#include <cstdio>

#include "MyRegistryWin.h"
#include "Unit1Options.h"

static double Ms(LARGE_INTEGER A, LARGE_INTEGER B, LARGE_INTEGER F) {
  return (B.QuadPart - A.QuadPart) * 1000.0 / F.QuadPart;
}

int main() {
  auto reg = NewWinRegistry(RegRootCurrentUser);
  TOptValues v;
  v.SaveWindow = true;
  v.FormHeight = 600, v.FormWidth = 800, v.FormLeft = 10, v.FormTop = 10;
  v.LastOpenFile = "C:\\Users\\Subtitles\\A long folder name\\film.srt";
  const int runs = 50;
  double save = 0, load = 0;
  bool ok = true;
  LARGE_INTEGER f, t0, t1, t2;
  QueryPerformanceFrequency(&f);
  for (int i = 0; i < runs; ++i) {
    QueryPerformanceCounter(&t0);
    ok = SaveOptionValues(*reg, v) && ok;
    QueryPerformanceCounter(&t1);
    TOptValues back;
    ok = LoadOptionValues(*reg, back) && ok && back.FormWidth == 800;
    QueryPerformanceCounter(&t2);
    save += Ms(t0, t1, f);
    load += Ms(t1, t2, f);
  }
  std::printf("options: save %.2f ms, load %.2f ms, both %.2f ms (mean of %d)%s\n", save / runs, load / runs,
              (save + load) / runs, runs, ok ? "" : " FAILED");
  return ok ? 0 : 1;
}
