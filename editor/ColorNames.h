// The colours the colour boxes of the font windows list, with their names:
// the custom-colour entry, the 16 standard and 4 extended colours in Russian,
// and the system colours under their English names.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Marks the custom-colour entry (no fixed colour of its own).
const uint32_t CustomColorEntry = 0x1FFFFFFFu;

struct TColorName {
  const char* English;
  const char* Russian;
  uint32_t Color;  // $00BBGGRR
};
// Position 0 is the custom-colour entry, 1..16 the standard colours, 17..20
// the extended ones, in the colour box's order.
const int ColorNameCount = 21;
extern const TColorName ColorNames[ColorNameCount];

// Position of the first English name equal to Name (letter case aside), -1 for none.
int ColorNameIndex(const std::string& Name);

struct TColorBoxItem {
  const char* Name;
  uint32_t Color;
};
// The named colours and the 30 system colours.
const int ColorBoxItemCount = ColorNameCount + 30;
// Every entry of a colour box in its order; system colours are $FF0000nn.
const std::array<TColorBoxItem, ColorBoxItemCount>& ColorBoxItems();
