// Small layout helpers of the editor's secondary windows.
#pragma once
#include "Controls.h"

// A group box and its labels paint their inside in the window's colour.
void PaintInside(TWinControl& Box);
