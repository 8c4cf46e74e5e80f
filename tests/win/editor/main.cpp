/*
 * Starts Google Mock, fills CaseTable, then registers the registry-keeping environment before
 * running every test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "MyStrUnit.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  MakeCaseTable(true, CaseTable);
  testing::AddGlobalTestEnvironment(new TKeepPersonsSettings);
  return RUN_ALL_TESTS();
}
