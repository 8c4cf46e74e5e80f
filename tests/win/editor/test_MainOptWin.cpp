// The program options window driven as a person does: its fields, the file
// types list with "+", "-", "Рег+" and "Рег-" over the prefix's registry.
#include "EditorFixture.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "FileAssoc.h"
#include "RegDump.h"

namespace {
const wchar_t* const kBackup = L"SOFTWARE\\Norvane\\Cuemend\\LastExt";

class ProgramOptions : public EditorTest {
 protected:
  void SetUp() override {
    for (const wchar_t* E : {L"srt", L"sub", L"ass", L"ssa"}) {
      RegWipe(HKEY_CLASSES_ROOT, std::wstring(L".") + E);
      RegWipe(HKEY_CLASSES_ROOT, std::wstring(E) + L"file");
    }
    RegWipe(HKEY_LOCAL_MACHINE, kBackup);
    DeleteExtList();
    EditorTest::SetUp();
    SavedHooks = ShellHooks;
    ShellHooks.AssocChanged = [this] { ++Notices; };
    ExtData->ExeName = "C:\\Program Files\\Cuemend\\Cuemend.exe";
    F = MainOptForm1;
    F->SetStart();
    F->Show();
    Pump();
  }
  void TearDown() override {
    F->Hide();
    ShellHooks = SavedHooks;
    EditorTest::TearDown();
    DeleteExtList();
  }
  static void DeleteExtList() {
    HKEY h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", 0, KEY_ALL_ACCESS, &h) !=
        ERROR_SUCCESS)
      return;
    RegDeleteValueW(h, L"ExtDataStr");
    RegDeleteValueW(h, L"ExtIconFile");
    RegCloseKey(h);
  }
  static void Foreign(const std::wstring& Ext, const std::wstring& Exe) {
    RegPutStr(HKEY_CLASSES_ROOT, L"." + Ext, L"", Ext + L"file");
    RegPutStr(HKEY_CLASSES_ROOT, Ext + L"file\\shell\\open\\command", L"",
              L"\"C:\\Other\\" + Exe + L"\" \"%1\"");
  }
  static std::string Assoc(const std::wstring& Ext) {
    return RegDumpTree(HKEY_CLASSES_ROOT, L"." + Ext) + "|" + RegDumpTree(HKEY_CLASSES_ROOT, Ext + L"file");
  }
  int Index(const std::string& Ext) {
    for (int i = 0; i < F->ListView1->Count(); ++i)
      if (F->ListView1->Caption(i) == Ext) return i;
    return -1;
  }
  void Select(std::initializer_list<const char*> Exts) {
    F->ListView1->ClearSelection();
    for (const char* E : Exts) {
      ASSERT_GE(Index(E), 0) << E;
      F->ListView1->SetSelected(Index(E), true);
    }
    Pump();
  }
  TMainOptForm1* F = nullptr;
  int Notices = 0;
  TShellHooks SavedHooks;
};
}  // namespace

TEST_F(ProgramOptions, RegPlusTakesOverAForeignSrtAndRegMinusGivesItBack) {
  Foreign(L"srt", L"other.exe");
  const std::string before = Assoc(L"srt");
  F->SetStart();
  Select({"srt"});
  EXPECT_TRUE(F->Button3->Enabled());
  EXPECT_FALSE(F->Button4->Enabled());
  Seam.Answer(mrYes);
  F->Button3->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            "Внимание! Расширение \"srt\" уже зарегистровано на программу \"other.exe\". Всё равно хотите "
            "зарегистрировать расширение?");
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)mbYesNo);
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_TRUE(RegHas(HKEY_LOCAL_MACHINE, std::wstring(kBackup) + L"\\srt\\.srt"));
  EXPECT_EQ(Notices, 1);
  EXPECT_FALSE(F->Button3->Enabled());
  EXPECT_TRUE(F->Button4->Enabled());

  Seam.Answer(mrYes);
  F->Button4->Click();
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text,
            "Вы уверены, что хотите отменить регистрацию файлов типа \"srt\" на программу Редактора?");
  EXPECT_EQ(Assoc(L"srt"), before);
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, std::wstring(kBackup) + L"\\srt"));
  EXPECT_EQ(Notices, 2);
  EXPECT_TRUE(F->Button3->Enabled());
}

TEST_F(ProgramOptions, YesToAllAndNoToAllOverThreeExtensions) {
  for (const wchar_t* E : {L"srt", L"ass", L"ssa"}) Foreign(E, L"o.exe");
  const std::string before = Assoc(L"srt") + Assoc(L"ass") + Assoc(L"ssa");
  F->SetStart();
  Select({"srt", "ass", "ssa"});
  Seam.Answer(mrNoToAll);
  F->Button3->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)(mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll));
  EXPECT_EQ(Assoc(L"srt") + Assoc(L"ass") + Assoc(L"ssa"), before);
  EXPECT_EQ(Notices, 1) << "the shell hears of the run even when nothing changed";

  Seam.Answer(mrYesToAll);
  F->Button3->Click();
  EXPECT_EQ(Seam.Messages().size(), 2u);
  for (const char* E : {"srt", "ass", "ssa"}) EXPECT_TRUE(IsOurFileType(E)) << E;

  Seam.Answer(mrYes);
  F->Button4->Click();
  ASSERT_EQ(Seam.Messages().size(), 3u);
  EXPECT_EQ(Seam.Messages()[2].Text,
            "Вы уверены, что хотите отменить регистрацию файлов указанных типов на программу Редактора?");
  EXPECT_EQ(Assoc(L"srt") + Assoc(L"ass") + Assoc(L"ssa"), before);
}

TEST_F(ProgramOptions, AnAddedExtensionIsStoredWhenTheWindowCloses) {
  F->Edit1->SetText("sub");
  EXPECT_TRUE(F->Button1->Enabled());
  F->Button1->Click();
  EXPECT_EQ(F->ListView1->Caption(F->ListView1->Count() - 1), "sub");
  EXPECT_FALSE(F->Button1->Enabled()) << "now listed";
  EXPECT_EQ(F->Edit1->Text(), "sub");
  F->Close();
  Pump();
  HKEY h;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", 0, KEY_READ, &h), ERROR_SUCCESS);
  wchar_t buf[256] = {};
  DWORD size = sizeof buf, type = 0;
  LONG r = RegQueryValueExW(h, L"ExtDataStr", nullptr, &type, (BYTE*)buf, &size);
  RegCloseKey(h);
  ASSERT_EQ(r, ERROR_SUCCESS);
  EXPECT_EQ(FromWide(buf, wcslen(buf)), "ass.srt.ssa.sub");
}

TEST_F(ProgramOptions, TheNewExtensionFieldRefusesWhatWouldBreakTheList) {
  struct TCase {
    const char* Text;
    bool Enabled;
  };
  // The list's own rule: what it would drop at the next start is never added.
  const TCase Cases[] = {{"sub", true},   {"SRT", false}, {"a.b", false},   {"a\\b", false}, {"a|b", false},
                         {"   ", false},  {"", false},    {"x y", false},   {"sub  ", true}, {"a\tb", false},
                         {"a\"b", false}, {"a*b", false}, {"a/b:c", false}, {"a;b", false},  {"a,b", false},
                         {" ab", false},  {"суб", true}};
  for (const TCase& C : Cases) {
    F->Edit1->SetText(C.Text);  // as a paste would put it
    EXPECT_EQ(F->Button1->Enabled(), C.Enabled) << C.Text;
  }
  // Typed: the dot, a blank, ";", "," and the 33rd character are refused with a beep.
  F->Edit1->SetText("");
  F->Edit1->SetFocus();
  Type(F->Edit1->Handle(), L"ab.c d;e,f");
  EXPECT_EQ(F->Edit1->Text(), "abcdef");
  EXPECT_EQ(Seam.Beeps(), 4);
  F->Edit1->SetText(std::string(32, 'x'));
  F->Edit1->Select(32, 32);
  Type(F->Edit1->Handle(), L"y");
  EXPECT_EQ(F->Edit1->Text(), std::string(32, 'x'));
  EXPECT_EQ(Seam.Beeps(), 5);
  F->Edit1->SetText(std::string(40, 'z'));  // pasted too long: cut with a beep
  EXPECT_EQ(F->Edit1->Text(), std::string(32, 'z'));
  EXPECT_EQ(Seam.Beeps(), 6);
}

// What "+" takes the next start still lists: registered, closed, started
// again, it is given back by "Рег-", so no type is left pointing at the
// editor with no way back.
TEST_F(ProgramOptions, AnAddedTypeOutlivesARestartAndIsGivenBack) {
  RegWipe(HKEY_CLASSES_ROOT, L".a b");
  RegWipe(HKEY_CLASSES_ROOT, L".ab");
  RegWipe(HKEY_CLASSES_ROOT, L"abfile");
  F->Edit1->SetFocus();
  Type(F->Edit1->Handle(), L"a b");
  EXPECT_EQ(F->Edit1->Text(), "ab");
  EXPECT_EQ(Seam.Beeps(), 1);
  SendMessageW(F->Button1->Handle(), BM_CLICK, 0, 0);
  ASSERT_GE(Index("ab"), 0);
  Select({"ab"});
  SendMessageW(F->Button3->Handle(), BM_CLICK, 0, 0);  // nobody owns it: no question
  EXPECT_TRUE(Seam.Messages().empty());
  ASSERT_TRUE(IsOurFileType("ab"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L".a b"));
  SendMessageW(F->BitBtn1->Handle(), BM_CLICK, 0, 0);
  F->Close();
  Pump();

  F->Hide();
  TextModified = false;
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  ASSERT_TRUE(CuemendForm->Closed());
  DestroyProgramWindows();
  Pump();
  CreateProgramWindows();
  Pump();
  F = MainOptForm1;
  ExtData->ExeName = "C:\\Program Files\\Cuemend\\Cuemend.exe";
  F->SetStart();
  F->Show();
  Pump();

  ASSERT_GE(Index("ab"), 0) << "the stored list keeps what \"+\" took";
  Select({"ab"});
  ASSERT_TRUE(F->Button4->Enabled());
  Seam.Answer(mrYes);
  SendMessageW(F->Button4->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            "Вы уверены, что хотите отменить регистрацию файлов типа \"ab\" на программу Редактора?");
  EXPECT_FALSE(IsOurFileType("ab"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L".ab"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L"abfile"));
}

TEST_F(ProgramOptions, MinusOfOurOwnTypeGivesItBackAndTellsTheShell) {
  F->Edit1->SetText("sub");
  F->Button1->Click();
  Select({"sub"});
  F->Button3->Click();  // nobody else owns it: no question
  ASSERT_TRUE(IsOurFileType("sub"));
  EXPECT_TRUE(Seam.Messages().empty());
  Notices = 0;
  Select({"sub"});
  EXPECT_TRUE(F->Button2->Enabled());
  Seam.Answer(mrYes);
  F->Button2->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(
      Seam.Messages()[0].Text,
      "Вы уверены, что хотите удалить выбранное расширение из списка расширений, используемых редактором?");
  EXPECT_EQ(Index("sub"), -1);
  EXPECT_FALSE(IsOurFileType("sub"));
  EXPECT_EQ(Notices, 1);
  EXPECT_FALSE(F->Button2->Enabled());
  // Two at once, asked in the plural; No keeps them.
  Select({"srt", "ass"});
  Seam.Answer(mrNo);
  F->Button2->Click();
  EXPECT_EQ(
      Seam.Messages()[1].Text,
      "Вы уверены, что хотите удалить выбранные расширения из списка расширений, используемых редактором?");
  EXPECT_GE(Index("srt"), 0);
}

// A type whose command key grants only reading cannot be given back: the
// extension stays listed, still the editor's, and the box names it.
TEST_F(ProgramOptions, MinusOfATypeTheRegistryKeepsLeavesItListedAndSaysSo) {
  F->Edit1->SetText("sub");
  F->Button1->Click();
  Select({"sub"});
  F->Button3->Click();
  ASSERT_TRUE(IsOurFileType("sub"));
  const std::string Before = Assoc(L"sub");
  Notices = 0;
  Select({"sub"});
  Seam.Answer(mrYes);
  Seam.Answer(mrOk);
  {
    TRegKeyAccess Limit(HKEY_CLASSES_ROOT, L"subfile\\shell\\open\\command", KEY_READ);
    F->Button2->Click();
  }
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text,
            "Ошибка! Не удалось отменить регистрацию на программу Редактора расширения \"sub\". Реестр не "
            "позволяет изменить регистрацию.");
  EXPECT_EQ(Seam.Messages()[1].DlgType, mtError);
  EXPECT_GE(Index("sub"), 0);
  EXPECT_TRUE(IsOurFileType("sub"));
  EXPECT_EQ(Assoc(L"sub"), Before);
  ASSERT_NE(ExtData->FindExt("sub"), nullptr);
  EXPECT_TRUE(ExtData->FindExt("sub")->IsOurs);
  // With the key's rights back the same removal goes through.
  Select({"sub"});
  Seam.Answer(mrYes);
  F->Button2->Click();
  EXPECT_EQ(Seam.Messages().size(), 3u);
  EXPECT_EQ(Index("sub"), -1);
  EXPECT_FALSE(IsOurFileType("sub"));
}

// "+", "Рег+" and "Рег-" disable themselves when used: the focus moves on
// to the next control instead of vanishing, and the keyboard goes on.
TEST_F(ProgramOptions, TheKeyboardGoesOnPastAButtonThatDisabledItself) {
  auto Focused = [] {
    TWinControl* c = TWinControl::FromHandle(GetFocus());
    return c ? c->Name : std::string("<none>");
  };
  F->ListView1->ClearSelection();
  F->Edit1->SetFocus();
  TypeText(L"sub");
  PressKey(VK_TAB);
  ASSERT_EQ(Focused(), "Button1");
  PressKey(VK_SPACE);
  EXPECT_EQ(F->ListView1->Caption(F->ListView1->Count() - 1), "sub");
  EXPECT_EQ(Focused(), "CheckBox2");
  PressKey(VK_SPACE);
  EXPECT_FALSE(F->CheckBox2->Checked());
  F->CheckBox2->SetChecked(true);

  Select({"srt"});
  F->Button3->SetFocus();
  PressKey(VK_SPACE);
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_EQ(Focused(), "Button4");
  Seam.Answer(mrYes);
  PressKey(VK_SPACE);
  EXPECT_FALSE(IsOurFileType("srt"));
  EXPECT_EQ(Focused(), "CheckBox2");
}

TEST_F(ProgramOptions, TheSizeFieldKeepsItsRangeAndWarnsInRed) {
  F->Edit2->SetFocus();
  F->Edit2->SetText("50");
  PostMessageW(F->Edit2->Handle(), WM_KEYDOWN, VK_TAB, 0);
  Pump();
  EXPECT_EQ(F->Edit2->Text(), "100");
  EXPECT_FALSE(F->Edit2->Focused());
  F->Edit2->SetText("1500");
  EXPECT_EQ(F->Edit2->Font.Color(), (TColor)0x000000FF);
  EXPECT_EQ(F->Edit2->Font.Style(), (unsigned)fsBold);
  F->Edit2->SetText("999");
  EXPECT_EQ(F->Edit2->Font.Color(), clWindowText);
  EXPECT_EQ(F->Edit2->Font.Style(), 0u);
  F->Edit2->SetText("12345");
  EXPECT_EQ(F->Edit2->Text(), "1234");
  F->Edit2->SetText("1500");
  F->BitBtn1->Click();
  EXPECT_EQ(MaxFileSizeKB, 1500);
  TextModified = false;
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  HKEY h;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", 0, KEY_READ, &h), ERROR_SUCCESS);
  DWORD v = 0, size = 4, type = 0;
  RegQueryValueExW(h, L"MaxFileSize", nullptr, &type, (BYTE*)&v, &size);
  RegCloseKey(h);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  EXPECT_EQ(v, 0x5DCu);
}

TEST_F(ProgramOptions, EnterClosesWithOkAndTheRangeColourFollows) {
  F->CheckBox8->SetChecked(true);
  F->Edit2->SetText("700");
  F->Edit2->SetFocus();
  PostMessageW(F->Edit2->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(F->ModalResult, mrOk);
  EXPECT_EQ(MaxFileSizeKB, 700);
  EXPECT_EQ(CuemendForm->Edit3->Color(), (TColor)0x0000FFFF);
  F->CheckBox8->SetChecked(false);
  F->BitBtn1->Click();
  EXPECT_EQ(CuemendForm->Edit3->Color(), clWindow);
  EXPECT_EQ(CuemendForm->Edit4->Color(), clWindow);
}

// There is no Cancel: Esc and Alt+F4 close the window and take the size
// field as OK does.
TEST_F(ProgramOptions, EscAndAltF4TakeTheSizeAsOkDoes) {
  F->CheckBox8->SetChecked(true);
  struct {
    const char* Size;
    UINT Down, Up;
    WPARAM Key;
    LPARAM DownData, UpData;
  } Cases[] = {{"1500", WM_KEYDOWN, WM_KEYUP, VK_ESCAPE, 1, static_cast<LPARAM>(0xC0000001u)},
               {"700", WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F4, 0x20000001, static_cast<LPARAM>(0xE0000001u)}};
  for (const auto& C : Cases) {
    if (!F->Visible()) F->Show();
    Pump();
    F->Edit2->SetFocus();
    F->Edit2->SetText(C.Size);
    PostMessageW(F->Edit2->Handle(), C.Down, C.Key, C.DownData);
    PostMessageW(F->Edit2->Handle(), C.Up, C.Key, C.UpData);
    Pump();
    EXPECT_FALSE(F->Visible()) << C.Size;
    EXPECT_EQ(MaxFileSizeKB, atoi(C.Size));
    EXPECT_EQ(CuemendForm->Edit3->Color(), (TColor)0x0000FFFF) << C.Size;
  }
}

TEST_F(ProgramOptions, TheConversionChoiceCountsAtOnce) {
  const std::string dir = TestTempDir("cuemend-mainopt");
  const std::string path = dir + "a.ass";
  WriteBytes(
      path,
      "[Script Info]\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
      "Effect, Text\r\nDialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n");
  SendMessageW(F->RadioButton2->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(F->GetKonvType(), 1);
  Seam.Answer(mrCancel);
  EXPECT_FALSE(CuemendForm->OpenFromFile(path));
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(
      Seam.Messages()[0].Text,
      "Внимание! Открываемый файл имеет расширение \".ass\". Хотите сконвертировать его содержимое в формат "
      "srt?");
  SendMessageW(F->RadioButton3->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(F->GetKonvType(), 2);
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  EXPECT_EQ(Seam.Messages().size(), 1u) << "never converts, never asks";
  EXPECT_EQ(CuemendForm->Memo1->Text().substr(0, 13), "[Script Info]");
}

TEST_F(ProgramOptions, HintsSwitchForTheWindows) {
  SendMessageW(F->CheckBox4->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(F->CheckBox4->Checked());
  EXPECT_FALSE(CuemendForm->ShowHint());
  EXPECT_FALSE(F->ShowHint());
  SendMessageW(F->CheckBox4->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(CuemendForm->ShowHint());
}

TEST_F(ProgramOptions, ProgramMenuItemAndHelpAndSites) {
  EXPECT_EQ(CuemendForm->N18->Caption, "Программа");
  EXPECT_EQ(CuemendForm->N16->ShortCut, (TShortCut)VK_F1);
  // No help page beside the test program.
  Seam.Answer(mrOk);
  CuemendForm->N16->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Файл справки не найден!");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtError);
  ASSERT_FALSE(CuemendForm->N62->Items.empty());
  TMenuItem* site = CuemendForm->N62->Items[0];
  ASSERT_EQ(site->Hint.compare(0, 8, "https://"), 0);
  site->Click();
  ASSERT_EQ(Seam.Asked.back().Kind, "shell");
  EXPECT_EQ(Seam.Asked.back().Text, site->Hint);
  EXPECT_EQ(Seam.Asked.back().Buttons, (unsigned)SW_SHOW);
  // An item whose hint is no web address opens nothing.
  const size_t asked = Seam.Asked.size();
  TMenuItem plain("x", "x");
  plain.Hint = "ftp://example.org/";
  CuemendForm->SiteMenuItemClick(&plain);
  EXPECT_EQ(Seam.Asked.size(), asked);
  // A browser that does not start is told, with the address.
  Seam.ShellResult = false;
  Seam.Answer(mrOk);
  site->Click();
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text, "Не удалось открыть сайт \"" + site->Hint + "\"!");
  EXPECT_EQ(Seam.Messages()[1].DlgType, mtError);
  EXPECT_EQ(Seam.Asked[Seam.Asked.size() - 2].Kind, "shell");
}

// The kept version's suffix becomes part of a file name: what no name holds
// is refused as typed and taken out of a paste; a name the old version still
// cannot take (a folder holds it) is told naming it, and nothing is lost.
TEST_F(ProgramOptions, TheSuffixTakesOnlyNameCharactersAndAFailedRenameNamesTheFile) {
  F->Edit3->SetText("");
  F->Edit3->SetFocus();
  Type(F->Edit3->Handle(), L"a|b");
  EXPECT_EQ(F->Edit3->Text(), "ab");
  EXPECT_EQ(Seam.Beeps(), 1);
  const std::wstring Clip = L"<x*y?>";
  HGLOBAL G = GlobalAlloc(GMEM_MOVEABLE, (Clip.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(G), Clip.c_str(), (Clip.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(G);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, G);
  CloseClipboard();
  SendMessageW(F->Edit3->Handle(), WM_PASTE, 0, 0);
  Pump();
  EXPECT_EQ(F->Edit3->Text(), "abxy");
  EXPECT_EQ(Seam.Beeps(), 2);
  SendMessageW(F->CheckBox6->Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(F->CheckBox6->Checked());
  F->Hide();

  const std::string Dir = TestTempDir("cuemend-suffix"), Path = Dir + "k.srt", Kept = Dir + "kabxy.srt";
  WriteBytes(Path, "old");
  ASSERT_TRUE(CreateDirectoryW(ToWide(Kept).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CuemendForm->OpenFromFile(Path));
  CuemendForm->Memo1->SetText("new");
  Seam.Answer(mrOk);
  Guarded([&] { CuemendForm->N4->Click(); });
  ASSERT_EQ(Seam.Messages().size(), 1u);
  wchar_t Sys[256] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_ACCESS_DENIED, 0,
                 Sys, 256, nullptr);
  std::string Why = FromWide(Sys, wcslen(Sys));
  while (!Why.empty() && static_cast<unsigned char>(Why.back()) <= ' ') Why.pop_back();
  EXPECT_EQ(Seam.Messages()[0].Text, "Сбой при поптыке сохранения файла \"" + Path +
                                         "\". Не удалось переименовать предыдущую версию файла в \"" + Kept +
                                         "\". " + Why);
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtError);
  EXPECT_EQ(ReadBytes(Path), "old");
  EXPECT_TRUE(TextModified);
  TextModified = false;
  RemoveDirectoryW(ToWide(Kept).c_str());
  DeleteFileW(ToWide(Path).c_str());
  RemoveDirectoryW(ToWide(Dir).c_str());
  SendMessageW(F->CheckBox6->Handle(), BM_CLICK, 0, 0);
}

// ---- the extension list as a person uses it --------------------------------

namespace {
// What the list control itself gives back, as another program reads it.
std::string ShownText(HWND L, int I) {
  wchar_t buf[64] = {};
  LVITEMW it = {};
  it.pszText = buf;
  it.cchTextMax = 64;
  const int n = (int)SendMessageW(L, LVM_GETITEMTEXTW, I, (LPARAM)&it);
  return FromWide(buf, n > 0 ? (size_t)n : 0);
}
std::string ShownTexts(HWND L) {
  std::string S;
  const int n = (int)SendMessageW(L, LVM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) S += (i ? "|" : "") + ShownText(L, i);
  return S;
}
// The selected entries' texts, the focused one marked with "*".
std::string SelectedTexts(HWND L) {
  std::string S;
  const int n = (int)SendMessageW(L, LVM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    const UINT st = (UINT)SendMessageW(L, LVM_GETITEMSTATE, i, LVIS_SELECTED | LVIS_FOCUSED);
    if (st & LVIS_FOCUSED) S += "*";
    if (st & LVIS_SELECTED)
      S += ShownText(L, i) + " ";
    else if (st & LVIS_FOCUSED)
      S += "(" + ShownText(L, i) + ") ";
  }
  return S;
}
RECT EntryRect(HWND L, int I, int Part = LVIR_BOUNDS) {
  RECT r = {};
  r.left = Part;
  SendMessageW(L, LVM_GETITEMRECT, I, (LPARAM)&r);
  return r;
}
// A click as the mouse gives it.
void ClickAt(HWND L, int X, int Y, WPARAM Keys = 0) {
  PostMessageW(L, WM_LBUTTONDOWN, MK_LBUTTON | Keys, MAKELPARAM(X, Y));
  PostMessageW(L, WM_LBUTTONUP, Keys, MAKELPARAM(X, Y));
  PumpKeys();
}
// ... in the middle of the entry's text.
void ClickEntry(HWND L, int I, WPARAM Keys = 0) {
  const RECT r = EntryRect(L, I, LVIR_LABEL);
  ClickAt(L, (r.left + r.right) / 2, (r.top + r.bottom) / 2, Keys);
}
// Pixels of R in the list as painted on the screen: how many are not the
// list's background (Bg) or, with Only, how many have the colour Only.
int PaintedIn(HWND L, const RECT& R, COLORREF Only = CLR_INVALID) {
  RedrawWindow(L, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const COLORREF Bg = GetSysColor(COLOR_WINDOW);
  HDC dc = GetDC(L);
  int n = 0;
  for (int y = R.top; y < R.bottom; ++y)
    for (int x = R.left; x < R.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      n += Only == CLR_INVALID ? c != Bg : c == Only;
    }
  ReleaseDC(L, dc);
  return n;
}
// The list as the start reads it from the settings, shown as the window
// opens: its control.
HWND LoadList(const std::string& Stored) {
  ExtData->Clear();
  ExtData->SetExtList(Stored);
  MainOptForm1->SetStart();
  PumpKeys();
  return MainOptForm1->ListView1->Handle();
}
std::string ReversedList(int N) {
  std::string S = ".";
  for (int i = N; i-- > 0;) S += "x" + std::to_string(1000 + i) + ".";
  return S;
}
}  // namespace

// The stored order does not matter: the list shows its entries ordered by
// name, case ignored, each entry carrying its own extension.
TEST_F(ProgramOptions, TheListShowsEveryEntryOrderedByName) {
  struct {
    std::string Stored, Shown;
  } Cases[] = {
      {".srt.ass.ssa.", "ass|srt|ssa"},
      {".zz.B.a.10.9.", "10|9|a|B|zz"},
      {".Sub.srt.abc.SRT2.", "abc|srt|SRT2|Sub"},
      {".", ""},
  };
  const HWND L = F->ListView1->Handle();
  for (const auto& C : Cases) {
    LoadList(C.Stored);
    Pump();
    EXPECT_EQ(ShownTexts(L), C.Shown) << C.Stored;
    std::string Data;
    for (int i = 0; i < F->ListView1->Count(); ++i)
      Data += (i ? "|" : "") + static_cast<TExtDataItem*>(F->ListView1->Data(i))->Ext;
    EXPECT_EQ(Data, C.Shown) << C.Stored;
  }
  LoadList(ReversedList(1000));
  ASSERT_EQ(SendMessageW(L, LVM_GETITEMCOUNT, 0, 0), 1000);
  for (int i : {0, 1, 499, 998, 999}) EXPECT_EQ(ShownText(L, i), "x" + std::to_string(1000 + i));
  EXPECT_EQ(SelectedTexts(L), "");
}

// Each entry's text is painted on its own row and nothing below the last.
TEST_F(ProgramOptions, TheEntriesArePaintedOnTheirRowsAndNothingBelow) {
  const HWND L = F->ListView1->Handle();
  ASSERT_EQ(F->ListView1->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_GT(PaintedIn(L, EntryRect(L, i, LVIR_LABEL)), 10) << i;
  RECT Below = EntryRect(L, 2);
  OffsetRect(&Below, 0, Below.bottom - Below.top);
  EXPECT_EQ(PaintedIn(L, Below), 0);
  // A long list scrolled to its end shows its last entries' texts.
  LoadList(ReversedList(1000));
  F->ListView1->SetFocus();
  F->ListView1->SetSelected(0, true);
  F->ListView1->SetItemFocused(0);
  PressKey(VK_END);
  EXPECT_EQ(SelectedTexts(L), "*x1999 ");
  EXPECT_GT(SendMessageW(L, LVM_GETTOPINDEX, 0, 0), 900);
  RECT C;
  GetClientRect(L, &C);
  const RECT Last = EntryRect(L, 999);
  EXPECT_LE(Last.bottom, C.bottom);
  EXPECT_GT(PaintedIn(L, EntryRect(L, 999, LVIR_LABEL)), 10);
  EXPECT_GT(PaintedIn(L, EntryRect(L, 990, LVIR_LABEL)), 10);
}

// Keys move the selection and the buttons follow it.
TEST_F(ProgramOptions, KeysMoveTheSelectionAndTheButtonsFollow) {
  const HWND L = LoadList(".a.b.c.d.e.srt.");
  F->ListView1->SetFocus();
  ClickEntry(L, 0);
  ASSERT_EQ(SelectedTexts(L), "*a ");
  ASSERT_TRUE(F->Button2->Enabled());
  struct {
    WORD Vk;
    BYTE Held;
    const char* Selected;
  } Steps[] = {
      {VK_DOWN, 0, "*b "},
      {VK_DOWN, 0, "*c "},
      {VK_DOWN, VK_SHIFT, "c *d "},
      {VK_DOWN, VK_SHIFT, "c d *e "},
      {VK_UP, 0, "*d "},
      {VK_END, 0, "*srt "},
      {VK_HOME, VK_SHIFT, "*a b c d e srt "},
      {VK_DOWN, 0, "*b "},
      {VK_NEXT, 0, "*srt "},
  };
  for (const auto& S : Steps) {
    if (S.Held) {
      THeldKey H(S.Held);
      PressKey(S.Vk);
    } else {
      PressKey(S.Vk);
    }
    EXPECT_EQ(SelectedTexts(L), S.Selected) << S.Vk << " " << (int)S.Held;
    EXPECT_TRUE(F->Button2->Enabled()) << S.Vk;
  }
  // The first letters of a name go to it.
  PressKey(VK_HOME);
  TypeText(L"c");
  EXPECT_EQ(SelectedTexts(L), "*c ");
  Sleep(1100);  // a new search, not "cs"
  TypeText(L"s");
  EXPECT_EQ(SelectedTexts(L), "*srt ");
  // Nobody owns "srt" here: only "Рег+" can be used.
  EXPECT_TRUE(F->Button3->Enabled());
  EXPECT_FALSE(F->Button4->Enabled());
}

// Clicks pick entries as in any list: alone, added with Ctrl, a run with
// Shift; a click below the last entry picks none.
TEST_F(ProgramOptions, ClicksPickEntriesAndTheButtonsFollow) {
  const HWND L = LoadList(".a.b.c.d.");
  ClickEntry(L, 2);
  EXPECT_EQ(SelectedTexts(L), "*c ");
  EXPECT_EQ(GetFocus(), L);
  EXPECT_TRUE(F->Button2->Enabled());
  ClickEntry(L, 0, MK_CONTROL);
  EXPECT_EQ(SelectedTexts(L), "*a c ");
  ClickEntry(L, 3, MK_SHIFT);
  EXPECT_EQ(SelectedTexts(L), "a b c *d ");
  ClickEntry(L, 1);
  EXPECT_EQ(SelectedTexts(L), "*b ");
  const RECT Below = EntryRect(L, 3);
  ClickAt(L, Below.left + 20, Below.bottom + (Below.bottom - Below.top) * 2);
  EXPECT_EQ(F->ListView1->SelCount(), 0);
  EXPECT_FALSE(F->Button2->Enabled());
  EXPECT_FALSE(F->Button3->Enabled());
}

// "+" adds at the end and "-" takes the selected entries out: the rest keep
// their selection and focus, on the same names.
TEST_F(ProgramOptions, AddAndDeleteKeepTheOtherEntriesAsTheyWere) {
  const HWND L = LoadList(".a.b.c.d.");
  ClickEntry(L, 1);
  F->Edit1->SetText("e");
  F->Button1->Click();
  EXPECT_EQ(ShownTexts(L), "a|b|c|d|e");
  EXPECT_EQ(SelectedTexts(L), "*b ");
  EXPECT_GT(PaintedIn(L, EntryRect(L, 4, LVIR_LABEL)), 10) << "the added entry is shown";
  ClickEntry(L, 0);
  ClickEntry(L, 2, MK_CONTROL);
  ClickEntry(L, 4, MK_CONTROL);
  F->ListView1->SetItemFocused(3);
  ASSERT_EQ(SelectedTexts(L), "a c *(d) e ");
  Seam.Answer(mrYes);
  F->Button2->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(ShownTexts(L), "b|d");
  EXPECT_EQ(SelectedTexts(L), "*(d) ");
  EXPECT_FALSE(F->Button2->Enabled());
  std::string Kept;
  for (int i = 0; i < F->ListView1->Count(); ++i)
    Kept += static_cast<TExtDataItem*>(F->ListView1->Data(i))->Ext;
  EXPECT_EQ(Kept, "bd");
  // What "-" left is painted, the rows it emptied are not.
  EXPECT_GT(PaintedIn(L, EntryRect(L, 1, LVIR_LABEL)), 10);
  RECT Gone = EntryRect(L, 1);
  OffsetRect(&Gone, 0, Gone.bottom - Gone.top);
  EXPECT_EQ(PaintedIn(L, Gone), 0);
  ClickEntry(L, 1);
  EXPECT_EQ(SelectedTexts(L), "*d ");
}

// The type registered to the editor is marked blue on its own row, after
// the order by name moved it.
TEST_F(ProgramOptions, TheEditorsOwnTypeIsMarkedOnItsOwnRow) {
  const HWND L = LoadList(".zz.srt.a.");
  ASSERT_EQ(ShownTexts(L), "a|srt|zz");
  Select({"srt"});
  F->Button3->Click();  // nobody owns it: no question
  ASSERT_TRUE(IsOurFileType("srt"));
  const COLORREF Blue = RGB(0, 0, 255);
  EXPECT_EQ(PaintedIn(L, EntryRect(L, 0), Blue), 0);
  EXPECT_GT(PaintedIn(L, EntryRect(L, 1), Blue), 4);
  EXPECT_EQ(PaintedIn(L, EntryRect(L, 2), Blue), 0);
  Seam.Answer(mrYes);
  F->Button4->Click();
  EXPECT_FALSE(IsOurFileType("srt"));
  EXPECT_EQ(PaintedIn(L, EntryRect(L, 1), Blue), 0);
}
