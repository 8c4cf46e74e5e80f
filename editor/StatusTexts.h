// Status bar texts and the block at a line, over the editor's line copy or
// the few lines around the caret. The form's showPosition asks the control
// for the caret, calls these and writes the panels.
#pragma once
#include "TextLines.h"
#include <cstdint>
#include <string>
#include <vector>

// Panel 0 from the 0-based caret line and column: "12/5".
std::string CaretPosText(int32_t Line, int32_t Col);
// Panel 1: "Блок №: 7", empty for a negative number.
std::string BlockNoText(int32_t BlockNo);
// Panel 2: "Время: 0:01:02", empty for a negative time.
std::string BlockTimeText(int32_t StartTime);

// The block the caret line is in: the nearest block start among the caret
// line and the four lines above it (navigation rule). Returns its number or
// -1; StartTime gets its start time or -1. A line beyond the list gives -1.
int32_t GetCurBlockNumber(const TTextLines& Lines, int32_t CaretLine, int32_t& StartTime);

// One pass over all entries: the number of blocks, and of the last block
// starting at or before Line its number (BlockNo, -1 when none), its 1-based
// position (Ordinal, 0 when none) and start time (-1 when none/unreadable).
int32_t GetBlockNumber(const TTextLines& Lines, int32_t Line, int32_t& BlockNo, int32_t& Ordinal,
                       int32_t& StartTime);

// The stretch of lines GetCurBlockNumber reads for the caret at CaretLine:
// From is the line above the topmost number line it may take (for the
// blank-line test), To one past the time line below the caret, clamped to
// the Count lines of the text.
void CaretBlockStretch(int32_t CaretLine, int32_t Count, int32_t& From, int32_t& To);

// GetCurBlockNumber over that stretch as read from the editor: Stretch is
// the text from the start of line From to the end of line To - 1, split as
// the line copy splits the whole text.
int32_t GetCurBlockNumberNear(std::string Stretch, int32_t From, int32_t CaretLine, int32_t& StartTime);
