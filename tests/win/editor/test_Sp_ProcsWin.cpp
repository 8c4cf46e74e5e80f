// The form-layer routines of the edit and layout helpers on real controls.
#include <gtest/gtest.h>

#include "ScriptSeam.h"
#include "Sp_ProcsWin.h"

namespace {

// Inherits every constructor of TEdit and adds nothing, so its class alone sets it apart from a
// plain edit; LimitEditLength is expected to leave it uncut.
class TMyEdit : public TEdit {
 public:
  using TEdit::TEdit;
};

class LayoutRoutines : public testing::Test {
 public:
  // The density is fixed before any control is made, so every size below is taken at 120 pixels
  // per inch; TearDown puts 0 back.
  void SetUp() override {
    Screen.SetPixelsPerInch(120);
    Form.reset(new TForm("t", 400, 300));
    Box.reset(new TGroupBox(Form.get(), "box", 0, 0, 300, 200));
  }
  // Destroys in the reverse order of making: the buttons before the box they sit in, then the box
  // before the form.
  void TearDown() override {
    Kids.clear();
    Box.reset();
    Form.reset();
    Screen.SetPixelsPerInch(0);
  }
  // Each button is 20 high and owned by Kids, so the pointer handed back stays valid until
  // TearDown.
  TButton* Add(int L, int T, int W = 50) {
    Kids.emplace_back(new TButton(Box.get(), "b", L, T, W, 20));
    return static_cast<TButton*>(Kids.back().get());
  }
  TScriptSeam Seam;
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TGroupBox> Box;
  std::vector<std::unique_ptr<TWinControl>> Kids;
};

TEST_F(LayoutRoutines, LimitEditLengthCutsOnlyPlainEditsAndCombos) {
  TEdit E(Form.get(), 0, 0, 50, 20, "abcdefgh");
  TMyEdit D(Form.get(), 0, 30, 50, 20, "abcdefgh");
  TComboBox C(Form.get(), 0, 60, 50, 20, false);
  C.SetText("12345678");
  LimitEditLength(5, &E);
  LimitEditLength(5, &D);
  LimitEditLength(5, &C);
  LimitEditLength(5, Box.get());
  EXPECT_EQ(E.Text(), "abcde");
  EXPECT_EQ(D.Text(), "abcdefgh") << "a class derived from an edit stays";
  EXPECT_EQ(C.Text(), "12345");
  // Two cuts bring two beeps, for the edit and the combo; the derived edit and the group box bring
  // none.
  EXPECT_EQ(Seam.Beeps(), 2);
  LimitEditLength(5, &E);
  EXPECT_EQ(Seam.Beeps(), 2) << "short enough: no beep";
}

TEST_F(LayoutRoutines, ShowBelowEnableAllAndChainRight) {
  TButton* A = Add(10, 10);
  TButton* B = Add(100, 40);
  TButton* C = Add(100, 80);
  ShowControlsBelow(Box.get(), false, B->Top());
  EXPECT_TRUE(A->Visible());
  EXPECT_FALSE(B->Visible());
  EXPECT_FALSE(C->Visible());
  ShowControlsBelow(Box.get(), true, 0);
  EXPECT_TRUE(B->Visible());
  EnableChildControls(Box.get(), false);
  EXPECT_FALSE(A->Enabled());
  EXPECT_FALSE(C->Enabled());
  EnableChildControls(Box.get(), true);
  EXPECT_TRUE(B->Enabled());
  // A at Left 10 and Width 50: B at 59; a null third ends the chain.
  ChainControlsRight(A, B, nullptr, C);
  EXPECT_EQ(B->Left(), 59);
  EXPECT_EQ(B->Top(), 40);
  EXPECT_EQ(C->Left(), 100);
  // C follows B's right edge less one pixel: 59 + 50 - 1 = 108, the same step that put B at 10 +
  // 50 - 1 = 59.
  ChainControlsRight(A, B, C);
  EXPECT_EQ(C->Left(), 108);
  // With no control to follow, B keeps its place.
  ChainControlsRight(nullptr, B);
  EXPECT_EQ(B->Left(), 59);
}

TEST_F(LayoutRoutines, LinkLookChangesOnlyWhatIsNotInPlace) {
  TButton* B = Add(10, 10);
  SetLinkLook(B, true);
  EXPECT_EQ(B->Font.Color(), clWindowText);
  EXPECT_EQ(B->Font.Style(), (unsigned)fsBold);
  EXPECT_EQ(B->Cursor, crHandPoint);
  // Already bold: neither the colour nor the cursor changes.
  B->Font.SetColor(clGrayText);
  B->Cursor = crDefault;
  SetLinkLook(B, true);
  EXPECT_EQ(B->Font.Color(), clGrayText);
  EXPECT_EQ(B->Cursor, crDefault);
  SetLinkLook(B, false);  // grey already: nothing
  EXPECT_EQ(B->Font.Style(), (unsigned)fsBold);
  // Back to the plain text colour, so the false call finds something out of place and turns the
  // colour grey and the font plain.
  B->Font.SetColor(clWindowText);
  SetLinkLook(B, false);
  EXPECT_EQ(B->Font.Color(), clGrayText);
  EXPECT_EQ(B->Font.Style(), 0u);
  EXPECT_EQ(B->Cursor, crDefault);
}

}  // namespace
