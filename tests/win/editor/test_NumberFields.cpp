// Every number field with an up-down, typed into as a person does: the
// whole value selected with Ctrl+A and cleared with BackSpace, then a new
// number typed; and a number past the range.
#include <functional>
#include <iterator>

#include "EditorFixture.h"
#include "GoFrmWin.h"
#include "KeyInput.h"
#include "MainOptWin.h"

namespace {

struct TField {
  const char* Name;
  std::function<void()> Show;  // makes the field's window and box visible
  std::function<TEdit*()> Edit;
  std::function<TUpDown*()> UpDown;
  const char* Min;       // what an emptied field shows
  const wchar_t* Typed;  // typed into the emptied field
  int TypedValue;
  const wchar_t* Over;  // typed over the selected value, passing the maximum
  const char* Max;
};

class NumberFields : public EditorTest {
 protected:
  void TearDown() override {
    if (GoForm) GoForm->Hide();
    if (MainOptForm1) MainOptForm1->Hide();
    EditorTest::TearDown();
  }
  static void SelectAllByKeys() {
    THeldKey ctrl(VK_CONTROL);
    PressKey('A');
  }
};

TEST_F(NumberFields, ACleanedFieldTakesTheNumberTypedNext) {
  TCuemendForm* F = CuemendForm;
  // An SRT text: the go-to window's block row is enabled.
  F->Memo1->SetText(
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nА\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nБ\r\n");
  auto op = [F](int Op) {
    return [F, Op] {
      F->SetOpPanelVisible(true);
      F->SetOperatePanel(Op, "");
      SetForegroundWindow(F->Handle());
    };
  };
  auto errBox = [F, op](TCheckBox* Check) {
    return [F, op, Check] {
      op(3)();
      if (!Check->Checked()) Check->SetChecked(true);
    };
  };
  auto goForm = [] {
    GoForm->setstart();
    GoForm->Show();
    SetForegroundWindow(GoForm->Handle());
  };
  auto options = [] {
    MainOptForm1->SetStart();
    MainOptForm1->Show();
    SetForegroundWindow(MainOptForm1->Handle());
  };
  const TField Fields[] = {
      {"go-to line", goForm, [] { return GoForm->Edit1.get(); }, [] { return GoForm->UpDown1.get(); }, "1",
       L"121500", 121500, L"9999999999", "2147483647"},
      {"go-to block", goForm, [] { return GoForm->Edit17.get(); }, [] { return GoForm->UpDown10.get(); }, "0",
       L"40000", 40000, L"2147483648", "2147483647"},
      {"editing box line", op(1), [F] { return F->Edit11.get(); }, [F] { return F->UpDown7.get(); }, "1",
       L"40000", 40000, L"9999999999", "2147483647"},
      {"editing box block", op(1), [F] { return F->Edit17.get(); }, [F] { return F->UpDown10.get(); }, "0",
       L"1234567", 1234567, L"3000000000", "2147483647"},
      {"range start", op(4), [F] { return F->Edit3.get(); }, [F] { return F->UpDown3.get(); }, "0", L"40000",
       40000, L"2147483648", "2147483647"},
      {"range end", op(5), [F] { return F->Edit4.get(); }, [F] { return F->UpDown4.get(); }, "0", L"124284",
       124284, L"9999999999", "2147483647"},
      {"shift seconds", op(4), [F] { return F->Edit1.get(); }, [F] { return F->UpDown1.get(); }, "0", L"12",
       12, L"40000", "32000"},
      {"shift milliseconds", op(4), [F] { return F->Edit2.get(); }, [F] { return F->UpDown2.get(); }, "0",
       L"243", 243, L"5000", "999"},
      {"stretch rate", op(5), [F] { return F->Edit5.get(); }, [F] { return F->UpDown5.get(); }, "0", L"24284",
       24284, L"30001", "30000"},
      {"error box shortest", errBox(F->CheckBox4.get()), [F] { return F->Edit6.get(); },
       [F] { return F->UpDown6.get(); }, "1", L"2428", 2428, L"20000", "10000"},
      {"error box longest", errBox(F->CheckBox12.get()), [F] { return F->Edit15.get(); },
       [F] { return F->UpDown13.get(); }, "1", L"12", 12, L"10001", "10000"},
      {"error box lines", errBox(F->CheckBox9.get()), [F] { return F->Edit13.get(); },
       [F] { return F->UpDown12.get(); }, "0", L"24284", 24284, L"40000", "32767"},
      {"options size", options, [] { return MainOptForm1->Edit2.get(); },
       [] { return MainOptForm1->UpDown1.get(); }, "1", L"2428", 2428, L"9000", "8000"},
  };
  for (const TField& C : Fields) {
    SCOPED_TRACE(C.Name);
    C.Show();
    Pump();
    TEdit* E = C.Edit();
    ASSERT_TRUE(E->CanFocus());
    E->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), E->Handle());

    SelectAllByKeys();
    PressKey(VK_BACK);
    EXPECT_EQ(E->Text(), C.Min);
    EXPECT_EQ(E->SelStart(), 0);
    EXPECT_EQ(E->SelLength(), (int)strlen(C.Min)) << "the minimum put in is selected";
    TypeText(C.Typed);
    EXPECT_EQ(E->Text(), FromWide(C.Typed, wcslen(C.Typed)));
    EXPECT_EQ(C.UpDown()->Position(), C.TypedValue);

    // Past the maximum: the maximum with the caret after it, where a
    // further digit changes nothing.
    SelectAllByKeys();
    TypeText(C.Over);
    EXPECT_EQ(E->Text(), C.Max);
    EXPECT_EQ(E->SelStart(), (int)strlen(C.Max));
    EXPECT_EQ(E->SelLength(), 0);
    TypeText(L"7");
    EXPECT_EQ(E->Text(), C.Max);
    EXPECT_EQ(C.UpDown()->Position(), atoi(C.Max));

    // A leading zero waits for the digits after it, also below a minimum
    // of 1; the value taken never leaves the range.
    SelectAllByKeys();
    TypeText(L"0");
    EXPECT_EQ(E->Text(), "0");
    EXPECT_EQ(E->SelStart(), 1);
    EXPECT_EQ(C.UpDown()->Position(), atoi(C.Min));
    TypeText(L"7");
    EXPECT_EQ(E->Text(), "07");
    EXPECT_EQ(C.UpDown()->Position(), 7);
  }
}

// A text of 48 000 lines: blocks numbered 30001 to 42000, four lines each.
static std::string LongText() {
  std::string T;
  for (int N = 30001; N <= 42000; ++N)
    T += std::to_string(N) + "\r\n00:00:01,000 --> 00:00:02,000\r\nтекст\r\n\r\n";
  return T;
}
static int BlockLine(int N) { return (N - 30001) * 4; }

// The line and block fields of the go-to window and of the editing box,
// typed into and confirmed with Enter, as a person does.
TEST_F(NumberFields, GoFieldsReachEveryLineAndBlockOfALongText) {
  TCuemendForm* F = CuemendForm;
  F->Memo1->SetText(LongText());
  ASSERT_EQ(F->Memo1->LineCount(), 48000);
  F->CheckBox10->SetChecked(true);  // "Ошибки" of the editing box
  GoForm->CheckBox5->SetChecked(true);
  GoForm->CheckBox2->SetChecked(false);
  GoForm->CheckBox4->SetChecked(false);
  auto caretLine = [F] { return F->Memo1->LineFromChar(F->Memo1->SelStart()); };
  auto goForm = [] {
    GoForm->setstart();
    GoForm->Show();
    SetForegroundWindow(GoForm->Handle());
  };
  auto editBox = [F] {
    F->SetOpPanelVisible(true);
    F->SetOperatePanel(1, "");
    SetForegroundWindow(F->Handle());
  };
  struct TRow {
    const wchar_t* Typed;
    const char* Shown;  // after Enter
    int Line;           // of the caret; -1: not moved, the reason told
  };
  const TRow LineRows[] = {
      {L"40000", "40000", 39999},  {L"32768", "32768", 32767}, {L"07", "7", 6}, {L"0", "1", 0},
      {L"048000", "48000", 47999}, {L"121500", "121500", -1},
  };
  const TRow BlockRows[] = {
      {L"40000", "40000", BlockLine(40000)},
      {L"041999", "41999", BlockLine(41999)},
      {L"32768", "32768", BlockLine(32768)},
      {L"30001", "30001", 0},
  };
  struct TField {
    const char* Name;
    std::function<void()> Show;
    TEdit* Edit;
    TUpDown* UpDown;
    const TRow* Rows;
    size_t RowCount;
    bool Line;
  } Fields[] = {
      {"go-to line", goForm, GoForm->Edit1.get(), GoForm->UpDown1.get(), LineRows, std::size(LineRows), true},
      {"go-to block", goForm, GoForm->Edit17.get(), GoForm->UpDown10.get(), BlockRows, std::size(BlockRows),
       false},
      {"editing box line", editBox, F->Edit11.get(), F->UpDown7.get(), LineRows, std::size(LineRows), true},
      {"editing box block", editBox, F->Edit17.get(), F->UpDown10.get(), BlockRows, std::size(BlockRows),
       false},
  };
  for (const TField& C : Fields) {
    SCOPED_TRACE(C.Name);
    C.Show();
    Pump();
    for (size_t I = 0; I < C.RowCount; ++I) {
      const TRow& R = C.Rows[I];
      SCOPED_TRACE(FromWide(R.Typed, wcslen(R.Typed)));
      const int Line1 = F->Memo1->LineIndex(1);
      F->Memo1->Select(Line1, Line1);
      C.Edit->SetFocus();
      Pump();
      ASSERT_EQ(GetFocus(), C.Edit->Handle());
      SelectAllByKeys();
      TypeText(R.Typed);
      EXPECT_EQ(C.Edit->Text(), FromWide(R.Typed, wcslen(R.Typed)));
      const size_t Told = Seam.Messages().size();
      Seam.Answer(mrOk);
      PressKey(VK_RETURN);
      Pump();
      EXPECT_EQ(C.Edit->Text(), R.Shown);
      if (R.Line >= 0) {
        EXPECT_EQ(caretLine(), R.Line);
        EXPECT_EQ(Seam.Messages().size(), Told);
        Seam.Answers.clear();
      } else {
        EXPECT_EQ(caretLine(), 1);
        ASSERT_EQ(Seam.Messages().size(), Told + 1);
        EXPECT_EQ(Seam.Messages().back().Text,
                  "Невозможно выполнить переход! Строки с заданной позицией (121500) не существует.");
      }
    }
    // The arrow keys and the up-down's own arrow step past 32767.
    C.Edit->SetFocus();
    SelectAllByKeys();
    TypeText(L"32767");
    PressKey(VK_UP);
    EXPECT_EQ(C.Edit->Text(), "32768");
    const HWND U = C.UpDown->Handle();
    RECT Rc;
    GetClientRect(U, &Rc);
    PostMessageW(U, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Rc.right / 2, 2));
    PostMessageW(U, WM_LBUTTONUP, 0, MAKELPARAM(Rc.right / 2, 2));
    Pump();
    EXPECT_EQ(C.Edit->Text(), "32769");
    EXPECT_EQ(C.UpDown->Position(), 32769);
    C.Edit->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(caretLine(), C.Line ? 32768 : BlockLine(32769));
  }
}

// Digits kept from a pasted text: the caret stands after them.
TEST_F(NumberFields, PastedTextKeepsItsDigitsWithTheCaretAfterThem) {
  TCuemendForm* F = CuemendForm;
  F->SetOpPanelVisible(true);
  F->SetOperatePanel(4, "");
  SetForegroundWindow(F->Handle());
  Pump();
  TEdit* E = F->Edit1.get();
  E->SetFocus();
  SelectAllByKeys();
  E->SetSelText("1a2");
  Pump();
  EXPECT_EQ(E->Text(), "12");
  EXPECT_EQ(E->SelStart(), 2);
  EXPECT_EQ(E->SelLength(), 0);
  TypeText(L"5");
  EXPECT_EQ(E->Text(), "125");
  EXPECT_EQ(F->UpDown1->Position(), 125);
  EXPECT_EQ(Seam.Beeps(), 1);
}

}  // namespace
