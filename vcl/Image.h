// A picture on a form: a bitmap drawn at the control's top left, pixels of
// its transparent colour left to the parent's background.
#pragma once
#include <memory>

#include "Controls.h"

class TBitmap {
 public:
  // A 32-bit top-down bitmap of W x H pixels, all black.
  TBitmap(int W, int H);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  HBITMAP Handle() const { return FHandle; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The pixels, 0x00RRGGBB, row by row from the top.
  uint32_t* Bits() const { return FBits; }
  TColor Pixel(int X, int Y) const;

 private:
  HBITMAP FHandle = nullptr;
  uint32_t* FBits = nullptr;
  int FWidth, FHeight;
};

class TImage : public TWinControl {
 public:
  TImage(TWinControl* AParent, int L, int T, int W, int H);
  // Shared: an image of a repeated picture takes the first one's bitmap.
  void SetPicture(std::shared_ptr<TBitmap> B);
  const std::shared_ptr<TBitmap>& Picture() const { return FPicture; }
  bool Transparent = true;
  // The colour left out; by default the bitmap's bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor C);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  std::shared_ptr<TBitmap> FPicture;
  TColor FTransparentColor = clNone;
};
