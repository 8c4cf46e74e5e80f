/*
 * Holds the edit-control routines shared by the windows. They cover scrolling and caret moves in
 * the editor memo, filters that keep numeric fields to digits, a length limit and the range of
 * their up-down, and layout and look helpers for child controls. They also hold the
 * find-and-replace steps used by the find rows and the replace window. The text rules themselves
 * come from the core helpers such as FilterDigitText, ClampIntText and FindInText; these routines
 * only read the controls, call those helpers and write the results back.
 */
#include "Sp_ProcsWin.h"

#include <typeinfo>

#include "Dialogs.h"
#include "MyStrUnit.h"
#include "OtherProcs.h"

#include "Sp_Procs.h"

int32_t ScrollToLine(TMemo* Memo, int32_t Line) {
  int32_t First = Memo->FirstVisibleLine();
  if (Line == First) return First;
  // EM_LINESCROLL scrolls by a relative count, so the difference from the current first line is
  // sent; the line is then read again.
  SendMessageW(Memo->Handle(), EM_LINESCROLL, 0, (LPARAM)(Line - First));
  return Memo->FirstVisibleLine();
}

void GoToLine(TMemo* Memo, int32_t Line) {
  int i = Memo->LineIndex(Line);
  // A negative index means the line does not exist, and nothing moves; otherwise the caret goes to
  // the line's start with an empty selection.
  if (i < 0) return;
  Memo->Select(i, i);
  ScrollToLine(Memo, Line);
}

bool IsLineVisible(TMemo* Memo, int32_t Line, int32_t First) {
  if (First < 0) First = Memo->FirstVisibleLine();
  // The lambda is the y position of line First+1's first character, or -1 when there is no such
  // line.
  return IsLineVisibleCalc(Line, First, Memo->ClientHeight(), [&] {
    int i = Memo->LineIndex(First + 1);
    if (i < 0) return (int32_t)-1;
    return (int32_t)SendMessageW(Memo->Handle(), EM_POSFROMCHAR, i, 0);
  });
}

void EnableEditWithUpDown(bool Enabled, TWinControl* Edit, TUpDown* UpDown) {
  // When the up-down has an associate, that control is enabled instead of Edit.
  TWinControl* Target = UpDown && UpDown->Associate() ? UpDown->Associate() : Edit;
  if (!Target) return;
  if (UpDown) UpDown->SetEnabled(Enabled);
  Target->SetEnabled(Enabled);
}

void FilterKeyPress(TCustomEdit* Edit, char& Key, int32_t MaxLen, int32_t) {
  int32_t len = (int32_t)Edit->Text().size();
  // FilterKeyChar may change Key through the reference; true means it refused the key and a beep
  // follows.
  if (FilterKeyChar(Key, len, Edit->SelLength(), MaxLen)) MessageBeepSp(0);
}

// Exactly these two classes: a control derived from them keeps its text.
static bool HasEditText(TWinControl* C) {
  // typeid of *C compares the exact dynamic type.
  return typeid(*C) == typeid(TEdit) || typeid(*C) == typeid(TComboBox);
}

void FilterCtrlText(int32_t MaxLen, TWinControl* Control) {
  if (!Control || !HasEditText(Control)) return;
  std::string New;
  // Returns true only when the text had to change; then the new text is written back with a beep.
  if (FilterDigitText(Control->Text(), MaxLen, New)) {
    Control->SetText(New);
    // Typing goes on after the digits kept, unless the change handler put
    // in a value of its own (and placed the caret itself).
    auto* E = dynamic_cast<TCustomEdit*>(Control);
    if (E && E->Text() == New) E->SetSelStart((int)New.size());
    MessageBeepSp(0);
  }
}

void FilterIntEdit(TWinControl* Edit, int32_t MaxLen, TUpDown* UpDown) {
  // Digits and length are fixed first, and only then is the value clamped into the up-down's
  // range.
  FilterCtrlText(MaxLen, Edit);
  if (!UpDown || !Edit) return;
  try {
    std::string New;
    const std::string Was = Edit->Text();
    // For example, with a maximum of 100, "250" becomes "100" with the caret after it.
    if (ClampIntText(Was, UpDown->Min(), UpDown->Max(), MaxLen, New)) {
      Edit->SetText(New);
      // An emptied field shows its minimum selected, so that the number
      // typed next replaces it; a number past a bound becomes the bound
      // with the caret after it, as typed.
      if (auto* E = dynamic_cast<TCustomEdit*>(Edit)) {
        if (Was.empty())
          E->SelectAll();
        else
          E->SetSelStart((int)New.size());
      }
    }
  } catch (...) {
    // Only tidies the text while it is typed: on failure it stays as typed.
  }
}

void SetGoField(TEdit* Edit, TUpDown* UpDown, TButton* RowButton) {
  UpDown->SetAssociate(Edit);
  Edit->EnterButton = RowButton;
}

void GoFieldKeyPress(TObject* Sender, char& Key) {
  // A sender that is not an edit is ignored.
  if (auto* E = dynamic_cast<TCustomEdit*>(Sender)) FilterKeyPress(E, Key, GoFieldDigits, 0);
}

void GoFieldChange(TEdit* Edit, TUpDown* UpDown) { FilterIntEdit(Edit, GoFieldDigits, UpDown); }

int32_t GoFieldValue(TUpDown* UpDown) {
  const int32_t V = UpDown->Position();
  TWinControl* E = UpDown->Associate();
  // Writing the position back is what makes the field show the number taken.
  if (E && E->Text() != std::to_string(V)) UpDown->SetPosition(V);
  return V;
}

void LimitEditLength(int32_t MaxLen, TWinControl* Control) {
  if (!Control || !HasEditText(Control)) return;
  std::string T = Control->Text();
  // False means the text was within MaxLen, so there is no write and no beep.
  if (!LimitTextLength(T, MaxLen)) return;
  Control->SetText(T);
  MessageBeepSp(0);
}

void ShowControlsBelow(TWinControl* Parent, bool Visible, int32_t MinTop) {
  if (!Parent) return;
  const auto& Kids = Parent->Controls();
  // The i-- > 0 form counts down from the last child and stops cleanly at zero children.
  for (size_t i = Kids.size(); i-- > 0;)
    if (Kids[i]->Top() >= MinTop) Kids[i]->SetVisible(Visible);
}

void EnableChildControls(TWinControl* Parent, bool Enabled) {
  if (!Parent) return;
  const auto& Kids = Parent->Controls();
  for (size_t i = Kids.size(); i-- > 0;) Kids[i]->SetEnabled(Enabled);
}

void ChainControlsRight(TWinControl* Anchor, TWinControl* C1, TWinControl* C2, TWinControl* C3,
                        TWinControl* C4) {
  if (!Anchor || !C1) return;
  TWinControl* Chain[] = {C1, C2, C3, C4};
  TCtrlRect R[5];
  // R[0] holds the anchor and R[1..n] the chain up to its first null. For example, C1 and C2 with
  // a null C3 give n = 2, and only R[1] and R[2] are passed.
  R[0] = {Anchor->Left(), Anchor->Top(), Anchor->Width(), Anchor->Height()};
  int n = 0;
  while (n < 4 && Chain[n]) {
    R[n + 1] = {Chain[n]->Left(), Chain[n]->Top(), Chain[n]->Width(), Chain[n]->Height()};
    ++n;
  }
  ChainRectsRight(&R[0], &R[1], n > 1 ? &R[2] : nullptr, n > 2 ? &R[3] : nullptr, n > 3 ? &R[4] : nullptr);
  for (int i = 0; i < n; ++i) Chain[i]->SetLeft(R[i + 1].Left);
}

void SetLinkLook(TWinControl* Control, bool Active) {
  if (!Control) return;
  TLinkLook Look;
  // LinkLookChange returns false when the control already has the wanted look, which skips the
  // writes and the repaint.
  if (!LinkLookChange(Active, (Control->Font.Style() & fsBold) != 0, (int32_t)Control->Font.Color(), Look))
    return;
  Control->Font.SetColor((TColor)Look.Color);
  // The style becomes bold or nothing, so any other style bits are cleared.
  Control->Font.SetStyle(Look.Bold ? (unsigned)fsBold : 0u);
  Control->Cursor = Look.HandCursor ? crHandPoint : crDefault;
  // Only a control that already has a window is repainted.
  if (Control->Handle()) InvalidateRect(Control->Handle(), nullptr, TRUE);
}

int MessageBoxOfKind(const std::string& Text, uint8_t Kind) {
  // Kind is cast straight to TMsgDlgType, so its numbering must follow that type's order.
  return MessageDlg(Text, (TMsgDlgType)Kind, mbOKButton);
}

void FindInEdit(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& FindText,
                bool FromEdge) {
  if (!Edit) return;
  int32_t Found = -1;
  // Beeps, then asks; it returns true only for Yes.
  auto Ask = [](const std::string& Text, bool Question) {
    MessageBeepSp(0);
    return MessageDlg(Text, mtInformation, Question ? mbYesNo : mbOKButton) == mrYes;
  };
  // Forwards the next match mostly lies near: a stretch after the selection
  // is read first, the whole text only when that stretch holds none.
  if (Forward && !FromEdge && TrimRightLen(FindText) != 0) {
    const int From = Edit->SelStart() + Edit->SelLength();
    // The stretch runs for 65536 characters plus the pattern's length, so a match that starts near
    // its end is still whole. For example, From 100 with a 3-character pattern reads 100..65639.
    const std::string Near = Edit->TextRange(From, From + 65536 + (int)FindText.size());
    const int32_t Q = CaseSensitive ? PosFrom(FindText, Near, 1) : PosText(FindText, Near, 1);
    // The position is 1-based: Q 5 with From 100 selects from 104.
    if (Q > 0) Found = From + Q - 1;
  }
  // When nothing is found near, the whole text is searched; if FindInText returns false, the
  // selection stays as it was.
  if (Found < 0 && !FindInText(Edit->Text(), Edit->SelStart(), Edit->SelLength(), Forward, CaseSensitive,
                               FindText, FromEdge, Ask, Found))
    return;
  Edit->Select(Found, Found + (int)FindText.size());
  // EM_SCROLLCARET scrolls the new selection into view.
  SendMessageW(Edit->Handle(), EM_SCROLLCARET, 0, 0);
}

void FindStepInEdit(TCustomEdit* Edit, int32_t TextLen, bool Forward, bool CaseSensitive,
                    const std::string& FindText, bool FromEdge, const std::function<void()>& Done) {
  // For example, a 4-character pattern in a 3-character text is not searched, and Done does not
  // run.
  if ((int32_t)FindText.size() > TextLen) return;
  FindInEdit(Edit, Forward, CaseSensitive, FindText, FromEdge);
  if (Done) Done();
}

void ReplaceThenFind(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& What,
                     const std::string& With, const std::function<void()>& BeforeReplace,
                     const std::function<void()>& FindNext) {
  if (What.empty()) {
    MessageBeepSp(0);
    return;
  }
  // Only a selection equal to What in length and by SameStrCase is replaced; otherwise the call
  // only finds the next match.
  if (Edit->SelLength() == (int)What.size() && SameStrCase(Edit->SelText(), What, CaseSensitive)) {
    // The start is taken before SetSelText moves the selection.
    const int P = Edit->SelStart();
    if (BeforeReplace) BeforeReplace();
    Edit->SetSelText(With, true);
    // Upwards the inserted text stays selected, so the next search starts
    // strictly before it: a replacement that contains the pattern ("a" by
    // "ab") is never found again.
    if (!Forward) Edit->Select(P, P + (int)With.size());
  }
  FindNext();
}
