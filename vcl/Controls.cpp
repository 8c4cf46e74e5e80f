/*
 * Implements the Win32 side of the form library: font handles, the window procedures, control
 * geometry and focus, child alignment and the form window. Each TWinControl is tied to its HWND by
 * a window property. Windows of the library's own class get it from the creation parameters in
 * VclWindowProc; standard controls get it in CreateHandle and are subclassed so that
 * VclSubclassProc sees their messages. Both procedures run the virtual WndProc through CallWndProc
 * under Guarded, and a parent's WndProc hands commands, notifications, colour and draw requests
 * back to the child control that sent them. TForm adds close, activation, tooltip and
 * deferred-focus handling on top.
 */
#include "Controls.h"

#include <commctrl.h>

#include <algorithm>

#include "DatTypes.h"
#include "Dialogs.h"
#include "Menus.h"
#include "Wide.h"

TScreen Screen;
const wchar_t* const VclWindowClass = L"CuemendVclWindow";
static const wchar_t* const kObjProp = L"CuemendVclObject";

COLORREF ColorToRGB(TColor C) {
  // Any bit in the top byte marks a system colour whose index is the low byte, so 0xFF00000F
  // becomes GetSysColor(0x0F); every other value is already a COLORREF.
  if (C & 0xFF000000) return GetSysColor((int)(C & 0xFF));
  return (COLORREF)C;
}

TShiftState KeyShiftState() {
  TShiftState S = 0;
  // GetKeyState is negative while the key is down, as of the message being handled rather than the
  // live keyboard.
  if (GetKeyState(VK_SHIFT) < 0) S |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) S |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) S |= ssAlt;
  return S;
}

int TScreen::PixelsPerInch() const {
  // An override from SetPixelsPerInch wins; otherwise the measured density is cached once per
  // process below, with 96 used if the device reports nothing.
  if (FPpiOverride > 0) return FPpiOverride;
  // The density is fixed for the session; asking the display for it on every
  // control made the windows slow to build.
  static const int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return ppi;
}

// MulDiv rounds: a designed 120 becomes 144 at 144 ppi and 96 at 96 ppi.
int DesignToScreen(int V) { return MulDiv(V, Screen.PixelsPerInch(), 120); }

// ---- TFont -----------------------------------------------------------------

TFont::TFont() { FHeight = -MulDiv(8, Screen.PixelsPerInch(), 72); }

TFont::~TFont() {
  // The font owns its HFONT; copying is deleted so no two fonts delete the same handle.
  if (FHandle) DeleteObject(FHandle);
}

// Copies the description only, not the handle or OnChange; Changed then drops this font's stale
// handle and tells its control.
void TFont::Assign(const TFont& F) {
  FName = F.FName;
  FHeight = F.FHeight;
  FColor = F.FColor;
  FCharset = F.FCharset;
  FPitch = F.FPitch;
  FStyle = F.FStyle;
  Changed();
}

// Converts the negative character height back to points: at 96 ppi a height of -11 gives
// -MulDiv(-11,72,96) = 8.
int TFont::Size() const { return -MulDiv(FHeight, 72, Screen.PixelsPerInch()); }

void TFont::SetSize(int S) {
  // A negative height asks for character height, not cell height: 10 points at 120 ppi gives -17
  // (16.67 rounded).
  FHeight = -MulDiv(S, Screen.PixelsPerInch(), 72);
  Changed();
}

void TFont::Changed() {
  // The handle is built lazily in Handle(), so dropping it here makes the next request rebuild it
  // from the new fields; OnChange, set in CreateHandle, resends WM_SETFONT.
  if (FHandle) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  if (OnChange) OnChange();
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTW lf = {};
    lf.lfHeight = FHeight;
    // The style bits and pitch codes are the look record's; Win32 has its own.
    int32_t weight = FW_NORMAL;
    FontStyleToLogFont((uint8_t)FStyle, weight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut);
    lf.lfWeight = weight;
    lf.lfCharSet = FCharset;
    lf.lfPitchAndFamily = FontPitchToWin((uint8_t)FPitch);
    std::wstring n = ToWide(FName);
    // At most LF_FACESIZE-1 characters are copied and the zeroed record keeps the last one as
    // terminator, so longer names are cut short.
    wcsncpy(lf.lfFaceName, n.c_str(), LF_FACESIZE - 1);
    FHandle = CreateFontIndirectW(&lf);
  }
  return FHandle;
}

// ---- window procedures -----------------------------------------------------

// No exception crosses a window procedure: it is shown and the loop goes on.
// A handler that threw has handled its message with a zero answer: the
// default procedure must not act on it (it would destroy the window on
// WM_CLOSE, agree to WM_QUERYENDSESSION, type the key or paste).
static bool CallWndProc(TWinControl* C, UINT Msg, WPARAM W, LPARAM L, LRESULT& R) {
  // threw is cleared only when WndProc returns normally, so any exception leaves it set.
  bool handled = false, threw = true;
  // The focus is noted before the handler runs, so the form knows which control to give it back to
  // on reactivation.
  if (Msg == WM_SETFOCUS)
    if (TForm* f = ParentFormOf(C->Handle())) f->NoteFocus(C->Handle());
  Guarded([&] {
    handled = C->WndProc(Msg, W, L, R);
    threw = false;
  });
  if (threw) {
    R = 0;
    // Else the same paint would come again, and its error with it.
    if (Msg == WM_PAINT && C->Handle()) ValidateRect(C->Handle(), nullptr);
    return true;
  }
  return handled;
}

LRESULT CALLBACK VclWindowProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  // WM_NCCREATE carries the lpCreateParams that CreateHandle sets to the control for own-class
  // windows; earlier messages find no property and go to DefWindowProcW.
  if (Msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(L);
    auto* c = static_cast<TWinControl*>(cs->lpCreateParams);
    if (c) {
      SetPropW(H, kObjProp, c);
      c->FHandle = H;
    }
  }
  TWinControl* c = TWinControl::FromHandle(H);
  if (!c) return DefWindowProcW(H, Msg, W, L);
  LRESULT r = 0;
  bool handled = CallWndProc(c, Msg, W, L, r);
  // After the last message the property and FHandle are cleared, so a control that outlives its
  // window sees null rather than a dead handle.
  if (Msg == WM_NCDESTROY) {
    RemovePropW(H, kObjProp);
    c->FHandle = nullptr;
  }
  return handled ? r : DefWindowProcW(H, Msg, W, L);
}

LRESULT CALLBACK VclSubclassProc(HWND H, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Ref) {
  // Ref is the control pointer that SubclassStandard registered with id 1.
  auto* c = reinterpret_cast<TWinControl*>(Ref);
  LRESULT r = 0;
  bool handled = CallWndProc(c, Msg, W, L, r);
  if (Msg == WM_NCDESTROY) {
    // The subclass is removed with the same id before the default call, and the default procedure
    // always runs for this message.
    RemoveWindowSubclass(H, VclSubclassProc, 1);
    RemovePropW(H, kObjProp);
    c->FHandle = nullptr;
    return DefSubclassProc(H, Msg, W, L);
  }
  return handled ? r : DefSubclassProc(H, Msg, W, L);
}

HICON ProgramIcon(bool Small) {
  int cx = GetSystemMetrics(Small ? SM_CXSMICON : SM_CXICON),
      cy = GetSystemMetrics(Small ? SM_CYSMICON : SM_CYICON);
  // LR_SHARED means the system owns the icon, so it is never destroyed here; the result is null
  // when resource 1 is absent.
  return (HICON)LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, cx, cy, LR_SHARED);
}

void RegisterVclClasses() {
  // Registration and common-control setup run once per process; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = VclWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.hIcon = ProgramIcon(false);
  wc.hIconSm = ProgramIcon(true);
  if (!wc.hIcon) wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.lpszClassName = VclWindowClass;
  RegisterClassExW(&wc);
}

// ---- TWinControl -----------------------------------------------------------

TWinControl* TWinControl::FromHandle(HWND H) {
  return H ? static_cast<TWinControl*>(GetPropW(H, kObjProp)) : nullptr;
}

TWinControl::~TWinControl() {
  // Unlinks this control from its parent's list and orphans its children so neither side keeps a
  // pointer to freed memory; the children themselves are not deleted here.
  if (Parent) {
    auto& v = Parent->FChildren;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  for (auto* ch : FChildren) ch->Parent = nullptr;
  if (FHandle) {
    HWND h = FHandle;
    DestroyWindow(h);
    // Normally WM_NCDESTROY has already removed the property; this covers a window that still
    // exists after DestroyWindow.
    if (IsWindow(h)) RemovePropW(h, kObjProp);
    FHandle = nullptr;
  }
  if (FBrush) DeleteObject(FBrush);
}

void TWinControl::CreateHandle(const wchar_t* Class, DWORD Style, DWORD ExStyle, const std::string& Text,
                               HWND ParentHandle) {
  RegisterVclClasses();
  // Child identifiers are counted from 100 across all controls; WM_COMMAND's low word carries them
  // to CommandNotifyId.
  static int nextId = 100;
  HWND ph = ParentHandle ? ParentHandle : (Parent ? Parent->Handle() : nullptr);
  bool own = wcscmp(Class, VclWindowClass) == 0;
  // WS_CHILD is added only with both a parent window and a parent control, so a form given an
  // owner window stays top-level.
  if (ph && Parent) Style |= WS_CHILD;
  HMENU id = (Style & WS_CHILD) ? (HMENU)(INT_PTR)(nextId++) : nullptr;
  // Created at the origin, 10 by 10; callers set real bounds afterwards.
  HWND h = CreateWindowExW(ExStyle, Class, ToWide(Text).c_str(), Style, 0, 0, 10, 10, ph, id,
                           GetModuleHandleW(nullptr), own ? this : nullptr);
  // Standard classes ignore lpCreateParams, so their property is set after creation and messages
  // sent during creation never reach the control.
  if (!own) {
    FHandle = h;
    SetPropW(h, kObjProp, this);
    SubclassStandard();
  }
  if (Parent) Parent->FChildren.push_back(this);
  // From here on every font change resends WM_SETFONT; the direct call applies the current font at
  // once.
  Font.OnChange = [this] { FontChanged(); };
  FontChanged();
}

void TWinControl::SubclassStandard() {
  if (FHandle && !FSubclassed) {
    SetWindowSubclass(FHandle, VclSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    FSubclassed = true;
  }
}

void TWinControl::FontChanged() {
  if (FHandle) SendMessageW(FHandle, WM_SETFONT, (WPARAM)Font.Handle(), TRUE);
}

LRESULT TWinControl::DefaultProc(UINT Msg, WPARAM W, LPARAM L) {
  return FSubclassed ? DefSubclassProc(FHandle, Msg, W, L) : DefWindowProcW(FHandle, Msg, W, L);
}

static RECT WindowRectInParent(HWND H) {
  RECT r;
  GetWindowRect(H, &r);
  HWND p = GetParent(H);
  // Only child windows are mapped into the parent's client coordinates; top-level windows keep
  // screen coordinates.
  if (p && (GetWindowLongW(H, GWL_STYLE) & WS_CHILD)) MapWindowPoints(nullptr, p, (POINT*)&r, 2);
  return r;
}

int TWinControl::Left() const { return WindowRectInParent(FHandle).left; }
int TWinControl::Top() const { return WindowRectInParent(FHandle).top; }
int TWinControl::Width() const {
  RECT r = WindowRectInParent(FHandle);
  return r.right - r.left;
}
int TWinControl::Height() const {
  RECT r = WindowRectInParent(FHandle);
  return r.bottom - r.top;
}
int TWinControl::ClientWidth() const {
  RECT r;
  GetClientRect(FHandle, &r);
  // A client rectangle starts at 0,0, so right and bottom are the size.
  return r.right;
}
int TWinControl::ClientHeight() const {
  RECT r;
  GetClientRect(FHandle, &r);
  return r.bottom;
}

void TWinControl::SetBounds(int L, int T, int W, int H) { MoveWindow(FHandle, L, T, W, H, TRUE); }

void TWinControl::SetDesignBounds(int L, int T, int W, int H) {
  SetBounds(DesignToScreen(L), DesignToScreen(T), DesignToScreen(W), DesignToScreen(H));
}

bool TWinControl::Visible() const { return (GetWindowLongW(FHandle, GWL_STYLE) & WS_VISIBLE) != 0; }

namespace {
// Windows takes the focus from a window that is disabled (the keyboard is
// then dead until a click) or hidden (it lands on a bare container): the
// next control in tab order takes it instead.
template <class TChange>
void KeepFocusAround(HWND H, bool Losing, TChange Change) {
  // Acts only when hiding or disabling while the focus is on H or inside it; a form being changed
  // itself is left alone.
  HWND f = Losing ? GetFocus() : nullptr;
  TForm* form = f && (f == H || IsChild(H, f)) ? ParentFormOf(H) : nullptr;
  if (form && form->Handle() == H) form = nullptr;
  Change();
  if (form) form->FocusPastLater(f);
}
}  // namespace

void TWinControl::SetVisible(bool V) {
  if (V == Visible()) return;
  // SW_SHOWNA shows the window without activating it.
  KeepFocusAround(FHandle, !V, [&] { ShowWindow(FHandle, V ? SW_SHOWNA : SW_HIDE); });
  // Aligned siblings are laid out again to fill or give up the space.
  if (Parent && Align != alNone) Parent->Realign();
}

bool TWinControl::Enabled() const { return IsWindowEnabled(FHandle) != 0; }
void TWinControl::SetEnabled(bool E) {
  KeepFocusAround(FHandle, !E, [&] { EnableWindow(FHandle, E); });
}

// A hint shows only if this control and every ancestor allow it.
bool TWinControl::ShowHint() const { return FShowHint && (!Parent || Parent->ShowHint()); }

bool TWinControl::CanFocus() const {
  // Climbs through child windows up to the top-level one; any hidden or disabled window on the way
  // blocks the focus.
  for (HWND h = FHandle; h; h = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  return FHandle != nullptr;
}

void TWinControl::SetFocus() { ::SetFocus(FHandle); }
bool TWinControl::Focused() const { return GetFocus() == FHandle; }

std::string TWinControl::Text() const {
  int n = GetWindowTextLengthW(FHandle);
  std::wstring w(n + 1, L'\0');
  // The count actually copied is used, which may be shorter than the length estimate.
  n = GetWindowTextW(FHandle, &w[0], n + 1);
  return FromWide(w.data(), n);
}

void TWinControl::SetText(const std::string& S) { SetWindowTextW(FHandle, ToWide(S).c_str()); }

void TWinControl::SetColor(TColor C) {
  FColor = C;
  if (FBrush) DeleteObject(FBrush);
  // clNone drops the brush so WM_CTLCOLOR* and WM_ERASEBKGND fall back to default painting.
  FBrush = C == clNone ? nullptr : CreateSolidBrush(ColorToRGB(C));
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::WalkControls(const std::function<bool(TWinControl*)>& Visit) const {
  // Depth-first, each control visited before its own children.
  for (TWinControl* C : FChildren)
    if (Visit(C)) C->WalkControls(Visit);
}

void TWinControl::Realign() {
  if (!FHandle) return;
  RECT r;
  GetClientRect(FHandle, &r);
  // Each pass takes its strip from what is left: in a 400x300 client, a top child 30 high and a
  // bottom child 20 high leave left, right and client children 250 high starting at y 30; within
  // one alignment, creation order decides.
  const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign a : order) {
    for (auto* c : FChildren) {
      if (c->Align != a || !c->Visible()) continue;
      int w = c->Width(), h = c->Height();
      switch (a) {
        case alTop:
          c->SetBounds(r.left, r.top, r.right - r.left, h);
          r.top += h;
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - h, r.right - r.left, h);
          r.bottom -= h;
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, w, r.bottom - r.top);
          r.left += w;
          break;
        case alRight:
          c->SetBounds(r.right - w, r.top, w, r.bottom - r.top);
          r.right -= w;
          break;
        default:
          // Clamped so crossed edges give a zero size, not a negative one.
          c->SetBounds(r.left, r.top, std::max(0L, r.right - r.left), std::max(0L, r.bottom - r.top));
          break;
      }
    }
  }
}

bool TWinControl::HandleParentMessage(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_COMMAND:
      // A control's notification has its handle in L; menus and accelerators send L zero with high
      // word 0 or 1.
      if (L) {
        if (TWinControl* c = FromHandle((HWND)L)) {
          c->CommandNotifyId(HIWORD(W), LOWORD(W));
          Result = 0;
          return true;
        }
      } else if (HIWORD(W) == 0 || HIWORD(W) == 1) {
        if (DispatchMenuCommand(LOWORD(W))) {
          Result = 0;
          return true;
        }
      }
      return false;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(L);
      if (TWinControl* c = FromHandle(n->hwndFrom)) {
        Result = c->Notify(n);
        return true;
      }
      return false;
    }
    // The child asks its parent for colours; the answer comes from the child's own colour and
    // font.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      TWinControl* c = FromHandle((HWND)L);
      if (!c) return false;
      HDC dc = (HDC)W;
      if (c->FBrush) {
        SetBkColor(dc, ColorToRGB(c->FColor));
        Result = (LRESULT)c->FBrush;
      } else {
        Result = DefaultProc(Msg, W, L);
      }
      // After the default answer, which sets the system's text colour.
      SetTextColor(dc, ColorToRGB(c->Font.Color()));
      return true;
    }
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(L);
      // Menu items are left to the default handling.
      if (d->CtlType == ODT_MENU) return false;
      TWinControl* c = FromHandle(d->hwndItem);
      if (c && c->DrawItem(*d)) {
        Result = TRUE;
        return true;
      }
      return false;
    }
    // Returns false so the default procedure still runs after the menu is prepared.
    case WM_INITMENUPOPUP:
      DispatchMenuPopup((HMENU)W);
      return false;
    case WM_SIZE:
      Realign();
      return false;
    case WM_ERASEBKGND:
      // Returning 1 tells Windows the background is already erased.
      if (FBrush) {
        RECT r;
        GetClientRect(FHandle, &r);
        FillRect((HDC)W, &r, FBrush);
        Result = 1;
        return true;
      }
      return false;
  }
  return false;
}

bool TWinControl::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // W is the window under the cursor, so the hand shows only over this control's client area and
  // not over its children or frame.
  if (Msg == WM_SETCURSOR && Cursor == crHandPoint && (HWND)W == FHandle && LOWORD(L) == HTCLIENT) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    Result = TRUE;
    return true;
  }
  return HandleParentMessage(Msg, W, L, Result);
}

// ---- TForm -----------------------------------------------------------------

TForm::TForm(const std::string& ACaption, int DesignClientWidth, int DesignClientHeight, TBorderStyle ABorder,
             TFormStyle AStyle, bool AMaximizeBox)
    : TWinControl(nullptr), FBorder(ABorder) {
  // WS_CLIPCHILDREN keeps the form's painting off its children; WS_EX_CONTROLPARENT lets dialog
  // navigation enter nested containers.
  DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
  switch (ABorder) {
    case bsSizeable:
      style |= WS_OVERLAPPEDWINDOW;
      if (!AMaximizeBox) style &= ~WS_MAXIMIZEBOX;
      break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      ex |= WS_EX_DLGMODALFRAME;
      break;
    case bsSingle:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
      if (AMaximizeBox) style |= WS_MAXIMIZEBOX;
      break;
    case bsToolWindow:
      style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      ex |= WS_EX_TOOLWINDOW;
      break;
  }
  if (AStyle == fsStayOnTop) ex |= WS_EX_TOPMOST;
  // Later forms are owned by the main form, so they stay above it and minimize with it.
  HWND owner = Application.MainForm ? Application.MainForm->Handle() : nullptr;
  CreateHandle(VclWindowClass, style, ex, ACaption, owner);
  // Set on the window itself: a dialog frame shows only an icon given so.
  if (HICON big = ProgramIcon(false)) SendMessageW(FHandle, WM_SETICON, ICON_BIG, (LPARAM)big);
  if (HICON sm = ProgramIcon(true)) SendMessageW(FHandle, WM_SETICON, ICON_SMALL, (LPARAM)sm);
  // The first form created becomes the main form.
  if (!Application.MainForm) Application.MainForm = this;
  // The window has no WS_VISIBLE, so sizing here happens while it is still hidden.
  SetClientSize(DesignToScreen(DesignClientWidth), DesignToScreen(DesignClientHeight));
}

TForm::~TForm() {
  // Cleared so forms created later do not take a destroyed window as owner.
  if (Application.MainForm == this) Application.MainForm = nullptr;
}

void TForm::DoCreate() {
  if (OnCreate) Guarded([&] { OnCreate(this); });
}

void TForm::SetClientSize(int W, int H) {
  RECT r = {0, 0, W, H};
  // Grows the client rectangle by frame, caption and menu to get the outer size to set.
  AdjustWindowRectEx(&r, GetWindowLongW(FHandle, GWL_STYLE), GetMenu(FHandle) != nullptr,
                     GetWindowLongW(FHandle, GWL_EXSTYLE));
  SetWindowPos(FHandle, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetStayOnTop(bool V) {
  SetWindowPos(FHandle, V ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::UpdateHints() {
  // The tooltip window is created only when some control has a hint.
  std::vector<TWinControl*> hinted;
  WalkControls([&](TWinControl* C) {
    if (!C->Hint.empty()) hinted.push_back(C);
    return true;
  });
  if (hinted.empty()) return;
  if (!FTooltip) {
    FTooltip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(FTooltip, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  for (auto* c : hinted) {
    // FHinted keeps a control from being added twice when UpdateHints runs on each show.
    if (std::find(FHinted.begin(), FHinted.end(), c->Handle()) != FHinted.end()) continue;
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    // With TTF_IDISHWND the tool's id is the control's handle, which HintNotify reads back from
    // idFrom; TTF_SUBCLASS lets the tooltip watch the mouse itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = FHandle;
    ti.uId = (UINT_PTR)c->Handle();
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FTooltip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
    FHinted.push_back(c->Handle());
  }
}

// The tooltip asks for its text as it shows: the control's hint, unless
// hints are off for it; the application's hint handler may recolour it.
bool TForm::HintNotify(NMHDR* N, LRESULT& Result) {
  if (!FTooltip || N->hwndFrom != FTooltip || N->code != TTN_GETDISPINFOW) return false;
  auto* di = reinterpret_cast<NMTTDISPINFOW*>(N);
  // Empty text by default, so every early return below shows nothing.
  di->lpszText = const_cast<wchar_t*>(L"");
  TWinControl* c = FromHandle((HWND)N->idFrom);
  Result = 0;
  if (!c || !c->ShowHint() || c->Hint.empty()) return true;
  std::string text = c->Hint;
  bool canShow = true;
  TApplication::THintInfo info;
  info.HintControl = c;
  if (Application.OnShowHint) Application.OnShowHint(text, canShow, info);
  if (!canShow) return true;
  SendMessageW(FTooltip, TTM_SETTIPBKCOLOR, ColorToRGB(info.HintColor), 0);
  // Kept in a member so the pointer stays valid after this returns.
  FHintText = ToWide(text);
  di->lpszText = &FHintText[0];
  return true;
}

bool TForm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    // The deferred focus step arrives after the handler that hid or disabled the focused control
    // has finished.
    case kFocusPastMsg:
      FocusPast();
      Result = 0;
      return true;
    case WM_CLOSE:
      // Closing goes through Close instead of the default destroy.
      Close();
      Result = 0;
      return true;
    case WM_NOTIFY:
      if (HintNotify(reinterpret_cast<NMHDR*>(L), Result)) return true;
      break;
    case WM_ACTIVATE:
      // Not the form itself but its last focused control gets the focus.
      if (LOWORD(W) == WA_INACTIVE) {
        NoteFocus(GetFocus());
      } else if (!HIWORD(W) && RestoreFocus()) {
        Result = 0;
        return true;
      }
      break;
    case WM_SETFOCUS:
      if (RestoreFocus()) {
        Result = 0;
        return true;
      }
      break;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}
