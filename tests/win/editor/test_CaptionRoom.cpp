// Every caption of the editor's windows has room at 96, 120 and 144 pixels
// per inch: measured with the control's own font, its text (and the mark of
// a check box or radio button, the inset of a group's title) fits the
// control, and no neighbour in its container covers it. In the tool and
// option windows no control passes its container's edge and no two
// controls overlap, except button rows joined on purpose.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "ExtCtrls.h"
#include "AboutFrm.h"
#include "FindUnit.h"
#include "FitCaptions.h"
#include "GoFrmWin.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "MssOpt.h"
#include "OptForm.h"
#include "ReplUnit.h"
#include "ReprtFrm.h"

namespace {

bool Shown(TWinControl* C) { return GetWindowLongW(C->Handle(), GWL_STYLE) & WS_VISIBLE; }

RECT BoundsOf(TWinControl* C) {
  return {C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height()};
}

std::string Where(int Ppi, TWinControl* C) {
  return std::to_string(Ppi) + " dpi: " + C->Name + " \"" + C->Caption() + "\"";
}

// Captions that change at run time are measured at their widest.
void ShowWidestCaptions(TWinControl* P) {
  for (TWinControl* c : P->Controls()) {
    ShowWidestCaptions(c);
    if (!c->CaptionRoomFor.empty()) c->SetCaption(c->CaptionRoomFor);
  }
}

void CheckCaptions(TWinControl* P, int Ppi, int& Checked) {
  for (TWinControl* c : P->Controls()) {
    CheckCaptions(c, Ppi, Checked);
    if (c->Caption().empty()) continue;
    bool mark = dynamic_cast<TCheckBox*>(c) || dynamic_cast<TRadioButton*>(c);
    bool button = dynamic_cast<TButton*>(c) != nullptr;
    if (dynamic_cast<TGroupBox*>(c)) {
      // The title starts 7 pixels in, with a pixel of room either side.
      ++Checked;
      EXPECT_LE(CaptionTextWidth(c) + 16, c->Width()) << Where(Ppi, c);
      continue;
    }
    if (!(mark || button || dynamic_cast<TLabel*>(c))) continue;
    ++Checked;
    // A button's border and the padding inside it take four pixels either side.
    int need = CaptionTextWidth(c) + (mark ? GetSystemMetrics(SM_CXMENUCHECK) : 0) + (button ? 8 : 0);
    EXPECT_LE(need, c->Width()) << Where(Ppi, c);
    // A button centres its caption; the others start it at the left.
    int left = button ? c->Left() + (c->Width() - need) / 2 : c->Left();
    RECT text = {left, c->Top(), left + need, c->Top() + c->Height()};
    // A hidden caption (the fold button of a shown section) is covered by nothing.
    if (!Shown(c)) continue;
    for (TWinControl* s : P->Controls()) {
      if (s == c || dynamic_cast<TGroupBox*>(s) || dynamic_cast<TPanel*>(s)) continue;
      // A hidden neighbour covers nothing; a bevel line is painted under its
      // siblings.
      if (!Shown(s) || dynamic_cast<TBevel*>(s)) continue;
      // Only a neighbour in the caption's row (overlapping by half a height).
      int overlap = std::min(c->Top() + c->Height(), s->Top() + s->Height()) - std::max(c->Top(), s->Top());
      if (2 * overlap < std::min(c->Height(), s->Height())) continue;
      RECT r = BoundsOf(s), x;
      EXPECT_FALSE(IntersectRect(&x, &text, &r)) << Where(Ppi, c) << " is under " << s->Name;
    }
  }
}

// Buttons of one row joined on purpose share their border line.
bool JoinedRow(const RECT& A, const RECT& B) {
  return A.top == B.top && A.bottom == B.bottom && (A.right - B.left == 1 || B.right - A.left == 1);
}

void CheckPlacement(TWinControl* P, int Ppi) {
  const auto& kids = P->Controls();
  for (size_t i = 0; i < kids.size(); ++i) {
    TWinControl* c = kids[i];
    CheckPlacement(c, Ppi);
    RECT a = BoundsOf(c);
    EXPECT_GE(a.left, 0) << Where(Ppi, c) << " in " << P->Name;
    EXPECT_GE(a.top, 0) << Where(Ppi, c) << " in " << P->Name;
    EXPECT_LE(a.right, P->ClientWidth()) << Where(Ppi, c) << " passes the right edge of " << P->Name;
    EXPECT_LE(a.bottom, P->ClientHeight()) << Where(Ppi, c) << " passes the bottom of " << P->Name;
    if (!Shown(c)) continue;
    for (size_t j = i + 1; j < kids.size(); ++j) {
      TWinControl* s = kids[j];
      if (!Shown(s)) continue;
      RECT b = BoundsOf(s), x;
      if (JoinedRow(a, b)) continue;
      EXPECT_FALSE(IntersectRect(&x, &a, &b))
          << Where(Ppi, c) << " overlaps " << s->Name << " \"" << s->Caption() << "\" in " << P->Name;
    }
  }
}

TEST(CaptionRoom, NoCaptionOfTheMainWindowIsCutAtThreeDensities) {
  for (int ppi : {96, 120, 144}) {
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      EditorTest::Pump();
      int checked = 0;
      CheckCaptions(CuemendForm, ppi, checked);
      EXPECT_GE(checked, 72);
      // The operation boxes keep their content inside and stay inside the panel.
      TCuemendForm* F = CuemendForm;
      for (TGroupBox* B : {F->GroupBox1.get(), F->GroupBox2.get(), F->GroupBox3.get(), F->GroupBox4.get(),
                           F->GroupBox5.get(), F->GroupBox6.get()}) {
        // The frame takes the box's last two pixels.
        for (TWinControl* c : B->Controls())
          EXPECT_LE(c->Left() + c->Width(), B->ClientWidth() - 2)
              << Where(ppi, c) << " passes the right edge of " << B->Name;
        EXPECT_LE(B->Left() + B->Width(), B->Parent->ClientWidth()) << Where(ppi, B) << " passes the panel";
      }
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}

TEST(CaptionRoom, ToolAndOptionWindowsFitTheirCaptionsAtThreeDensities) {
  struct {
    const char* Name;
    TForm* (*Form)();
    int Captions;  // at least this many captions measured
  } Windows[] = {
      {"find", [] { return (TForm*)FindForm; }, 6},
      {"replace", [] { return (TForm*)Replform; }, 15},
      {"go to", [] { return (TForm*)GoForm; }, 28},
      {"program options", [] { return (TForm*)MainOptForm1; }, 26},
      {"text look", [] { return (TForm*)PostOptForm; }, 10},
      {"message look", [] { return (TForm*)MessOptForm; }, 7},
      {"report", [] { return (TForm*)ReportForm; }, 1},
      {"about", [] { return (TForm*)CuemendAbtFrm; }, 3},
  };
  for (int ppi : {96, 120, 144}) {
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      EditorTest::Pump();
      for (const auto& W : Windows) {
        SCOPED_TRACE(std::string(W.Name) + " window at " + std::to_string(ppi) + " dpi");
        TForm* F = W.Form();
        ASSERT_NE(F, nullptr);
        ShowWidestCaptions(F);
        int checked = 0;
        CheckCaptions(F, ppi, checked);
        EXPECT_GE(checked, W.Captions);
        CheckPlacement(F, ppi);
      }
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}

// The position of a caret at the end of a 121 421-line text has room in
// the go-to window (the room kept for the widest position is checked with
// the other captions above), and the report window's design is its outer size: the
// report ends a third of OK's height above OK, as OK does above the edge.
TEST(CaptionRoom, GoToPositionOfALongTextAndTheReportWindowAtThreeDensities) {
  std::string Long;
  Long.reserve(121421 * 3);
  for (int i = 1; i < 121421; ++i) Long += "x\r\n";
  Long += "x";
  AtDensities({96, 120, 144}, [&](int ppi) {
    // Once: Wine's edit control takes seconds over such a text; the room
    // kept for the widest position is measured at every density above.
    if (ppi == 96) {
      CuemendForm->Memo1->SetText(Long);
      const int End = (int)Long.size();
      CuemendForm->Memo1->Select(End, End);
      GoForm->setstart();
      EXPECT_EQ(GoForm->Label3->Text(), "121421/121421");
      int checked = 0;
      CheckCaptions(GoForm, ppi, checked);
      CheckPlacement(GoForm, ppi);
    }
    TReportForm* R = ReportForm;
    SCOPED_TRACE("report at " + std::to_string(ppi) + " dpi");
    EXPECT_EQ(R->Width(), MulDiv(336, ppi, 120));
    EXPECT_EQ(R->Height(), MulDiv(554, ppi, 120));
    const int Gap = R->BitBtn1->Height() / 3;
    EXPECT_EQ(R->ClientWidth() - (R->BitBtn1->Left() + R->BitBtn1->Width()), Gap);
    EXPECT_EQ(R->ClientHeight() - (R->BitBtn1->Top() + R->BitBtn1->Height()), Gap);
    EXPECT_EQ(R->BitBtn1->Top() - (R->RichEdit1->Top() + R->RichEdit1->Height()), Gap);
    EXPECT_EQ(R->RichEdit1->Width(), R->ClientWidth());
    CheckPlacement(R, ppi);
  });
}

// The question boxes with "to all" buttons, as the platform shows them.
TEST(CaptionRoom, QuestionBoxesWithToAllButtonsFitTheirCaptionsAtThreeDensities) {
  const TMsgDlgButtons Sets[] = {mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, mbYes | mbNo | mbYesToAll};
  AtDensities({96, 120, 144}, [&](int ppi) {
    for (TMsgDlgButtons Set : Sets) {
      int checked = 0;
      bool seen = false;
      WhileModal([&] {
        auto* Box = dynamic_cast<TForm*>(TWinControl::FromHandle(GetActiveWindow()));
        ASSERT_NE(Box, nullptr);
        ASSERT_NE(Box, CuemendForm);
        seen = true;
        CheckCaptions(Box, ppi, checked);
        CheckPlacement(Box, ppi);
        PostMessageW(Box->Handle(), WM_COMMAND, IDCANCEL, 0);
      });
      TWin32Seam Platform;
      Platform.MessageDlg("Зарегистрировать тип?", mtConfirmation, Set, 0);
      EXPECT_TRUE(seen);
      EXPECT_GE(checked, 4);
    }
  });
}

// The rightmost column inside a push button holding a pixel of its caption
// (neither the face nor the light edge of an embossed caption), as the
// button shows after the messages so far.
int CaptionInkRight(TWinControl* B) {
  EditorTest::Pump();
  UpdateWindow(B->Handle());
  COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  HDC dc = GetDC(B->Handle());
  int right = -1;
  for (int y = 4; y < B->ClientHeight() - 4; ++y)
    for (int x = 4; x < B->ClientWidth() - 4; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      if (c != face && c != light) right = std::max(right, x);
    }
  ReleaseDC(B->Handle(), dc);
  return right;
}

// A disabled button shows its whole caption: the last letters of these
// reach past their advance and were cut off by the platform's grey drawing.
TEST(CaptionRoom, ADisabledButtonShowsItsWholeCaption) {
  for (int ppi : {96, 120}) {
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      Replform->Show();
      EditorTest::Pump();
      for (TButton* B : {Replform->Button1.get(), Replform->Button2.get(), Replform->Button3.get()}) {
        SCOPED_TRACE(std::to_string(ppi) + " dpi: \"" + B->Caption() + "\"");
        B->SetEnabled(true);
        int enabled = CaptionInkRight(B);
        EXPECT_GT(enabled, 0);
        B->SetEnabled(false);
        EXPECT_GE(CaptionInkRight(B), enabled);
        // A caption given while disabled, and a full repaint.
        B->SetCaption(B->Caption());
        EXPECT_GE(CaptionInkRight(B), enabled);
        RedrawWindow(B->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_GE(CaptionInkRight(B), enabled);
      }
      Replform->Close();
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}

}  // namespace
