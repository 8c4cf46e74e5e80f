#include "FitCaptions.h"

#include <algorithm>

#include "StdCtrls.h"
#include "Wide.h"

int CaptionTextWidth(TWinControl* C) {
  std::wstring w = ToWide(C->Caption());
  w.erase(std::remove(w.begin(), w.end(), L'&'), w.end());
  HDC dc = GetDC(C->Handle());
  HGDIOBJ old = SelectObject(dc, C->Font.Handle());
  SIZE sz = {};
  GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
  SelectObject(dc, old);
  ReleaseDC(C->Handle(), dc);
  return sz.cx;
}

namespace {

// Two controls share a row when they overlap by half the lower one's height.
bool SameRow(TWinControl* A, TWinControl* B) {
  int overlap = std::min(A->Top() + A->Height(), B->Top() + B->Height()) - std::max(A->Top(), B->Top());
  return 2 * overlap >= std::min(A->Height(), B->Height());
}

}  // namespace

int CaptionWidthNeeded(TWinControl* C) {
  if (C->Caption().empty()) return 0;
  int edge = GetSystemMetrics(SM_CXEDGE);
  if (dynamic_cast<TLabel*>(C)) return CaptionTextWidth(C);
  // The mark, the gap the button class leaves after it, the focus frame.
  if (dynamic_cast<TCheckBox*>(C) || dynamic_cast<TRadioButton*>(C))
    return GetSystemMetrics(SM_CXMENUCHECK) + 3 * edge + CaptionTextWidth(C);
  if (auto* b = dynamic_cast<TBitBtn*>(C)) return b->GlyphWidth() + CaptionTextWidth(C) + 4 * edge;
  if (dynamic_cast<TButton*>(C)) return CaptionTextWidth(C) + 4 * edge;
  return 0;
}

void FitCaptions(TWinControl* Root) {
  std::vector<TWinControl*> kids = Root->Controls();
  std::stable_sort(kids.begin(), kids.end(), [](TWinControl* A, TWinControl* B) { return A->Left() < B->Left(); });
  int gap = DesignToScreen(3);
  for (TWinControl* c : kids) {
    int need = CaptionWidthNeeded(c);
    if (need == 0) continue;
    if (need > c->Width()) c->SetWidth(need);
    int right = c->Left() + need;
    // The nearest control to its right in its row, and those behind it,
    // move along until the caption is clear.
    TWinControl* next = nullptr;
    for (TWinControl* s : kids)
      if (s != c && s->Left() > c->Left() && SameRow(c, s) && (!next || s->Left() < next->Left())) next = s;
    if (!next || next->Left() >= right + gap) continue;
    int shift = right + gap - next->Left(), from = next->Left();
    for (TWinControl* s : kids)
      if (s != c && SameRow(c, s) && s->Left() >= from) s->SetLeft(s->Left() + shift);
  }
  for (TWinControl* c : Root->Controls()) FitCaptions(c);
}
