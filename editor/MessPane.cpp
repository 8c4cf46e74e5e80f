/*
 * Decides where each main-window message goes, and how the message pane and its tool button follow
 * mode changes. It works from a TMessPaneState snapshot and touches no control. RouteMess and
 * MessLikeLastAction handle new and repeated texts, and SwitchMessMode keeps the current and
 * previous modes. The hint, image and splitter helpers each answer a single question for the form.
 */
#include "MessPane.h"

#include "Sp_Procs.h"
#include "ToolImages.h"

static std::string TwoDigits(int32_t V) {
  std::string S = std::to_string(V);
  return S.size() < 2 ? "0" + S : S;
}

std::string FormatLongTime(int32_t Hour, int32_t Min, int32_t Sec) {
  // The hour is not padded: 9, 5, 3 gives "9:05:03".
  return std::to_string(Hour) + ":" + TwoDigits(Min) + ":" + TwoDigits(Sec);
}

// Blanks off both ends, as every message text is stored and shown.
static std::string TrimMess(std::string S) {
  TrimBlanks(S);
  return S;
}

// Any value above mwOff becomes mwSystem.
static uint8_t ValidMode(uint8_t Mode) { return Mode > mwOff ? uint8_t(mwSystem) : Mode; }

bool MessPaneOnScreen(const TMessPaneState& St) {
  return St.Panel4Visible || (St.InPanel6 && St.OpPanelVisible && St.PaneVisible);
}

bool RouteMess(const TMessPaneState& St, const std::string& Text, bool Repeat, const std::string& NowTime,
               TMessRoute& Route) {
  Route = TMessRoute();
  uint8_t M = ValidMode(St.Mode);
  std::string S;
  if (Repeat) {
    // A repeat carries its own time in the prefix, so the pane modes below add no second time
    // stamp to it.
    if (St.LastMess.empty()) return false;
    S = std::string(St.Deferred ? "Отложенное сообщение" : "Повтор сообщения") + " от " + St.LastTime + ": " +
        St.LastMess;
    if (M == mwOff) {
      Route.Temporary = true;
      Route.PlaceTemp = true;
      // The mode before switching off is used, and if that is off too, a box, so a repeat is
      // always shown somewhere.
      M = ValidMode(St.PrevMode);
      if (M == mwOff) M = mwSystem;
    }
  } else {
    S = TrimMess(Text);
    if (S.empty()) return false;
    // A pane left on screen by a repeat while off takes the new messages too.
    if (M == mwOff && MessPaneOnScreen(St)) {
      // The mode is read from where the pane stands now: its own panel above or below, otherwise
      // under the operations panel.
      if (St.Panel4Visible)
        M = St.Panel4Above ? mwAbove : mwBelow;
      else
        M = mwRight;
      Route.Temporary = true;
    }
    Route.Record = true;
    Route.LastText = S;
  }
  Route.Mode = M;
  switch (M) {
    case mwBelow:
    case mwAbove:
    case mwRight:
      if (!Repeat) S = NowTime + ": " + S;
      // Right mode without the operations panel has nowhere to show the pane, so a box with the
      // time is used.
      if (M == mwRight && !St.OpPanelVisible) {
        Route.Dest = mdTimedBox;
      } else {
        Route.Dest = mdPane;
        Route.ToolBtnHint = "Погасить сообщение";
      }
      break;
    case mwSystem:
      Route.Dest = mdBox;
      break;
    // Only mwOff reaches here, since ValidMode caps every other value at mwSystem.
    default:
      Route.Dest = mdHeld;
      Route.ToolBtnHint = "Показать сообщение";
      Route.Deferred = true;
      Route.Beep = true;
      break;
  }
  Route.Text = S;
  return true;
}

TLikeLastAction MessLikeLastAction(const TMessPaneState& St, const std::string& Text, std::string& Recorded) {
  Recorded = TrimMess(Text);
  if (Recorded.empty()) return llIgnore;
  return MessPaneOnScreen(St) ? llShow : llRecord;
}

TMessSwitch SwitchMessMode(uint8_t CurMode, uint8_t PrevMode, uint8_t NewMode, bool Temp) {
  NewMode = ValidMode(NewMode);
  TMessSwitch R{};
  // A temporary switch out of off only places the pane: the stored modes stay, so off is kept.
  R.CheckAction = !(Temp && CurMode == mwOff);
  R.PlaceMode = NewMode;
  R.Mode = CurMode;
  R.PrevMode = PrevMode;
  R.Place = NewMode != CurMode;
  if (R.Place && R.CheckAction) {
    // PrevMode only ever holds a real display mode (0 to 3). For example, 1 switched to 4 gives
    // Mode 4 and PrevMode 1.
    if (CurMode < mwOff) R.PrevMode = CurMode;
    R.Mode = NewMode;
  }
  return R;
}

std::string MessToolBtnHint(uint8_t Mode, bool PaneVisible, bool PaneHasText, bool Deferred) {
  // System mode never shows the button, and neither does a hidden pane with nothing deferred.
  if (ValidMode(Mode) == mwSystem || !(PaneVisible || Deferred)) return std::string();
  if (!PaneVisible) return "Показать сообщение";
  return PaneHasText ? "Погасить сообщение" : "Скрыть окно сообщений";
}

int32_t MessToolBtnImage(TMessKind Kind) { return Kind == mtError ? tiMessError : tiMessOther; }

bool MessPaneResizeOk(int32_t NewSize, int32_t CurHeight, int32_t ScreenHeight) {
  // Growing is capped. For a 1080-pixel screen the limit is (4320 + 7) / 14 = 309.
  if (NewSize >= CurHeight) {
    // Round(ScreenHeight / 3.5); 2 * H / 7 never ends in exactly one half.
    const int64_t Limit = (INT64_C(4) * ScreenHeight + 7) / 14;
    if (NewSize > Limit) return false;
  }
  // A pane already 28 pixels or less may not shrink or keep its height, which also refuses an
  // unchanged size.
  return !(NewSize <= CurHeight && CurHeight <= 28);
}
