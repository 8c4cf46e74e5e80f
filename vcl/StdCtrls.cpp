/*
 * Wraps the standard Win32 static, button, edit and combo box controls as TWinControl subclasses.
 * Each constructor creates the window and then applies its design bounds. Text is exchanged as
 * std::string in the program's code page, converted to and from the UTF-16 the windows hold.
 * Notices from the parent arrive through CommandNotify and raise OnClick or OnChange. WndProc
 * overrides intercept messages before default handling to rework disabled-button painting, keys,
 * characters and pasted text. TCustomEdit counts programmatic changes in FChangeSuppressed so that
 * EN_CHANGE from them does not reach OnChange. It also reads a multi-line control's own buffer in
 * place and hands the control a fresh buffer before the window is destroyed.
 */
#include "StdCtrls.h"

#include <commctrl.h>

#include <algorithm>

#include "Wide.h"

// ---- TLabel ----------------------------------------------------------------

TLabel::TLabel(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TWinControl(AParent) {
  CreateHandle(L"STATIC", WS_VISIBLE | SS_NOTIFY | SS_LEFT, 0, ACaption);
  SetDesignBounds(L, T, W, H);
  // A width of 0 turns on auto-size: width and height are then measured from the caption, and
  // measured again on each SetText.
  AutoSizeOn = W == 0;
  if (AutoSizeOn) AutoSize();
}

void TLabel::AutoSize() {
  HDC dc = GetDC(FHandle);
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  std::wstring w = ToWide(Text());
  RECT r = {0, 0, 0, 0};
  // DT_CALCRECT measures without drawing, using the control's font; line breaks in the text add to
  // the height.
  DrawTextW(dc, w.c_str(), (int)w.size(), &r, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  // Only the size changes; the position and Z order are kept.
  SetWindowPos(FHandle, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::SetText(const std::string& S) {
  TWinControl::SetText(S);
  if (AutoSizeOn) AutoSize();
}

void TLabel::CommandNotify(WORD Code) {
  // SS_NOTIFY, set in the constructor, is what makes the static send STN_CLICKED.
  if (Code == STN_CLICKED && OnClick) OnClick(this);
}

// ---- TButton ---------------------------------------------------------------

TButton::TButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TButton(AParent, ACaption, L, T, W, H, BS_PUSHBUTTON) {}

TButton::TButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H, DWORD Style)
    : TWinControl(AParent) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | Style, 0, ACaption);
  SetDesignBounds(L, T, W, H);
}

bool TButton::Default() const {
  return (GetWindowLongW(FHandle, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

void TButton::SetDefault(bool V) {
  // The TRUE argument makes the button redraw in its new style.
  SendMessageW(FHandle, BM_SETSTYLE, V ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  if (ModalResult != mrNone) {
    // Walks up to the top-level control; if that is a TForm, it receives the button's ModalResult.
    // OnClick runs afterwards and can still change it.
    TWinControl* p = Parent;
    while (p && p->Parent) p = p->Parent;
    if (auto* f = dynamic_cast<TForm*>(p)) f->ModalResult = ModalResult;
  }
  if (OnClick) OnClick(this);
}

void TButton::CommandNotify(WORD Code) {
  if (Code == BN_CLICKED) Click();
}

// Wine draws a disabled push button's caption through a bitmap as wide as
// the text's advance: a last letter that reaches past it ("ё", "е", "ь")
// loses its right edge. The caption is drawn again, embossed as the
// system does, without that clip.
static void PaintDisabledCaption(HWND H, HDC Dc, HFONT Font) {
  RECT rc;
  GetClientRect(H, &rc);
  // A default button has one extra pixel of border; the further two pixels are the 3-D frame. What
  // is left is the caption area.
  if ((GetWindowLongW(H, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) InflateRect(&rc, -1, -1);
  InflateRect(&rc, -2, -2);  // the button's 3-D frame
  int n = GetWindowTextLengthW(H);
  // Read with room for the terminator, then trimmed to the text's length.
  std::wstring t(n + 1, L'\0');
  GetWindowTextW(H, &t[0], n + 1);
  t.resize(n);
  HGDIOBJ old = SelectObject(Dc, Font);
  RECT r = rc;
  // The text is measured, then centred in rc. For example, an 80-pixel area and 30 pixels of text
  // give left = rc.left + 25.
  DrawTextW(Dc, t.c_str(), n, &r, DT_SINGLELINE | DT_CALCRECT);
  int w = r.right - r.left, h = r.bottom - r.top;
  r.left = rc.left + (rc.right - rc.left - w) / 2;
  r.top = rc.top + (rc.bottom - rc.top - h) / 2;
  r.right = r.left + w;
  r.bottom = r.top + h;
  // The face is cleared first, covering the caption the class drew with its cut edge.
  FillRect(Dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  // Clipped to the area inside the frame, while DT_NOCLIP lets letters run past the measured text
  // rectangle.
  HRGN clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
  SelectClipRgn(Dc, clip);
  SetBkMode(Dc, TRANSPARENT);
  RECT lo = r;
  // The emboss is made by drawing the highlight one pixel down and to the right, then the shadow
  // on top at the true position.
  OffsetRect(&lo, 1, 1);
  SetTextColor(Dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawTextW(Dc, t.c_str(), n, &lo, DT_SINGLELINE | DT_NOCLIP);
  SetTextColor(Dc, GetSysColor(COLOR_BTNSHADOW));
  DrawTextW(Dc, t.c_str(), n, &r, DT_SINGLELINE | DT_NOCLIP);
  // SelectClipRgn selects a copy of the region, so the region can be deleted right away.
  SelectClipRgn(Dc, nullptr);
  DeleteObject(clip);
  SelectObject(Dc, old);
}

bool TButton::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  bool own = (GetWindowLongW(FHandle, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
  // Owner-drawn buttons, and enabled buttons for any message except WM_ENABLE, take the normal
  // path. Only disabled buttons are reworked below.
  if (own || (IsWindowEnabled(FHandle) && Msg != WM_ENABLE)) return TWinControl::WndProc(Msg, W, L, Result);
  switch (Msg) {
    case WM_PAINT: {
      // The class paints into the paint DC, the caption follows there (a
      // double-buffered parent shows that DC, not the screen).
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(FHandle, &ps);
      // The class draws the whole button into the paint DC through WM_PRINTCLIENT, and the caption
      // is then drawn over it.
      DefaultProc(WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
      PaintDisabledCaption(FHandle, dc, Font.Handle());
      EndPaint(FHandle, &ps);
      Result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      // The same rework applies when another window asks for the button's picture in its own DC.
      Result = DefaultProc(Msg, W, L);
      PaintDisabledCaption(FHandle, (HDC)W, Font.Handle());
      return true;
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETSTYLE:
      // The class paints these at once, past WM_PAINT: paint again.
      if (!TWinControl::WndProc(Msg, W, L, Result)) Result = DefaultProc(Msg, W, L);
      // FALSE: the background is not erased, since the WM_PAINT case above repaints the whole
      // client area.
      if (!IsWindowEnabled(FHandle)) InvalidateRect(FHandle, nullptr, FALSE);
      return true;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}

// ---- TBitBtn ---------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TButton(AParent, ACaption, L, T, W, H, BS_OWNERDRAW) {}

int TBitBtn::GlyphSize(HDC Dc) {
  TEXTMETRICW tm;
  GetTextMetricsW(Dc, &tm);
  // Three quarters of the font's ascent, but never below 7 pixels. For example, an ascent of 13
  // gives 9.
  return std::max<int>(7, tm.tmAscent * 3 / 4);
}

int TBitBtn::GlyphWidth() {
  if (!PaintGlyph) return 0;  // a caption alone
  HDC dc = GetDC(FHandle);
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  int g = GlyphSize(dc);
  SelectObject(dc, old);
  ReleaseDC(FHandle, dc);
  // The glyph plus its gap of g/2+1. For example, g = 9 gives 9 + 4 + 1 = 14.
  return g + g / 2 + 1;
}

bool TBitBtn::DrawItem(const DRAWITEMSTRUCT& D) {
  HDC dc = D.hDC;
  RECT r = D.rcItem;
  bool pushed = (D.itemState & ODS_SELECTED) != 0, enabled = !(D.itemState & ODS_DISABLED);
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  HGDIOBJ old = SelectObject(dc, Font.Handle());
  std::wstring t = ToWide(Caption());
  SIZE ts = {};
  GetTextExtentPoint32W(dc, t.c_str(), (int)t.size(), &ts);
  // A button without a picture centres its caption alone.
  int g = PaintGlyph ? GlyphSize(dc) : 0, gap = PaintGlyph ? g / 2 + 1 : 0;
  int shift = pushed ? 1 : 0;
  // The glyph, gap and caption are centred as a block. For example, a width of 100, g = 9, gap = 5
  // and 40 pixels of text give x = left + 23. A pushed button moves the block one pixel right and
  // down.
  int x = r.left + (r.right - r.left - (g + gap + ts.cx)) / 2 + shift;
  int cy = (r.top + r.bottom) / 2 + shift;
  // A g-by-g square, vertically centred on cy.
  RECT gr = {x, cy - g / 2, x + g, cy - g / 2 + g};
  if (PaintGlyph) PaintGlyph(dc, gr, enabled);
  SetBkMode(dc, TRANSPARENT);
  // The font's colour gives the caption its look (the clipboard buttons use it).
  SetTextColor(dc, enabled ? ColorToRGB(Font.Color()) : GetSysColor(COLOR_GRAYTEXT));
  // The caption starts after the glyph and the gap and is centred vertically on cy.
  TextOutW(dc, x + g + gap, cy - ts.cy / 2, t.c_str(), (int)t.size());
  SelectObject(dc, old);
  if (D.itemState & ODS_FOCUS) {
    // The focus rectangle sits 3 pixels inside the button's edge.
    InflateRect(&r, -3, -3);
    DrawFocusRect(dc, &r);
  }
  return true;
}

// ---- TCheckBox, TRadioButton ----------------------------------------------

TCheckBox::TCheckBox(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TWinControl(AParent) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, ACaption);
  SetDesignBounds(L, T, W, H);
}

bool TCheckBox::Checked() const { return SendMessageW(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool V) {
  // Nothing happens when the state is unchanged. Otherwise OnClick is raised as if the user had
  // clicked.
  if (V == Checked()) return;
  SendMessageW(FHandle, BM_SETCHECK, V ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick(this);
}

void TCheckBox::CommandNotify(WORD Code) {
  // BS_AUTOCHECKBOX toggles itself before it sends BN_CLICKED, so Checked already shows the new
  // state.
  if (Code == BN_CLICKED && OnClick) OnClick(this);
}

TRadioButton::TRadioButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TWinControl(AParent) {
  CreateHandle(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, ACaption);
  SetDesignBounds(L, T, W, H);
}

bool TRadioButton::Checked() const { return SendMessageW(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TRadioButton::SetChecked(bool V) {
  if (V == Checked()) return;
  // Every other TRadioButton with the same parent is unchecked directly by message, without
  // raising its OnClick. Buttons under different parents do not affect one another.
  if (V && Parent) {
    // Radio buttons of one parent exclude each other.
    for (auto* c : Parent->Controls())
      if (auto* r = dynamic_cast<TRadioButton*>(c))
        if (r != this) SendMessageW(r->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SendMessageW(FHandle, BM_SETCHECK, V ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick(this);
}

void TRadioButton::CommandNotify(WORD Code) {
  if (Code != BN_CLICKED) return;
  // The button reports a click when the keyboard gives it the focus; as in a
  // dialog, that checks it.
  if (!Checked()) {
    // SetChecked raises OnClick itself, so returning here avoids a second call.
    SetChecked(true);
    return;
  }
  if (OnClick) OnClick(this);
}

// ---- TCustomEdit -----------------------------------------------------------

const wchar_t* TCustomEdit::WideOf(const std::string& S) {
  // Converts into the member FWide. The pointer stays good only until FWide is used again, and
  // ReadOwnText uses it too.
  ToWideInto(S, FWide);
  return FWide.c_str();
}

template <class F>
void TCustomEdit::ReadOwnText(F&& Read, size_t Max) const {
  // For a Unicode multi-line edit, the text is read in place from the control's own buffer rather
  // than copied out. Read receives a pointer and a character count.
  if (FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE) && IsWindowUnicode(FHandle)) {
    if (HLOCAL h = (HLOCAL)SendMessageW(FHandle, EM_GETHANDLE, 0, 0)) {
      // Recorded so that GiveBackBuffer hands the control a fresh buffer before the window is
      // destroyed.
      FLent = true;
      const auto* p = static_cast<const wchar_t*>(LocalLock(h));
      if (p) {
        // The length is capped both by Max and by the block's size, so reading stops inside the
        // block even without a terminator.
        Read(p, wcsnlen(p, std::min<size_t>(Max, LocalSize(h) / sizeof(wchar_t))));
        LocalUnlock(h);
      }
      // Wine's control lets go of its own view of the buffer to lend it,
      // also inside its own work (a change notice): any message takes it back.
      SendMessageW(FHandle, EM_GETMODIFY, 0, 0);
      if (p) return;
    }
  }
  // Other controls, or a buffer that could not be locked, are read by copying through
  // GetWindowTextW into FWide. Max does not limit this path; TextRange clamps its result itself.
  int n = GetWindowTextLengthW(FHandle);
  FWide.resize(n + 1);
  n = GetWindowTextW(FHandle, &FWide[0], n + 1);
  Read(FWide.data(), (size_t)n);
}

void TCustomEdit::GiveBackBuffer() {
  // Runs only after a buffer has been lent.
  if (!FLent || !FHandle) return;
  FLent = false;
  HLOCAL lent = (HLOCAL)SendMessageW(FHandle, EM_GETHANDLE, 0, 0);
  HLOCAL own = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(wchar_t));
  if (!lent || !own) {
    if (own) LocalFree(own);
    return;
  }
  // EN_CHANGE from the emptying below does not reach OnChange.
  ++FChangeSuppressed;
  // Emptied first: Wine keeps its line layout when handed an empty buffer
  // and would then read the old lines past the new buffer's end (a crash in
  // its text shaping). Emptying drops the lines without laying out any.
  SendMessageW(FHandle, EM_SETSEL, 0, -1);
  SendMessageW(FHandle, EM_REPLACESEL, FALSE, (LPARAM)L"");
  SendMessageW(FHandle, EM_SETHANDLE, (WPARAM)own, 0);
  --FChangeSuppressed;
  // Only a multi-line control lends its buffer, and such a control always
  // takes one handed to it. Asking it which one it holds would lend that one
  // too, and it would then never be freed.
  LocalFree(lent);
}

std::string TCustomEdit::Text() const {
  std::string R;
  TextInto(R);
  return R;
}

void TCustomEdit::TextInto(std::string& S) const {
  S.clear();
  ReadOwnText([&](const wchar_t* P, size_t N) { FromWideInto(P, N, S); });
}

void TCustomEdit::SetText(const std::string& S) {
  // EN_CHANGE from the call below is suppressed, and OnChange is then raised exactly once, even
  // when the text is unchanged.
  ++FChangeSuppressed;
  SetWindowTextW(FHandle, WideOf(S));
  --FChangeSuppressed;
  if (OnChange) OnChange(this);
}

int TCustomEdit::SelStart() const {
  DWORD s = 0, e = 0;
  // The pointer form: the packed result overflows past 65535 characters.
  SendMessageW(FHandle, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  return (int)s;
}

int TCustomEdit::SelLength() const {
  DWORD s = 0, e = 0;
  SendMessageW(FHandle, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  // For example, a selection from 5 to 12 has length 7.
  return (int)(e - s);
}

// Places the caret at V with an empty selection.
void TCustomEdit::SetSelStart(int V) { SendMessageW(FHandle, EM_SETSEL, V, V); }

void TCustomEdit::Select(int Start, int End) { SendMessageW(FHandle, EM_SETSEL, Start, End); }

std::string TCustomEdit::SelText() const {
  DWORD s = 0, e = 0;
  SendMessageW(FHandle, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  return TextRange((int)s, (int)e);
}

std::string TCustomEdit::TextRange(int From, int To) const {
  std::string R;
  // Negative starts and empty or reversed ranges give an empty string.
  if (From < 0 || To <= From) return R;
  ReadOwnText(
      [&](const wchar_t* P, size_t N) {
        // Clamped to the text's length. For example, with 10 characters, From 8 and To 20 give 2
        // characters; a From at or past the end gives nothing. Passing To as Max stops an in-place
        // read there.
        if ((size_t)From < N) R = FromWide(P + From, std::min<size_t>((size_t)To, N) - From);
      },
      (size_t)To);
  return R;
}

void TCustomEdit::SetSelText(const std::string& S, bool CanUndoIt) {
  // CanUndoIt goes in as wParam, which makes the replacement undoable.
  SendMessageW(FHandle, EM_REPLACESEL, CanUndoIt, (LPARAM)WideOf(S));
}

bool TCustomEdit::ReadOnly() const { return (GetWindowLongW(FHandle, GWL_STYLE) & ES_READONLY) != 0; }
void TCustomEdit::SetReadOnly(bool V) { SendMessageW(FHandle, EM_SETREADONLY, V, 0); }
bool TCustomEdit::Modified() const { return SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0; }
int TCustomEdit::MaxLength() const { return (int)SendMessageW(FHandle, EM_GETLIMITTEXT, 0, 0); }
bool TCustomEdit::CanUndo() const { return SendMessageW(FHandle, EM_CANUNDO, 0, 0) != 0; }
void TCustomEdit::Undo() { SendMessageW(FHandle, WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { SendMessageW(FHandle, EM_EMPTYUNDOBUFFER, 0, 0); }
void TCustomEdit::ClearSelection() { SendMessageW(FHandle, WM_CLEAR, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageW(FHandle, WM_CUT, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageW(FHandle, WM_COPY, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageW(FHandle, WM_PASTE, 0, 0); }

void TCustomEdit::CommandNotify(WORD Code) {
  switch (Code) {
    case EN_CHANGE:
      // EN_CHANGE is forwarded only when no programmatic change is in progress.
      if (!FChangeSuppressed && OnChange) OnChange(this);
      break;
    case EN_SETFOCUS:
      if (OnEnter) OnEnter(this);
      break;
    case EN_KILLFOCUS:
      if (OnExit) OnExit(this);
      break;
  }
}

// Brings lone CR and lone LF to CR LF.
static std::wstring CrLfText(const std::wstring& S) {
  std::wstring R;
  R.reserve(S.size() + 16);
  for (size_t i = 0; i < S.size(); ++i) {
    wchar_t c = S[i];
    if (c == L'\r') {
      R += L"\r\n";
      // Skips the LF that follows a CR, so a CR LF pair is not doubled.
      if (i + 1 < S.size() && S[i + 1] == L'\n') ++i;
    } else if (c == L'\n') {
      R += L"\r\n";
    } else {
      R += c;
    }
  }
  return R;
}

bool TCustomEdit::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_NCDESTROY:
      // The lent buffer is returned before the window goes; break then continues to the base
      // WndProc.
      GiveBackBuffer();
      break;
    case WM_KEYDOWN:
      if (OnKeyDown) {
        uint16_t key = (uint16_t)W;
        // The handler may change the key, or set it to zero to swallow it. Otherwise the default
        // procedure receives the key the handler left.
        OnKeyDown(this, key, KeyShiftState());
        if (key == 0) {
          Result = 0;
          return true;
        }
        W = key;
        Result = DefaultProc(Msg, W, L);
        return true;
      }
      return false;
    case WM_KEYUP:
      if (OnKeyUp) {
        // Default processing runs first; the handler only learns of the key, and changes it makes
        // are ignored.
        Result = DefaultProc(Msg, W, L);
        uint16_t key = (uint16_t)W;
        OnKeyUp(this, key, KeyShiftState());
        return true;
      }
      return false;
    case WM_CHAR: {
      // A character the code page lacks becomes '?', as an ANSI window gets it.
      wchar_t wc = (wchar_t)W;
      // The handler sees the first byte of the character's code-page form.
      std::string b = FromWide(&wc, 1);
      char ch = b.empty() ? '?' : b[0];
      if (OnKeyPress) {
        OnKeyPress(this, ch);
        if (ch == 0) {
          Result = 0;
          return true;
        }
      }
      // Converted back to UTF-16, so the control stores the character as the code page carries it.
      std::wstring back = ToWide(std::string(1, ch));
      Result = DefaultProc(Msg, back.empty() ? L'?' : back[0], L);
      return true;
    }
    case WM_PASTE: {
      // A read-only control gets no paste of its own here; returning false leaves the message to
      // other handling.
      if (ReadOnly()) return false;
      // Pasted text enters in the code page and with CR LF breaks.
      std::wstring text;
      if (OpenClipboard(FHandle)) {
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
          // Another program's text need not end in a zero within its block.
          if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            text.assign(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t)));
            GlobalUnlock(h);
          }
        }
        CloseClipboard();
      }
      // The pasted text goes through the code page just as typed characters do.
      std::string a = FromWide(text);
      if (GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE) {
        std::wstring w = CrLfText(ToWide(a));
        SendMessageW(FHandle, EM_REPLACESEL, TRUE, (LPARAM)w.c_str());
      } else {
        // A single-line edit takes only the text before the first line break. For example,
        // "abc\r\ndef" pastes "abc".
        size_t cut = a.find_first_of("\r\n");
        if (cut != std::string::npos) a.resize(cut);
        SendMessageW(FHandle, EM_REPLACESEL, TRUE, (LPARAM)ToWide(a).c_str());
      }
      Result = 0;
      return true;
    }
    case WM_UNDO:
    case EM_UNDO: {
      // Ctrl+Z comes here too: taking back a change to the whole text is long.
      TWaitCursor wait;
      Result = DefaultProc(Msg, W, L);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (OnMouseUp) {
        // Default processing runs first, so the caret and selection are already updated when the
        // handler runs. The coordinates are read as signed values from lParam.
        Result = DefaultProc(Msg, W, L);
        OnMouseUp(this, Msg == WM_LBUTTONUP ? mbLeft : mbRight, KeyShiftState(), (short)LOWORD(L),
                  (short)HIWORD(L));
        return true;
      }
      return false;
  }
  return TWinControl::WndProc(Msg, W, L, Result);
}

TEdit::TEdit(TWinControl* AParent, int L, int T, int W, int H, const std::string& AText)
    : TCustomEdit(AParent) {
  // A single-line edit that scrolls horizontally as the user types.
  CreateHandle(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, AText);
  SetDesignBounds(L, T, W, H);
}

// ---- TMemo -----------------------------------------------------------------

TMemo::TMemo(TWinControl* AParent, int L, int T, int W, int H, bool WordWrap) : TCustomEdit(AParent) {
  DWORD style =
      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
  if (!WordWrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  CreateHandle(L"EDIT", style, WS_EX_CLIENTEDGE, "");
  // The default 32 K limit silently cuts pasted and replaced text.
  SendMessageW(FHandle, EM_SETLIMITTEXT, 0, 0);
  SetDesignBounds(L, T, W, H);
}

void TMemo::SetText(const std::string& S) { TCustomEdit::SetText(S); }

void TMemo::ClearRaw() {
  ++FChangeSuppressed;
  // Unlike SetText, this raises no OnChange at all.
  SetWindowTextW(FHandle, L"");
  --FChangeSuppressed;
}

int TMemo::LineCount() const {
  int n = (int)SendMessageW(FHandle, EM_GETLINECOUNT, 0, 0);
  // A final empty line after a trailing break is not counted, so "a\r\nb\r\n" gives 2 where the
  // control reports 3. An empty memo gives 0.
  if (n > 0 && LineLength(n - 1) == 0) --n;
  return n;
}

int TMemo::LineIndex(int Line) const { return (int)SendMessageW(FHandle, EM_LINEINDEX, Line, 0); }
int TMemo::LineFromChar(int Pos) const { return (int)SendMessageW(FHandle, EM_LINEFROMCHAR, Pos, 0); }

int TMemo::LineLength(int Line) const {
  int i = LineIndex(Line);
  // LineIndex returns -1 past the last line, and that gives a length of 0.
  if (i < 0) return 0;
  // EM_LINELENGTH takes a character index, not a line number.
  return (int)SendMessageW(FHandle, EM_LINELENGTH, i, 0);
}

std::string TMemo::Line(int Index) const {
  int len = LineLength(Index);
  if (len <= 0) return std::string();
  // EM_GETLINE takes its room in one WORD: a longer line is read from the text.
  if (len >= 0xFFFF) {
    const int From = LineIndex(Index);
    return TextRange(From, From + len);
  }
  std::wstring w(len + 1, L'\0');
  *reinterpret_cast<WORD*>(&w[0]) = (WORD)(len + 1);
  int n = (int)SendMessageW(FHandle, EM_GETLINE, Index, (LPARAM)&w[0]);
  // Exactly n characters are converted; no terminator is relied on.
  return FromWide(w.data(), n);
}

int TMemo::FirstVisibleLine() const { return (int)SendMessageW(FHandle, EM_GETFIRSTVISIBLELINE, 0, 0); }
void TMemo::ScrollCaret() { SendMessageW(FHandle, EM_SCROLLCARET, 0, 0); }

void TCustomEdit::BeginUpdate() {
  // Brackets nest: only the outermost BeginUpdate stops redrawing, and an EndUpdate at depth 0 is
  // ignored.
  if (FUpdateDepth++ == 0) SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
}

void TCustomEdit::EndUpdate() {
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    // After redrawing is turned back on, the whole control is repainted with its background
    // erased, since changes made inside the bracket were never drawn.
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

// ---- containers ------------------------------------------------------------

TPanel::TPanel(TWinControl* AParent, int L, int T, int W, int H) : TWinControl(AParent) {
  // WS_EX_CONTROLPARENT lets dialog keyboard navigation reach the panel's children.
  CreateHandle(VclWindowClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, "");
  SetDesignBounds(L, T, W, H);
}

TGroupBox::TGroupBox(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H)
    : TWinControl(AParent) {
  CreateHandle(L"BUTTON", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
               ACaption);
  SetDesignBounds(L, T, W, H);
}

bool TGroupBox::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // The button class paints only the frame and caption: the inside is
  // erased here, or a box shown in another's place keeps its pixels.
  if (Msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(FHandle, &r);
    HBRUSH b = FBrush;
    // FBrush is used when set; otherwise the parent's WM_CTLCOLORSTATIC answer, and failing both,
    // the button face colour.
    if (!b && Parent) b = (HBRUSH)SendMessageW(Parent->Handle(), WM_CTLCOLORSTATIC, W, (LPARAM)FHandle);
    FillRect((HDC)W, &r, b ? b : GetSysColorBrush(COLOR_BTNFACE));
    // Returning 1 reports that the background was erased.
    Result = 1;
    return true;
  }
  // Its children's notices arrive here and go on to their objects.
  return TWinControl::WndProc(Msg, W, L, Result);
}

void TGroupBox::SetDoubleBuffered(bool V) {
  LONG ex = GetWindowLongW(FHandle, GWL_EXSTYLE);
  // WS_EX_COMPOSITED paints the box and its children double-buffered.
  SetWindowLongW(FHandle, GWL_EXSTYLE, V ? (ex | WS_EX_COMPOSITED) : (ex & ~WS_EX_COMPOSITED));
}

// ---- TComboBox -------------------------------------------------------------

TComboBox::TComboBox(TWinControl* AParent, int L, int T, int W, int H, bool DropDownList)
    : TWinControl(AParent) {
  CreateHandle(L"COMBOBOX",
               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | (DropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN), 0,
               "");
  // A combo box's window height includes its dropped-down list, so the list gets eight times the
  // edit height. For example, H = 21 gives 168 pixels.
  SetDesignBounds(L, T, W, H * 8);
}

void TComboBox::AddItem(const std::string& S) {
  // Without the CBS_SORT style, the item is appended at the end.
  SendMessageW(FHandle, CB_ADDSTRING, 0, (LPARAM)ToWide(S).c_str());
}

int TComboBox::ItemCount() const { return (int)SendMessageW(FHandle, CB_GETCOUNT, 0, 0); }

std::string TComboBox::Item(int I) const {
  int n = (int)SendMessageW(FHandle, CB_GETLBTEXTLEN, I, 0);
  // A bad index returns CB_ERR, which is -1 and gives an empty string.
  if (n < 0) return std::string();
  std::wstring w(n + 1, L'\0');
  SendMessageW(FHandle, CB_GETLBTEXT, I, (LPARAM)&w[0]);
  return FromWide(w.data(), n);
}

int TComboBox::ItemIndex() const { return (int)SendMessageW(FHandle, CB_GETCURSEL, 0, 0); }

void TComboBox::SetItemIndex(int I) {
  // Nothing happens when the index is unchanged. CB_SETCURSEL sends no CBN_SELCHANGE, so OnChange
  // is raised here.
  if (I == ItemIndex()) return;
  SendMessageW(FHandle, CB_SETCURSEL, I, 0);
  if (OnChange) OnChange(this);
}

void TComboBox::CommandNotify(WORD Code) {
  // Choosing from the list and typing in the edit part both raise OnChange.
  if ((Code == CBN_SELCHANGE || Code == CBN_EDITCHANGE) && OnChange) OnChange(this);
}
