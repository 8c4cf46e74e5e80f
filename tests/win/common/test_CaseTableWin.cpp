// The fixed swap-case table agrees with Windows' own case mapping of code
// page 1251, whatever the system's ANSI code page is.
#include <gtest/gtest.h>
#include <windows.h>

#include "MyStrUnit.h"

TEST(CaseTableWin, MatchesCharUpperAndLowerOverCodePage1251) {
  std::string table;
  MakeCaseTable(true, table);
  ASSERT_EQ(table.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    char c = (char)b;
    wchar_t w = 0;
    ASSERT_EQ(MultiByteToWideChar(1251, 0, &c, 1, &w, 1), 1);
    wchar_t lo = w, up = w;
    CharLowerBuffW(&lo, 1);
    CharUpperBuffW(&up, 1);
    auto back = [](wchar_t x, char fallback) {
      char r = 0;
      BOOL lossy = FALSE;
      WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &x, 1, &r, 1, nullptr, &lossy);
      return lossy ? fallback : r;
    };
    char L = back(lo, c), U = back(up, c);
    char expected = (L == c) ? U : L;
    EXPECT_EQ((unsigned char)table[b], (unsigned char)expected) << "byte " << b;
  }
}
