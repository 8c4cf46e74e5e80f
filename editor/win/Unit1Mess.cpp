// The message pane: where the main window's messages go by the chosen mode,
// the last message and its repeat, and the pane itself with its splitter,
// tool button, copy and clear. Its context menu and the mode actions are
// built with the other menus (Unit1Menus.cpp).
#include <ctime>

#include "MessPane.h"
#include "Sp_ProcsWin.h"
#include "Sp_Procs.h"
#include "Unit1Win.h"

// The current local date and time as a day count from 1899-12-30.
TDateTime NowDateTime() {
  // GetLocalTime fills the date and time fields used below, so the result is in local time, not
  // UTC.
  SYSTEMTIME st;
  GetLocalTime(&st);
  // Days from the civil date (proleptic Gregorian).
  int y = st.wYear, m = st.wMonth, d = st.wDay;
  // Counting from March puts the leap day at the end of the year, so January and February belong
  // to the previous year. Traced for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and
  // 4*146097+135080-719468 gives days=0.
  y -= m <= 2;
  // Rounds toward minus infinity for years before 0, so each era is a full 400-year block.
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  // Day of the year with March as day 0: m=3 gives 0 and m=4 gives (153+2)/5=31.
  int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = (long)era * 146097 + doe - 719468;  // from 1970-01-01
  days += 25569;                                  // from 1899-12-30
  // Milliseconds since local midnight.
  double ms = ((st.wHour * 60.0 + st.wMinute) * 60.0 + st.wSecond) * 1000.0 + st.wMilliseconds;
  // The time becomes the fraction of a day: 12:00:00.000 adds 43200000/86400000 = 0.5.
  return days + ms / 86400000.0;
}

namespace {

std::string LongTimeText(TDateTime T) {
  // Casting through long long drops the day count and keeps the time of day.
  double frac = T - (double)(long long)T;
  // The small nudge keeps a fraction that lands just below a whole second from losing that second.
  // A fraction of 0.5 gives s=43200, which is shown as 12, 0, 0.
  int32_t s = (int32_t)(frac * 86400.0 + 1e-6);
  return FormatLongTime(s / 3600, s / 60 % 60, s % 60);
}

// Moves the pane to another parent the way the form does it: unaligned and
// sized to nothing first, then filling its new parent.
void MovePane(TRichEdit* R, TWinControl* NewParent, bool Visible) {
  R->Align = alNone;
  R->SetBounds(0, 0, 0, 0);
  R->SetVisible(Visible);
  ReparentControl(R, NewParent);
  R->Align = alClient;
  // Realign lays out the new parent at once, so the pane fills it without waiting for another
  // resize.
  NewParent->Realign();
}
}  // namespace

// The main area is Panel2, holding Panel3 (the editor Memo1) and Panel4 (the message pane
// RichEdit1), with Splitter1 between them.
void TCuemendForm::CreateMessPane() {
  Make(Panel2, new TPanel(this, 0, 0, 500, 400), "Panel2");
  Make(Panel3, new TPanel(Panel2.get(), 0, 0, 500, 300), "Panel3");
  Make(Panel4, new TPanel(Panel2.get(), 0, 300, 500, 78), "Panel4");
  // After Panel4, so that it always lies on the text's side of the pane.
  Make(Splitter1, new TSplitter(Panel2.get(), 3), "Splitter1");
  Make(RichEdit1, new TRichEdit(Panel4.get(), 0, 0, 100, 78), "RichEdit1");
  Panel2->Align = alClient;
  Panel3->Align = alClient;
  Panel4->Align = alBottom;
  Splitter1->Align = alBottom;
  // Dragging the splitter resizes Panel4; Splitter1CanResize can refuse each new size.
  Splitter1->Control = Panel4.get();
  Splitter1->MinSize = 1;
  Bind(Splitter1->OnCanResize, &TCuemendForm::Splitter1CanResize);
  RichEdit1->Align = alClient;
  RichEdit1->SetBackColor(clSkyBlue);
  RichEdit1->SetTextColor(clNavy);
  RichEdit1->PopupMenu = PopupMenu2.get();

  // The editor fills whatever Panel4 and the splitter leave of Panel2.
  ReparentControl(Memo1.get(), Panel3.get());
  Memo1->Align = alClient;

  // The pane starts hidden, and the tool button stays hidden until a message needs it.
  SetMessWinVisible(false);
  ToolButton3->SetVisible(false);
}

// Snapshot of the mode, the layout and the last message, handed to RouteMess, MessLikeLastAction
// and MessPaneOnScreen, which decide from it alone.
TMessPaneState TCuemendForm::ReadMessPaneState() const {
  TMessPaneState St;
  St.Mode = FMessWinMode;
  St.PrevMode = FPrevMessWinMode;
  St.Panel4Visible = Panel4->Visible();
  // True only when the panels have been exchanged for the above mode.
  St.Panel4Above = Panel4->Align == alTop;
  // The pane is in Panel6 only in the right mode, beside the operations.
  St.InPanel6 = RichEdit1->Parent == Panel6.get();
  St.PaneVisible = RichEdit1->Visible();
  St.OpPanelVisible = Panel1->Visible();
  St.LastMess = FLastMess;
  St.LastTime = LongTimeText(FLastMessTime);
  St.Deferred = FMessDeferred;
  return St;
}

void TCuemendForm::SetTlBtn3Img(uint8_t Kind) {
  ToolButton3->SetImageIndex(MessToolBtnImage((TMessKind)Kind));
}

void TCuemendForm::ShowMess(const std::string& Text, uint8_t Kind, bool Repeat) {
  // Taken before anything changes, so the routing sees the pane as it was.
  const TMessPaneState St = ReadMessPaneState();
  TDateTime Now = NowDateTime();
  TMessRoute R;
  if (!RouteMess(St, Text, Repeat, LongTimeText(Now), R)) return;
  // A repeat keeps the last message's kind, whatever Kind the caller passed.
  if (Repeat) Kind = FLastMessKind;
  SetTlBtn3Img(Kind);
  // A temporary placement switches the pane through SwitchMessWin with Temp set, leaving the
  // switch to SwitchMessMode.
  if (R.PlaceTemp) SwitchMessWin(R.Mode, true);
  // The recorded text, kind and time are what N53Click, ToolButton3Click and LastMess/LastTime
  // show later.
  if (R.Record) {
    FLastMess = R.LastText;
    FLastMessKind = Kind;
    FLastMessTime = Now;
  }
  // Only the held route below sets the deferred flag again.
  FMessDeferred = false;
  // The old text goes away on every route, so a box or a held message never leaves stale text in
  // the pane.
  RichEdit1->Clear();
  // SetMessWinVisible reads the mode from FMessWinMode, so a temporary route swaps R.Mode in only
  // for that call and puts the stored mode back.
  auto ShowPane = [&] {
    uint8_t Keep = FMessWinMode;
    if (R.Temporary) FMessWinMode = R.Mode;
    SetMessWinVisible(true);
    FMessWinMode = Keep;
  };
  switch (R.Dest) {
    case mdPane:
      ShowPane();
      ToolButton3->SetVisible(true);
      ToolButton3->Hint = R.ToolBtnHint;
      RichEdit1->SetText(R.Text);
      break;
    case mdTimedBox:
      // The timed box also hides the pane, while the plain box below leaves its visibility as it
      // is.
      MessageBoxOfKind(R.Text, Kind);
      ToolButton3->SetVisible(false);
      SetMessWinVisible(false);
      break;
    case mdBox:
      MessageBoxOfKind(R.Text, Kind);
      ToolButton3->SetVisible(false);
      break;
    // Nothing is shown yet: the button and a beep announce the message, and clicking the button
    // shows it as a repeat.
    case mdHeld:
      ToolButton3->SetVisible(true);
      ToolButton3->Hint = R.ToolBtnHint;
      FMessDeferred = true;
      MessageBeepSp(0);
      break;
  }
}

void TCuemendForm::SetMessLikeLast(const std::string& Text, uint8_t Kind) {
  std::string Recorded;
  // MessLikeLastAction fills Recorded with the text to keep when it chooses llRecord.
  switch (MessLikeLastAction(ReadMessPaneState(), Text, Recorded)) {
    case llIgnore:
      return;
    case llShow:
      ShowMess(Text, Kind, false);
      return;
    // Recorded silently as the last message, without touching the pane's text or visibility.
    case llRecord:
      FLastMess = Recorded;
      FLastMessKind = Kind;
      FLastMessTime = NowDateTime();
      FMessDeferred = false;
      SetTlBtn3Img(Kind);
      ToolButton3->SetVisible(false);
      return;
  }
}

void TCuemendForm::SwitchMessWin(uint8_t Mode, bool Temp) {
  // SwitchMessMode works out the new and previous mode and whether to check an action or place the
  // pane.
  TMessSwitch W = SwitchMessMode(FMessWinMode, FPrevMessWinMode, Mode, Temp);
  if (W.CheckAction) {
    TAction* Acts[5] = {Action1.get(), Action2.get(), Action3.get(), Action4.get(), Action5.get()};
    for (int i = 0; i < 5; ++i) Acts[i]->Checked = i == W.PlaceMode;
  }
  // Without a placement only the check marks change.
  if (!W.Place) return;
  FMessWinMode = W.Mode;
  FPrevMessWinMode = W.PrevMode;
  switch (W.PlaceMode) {
    case mwBelow:
    case mwAbove:
      ExchMessPanelsSp(W.PlaceMode == mwAbove);
      // The pane comes back from Panel6 with the visibility it had.
      if (RichEdit1->Parent != Panel4.get()) MovePane(RichEdit1.get(), Panel4.get(), RichEdit1->Visible());
      SetMessWinVisible(FMessWinVisible);
      break;
    case mwRight:
      // Set first, while the pane is still in the old parent; in the right mode this hides Panel4
      // and the splitter. The pane is then shown only if the operations panel is shown too.
      SetMessWinVisible(FMessWinVisible);
      MovePane(RichEdit1.get(), Panel6.get(), Panel1->Visible() && FMessWinVisible);
      break;
    default:
      SetMessWinVisible(false);
      break;
  }
  std::string Hint = MessToolBtnHint(W.PlaceMode, MessPaneOnScreen(ReadMessPaneState()),
                                     !RichEdit1->Text().empty(), FMessDeferred);
  // An empty hint means the button has nothing to offer, so it is hidden.
  ToolButton3->SetVisible(!Hint.empty());
  if (!Hint.empty()) ToolButton3->Hint = Hint;
}

void TCuemendForm::SetMessWinVisible(bool Visible) {
  uint8_t M = FMessWinMode;
  // Modes up to mwRight are the ones that use the pane; any other mode, or a hide, takes down all
  // three controls.
  if (Visible && M <= mwRight) {
    RichEdit1->SetVisible(true);
    // Below and above show the pane's own panel and the splitter. In the right mode the pane lives
    // in Panel6, so both stay hidden.
    bool Side = M != mwRight;
    // The splitter lies on the text's side of the pane: it shares the
    // pane's alignment and comes after it in the layout order.
    Splitter1->Align = Panel4->Align;
    Panel4->SetVisible(Side);
    Splitter1->SetVisible(Side);
  } else {
    Splitter1->SetVisible(false);
    Panel4->SetVisible(false);
    RichEdit1->SetVisible(false);
  }
  // Stored even when the mode doesn't use the pane, so that a later switch back to a pane mode
  // restores it.
  FMessWinVisible = Visible;
  Panel2->Realign();
}

void TCuemendForm::ExchMessPanelsSp(bool Up) {
  // Already on the requested side: nothing to do.
  if (Up == (Panel4->Align == alTop)) return;
  Panel3->SetEnabled(false);
  Panel4->SetEnabled(false);
  Splitter1->SetEnabled(false);
  Panel4->Align = Up ? alTop : alBottom;
  // The splitter follows Panel4 so it stays between the pane and the text.
  Splitter1->Align = Panel4->Align;
  Panel2->Realign();
  Panel3->SetEnabled(true);
  Panel4->SetEnabled(true);
  Splitter1->SetEnabled(true);
}

void TCuemendForm::ClearMess() {
  ToolButton3->SetVisible(false);
  SetMessWinVisible(false);
  FMessDeferred = false;
  // With no last message, N53Click does nothing until a new one is recorded.
  FLastMess.clear();
  RichEdit1->Clear();
}

void TCuemendForm::Action1Execute(TObject*) { SwitchMessWin(mwBelow, false); }
void TCuemendForm::Action2Execute(TObject*) { SwitchMessWin(mwAbove, false); }
void TCuemendForm::Action3Execute(TObject*) { SwitchMessWin(mwRight, false); }
void TCuemendForm::Action4Execute(TObject*) { SwitchMessWin(mwSystem, false); }
void TCuemendForm::Action5Execute(TObject*) { SwitchMessWin(mwOff, false); }

void TCuemendForm::ToolButton3Click(TObject*) {
  // A held message is shown now as a repeat; otherwise the button dismisses the pane.
  if (FMessDeferred) {
    ShowMess("", FLastMessKind, true);
  } else {
    SetMessWinVisible(false);
    ToolButton3->SetVisible(false);
  }
}

void TCuemendForm::N53Click(TObject*) {
  if (!FLastMess.empty()) ShowMess("", FLastMessKind, true);
}

void TCuemendForm::N56Click(TObject*) {
  if (RichEdit1->Text().empty()) return;
  // The clipboard is emptied first. If it can't be opened, the copy still goes ahead.
  if (OpenClipboard(Handle())) {
    EmptyClipboard();
    CloseClipboard();
  }
  // Redraw is off while everything is selected, so the selection never flashes. The caret returns
  // to the start, and the invalidate repaints once redraw is back.
  SendMessageW(RichEdit1->Handle(), WM_SETREDRAW, FALSE, 0);
  RichEdit1->SelectAll();
  RichEdit1->CopyToClipboard();
  RichEdit1->Select(0, 0);
  SendMessageW(RichEdit1->Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(RichEdit1->Handle(), nullptr, TRUE);
}

void TCuemendForm::Splitter1CanResize(TObject*, int& NewSize, bool& Accept) {
  // MessPaneResizeOk judges the new size against the pane's current height and the screen height.
  Accept = MessPaneResizeOk(NewSize, Panel4->Height(), Screen.Height());
}
