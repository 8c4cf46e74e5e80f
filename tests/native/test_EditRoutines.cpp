/*
 * Tests the edit-field helpers: FilterKeyChar drops keys, FilterDigitText strips non-digits and
 * cuts to length, and ClampIntText pulls a number into range, together with LimitTextLength,
 * IsLineVisibleCalc and ChainRectsRight. NumEdit wires the first three as a form does. A key
 * passes the key filter, then the new text is set, and setting text re-runs the digit filter and
 * clamp until neither changes it. A beep is counted for each dropped key or stripped text.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditRoutines.h"
#include "MyStrUnit.h"

namespace {

struct KeyCase {
  int32_t TextLen, SelLen;
  char Key;
  bool Dropped;
};

class EditKeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditKeyFilter, DropsByLengthAndDigit) {
  const KeyCase& C = GetParam();
  char Key = C.Key;
  // A dropped key is cleared to '\0' in place; a kept key stays as typed.
  EXPECT_EQ(FilterKeyChar(Key, C.TextLen, C.SelLen, 5), C.Dropped);
  EXPECT_EQ(Key, C.Dropped ? '\0' : C.Key);
}

// Only digits and control keys pass, and a digit only when there is room or a selection to
// replace; 'x' is dropped even with a selection.
INSTANTIATE_TEST_SUITE_P(Cases, EditKeyFilter,
                         ::testing::Values(KeyCase{5, 0, '6', true},    // full, nothing selected
                                           KeyCase{5, 5, '6', false},   // replaces the selection
                                           KeyCase{5, 0, '\b', false},  // control keys always pass
                                           KeyCase{2, 0, 'a', true}, KeyCase{2, 0, ' ', true},
                                           KeyCase{2, 0, '\xE0', true},  // Cyrillic letter (above 127)
                                           KeyCase{4, 0, '9', false}, KeyCase{0, 0, '0', false},
                                           KeyCase{5, 1, 'x', true}));

struct DigitCase {
  const char* Text;
  int32_t MaxLen;
  const char* New;
  bool Changed;
};

class EditDigitFilter : public ::testing::TestWithParam<DigitCase> {};

TEST_P(EditDigitFilter, KeepsDigitsCutToLength) {
  const DigitCase& C = GetParam();
  std::string New = "junk";
  EXPECT_EQ(FilterDigitText(C.Text, C.MaxLen, New), C.Changed);
  EXPECT_EQ(New, C.New);
}

// Non-digits go before the cut to MaxLen: "1 2\t3" keeps 123 within 4, and "0012345" keeps its
// first five digits. New holds the result even when nothing changed.
INSTANTIATE_TEST_SUITE_P(Cases, EditDigitFilter,
                         ::testing::Values(DigitCase{"12a4", 5, "124", true},
                                           DigitCase{"0012345", 5, "00123", true},
                                           DigitCase{"123", 5, "123", false}, DigitCase{"", 5, "", false},
                                           DigitCase{"abc", 5, "", true}, DigitCase{"1 2\t3", 4, "123", true},
                                           DigitCase{"1я2", 5, "12", true}));

struct ClampCase {
  const char* Text;
  int32_t Min, Max, MaxLen;
  bool Changed;
  const char* New;
};

class EditClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(EditClamp, ClampsToRange) {
  const ClampCase& C = GetParam();
  std::string New = "junk";
  EXPECT_EQ(ClampIntText(C.Text, C.Min, C.Max, C.MaxLen, New), C.Changed);
  if (C.Changed) {
    EXPECT_EQ(New, C.New);
  }
}

// An empty text becomes Min. A run of zeros shorter than MaxLen waits for more digits, but a full
// run is taken as its value and raised to Min. Values past 32 bits count as above Max.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditClamp,
    ::testing::Values(ClampCase{"124", 0, 999, 5, false, ""}, ClampCase{"5000", 0, 999, 5, true, "999"},
                      ClampCase{"40000", 0, 32000, 5, true, "32000"}, ClampCase{"", 0, 32000, 5, true, "0"},
                      ClampCase{"", 1, 10000, 5, true, "1"},
                      ClampCase{"0", 1, 10000, 5, false, ""},      // a leading zero: digits may follow
                      ClampCase{"000", 1, 10000, 5, false, ""},    // likewise
                      ClampCase{"00000", 1, 10000, 5, true, "1"},  // full: no digit can follow
                      ClampCase{"07", 1, 10000, 5, false, ""}, ClampCase{"00123", 0, 999, 5, false, ""},
                      ClampCase{"1a", 0, 9, 5, false, ""},  // no number: stays
                      ClampCase{"2147483647", 1, 2147483647, 10, false, ""},
                      ClampCase{"2147483648", 1, 2147483647, 10, true, "2147483647"},
                      ClampCase{"9999999999", 0, 2147483647, 10, true, "2147483647"},
                      ClampCase{"99999999999", 0, 9, 11, true, "9"}  // past 32 bits: above the range
                      ));

// A numeric edit wired as the forms wire it: the key filter in OnKeyPress,
// the digit filter and the clamp in OnChange, which writing back re-enters.
struct NumEdit {
  std::string Text;
  int32_t SelStart = 0, SelLen = 0, Min = 0, Max = 32000, MaxLen = 5, Beeps = 0;

  // Mirrors OnChange: a stripped text beeps and is written back. Writing it back re-enters Change,
  // so the clamp here then sees text that is already filtered and clamped.
  void Change() {
    std::string New;
    if (FilterDigitText(Text, MaxLen, New)) {
      ++Beeps;
      SetText(New);
    }
    if (ClampIntText(Text, Min, Max, MaxLen, New)) SetText(New);
  }
  void SetText(const std::string& S) {
    Text = S;
    // The caret goes to the end with no selection, which the next Type relies on.
    SelStart = static_cast<int32_t>(S.size());
    SelLen = 0;
    Change();
  }
  void Type(char Key) {
    if (FilterKeyChar(Key, static_cast<int32_t>(Text.size()), SelLen, MaxLen)) {
      ++Beeps;
      return;
    }
    std::string S = Text;
    // Backspace deletes the selection if there is one, else the byte before the caret. With the
    // caret at 0 and no selection the text is unchanged but is still written back.
    if (Key == '\b') {
      if (SelLen > 0)
        S.erase(SelStart, SelLen);
      else if (SelStart > 0)
        S.erase(--SelStart, 1);
    } else {
      S.replace(SelStart, SelLen, 1, Key);
    }
    SetText(S);
  }
};

TEST(EditNumericTyping, RangeEditShowsMaxThenMinWhenCleared) {
  NumEdit E;
  E.SetText("1");
  E.SelStart = 0;
  E.SelLen = 1;
  const char* Shown[] = {"4", "40", "400", "4000", "32000"};
  // Typing over "1" shows each prefix of 40000; the fifth digit gives 40000, which is clamped to
  // Max 32000 without a beep. Clearing the field then clamps the empty text to Min 0.
  for (int I = 0; I < 5; ++I) {
    E.Type("40000"[I]);
    EXPECT_EQ(E.Text, Shown[I]);
  }
  EXPECT_EQ(E.Beeps, 0);
  E.Type('7');  // full: dropped with a beep
  EXPECT_EQ(E.Text, "32000");
  EXPECT_EQ(E.Beeps, 1);
  E.SelStart = 0;
  E.SelLen = 5;
  E.Type('\b');
  EXPECT_EQ(E.Text, "0");
  EXPECT_EQ(E.Beeps, 1);
}

// In a field whose minimum is 1 a leading zero waits for the digits after
// it; the text is as typed, step by step.
TEST(EditNumericTyping, LeadingZeroBelowTheMinimumWaitsForTheNextDigit) {
  NumEdit E;
  E.Min = 1;
  E.SetText("12");
  E.SelStart = 0;
  E.SelLen = 2;
  std::string Shown;
  for (char C : std::string("07")) {
    E.Type(C);
    Shown += E.Text + " ";
  }
  E.SelStart = 0;
  E.SelLen = 2;
  for (char C : std::string("00000")) {  // the fifth zero fills the field: no digit can follow
    E.Type(C);
    Shown += E.Text + " ";
  }
  // Trace: "0" waits and "07" stays. Over both, the zeros build "0" up to "0000", and the fifth
  // zero makes "00000", which is raised to Min 1.
  EXPECT_EQ(Shown, "0 07 0 00 000 0000 1 ");
  EXPECT_EQ(E.Beeps, 0);
}

TEST(EditNumericTyping, PastedTextFilteredWithOneBeep) {
  NumEdit E;
  E.Max = 999;
  // One beep: the re-entered Change finds only digits, and 124 is within Max 999.
  E.SetText("12a4");
  EXPECT_EQ(E.Text, "124");
  EXPECT_EQ(E.Beeps, 1);
  // Only the cut to five characters changes "0012345", and that still beeps.
  E.SetText("0012345");
  EXPECT_EQ(E.Text, "00123");
  EXPECT_EQ(E.Beeps, 2);
}

TEST(EditLimitLength, CutsLongerTexts) {
  std::string S = "abcdef";
  EXPECT_TRUE(LimitTextLength(S, 3));
  EXPECT_EQ(S, "abc");
  EXPECT_FALSE(LimitTextLength(S, 3));
  EXPECT_FALSE(LimitTextLength(S, 10));
  EXPECT_EQ(S, "abc");
  // A limit of 0 empties the text; the result tells whether anything was cut.
  EXPECT_TRUE(LimitTextLength(S, 0));
  EXPECT_EQ(S, "");
}

struct VisCase {
  int32_t Line, First, ClientHeight, Pos;
  bool Visible, Asked;
};

class EditLineVisible : public ::testing::TestWithParam<VisCase> {};

TEST_P(EditLineVisible, ByLineHeight) {
  const VisCase& C = GetParam();
  // Asked shows whether the callback ran: lines at or above First are settled without it.
  bool Asked = false;
  EXPECT_EQ(IsLineVisibleCalc(C.Line, C.First, C.ClientHeight,
                              [&] {
                                Asked = true;
                                return C.Pos;
                              }),
            C.Visible);
  EXPECT_EQ(Asked, C.Asked);
}

// The line height is read from the high 16 bits, so a plain result of 7 has height 0.
const int32_t H16 = (16 << 16) | 7;  // line height 16, x 7

INSTANTIATE_TEST_SUITE_P(Cases, EditLineVisible,
                         ::testing::Values(VisCase{3, 5, 100, H16, false, false},  // above the view
                                           VisCase{5, 5, 100, H16, true, false},   // the first line
                                           VisCase{11, 5, 100, H16, true, true},   // 100 / 16 = 6 lines below
                                           VisCase{12, 5, 100, H16, false, true},
                                           VisCase{11, 5, 96, H16, true, true},  // exact multiple: one more
                                           VisCase{6, 5, 100, -1, false, true},  // no such character
                                           VisCase{6, 5, 100, 7, false, true}    // height 0
                                           ));

TEST(EditChainRight, EachOverlapsByOnePixel) {
  TCtrlRect A{10, 3, 50, 20}, B{0, 4, 30, 21}, C{0, 5, 20, 22}, D{0, 6, 5, 23};
  // Each next Left is Left + Width - 1 of the one before: 10 + 50 - 1 = 59, then 59 + 30 - 1 = 88,
  // then 88 + 20 - 1 = 107. D's Top, Width and Height stay.
  ChainRectsRight(&A, &B, &C, &D);
  EXPECT_EQ(B.Left, 59);
  EXPECT_EQ(C.Left, 88);
  EXPECT_EQ(D.Left, 107);
  EXPECT_EQ(A.Left, 10);
  EXPECT_EQ(D.Top, 6);
  EXPECT_EQ(D.Width, 5);
  EXPECT_EQ(D.Height, 23);
}

TEST(EditChainRight, StopsAtFirstNull) {
  TCtrlRect A{10, 0, 50, 0}, B{0, 0, 30, 0}, X{1, 0, 5, 0}, Y{2, 0, 5, 0};
  // A null ends the chain, so X and Y keep their Left; a null first or second rect moves nothing.
  ChainRectsRight(&A, &B, nullptr, &X, &Y);
  EXPECT_EQ(B.Left, 59);
  EXPECT_EQ(X.Left, 1);
  EXPECT_EQ(Y.Left, 2);
  ChainRectsRight(nullptr, &X);
  ChainRectsRight(&A, nullptr, &X);
  EXPECT_EQ(X.Left, 1);
}

}  // namespace
