// The keyboard of the main window and its boxes, driven by keys posted to
// the focused window and run through the program's message loop: the focus
// after dialogs and message boxes, Tab order, Enter, Esc, Alt+letter.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "EditorFixture.h"
#include "KeyInput.h"
#include "MainOptWin.h"

namespace {

struct TBoxKey {
  UINT Msg;  // WM_KEYDOWN (a press and release) or WM_SYSCHAR
  WPARAM Key;
};
// Presses the keys once the box is up and holds the focus (inside its modal
// loop), one at a time, each at the window that has the focus then.
void PressBoxKeys(std::deque<TBoxKey> Keys, std::function<bool()> Ready) {
  if (Keys.empty()) return;
  WhileModal(
      [Keys, Ready]() mutable {
        const TBoxKey k = Keys.front();
        Keys.pop_front();
        if (k.Msg == WM_KEYDOWN)
          PostKey((WORD)k.Key);
        else
          PostMessageW(GetFocus(), k.Msg, k.Key, 0x20000001);
        PressBoxKeys(std::move(Keys), std::move(Ready));
      },
      Ready);
}

// Answers from a script, but each file dialog takes the activation and the
// focus as the platform's modal dialogs do, and message boxes are the
// program's own windows, answered by keys.
class TDialogLikeSeam : public TScriptSeam {
 public:
  std::vector<TBoxKey> BoxKeys;
  bool RunFileDialog(TFileDialogRequest& R) override {
    HWND owner = GetActiveWindow();
    EnableWindow(owner, FALSE);
    HWND d = CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", L"dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                             10, 10, 200, 100, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(d);
    PumpKeys();
    bool ok = TScriptSeam::RunFileDialog(R);
    EnableWindow(owner, TRUE);
    DestroyWindow(d);
    PumpKeys();
    return ok;
  }
  int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int Def) override {
    Asked.push_back({"message", Kind, Buttons, Text});
    PressBoxKeys({BoxKeys.begin(), BoxKeys.end()}, NewWindowHasFocus());
    return TWin32Seam().MessageDlg(Text, Kind, Buttons, Def);
  }
};

class FormKeys : public EditorTest {
 public:
  TCuemendForm* F() { return CuemendForm; }
  HWND Memo() { return F()->Memo1->Handle(); }
  std::string FocusedName() {
    TWinControl* c = TWinControl::FromHandle(GetFocus());
    return c ? c->Name : "<none>";
  }
};

TEST_F(FormKeys, TypedKeysReachTheEditorAfterTheOpenDialog) {
  std::string dir = TestTempDir("FormKeysOpen");
  WriteBytes(dir + "a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nab\r\n");
  TDialogLikeSeam S;
  F()->Memo1->SetFocus();
  S.AnswerFile(dir + "a.srt");
  F()->N2Click(nullptr);
  Pump();
  ASSERT_EQ(F()->Memo1->Text(), "1\r\n00:00:01,000 --> 00:00:02,000\r\nab\r\n");
  EXPECT_EQ(GetFocus(), Memo());
  F()->Memo1->SetSelStart(0);
  TypeText(L"x");
  EXPECT_EQ(F()->Memo1->Text(), "x1\r\n00:00:01,000 --> 00:00:02,000\r\nab\r\n");
  SetSeam(&Seam);
}

// The save question answered by a key; the editor has the focus again and
// takes typing afterwards.
TEST_F(FormKeys, SaveQuestionByKeyThenTypingGoesToTheEditor) {
  struct TCase {
    const char* What;
    std::vector<TBoxKey> Keys;
    const char* Next;  // the dialog that follows the answer, or ""
  } cases[] = {
      {"Esc is Cancel", {{WM_KEYDOWN, VK_ESCAPE}}, ""},
      {"Enter is the default Yes", {{WM_KEYDOWN, VK_RETURN}}, "save"},
      {"Alt+Н is No", {{WM_SYSCHAR, 0x041D}}, "open"},
      {"Tab to No, then Enter", {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}}, "open"},
      {"Shift is not held: Tab twice is Cancel",
       {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}},
       ""},
  };
  for (const TCase& c : cases) {
    TDialogLikeSeam S;
    S.BoxKeys = c.Keys;
    if (*c.Next) S.AnswerCancel();
    F()->Memo1->SetFocus();
    F()->Memo1->SetText("abc");
    F()->Memo1->SetSelStart(3);
    F()->N2Click(nullptr);
    Pump();
    ASSERT_EQ(S.Asked.size(), *c.Next ? 2u : 1u) << c.What;
    EXPECT_EQ(S.Asked[0].Buttons, (unsigned)mbYesNoCancel) << c.What;
    if (*c.Next) {
      EXPECT_EQ(S.Asked[1].Kind, c.Next) << c.What;
    }
    EXPECT_EQ(GetFocus(), Memo()) << c.What;
    TypeText(L"d");
    EXPECT_EQ(F()->Memo1->Text(), "abcd") << c.What;
    TextModified = false;
  }
  SetSeam(&Seam);
}

// An ASS script with its styles and an embedded font, opened (converted)
// from the menu and saved from the menu with Enter at every box: the script
// stays as it was and the save dialog comes up proposing the .srt name.
TEST_F(FormKeys, EnterAtTheSaveQuestionKeepsTheAssFileItWasConvertedFrom) {
  std::string dir = TestTempDir("FormKeysAss");
  std::string ass =
      "[Script Info]\r\nTitle: Фильм\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\n\r\n"
      "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, Bold, Italic\r\n"
      "Style: Default,Lora,72,&H00FFFFFF,0,0\r\nStyle: Top,Lora,60,&H0000FFFF,-1,0\r\n\r\n"
      "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Привет\\Nмир\r\n"
      "Dialogue: 0,0:00:05.00,0:00:07.25,Top,,0,0,0,,{\\an8}Сверху\r\n"
      "Comment: 0,0:00:08.00,0:00:09.00,Default,,0,0,0,,заметка\r\n\r\n[Fonts]\r\nfontname: Lora_0.ttf\r\n";
  for (int i = 0; i < 2000; ++i) ass += "M!2-a=8%0$Q&&*D)B,V/4>T``M!2-a=8%0$Q&&*D)B,V/4>T``M!2-a=8%0$Q&\r\n";
  const std::string path = dir + "x.ass";
  WriteBytes(path, ass);
  TDialogLikeSeam S;
  S.BoxKeys = {{WM_KEYDOWN, VK_RETURN}};
  auto pick = [this](TMenuItem* I) {
    SendMessageW(F()->Handle(), WM_COMMAND, MAKEWPARAM(I->Command(), 0), 0);
    Pump();
  };
  S.AnswerFile(path);
  pick(F()->N2);
  ASSERT_EQ(F()->Memo1->Text(),
            "1\r\n00:00:01,500 --> 00:00:04,000\r\nПривет\r\nмир\r\n\r\n"
            "2\r\n00:00:05,000 --> 00:00:07,250\r\nСверху\r\n\r\n");
  ASSERT_EQ(CurFileName, path);
  S.Asked.clear();
  S.FileRequests.clear();
  S.AnswerCancel();
  pick(F()->N4);
  ASSERT_EQ(S.Messages().size(), 1u);
  EXPECT_EQ(S.Messages()[0].Text,
            "Вы пытаетесь сохранить текст субтитров в файл \"x.ass\" имя которого имеет расширение, отличное "
            "от \".srt\". Субтитры ASS этого файла будут заменены текстом srt. Всё равно хотите выполнить "
            "сохранение именно в этот файл?");
  EXPECT_TRUE(ReadBytes(path) == ass) << "the script was written over";
  ASSERT_EQ(S.FileRequests.size(), 1u) << "Enter is \"Нет\": the save dialog";
  EXPECT_EQ(S.FileRequests[0].FileName, "x.srt");
  EXPECT_EQ(S.FileRequests[0].InitialDir, dir);
  EXPECT_TRUE(S.Answers.empty());
  EXPECT_EQ(GetFocus(), Memo());
  DeleteFileW(ToWide(path).c_str());
  SetSeam(&Seam);
}

// Esc in the editor does nothing: no save question, the window and the
// text stay, typing goes on.
TEST_F(FormKeys, EscInTheEditorKeepsTheWindowAndTheText) {
  F()->Memo1->SetText("abc");
  F()->Memo1->SetFocus();
  F()->Memo1->SetSelStart(3);
  TypeText(L"d");
  ASSERT_TRUE(TextModified);
  PressKey(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(Seam.Asked.empty());
  EXPECT_TRUE(IsWindowVisible(F()->Handle()));
  EXPECT_EQ(GetFocus(), Memo());
  TypeText(L"e");
  EXPECT_EQ(F()->Memo1->Text(), "abcde");
  TextModified = false;
}

// A box over a modal window: once answered, that window is active again
// with the focus where it was, not the disabled main window behind it.
TEST_F(FormKeys, ABoxOverTheOptionsWindowGivesItBackTheKeyboard) {
  TDialogLikeSeam S;
  S.BoxKeys.push_back({WM_KEYDOWN, VK_RETURN});
  HWND Active = nullptr;
  std::string Focus;
  int Answer = 0;
  WhileModal([&] {
    MainOptForm1->Edit2->SetFocus();
    Answer = MessageDlg("Проба", mtConfirmation, mbYesNo);
    PumpKeys();
    Active = GetActiveWindow();
    Focus = FocusedName();
    MainOptForm1->ModalResult = mrOk;
  });
  F()->N18Click(nullptr);
  EXPECT_EQ(Answer, mrYes);
  EXPECT_EQ(Active, MainOptForm1->Handle());
  EXPECT_EQ(Focus, "Edit2");
  EXPECT_EQ(GetActiveWindow(), F()->Handle());
  SetSeam(&Seam);
}

TEST_F(FormKeys, AMessageBoxGivesTheFocusBackToTheControlThatHadIt) {
  F()->SetOperatePanel(3, "");
  F()->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:01,100\r\na\r\n");
  Pump();
  TDialogLikeSeam S;
  S.BoxKeys = {{WM_KEYDOWN, VK_RETURN}};
  F()->CheckBox14->SetChecked(true);  // "Спец символы" enables its field
  F()->Edit14->SetFocus();
  ASSERT_EQ(FocusedName(), "Edit14");
  MessageDlg("Проба", mtInformation, mbOK);
  Pump();
  ASSERT_EQ(S.Messages().size(), 1u);
  EXPECT_EQ(FocusedName(), "Edit14");
  F()->Edit14->SetText("");
  TypeText(L"q");
  EXPECT_EQ(F()->Edit14->Text(), "q");
  SetSeam(&Seam);
}

TEST_F(FormKeys, TabWalksTheErrorSearchBoxInItsOrderAndTheEditorTakesNoTab) {
  F()->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n2\r\n");
  F()->SetOperatePanel(3, "");
  for (TCheckBox* C : {F()->CheckBox12.get(), F()->CheckBox9.get(), F()->CheckBox14.get()})
    C->SetChecked(true);
  F()->Memo1->Select(5, 5);  // caret on the second line: "Поз." is offered
  F()->SetFindErrButs(true);
  Pump();
  F()->CheckBox4->SetFocus();
  std::vector<std::string> seen = {FocusedName()};
  for (int i = 0; i < 14; ++i) {
    PressKey(VK_TAB);
    seen.push_back(FocusedName());
  }
  // ">" is disabled until a scan stopped; up-downs take no Tab; after the
  // box the editor, then round to the chooser.
  std::vector<std::string> want = {"CheckBox4",  "Edit6",    "CheckBox5",  "CheckBox9",  "Edit13",
                                   "CheckBox14", "Edit14",   "CheckBox11", "CheckBox15", "CheckBox16",
                                   "Button5",    "Button13", "CheckBox12", "Edit15",     "Memo1"};
  EXPECT_EQ(seen, want);
  {
    THeldKey shift(VK_SHIFT);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "Edit15");
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "CheckBox12");
  }
  // An edit entered by Tab shows its text selected.
  F()->Edit14->SetFocus();
  F()->CheckBox14->SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(F()->Edit14->SelLength(), (int)F()->Edit14->Text().size());

  std::string before = F()->Memo1->Text();
  F()->Memo1->SetFocus();
  F()->Memo1->Select(0, 0);
  PressKey(VK_TAB);
  EXPECT_EQ(F()->Memo1->Text(), before) << "no Tab character in the editor";
  EXPECT_EQ(FocusedName(), "ComboBox1");
}

TEST_F(FormKeys, ArrowsLeaveTheChosenOperationOnceTheFocusLeftTheChooser) {
  F()->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n2\r\n");
  F()->ComboBox1->SetFocus();
  Pump();
  // In the chooser the arrows choose: "Реадктирование", "Нормализация", then
  // "Поиск ошибок".
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  ASSERT_EQ(F()->ComboBox1->ItemIndex(), 3);
  ASSERT_TRUE(F()->GroupBox3->Visible());
  PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(), "CheckBox4");
  for (WORD k : {VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_UP}) PressKey(k);
  EXPECT_EQ(F()->ComboBox1->ItemIndex(), 3);
  EXPECT_TRUE(F()->GroupBox3->Visible());
  TWinControl* f = TWinControl::FromHandle(GetFocus());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Parent, F()->GroupBox3.get()) << "the arrows move inside the box: " << f->Name;
  EXPECT_EQ(F()->ComboBox1->Tag, -2);
}

TEST_F(FormKeys, ArrowsCheckTheRadioButtonTheyReachAndSpaceTogglesACheckBox) {
  F()->SetOperatePanel(5, "");
  Pump();
  ASSERT_TRUE(F()->RadioButton1->Checked());
  F()->RadioButton1->SetFocus();
  PressKey(VK_DOWN);
  EXPECT_EQ(FocusedName(), "RadioButton2");
  EXPECT_TRUE(F()->RadioButton2->Checked());
  EXPECT_FALSE(F()->RadioButton1->Checked());
  // Tab reaches the group at its checked button only.
  F()->Edit5->SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(), "RadioButton2");
  PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(), "CheckBox3");
  bool was = F()->CheckBox3->Checked();
  PressKey(VK_SPACE);
  EXPECT_NE(F()->CheckBox3->Checked(), was);
}

}  // namespace
