/*
 * Drives the main form's edit commands against its memo: the order of the menu items and the
 * enabled states set as a menu opens. It covers cut, delete, paste and copy as single undo steps,
 * also while read-only, along with select all, F5's date and time, remembering and restoring the
 * text, inserting from a file or from a file on the clipboard, the context menu and Ctrl+A. The
 * helpers write and read the clipboard as UTF-16 text and list menu captions. EditCommands gives
 * each test the form and a scratch folder, and leaves an empty clipboard behind it.
 */
#include <gtest/gtest.h>
#include <shlobj.h>

#include "EditorFixture.h"
#include "KeyInput.h"
#include "Wide.h"

namespace {

void SetClipText(const std::wstring& S) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (!S.empty()) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (S.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(g), S.c_str(), (S.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(g);
    SetClipboardData(CF_UNICODETEXT, g);
  }
  CloseClipboard();
}

std::string ClipText() {
  std::string s = "<none>";
  if (!OpenClipboard(nullptr)) return s;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    auto* p = static_cast<const wchar_t*>(GlobalLock(h));
    s = FromWide(p, wcslen(p));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return s;
}

// One caption per direct item, in menu order; separators come back as "-", as the expected lists
// show.
std::vector<std::string> Captions(const TMenuItem& M) {
  std::vector<std::string> v;
  for (auto* i : M.Items) v.push_back(i->CaptionText());
  return v;
}

// The Russian short date and long time as Wine gives them: "dd.MM.yyyy HH:mm:ss".
std::string RussianNow() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  char buf[64];
  // Day before month, and only to the second, so two calls either side of a command can differ by
  // one second.
  snprintf(buf, sizeof buf, "%02u.%02u.%04u %02u:%02u:%02u", st.wDay, st.wMonth, st.wYear, st.wHour,
           st.wMinute, st.wSecond);
  return buf;
}

}  // namespace

class EditCommands : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    F = CuemendForm;
    Dir = TestTempDir("cuemend-edit");
  }
  void TearDown() override {
    // An empty clipboard keeps one test's text or file list from turning on Paste or the file item
    // in the next.
    SetClipText(L"");
    EditorTest::TearDown();
  }
  // Sends the popup notice for the item's submenu. The form sets the item states then, so tests
  // call this before reading or clicking an item.
  void OpenMenu(TMenuItem* M) { SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)M->SubMenu(), 0); }
  void Put(const std::string& Text, int SelFrom, int SelTo) {
    F->Memo1->SetText(Text);
    F->Memo1->Select(SelFrom, SelTo);
  }
  TCuemendForm* F = nullptr;
  std::string Dir;
};

TEST_F(EditCommands, MenusHoldTheItemsInOrder) {
  EXPECT_EQ(Captions(*F->N26), (std::vector<std::string>{"Отменить",
                                                         "-",
                                                         "Вырезать",
                                                         "Копировать",
                                                         "Вставить",
                                                         "Удалить",
                                                         "-",
                                                         "Найти",
                                                         "Найти далее",
                                                         "Заменить",
                                                         "-",
                                                         "Перейти",
                                                         "-",
                                                         "Выделить всё",
                                                         "-",
                                                         "Нормализация",
                                                         "Поиск ошибок",
                                                         "-",
                                                         "Повтор сообщения",
                                                         "-",
                                                         "Время и дата"}));
  EXPECT_EQ(Captions(*F->N8),
            (std::vector<std::string>{"Отчёт", "-", "Отразить", "-", "Запомнить текст",
                                      "Восстановить запомненный текст", "-", "Запретить ручной ввод"}));
  EXPECT_EQ(Captions(F->PopupMenu1->Items),
            (std::vector<std::string>{"Отменить", "-", "Вырезать", "Копировать", "Вставить", "Удалить", "-",
                                      "Выделить всё", "-", "Вставить из файла", "Вставить из"}));
  EXPECT_FALSE(F->MenuItem11->Visible);
  EXPECT_EQ(F->N45->ShortCut, VK_F5);
  EXPECT_EQ(F->N15->Hint, "Блокирует возможность изменять текст с клавиатуры");
  EXPECT_EQ(F->N29->Action, F->Action8.get());
  EXPECT_EQ(F->PopupMenu1->Items.Items[2]->Action, F->Action8.get());
}

TEST_F(EditCommands, EditingStatesAreSetAsTheMenuOpensAndStayUntilTheNext) {
  // Undo only after typing; cut, copy and delete only with a selection; paste only with clipboard
  // text; select all only when part of a non-empty text is unselected.
  struct Case {
    const char* Text;
    int From, To;
    const wchar_t* Clip;
    bool Typed;  // one character typed first: something to undo
    bool Undo, Cut, Paste, SelAll;
  } cases[] = {
      {"abc", 1, 1, L"", false, false, false, false, true},
      {"abc", 0, 2, L"x", false, false, true, true, true},
      {"abc", 0, 3, L"x", false, false, true, true, false},
      {"", 0, 0, L"x", false, false, false, true, false},
      {"abc", 3, 3, L"", true, true, false, false, true},
  };
  for (auto& c : cases) {
    Put(c.Text, c.From, c.To);
    SetClipText(c.Clip);
    if (c.Typed) {
      Type(F->Memo1->Handle(), L"d");
      F->Memo1->Select(c.From, c.To);
    }
    // The second pass, with no menu, first flips every action's Enabled, so the context menu's
    // refresh must set each state itself and cannot pass on what the Правка menu left.
    for (TMenuItem* menu : {F->N26, (TMenuItem*)nullptr}) {
      if (menu) {
        OpenMenu(menu);
      } else {
        for (TAction* a : {F->Action7.get(), F->Action8.get(), F->ActionCopy.get(), F->ActionPaste.get(),
                           F->ActionDel.get(), F->ActionSelAll.get()})
          a->Enabled = !a->Enabled;
        F->PopupMenu1->OnPopup(F->PopupMenu1.get());
      }
      SCOPED_TRACE(std::string(c.Text) + " " + std::to_string(c.From) + (menu ? " Правка" : " context"));
      EXPECT_EQ(F->N27->IsEnabled(), c.Undo);
      EXPECT_EQ(F->N29->IsEnabled(), c.Cut);
      EXPECT_EQ(F->N30->IsEnabled(), c.Cut);
      EXPECT_EQ(F->N32->IsEnabled(), c.Cut);
      EXPECT_EQ(F->N31->IsEnabled(), c.Paste);
      EXPECT_EQ(F->N40->IsEnabled(), c.SelAll);
    }
  }
  // Between openings the states stay.
  Put("abc", 0, 0);
  EXPECT_FALSE(F->N29->IsEnabled());
  // Selecting text does not by itself turn Cut on; only opening the menu again does.
  F->Memo1->Select(0, 2);
  EXPECT_FALSE(F->N29->IsEnabled());
  OpenMenu(F->N26);
  EXPECT_TRUE(F->N29->IsEnabled());
}

TEST_F(EditCommands, EachCommandChangesTheTextInOneUndoStepAlsoWhileReadOnly) {
  const std::string base = "abc\r\ndef";
  struct Case {
    const char* Name;
    int From, To;
    // A pointer to a member of the form, so each case names its item and the loop clicks it on
    // this test's form.
    TMenuItem* TCuemendForm::*Item;
    std::string Result, Clip;
  } cases[] = {
      {"cut", 1, 3, &TCuemendForm::N29, "a\r\ndef", "bc"},
      {"delete", 3, 5, &TCuemendForm::N32, "abcdef", "keep"},
      {"paste", 0, 3, &TCuemendForm::N31, "X\r\nY\r\ndef", "X\nY"},
      {"copy", 5, 8, &TCuemendForm::N30, base, "def"},
  };
  for (bool readOnly : {false, true}) {
    if (F->N15->Checked != readOnly) F->N15->Click();
    ASSERT_EQ(F->Memo1->ReadOnly(), readOnly);
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (readOnly ? " read-only" : ""));
      Put(base, c.From, c.To);
      // Paste takes a two-line text with a bare LF and brings it in as CR LF. The others find
      // "keep", which cut replaces with the cut text, copy replaces with the copied one, and
      // delete leaves alone.
      SetClipText(c.Name == std::string("paste") ? L"X\nY" : L"keep");
      OpenMenu(F->N26);
      (F->*c.Item)->Click();
      EXPECT_EQ(F->Memo1->Text(), c.Result);
      EXPECT_EQ(ClipText(), c.Clip);
      EXPECT_EQ(F->Memo1->ReadOnly(), readOnly);
      // Copy leaves the text as it was, so there is no undo to try.
      if (c.Result == base) continue;
      OpenMenu(F->N26);
      F->N27->Click();
      EXPECT_EQ(F->Memo1->Text(), base) << "one undo brings the text back";
      // Undo toggles: a second one puts the command's result back.
      OpenMenu(F->N26);
      F->N27->Click();
      EXPECT_EQ(F->Memo1->Text(), c.Result) << "a second undo reverses the first";
      EXPECT_EQ(F->Memo1->ReadOnly(), readOnly);
    }
  }
}

TEST_F(EditCommands, SelectAllSelectsTheWholeText) {
  Put("abc\r\ndef", 2, 2);
  OpenMenu(F->N26);
  F->N40->Click();
  EXPECT_EQ(F->Memo1->SelStart(), 0);
  // 8 counts the CR LF between the lines as two characters.
  EXPECT_EQ(F->Memo1->SelLength(), 8);
}

TEST_F(EditCommands, ReadOnlyBlocksTypingOnly) {
  Put("abc", 3, 3);
  F->N15->Click();
  EXPECT_TRUE(F->N15->Checked);
  EXPECT_TRUE(F->Memo1->ReadOnly());
  Type(F->Memo1->Handle(), L"xy\b");
  EXPECT_EQ(F->Memo1->Text(), "abc");
  // Keyboard paste is typing too; the menu's paste is not.
  SetClipText(L"Z");
  // Sent straight to the memo, as a keyboard paste reaches it, and refused; the menu's paste below
  // goes in at the caret, after "abc".
  SendMessageW(F->Memo1->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(F->Memo1->Text(), "abc");
  OpenMenu(F->N26);
  F->N31->Click();
  EXPECT_EQ(F->Memo1->Text(), "abcZ");
  F->N15->Click();
  EXPECT_FALSE(F->N15->Checked);
  EXPECT_FALSE(F->Memo1->ReadOnly());
  Type(F->Memo1->Handle(), L"q");
  EXPECT_EQ(F->Memo1->Text(), "abcZq");
}

TEST_F(EditCommands, F5PutsTheDateAndTimeInPlaceOfTheSelection) {
  F->N15->Click();  // read-only: the command still works
  Put("ab|cd", 2, 3);
  std::string before = RussianNow();
  // Passed through the application's message handling as a key-down, so F5 is taken as the
  // command. The times read before and after cover a second turning over in between.
  MSG m = {F->Memo1->Handle(), WM_KEYDOWN, VK_F5, 0};
  Application.HandleMessage(m);
  std::string after = RussianNow();
  std::string t = F->Memo1->Text();
  EXPECT_TRUE(t == "ab" + before + "cd" || t == "ab" + after + "cd") << t;
  EXPECT_NE(before.find(' '), std::string::npos) << "date, a blank, the time: " << before;
  // One undo removes the date and time and brings back the selected bar.
  OpenMenu(F->N26);
  F->N27->Click();
  EXPECT_EQ(F->Memo1->Text(), "ab|cd");
}

TEST_F(EditCommands, RememberAndRestore) {
  F->SwitchMessWin(3, false);
  Put("one", 0, 0);
  OpenMenu(F->N8);
  EXPECT_TRUE(F->N13->Enabled);
  EXPECT_FALSE(F->N12->Enabled) << "nothing remembered yet";
  F->N13->Click();
  EXPECT_EQ(RememberedText, "one");
  EXPECT_EQ(Seam.Beeps(), 1);
  OpenMenu(F->N8);
  EXPECT_FALSE(F->N13->Enabled) << "the text equals the remembered one";
  EXPECT_FALSE(F->N12->Enabled);

  Put("two", 0, 0);
  OpenMenu(F->N8);
  EXPECT_TRUE(F->N13->Enabled);
  EXPECT_TRUE(F->N12->Enabled);
  // Time is counted in days: 125 s is 125/86400 of one, or two whole minutes, which the question
  // states as "2 минуты".
  RememberedTime = NowDateTime() - 125.0 / 86400.0;
  const std::string question =
      "Вы уверены, что хотите восстановить текст, запомненный 2 минуты назад? Все изменения, внесённые в "
      "текст с "
      "момента его последнего запоминания, будут потеряны. Всё равно выполнить восстановление?";
  Seam.Answer(mrCancel);
  F->N12->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, question);
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)(mbYes | mbCancel));
  EXPECT_EQ(F->Memo1->Text(), "two");

  F->N15->Click();  // read-only: restoring still works
  Seam.Asked.clear();
  // Answers are used in order: yes to the question, then OK to the notice that follows.
  Seam.Answer(mrYes);
  Seam.Answer(mrOk);
  // A selection made before the restore is dropped: the caret ends at the start.
  F->Memo1->Select(1, 2);
  F->N12->Click();
  EXPECT_EQ(F->Memo1->Text(), "one");
  EXPECT_EQ(F->Memo1->SelStart(), 0);
  EXPECT_EQ(F->Memo1->SelLength(), 0);
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[1].Text, "Запомненный текст восстановлен.");
  EXPECT_EQ(msgs[1].DlgType, mtWarning);
  // Still the one beep from remembering; restoring adds none.
  EXPECT_EQ(Seam.Beeps(), 1);
  EXPECT_EQ(RememberedText, "one") << "the snapshot stays";
  OpenMenu(F->N26);
  F->N27->Click();
  EXPECT_EQ(F->Memo1->Text(), "two") << "one undo takes the restore back";

  Put("", 0, 0);
  RememberedText.clear();
  OpenMenu(F->N8);
  EXPECT_FALSE(F->N13->Enabled) << "an empty text";
  Seam.Asked.clear();
  F->N12->Click();
  EXPECT_TRUE(Seam.Asked.empty()) << "nothing remembered: no question";
}

TEST_F(EditCommands, InsertFromFileDecodesAndReplacesTheSelection) {
  std::string path = Dir + "ins.srt";
  // A byte-order mark and UTF-16 text, written as the raw bytes of the wide string, so the
  // insertion has to decode them.
  std::wstring w = L"\xFEFFПривет\r\nмир";
  WriteBytes(path, std::string((const char*)w.data(), w.size() * sizeof(wchar_t)));
  LastInsertFile.clear();
  LastOpenFile.clear();
  F->N15->Click();
  // "sel", characters 1 to 4, is what the file replaces, leaving the brackets around the inserted
  // text.
  Put("[sel]", 1, 4);
  Seam.AnswerFile(path);
  F->MenuItem10->Click();
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  // With no file inserted or opened before, the dialog starts in My Documents with no name.
  EXPECT_EQ(Seam.FileRequests[0].InitialDir, GetMyDocumentsDir());
  EXPECT_EQ(Seam.FileRequests[0].FileName, "");
  EXPECT_EQ(F->Memo1->Text(), "[Привет\r\nмир]");
  EXPECT_EQ(LastInsertFile, path);
  OpenMenu(F->N26);
  F->N27->Click();
  EXPECT_EQ(F->Memo1->Text(), "[sel]");

  // The next insertion proposes the last inserted file; a cancel does nothing.
  Seam.AnswerCancel();
  F->MenuItem10->Click();
  ASSERT_EQ(Seam.FileRequests.size(), 2u);
  EXPECT_EQ(Seam.FileRequests[1].InitialDir, Dir);
  EXPECT_EQ(Seam.FileRequests[1].FileName, "ins.srt");
  EXPECT_EQ(F->Memo1->Text(), "[sel]");

  // Above five times the limit: the refusal, nothing inserted.
  int32_t keep = MaxFileSizeKB;
  // A 1 KB limit makes a file of 5 × 1024 + 1 bytes one byte past five times the limit; the old
  // limit is put back before any check can stop the test.
  MaxFileSizeKB = 1;
  std::string big = Dir + "big.srt";
  WriteBytes(big, std::string(5 * 1024 + 1, 'a'));
  Seam.Asked.clear();
  Seam.AnswerFile(big);
  Seam.Answer(mrOk);
  F->MenuItem10->Click();
  MaxFileSizeKB = keep;
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].DlgType, mtError);
  EXPECT_EQ(msgs[0].Text.rfind("Внимание! Файл \"big.srt\" имеет слишком большой размер", 0), 0u)
      << msgs[0].Text;
  EXPECT_EQ(F->Memo1->Text(), "[sel]");
  // The refused file does not become the last inserted one.
  EXPECT_EQ(LastInsertFile, path);

  // A CR LF text converted once more: each CR CR LF comes in as one break.
  std::string doubled = Dir + "doubled.srt";
  WriteBytes(doubled, "1\r\r\n00:00:01,000 --> 00:00:02,000\r\r\nТекст\r\r\n");
  Put("[sel]", 1, 4);
  Seam.AnswerFile(doubled);
  F->MenuItem10->Click();
  // Each CR CR LF of the file arrives as one CR LF, so each of the three lines keeps a single
  // break.
  EXPECT_EQ(F->Memo1->Text(), "[1\r\n00:00:01,000 --> 00:00:02,000\r\nТекст\r\n]");
  DeleteFileW(ToWide(path).c_str());
  DeleteFileW(ToWide(big).c_str());
  DeleteFileW(ToWide(doubled).c_str());
}

TEST_F(EditCommands, TheCopiedFileIsOfferedInTheContextMenu) {
  std::string path = Dir + "clip.srt";
  WriteBytes(path, "1\r\n");
  // Puts the path on the clipboard as a list of files with no text beside it, so Paste is off
  // below.
  PutFileDrop({path});

  Put("ab", 1, 1);
  F->PopupMenu1->OnPopup(F->PopupMenu1.get());
  EXPECT_TRUE(F->MenuItem11->Visible);
  EXPECT_EQ(F->MenuItem11->Caption, "Вставить из \"clip.srt\"");
  EXPECT_FALSE(F->N31->IsEnabled()) << "no text on the clipboard";
  const std::string question =
      "Вы уверены, что хотите вставить текст из файла \"clip.srt\" в текущую позицию?";
  // Cancel first, and nothing is inserted; the yes that follows puts the file's text at the caret,
  // between "a" and "b".
  Seam.Answer(mrCancel);
  F->MenuItem11->Click();
  EXPECT_EQ(F->Memo1->Text(), "ab");
  Seam.Answer(mrYes);
  F->MenuItem11->Click();
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].Text, question);
  EXPECT_EQ(msgs[0].DlgType, mtConfirmation);
  EXPECT_EQ(msgs[0].Buttons, (unsigned)(mbYes | mbCancel));
  EXPECT_EQ(F->Memo1->Text(), "a1\r\nb");
  EXPECT_EQ(LastInsertFile, path);

  // Text put on the clipboard replaces the file list, and the item is hidden again.
  SetClipText(L"t");
  F->PopupMenu1->OnPopup(F->PopupMenu1.get());
  EXPECT_FALSE(F->MenuItem11->Visible) << "no file on the clipboard";
  DeleteFileW(ToWide(path).c_str());
}

TEST_F(EditCommands, ARightClickOnTheEditorOpensTheContextMenuAfterItsRefresh) {
  Put("abc", 0, 3);
  // Both actions start opposite to what the refresh should give, so the expectations show that the
  // refresh ran when the menu came up.
  F->Action8->Enabled = false;
  F->ActionSelAll->Enabled = true;
  bool Shown = false;
  // Runs the callback once a popup menu is shown, and EndMenu closes the menu so the context-menu
  // message returns. If no menu came, DropWhileModal removes the callback still waiting.
  WhileModal(
      [&] {
        Shown = true;
        EndMenu();
      },
      PopupMenuShown);
  SendMessageW(F->Memo1->Handle(), WM_CONTEXTMENU, (WPARAM)F->Memo1->Handle(), MAKELPARAM(20, 20));
  if (!Shown) DropWhileModal();
  EXPECT_TRUE(Shown) << "the context menu came up";
  EXPECT_TRUE(F->Action8->Enabled);
  EXPECT_FALSE(F->ActionSelAll->Enabled) << "everything is selected";
  EXPECT_EQ(F->PopupMenu1->PopupComponent, F->Memo1.get());
}

TEST_F(EditCommands, CtrlASelectsAllInTheFocusedEditControl) {
  // Lengths count CR LF as two characters: six for the memo's two lines.
  struct Case {
    TCustomEdit* Edit;
    const char* Text;
    int Length;
  } cases[] = {{F->Memo1.get(), "ab\r\ncd", 6}, {F->Edit3.get(), "12", 2}};
  // Ctrl is marked held (0x80) in the thread's key state around each key-down so that the A is
  // read as Ctrl+A, then released so later keys are plain.
  BYTE keys[256];
  GetKeyboardState(keys);
  for (auto& c : cases) {
    c.Edit->SetText(c.Text);
    c.Edit->Select(1, 1);
    c.Edit->SetFocus();
    ASSERT_EQ(GetFocus(), c.Edit->Handle());
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG m = {c.Edit->Handle(), WM_KEYDOWN, 'A', 0};
    Application.HandleMessage(m);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(c.Edit->SelStart(), 0) << c.Text;
    EXPECT_EQ(c.Edit->SelLength(), c.Length) << c.Text;
  }
}
