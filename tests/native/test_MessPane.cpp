/*
 * Tests the pure decision logic behind a message pane: time formatting, where a message is routed
 * given the pane's mode and screen layout, whether a result like the last one is shown or only
 * recorded, how a mode switch updates the current and previous mode, the tool button's hint and
 * image, and the splitter's size limits. MakeState turns a mode plus one of five screen layouts
 * into a full TMessPaneState. Each parameterized case therefore reads as state and input in,
 * expected decision out. No test touches a window; every function under test takes state by value
 * and returns a result record.
 */
#include <gtest/gtest.h>

#include <string>

#include "MessPane.h"

namespace {

// Only minutes and seconds are padded to two digits; the hour is not, so 9, 5, 7 gives "9:05:07"
// and midnight gives "0:00:00".
TEST(MessPaneTime, LongTimeFormat) {
  EXPECT_EQ(FormatLongTime(9, 5, 7), "9:05:07");
  EXPECT_EQ(FormatLongTime(0, 0, 0), "0:00:00");
  EXPECT_EQ(FormatLongTime(23, 59, 59), "23:59:59");
  EXPECT_EQ(FormatLongTime(12, 30, 0), "12:30:00");
}

// Screen states of the pane.
enum Screen { Hidden, Below, Above, UnderPanel, UnderHiddenPanel };

// Below and Above both make panel 4 visible, and only Above sets Panel4Above. The two UnderPanel
// layouts place the pane in panel 6, only Hidden clears PaneVisible, and only UnderHiddenPanel
// clears OpPanelVisible. LastMess and LastTime are fixed so every repeat case has a known earlier
// message stamped "8:00:00".
TMessPaneState MakeState(uint8_t Mode, Screen Sc, uint8_t Prev = mwSystem, bool Deferred = false) {
  TMessPaneState St;
  St.Mode = Mode;
  St.PrevMode = Prev;
  St.Panel4Visible = Sc == Below || Sc == Above;
  St.Panel4Above = Sc == Above;
  St.InPanel6 = Sc == UnderPanel || Sc == UnderHiddenPanel;
  St.PaneVisible = Sc != Hidden;
  St.OpPanelVisible = Sc != UnderHiddenPanel;
  St.LastMess = "Старое";
  St.LastTime = "8:00:00";
  St.Deferred = Deferred;
  return St;
}

// Deferred, Beep, Record and LastText are not listed as expectations because the test derives them
// from Dest and Repeat.
struct RouteCase {
  const char* Name;
  TMessPaneState St;
  const char* Text;
  bool Repeat;
  // expected
  TMessDest Dest;
  uint8_t Mode;
  bool Temporary, PlaceTemp;
  const char* Shown;
  const char* Hint;
};

class MessPaneRoute : public ::testing::TestWithParam<RouteCase> {};

// Every case must produce a route. Deferral and the beep are expected only for mdHeld, and a
// record only for new text. LastText is the trimmed new text, or empty when the message is a
// repeat.
TEST_P(MessPaneRoute, Destination) {
  const RouteCase& C = GetParam();
  TMessRoute R;
  ASSERT_TRUE(RouteMess(C.St, C.Text, C.Repeat, "9:05:07", R));
  EXPECT_EQ(R.Dest, C.Dest);
  EXPECT_EQ(R.Mode, C.Mode);
  EXPECT_EQ(R.Temporary, C.Temporary);
  EXPECT_EQ(R.PlaceTemp, C.PlaceTemp);
  EXPECT_EQ(R.Text, C.Shown);
  EXPECT_EQ(R.ToolBtnHint, C.Hint);
  EXPECT_EQ(R.Deferred, C.Dest == mdHeld);
  EXPECT_EQ(R.Beep, C.Dest == mdHeld);
  EXPECT_EQ(R.Record, !C.Repeat);
  EXPECT_EQ(R.LastText, C.Repeat ? "" : "Готово");
}

// New carries a leading space and tab and a trailing space, CR and LF, so each case also checks
// trimming. Timed is the trimmed text prefixed with the "9:05:07" passed to RouteMess. Again and
// Held embed the LastTime and LastMess set by MakeState.
const char* New = " \tГотово \r\n";
const char* Put = "Погасить сообщение";
const char* Offer = "Показать сообщение";
const char* Timed = "9:05:07: Готово";
const char* Again = "Повтор сообщения от 8:00:00: Старое";
const char* Held = "Отложенное сообщение от 8:00:00: Старое";

// Expected Mode values follow the cases: 0 below, 1 above, 2 right, 3 system box, 4 off. The
// damaged mode 9 behaves as system. In off mode, a pane still on screen shows the message there as
// Temporary, and otherwise the message is held. A repeat in off mode is placed once (PlaceTemp) in
// PrevMode, falling back to the box when PrevMode is itself off.
INSTANTIATE_TEST_SUITE_P(
    Modes, MessPaneRoute,
    ::testing::Values(
        RouteCase{"BelowNew", MakeState(mwBelow, Below), New, false, mdPane, 0, false, false, Timed, Put},
        RouteCase{"AboveNew", MakeState(mwAbove, Above), New, false, mdPane, 1, false, false, Timed, Put},
        RouteCase{"BelowWhileHidden", MakeState(mwBelow, Hidden), New, false, mdPane, 0, false, false, Timed,
                  Put},
        RouteCase{"RightNew", MakeState(mwRight, UnderPanel), New, false, mdPane, 2, false, false, Timed,
                  Put},
        RouteCase{"RightPanelHidden", MakeState(mwRight, UnderHiddenPanel), New, false, mdTimedBox, 2, false,
                  false, Timed, ""},
        RouteCase{"SystemNew", MakeState(mwSystem, Hidden), New, false, mdBox, 3, false, false, "Готово", ""},
        RouteCase{"OffNew", MakeState(mwOff, Hidden), New, false, mdHeld, 4, false, false, "Готово", Offer},
        RouteCase{"OffPaneLeftAbove", MakeState(mwOff, Above), New, false, mdPane, 1, true, false, Timed,
                  Put},
        RouteCase{"OffPaneLeftBelow", MakeState(mwOff, Below), New, false, mdPane, 0, true, false, Timed,
                  Put},
        RouteCase{"OffPaneLeftUnderPanel", MakeState(mwOff, UnderPanel), New, false, mdPane, 2, true, false,
                  Timed, Put},
        RouteCase{"OffPaneUnderHiddenPanel", MakeState(mwOff, UnderHiddenPanel), New, false, mdHeld, 4, false,
                  false, "Готово", Offer},
        RouteCase{"DamagedModeIsSystem", MakeState(9, Hidden), New, false, mdBox, 3, false, false, "Готово",
                  ""},
        RouteCase{"BelowRepeat", MakeState(mwBelow, Below), "", true, mdPane, 0, false, false, Again, Put},
        RouteCase{"SystemRepeat", MakeState(mwSystem, Hidden), "x", true, mdBox, 3, false, false, Again, ""},
        RouteCase{"RightHiddenRepeat", MakeState(mwRight, UnderHiddenPanel), "", true, mdTimedBox, 2, false,
                  false, Again, ""},
        RouteCase{"OffDeferredPrevSystem", MakeState(mwOff, Hidden, mwSystem, true), "", true, mdBox, 3, true,
                  true, Held, ""},
        RouteCase{"OffDeferredPrevBelow", MakeState(mwOff, Hidden, mwBelow, true), "", true, mdPane, 0, true,
                  true, Held, Put},
        RouteCase{"OffRepeatPrevRight", MakeState(mwOff, Hidden, mwRight), "", true, mdPane, 2, true, true,
                  Again, Put},
        RouteCase{"OffRepeatPrevOff", MakeState(mwOff, Hidden, mwOff), "", true, mdBox, 3, true, true, Again,
                  ""}),
    [](const ::testing::TestParamInfo<RouteCase>& I) { return std::string(I.param.Name); });

// The loop covers every mode from 0 through mwOff. Whitespace-only or empty new text routes
// nowhere, and so does a repeat when LastMess is empty, even with Deferred set. R is reused
// because its contents are not checked after a false result.
TEST(MessPaneRouteNothing, BlankTextOrNoLastMessage) {
  TMessRoute R;
  for (uint8_t M = 0; M <= mwOff; ++M) {
    EXPECT_FALSE(RouteMess(MakeState(M, Below), " \t\r\n", false, "9:05:07", R)) << int(M);
    EXPECT_FALSE(RouteMess(MakeState(M, Below), "", false, "9:05:07", R)) << int(M);
    TMessPaneState St = MakeState(M, Below, mwSystem, true);
    St.LastMess.clear();
    EXPECT_FALSE(RouteMess(St, "text", true, "9:05:07", R)) << int(M);
  }
}

struct LikeLastCase {
  Screen Sc;
  const char* Text;
  TLikeLastAction Action;
};

class MessPaneLikeLast : public ::testing::TestWithParam<LikeLastCase> {};

// Rec starts as "junk" to prove it is overwritten with the trimmed text whenever the action is not
// llIgnore. When the action is llIgnore, Rec is not checked.
TEST_P(MessPaneLikeLast, ShownOnlyWhenPaneOnScreen) {
  const LikeLastCase& C = GetParam();
  std::string Rec = "junk";
  EXPECT_EQ(MessLikeLastAction(MakeState(mwOff, C.Sc), C.Text, Rec), C.Action);
  if (C.Action != llIgnore) {
    EXPECT_EQ(Rec, "Готово");
  }
}

// A hidden pane, or a pane under a hidden op panel, only records. Panel 4 in either position and a
// visible panel 6 show. Blank text is ignored whatever the layout.
INSTANTIATE_TEST_SUITE_P(Cases, MessPaneLikeLast,
                         ::testing::Values(LikeLastCase{Hidden, "  Готово \r\n", llRecord},
                                           LikeLastCase{UnderHiddenPanel, "Готово", llRecord},
                                           LikeLastCase{Below, "Готово ", llShow},
                                           LikeLastCase{Above, "Готово", llShow},
                                           LikeLastCase{UnderPanel, "\tГотово", llShow},
                                           LikeLastCase{Hidden, "", llIgnore},
                                           LikeLastCase{Below, "  ", llIgnore}));

// A result recorded while the pane is hidden reads back through the repeat
// command exactly as ShowMess would have stored it.
TEST(MessPaneLikeLastRepeat, RecordedTextIsTrimmed) {
  TMessPaneState St = MakeState(mwSystem, Hidden);
  std::string Rec;
  // The recorded text comes back without its CR and LF, then is fed in as LastMess for the repeat
  // command.
  ASSERT_EQ(MessLikeLastAction(St, "Отражение завершено.\r\n", Rec), llRecord);
  St.LastMess = Rec;
  TMessRoute R;
  ASSERT_TRUE(RouteMess(St, "", true, "9:05:07", R));
  EXPECT_EQ(R.Text, "Повтор сообщения от 8:00:00: Отражение завершено.");
}

// Temp asks for a placement lasting one message only. Check, Place, PlaceMode, Mode and PrevMode
// are the expected fields of the returned TMessSwitch.
struct SwitchCase {
  uint8_t Cur, Prev, New;
  bool Temp;
  bool Check, Place;
  uint8_t PlaceMode, Mode, PrevMode;
};

class MessPaneSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(MessPaneSwitch, ModeAndPreviousMode) {
  const SwitchCase& C = GetParam();
  const TMessSwitch S = SwitchMessMode(C.Cur, C.Prev, C.New, C.Temp);
  EXPECT_EQ(S.CheckAction, C.Check);
  EXPECT_EQ(S.Place, C.Place);
  EXPECT_EQ(S.PlaceMode, C.PlaceMode);
  EXPECT_EQ(S.Mode, C.Mode);
  EXPECT_EQ(S.PrevMode, C.PrevMode);
}

// Switching away from a mode stores it as previous, except mode 4, which is never stored. A
// temporary placement keeps mode 4, places in the new mode and checks no action. The out-of-range
// 200 ends up as mode 3, both placed and current.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessPaneSwitch,
    ::testing::Values(SwitchCase{0, 3, 0, false, true, false, 0, 0, 3},  // already current
                      SwitchCase{0, 3, 2, false, true, true, 2, 2, 0},
                      SwitchCase{3, 0, 4, false, true, true, 4, 4, 3},
                      SwitchCase{4, 1, 0, false, true, true, 0, 0, 1},  // 4 is never previous
                      SwitchCase{4, 1, 0, true, false, true, 0, 4, 1},  // placed for one message
                      SwitchCase{0, 3, 200, false, true, true, 3, 3, 0}));

// In system mode there is no hint whatever the three flags are. In the other cases, the first flag
// alone yields the hide-window hint, the first two together yield the put-out hint, and the third
// flag in off mode yields the show hint. Error messages use image 18 and every other kind uses
// image 19.
TEST(MessPaneToolButton, HintAfterSwitch) {
  EXPECT_EQ(MessToolBtnHint(mwSystem, true, true, true), "");
  EXPECT_EQ(MessToolBtnHint(mwBelow, false, false, false), "");
  EXPECT_EQ(MessToolBtnHint(mwBelow, true, false, false), "Скрыть окно сообщений");
  EXPECT_EQ(MessToolBtnHint(mwRight, true, true, false), "Погасить сообщение");
  EXPECT_EQ(MessToolBtnHint(mwOff, false, false, true), "Показать сообщение");
  EXPECT_EQ(MessToolBtnImage(mtError), 18);
  for (TMessKind K : {mtWarning, mtInformation, mtConfirmation}) EXPECT_EQ(MessToolBtnImage(K), 19);
}

struct ResizeCase {
  int32_t NewSize, Cur, Screen;
  bool Ok;
};

class MessPaneSplitter : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(MessPaneSplitter, Limits) {
  const ResizeCase& C = GetParam();
  EXPECT_EQ(MessPaneResizeOk(C.NewSize, C.Cur, C.Screen), C.Ok);
}

// The upper limit is the screen height divided by 3.5 and rounded up, so a 1080 screen allows 309
// but not 310. Below that limit any size is accepted once the pane is taller than 28. At 28 or
// less the pane may only grow, so keeping the same size is refused too.
INSTANTIATE_TEST_SUITE_P(Cases, MessPaneSplitter,
                         ::testing::Values(ResizeCase{309, 100, 1080, true},  // 1080 / 3.5 = 308.57
                                           ResizeCase{310, 100, 1080, false},
                                           ResizeCase{286, 100, 1000, true},  // 285.71 rounds up
                                           ResizeCase{287, 100, 1000, false},
                                           ResizeCase{50, 100, 1080, true},  // shrinking a tall pane
                                           ResizeCase{27, 29, 1080, true},
                                           ResizeCase{20, 28, 1080, false},  // 28 or less: no smaller
                                           ResizeCase{28, 28, 1080, false}, ResizeCase{29, 28, 1080, true}));

}  // namespace
