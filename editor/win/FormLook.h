// Small layout helpers of the editor's secondary windows.
#pragma once
#include "Controls.h"

// Puts the window in the middle of the screen.
void CenterOnScreen(TForm& F);
// A group box and its labels paint their inside in the window's colour.
void PaintInside(TWinControl& Box);
