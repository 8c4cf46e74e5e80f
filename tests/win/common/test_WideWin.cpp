// The program's own code page 1251 conversion agrees with Windows' (without
// best fit), one unit per byte, whatever the system's ANSI code page is.
#include <gtest/gtest.h>
#include <windows.h>

#include "Wide.h"

TEST(WideWin, EveryByteAsWindowsMapsIt) {
  std::string All(256, '\0');
  for (int B = 0; B < 256; ++B) All[B] = static_cast<char>(B);
  std::wstring Want(256, L'\0');
  ASSERT_EQ(MultiByteToWideChar(1251, 0, All.data(), 256, &Want[0], 256), 256);
  EXPECT_EQ(ToWide(All), Want);
  std::string Back;
  EXPECT_TRUE(FileNameFromWide(Want, Back));
  EXPECT_EQ(Back, All);
}

TEST(WideWin, EveryUnitAsWindowsMapsItWithoutBestFit) {
  for (int U = 1; U < 0x10000; ++U) {
    const wchar_t W = static_cast<wchar_t>(U);
    char Want = 0;
    ASSERT_EQ(WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &W, 1, &Want, 1, "?", nullptr), 1) << U;
    ASSERT_EQ(FromWide(&W, 1), std::string(1, Want)) << U;
  }
}

// A character outside the page is one '?' a unit, also in a surrogate
// pair; a text keeps it, a file name is refused.
TEST(WideWin, UnitsOutsideThePage) {
  const std::wstring W = L"\u0416\u00e9?\U0001F600\u2248.srt";
  const std::string Shown =
      "Ж??"
      "??"
      "?.srt";
  EXPECT_EQ(FromWide(W), Shown);
  std::string Name;
  EXPECT_FALSE(FileNameFromWide(W, Name));
  EXPECT_EQ(Name, Shown);
  EXPECT_TRUE(FileNameFromWide(std::wstring(L"\u0416?.srt"), Name));
  EXPECT_EQ(Name, "Ж?.srt");
  std::string Reused = "old text, longer than the new one";
  FromWideInto(W.data(), W.size(), Reused);
  EXPECT_EQ(Reused, Shown);
  FromWideInto(nullptr, 5, Reused);
  EXPECT_EQ(Reused, "");
  std::wstring Into = L"old";
  ToWideInto("", Into);
  EXPECT_EQ(Into, L"");
}
