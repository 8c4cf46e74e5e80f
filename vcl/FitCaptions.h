// Room for captions on windows laid out at another density than designed.
#pragma once
#include "Controls.h"

// The width of a control's caption text (or of Text) at its own font (no '&').
int CaptionTextWidth(TWinControl* C);
int CaptionTextWidth(TWinControl* C, const std::string& Text);

// The width a push button needs for the caption Text at C's font.
int ButtonWidthFor(TWinControl* C, const std::string& Text);

// The width the caption of a label, check box, radio button, button or
// group box needs at the control's own font, its widest run-time caption
// included (0 for other controls).
int CaptionWidthNeeded(TWinControl* C);

// The right edge of C's children (those not aligned) and their smallest
// left edge (-1 without children).
void ContentExtent(TWinControl* C, int& Right, int& Margin);

// Widens every such control below Root that its caption does not fit, and
// moves the controls to its right in the same row (overlapping it by at
// least half the lower one's height) along so that nothing covers a caption.
// Inner containers go first: a group box or a form that its content would
// pass on the right grows to hold it, and its own neighbours move along.
void FitCaptions(TWinControl* Root);
