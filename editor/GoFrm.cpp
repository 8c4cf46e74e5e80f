/*
 * Builds the texts of the go-to box for the caret position and places that box on the screen.
 */
#include "GoFrm.h"

#include "StatusTexts.h"

void GoInfoTexts(const TTextLines& Lines, int32_t CaretLine, bool IsSrt, TGoInfo& Info) {
  Info = TGoInfo();
  const int64_t N = static_cast<int64_t>(Lines.size());
  if (N == 0) {
    Info.Lines = "0";
    Info.Block = "-";
    Info.Number = "-";
    return;
  }
  Info.Lines =
      std::to_string(static_cast<int64_t>(CaretLine) + 1) + "/" + std::to_string(CaretLine == N ? N + 1 : N);
  if (!IsSrt) {
    Info.Block = "- (not srt)";
    Info.Number = "-";
    return;
  }
  int32_t BlockNo = -1, Ordinal = 0, Start = -1;
  const int32_t Count = GetBlockNumber(Lines, CaretLine, BlockNo, Ordinal, Start);
  Info.Block = Count > 0 ? std::to_string(Ordinal) + "/" + std::to_string(Count) : "-";
  Info.SetPanels = true;
  // With no block number, "-" marks text that has blocks and "?" marks text with none.
  if (BlockNo < 0) {
    Info.Number = Count > 0 ? "-" : "?";
  } else {
    Info.Number = std::to_string(BlockNo);
    Info.Panel1 = BlockNoText(BlockNo);
    Info.Panel2 = BlockTimeText(Start);
  }
  Info.BlockGroup = true;
}

void GoFormPlace(bool KeepPos, int32_t ScreenW, int32_t ScreenH, int32_t Width, int32_t& Left, int32_t& Top) {
  // A kept position is pulled back only when Left lies beyond three quarters of the screen width,
  // or so far left that less than a quarter of the box stays visible.
  if (KeepPos) {
    if (Left > ScreenW - ScreenW / 4)
      Left = ScreenW - ScreenW / 4;
    else if (Left < 0 && Left + Width < Width / 4)
      Left = Width / 4 - Width;
    // A stored Top off screen would open an invisible window: the same rule.
    if (Top > ScreenH - ScreenH / 4)
      Top = ScreenH - ScreenH / 4;
    else if (Top < 0)
      Top = 0;
    return;
  }
  // The box opens two thirds across the free width and a twelfth down the screen; for example,
  // screen 1920 and box 600 give Left 880.
  Left = static_cast<int32_t>((ScreenW - Width) / 1.5);
  if (Left < 0) Left = 0;
  Top = ScreenH / 12;
}
