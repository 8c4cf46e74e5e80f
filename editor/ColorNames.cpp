/*
 * Holds the colour table behind the font windows' colour boxes: the named colours with English and
 * Russian names, then the system colours with readable names. ColorNameIndex finds a named colour
 * by its English name. BuildColorBoxItems joins both tables at compile time into the entries that
 * ColorBoxItems hands out: Russian names first, then system entries whose top byte is 0xFF over
 * their colour number.
 */
#include "ColorNames.h"

#include "MyStrUnit.h"

// Colours are $00BBGGRR, so Red is 0x0000FF and Blue 0xFF0000; the order must match the colour
// box, since positions index it.
constexpr TColorName ColorNames[ColorNameCount] = {
    {"Custom...", "Настраиваемый...", CustomColorEntry},
    {"Black", "Чёрный", 0x000000},
    {"Maroon", "Малиновый", 0x000080},
    {"Green", "Зелёный", 0x008000},
    {"Olive", "Оливковый", 0x008080},
    {"Navy", "Тёмно-синий", 0x800000},
    {"Purple", "Сиреневый", 0x800080},
    {"Teal", "Бирюзовый", 0x808000},
    {"Gray", "Серый", 0x808080},
    {"Silver", "Серебристый", 0xC0C0C0},
    {"Red", "Красный", 0x0000FF},
    {"Lime", "Травяной", 0x00FF00},
    {"Yellow", "Жёлтый", 0x00FFFF},
    {"Blue", "Синий", 0xFF0000},
    {"Fuchsia", "Розовый", 0xFF00FF},
    {"Aqua", "Голубой", 0xFFFF00},
    {"White", "Белый", 0xFFFFFF},
    {"Money Green", "Долларовый", 0xC0DCC0},
    {"Sky Blue", "Небесный", 0xF0CAA6},
    {"Cream", "Кремовый", 0xF0FBFF},
    {"Medium Gray", "Умеренно-серый", 0xA4A0A0},
};

namespace {

struct TSystemColorName {
  const char* Name;
  uint8_t Index;  // the system colour number
};
// Comes to 30 from the header's count; the list below fills every slot, as an unfilled one would
// hold a null name.
const int SystemColorCount = ColorBoxItemCount - ColorNameCount;
// The system colours with their readable names, in the platform colour box's order.
constexpr TSystemColorName SystemColors[SystemColorCount] = {
    {"Active Border", 10},
    {"Active Caption", 2},
    {"Application Workspace", 12},
    {"Background", 1},
    {"Button Face", 15},
    {"Button Highlight", 20},
    {"Button Shadow", 16},
    {"Button Text", 18},
    {"Caption Text", 9},
    {"Gradient Active Caption", 27},
    {"Gradient Inactive Caption", 28},
    {"Gray Text", 17},
    {"Highlight Background", 13},
    {"Highlight Text", 14},
    {"Hot Light", 26},
    {"Inactive Border", 11},
    {"Inactive Caption", 3},
    {"Inactive Caption Text", 19},
    {"Info Background", 24},
    {"Info Text", 23},
    {"Menu Background", 4},
    {"Menu Bar", 30},
    {"Menu Highlight", 29},
    {"Menu Text", 7},
    {"Scroll Bar", 0},
    {"3D Dark Shadow", 21},
    {"3D Light", 22},
    {"Window Background", 5},
    {"Window Frame", 6},
    {"Window Text", 8},
};

}  // namespace

// A linear search with letter case aside; with a duplicate name the first position wins, and
// "Custom..." finds position 0.
int ColorNameIndex(const std::string& Name) {
  for (int I = 0; I < ColorNameCount; ++I)
    if (SameTextFast(Name, ColorNames[I].English)) return I;
  return -1;
}

namespace {
constexpr std::array<TColorBoxItem, ColorBoxItemCount> BuildColorBoxItems() {
  std::array<TColorBoxItem, ColorBoxItemCount> A{};
  for (int I = 0; I < ColorNameCount; ++I) A[I] = {ColorNames[I].Russian, ColorNames[I].Color};
  // For example, Window Text (8) becomes 0xFF000008, which no $00BBGGRR colour and not
  // CustomColorEntry (0x1FFFFFFF) can equal.
  for (int I = 0; I < SystemColorCount; ++I)
    A[ColorNameCount + I] = {SystemColors[I].Name, 0xFF000000u | SystemColors[I].Index};
  return A;
}
// Built at compile time, so ColorBoxItems returns a reference to constant data with no work at
// start-up.
constexpr std::array<TColorBoxItem, ColorBoxItemCount> BoxItems = BuildColorBoxItems();
}  // namespace

const std::array<TColorBoxItem, ColorBoxItemCount>& ColorBoxItems() { return BoxItems; }
