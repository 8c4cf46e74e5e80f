/*
 * Checks the colour table behind a colour box. It covers the named entries, with their Russian
 * names and colour values in box order, and the system colours after them. It also covers finding
 * a position by English name and which entry a colour selects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ColorNames.h"
#include "MyStrUnit.h"

namespace {

class ColorNamesTest : public ::testing::Test {
 protected:
  // Fills the shared CaseTable before each test; the name lookup below ignores case ("black",
  // "RED").
  void SetUp() override { MakeCaseTable(true, CaseTable); }
};

// Entry 0 is the custom entry, carrying the CustomColorEntry marker instead of a colour;
// ColorNames and ColorBoxItems must agree position by position over the first ColorNameCount
// entries.
TEST_F(ColorNamesTest, TableInTheColourBoxOrder) {
  const char* const Russian[ColorNameCount] = {
      "Настраиваемый...", "Чёрный",    "Малиновый",     "Зелёный",     "Оливковый", "Тёмно-синий",
      "Сиреневый",        "Бирюзовый", "Серый",         "Серебристый", "Красный",   "Травяной",
      "Жёлтый",           "Синий",     "Розовый",       "Голубой",     "Белый",     "Долларовый",
      "Небесный",         "Кремовый",  "Умеренно-серый"};
  const uint32_t Colors[ColorNameCount] = {CustomColorEntry, 0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                           0x800080,         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00,
                                           0x00FFFF,         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0,
                                           0xF0CAA6,         0xF0FBFF, 0xA4A0A0};
  const auto& Items = ColorBoxItems();
  // Strictly greater, because at least one system colour must follow the named entries.
  ASSERT_GT(Items.size(), static_cast<size_t>(ColorNameCount));
  for (int I = 0; I < ColorNameCount; ++I) {
    EXPECT_EQ(ColorNames[I].Russian, std::string(Russian[I])) << I;
    EXPECT_STREQ(Items[I].Name, Russian[I]) << I;
    EXPECT_EQ(Items[I].Color, Colors[I]) << I;
  }
  // The system colours follow under their English names.
  for (size_t I = ColorNameCount; I < Items.size(); ++I)
    EXPECT_EQ(Items[I].Color >> 24, 0xFFu) << Items[I].Name;
}

// Apart from case the match is exact: a missing space, a trailing blank, a Russian name or an
// empty string all give -1.
TEST_F(ColorNamesTest, EnglishNameToPosition) {
  struct Case {
    const char* Name;
    int Want;
  };
  const Case Cases[] = {{"Custom...", 0},    {"Black", 1},        {"black", 1},       {"RED", 10},
                        {"Money Green", 17}, {"medium gray", 20}, {"MoneyGreen", -1}, {"", -1},
                        {"Чёрный", -1},      {"Red ", -1}};
  for (const Case& C : Cases) EXPECT_EQ(ColorNameIndex(C.Name), C.Want) << C.Name;
}

// System colours are the values with 0xFF in the top byte, found here under their English names.
TEST_F(ColorNamesTest, ColourToEntry) {
  const auto& Items = ColorBoxItems();
  struct Case {
    uint32_t Color;
    const char* Name;
  };
  const Case Cases[] = {{0x0000FF, "Красный"},        {0xFFFFFF, "Белый"},
                        {0xA4A0A0, "Умеренно-серый"}, {0xFF000005, "Window Background"},
                        {0xFF00001E, "Menu Bar"},     {0xFF000008, "Window Text"},
                        {0xFF00000F, "Button Face"}};
  // The first entry of a colour is the one a colour box selects for it.
  auto EntryOf = [&Items](uint32_t Color) {
    // The search starts at index 1, past the custom entry, and the first later entry with that
    // colour wins.
    return std::find_if(Items.begin() + 1, Items.end(),
                        [Color](const TColorBoxItem& I) { return I.Color == Color; });
  };
  for (const Case& C : Cases) {
    auto It = EntryOf(C.Color);
    ASSERT_NE(It, Items.end()) << C.Name;
    EXPECT_STREQ(It->Name, C.Name);
  }
  // A colour of no entry, and the custom entry's marker, have no entry.
  EXPECT_EQ(EntryOf(0x123456), Items.end());
  // The marker sits only in entry 0, which the search skips, so it is never found.
  EXPECT_EQ(EntryOf(CustomColorEntry), Items.end());
  EXPECT_EQ(EntryOf(0xFF000019), Items.end());  // no system colour 25
}

}  // namespace
