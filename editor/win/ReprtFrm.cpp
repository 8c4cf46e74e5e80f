/*
 * Shows a report in a sizeable window with a rich edit above an OK button. The constructor makes
 * the designed size the outer size, and PlaceOk then lays the controls out in the client area and
 * records their gaps through TakeAnchors. From then on each WM_SIZE restores those gaps through
 * KeepAnchors. SwitchWide widens the window and keeps its earlier width in Tag.
 */
#include "ReprtFrm.h"

#include <algorithm>

TReportForm* ReportForm = nullptr;

TReportForm::TReportForm() : TForm("Отчёт", 336, 554, bsSizeable, fsNormal, true) {
  // System menu and maximise box only.
  SetWindowLongW(FHandle, GWL_STYLE, GetWindowLongW(FHandle, GWL_STYLE) & ~WS_MINIMIZEBOX);
  // SWP_FRAMECHANGED makes Windows apply the style change that was just made.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The designed 336 by 554 is the window's outer size.
  SetBounds(Left(), Top(), DesignToScreen(336), DesignToScreen(554));
  Make(RichEdit1, new TRichEdit(this, 0, 0, 336, 459, false), "RichEdit1");
  Make(BitBtn1, new TButton(this, "OK", 228, 510, 97, 33), "BitBtn1");
  RichEdit1->Font.SetName("MS Sans Serif");
  // A negative height asks Windows for that character height in pixels.
  RichEdit1->Font.SetHeight(-DesignToScreen(13));
  BitBtn1->ModalResult = mrOk;
  BitBtn1->SetDefault(true);
  // Runs after SetBounds, so the layout uses the final client area; it also sets FAnchored.
  PlaceOk();
  CenterOnScreen(*this);
  DoCreate();
}

void TReportForm::TakeAnchors() {
  FEditBottomGap = ClientHeight() - (RichEdit1->Top() + RichEdit1->Height());
  FBtnRightGap = ClientWidth() - (BitBtn1->Left() + BitBtn1->Width());
  FBtnBottomGap = ClientHeight() - (BitBtn1->Top() + BitBtn1->Height());
  FAnchored = true;
}

void TReportForm::KeepAnchors() {
  // Nothing is moved before the gaps exist, and nothing is moved while the window is minimised.
  if (!FAnchored || IsIconic(FHandle)) return;
  int cw = ClientWidth(), ch = ClientHeight();
  // std::max keeps the height from going negative when the window is smaller than the gaps.
  RichEdit1->SetBounds(0, RichEdit1->Top(), cw, std::max(0, ch - FEditBottomGap - RichEdit1->Top()));
  BitBtn1->SetBounds(cw - FBtnRightGap - BitBtn1->Width(), ch - FBtnBottomGap - BitBtn1->Height(),
                     BitBtn1->Width(), BitBtn1->Height());
}

void TReportForm::SetLines(const std::vector<std::string>& Lines) {
  std::string T;
  for (size_t i = 0; i < Lines.size(); ++i) {
    // Lines are joined with CRLF and get no trailing break.
    if (i) T += "\r\n";
    T += Lines[i];
  }
  RichEdit1->SetText(T);
}

void TReportForm::SetStart(bool Wide, const std::string& Caption) {
  SwitchWide(Wide);
  SetCaption(Caption);
  InvalidateRect(RichEdit1->Handle(), nullptr, TRUE);
}

void TReportForm::SwitchWide(bool Wide) {
  int before = Width();
  if (Wide) {
    // Tag 0 means the normal width. For example, 336 widens to min(672, half the screen width),
    // and Tag keeps 336 so that narrowing can restore it.
    if (Tag == 0) {
      Tag = before;
      SetWidth(std::min(before * 2, Screen.Width() / 2));
    }
  } else if (Tag != 0) {
    SetWidth(Tag);
  }
  InvalidateRect(RichEdit1->Handle(), nullptr, TRUE);
  // The window is centred again only when its width actually changed.
  if (Width() != before) CenterOnScreen(*this, true);
}

void TReportForm::NormalizeScale() {
  if (Screen.PixelsPerInch() == 120) return;
  PlaceOk();
}

// OK a third of its height from the right and bottom edges, the report
// across the window down to the same gap above OK: the designed layout
// inside the client area that the frame leaves.
void TReportForm::PlaceOk() {
  // A third of OK's height: a 33-pixel button gives an 11-pixel gap.
  int gap = BitBtn1->Height() / 3;
  int cw = ClientWidth(), ch = ClientHeight();
  BitBtn1->SetBounds(cw - gap - BitBtn1->Width(), ch - gap - BitBtn1->Height(), BitBtn1->Width(),
                     BitBtn1->Height());
  RichEdit1->SetBounds(0, RichEdit1->Top(), cw, std::max(0, BitBtn1->Top() - gap - RichEdit1->Top()));
  TakeAnchors();
}

void TReportForm::FormResize(TObject*) { InvalidateRect(RichEdit1->Handle(), nullptr, TRUE); }

bool TReportForm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // Messages before TakeAnchors, including those sent during construction, go straight to TForm.
  if (Msg == WM_SIZE && FAnchored) {
    KeepAnchors();
    FormResize(this);
  }
  return TForm::WndProc(Msg, W, L, Result);
}
