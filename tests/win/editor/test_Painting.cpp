// Containers paint their whole inside: after the operations panel shows
// another box, is switched off and on, or the window is resized, the empty
// parts of the shown box and of the panel below it are background only
// (pixels read back from the screen).
#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace {

class Painting : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  void Paint() {
    Pump();
    RedrawWindow(F()->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
  }
  // The first pixel of C's inside (less Top pixels at the top and a frame
  // of Inset) that is neither background nor under a visible child.
  static std::string FirstStrayPixel(TWinControl* C, int Top, int Inset) {
    COLORREF bg = GetSysColor(COLOR_BTNFACE);
    std::vector<RECT> kids;
    for (auto* k : C->Controls())
      if (k->Visible()) kids.push_back({k->Left(), k->Top(), k->Left() + k->Width(), k->Top() + k->Height()});
    HDC dc = GetDC(C->Handle());
    std::string bad;
    for (int y = Top; y < C->ClientHeight() - Inset && bad.empty(); y += 2)
      for (int x = Inset; x < C->ClientWidth() - Inset && bad.empty(); x += 2) {
        POINT p = {x, y};
        bool covered = false;
        for (auto& r : kids) covered = covered || PtInRect(&r, p);
        if (covered) continue;
        COLORREF c = GetPixel(dc, x, y);
        if (c != bg) bad = C->Name + " at " + std::to_string(x) + "," + std::to_string(y);
      }
    ReleaseDC(C->Handle(), dc);
    return bad;
  }
  std::string StrayInBox(TGroupBox* B) {
    HDC dc = GetDC(B->Handle());
    HGDIOBJ old = SelectObject(dc, B->Font.Handle());
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(B->Handle(), dc);
    return FirstStrayPixel(B, tm.tmHeight + 2, 4);
  }
};

TEST_F(Painting, TheShownBoxAndThePanelBelowItHoldNoPixelsOfTheBoxBefore) {
  F()->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\nтекст\r\n");
  F()->Realign();
  enum TStep { stSwitch, stPanelOffOn, stResize };
  struct TRow {
    const char* What;
    int From, To;
    TStep Step;
  } rows[] = {
      {"error search, then normalisation", 3, 2, stSwitch},
      {"stretch, then conversion", 5, 6, stSwitch},
      {"error search, then shift", 3, 4, stSwitch},
      {"error search, F9 off and on", 3, 3, stPanelOffOn},
      {"error search, resized", 3, 3, stResize},
  };
  auto box = [&](int Op) -> TGroupBox* {
    switch (Op) {
      case 2:
        return F()->GroupBox2.get();
      case 3:
        return F()->GroupBox3.get();
      case 4:
        return F()->GroupBox1.get();
      case 5:
        return F()->GroupBox4.get();
      case 6:
        return F()->GroupBox5.get();
    }
    return nullptr;
  };
  for (const TRow& r : rows) {
    F()->SetOperatePanel(r.From, "");
    Paint();
    switch (r.Step) {
      case stSwitch:
        F()->SetOperatePanel(r.To, "");
        break;
      case stPanelOffOn:
        F()->N21Click(nullptr);
        Paint();
        F()->N21Click(nullptr);
        break;
      case stResize:
        F()->SetBounds(F()->Left(), F()->Top(), F()->Width() - 150, F()->Height() - 120);
        Paint();
        F()->SetBounds(F()->Left(), F()->Top(), F()->Width() + 150, F()->Height() + 120);
        break;
    }
    Paint();
    TGroupBox* b = box(r.To);
    ASSERT_TRUE(b->Visible()) << r.What;
    EXPECT_EQ(StrayInBox(b), "") << r.What;
    EXPECT_EQ(FirstStrayPixel(F()->Panel6.get(), 0, 0), "") << r.What;
  }
}

// The bar's pixels on screen as they are now.
std::vector<COLORREF> ScreenPixels(HWND H) {
  RECT r;
  GetClientRect(H, &r);
  HDC wdc = GetDC(H);
  HDC dc = CreateCompatibleDC(wdc);
  HBITMAP bmp = CreateCompatibleBitmap(wdc, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, r.right, r.bottom, wdc, 0, 0, SRCCOPY);
  std::vector<COLORREF> v;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) v.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(H, wdc);
  return v;
}

// Made narrower and wider again, step by step as a window manager does it
// or at once, the status bar shows what it paints afresh: one size grip at
// its right end and no other.
TEST_F(Painting, TheStatusBarKeepsNoOldSizeGripAfterTheWindowShrinksAndGrows) {
  HWND Bar = F()->StatusBar1->Handle();
  const int W0 = F()->Width(), H0 = F()->Height();
  for (int Step : {10, 200}) {
    SCOPED_TRACE(Step);
    for (int d = Step; d <= 200; d += Step) {
      SetWindowPos(F()->Handle(), nullptr, 0, 0, W0 - d, H0 - d / 2, SWP_NOMOVE | SWP_NOZORDER);
      Paint();
    }
    for (int d = 200 - Step; d >= 0; d -= Step) {
      SetWindowPos(F()->Handle(), nullptr, 0, 0, W0 - d, H0 - d / 2, SWP_NOMOVE | SWP_NOZORDER);
      Paint();
    }
    ASSERT_EQ(F()->Width(), W0);
    std::vector<COLORREF> Now = ScreenPixels(Bar);
    InvalidateRect(Bar, nullptr, TRUE);
    Paint();
    std::vector<COLORREF> Fresh = ScreenPixels(Bar);
    ASSERT_EQ(Now.size(), Fresh.size());
    RECT r;
    GetClientRect(Bar, &r);
    int Bad = -1;
    for (size_t i = 0; i < Now.size() && Bad < 0; ++i)
      if (Now[i] != Fresh[i]) Bad = (int)i;
    EXPECT_EQ(Bad, -1) << "first stale pixel at x " << Bad % r.right << " of " << r.right;
  }
}

}  // namespace
