#include "Sp_ProcsWin.h"

#include <typeinfo>

#include "Dialogs.h"
#include "Sp_Procs.h"

int32_t ScrollToLine(TMemo* Memo, int32_t Line) {
  int32_t First = Memo->FirstVisibleLine();
  if (Line == First) return First;
  SendMessageW(Memo->Handle(), EM_LINESCROLL, 0, (LPARAM)(Line - First));
  return Memo->FirstVisibleLine();
}

void GoToLine(TMemo* Memo, int32_t Line) {
  int i = Memo->LineIndex(Line);
  if (i < 0) return;
  Memo->Select(i, i);
  ScrollToLine(Memo, Line);
}

bool IsLineVisible(TMemo* Memo, int32_t Line, int32_t First) {
  if (First < 0) First = Memo->FirstVisibleLine();
  return IsLineVisibleCalc(Line, First, Memo->ClientHeight(), [&] {
    int i = Memo->LineIndex(First + 1);
    if (i < 0) return (int32_t)-1;
    return (int32_t)SendMessageW(Memo->Handle(), EM_POSFROMCHAR, i, 0);
  });
}

void EnableEditWithUpDown(bool Enabled, TWinControl* Edit, TUpDown* UpDown) {
  TWinControl* Target = UpDown && UpDown->Associate() ? UpDown->Associate() : Edit;
  if (!Target) return;
  if (UpDown) UpDown->SetEnabled(Enabled);
  Target->SetEnabled(Enabled);
}

void FilterKeyPress(TCustomEdit* Edit, char& Key, int32_t MaxLen, int32_t) {
  int32_t len = (int32_t)Edit->Text().size();
  if (FilterKeyChar(Key, len, Edit->SelLength(), MaxLen)) MessageBeepSp(0);
}

// Exactly these two classes: a control derived from them keeps its text.
static bool HasEditText(TWinControl* C) {
  return typeid(*C) == typeid(TEdit) || typeid(*C) == typeid(TComboBox);
}

void FilterCtrlText(int32_t MaxLen, TWinControl* Control) {
  if (!Control || !HasEditText(Control)) return;
  std::string New;
  if (FilterDigitText(Control->Text(), MaxLen, New)) {
    Control->SetText(New);
    MessageBeepSp(0);
  }
}

void FilterIntEdit(TWinControl* Edit, int32_t MaxLen, TUpDown* UpDown) {
  FilterCtrlText(MaxLen, Edit);
  if (!UpDown || !Edit) return;
  try {
    std::string New;
    if (ClampIntText(Edit->Text(), UpDown->Min(), UpDown->Max(), New)) Edit->SetText(New);
  } catch (...) {
  }
}

int MessageBoxOfKind(const std::string& Text, uint8_t Kind) {
  return MessageDlg(Text, (TMsgDlgType)Kind, mbOKButton);
}

void FindInEdit(TCustomEdit* Edit, bool Forward, bool CaseSensitive, const std::string& FindText,
                bool FromEdge) {
  if (!Edit) return;
  int32_t Found = -1;
  auto Ask = [](const std::string& Text, bool Question) {
    MessageBeepSp(0);
    return MessageDlg(Text, mtInformation, Question ? mbYesNo : mbOKButton) == mrYes;
  };
  if (!FindInText(Edit->Text(), Edit->SelStart(), Edit->SelLength(), Forward, CaseSensitive,
                  FindText, FromEdge, Ask, Found))
    return;
  Edit->Select(Found, Found + (int)FindText.size());
  SendMessageW(Edit->Handle(), EM_SCROLLCARET, 0, 0);
}
