// Edit-control routines of the windows: caret and scrolling of the editor,
// the numeric input filters and edits enabled with their up-downs.
#pragma once
#include <cstdint>
#include <functional>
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

// The line and block fields of the go-to window and of the editing box, and
// the block range of the operations panel, take every line and block number
// a text can have.
const int32_t GoFieldMax = 2147483647;
const int32_t GoFieldDigits = 10;
// Binds such a field to its up-down; Enter in it runs RowButton, the first
// button of its row.
void SetGoField(TEdit* Edit, TUpDown* UpDown, TButton* RowButton);
// The key-press and change filters of such a field.
void GoFieldKeyPress(TObject* Sender, char& Key);
void GoFieldChange(TEdit* Edit, TUpDown* UpDown);
// The number a step takes from such a field, within the up-down's range.
// Digits stay as typed until a step reads them; the field then shows the
// number taken ("07" as "7", "0" below a minimum of 1 as "1").
int32_t GoFieldValue(TUpDown* UpDown);

// Only a TEdit or TComboBox itself (no derived class): a text above MaxLen
// is cut to MaxLen and written back, with a beep.
void LimitEditLength(int32_t MaxLen, TWinControl* Control);
// Every child whose Top is at least MinTop gets Visible (last child first).
void ShowControlsBelow(TWinControl* Parent, bool Visible, int32_t MinTop);
// Every child gets Enabled (last child first).
void EnableChildControls(TWinControl* Parent, bool Enabled);
// C1 right after Anchor, C2 after C1 ..., each overlapping the one before by
// one pixel, up to the first null one; only Left changes.
void ChainControlsRight(TWinControl* Anchor, TWinControl* C1, TWinControl* C2 = nullptr,
                        TWinControl* C3 = nullptr, TWinControl* C4 = nullptr);
// The active (bold, window-text colour, hand cursor) or inactive (plain,
// grey, default cursor) look of a control that acts as a link button.
void SetLinkLook(TWinControl* Control, bool Active);

// Searches Edit's text for FindText and selects the match; a miss beeps and
// tells the user, offering once to continue from the other end.
void FindInEdit(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& FindText,
                bool FromEdge);
// One find step of the editor's find rows: a text longer than the editor's
// (TextLen, its cached length) is not looked for; Done runs after a search
// (the status refresh). The caller rejects blanks.
void FindStepInEdit(TCustomEdit* Edit, int32_t TextLen, bool Forward, bool CaseSensitive,
                    const std::string& FindText, bool FromEdge, const std::function<void()>& Done);
// "Replace, then find next": a selection that is What (by the case rule)
// becomes With, BeforeReplace running just before; then FindNext runs. An
// empty What only beeps.
void ReplaceThenFind(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& What,
                     const std::string& With, const std::function<void()>& BeforeReplace,
                     const std::function<void()>& FindNext);

// A message box with OK for a message kind (0 warning, 1 error,
// 2 information, 3 confirmation). Kept apart from the form library's
// dialog header, whose kind names clash with those of the core.
int MessageBoxOfKind(const std::string& Text, uint8_t Kind);
void MessageBeepSp(unsigned Type);
