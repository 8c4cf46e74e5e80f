// Where a message of the main window goes: the rules of the message pane's
// five modes as plain functions. The form reads its controls into
// TMessPaneState, applies the decision and keeps the last message.
#pragma once
#include <cstdint>
#include <string>

#include "MessKinds.h"

// FMessWinMode values.
enum : uint8_t {
  mwBelow = 0,   // "Снизу": the pane below the text
  mwAbove = 1,   // "Сверху": the pane above the text
  mwRight = 2,   // "Справа": the pane under the operations panel
  mwSystem = 3,  // "Системное": a message box
  mwOff = 4      // "Отключить": held back, the tool button offers it
};

// The long time format of the system (H:mm:ss on a Russian Windows).
std::string FormatLongTime(int32_t Hour, int32_t Min, int32_t Sec);

// The pane and its neighbours as they are on screen, with the last message.
struct TMessPaneState {
  uint8_t Mode = mwBelow;       // FMessWinMode
  uint8_t PrevMode = mwSystem;  // FPrevMessWinMode
  bool Panel4Visible = false;   // the pane's own panel beside the text
  bool Panel4Above = false;     // ... lies above the text
  bool InPanel6 = false;        // RichEdit1 lies in Panel6 of the operations panel
  bool PaneVisible = false;     // RichEdit1 is visible
  bool OpPanelVisible = false;  // Panel1, the operations panel
  std::string LastMess;         // FLastMess ("" = none)
  std::string LastTime;         // FLastMessTime as FormatLongTime writes it
  bool Deferred = false;        // FMessDeferred
};

// The pane is on screen beside the text or under a visible operations panel.
bool MessPaneOnScreen(const TMessPaneState& St);

enum TMessDest : uint8_t {
  mdPane,      // into the pane, shown in mode Route.Mode
  mdBox,       // a message box with OK, then ToolButton3 hidden
  mdTimedBox,  // mode 2 with the operations panel hidden: a box with the
               // time, then ToolButton3 and the pane hidden
  mdHeld       // ToolButton3 "Показать сообщение", deferred, beep
};

struct TMessRoute {
  TMessDest Dest = mdBox;
  uint8_t Mode = mwSystem;  // the mode the message is shown in
  bool Temporary = false;   // the mode stays 4: set it to Mode only while showing
  bool PlaceTemp = false;   // first SwitchMessWin(Mode, True) (repeat while off)
  bool Record = false;      // a new message: record LastText, the kind and the time
  std::string LastText;     // the trimmed text to record
  std::string Text;         // what the pane or the box shows
  std::string ToolBtnHint;  // ToolButton3's hint; empty = hide the button
  bool Deferred = false;    // the new FMessDeferred
  bool Beep = false;
};

// ShowMess. Text is the new message (ignored with Repeat, which shows
// St.LastMess again); NowTime is the current time as FormatLongTime writes
// it. False when there is nothing to show: a blank new text, or a repeat
// without a last message. The tool button image follows the new kind, or
// the last kind with Repeat; the pane is emptied before any destination.
bool RouteMess(const TMessPaneState& St, const std::string& Text, bool Repeat, const std::string& NowTime,
               TMessRoute& Route);

enum TLikeLastAction : uint8_t {
  llIgnore,  // blank text
  llShow,    // the pane is on screen: ShowMess(Text, Kind, False)
  llRecord   // record Recorded, the kind and the time; clear the deferred
             // flag, set the button image, hide ToolButton3; no sound
};

// SetMessLikeLast. The recorded text is trimmed as ShowMess trims it, so
// the repeat command shows the same text either way.
TLikeLastAction MessLikeLastAction(const TMessPaneState& St, const std::string& Text, std::string& Recorded);

// SwitchMessWin's bookkeeping. A mode beyond 4 (a damaged stored option)
// is taken as 3, the default, so that no message is lost.
struct TMessSwitch {
  bool CheckAction;  // check the action of PlaceMode
  bool Place;        // the mode differs: place the pane for PlaceMode
  uint8_t PlaceMode;
  uint8_t Mode;      // the new FMessWinMode
  uint8_t PrevMode;  // the new FPrevMessWinMode
};
TMessSwitch SwitchMessMode(uint8_t CurMode, uint8_t PrevMode, uint8_t NewMode, bool Temp);

// ToolButton3 after a switch: empty = hidden, else its hint.
std::string MessToolBtnHint(uint8_t Mode, bool PaneVisible, bool PaneHasText, bool Deferred);

// SetTlBtn3Img: the tool bar image for a message kind.
int32_t MessToolBtnImage(TMessKind Kind);

// Splitter1CanResize: whether the pane may take the height NewSize.
bool MessPaneResizeOk(int32_t NewSize, int32_t CurHeight, int32_t ScreenHeight);
