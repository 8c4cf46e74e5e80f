/*
 * Decides a link label's look: active means bold with a hand cursor, inactive means grey; no
 * change is reported when the label is already bold or already grey.
 */
#include "OtherProcs.h"

bool LinkLookChange(bool Active, bool FontBold, int32_t FontColor, TLinkLook& Look) {
  if (Active) {
    if (FontBold) return false;
    Look = TLinkLook{LinkActiveColor, true, true};
    return true;
  }
  if (FontColor == LinkInactiveColor) return false;
  Look = TLinkLook{LinkInactiveColor, false, false};
  return true;
}
