// Look of a label that acts as a button. The colours are VCL system colours
// (the high byte marks a system colour index), kept as the form library's
// 32-bit colour values.
#pragma once
#include <cstdint>

const int32_t LinkActiveColor = static_cast<int32_t>(0xFF000008u);    // clWindowText
const int32_t LinkInactiveColor = static_cast<int32_t>(0xFF000011u);  // clGrayText

// What SetLinkLook writes when it changes anything.
struct TLinkLook {
  int32_t Color;
  bool Bold;        // bold only, else no style at all
  bool HandCursor;  // hand-point cursor, else the default one
};

// The portable half of SetLinkLook: from the control's current font state,
// whether the look must change (True) and to what. The bold state decides
// for the active look, the colour for the inactive one.
bool LinkLookChange(bool Active, bool FontBold, int32_t FontColor, TLinkLook& Look);
