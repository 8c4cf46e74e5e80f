// The keyboard of a form as in a dialog: Tab and Shift+Tab in tab order,
// Enter for the focused or default button, Esc for the cancel button (or
// to close a dialog window), the arrows between the controls of one
// container, Alt with an underlined letter; and the focus given back to
// the last focused control when the form is activated again.
#include <algorithm>
#include <cwchar>

#include "StdCtrls.h"
#include "Wide.h"

TForm* ParentFormOf(HWND H) {
  if (!H) return nullptr;
  return dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(H, GA_ROOT)));
}

namespace {

LONG StyleOf(HWND H) { return GetWindowLongW(H, GWL_STYLE); }

bool IsRadio(TWinControl* C) { return dynamic_cast<TRadioButton*>(C) != nullptr; }

// A multi-line edit asks for every key, but all it does with Esc is post
// WM_CLOSE to its parent: a group box or panel would be destroyed, the main
// window would be closed.
bool IsMultiLineEdit(HWND H) {
  wchar_t cls[16];
  return GetClassNameW(H, cls, 16) && _wcsicmp(cls, L"Edit") == 0 && (StyleOf(H) & ES_MULTILINE);
}

// A read-only text (a sample, a report) has no use for Enter: it is the
// window's, as in a single-line field.
bool IsReadOnlyText(HWND H) {
  wchar_t cls[32];
  if (!GetClassNameW(H, cls, 32) || (_wcsicmp(cls, L"Edit") != 0 && _wcsnicmp(cls, L"RichEdit", 8) != 0))
    return false;
  return (StyleOf(H) & (ES_MULTILINE | ES_READONLY)) == (ES_MULTILINE | ES_READONLY);
}

// A radio group is one stop: its checked button, or its first while none is.
// (The button keeps WS_TABSTOP on the checked radio button only.)
bool IsTabStop(TWinControl* C) {
  auto* r = dynamic_cast<TRadioButton*>(C);
  if (!r) return (StyleOf(C->Handle()) & WS_TABSTOP) != 0;
  if (r->Checked() || !C->Parent) return true;
  TRadioButton* first = nullptr;
  for (auto* s : C->Parent->Controls())
    if (auto* o = dynamic_cast<TRadioButton*>(s)) {
      if (o->Checked()) return false;
      if (!first) first = o;
    }
  return first == r;
}

// Every control of the form in creation order, whatever its state.
std::vector<TWinControl*> AllControls(const TWinControl* Form) {
  std::vector<TWinControl*> All;
  Form->WalkControls([&](TWinControl* C) {
    All.push_back(C);
    return true;
  });
  return All;
}

// The control of the list that holds the window H (a combo box's edit
// belongs to its combo box).
int IndexOfWindow(const std::vector<TWinControl*>& List, HWND H) {
  for (size_t i = 0; i < List.size(); ++i)
    if (List[i]->Handle() == H || IsChild(List[i]->Handle(), H)) return (int)i;
  return -1;
}

void FocusControl(TWinControl* C) {
  C->SetFocus();
  // A single-line edit entered from the keyboard shows its text selected.
  LRESULT code = SendMessageW(C->Handle(), WM_GETDLGCODE, 0, 0);
  if ((code & DLGC_HASSETSEL) && !(StyleOf(C->Handle()) & ES_MULTILINE))
    SendMessageW(C->Handle(), EM_SETSEL, 0, -1);
}

// The letter after a single '&' of a caption, or 0.
wchar_t MnemonicOf(const std::wstring& S) {
  for (size_t i = 0; i + 1 < S.size(); ++i) {
    if (S[i] != L'&') continue;
    if (S[i + 1] == L'&') {
      ++i;
      continue;
    }
    return S[i + 1];
  }
  return 0;
}

bool SameLetter(wchar_t A, wchar_t B) {
  wchar_t a[2] = {A, 0}, b[2] = {B, 0};
  CharUpperW(a);
  CharUpperW(b);
  return a[0] == b[0];
}

bool Usable(TWinControl* C) {
  for (HWND h = C->Handle(); h; h = (StyleOf(h) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  return C->Handle() != nullptr;
}

TWinControl* FindMnemonic(const TWinControl* Parent, wchar_t Ch) {
  TWinControl* Found = nullptr;
  Parent->WalkControls([&](TWinControl* c) {
    if (Found || !Usable(c)) return false;
    bool hasCaption = dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) || IsRadio(c) ||
                      dynamic_cast<TLabel*>(c) || dynamic_cast<TGroupBox*>(c);
    if (hasCaption && !(dynamic_cast<TLabel*>(c) && (StyleOf(c->Handle()) & SS_NOPREFIX))) {
      wchar_t m = MnemonicOf(ToWide(c->Caption()));
      if (m && SameLetter(m, Ch)) Found = c;
    }
    return !Found;
  });
  return Found;
}

}  // namespace

void TForm::NoteFocus(HWND H) {
  if (H && H != FHandle && IsChild(FHandle, H)) FActiveControl = H;
}

bool TForm::RestoreFocus() {
  HWND h = FActiveControl;
  if (h && IsWindow(h) && IsChild(FHandle, h) && IsWindowVisible(h) && IsWindowEnabled(h)) {
    bool usable = true;
    for (HWND p = GetParent(h); p && p != FHandle; p = GetParent(p))
      if (!IsWindowVisible(p) || !IsWindowEnabled(p)) usable = false;
    if (usable) {
      if (GetFocus() != h) ::SetFocus(h);
      return true;
    }
  }
  std::vector<TWinControl*> list = TabList();
  if (list.empty()) return false;
  ::SetFocus(list.front()->Handle());
  return true;
}

std::vector<TWinControl*> TForm::TabList() const {
  std::vector<TWinControl*> v;
  WalkControls([&](TWinControl* c) {
    if (!c->Handle() || !IsWindowVisible(c->Handle()) || !IsWindowEnabled(c->Handle())) return false;
    if (IsTabStop(c)) v.push_back(c);
    return true;
  });
  return v;
}

void TForm::SelectNext(bool Forward) {
  std::vector<TWinControl*> list = TabList();
  if (list.empty()) return;
  int n = (int)list.size();
  int i = IndexOfWindow(list, GetFocus());
  if (i < 0) i = Forward ? -1 : 0;
  FocusControl(list[((i + (Forward ? 1 : -1)) % n + n) % n]);
}

void TForm::FocusPastLater(HWND Was) {
  if (FFocusPending) return;  // the first control that lost it counts
  FFocusPending = true;
  FFocusWas = Was;
  PostMessageW(FHandle, kFocusPastMsg, 0, 0);
}

void TForm::FocusPast() {
  FFocusPending = false;
  std::vector<TWinControl*> now = TabList();
  HWND f = GetFocus();
  const bool here = f && (f == FHandle || IsChild(FHandle, f));
  // A handler may have put the focus somewhere itself.
  if (here && f != FHandle && IndexOfWindow(now, f) >= 0) return;
  // Every control in creation order, whatever its state: the one after the
  // control that lost the focus which can take it now.
  const std::vector<TWinControl*> all = AllControls(this);
  int n = (int)all.size(), i = -1;
  for (int k = 0; k < n; ++k)
    if (all[k]->Handle() == FFocusWas || IsChild(all[k]->Handle(), FFocusWas)) i = k;
  TWinControl* next = nullptr;
  for (int k = 1; k <= n && !next; ++k) {
    TWinControl* c = all[((i + k) % n + n) % n];
    if (std::find(now.begin(), now.end(), c) != now.end()) next = c;
  }
  if (!next) return;
  if ((f && !here) || GetActiveWindow() != FHandle) {
    FActiveControl = next->Handle();  // given when this form is active again
  } else {
    FocusControl(next);
  }
}

bool TForm::DialogKey(const MSG& M) {
  HWND focus = GetFocus();
  if (!focus || (focus != FHandle && !IsChild(FHandle, focus))) return false;
  TShiftState shift = KeyShiftState();
  LRESULT code = focus == FHandle ? 0 : SendMessageW(focus, WM_GETDLGCODE, M.wParam, (LPARAM)&M);
  TWinControl* ctl = FromHandle(focus);
  if (!ctl && focus != FHandle) ctl = FromHandle(GetParent(focus));  // a combo box's edit

  if (M.message == WM_KEYDOWN) {
    switch (M.wParam) {
      case VK_TAB:
        if (shift & (ssCtrl | ssAlt)) return false;
        SelectNext(!(shift & ssShift));
        return true;
      case VK_RETURN: {
        if (((code & DLGC_WANTALLKEYS) && !IsReadOnlyText(focus)) || (shift & (ssCtrl | ssAlt))) return false;
        TButton* b = dynamic_cast<TButton*>(ctl);
        if ((!b || !Usable(b)) && ctl && ctl->EnterButton && Usable(ctl->EnterButton)) b = ctl->EnterButton;
        if (!b || !Usable(b)) {
          b = nullptr;
          for (auto* c : TabList())
            if (auto* d = dynamic_cast<TButton*>(c))
              if (d->Default()) b = d;
        }
        if (!b) return false;
        b->Click();
        return true;
      }
      case VK_ESCAPE: {
        const bool memo = IsMultiLineEdit(focus);
        if (((code & DLGC_WANTALLKEYS) && !memo) || (shift & (ssCtrl | ssAlt))) return false;
        for (auto* c : TabList())
          if (auto* d = dynamic_cast<TButton*>(c))
            if (d->Cancel) {
              d->Click();
              return true;
            }
        if (FModal) {
          ModalResult = mrCancel;
          return true;
        }
        if (this != Application.MainForm && FBorder != bsSizeable) {
          Close();
          return true;
        }
        return memo;  // never passed on to the edit
      }
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN: {
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) || (shift & ssAlt) || !ctl || !ctl->Parent)
          return false;
        // Between the controls of the focused control's own container.
        std::vector<TWinControl*> sib;
        for (auto* c : ctl->Parent->Controls())
          if (Usable(c) && (IsRadio(c) || (StyleOf(c->Handle()) & WS_TABSTOP))) sib.push_back(c);
        int i = IndexOfWindow(sib, focus);
        if (sib.empty() || i < 0) return true;
        int n = (int)sib.size();
        bool fwd = M.wParam == VK_RIGHT || M.wParam == VK_DOWN;
        TWinControl* next = sib[((i + (fwd ? 1 : -1)) % n + n) % n];
        FocusControl(next);
        if (auto* r = dynamic_cast<TRadioButton*>(next))
          if (!r->Checked()) r->SetChecked(true);
        return true;
      }
    }
    return false;
  }

  // Characters: Alt+letter always, a plain letter where the focused control
  // takes no characters.
  wchar_t ch = (wchar_t)M.wParam;
  if (M.message == WM_CHAR && (focus == FHandle ? false : (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0))
    return false;
  if (ch <= L' ') return false;
  TWinControl* t = FindMnemonic(this, ch);
  if (!t) return false;
  if (auto* b = dynamic_cast<TButton*>(t)) {
    b->Click();
  } else if (auto* c = dynamic_cast<TCheckBox*>(t)) {
    c->SetFocus();
    c->SetChecked(!c->Checked());
  } else if (auto* r = dynamic_cast<TRadioButton*>(t)) {
    r->SetFocus();
    r->SetChecked(true);
  } else {
    // A label or a group box: the first tab stop inside it or after it.
    const std::vector<TWinControl*> list = TabList(), order = AllControls(this);
    for (auto it = std::find(order.begin(), order.end(), t); it != order.end(); ++it)
      if (std::find(list.begin(), list.end(), *it) != list.end()) {
        FocusControl(*it);
        break;
      }
  }
  return true;
}
