// Standard controls over the Win32 classes.
#pragma once
#include "Controls.h"

class TLabel : public TWinControl {
 public:
  TLabel(TWinControl* AParent, const std::string& ACaption, int L, int T, int W = 0, int H = 0);
  // A label sized to its caption.
  void AutoSize();
  void SetText(const std::string& S) override;
  void CommandNotify(WORD Code) override;
  bool AutoSizeOn = true;
};

class TButton : public TWinControl {
 public:
  TButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H);
  int ModalResult = mrNone;
  // Esc presses the form's cancel button, Enter its default one.
  bool Cancel = false;
  bool Default() const;
  void SetDefault(bool V);
  void Click();
  void CommandNotify(WORD Code) override;
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 protected:
  TButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H, DWORD Style);
};

// A push button drawn by the program: an optional picture left of its
// caption, the caption in the font's colour (a plain push button ignores it).
class TBitBtn : public TButton {
 public:
  TBitBtn(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H);
  // Paints the picture into the square given (its size follows the font).
  std::function<void(HDC, const RECT&, bool Enabled)> PaintGlyph;
  // The picture's width and the gap after it, at the button's font (0
  // without a picture).
  int GlyphWidth();
  bool DrawItem(const DRAWITEMSTRUCT& D) override;

 private:
  static int GlyphSize(HDC Dc);
};

class TCheckBox : public TWinControl {
 public:
  TCheckBox(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H);
  bool Checked() const;
  // Fires OnClick when the state changes, as a click would.
  void SetChecked(bool V);
  void CommandNotify(WORD Code) override;
};

class TRadioButton : public TWinControl {
 public:
  TRadioButton(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H);
  bool Checked() const;
  void SetChecked(bool V);
  void CommandNotify(WORD Code) override;
};

class TCustomEdit : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // The window goes only in the base's destructor, where this class's
  // handling of its last message no longer runs: the buffer goes back here.
  ~TCustomEdit() override { GiveBackBuffer(); }
  TNotifyEvent OnChange;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // A multi-line edit's text is read where the control keeps it.
  std::string Text() const override;
  // The same into S, whose memory is reused.
  void TextInto(std::string& S) const;
  void SetText(const std::string& S) override;
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int V);
  void Select(int Start, int End);
  // Reads only the selected characters.
  std::string SelText() const;
  // The characters From..To (0-based, To excluded, both cut to the text).
  std::string TextRange(int From, int To) const;
  // Replaces the selection as one undoable step.
  void SetSelText(const std::string& S, bool CanUndo = true);
  bool ReadOnly() const;
  void SetReadOnly(bool V);
  bool Modified() const;
  int MaxLength() const;
  bool CanUndo() const;
  void Undo();
  void ClearUndo();
  void SelectAll() { Select(0, -1); }
  void ClearSelection();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  // Line updates are not painted while a bracket is open.
  void BeginUpdate();
  void EndUpdate();

  void CommandNotify(WORD Code) override;
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 protected:
  int FChangeSuppressed = 0;
  // The UTF-16 form of a text to give the control, in a buffer kept between
  // operations: a large text is not converted into fresh memory each time.
  const wchar_t* WideOf(const std::string& S);

 private:
  // Calls Read with the control's text: in place where it lends its buffer
  // (a multi-line edit), else copied into the kept buffer. A lent buffer is
  // looked at up to Max characters only.
  template <class F>
  void ReadOwnText(F&& Read, size_t Max = SIZE_MAX) const;
  // Hands the control a buffer of its own again before it goes: the one it
  // lent is the program's to free.
  void GiveBackBuffer();
  int FUpdateDepth = 0;
  mutable bool FLent = false;
  mutable std::wstring FWide;
};

class TEdit : public TCustomEdit {
 public:
  TEdit(TWinControl* AParent, int L, int T, int W, int H, const std::string& AText = "");
};

class TMemo : public TCustomEdit {
 public:
  TMemo(TWinControl* AParent, int L, int T, int W, int H, bool WordWrap = false);
  // Sets the whole text; fires OnChange once (Win32 sends none for this).
  void SetText(const std::string& S) override;
  // Clears without a change event.
  void ClearRaw();
  int LineCount() const;  // the control's own count
  int LineIndex(int Line) const;
  int LineFromChar(int Pos) const;
  int LineLength(int Line) const;
  std::string Line(int Index) const;
  int FirstVisibleLine() const;
  void ScrollCaret();
};

class TPanel : public TWinControl {
 public:
  TPanel(TWinControl* AParent, int L, int T, int W, int H);
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TWinControl* AParent, const std::string& ACaption, int L, int T, int W, int H);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;
  void SetDoubleBuffered(bool V);
};

class TComboBox : public TWinControl {
 public:
  // DropDownList: choices only; otherwise an editable drop-down.
  TComboBox(TWinControl* AParent, int L, int T, int W, int H, bool DropDownList);
  TNotifyEvent OnChange;
  void AddItem(const std::string& S);
  int ItemCount() const;
  std::string Item(int I) const;
  int ItemIndex() const;
  // Fires OnChange when the index changes.
  void SetItemIndex(int I);
  void CommandNotify(WORD Code) override;
};
