// Portable halves of the edit-control routines: the numeric input filters,
// the visibility and layout arithmetic, and caret line/column over a text.
// The form layer reads and writes the controls and calls these.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// LimitEditLength: cuts Text to MaxLen characters. True when it was cut
// (write it back and beep).
bool LimitTextLength(std::string& Text, int32_t MaxLen);

// FilterKeyPress, mode 0 (digits only). TextLen and SelLen are the edit's
// text length and selection length. True when the key was dropped: Key is
// then 0 and the caller beeps. Control characters always pass.
bool FilterKeyChar(char& Key, int32_t TextLen, int32_t SelLen, int32_t MaxLen);

// FilterCtrlText: New := the digits of Text, cut to MaxLen. True when New
// differs from Text (write New back and beep); an empty Text gives False.
bool FilterDigitText(const std::string& Text, int32_t MaxLen, std::string& New);

// The clamping step of FilterIntEdit against an up-down's range: an empty
// text becomes Min, a number outside the range its nearer bound (digits past
// 32 bits count as above it). A number below Min that is shorter than MaxLen
// stays as typed, since more digits may follow ("0" on the way to "07").
// True when the text must be replaced by New; a text that is no number stays.
bool ClampIntText(const std::string& Text, int32_t Min, int32_t Max, int32_t MaxLen, std::string& New);

// IsLineVisible once the first visible line First (>= 0) is known.
// NextLinePos returns EM_POSFROMCHAR of the first character of line
// First + 1; it is asked only when Line lies below First.
bool IsLineVisibleCalc(int32_t Line, int32_t First, int32_t ClientHeight,
                       const std::function<int32_t()>& NextLinePos);

struct TCtrlRect {
  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
};

// ChainControlsRight on the controls' bounds: C1 right after Anchor, C2
// after C1 and so on, each overlapping the one before by one pixel; stops at
// the first null one. Only Left changes.
void ChainRectsRight(const TCtrlRect* Anchor, TCtrlRect* C1, TCtrlRect* C2 = nullptr, TCtrlRect* C3 = nullptr,
                     TCtrlRect* C4 = nullptr);

// A caret position: X the column, Y the line, both 0-based.
struct TCaretPos {
  int32_t X;
  int32_t Y;
};
