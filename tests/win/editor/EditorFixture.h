// Creates the editor's nine windows as the program does (without its
// message loop) and frees them after each test.
#pragma once
#include <gtest/gtest.h>

#include "ScriptSeam.h"
#include "Wide.h"
#include "Unit1Win.h"

// A file's bytes, or "<missing>".
inline std::string ReadBytes(const std::string& Path) {
  HANDLE h = CreateFileW(ToWide(Path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string s(GetFileSize(h, nullptr), '\0');
  DWORD got = 0;
  ReadFile(h, &s[0], (DWORD)s.size(), &got, nullptr);
  CloseHandle(h);
  return s;
}

class EditorTest : public testing::Test {
 public:
  void SetUp() override {
    CreateProgramWindows();
    Pump();
  }
  void TearDown() override {
    if (CuemendForm && !CuemendForm->Closed()) {
      TextModified = false;
      CuemendForm->Close();
    }
    Pump();
    DestroyProgramWindows();
    Pump();
    Seam.Answers.clear();
  }
  // Handles what is waiting in the queue, as the message loop would.
  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      Application.HandleMessage(m);
    }
  }
  static void Type(HWND H, const std::wstring& S) {
    for (wchar_t c : S) PostMessageW(H, WM_CHAR, c, 1);
    Pump();
  }
  TScriptSeam Seam;
};
