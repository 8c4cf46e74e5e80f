// Times a snapshot of a key with 1 000 values and 100 subkeys and its
// restore, against the real registry (run it under Wine in a throwaway
// prefix: it writes below HKCU\Software\CuemendBench and removes it).
#include <windows.h>

#include <cstdio>
#include <memory>

#include "MyRegistry.h"
#include "MyRegistryWin.h"
#include "SP_SaveloadBuf.h"

static double Ms(LARGE_INTEGER A, LARGE_INTEGER B, LARGE_INTEGER F) {
  return (B.QuadPart - A.QuadPart) * 1000.0 / F.QuadPart;
}

int main() {
  const std::string root = "\\Software\\CuemendBench";
  auto reg = NewWinRegistry(RegRootCurrentUser);
  DeleteKeyTree(reg.get(), root);
  {
    auto k = reg->OpenKey(root + "\\Key", true);
    for (int i = 0; i < 1000; ++i) {
      TRegValue v{RegTypeDword, std::string("\x01\x02\x03\x04", 4)};
      k->WriteValue("Value" + std::to_string(i), v);
    }
    for (int i = 0; i < 100; ++i) {
      auto s = reg->OpenKey(root + "\\Key\\Sub" + std::to_string(i), true);
      TRegValue v{RegTypeSz, std::string("t\0e\0x\0t\0\0\0", 10)};
      s->WriteValue("", v);
    }
  }
  LARGE_INTEGER f, t0, t1, t2;
  QueryPerformanceFrequency(&f);
  std::unique_ptr<TSPBuffer> buf;
  QueryPerformanceCounter(&t0);
  bool saved = SaveKeyToBuffer(buf, root + "\\Key", reg.get(), 0);
  QueryPerformanceCounter(&t1);
  double snapMs = Ms(t0, t1, f);
  DeleteKeyTree(reg.get(), root + "\\Key");
  if (buf) buf->Rewind();
  QueryPerformanceCounter(&t1);
  bool restored = saved && RestoreKeyFromBuffer(buf.get(), root + "\\Key", true, reg.get(), 0);
  QueryPerformanceCounter(&t2);
  std::printf("snapshot %s %.1f ms, restore %s %.1f ms (1000 values, 100 subkeys)\n", saved ? "ok" : "FAILED",
              snapMs, restored ? "ok" : "FAILED", Ms(t1, t2, f));
  DeleteKeyTree(reg.get(), root);
  return saved && restored ? 0 : 1;
}
