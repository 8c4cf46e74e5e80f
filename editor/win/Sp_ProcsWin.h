// Edit-control routines of the windows: caret and scrolling of the editor,
// the numeric input filters and edits enabled with their up-downs.
#pragma once
#include <cstdint>
#include <string>

#include "EditRoutines.h"
#include "ExtCtrls.h"

// Makes Line the first visible line; returns the first visible line after.
int32_t ScrollToLine(TMemo* Memo, int32_t Line);
// Line and column (0-based) of the selection end (Unit1Status.cpp).
void GetCaretLineCol(TMemo* Memo, TCaretPos& P);
void GoToLine(TMemo* Memo, int32_t Line);
bool IsLineVisible(TMemo* Memo, int32_t Line, int32_t First);

void EnableEditWithUpDown(bool Enabled, TWinControl* Edit, TUpDown* UpDown);
// Key-press filter of a numeric edit (Mode 0: digits only).
void FilterKeyPress(TCustomEdit* Edit, char& Key, int32_t MaxLen, int32_t Mode);
void FilterCtrlText(int32_t MaxLen, TWinControl* Control);
// Change filter: digits only, MaxLen, clamped into the up-down's range.
void FilterIntEdit(TWinControl* Edit, int32_t MaxLen, TUpDown* UpDown);

// Searches Edit's text for FindText and selects the match; a miss beeps and
// tells the user, offering once to continue from the other end.
void FindInEdit(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& FindText,
                bool FromEdge);

// A message box with OK for a message kind (0 warning, 1 error,
// 2 information, 3 confirmation). Kept apart from the form library's
// dialog header, whose kind names clash with those of the core.
int MessageBoxOfKind(const std::string& Text, uint8_t Kind);
void MessageBeepSp(unsigned Type);
