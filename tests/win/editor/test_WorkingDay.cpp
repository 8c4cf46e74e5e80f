// One long run through the window, as a person's working day goes: files
// opened every way, each operation, the edits, the panes and the options,
// then the close. Every stored value is checked at the end, and the heaps
// after every step: a stray store anywhere in the day shows as a damaged
// heap or a wrong setting.
#include <gtest/gtest.h>
#include <malloc.h>

#include <map>

#include "EditorFixture.h"
#include "GoFrmWin.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "ReplUnit.h"
#include "ReprtFrm.h"

namespace {

// The settings key under HKEY_CURRENT_USER that StoredValues reads after the close.
const wchar_t* const kKey = L"SOFTWARE\\Norvane\\Cuemend";

// Every value of the settings key as "type:hex bytes", by name.
std::map<std::string, std::string> StoredValues() {
  // Returns an empty map when the key cannot be opened, so a program that stored nothing fails the
  // final comparison value by value.
  std::map<std::string, std::string> v;
  HKEY h;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return v;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD len = 256, type = 0, size = 0;
    // The first call passes no data buffer and only asks for the size. The loop ends on the first
    // failure, normally when the index passes the last value.
    if (RegEnumValueW(h, i, name, &len, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::string data(size, '\0');
    // The first call overwrote len with the name's length, so it is reset to the buffer size
    // before the second call reads the data.
    len = 256;
    RegEnumValueW(h, i, name, &len, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
    // The type number in decimal, then each byte as two upper-case hex digits. For example,
    // REG_DWORD 1 becomes "4:01000000".
    std::string s = std::to_string(type) + ":";
    char t[4];
    for (char c : data) {
      snprintf(t, sizeof t, "%02X", (unsigned char)c);
      s += t;
    }
    v[FromWide(name, len)] = s;
  }
  RegCloseKey(h);
  return v;
}

std::string Hex(const std::string& Bytes) {
  std::string s;
  char t[4];
  for (char c : Bytes) {
    snprintf(t, sizeof t, "%02X", (unsigned char)c);
    s += t;
  }
  return s;
}
// The four bytes in memory order, which is little-endian on Windows. For example, Dword(30) is
// "4:1E000000" and Dword(0x00020003) is "4:03000200".
std::string Dword(int32_t V) { return "4:" + Hex(std::string(reinterpret_cast<const char*>(&V), 4)); }
// A REG_SZ value of an ASCII or Windows-1251 text as the registry holds it.
std::string Sz(const std::string& S) {
  std::wstring w = ToWide(S);
  // The registry holds REG_SZ (type 1) as UTF-16 including its terminating null, so the length is
  // one character more than the text. Sz("") is "1:0000".
  return "1:" + Hex(std::string(reinterpret_cast<const char*>(w.c_str()), (w.size() + 1) * sizeof(wchar_t)));
}

// Each block gives the error search work. Block 1 lasts 200 ms, and block 2 lasts 35 s and has
// three text lines. Block 3 starts before block 2 ends and holds "<i>", and block 4 has no text.
// The number 7 follows 4, a line stands outside the blocks, and the last block has no closing
// blank line.
const char kBlocks[] =
    "1\r\n00:00:01,000 --> 00:00:01,200\r\nкороткий\r\n\r\n"
    "2\r\n00:00:05,000 --> 00:00:40,000\r\nдлинный\r\nвторая\r\nтретья\r\n\r\n"
    "3\r\n00:00:39,000 --> 00:00:41,000\r\nпересечение <i>\r\n\r\n"
    "4\r\n00:00:42,000 --> 00:00:43,000\r\n\r\n"
    "7\r\n00:00:44,000 --> 00:00:45,000\r\nномер\r\n\r\n"
    "текст вне блоков\r\n\r\n"
    "8\r\n00:00:46,000 --> 00:00:47,000\r\nконец\r\n";

const char kAss[] =
    "[Script Info]\r\n\r\n[V4+ Styles]\r\nFormat: Layer, Start\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\\NWorld\r\n";

}  // namespace

class WorkingDay : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    F = CuemendForm;
    M = F->Memo1.get();
    Dir = TestTempDir("cuemend-day");
  }
  // Only the files the day creates are deleted. RemoveDirectoryW fails if any other file is left
  // in the directory.
  void TearDown() override {
    for (const char* n : {"a.srt", "b.srt", "c.srt", "copy.srt", "x.ass", "x.srt", "ins.srt", "clip.srt"})
      DeleteFileW(ToWide(Dir + n).c_str());
    RemoveDirectoryW(ToWide(Dir).c_str());
    EditorTest::TearDown();
  }
  // The boxes of one step had exactly these texts, and the heaps are whole
  // after it.
  void Checked(const char* Step, const std::vector<std::string>& Texts = {}) {
    // Pumping first lets posted messages and the boxes they raise belong to this step before the
    // texts are read.
    Pump();
    std::vector<std::string> Got;
    for (auto& m : Seam.Messages()) Got.push_back(m.Text);
    EXPECT_EQ(Got, Texts) << Step;
    EXPECT_EQ(_heapchk(), _HEAPOK) << "the C library's heap after " << Step;
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << "the process heap after " << Step;
    // Every scripted answer must have been used. A leftover means the step asked fewer questions
    // than the test scripted.
    EXPECT_TRUE(Seam.Answers.empty()) << "answers left after " << Step;
    Seam.Answers.clear();
    Seam.Asked.clear();
  }
  // A menu opened and an item chosen, as Windows reports both.
  void Choose(TMenuItem* Menu, TMenuItem* Item) {
    // WM_INITMENUPOPUP goes first so the form can update the submenu's items before the command
    // arrives. A notification code of 0 in WM_COMMAND marks the command as coming from a menu.
    SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)Menu->SubMenu(), 0);
    SendMessageW(F->Handle(), WM_COMMAND, MAKEWPARAM(Item->Command(), 0), 0);
    Pump();
  }
  void Press(HWND Button) {
    SendMessageW(Button, BM_CLICK, 0, 0);
    Pump();
  }
  void Press(TWinControl* Button) { Press(Button->Handle()); }
  // Whatever the field held, replaced by typed text.
  void TypeInto(TWinControl* Edit, const std::wstring& S) {
    SetFocus(Edit->Handle());
    Pump();
    // Selecting everything makes the typed text replace the field's old contents.
    SendMessageW(Edit->Handle(), EM_SETSEL, 0, -1);
    TypeText(S);
  }
  // A chooser's item picked as a person picks it: the list reports the change.
  void Pick(TComboBox* Box, int Index) {
    SendMessageW(Box->Handle(), CB_SETCURSEL, Index, 0);
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's pick would cause
    // is sent by hand.
    SendMessageW(GetParent(Box->Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Box->Handle()), CBN_SELCHANGE),
                 (LPARAM)Box->Handle());
    Pump();
  }
  void CheckOn(TCheckBox* C) {
    // A press toggles the box, so the box is pressed only while it is unchecked.
    if (!C->Checked()) Press(C);
    EXPECT_TRUE(C->Checked());
  }
  TCuemendForm* F = nullptr;
  TMemo* M = nullptr;
  std::string Dir;
};

TEST_F(WorkingDay, OneRunThroughEveryCommandEndsWithEverySettingStored) {
  const std::string a = Dir + "a.srt", b = Dir + "b.srt";
  WriteBytes(a, kBlocks);
  WriteBytes(b, "1\r\n00:00:01,000 --> 00:00:02,000\r\nбэ\r\n");

  // Opened from the command line, by the dialog and from a shell copy.
  F->OpenCmdLineFile(ToWide("\"C:\\Cuemend.exe\" \"" + a + "\"").c_str());
  EXPECT_EQ(CurFileName, a);
  EXPECT_EQ(M->Text(), kBlocks);
  Checked("the command line");
  Seam.AnswerFile(b);
  Choose(F->N1, F->N2);
  EXPECT_EQ(CurFileName, b);
  EXPECT_EQ(M->Text(), "1\r\n00:00:01,000 --> 00:00:02,000\r\nбэ\r\n");
  Checked("the open dialog");
  // PutFileDrop puts the file on the clipboard as a shell copy, which N23 then opens.
  PutFileDrop({a});
  Choose(F->N1, F->N23);
  EXPECT_EQ(CurFileName, a);
  EXPECT_EQ(M->Text(), kBlocks);
  Checked("the shell copy");

  // The error search with every criterion, from the start to the end.
  Pick(F->ComboBox1.get(), 3);
  ASSERT_TRUE(F->GroupBox3->Visible());
  for (TCheckBox* C : {F->CheckBox4.get(), F->CheckBox12.get(), F->CheckBox5.get(), F->CheckBox9.get(),
                       F->CheckBox14.get(), F->CheckBox11.get(), F->CheckBox15.get(), F->CheckBox16.get()})
    CheckOn(C);
  // Block 2's 35 s exceeds this 30. The final setting OP_FErr_DlitBigV comes out as 30.
  TypeInto(F->Edit15.get(), L"30");
  M->Select(0, 0);
  Seam.Answer(mrOk);
  Press(F->Button5.get());
  // Each press of Button12 continues the search and is answered Ok. The bound of 20 stops a button
  // that never disables from hanging the test.
  for (int i = 0; i < 20 && F->Button12->Enabled(); ++i) {
    Seam.Answer(mrOk);
    Press(F->Button12.get());
  }
  // Seven errors are reported one per press, and the closing line counts those same 7 as skipped.
  Checked(
      "the error search",
      {"Ошибка! Строка 2 Блок №1. Слишком маленький промежуток между начальным и конечным временем блока. "
       "Промежуток составляет всего 200 миллисекунд.",
       "Ошибка! Строка 6 Блок №2. Слишком большой промежуток между начальным и конечным временем блока. "
       "Промежуток составляет 35000 миллисекунд (35 сек).",
       "Ошибка! Строка 9 Блок №2. Число строк текста больше, чем разрешено вашими настройками поиска ошибок "
       "(превышает 2).",
       "Ошибка! Строка 12 Блок №3. Начальное время блока меньше конечного времени предыдущего блока.",
       "Ошибка! Строка 13 Блок №3. В тексте найден запрещённый вами набор символов \"<i>\".",
       "Ошибка! Строка 17. Пустой блок (текст отсутствует).",
       "Ошибка! Строка 22. Нарушение структуры субтитров. Текст вне блоков.",
       "Сканирование завершено. Новых ошибок не найдено. Пропущено ошибок: 7."});

  // Normalisation, shift and stretch, each applied after the warning about
  // the text outside the blocks.
  auto Warning = [](const char* Found, const char* Doing) {
    return std::string("В тексте замечены структурные ошибки: ") + Found +
           ". Рекомендуется их исправить прежде чем производить " + Doing + ". Всё равно хотите продолжить?";
  };
  // The first Yes answers the warning about the text outside the blocks, and the second applies
  // the result.
  Seam.Answer(mrYes);
  Seam.Answer(mrYes);
  Choose(F->N26, F->N42);
  Checked("the normalisation",
          {Warning("текст вне блоков: 1", "нормализацию"),
           "Нормализация звершена. Перенумеровано блоков 2 из 6. Удалено лишних пробелов: 0. Удалено лишних "
           "строк: 0. Применить изменения?"});
  Pick(F->ComboBox1.get(), 4);
  TypeInto(F->Edit1.get(), L"1");
  TypeInto(F->Edit2.get(), L"500");
  // Edit3 and Edit4 give the block range 2-3 that the report names. It is stored as Diap_Values
  // 0x00020003, with 2 in the high word and 3 in the low word.
  TypeInto(F->Edit3.get(), L"2");
  TypeInto(F->Edit4.get(), L"3");
  Seam.Answer(mrYes);
  Seam.Answer(mrYes);
  Press(F->BitBtn2.get());
  Checked("the shift",
          {Warning("текст вне блоков: 1", "смещение тайминга"),
           "Смещение тайминга завершено. Диапазон блоков: 2-3, Обработано блоков: 6, смещено блоков: "
           "2. Применить изменения?"});
  Pick(F->ComboBox1.get(), 5);
  TypeInto(F->Edit5.get(), L"100");
  Seam.Answer(mrYes);
  Seam.Answer(mrYes);
  Press(F->BitBtn4.get());
  Checked("the stretch",
          {Warning("текст вне блоков: 1, пересечение времени: 2", "растяжение тайминга"),
           "Растяжение тайминга завершено. Растянуто блоков: 2 (№ 2-3). Линейно смещено блоков: 3 "
           "(№ 4-6). Всего обработано блоков: 6. Применить изменения?"});
  // Block numbers 7 and 8 became 5 and 6 through the normalisation, and the shift and stretch
  // moved the times.
  const std::string Worked = M->Text();
  EXPECT_EQ(Worked,
            "1\r\n00:00:01,000 --> 00:00:01,200\r\nкороткий\r\n\r\n"
            "2\r\n00:00:07,150 --> 00:00:42,150\r\nдлинный\r\nвторая\r\nтретья\r\n\r\n"
            "3\r\n00:00:44,550 --> 00:00:46,550\r\nпересечение <i>\r\n\r\n"
            "4\r\n00:00:46,050 --> 00:00:47,050\r\n\r\n"
            "5\r\n00:00:48,050 --> 00:00:49,050\r\nномер\r\n\r\n"
            "текст вне блоков\r\n\r\n"
            "6\r\n00:00:50,050 --> 00:00:51,050\r\nконец\r\n");

  // Replace all, undo and redo, and the full undo.
  Choose(F->N26, F->N36);
  ASSERT_TRUE(Replform->Visible());
  TypeInto(Replform->Edit1.get(), L"конец");
  TypeInto(Replform->Edit2.get(), L"финал");
  Press(Replform->Button3.get());
  const std::string Replaced = M->Text();
  // In the single-byte code page "конец" is 5 bytes, so the last 7 bytes are it and its "\r\n",
  // and the same tail is expected with "финал".
  EXPECT_EQ(Replaced, Worked.substr(0, Worked.size() - 7) + "финал\r\n");
  M->SetFocus();
  // The edit control's single-level undo toggles. The first Ctrl+Z restores the text before the
  // replace, and the second takes that undo back.
  for (const std::string* Want : {&Worked, &Replaced}) {
    THeldKey ctrl(VK_CONTROL);
    PressKey('Z');
    EXPECT_EQ(M->Text(), *Want);
  }
  // Yes to the full undo's warning, the one message this step expects.
  Seam.Answer(mrYes);
  Press(Replform->Button4.get());
  EXPECT_EQ(M->Text(), Worked);
  Press(Replform->Button5.get());
  EXPECT_FALSE(Replform->Visible());
  Checked("the replacements",
          {"Внимание! При выполнении \"полной отмены\" любые изменения, внесённые в текст нажатием кнопок "
           "\"Заменить\" или \"Заменить всё\" или вручную после первого нажатия любой из этих кнопок будут "
           "потеряны! Вы уверены, что хотите выполнить полную отмену?"});

  // A copy saved; the current file stays.
  Seam.AnswerFile(Dir + "copy.srt");
  // Saving a copy writes the worked text elsewhere, while CurFileName and a.srt on disk stay as
  // they were.
  Choose(F->N1, F->N59);
  EXPECT_EQ(ReadBytes(Dir + "copy.srt"), Worked);
  EXPECT_EQ(CurFileName, a);
  EXPECT_EQ(ReadBytes(a), kBlocks);
  Checked("the copy");

  // An ASS file opened converted and saved as srt.
  const std::string Converted = "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n";
  WriteBytes(Dir + "x.ass", kAss);
  // Answers are used in the order the questions come: the save question, the file dialog, then the
  // conversion report.
  Seam.Answer(mrNo);  // the changed a.srt is not saved
  Seam.AnswerFile(Dir + "x.ass");
  Seam.Answer(mrOk);  // the conversion report
  Choose(F->N1, F->N2);
  EXPECT_EQ(M->Text(), Converted);
  Seam.Answer(mrNo);  // not over the ASS file
  Seam.AnswerFile(Dir + "x.srt");
  Choose(F->N1, F->N4);
  EXPECT_EQ(ReadBytes(Dir + "x.srt"), Converted);
  EXPECT_EQ(ReadBytes(Dir + "x.ass"), kAss);
  EXPECT_EQ(ReadBytes(a), kBlocks);
  Checked(
      "the conversion",
      {"Текст был изменён. Сохранить изменения в файл a.srt?",
       "Конвертация из ass в srt: Блоков добавлено: 1, ошибок при конвертации: 0",
       "Вы пытаетесь сохранить текст субтитров в файл \"x.ass\" имя которого имеет расширение, отличное от "
       "\".srt\". Субтитры ASS этого файла будут заменены текстом srt. Всё равно хотите выполнить сохранение "
       "именно в этот файл?"});

  // Mirrored twice: the text comes back.
  for (int i = 0; i < 2; ++i) {
    Seam.Answer(mrYes);
    Choose(F->N8, F->N10);
    // The first pass reverses each text line, and the second reverses them back to the converted
    // text.
    EXPECT_EQ(M->Text(), i ? Converted : "1\r\n00:00:01,500 --> 00:00:04,000\r\nolleH\r\ndlroW\r\n\r\n");
  }
  const std::string Mirror =
      "Отражение завершено. Отражено строк 2 из 5. Всего обработано блоков: 1. Применить изменения?";
  Checked("the mirroring", {Mirror, Mirror});

  // Remembered, changed, restored.
  Choose(F->N8, F->N13);
  EXPECT_EQ(RememberedText, Converted);
  // 125 seconds as a fraction of a day puts the remembered moment 2 whole minutes ago, which the
  // restore question names.
  RememberedTime = NowDateTime() - 125.0 / 86400.0;
  M->SetFocus();
  SendMessageW(M->Handle(), EM_SETSEL, 0, 0);
  TypeText(L"X");
  EXPECT_EQ(M->Text(), "X" + Converted);
  Seam.Answer(mrYes);
  Seam.Answer(mrOk);
  Choose(F->N8, F->N12);
  EXPECT_EQ(M->Text(), Converted);
  Checked(
      "the remembered text",
      {"Вы уверены, что хотите восстановить текст, запомненный 2 минуты назад? Все изменения, внесённые в "
       "текст с момента его последнего запоминания, будут потеряны. Всё равно выполнить восстановление?",
       "Запомненный текст восстановлен."});

  // Inserted from a file, F5, Ctrl+C and Ctrl+V.
  WriteBytes(Dir + "ins.srt", "вставка");
  M->SetFocus();
  SendMessageW(M->Handle(), EM_SETSEL, 0, 0);
  Seam.AnswerFile(Dir + "ins.srt");
  // OnPopup runs first so the popup's items are set up before the item is clicked, as when the
  // menu opens.
  F->PopupMenu1->OnPopup(F->PopupMenu1.get());
  F->MenuItem10->Click();
  Pump();
  EXPECT_EQ(M->Text(), "вставка" + Converted);
  PressKey(VK_F5);
  const std::string Dated = M->Text();
  // F5 inserted 19 characters at the caret, which stood after the 7 bytes of "вставка", so the
  // text outside offsets 7 to 25 is unchanged.
  ASSERT_EQ(Dated.size(), std::string("вставка" + Converted).size() + 19) << Dated;
  EXPECT_EQ(Dated.substr(0, 7) + Dated.substr(26), "вставка" + Converted);
  // Selects the 7 bytes of "вставка" for copying; the paste then goes to the very end of the text.
  SendMessageW(M->Handle(), EM_SETSEL, 0, 7);
  {
    THeldKey ctrl(VK_CONTROL);
    PressKey('C');
    SendMessageW(M->Handle(), EM_SETSEL, Dated.size(), Dated.size());
    PressKey('V');
  }
  EXPECT_EQ(M->Text(), Dated + "вставка");
  Checked("the insertions");

  // A shell-copied file inserted, then opened.
  const std::string Clip = "1\r\n00:00:09,000 --> 00:00:10,000\r\nбуфер\r\n";
  WriteBytes(Dir + "clip.srt", Clip);
  PutFileDrop({Dir + "clip.srt"});
  SendMessageW(M->Handle(), EM_SETSEL, 0, 0);
  F->PopupMenu1->OnPopup(F->PopupMenu1.get());
  // With a shell-copied file on the clipboard, the popup shows the item that inserts that file.
  ASSERT_TRUE(F->MenuItem11->Visible);
  Seam.Answer(mrYes);
  F->MenuItem11->Click();
  Pump();
  EXPECT_EQ(M->Text(), Clip + Dated + "вставка");
  Seam.Answer(mrNo);  // the changed x.srt is not saved
  Choose(F->N1, F->N23);
  EXPECT_EQ(CurFileName, Dir + "clip.srt");
  EXPECT_EQ(M->Text(), Clip);
  EXPECT_EQ(ReadBytes(Dir + "x.srt"), Converted);
  Checked("the shell-copied file",
          {"Вы уверены, что хотите вставить текст из файла \"clip.srt\" в текущую позицию?",
           "Текст был изменён. Сохранить изменения в файл x.srt?"});

  // Read-only on: typing does nothing, F5 still works and the menu's undo
  // takes it back; off again.
  Choose(F->N8, F->N15);
  EXPECT_TRUE(M->ReadOnly());
  M->SetFocus();
  SendMessageW(M->Handle(), EM_SETSEL, 0, 0);
  TypeText(L"q");
  EXPECT_EQ(M->Text(), Clip);
  PressKey(VK_F5);
  EXPECT_EQ(M->Text().size(), Clip.size() + 19);
  // The menu's undo takes back the F5 insertion, even though the memo is read-only.
  Choose(F->N26, F->N27);
  EXPECT_EQ(M->Text(), Clip);
  Choose(F->N8, F->N15);
  EXPECT_FALSE(M->ReadOnly());
  Checked("the read-only switch");

  // The report, closed by its button.
  WhileModal([] { SendMessageW(ReportForm->BitBtn1->Handle(), BM_CLICK, 0, 0); });
  Choose(F->N8, F->N6);
  EXPECT_FALSE(ReportForm->Visible());
  Checked("the report");

  // The message pane in each of its places, a message shown in each: in the
  // pane, in a box in the system place, nowhere when it is off.
  for (uint8_t place = 0; place < 5; ++place) {
    // The options menu is initialised before Choose initialises its message-pane submenu.
    SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)F->N9->SubMenu(), 0);
    Choose(F->N46, F->N46->Items[place]);
    EXPECT_EQ(F->FMessWinMode, place);
    if (place == 3) Seam.Answer(mrOk);
    F->ShowMess("Сообщение " + std::to_string(place), 2, false);
    if (place < 3) {
      EXPECT_NE(F->RichEdit1->Text().find("Сообщение " + std::to_string(place)), std::string::npos);
    }
    Checked("a place of the message pane",
            place == 3 ? std::vector<std::string>{"Сообщение 3"} : std::vector<std::string>{});
  }

  // The program options: five clicks, OK.
  WhileModal([] {
    for (TWinControl* C : std::initializer_list<TWinControl*>{
             MainOptForm1->CheckBox1.get(), MainOptForm1->CheckBox3.get(), MainOptForm1->CheckBox4.get(),
             MainOptForm1->CheckBox6.get(), MainOptForm1->RadioButton2.get()})
      SendMessageW(C->Handle(), BM_CLICK, 0, 0);
    SendMessageW(MainOptForm1->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  Choose(F->N9, F->N18);
  EXPECT_FALSE(MainOptForm1->Visible());
  Checked("the program options");

  // "Выход", and "Нет" to the save question.
  M->SetFocus();
  // Typing marks the text changed, so the close asks whether to save clip.srt.
  TypeText(L"!");
  WINDOWPLACEMENT wp = {sizeof wp};
  // The normal-position rectangle and the pane and go-to window positions are read before the
  // close, because the stored geometry is compared against them.
  GetWindowPlacement(F->Handle(), &wp);
  const RECT& r = wp.rcNormalPosition;
  const int32_t PaneHeight = F->Panel4->Height(), GoLeft = GoForm->Left(), GoTop = GoForm->Top();
  Seam.Answer(mrNo);
  Choose(F->N1, F->N7);
  ASSERT_TRUE(F->Closed());
  Checked("the close", {"Текст был изменён. Сохранить изменения в файл clip.srt?"});
  EXPECT_EQ(ReadBytes(Dir + "clip.srt"), Clip);

  // Every value of the settings key, as the day leaves it.
  const std::string On = Dword(1), Off = Dword(0);
  const std::map<std::string, std::string> Want = {
      {"AutoConv", "3:01"},  // "Спрашивать"
      {"Diap_Clr", Off},
      {"Diap_Rem", Off},
      {"Diap_Values", Dword(0x00020003)},
      {"Ext_doAsk", On},
      {"Ext_doColor", On},
      {"FontEdit", "3:080000FF050000FF01000000F3FFFFFF000000000800000000000000"},
      {"FontEditName", Sz("Lucida Console")},
      {"FontMess", "3:00008000BDEFFF0001000000F3FFFFFF000000000800000000000000"},
      {"FontMessName", Sz("MS Sans Serif")},
      {"FontNoEdit", "3:080000FF1E0000FF01000000F3FFFFFF000000000800000000000000"},
      {"FormHeight", Dword(r.bottom - r.top)},
      {"FormLeft", Dword(r.left)},
      {"FormMsPanSize", Dword(PaneHeight)},
      {"FormState", Off},
      {"FormTop", Dword(r.top)},
      {"FormWidth", Dword(r.right - r.left)},
      {"GoFrm_AutoClose", Off},
      {"GoFrm_BlcStr", Off},
      {"GoFrm_CanText", Off},
      {"GoFrm_ErrMess", On},
      {"GoFrm_FLeft", Dword(GoLeft)},
      {"GoFrm_FTop", Dword(GoTop)},
      {"GoFrm_NearT", Off},
      {"GoFrm_Pos", On},
      {"GoFrm_Time", Off},
      {"GoFrm_UseSec", Off},
      {"GoFrm_Win", Off},
      {"LastInsertFile", Sz(Dir + "clip.srt")},
      {"LastOpenFile", Sz(Dir + "clip.srt")},
      {"LastOpenFilterType", Dword(0x0901)},  // the first entry, of the list of kinds 1 and 8
      {"LastSaveFile", Sz(Dir + "x.srt")},
      {"LastSaveFilterType", Dword(0x0901)},
      {"MaxFileSize", Dword(512)},
      {"OP_Edt_ErrMess", On},
      {"OP_Edt_GoBlc", "3:0000"},
      {"OP_Edt_GoStr", "3:0100"},
      {"OP_Edt_NearT", Off},
      {"OP_Edt_Time", Off},
      {"OP_Edt_UseSec", Off},
      {"OP_FErr_CrosB", On},
      {"OP_FErr_CrosT", On},
      {"OP_FErr_Dlit", On},
      {"OP_FErr_DlitBig", On},
      {"OP_FErr_DlitBigV", Dword(30)},
      {"OP_FErr_DlitVal", Dword(500)},
      {"OP_FErr_EBlc", On},
      {"OP_FErr_StrNum", On},
      {"OP_FErr_StrNumVal", Dword(2)},
      {"OP_FErr_Struct", On},
      {"OP_FErr_Symb", On},
      {"OP_FErr_Symb_S", Sz("[,],{,},<i>,/,\\")},
      {"Op_Edt_GoVisbl", On},
      {"Op_Edt_Sfnd", Sz("")},
      {"Op_Edt_Srep", Sz("")},
      {"Op_Norm_RSpace", On},
      {"Op_Norm_Renum", On},
      {"Op_Norm_Strs", Off},
      {"Op_WideT_DoDlit", Off},
      {"Op_WideT_MoveEnds", On},
      {"Op_WideT_frombeg", On},
      {"Op_WideT_ms", On},
      {"Oper_ind", Dword(5)},  // the stretch, shown last
      {"Panel_Vsbl", On},
      {"Repl_MemWhat", Sz("")},
      {"Repl_MemWith", Sz("")},
      {"Repl_What", Sz("конец")},
      {"Repl_With", Sz("финал")},
      {"SaveLast", On},
      {"SaveLastAdd", Sz("_before")},
      {"SaveWindow", On},
      {"ShowHints", Off},
      {"Show_Panel", On},
      {"SpMessWin", "3:04"},  // off
      {"SpMessWinLast", "3:03"},
  };
  // A key written twice in the literal would collapse into one entry, so the count guards the list
  // itself.
  ASSERT_EQ(Want.size(), 75u);
  // Comparing whole maps fails on a missing value, an extra value or any single changed byte.
  EXPECT_EQ(StoredValues(), Want);
}
