// The hourglass of a long operation leaves with it, also when it throws,
// and gives way to the arrow while a box asks something meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "Controls.h"

TEST(VclWaitCursor, ThePreviousCursorComesBackAfterAThrowAndNoHourglassOverABox) {
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT), beam = LoadCursor(nullptr, IDC_IBEAM),
                arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(beam);
  HCURSOR during = nullptr, inBox = nullptr, afterBox = nullptr;
  try {
    TWaitCursor w;
    during = GetCursor();
    {
      TModalScope box(nullptr);
      inBox = GetCursor();
    }
    afterBox = GetCursor();
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(during, wait);
  EXPECT_EQ(inBox, arrow);
  EXPECT_EQ(afterBox, wait);
  EXPECT_EQ(GetCursor(), beam);
}
