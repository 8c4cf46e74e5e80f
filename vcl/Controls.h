// A small Delphi-style form library over Win32: just what the programs use.
// Geometry is given as designed at 120 pixels per inch and scaled to the
// screen's density when a control is created.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MsgDlgTypes.h"

class TButton;

class TObject {
 public:
  virtual ~TObject() = default;
};

typedef uint32_t TColor;
const TColor clWindowText = 0xFF000008;
const TColor clWindow = 0xFF000005;
const TColor clBtnFace = 0xFF00000F;
const TColor clGrayText = 0xFF000011;
const TColor clInfoBk = 0xFF000018;
const TColor clMenuBar = 0xFF00001E;
const TColor clNone = 0x1FFFFFFF;
COLORREF ColorToRGB(TColor C);

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
typedef unsigned TShiftState;
enum TMouseButton { mbLeft, mbRight };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

typedef std::function<void(TObject*)> TNotifyEvent;
typedef std::function<void(TObject*, TCloseAction&)> TCloseEvent;
typedef std::function<void(TObject*, uint16_t&, TShiftState)> TKeyEvent;
typedef std::function<void(TObject*, char&)> TKeyPressEvent;
typedef std::function<void(TObject*, TMouseButton, TShiftState, int, int)> TMouseEvent;

TShiftState KeyShiftState();

// Scales a length designed at 120 pixels per inch to the screen.
int DesignToScreen(int V);

class TScreen {
 public:
  int PixelsPerInch() const;
  void SetPixelsPerInch(int Ppi) { FPpiOverride = Ppi; }  // tests only
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }

 private:
  int FPpiOverride = 0;
};
extern TScreen Screen;

// The mouse cursor over a control.
enum TCursor { crDefault, crHandPoint };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont {
 public:
  TFont();
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  void Assign(const TFont& F);

  std::string Name() const { return FName; }
  void SetName(const std::string& N) {
    FName = N;
    Changed();
  }
  int Height() const { return FHeight; }
  void SetHeight(int H) {
    FHeight = H;
    Changed();
  }
  int Size() const;
  void SetSize(int S);
  TColor Color() const { return FColor; }
  void SetColor(TColor C) {
    FColor = C;
    Changed();
  }
  uint8_t Charset() const { return FCharset; }
  void SetCharset(uint8_t C) {
    FCharset = C;
    Changed();
  }
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch P) {
    FPitch = P;
    Changed();
  }
  unsigned Style() const { return FStyle; }
  void SetStyle(unsigned S) {
    FStyle = S;
    Changed();
  }

  HFONT Handle();
  std::function<void()> OnChange;

 private:
  void Changed();
  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  uint8_t FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  unsigned FStyle = 0;
  HFONT FHandle = nullptr;
};

class TWinControl : public TObject {
 public:
  explicit TWinControl(TWinControl* AParent) : Parent(AParent) {}
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  std::string Name;
  int Tag = 0;
  std::string Hint;
  TWinControl* Parent;
  TAlign Align = alNone;
  // The widest caption the control shows at run time, when that differs
  // from its first one: the layout keeps room for it.
  std::string CaptionRoomFor;
  TCursor Cursor = crDefault;
  TNotifyEvent OnClick;
  // Enter in this control presses this button (the button of its row),
  // before the form's default button.
  TButton* EnterButton = nullptr;

  HWND Handle() const { return FHandle; }
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetLeft(int V) { SetBounds(V, Top(), Width(), Height()); }
  void SetTop(int V) { SetBounds(Left(), V, Width(), Height()); }
  void SetWidth(int V) { SetBounds(Left(), Top(), V, Height()); }
  void SetHeight(int V) { SetBounds(Left(), Top(), Width(), V); }
  virtual void SetBounds(int L, int T, int W, int H);
  // Bounds designed at 120 pixels per inch.
  void SetDesignBounds(int L, int T, int W, int H);

  bool Visible() const;
  virtual void SetVisible(bool V);
  bool Enabled() const;
  void SetEnabled(bool E);
  bool ShowHint() const;
  void SetShowHint(bool V) { FShowHint = V; }
  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  virtual std::string Text() const;
  virtual void SetText(const std::string& S);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& S) { SetText(S); }

  TFont Font;
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor C);

  // Lays out the aligned children (top, bottom, left, right, then client).
  void Realign();
  const std::vector<TWinControl*>& Controls() const { return FChildren; }
  // Every control below this one in creation order, each before its own;
  // Visit returns false to pass over what lies below that control.
  void WalkControls(const std::function<bool(TWinControl*)>& Visit) const;

  static TWinControl* FromHandle(HWND H);

  // Message hooks: return true when handled.
  virtual bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result);
  virtual void CommandNotify(WORD Code) {}
  // With the sender's command identifier (tool bars send one per button).
  virtual void CommandNotifyId(WORD Code, WORD Id) { CommandNotify(Code); }
  virtual LRESULT Notify(NMHDR* N) { return 0; }
  // Owner-drawn controls paint themselves: the parent hands WM_DRAWITEM on.
  virtual bool DrawItem(const DRAWITEMSTRUCT& D) { return false; }

 protected:
  void CreateHandle(const wchar_t* Class, DWORD Style, DWORD ExStyle, const std::string& Text,
                    HWND ParentHandle = nullptr);
  void SubclassStandard();
  virtual void FontChanged();
  LRESULT DefaultProc(UINT Msg, WPARAM W, LPARAM L);

  HWND FHandle = nullptr;
  bool FSubclassed = false;
  bool FShowHint = true;
  TColor FColor = clNone;
  HBRUSH FBrush = nullptr;
  std::vector<TWinControl*> FChildren;

 private:
  friend LRESULT CALLBACK VclWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK VclSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool HandleParentMessage(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result);
};

// Makes one control of a form, as a line of a dialog template: the form's
// member Field owns it, it gets its designer name and hint, and it comes
// back (as the class made) for the lines that set it up further. The order
// of the calls is the tab order.
//   Make(Button1, new TButton(G, "+", 12, 364, 40, 28), "Button1", "Добавить");
template <class T, class C>
C* Make(std::unique_ptr<T>& Field, C* Ctl, const std::string& Name, const char* Hint = nullptr) {
  Field.reset(Ctl);
  Ctl->Name = Name;
  if (Hint) Ctl->Hint = Hint;
  return Ctl;
}

// A plain container window: forms, panels, group boxes.
extern const wchar_t* const VclWindowClass;
void RegisterVclClasses();
// The program's own icon (resource 1, the first of the file), or null.
HICON ProgramIcon(bool Small);

enum TBorderStyle { bsSizeable, bsDialog, bsSingle, bsToolWindow };
enum TFormStyle { fsNormal, fsStayOnTop };

class TForm : public TWinControl {
 public:
  // The window is created hidden; designed client size at 120 ppi.
  TForm(const std::string& ACaption, int DesignClientWidth, int DesignClientHeight,
        TBorderStyle ABorder = bsSizeable, TFormStyle AStyle = fsNormal, bool AMaximizeBox = true);
  ~TForm() override;

  TNotifyEvent OnCreate;
  TCloseEvent OnClose;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  void Show();
  void Hide();
  void Close();
  int ShowModal();
  bool Modal() const { return FModal; }
  int ModalResult = mrNone;
  void SetClientSize(int W, int H);
  void SetStayOnTop(bool V);
  void SetVisible(bool V) override;

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

  // Binds an event of a control (or of this form) to a handler of this form,
  // of the form class F it is: Bind(Button1->OnClick, &TForm1::Button1Click).
  // The handler takes the event's arguments, those after the sender, or none.
  template <class F, class H, class... A>
  void Bind(std::function<void(A...)>& Event, H F::*Handler) {
    F* Form = static_cast<F*>(this);
    Event = [Form, Handler](A... Args) { CallHandler(Form, Handler, std::forward<A>(Args)...); };
  }

  // Keyboard as in a dialog (FormKeys.cpp). The control that had the focus
  // last gets it back whenever the form is activated again.
  void NoteFocus(HWND H);
  bool RestoreFocus();
  // The controls Tab visits, in order (visible, enabled tab stops): each
  // container's children in the order they were made.
  std::vector<TWinControl*> TabList() const;
  void SelectNext(bool Forward);
  // After the control that held the focus (Was) was disabled or hidden:
  // once the handler that did it is done, the next control in tab order
  // that can take the focus gets it.
  void FocusPastLater(HWND Was);
  // Handles Tab, Enter, Esc, the arrows between controls and mnemonics for
  // a key message meant for a window of this form; true when it was used.
  bool DialogKey(const MSG& M);

 protected:
  // Runs OnCreate: derived forms call it at the end of their constructor.
  void DoCreate();

 public:
  // Gives every control with a hint its tooltip (done as the form shows).
  void UpdateHints();

 private:
  template <class F, class M, class S, class... A>
  static void CallHandler(F* Form, M Handler, S&& Sender, A&&... Args) {
    if constexpr (std::is_invocable_v<M, F*, S, A...>)
      (Form->*Handler)(std::forward<S>(Sender), std::forward<A>(Args)...);
    else if constexpr (std::is_invocable_v<M, F*, A...>)
      (Form->*Handler)(std::forward<A>(Args)...);
    else
      (Form->*Handler)();
  }
  bool HintNotify(NMHDR* N, LRESULT& Result);
  bool FModal = false;
  TBorderStyle FBorder = bsSizeable;
  HWND FActiveControl = nullptr;
  static constexpr UINT kFocusPastMsg = WM_APP + 0x51;
  void FocusPast();
  HWND FFocusWas = nullptr;
  bool FFocusPending = false;
  HWND FTooltip = nullptr;
  std::vector<HWND> FHinted;
  std::wstring FHintText;
};

// Puts the window in the middle of the screen (KeepTop: across only, at the
// height it has), never past the screen's top left corner.
void CenterOnScreen(TForm& F, bool KeepTop = false);

// While a box or dialog of the program is up: every other window of the
// program is disabled, its stay-on-top windows step down so that nothing of
// the program covers the box, and an hourglass gives way to the arrow. End
// (or the destructor) puts everything back.
class TModalScope {
 public:
  // Self: the box (stays enabled); Owner: a window the box's own loop
  // disables and enables again (a common dialog's owner), or null.
  explicit TModalScope(HWND Self, HWND Owner = nullptr);
  ~TModalScope() { End(); }
  TModalScope(const TModalScope&) = delete;
  TModalScope& operator=(const TModalScope&) = delete;
  void End();
  const std::vector<HWND>& Disabled() const { return FDisabled; }

 private:
  // Once the box (or a dialog's window) is about to be activated, whatever
  // stayed on top goes below it.
  static LRESULT CALLBACK WatchActivation(int Code, WPARAM W, LPARAM L);
  void StepBelow(HWND Box);
  static TModalScope* FInnermost;
  TModalScope* FOuter = nullptr;
  HHOOK FHook = nullptr;
  HWND FSelf, FOwner;
  std::vector<HWND> FDisabled, FSteppedDown;
  int FWaitDepth = 0;
  bool FEnded = false;
};

// The hourglass for the length of an operation over the whole text; the
// previous cursor comes back at the end, also when the operation throws.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  friend class TModalScope;
  static int FDepth;
  HCURSOR FPrevious;
};

// The form of a window (its top-level VCL form), or nullptr.
TForm* ParentFormOf(HWND H);

class TApplication {
 public:
  TForm* MainForm = nullptr;
  bool Terminated = false;
  std::string Title = "Cuemend";
  int HintColor = 0;

  void Initialize();
  void Run();
  void Terminate();
  // Handles the messages waiting now; returns false after WM_QUIT.
  bool ProcessMessages();
  // Shows the standard error box and goes on.
  void HandleException(const char* What);

  // Modeless tool windows whose keyboard IsDialogMessage handles.
  void RegisterDialogWindow(HWND H);
  void UnregisterDialogWindow(HWND H);
  // Shortcut dispatch before translation; each returns true when consumed.
  std::vector<std::function<bool(const MSG&)>> ShortCutHandlers;

  struct THintInfo {
    TObject* HintControl = nullptr;
    TColor HintColor = clInfoBk;
  };
  std::function<void(std::string& HintStr, bool& CanShow, THintInfo& Info)> OnShowHint;

  bool HandleMessage(MSG& M);

 private:
  std::vector<HWND> FDialogs;
};
extern TApplication Application;

// Runs F and turns any exception into the standard error box.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Application.HandleException(e.what());
  } catch (...) {
    Application.HandleException(nullptr);
  }
}
