/*
 * Implements the extra controls: an up-down tied to an edit, an etched bevel, a splitter that
 * resizes its neighbouring aligned panel, and a read-only rich edit; plus moving a control to
 * another parent. Each constructor creates its window first and then sets bounds and other state.
 * The splitter turns the cursor's travel since mouse-down into a delta for DragBy, which applies
 * MinSize and the OnCanResize veto before changing the height and realigning the parent.
 * ReparentControl keeps both parents' child lists matching the window tree.
 */
#include "ExtCtrls.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdlib>

// ---- TUpDown ---------------------------------------------------------------

TUpDown::TUpDown(TWinControl* AParent, int L, int T, int W, int H, int AMin, int AMax, int APosition)
    : TWinControl(AParent), FMin(AMin), FMax(AMax) {
  CreateHandle(UPDOWN_CLASSW, WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS, 0, "");
  SetDesignBounds(L, T, W, H);
  // UDM_SETRANGE32 takes the lower bound in W and the upper in L.
  SendMessageW(FHandle, UDM_SETRANGE32, AMin, AMax);
  SendMessageW(FHandle, UDM_SETPOS32, 0, APosition);
}

void TUpDown::SetAssociate(TWinControl* Edit) {
  FAssociate = Edit;
  // The position is read before the buddy changes so it can be written back into the new edit.
  int pos = (int)SendMessageW(FHandle, UDM_GETPOS32, 0, 0);
  SendMessageW(FHandle, UDM_SETBUDDY, (WPARAM)(Edit ? Edit->Handle() : nullptr), 0);
  // The edit shows the position from the start.
  if (Edit) SendMessageW(FHandle, UDM_SETPOS32, 0, pos);
}

int TUpDown::Position() const {
  BOOL err = FALSE;
  // err comes back nonzero when the control cannot take a position from the buddy's text.
  const int v = (int)SendMessageW(FHandle, UDM_GETPOS32, 0, (LPARAM)&err);
  if (!err || !FAssociate) return v;
  // The control keeps its last position while the edit holds a number out of
  // its range (a leading zero being typed); that number's nearer bound is meant.
  const std::string T = FAssociate->Text();
  // Any character other than a digit, a minus sign included, keeps the control's own position.
  if (T.empty() || T.find_first_not_of("0123456789") != std::string::npos) return v;
  const long long n = std::strtoll(T.c_str(), nullptr, 10);  // past 64 bits: its maximum
  // Clamps to the range: with 1 to 12, "20" gives 12 and "0" gives 1.
  return (int)std::min<long long>(FMax, std::max<long long>(FMin, n));
}

void TUpDown::SetPosition(int V) {
  // Clamped before sending: with 1 to 12, SetPosition(40) sends 12.
  SendMessageW(FHandle, UDM_SETPOS32, 0, std::min(FMax, std::max(FMin, V)));
}

// ---- TBevel ----------------------------------------------------------------

TBevel::TBevel(TWinControl* AParent, int L, int T, int W, int H, TBevelShape Shape) : TWinControl(AParent) {
  // bsTopLine draws an etched horizontal line; any other shape an etched frame.
  CreateHandle(L"STATIC", WS_VISIBLE | (Shape == bsTopLine ? SS_ETCHEDHORZ : SS_ETCHEDFRAME), 0, "");
  SetDesignBounds(L, T, W, H);
}

// ---- TSplitter -------------------------------------------------------------

TSplitter::TSplitter(TWinControl* AParent, int DesignHeight) : TWinControl(AParent) {
  CreateHandle(VclWindowClass, WS_VISIBLE | WS_CLIPSIBLINGS, 0, "");
  // The width of 10 is only a start; height is the scaled design height, at least 1.
  SetBounds(0, 0, 10, std::max(1, DesignToScreen(DesignHeight)));
}

void TSplitter::DragBy(int Delta) {
  if (!Control) return;
  int cur = Control->Height();
  // A top panel grows as the splitter moves down, a bottom one shrinks: from 100, a Delta of 20
  // gives 120 or 80.
  int n = Control->Align == alTop ? cur + Delta : cur - Delta;
  if (n < MinSize) n = MinSize;
  // An unchanged height returns before OnCanResize is asked.
  if (n == cur) return;
  bool accept = true;
  // The handler may change n through its reference or set accept false to veto.
  if (OnCanResize) OnCanResize(this, n, accept);
  if (!accept) return;
  Control->SetHeight(n);
  if (Parent) Parent->Realign();
}

bool TSplitter::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_SIZENS));
      Result = TRUE;
      return true;
    case WM_LBUTTONDOWN: {
      POINT p;
      GetCursorPos(&p);
      // Screen coordinates, matching those read on each move.
      FStartY = p.y;
      FStartHeight = Control ? Control->Height() : 0;
      FDragging = Control != nullptr;
      if (FDragging) SetCapture(FHandle);
      Result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
      if (FDragging && Control) {
        POINT p;
        GetCursorPos(&p);
        // Live: each move is measured from where the drag began.
        int want = Control->Align == alTop ? FStartHeight + (p.y - FStartY) : FStartHeight - (p.y - FStartY);
        // The delta is taken against the current height so DragBy lands on want: a top panel
        // started at 100, now 120, with the cursor 30 down gives delta 10 and height 130, unless
        // MinSize or the handler intervenes.
        int delta = Control->Align == alTop ? want - Control->Height() : Control->Height() - want;
        DragBy(delta);
      }
      Result = 0;
      return true;
    case WM_LBUTTONUP:
    // Losing capture ends the drag too; only a button release calls ReleaseCapture.
    case WM_CAPTURECHANGED:
      if (FDragging) {
        FDragging = false;
        if (Msg == WM_LBUTTONUP) ReleaseCapture();
      }
      Result = 0;
      return true;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}

// ---- TRichEdit -------------------------------------------------------------

static void LoadRichEdit() {
  // Loads the library once per process; the result is not checked.
  static bool loaded = false;
  if (!loaded) {
    LoadLibraryW(L"riched20.dll");
    loaded = true;
  }
}

TRichEdit::TRichEdit(TWinControl* AParent, int L, int T, int W, int H, bool WordWrap)
    : TCustomEdit((LoadRichEdit(), AParent)) {
  DWORD style =
      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_NOHIDESEL;
  if (!WordWrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  CreateHandle(RICHEDIT_CLASSW, style, WS_EX_CLIENTEDGE, "");
  // Raises the text limit so long logs are not cut off.
  SendMessageW(FHandle, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  // A null target device with width 1: lines are never wrapped.
  if (!WordWrap) SendMessageW(FHandle, EM_SETTARGETDEVICE, 0, 1);
  SetDesignBounds(L, T, W, H);
}

void TRichEdit::SetColor(TColor C) {
  TCustomEdit::SetColor(C);
  // The rich edit paints its own background, so its colour is set with EM_SETBKGNDCOLOR as well.
  SendMessageW(FHandle, EM_SETBKGNDCOLOR, 0, (LPARAM)ColorToRGB(C));
}

void TRichEdit::ApplyTextColor() {
  CHARFORMAT2W cf = {};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_COLOR;
  cf.crTextColor = ColorToRGB(Font.Color());
  // SCF_ALL recolours the existing text, SCF_DEFAULT the text added later.
  SendMessageW(FHandle, EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&cf);
  SendMessageW(FHandle, EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}

bool TRichEdit::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  if (Msg == WM_CONTEXTMENU && PopupMenu) {
    int x = (short)LOWORD(L), y = (short)HIWORD(L);
    // (-1, -1) means the menu was asked for from the keyboard; it then opens at the window's
    // top-left corner.
    if (x == -1 && y == -1) {
      RECT r;
      GetWindowRect(FHandle, &r);
      x = r.left;
      y = r.top;
    }
    PopupMenu->PopupComponent = this;
    PopupMenu->Popup(FHandle, x, y);
    Result = 0;
    return true;
  }
  return TCustomEdit::WndProc(Msg, W, L, Result);
}

void TRichEdit::FontChanged() {
  TCustomEdit::FontChanged();
  // FontChanged may run before the window exists, when there is nothing to recolour.
  if (FHandle) ApplyTextColor();
}

// ---- reparenting -----------------------------------------------------------

namespace {
// Reaches the children list that TWinControl keeps for its own layout.
struct ChildAccess : TWinControl {
  static std::vector<TWinControl*>& Of(TWinControl* C) {
    // A member pointer taken through the derived class reaches the protected FChildren of any
    // TWinControl.
    static constexpr std::vector<TWinControl*> TWinControl::*kids = &ChildAccess::FChildren;
    return C->*kids;
  }
};
}  // namespace

void ReparentControl(TWinControl* C, TWinControl* NewParent) {
  // Null arguments or the same parent change nothing.
  if (!C || !NewParent || C->Parent == NewParent) return;
  TWinControl* old = C->Parent;
  if (old) {
    auto& v = ChildAccess::Of(old);
    // Removes C from the old parent's list so its layout no longer counts it.
    v.erase(std::remove(v.begin(), v.end(), C), v.end());
  }
  SetParent(C->Handle(), NewParent->Handle());
  C->Parent = NewParent;
  ChildAccess::Of(NewParent).push_back(C);
  // Both parents lay out their aligned children again.
  if (old) old->Realign();
  NewParent->Realign();
}
