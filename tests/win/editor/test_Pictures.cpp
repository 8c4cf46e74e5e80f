// Pictures with two states show both: the operations-panel tool button,
// the two shift buttons (a plus and a minus, read back from the screen) and
// the radio marks of the message-pane places in "Окно сообщений".
#include <gtest/gtest.h>

#include "EditorFixture.h"

#include <commctrl.h>
#include <climits>

namespace {

class Pictures : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  int ShownImage(TToolButton* B) {
    return (int)SendMessageW(F()->ToolBar1->Handle(), TB_GETBITMAP, B->Command(), 0);
  }
};

// The bounding box of the pixels of colour C in the control.
RECT PixelsOf(TWinControl* W, COLORREF C) {
  RECT box = {INT_MAX, INT_MAX, -1, -1};
  HDC dc = GetDC(W->Handle());
  for (int y = 0; y < W->ClientHeight(); ++y)
    for (int x = 0; x < W->ClientWidth(); ++x)
      if (GetPixel(dc, x, y) == C) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  ReleaseDC(W->Handle(), dc);
  return box;
}

bool PixelIs(TWinControl* W, int X, int Y, COLORREF C) {
  HDC dc = GetDC(W->Handle());
  bool is = GetPixel(dc, X, Y) == C;
  ReleaseDC(W->Handle(), dc);
  return is;
}

TEST_F(Pictures, TheOperationsPanelButtonShowsWhetherThePanelIsOn) {
  int on = ShownImage(F()->ToolButton2);
  F()->SetOpPanelVisible(false);
  int off = ShownImage(F()->ToolButton2);
  EXPECT_EQ(F()->ToolButton2->ImageIndex(), 16);
  EXPECT_NE(on, off);
  for (int i : {on, off}) {
    EXPECT_NE(i, ShownImage(F()->ToolButton10));
    EXPECT_NE(i, ShownImage(F()->ToolButton11));
  }
  HIMAGELIST il = (HIMAGELIST)SendMessageW(F()->ToolBar1->Handle(), TB_GETIMAGELIST, 0, 0);
  EXPECT_LT(std::max(on, off), ImageList_GetImageCount(il)) << "both pictures are in the tool bar's list";
  F()->SetOpPanelVisible(true);
  EXPECT_EQ(ShownImage(F()->ToolButton2), on);
}

TEST_F(Pictures, TheShiftButtonsCarryAPlusAndAMinus) {
  const COLORREF plus = RGB(0, 128, 0), minus = RGB(192, 0, 0);
  F()->SetOperatePanel(4, "");
  Pump();
  RedrawWindow(F()->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  TWinControl* add = F()->BitBtn2.get();
  TWinControl* sub = F()->BitBtn3.get();
  ASSERT_EQ(add->Caption(), "Время");
  ASSERT_EQ(sub->Caption(), "Время");
  RECT p = PixelsOf(add, plus), m = PixelsOf(sub, minus);
  ASSERT_GT(p.right, p.left) << "a green picture on \"Время\" that adds";
  ASSERT_GT(m.right, m.left) << "a red picture on \"Время\" that subtracts";
  // A cross: as high as wide, its middle column reaching the top, its
  // corners empty.
  EXPECT_EQ(p.bottom - p.top, p.right - p.left);
  EXPECT_TRUE(PixelIs(add, (p.left + p.right - 1) / 2, p.top, plus));
  EXPECT_FALSE(PixelIs(add, p.left, p.top, plus));
  // A bar: much wider than high.
  EXPECT_LT(2 * (m.bottom - m.top), m.right - m.left);
  EXPECT_LT(PixelsOf(add, minus).right, 0) << "no minus on the adding button";
  EXPECT_LT(PixelsOf(sub, plus).right, 0) << "no plus on the subtracting button";
  // Both left of the caption, inside the button.
  EXPECT_GT(p.left, 2);
  EXPECT_LT(p.right, add->ClientWidth() / 2);
}

TEST_F(Pictures, TheMessagePanePlacesAreRadioItems) {
  SendMessageW(F()->Handle(), WM_INITMENUPOPUP, (WPARAM)F()->N9->SubMenu(), 1);
  HMENU sub = F()->N46->SubMenu();
  ASSERT_NE(sub, nullptr);
  const char* names[5] = {"Снизу", "Сверху", "Справа", "Системное", "Отключить"};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW mii = {sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    mii.dwTypeData = text;
    mii.cch = 64;
    ASSERT_TRUE(GetMenuItemInfoW(sub, i, TRUE, &mii)) << i;
    EXPECT_EQ(FromWide(text, wcslen(text)), names[i]);
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK) << names[i];
    // The message box is the place at start.
    EXPECT_EQ((mii.fState & MFS_CHECKED) != 0, i == 3) << names[i];
  }
}

}  // namespace
