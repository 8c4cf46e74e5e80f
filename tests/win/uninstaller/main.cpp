/*
 * Runs the uninstaller tests once Google Mock has taken its flags and the application and case
 * table are prepared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Controls.h"
#include "MyStrUnit.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  Application.Initialize();
  MakeCaseTable(true, CaseTable);
  return RUN_ALL_TESTS();
}
