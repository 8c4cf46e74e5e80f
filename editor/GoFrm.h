// Portable half of the go-to window: what its position labels and the main
// window's status panels 1 and 2 show, and where the window opens.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

struct TGoInfo {
  std::string Lines;       // Label3: "12/340"
  std::string Block;       // Label5: "3/5", "-", "- (not srt)"
  std::string Number;      // Label7: the block number, "-" or "?"
  bool SetPanels = false;  // panels 1 and 2 take Panel1 and Panel2
  std::string Panel1, Panel2;
  bool BlockGroup = false;  // the block group is enabled
};

// Lines: all entries of the line copy; CaretLine 0-based; IsSrt: the text's
// format is SRT.
void GoInfoTexts(const TTextLines& Lines, int32_t CaretLine, bool IsSrt, TGoInfo& Info);

// The window's place on a ScreenW x ScreenH screen. KeepPos ("Окно"): the
// position it has, pulled back so that at least a quarter of it stays on
// screen; else the default place.
void GoFormPlace(bool KeepPos, int32_t ScreenW, int32_t ScreenH, int32_t Width, int32_t& Left, int32_t& Top);
