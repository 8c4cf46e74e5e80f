// The editor's line copy of a text, for tests of the whole-text operations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MyStrUnit.h"
#include "Unit1.h"

// Count gets the number of real lines (the empty entry after a final break
// is not one).
inline TTextLines LineCopyOf(const std::string& Text, int32_t& Count) {
  TTextLines L;
  bool TrailEmpty = false;
  Count = L.Assign(Text, TrailEmpty);
  return L;
}

// A table-driven suite over the identity case table.
template <class TCase>
class TCaseTableTest : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};
