/*
 * Builds the About box: the program's name drawn as a row of seven letter bitmaps rendered at run
 * time, a centred title line, a version line and a link label in the bottom-right corner. The
 * constructor places the letters from the kLetters table with their bottoms on one line and
 * renders all but the fifth. setPics then makes black see-through, gives the fifth image the
 * third's picture and re-sets the title, moving the version line by the title's change in height.
 * NormalizeScale re-packs the row at the bitmaps' pixel sizes, and KeepLinkAnchor, run on each
 * WM_SIZE, holds the link at the corner distances recorded in the constructor.
 */
#include "AboutFrm.h"

#include <algorithm>

#include "Dialogs.h"

TCuemendAbtFrm* CuemendAbtFrm = nullptr;
const char* const AboutLinkAddress = "http://cuemend.example/";

namespace {

// One letter of the name and the width and height its bitmap is squeezed into.
struct TLetter {
  wchar_t Ch;
  int W, H;  // pixels, as designed; capitals and ascenders stand taller
};
// Matched by index to Image1..Image7; the fifth entry repeats the third's letter and size, which
// is what lets setPics give both the same picture.
constexpr TLetter kLetters[7] = {{L'C', 30, 45}, {L'u', 19, 34}, {L'e', 18, 34}, {L'm', 21, 34},
                                 {L'e', 18, 34}, {L'n', 19, 34}, {L'd', 20, 45}};
// Every letter's top is kRowBottom - H, so the 45-high capitals start at 21 and the 34-high
// lowercase letters at 32, all ending at 66.
const int kRowBottom = 66, kLetterGap = 2;

// A letter drawn bold and narrowed into W x H pixels on black, shaded from
// blue at the top to navy at the bottom; black is its transparent colour.
std::shared_ptr<TBitmap> MakeLetter(const TLetter& L) {
  // The glyph is drawn at a 58-pixel character height and only then squeezed, with its baseline 2
  // pixels above the bitmap's bottom edge.
  const int em = 58, baseline = 2;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The screen DC is needed only to make a compatible memory DC, so it is released at once.
  ReleaseDC(nullptr, screen);
  LOGFONTW lf = {};
  lf.lfHeight = -em;
  lf.lfWeight = FW_BOLD;
  // Without antialiasing each drawn pixel is either the white text colour or untouched, which
  // gives the recolouring loop a clean mask.
  lf.lfQuality = NONANTIALIASED_QUALITY;
  wcscpy(lf.lfFaceName, L"Tahoma");
  HFONT f = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, f);
  SIZE ext;
  GetTextExtentPoint32W(dc, &L.Ch, 1, &ext);
  // One glyph wide plus a pixel on each side, and already the final height H: only the width is
  // narrowed below.
  TBitmap wide(ext.cx + 2, L.H);
  HGDIOBJ oldBmp = SelectObject(dc, wide.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  // With TA_BASELINE the y is the baseline, so a capital 45 high gets its baseline at y=43 and x=1
  // leaves the one-pixel margin.
  TextOutW(dc, 1, L.H - baseline, &L.Ch, 1);
  // GDI batches drawing calls; the flush makes sure the text is in the bitmap before it is used as
  // a blit source.
  GdiFlush();
  auto B = std::make_shared<TBitmap>(L.W, L.H);
  SelectObject(dc, B->Handle());
  // COLORONCOLOR drops pixels instead of blending them, so the narrowed glyph stays pure white on
  // black.
  SetStretchBltMode(dc, COLORONCOLOR);
  HDC src = CreateCompatibleDC(dc);
  HGDIOBJ oldSrc = SelectObject(src, wide.Handle());
  // A horizontal-only squeeze: source width ext.cx + 2 down to L.W, height unchanged.
  StretchBlt(dc, 0, 0, L.W, L.H, src, 0, 0, wide.Width(), L.H, SRCCOPY);
  SelectObject(src, oldSrc);
  DeleteDC(src);
  GdiFlush();
  // Integer division steps the shade per row: at y=0 the colour is (40, 90, 220); for H=45 the
  // last row, y=44, gets (11, 32, 113).
  for (int y = 0; y < L.H; ++y) {
    // From RGB(40, 90, 220) at the top to RGB(10, 30, 110) at the bottom.
    int r = 40 - 30 * y / L.H, g = 90 - 60 * y / L.H, b = 220 - 110 * y / L.H;
    for (int x = 0; x < L.W; ++x) {
      // Pixels are 32-bit words in rows of exactly W words, so pixel (x, y) sits at y * W + x.
      uint32_t& p = B->Bits()[(size_t)y * L.W + x];
      // Any non-black pixel is glyph and takes the row's colour packed as 0x00RRGGBB; black stays
      // black and later becomes the transparent colour.
      if (p & 0xFFFFFF) p = (uint32_t)(r << 16 | g << 8 | b);
    }
  }
  // The original bitmap and font go back into the DC before the font and DC are deleted, since GDI
  // objects must not be deleted while selected.
  SelectObject(dc, oldBmp);
  SelectObject(dc, oldFont);
  DeleteObject(f);
  DeleteDC(dc);
  return B;
}

// A label used as a link: blue, underlined, with the hand cursor.
class TLinkLabel : public TLabel {
 public:
  using TLabel::TLabel;
  // Returning TRUE for WM_SETCURSOR stops default processing from replacing the hand with the
  // class cursor; every other message goes to the label.
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override {
    if (Msg == WM_SETCURSOR) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      Result = TRUE;
      return true;
    }
    return TLabel::WndProc(Msg, W, L, Result);
  }
};

}  // namespace

TCuemendAbtFrm::TCuemendAbtFrm() : TForm("О программе Cuemend...", 433, 158, bsDialog, fsNormal) {
  std::unique_ptr<TImage>* imgs[7] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7};
  // Letters run left to right from x=138: Image1 covers 138 to 167, Image2 starts at 170, and the
  // row of 145 letter pixels and six 2-pixel gaps ends at 295.
  int x = 138;
  for (int i = 0; i < 7; ++i) {
    const TLetter& L = kLetters[i];
    Make(*imgs[i], new TImage(this, x, kRowBottom - L.H, L.W, L.H), "Image" + std::to_string(i + 1));
    x += L.W + kLetterGap;
  }
  // Letters met again are stored once: the second "e" gets its picture in setPics.
  for (int i = 0; i < 7; ++i)
    if (i != 4) (*imgs[i])->SetPicture(MakeLetter(kLetters[i]));
  Make(Label1, new TLabel(this, "Редактор субтитров SRT", 0, 76, 433, 24), "Label1");
  Make(Label2, new TLabel(this, "ver  1.031", 0, 106), "Label2");
  Make(Label3, new TLinkLabel(this, "cuemend.example", 0, 0), "Label3");
  // SS_CENTER is added after creation so the title centres within its full 433-wide bounds.
  SetWindowLongW(Label1->Handle(), GWL_STYLE, GetWindowLongW(Label1->Handle(), GWL_STYLE) | SS_CENTER);
  Label1->Font.SetHeight(-DesignToScreen(17));
  Label2->Font.SetStyle(fsBold);
  Label2->AutoSize();
  // The bold version line is sized to its text first so that (client width - width) / 2 centres
  // it.
  Label2->SetLeft((ClientWidth() - Label2->Width()) / 2);
  Label3->Font.SetColor(0x00FF0000);
  Label3->Font.SetStyle(fsUnderline);
  Label3->AutoSize();
  Label3->SetBounds(ClientWidth() - DesignToScreen(8) - Label3->Width(),
                    ClientHeight() - DesignToScreen(6) - Label3->Height(), Label3->Width(), Label3->Height());
  // The link's distances from the right and bottom client edges, in screen pixels, which
  // KeepLinkAnchor restores after any resize.
  FLinkRight = ClientWidth() - (Label3->Left() + Label3->Width());
  FLinkBottom = ClientHeight() - (Label3->Top() + Label3->Height());
  Bind(Label3->OnClick, &TCuemendAbtFrm::Label3Click);
  CenterOnScreen(*this);
  DoCreate();
}

// The seven images in reading order; the form's unique_ptrs keep owning them.
std::vector<TImage*> TCuemendAbtFrm::Letters() const {
  return {Image1.get(), Image2.get(), Image3.get(), Image4.get(), Image5.get(), Image6.get(), Image7.get()};
}

// Runs after the constructor.
void TCuemendAbtFrm::setPics() {
  for (TImage* I : Letters()) I->SetTransparentColor(RGB(0, 0, 0));
  Image5->SetPicture(Image3->Picture());
  int before = Label1->Height();
  Label1->SetText("Редактор Субтитров SRT");
  Application.ProcessMessages();
  // The version line moves by exactly the title's change in height: a title grown from 24 to 48
  // pixels pushes it 24 lower; ProcessMessages lets pending messages run before the height is read
  // again.
  Label2->SetTop(Label2->Top() + Label1->Height() - before);
}

void TCuemendAbtFrm::NormalizeScale() {
  // At 120 pixels per inch the layout stays as built; at any other density the letters, whose
  // bitmaps have fixed pixel sizes, are re-packed.
  if (Screen.PixelsPerInch() == 120) return;
  std::vector<TImage*> row = Letters();
  // The gaps of the scaled layout.
  int gap = row[1]->Left() - (row[0]->Left() + row[0]->Width());
  int vgap = Label1->Top() - (row[0]->Top() + row[0]->Height());
  int margin = row[0]->Left();
  // The letters keep their pixel sizes; the first stays, the rest follow it.
  int bottom = row[0]->Top() + row[0]->Height();
  int x = row[0]->Left();
  for (TImage* I : row) {
    const std::shared_ptr<TBitmap>& P = I->Picture();
    // An image without a picture keeps its current size.
    int w = P ? P->Width() : I->Width(), h = P ? P->Height() : I->Height();
    // Each letter is bottom-aligned on the first letter's bottom and placed after the previous one
    // with the measured gap.
    I->SetBounds(x, bottom - h, w, h);
    x += w + gap;
  }
  // x has run one gap past the last letter, so the gap is taken off to get the width from the
  // first left edge to the last right edge.
  int rowWidth = x - gap - row[0]->Left();
  // The window only grows, leaving the first letter's margin on both sides: a margin of 150 and a
  // row of 320 need a client width of 620.
  if (2 * margin + rowWidth > ClientWidth()) SetClientSize(2 * margin + rowWidth, ClientHeight());
  // Centres the row; the shift is negative when the client area is already wider than needed.
  int shift = (ClientWidth() - rowWidth) / 2 - row[0]->Left();
  int top = 0;
  for (TImage* I : row) {
    I->SetLeft(I->Left() + shift);
    // top ends as the lowest letter bottom, and the title goes one original vertical gap under it.
    top = std::max(top, I->Top() + I->Height());
  }
  Label1->SetBounds(0, top + vgap, ClientWidth(), Label1->Height());
  Label2->SetBounds((ClientWidth() - Label2->Width()) / 2, Label1->Top() + Label1->Height() + vgap,
                    Label2->Width(), Label2->Height());
  // The client height grows by one more vertical gap.
  SetClientSize(ClientWidth(), ClientHeight() + vgap);
  KeepLinkAnchor();
}

// Uses the label's current size and the stored distances: client width 433, FLinkRight 12 and
// label width 120 give a left edge of 301.
void TCuemendAbtFrm::KeepLinkAnchor() {
  Label3->SetBounds(ClientWidth() - FLinkRight - Label3->Width(),
                    ClientHeight() - FLinkBottom - Label3->Height(), Label3->Width(), Label3->Height());
}

// Clicking the link passes the fixed address to ShellOpen with the window shown maximized.
void TCuemendAbtFrm::Label3Click(TObject*) { Seam().ShellOpen(AboutLinkAddress, SW_SHOWMAXIMIZED); }

bool TCuemendAbtFrm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // The check skips WM_SIZE messages handled before the link label exists.
  if (Msg == WM_SIZE && Label3) KeepLinkAnchor();
  return TForm::WndProc(Msg, W, L, Result);
}
