// A form's controls made one line each: owned by the form's members, named,
// hinted, in tab order as made; events bound to the form's handlers reach
// them with the event's arguments (or none) as a click or a key gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "StdCtrls.h"

namespace {

class TDefaultButton : public TButton {
 public:
  using TButton::TButton;
};

class TMadeForm : public TForm {
 public:
  TMadeForm() : TForm("Поля", 300, 160, bsDialog) {
    TGroupBox* G = Make(GroupBox1, new TGroupBox(this, "Поле", 8, 8, 200, 80), "GroupBox1");
    Make(Edit1, new TEdit(G, 12, 24, 120, 24), "Edit1", "Что искать");
    TDefaultButton* Ok = Make(Button1, new TDefaultButton(this, "OK", 216, 12, 76, 28), "Button1");
    Make(Button2, new TButton(this, "Стоп", 216, 48, 76, 28), "Button2", "Остановить");
    Ok->SetDefault(true);
    Bind(Button1->OnClick, &TMadeForm::Button1Click);
    Bind(Button2->OnClick, &TMadeForm::Stop);
    Bind(Edit1->OnKeyPress, &TMadeForm::Edit1KeyPress);
    DoCreate();
  }

  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TEdit> Edit1;
  std::unique_ptr<TButton> Button1, Button2;

  std::vector<TObject*> Clicked;
  int Stops = 0;
  std::string Keys;

  void Button1Click(TObject* Sender) { Clicked.push_back(Sender); }
  void Stop() { ++Stops; }
  void Edit1KeyPress(TObject*, char& Key) {
    Keys += Key;
    if (Key == 'x') Key = 0;  // refused: the edit never sees it
  }
};

std::vector<std::string> TabNames(const TForm& F) {
  std::vector<std::string> Names;
  for (TWinControl* C : F.TabList()) Names.push_back(C->Name);
  return Names;
}

}  // namespace

TEST(VclMake, ControlsAreOwnedNamedHintedAndInTabOrderAsMade) {
  TMadeForm F;
  ASSERT_TRUE(F.Button1 && F.Edit1 && F.GroupBox1);
  EXPECT_NE(dynamic_cast<TDefaultButton*>(F.Button1.get()), nullptr);
  EXPECT_EQ(F.Edit1->Parent, F.GroupBox1.get());
  EXPECT_EQ(F.GroupBox1->Name, "GroupBox1");
  EXPECT_EQ(F.Edit1->Name, "Edit1");
  EXPECT_EQ(F.Edit1->Hint, "Что искать");
  EXPECT_EQ(F.Button1->Hint, "");
  EXPECT_EQ(F.Button2->Hint, "Остановить");
  F.Show();
  EXPECT_EQ(TabNames(F), (std::vector<std::string>{"Edit1", "Button1", "Button2"}));
  F.Hide();
}

TEST(VclMake, BoundHandlersGetTheSenderTheKeyOrNothing) {
  TMadeForm F;
  F.Show();
  SendMessageW(F.Button1->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(F.Clicked.size(), 1u);
  EXPECT_EQ(F.Clicked[0], F.Button1.get());
  SendMessageW(F.Button2->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(F.Stops, 1);
  EXPECT_EQ(F.Clicked.size(), 1u);

  F.Edit1->SetFocus();
  for (wchar_t c : {L'a', L'x', L'b'}) SendMessageW(F.Edit1->Handle(), WM_CHAR, c, 1);
  EXPECT_EQ(F.Keys, "axb");
  EXPECT_EQ(F.Edit1->Text(), "ab");

  // Enter in the field presses the default button, through the same binding.
  MSG M = {F.Edit1->Handle(), WM_KEYDOWN, VK_RETURN, 1};
  EXPECT_TRUE(F.DialogKey(M));
  ASSERT_EQ(F.Clicked.size(), 2u);
  EXPECT_EQ(F.Clicked[1], F.Button1.get());
  F.Hide();
}
