// The navigation finders as the windows call them: over the editor's line
// copy inside its bracket, with the caret of Memo1, and with the starting
// control's Tag as a busy guard (a control whose Tag is not 0 gets False and
// no text).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Controls.h"
#include "DatTypes.h"
#include "Operate.h"

std::string CheckLinePos(int32_t Line);
bool GoFirstLine(TWinControl* Sender, int32_t& Line);
bool GoLastLine(TWinControl* Sender, int32_t& Line);
bool GoPrevBlock(TWinControl* Sender, bool Block, int32_t& Line, std::string& ErrText);
bool GoNextBlock(TWinControl* Sender, int32_t& Line, std::string& ErrText);
bool GoBlockNumber(TWinControl* Sender, int32_t& NumberLine, int32_t Direction, std::string& ErrText);
bool GoTime(TWinControl* Sender, int32_t& TimeLine, int32_t Direction, std::string& ErrText, bool WithSeconds,
            bool Nearest);

// A navigation button's finder: the line, or False with the reason (none
// from a busy button).
using TNavFind = std::function<bool(int32_t& Line, std::string& ErrText)>;
// Runs a navigation button: the line found goes to Jump, a reason to Error
// (never an empty one).
void Navigate(const TNavFind& Find, const std::function<void(int32_t Line)>& Jump,
              const std::function<void(const std::string& ErrText)>& Error);
// A failed step: the warning in the message pane when Tell (the window's
// "Ошибки" box), else a beep.
void ReportNavFailure(bool Tell, const std::string& ErrText);
// The finders above as the buttons run them, Sender the button (Line
// 0-based; a block number or a time is what is looked for).
TNavFind LinePosFind(int32_t Line);
TNavFind FirstLineFind(TObject* Sender);
TNavFind LastLineFind(TObject* Sender);
TNavFind PrevBlockFind(TObject* Sender);
TNavFind NextBlockFind(TObject* Sender);
TNavFind BlockNumberFind(TObject* Sender, int32_t Number, int32_t Direction);
// Time is a picker's time of day, compared in whole seconds, or in whole
// minutes without WithSeconds, as the line times are.
TNavFind TimeFind(TObject* Sender, TDateTime Time, int32_t Direction, bool WithSeconds, bool Nearest);
