/*
 * Paints a box and the labels among its controls button-face colour.
 */
#include "FormLook.h"

#include "StdCtrls.h"

void PaintInside(TWinControl& Box) {
  Box.SetColor(clBtnFace);
  for (TWinControl* C : Box.Controls())
    if (dynamic_cast<TLabel*>(C)) C->SetColor(clBtnFace);
}
