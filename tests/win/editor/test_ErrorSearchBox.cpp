#include <gtest/gtest.h>

#include <cctype>

#include "EditorFixture.h"
#include "KeyInput.h"
#include "Unit1FndErr.h"
#include "Sp_ProcsWin.h"

namespace {

class PanelTest : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  void ChooseFindErr() {
    ASSERT_EQ(F()->ComboBox1->Item(3), "Поиск ошибок");
    F()->ComboBox1->SetItemIndex(3);
    Pump();
  }
  int CaretLine() {
    TCaretPos P;
    GetCaretLineCol(F()->Memo1.get(), P);
    return P.Y;
  }
  // Moves the caret as a click would and lets the key release refresh.
  void CaretTo(int Pos) {
    F()->Memo1->Select(Pos, Pos);
    PostMessageW(F()->Memo1->Handle(), WM_KEYUP, VK_RIGHT, 0xC0000001);
    Pump();
  }
};

using ErrorSearchBox = PanelTest;

// Three errors of different kinds, each found once with its exact text.
TEST_F(ErrorSearchBox, FromTheStartThenNextTwiceGivesTheThreeErrorsAndTheEnd) {
  const char* text =
      "1\r\n00:00:01,000 --> 00:00:01,200\r\na\r\n\r\n"
      "2\r\n00:00:05,000 --> 00:00:06,000\r\nb\r\n\r\n"
      "3\r\n00:00:05,500 --> 00:00:07,000\r\nc\r\n\r\n"
      "stray\r\n\r\n"
      "4\r\n00:00:10,000 --> 00:00:12,000\r\nd";
  F()->Memo1->SetText(text);
  ChooseFindErr();
  ASSERT_TRUE(F()->GroupBox3->Visible());
  ASSERT_TRUE(F()->Button5->Enabled());
  EXPECT_FALSE(F()->Button12->Enabled());

  struct Step {
    TButton* Button;
    const char* Text;
    int Line;
  } steps[] = {
      {F()->Button5.get(),
       "Ошибка! Строка 2 Блок №1. Слишком маленький промежуток между начальным и конечным временем блока. "
       "Промежуток составляет всего 200 миллисекунд.",
       1},
      {F()->Button12.get(),
       "Ошибка! Строка 10 Блок №3. Начальное время блока меньше конечного времени предыдущего блока.", 9},
      {F()->Button12.get(), "Ошибка! Строка 13. Нарушение структуры субтитров. Текст вне блоков.", 12},
  };
  for (auto& s : steps) {
    Seam.Answer(mrOk);
    Seam.Asked.clear();
    s.Button->Click();
    Pump();
    ASSERT_EQ(Seam.Messages().size(), 1u) << s.Text;
    EXPECT_EQ(Seam.Messages()[0].Text, s.Text);
    EXPECT_EQ(Seam.Messages()[0].DlgType, mtError);
    EXPECT_EQ(CaretLine(), s.Line) << s.Text;
    EXPECT_EQ(F()->Memo1->SelLength(), 0);
    EXPECT_TRUE(F()->Button12->Enabled());
  }
  // The status bar followed the caret to the last error's line.
  EXPECT_EQ(F()->StatusBar1->PanelText(0), "13/1");

  Seam.Answer(mrOk);
  Seam.Asked.clear();
  F()->Button12->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Сканирование завершено. Новых ошибок не найдено. Пропущено ошибок: 3.");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtInformation);
  EXPECT_FALSE(F()->Button12->Enabled());
}

// The handlers that reach the scanner do nothing harmful while it is gone.
TEST_F(ErrorSearchBox, HandlersAreSafeWithoutTheScanner) {
  F()->Memo1->SetText("1\r\n2\r\n");
  TFindErr* Keep = FindErr;
  FindErr = nullptr;
  F()->CheckBox4->SetChecked(false);
  F()->Edit6->SetText("77");
  F()->Button5->Click();
  F()->Button12->Click();
  F()->Button13->Click();
  F()->SetFindErrButs(true);
  FindErr = Keep;
  EXPECT_TRUE(Seam.Messages().empty());
  EXPECT_FALSE(F()->Edit6->Enabled());
}

TEST_F(ErrorSearchBox, ButtonsFollowTheCriteriaAndTheText) {
  ChooseFindErr();
  EXPECT_FALSE(F()->Button5->Enabled()) << "an empty text";
  F()->Memo1->SetText("a\r\nb\r\nc");
  CaretTo(0);
  EXPECT_TRUE(F()->Button5->Enabled());
  EXPECT_FALSE(F()->Button13->Enabled()) << "the first line";
  CaretTo(4);
  EXPECT_TRUE(F()->Button13->Enabled());
  // Only "Спец символы" with blanks in its list: nothing to search for.
  for (TCheckBox* C : {F()->CheckBox4.get(), F()->CheckBox5.get(), F()->CheckBox11.get()})
    C->SetChecked(false);
  F()->CheckBox14->SetChecked(true);
  F()->Edit14->SetText("  ");
  EXPECT_FALSE(F()->Button5->Enabled());
  F()->Edit14->SetText(" # ");
  EXPECT_TRUE(F()->Button5->Enabled());
  F()->CheckBox14->SetChecked(false);
  EXPECT_FALSE(F()->Edit14->Enabled());
}

TEST_F(ErrorSearchBox, NumberEditsFilterAndClamp) {
  struct Case {
    TEdit* Edit;
    std::wstring Typed;
    const char* Shown;
  } cases[] = {
      {F()->Edit6.get(), L"123456", "10000"},  // five digits kept, then clamped
      {F()->Edit15.get(), L"7x", "7"},
      {F()->Edit13.get(), L"99999", "32767"},
  };
  for (auto& c : cases) {
    c.Edit->SetText("");
    c.Edit->SetFocus();
    SendMessageW(c.Edit->Handle(), EM_SETSEL, 0, -1);
    Type(c.Edit->Handle(), c.Typed);
    EXPECT_EQ(c.Edit->Text(), c.Shown);
  }
  F()->Edit6->SetText("");
  EXPECT_EQ(F()->Edit6->Text(), "1") << "an empty edit takes the minimum";
  EXPECT_EQ(F()->UpDown6->Position(), 1);
}

// The limit typed into a field is the one the scan applies: 123456 shows
// as the range's top 10000, and a block of 5 s is then too short.
TEST_F(ErrorSearchBox, TheTypedLimitIsTheOneTheScanUses) {
  F()->Memo1->SetText(
      "1\r\n00:00:01,000 --> 00:00:06,000\r\na\r\n\r\n2\r\n00:00:07,000 --> 00:00:19,000\r\nb\r\n");
  ChooseFindErr();
  F()->Edit6->SetFocus();
  SendMessageW(F()->Edit6->Handle(), EM_SETSEL, 0, -1);
  Type(F()->Edit6->Handle(), L"123456");
  ASSERT_EQ(F()->Edit6->Text(), "10000");
  Seam.Asked.clear();
  Seam.Answer(mrOk);
  SendMessageW(F()->Button5->Handle(), BM_CLICK, 0, 0);
  Pump();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(
      Seam.Messages()[0].Text,
      "Ошибка! Строка 2 Блок №1. Слишком маленький промежуток между начальным и конечным временем блока. "
      "Промежуток составляет всего 5000 миллисекунд.");
}

// Criteria changed by keys between two ">" presses are the ones the next
// press applies: a new forbidden list typed in, then the box unticked.
TEST_F(ErrorSearchBox, CriteriaTypedBetweenTwoNextPressesAreApplied) {
  F()->Memo1->SetText(
      "1\r\n00:00:01,000 --> 00:00:02,000\r\na{b\r\n\r\n"
      "2\r\n00:00:03,000 --> 00:00:04,000\r\nc#d\r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\ne#f\r\n");
  ChooseFindErr();
  auto Press = [&](TButton* B) {
    Seam.Answer(mrOk);
    Seam.Asked.clear();
    SendMessageW(B->Handle(), BM_CLICK, 0, 0);
    Pump();
    return Seam.Messages().size() == 1 ? Seam.Messages()[0].Text : std::string("<not one message>");
  };
  F()->CheckBox14->SetFocus();
  PressKey(VK_SPACE);
  ASSERT_TRUE(F()->CheckBox14->Checked());
  EXPECT_EQ(Press(F()->Button5.get()),
            "Ошибка! Строка 3 Блок №1. В тексте найден запрещённый вами символ \"{\".");

  F()->Edit14->SetFocus();
  SendMessageW(F()->Edit14->Handle(), EM_SETSEL, 0, -1);
  TypeText(L"#");
  ASSERT_EQ(F()->Edit14->Text(), "#");
  EXPECT_EQ(Press(F()->Button12.get()),
            "Ошибка! Строка 7 Блок №2. В тексте найден запрещённый вами символ \"#\".");

  F()->CheckBox14->SetFocus();
  PressKey(VK_SPACE);
  ASSERT_FALSE(F()->CheckBox14->Checked());
  EXPECT_EQ(Press(F()->Button12.get()),
            "Сканирование завершено. Новых ошибок не найдено. Пропущено ошибок: 2.");
}

using StatusBarTest = PanelTest;

TEST_F(StatusBarTest, PanelsFollowTheCaret) {
  F()->Memo1->SetText(
      "6\r\n00:00:58,000 --> 00:01:00,000\r\nx\r\n\r\n"
      "7\r\n00:01:02,500 --> 00:01:04,000\r\nl1\r\nl2\r\nl3\r\nl4\r\n");
  struct Case {
    int Line, Col;
    const char *Pos, *Block, *Time;
  } cases[] = {
      {0, 0, "1/1", "Блок №: 6", "Время: 0:00:58"},
      {5, 3, "6/4", "Блок №: 7", "Время: 0:01:02"},  // on the time line
      {8, 1, "9/2", "Блок №: 7", "Время: 0:01:02"},  // third text line
      {9, 0, "10/1", "", ""},                        // fourth text line: too far
  };
  for (auto& c : cases) {
    CaretTo(F()->Memo1->LineIndex(c.Line) + c.Col);
    EXPECT_EQ(F()->StatusBar1->PanelText(0), c.Pos) << c.Line;
    EXPECT_EQ(F()->StatusBar1->PanelText(1), c.Block) << c.Line;
    EXPECT_EQ(F()->StatusBar1->PanelText(2), c.Time) << c.Line;
    EXPECT_EQ(F()->StatusBar1->PanelText(3), "");
  }
}

// A selection made backwards over lines: line and column of its end.
TEST_F(StatusBarTest, TheColumnComesFromTheSelectionEnd) {
  F()->Memo1->SetText("abcdef\r\nxy\r\n");
  F()->Memo1->Select(10, 2);  // anchor on line 2, caret on line 1
  TCaretPos P;
  GetCaretLineCol(F()->Memo1.get(), P);
  EXPECT_EQ(P.Y, 1);
  EXPECT_EQ(P.X, 2);
}

// Line and column of the selection end as the control gives them.
TEST_F(StatusBarTest, CaretLineAndColumnOfTheSelectionEnd) {
  struct Case {
    const char* Text;
    int SelStart, SelEnd;
    int32_t X, Y;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"ab\r\ncd", 2, 2, 2, 0},
      {"ab\r\ncd", 3, 3, 3, 0},  // between CR and LF
      {"ab\r\ncd", 4, 4, 0, 1},
      {"ab\r\ncd", 6, 6, 2, 1},
      {"ab\r\ncd", 99, 99, 2, 1},  // clamped to the end
      // a selection from line 0 to line 2: the end's own column, not the
      // distance from the start line's first character
      {"ab\r\ncd\r\nef", 0, 9, 1, 2},
      {"\r\n\r\n", 4, 4, 0, 2},
  };
  for (const Case& c : cases) {
    F()->Memo1->SetText(c.Text);
    F()->Memo1->Select(c.SelStart, c.SelEnd);
    TCaretPos P{-7, -7};
    GetCaretLineCol(F()->Memo1.get(), P);
    EXPECT_EQ(P.X, c.X) << c.Text << " " << c.SelEnd;
    EXPECT_EQ(P.Y, c.Y) << c.Text << " " << c.SelEnd;
  }
}

// The whole refresh: the caret at the selection's end, with the line copy
// stale (read around the caret) and current.
TEST_F(StatusBarTest, PanelsOfTheSelectionEndAndOfAnEmptyText) {
  const std::string S = "\r\n7\r\n00:01:02,500 --> 00:01:04,000\r\nHello\r\n";
  for (bool Current : {false, true}) {
    F()->Memo1->SetText(S);
    if (Current) TTextReadBracket B(TextWork);
    ASSERT_EQ(TextWork.TextLinesStale, !Current);
    F()->Memo1->Select(2, (int)S.find("llo"));
    PostMessageW(F()->Memo1->Handle(), WM_KEYUP, VK_RIGHT, 0xC0000001);
    Pump();
    EXPECT_EQ(F()->StatusBar1->PanelText(0), "4/3") << Current;
    EXPECT_EQ(F()->StatusBar1->PanelText(1), "Блок №: 7") << Current;
    EXPECT_EQ(F()->StatusBar1->PanelText(2), "Время: 0:01:02") << Current;

    F()->Memo1->SetText("");
    if (Current) TTextReadBracket B(TextWork);
    CaretTo(0);
    EXPECT_EQ(F()->StatusBar1->PanelText(0), "1/1") << Current;
    EXPECT_EQ(F()->StatusBar1->PanelText(1), "") << Current;
    EXPECT_EQ(F()->StatusBar1->PanelText(2), "") << Current;
  }
}

// A text changed inside a bracket shows once the bracket closes.
TEST_F(StatusBarTest, ChangeInsideABracketRefreshesAfterIt) {
  F()->Memo1->SetText("x\r\n");
  BeginTextWork();
  F()->Memo1->SetText("7\r\n00:00:03,000 --> 00:00:04,000\r\nz\r\n");
  F()->Memo1->Select(0, 0);
  EndTextWork();
  EXPECT_EQ(F()->StatusBar1->PanelText(1), "Блок №: 7");
  EXPECT_EQ(F()->StatusBar1->PanelText(2), "Время: 0:00:03");
}

using OperationsPanel = PanelTest;

TEST_F(OperationsPanel, TheChooserShowsExactlyTheChosenBox) {
  ASSERT_EQ(F()->ComboBox1->ItemCount(), 7);
  EXPECT_EQ(F()->ComboBox1->Item(0), "Нет операции");
  EXPECT_EQ(F()->ComboBox1->ItemIndex(), 0);
  EXPECT_FALSE(F()->GroupBox3->Visible());
  EXPECT_EQ(F()->Panel5->Height(), F()->Label5->Top());
  ChooseFindErr();
  EXPECT_TRUE(F()->GroupBox3->Visible());
  EXPECT_FALSE(F()->Edit3->Visible()) << "no block range for this box";
  EXPECT_EQ(F()->GroupBox3->Top(), F()->Label5->Top());
  EXPECT_EQ(F()->Panel5->Height(), F()->GroupBox3->Top() + F()->GroupBox3->Height() + F()->ComboBox1->Top());
  F()->ComboBox1->SetItemIndex(0);
  EXPECT_FALSE(F()->GroupBox3->Visible());
  // A stored index beyond the list, with the chooser not in use.
  F()->ComboBox1->Tag = -2;
  F()->SetOperatePanel(9, "");
  EXPECT_EQ(F()->ComboBox1->ItemIndex(), 0);
  F()->SetOperatePanel(3, "");
  EXPECT_EQ(F()->ComboBox1->ItemIndex(), 3);
  EXPECT_TRUE(F()->GroupBox3->Visible());
  F()->SetOpPanelVisible(false);
  EXPECT_FALSE(F()->Panel1->Visible());
  EXPECT_GT(F()->Panel2->Width(), F()->ClientWidth() - 5) << "the text takes the room";
  F()->SetOpPanelVisible(true);
  EXPECT_TRUE(F()->Panel1->Visible());
}

TEST_F(OperationsPanel, RangeEditsFilterKeysAndClamp) {
  F()->SetDiapEdits(true, nullptr);
  ASSERT_TRUE(F()->Edit3->Visible());
  for (TEdit* E : {F()->Edit3.get(), F()->Edit4.get()}) {
    E->SetFocus();
    SendMessageW(E->Handle(), EM_SETSEL, 0, -1);
    Type(E->Handle(), L"40000");
    EXPECT_EQ(E->Text(), "40000");
    SendMessageW(E->Handle(), EM_SETSEL, 0, -1);
    Type(E->Handle(), L"99999999999");
    EXPECT_EQ(E->Text(), "2147483647");
    Seam.Asked.clear();
    Type(E->Handle(), L"a");
    EXPECT_EQ(E->Text(), "2147483647");
    EXPECT_EQ(Seam.Beeps(), 1) << "a refused key beeps";
    E->SetText("");
    EXPECT_EQ(E->Text(), "0");
  }
  EXPECT_EQ(F()->UpDown3->Position(), 0);
}

}  // namespace
