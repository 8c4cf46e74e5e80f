// Every caption of the main window has room at 96, 120 and 144 pixels per
// inch: measured with the control's own font, its text (and the mark of a
// check box or radio button) fits the control, and no neighbour in its
// container covers it.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "FitCaptions.h"

namespace {

void CheckCaptions(TWinControl* P, int Ppi, int& Checked) {
  for (TWinControl* c : P->Controls()) {
    CheckCaptions(c, Ppi, Checked);
    bool mark = dynamic_cast<TCheckBox*>(c) || dynamic_cast<TRadioButton*>(c);
    if (!(mark || dynamic_cast<TLabel*>(c) || dynamic_cast<TButton*>(c)) || c->Caption().empty()) continue;
    ++Checked;
    int need = CaptionTextWidth(c) + (mark ? GetSystemMetrics(SM_CXMENUCHECK) : 0);
    EXPECT_LE(need, c->Width()) << Ppi << " dpi: \"" << c->Caption() << "\" (" << c->Name << ")";
    // A button centres its caption; the others start it at the left.
    int left = dynamic_cast<TButton*>(c) ? c->Left() + (c->Width() - need) / 2 : c->Left();
    RECT text = {left, c->Top(), left + need, c->Top() + c->Height()};
    // A hidden caption (the fold button of a shown section) is covered by nothing.
    if (!(GetWindowLongW(c->Handle(), GWL_STYLE) & WS_VISIBLE)) continue;
    for (TWinControl* s : P->Controls()) {
      if (s == c || dynamic_cast<TGroupBox*>(s) || dynamic_cast<TPanel*>(s)) continue;
      // A hidden neighbour covers nothing; a bevel line is painted under its
      // siblings.
      if (!(GetWindowLongW(s->Handle(), GWL_STYLE) & WS_VISIBLE) || dynamic_cast<TBevel*>(s)) continue;
      // Only a neighbour in the caption's row (overlapping by half a height).
      int overlap = std::min(c->Top() + c->Height(), s->Top() + s->Height()) - std::max(c->Top(), s->Top());
      if (2 * overlap < std::min(c->Height(), s->Height())) continue;
      RECT r = {s->Left(), s->Top(), s->Left() + s->Width(), s->Top() + s->Height()}, x;
      EXPECT_FALSE(IntersectRect(&x, &text, &r))
          << Ppi << " dpi: \"" << c->Caption() << "\" (" << c->Name << ") is under " << s->Name;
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
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}

}  // namespace
