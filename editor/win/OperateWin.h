// The navigation finders as the windows call them: over the editor's line
// copy inside its bracket, with the caret of Memo1, and with the starting
// control's Tag as a busy guard (a control whose Tag is not 0 gets False and
// no text).
#pragma once
#include <cstdint>
#include <string>

#include "Controls.h"
#include "Operate.h"

std::string CheckLinePos(int32_t Line);
bool GoFirstLine(TWinControl* Sender, int32_t& Line);
bool GoLastLine(TWinControl* Sender, int32_t& Line);
bool GoPrevBlock(TWinControl* Sender, bool Block, int32_t& Line, std::string& ErrText);
bool GoNextBlock(TWinControl* Sender, int32_t& Line, std::string& ErrText);
bool GoBlockNumber(TWinControl* Sender, int32_t& NumberLine, int32_t Direction, std::string& ErrText);
bool GoTime(TWinControl* Sender, int32_t& TimeLine, int32_t Direction, std::string& ErrText, bool WithSeconds,
            bool Nearest);
