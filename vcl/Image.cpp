/*
 * Holds a bitmap and paints it on a control over its parent's colour. TBitmap wraps a 32-bit DIB
 * section whose pixel memory stays writable through Bits and readable through Pixel. TImage shares
 * one TBitmap through shared_ptr and repaints whenever the picture or the transparent colour
 * changes. In WM_PAINT it fills the client area with the parent's colour, then blits the bitmap,
 * leaving out the transparent colour's pixels.
 */
#include "Image.h"

#include <algorithm>
#include <cstring>

TBitmap::TBitmap(int W, int H) : FWidth(W), FHeight(H) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = W;
  // A negative height makes the DIB top-down, so row Y starts at FBits + Y * FWidth, as Pixel
  // indexes it.
  bi.bmiHeader.biHeight = -H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // On failure FHandle and FBits stay null: Pixel returns clNone and TImage draws nothing.
  FHandle = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  FBits = static_cast<uint32_t*>(bits);
  // The size is computed in size_t, so a large W * H * 4 does not overflow int.
  if (FBits) memset(FBits, 0, (size_t)W * H * 4);
}

TBitmap::~TBitmap() {
  if (FHandle) DeleteObject(FHandle);
}

TColor TBitmap::Pixel(int X, int Y) const {
  if (!FBits || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return clNone;
  uint32_t p = FBits[(size_t)Y * FWidth + X];
  // A DIB pixel holds blue in its low byte, while RGB puts red low: 0x00112233 becomes RGB(0x11,
  // 0x22, 0x33).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TImage::TImage(TWinControl* AParent, int L, int T, int W, int H) : TWinControl(AParent) {
  CreateHandle(VclWindowClass, WS_VISIBLE, 0, "");
  SetDesignBounds(L, T, W, H);
}

void TImage::SetPicture(std::shared_ptr<TBitmap> B) {
  FPicture = std::move(B);
  InvalidateRect(FHandle, nullptr, TRUE);
}

TColor TImage::TransparentColor() const {
  if (FTransparentColor != clNone) return FTransparentColor;
  // For a bitmap of height 0, Pixel(0, -1) is out of range and gives clNone, so nothing is left
  // out.
  return FPicture ? FPicture->Pixel(0, FPicture->Height() - 1) : clNone;
}

void TImage::SetTransparentColor(TColor C) {
  FTransparentColor = C;
  InvalidateRect(FHandle, nullptr, TRUE);
}

bool TImage::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_ERASEBKGND:
      // Returning 1 skips the erase, because WM_PAINT fills the background itself.
      Result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(FHandle, &ps);
      RECT r;
      GetClientRect(FHandle, &r);
      // The parent's background behind the left-out pixels.
      TColor bk = Parent && Parent->Color() != clNone ? Parent->Color() : clBtnFace;
      HBRUSH b = CreateSolidBrush(ColorToRGB(bk));
      FillRect(dc, &r, b);
      DeleteObject(b);
      if (FPicture && FPicture->Handle()) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, FPicture->Handle());
        // Only the overlap of client area and bitmap is drawn: a 100x50 client with an 80x80
        // bitmap draws 80x50.
        int w = std::min<int>(r.right, FPicture->Width()), h = std::min<int>(r.bottom, FPicture->Height());
        if (Transparent && TransparentColor() != clNone)
          GdiTransparentBlt(dc, 0, 0, w, h, mem, 0, 0, w, h, ColorToRGB(TransparentColor()));
        else
          BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
        // The old bitmap goes back into the memory DC before DeleteDC, so the picture's bitmap is
        // not left selected.
        SelectObject(mem, old);
        DeleteDC(mem);
      }
      EndPaint(FHandle, &ps);
      Result = 0;
      return true;
    }
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}
