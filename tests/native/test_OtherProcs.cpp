/*
 * Checks the two link colour constants and LinkLookChange. That function reports whether a link's
 * look must change for its active state and, only when it must, writes the new colour, boldness
 * and hand cursor into the TLinkLook it is given.
 */
#include <gtest/gtest.h>

#include "OtherProcs.h"

namespace {

TEST(OtherProcsLinkColors, SystemColourValues) {
  EXPECT_EQ(static_cast<uint32_t>(LinkActiveColor), 0xFF000008u);
  EXPECT_EQ(static_cast<uint32_t>(LinkInactiveColor), 0xFF000011u);
}

struct LookCase {
  bool Active, Bold;
  int32_t Color;
  bool Change;
  TLinkLook Look;
};

class OtherProcsLinkLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(OtherProcsLinkLook, ChangesOnlyWhenNotInPlace) {
  const LookCase& C = GetParam();
  TLinkLook L{123, false, false};
  ASSERT_EQ(LinkLookChange(C.Active, C.Bold, C.Color, L), C.Change);
  // A look left unchanged must keep its starting values 123, false, false.
  const TLinkLook Want = C.Change ? C.Look : TLinkLook{123, false, false};
  EXPECT_EQ(L.Color, Want.Color);
  EXPECT_EQ(L.Bold, Want.Bold);
  EXPECT_EQ(L.HandCursor, Want.HandCursor);
}

const int32_t clRed = 0x0000FF;

// In these rows, boldness decides for an active link and colour for an inactive one.
INSTANTIATE_TEST_SUITE_P(Cases, OtherProcsLinkLook,
                         ::testing::Values(
                             // already bold: left alone whatever its colour
                             LookCase{true, true, clRed, false, {}},
                             LookCase{true, false, LinkInactiveColor, true, {LinkActiveColor, true, true}},
                             LookCase{false, true, LinkInactiveColor, false, {}},  // the colour decides
                             LookCase{
                                 false, true, LinkActiveColor, true, {LinkInactiveColor, false, false}}));

}  // namespace
