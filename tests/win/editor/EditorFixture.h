// Creates the editor's nine windows as the program does (without its
// message loop) and frees them after each test.
#pragma once
#include <gtest/gtest.h>

#include "ScriptSeam.h"
#include "Unit1Win.h"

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
