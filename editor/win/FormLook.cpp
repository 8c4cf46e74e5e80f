#include "FormLook.h"

#include <algorithm>

#include "StdCtrls.h"

void CenterOnScreen(TForm& F) {
  F.SetBounds(std::max(0, (Screen.Width() - F.Width()) / 2), std::max(0, (Screen.Height() - F.Height()) / 2),
              F.Width(), F.Height());
}

void PaintInside(TWinControl& Box) {
  Box.SetColor(clBtnFace);
  for (TWinControl* C : Box.Controls())
    if (dynamic_cast<TLabel*>(C)) C->SetColor(clBtnFace);
}
