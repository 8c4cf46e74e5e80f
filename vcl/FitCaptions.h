// Room for captions on windows laid out at another density than designed.
#pragma once
#include "Controls.h"

// The width of a control's caption text at its own font (no '&').
int CaptionTextWidth(TWinControl* C);

// The width the caption of a label, check box, radio button or button
// needs at the control's own font (0 for other controls).
int CaptionWidthNeeded(TWinControl* C);

// Widens every such control below Root that its caption does not fit, and
// moves the controls to its right in the same row (overlapping it by at
// least half the lower one's height) along so that nothing covers a caption.
void FitCaptions(TWinControl* Root);
