#include "FitCaptions.h"

#include <algorithm>

#include "StdCtrls.h"
#include "Wide.h"

int CaptionTextWidth(TWinControl* C, const std::string& Text) {
  std::wstring w = ToWide(Text);
  w.erase(std::remove(w.begin(), w.end(), L'&'), w.end());
  HDC dc = GetDC(C->Handle());
  HGDIOBJ old = SelectObject(dc, C->Font.Handle());
  SIZE sz = {};
  GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
  SelectObject(dc, old);
  ReleaseDC(C->Handle(), dc);
  return sz.cx;
}

int CaptionTextWidth(TWinControl* C) { return CaptionTextWidth(C, C->Caption()); }

namespace {

// Two controls share a row when they overlap by half the lower one's height.
bool SameRow(TWinControl* A, TWinControl* B) {
  int overlap = std::min(A->Top() + A->Height(), B->Top() + B->Height()) - std::max(A->Top(), B->Top());
  return 2 * overlap >= std::min(A->Height(), B->Height());
}

bool Laid(TWinControl* C) { return C->Align == alNone; }

}  // namespace

void ContentExtent(TWinControl* C, int& Right, int& Margin) {
  Right = 0;
  Margin = -1;
  for (TWinControl* k : C->Controls()) {
    if (!Laid(k)) continue;
    Right = std::max(Right, k->Left() + k->Width());
    Margin = Margin < 0 ? k->Left() : std::min(Margin, k->Left());
  }
}

namespace {

// The client width a group box or a form needs for its content, or 0
// while the content stays inside: the right margin matches the left one.
// A group box grows only where its container can take it (a form or a
// group box that grows in turn): a panel keeps the width its layout gives.
int ClientWidthNeeded(TWinControl* C) {
  bool group = dynamic_cast<TGroupBox*>(C) != nullptr;
  if (group ? !(dynamic_cast<TForm*>(C->Parent) || dynamic_cast<TGroupBox*>(C->Parent))
            : !dynamic_cast<TForm*>(C))
    return 0;
  int right, margin;
  ContentExtent(C, right, margin);
  // The frame of a group box takes its last two pixels.
  if (right <= C->ClientWidth() - (group ? 2 : 0)) return 0;
  return right + std::max(margin, 2);
}

int WidestCaptionWidth(TWinControl* C) {
  int w = CaptionTextWidth(C);
  if (!C->CaptionRoomFor.empty()) w = std::max(w, CaptionTextWidth(C, C->CaptionRoomFor));
  return w;
}

// Buttons of one column (same left edge and width as designed) keep one
// width when one of them needs more.
void EvenColumns(const std::vector<TWinControl*>& Kids, std::vector<int>& Need) {
  for (size_t i = 0; i < Kids.size(); ++i) {
    if (!dynamic_cast<TButton*>(Kids[i])) continue;
    for (size_t j = 0; j < Kids.size(); ++j)
      if (j != i && dynamic_cast<TButton*>(Kids[j]) && Kids[j]->Left() == Kids[i]->Left() &&
          Kids[j]->Width() == Kids[i]->Width() && Need[j] > Kids[i]->Width())
        Need[i] = std::max(Need[i], Need[j]);
  }
}

}  // namespace

// The border and the padding inside it either side; a disabled caption's
// embossed shadow takes a pixel more.
static int ButtonFrameWidth() { return 4 * GetSystemMetrics(SM_CXEDGE) + 2; }

int ButtonWidthFor(TWinControl* C, const std::string& Text) {
  return CaptionTextWidth(C, Text) + ButtonFrameWidth();
}

int CaptionWidthNeeded(TWinControl* C) {
  if (C->Caption().empty() && C->CaptionRoomFor.empty()) return 0;
  int edge = GetSystemMetrics(SM_CXEDGE);
  if (dynamic_cast<TLabel*>(C)) return WidestCaptionWidth(C);
  // The mark, the gap the button class leaves after it, the focus frame.
  if (dynamic_cast<TCheckBox*>(C) || dynamic_cast<TRadioButton*>(C))
    return GetSystemMetrics(SM_CXMENUCHECK) + 3 * edge + WidestCaptionWidth(C);
  if (auto* b = dynamic_cast<TBitBtn*>(C))
    return b->GlyphWidth() + WidestCaptionWidth(C) + ButtonFrameWidth();
  if (dynamic_cast<TButton*>(C)) return WidestCaptionWidth(C) + ButtonFrameWidth();
  // A group's title starts 7 pixels in, with a pixel of room either side.
  if (dynamic_cast<TGroupBox*>(C)) return WidestCaptionWidth(C) + 16;
  return 0;
}

void FitCaptions(TWinControl* Root) {
  for (TWinControl* c : Root->Controls()) FitCaptions(c);
  std::vector<TWinControl*> kids;
  for (TWinControl* c : Root->Controls())
    if (Laid(c)) kids.push_back(c);
  std::stable_sort(kids.begin(), kids.end(),
                   [](TWinControl* A, TWinControl* B) { return A->Left() < B->Left(); });
  std::vector<int> need(kids.size());
  for (size_t i = 0; i < kids.size(); ++i)
    need[i] = std::max(CaptionWidthNeeded(kids[i]), ClientWidthNeeded(kids[i]));
  EvenColumns(kids, need);
  int gap = DesignToScreen(3);
  for (size_t i = 0; i < kids.size(); ++i) {
    TWinControl* c = kids[i];
    if (need[i] == 0) continue;
    if (need[i] > c->Width()) c->SetWidth(need[i]);
    int right = c->Left() + need[i];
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
  if (auto* form = dynamic_cast<TForm*>(Root)) {
    int w = ClientWidthNeeded(form);
    if (w > 0) form->SetClientSize(w, form->ClientHeight());
  }
}
