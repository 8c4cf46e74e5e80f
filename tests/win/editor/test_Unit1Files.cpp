#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <fstream>

#include "EditorFixture.h"
#include "FileAssoc.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "ReplUnit.h"
#include "SpFilesWin.h"
#include "Wide.h"

namespace {

void Remove(const std::string& Path) {
  SetFileAttributesW(ToWide(Path).c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(ToWide(Path).c_str());
}

// The names of the files (not folders) in Folder, which ends with "\\".
std::vector<std::string> FilesIn(const std::string& Folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(ToWide(Folder + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(FromWide(fd.cFileName, wcslen(fd.cFileName)));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

class FileCommands : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    Dir = TestTempDir("cuemend-files");
  }
  void TearDown() override {
    // The folders made, deepest first, each emptied first.
    for (auto f = Made.rbegin(); f != Made.rend(); ++f) {
      for (const std::string& n : FilesIn(*f)) Remove(*f + n);
      RemoveDirectoryW(FileSysName(*f).c_str());
    }
    for (const std::string& n : FilesIn(Dir)) Remove(Dir + n);
    EditorTest::TearDown();
  }
  // A folder whose path is far longer than the classic limit of 260
  // characters, made of two long names.
  std::string MakeLongFolder() {
    LongParent = Dir + std::string(220, 'x') + "\\";
    LongDir = LongParent + std::string(60, 'y');
    for (int i = 0; i < 60; ++i) LongDir += "я";
    LongDir += "\\";
    MakeFolder(LongParent);
    MakeFolder(LongDir);
    EXPECT_GT(LongDir.size(), 300u);
    return LongDir;
  }
  // A folder of Dir whose path is Length characters without its final "\\"
  // (of Cyrillic names), made of as many names as a name's limit needs; the
  // first is made first, and its path has 150 characters.
  std::string MakeFolderOfLength(size_t Length) {
    std::string f = Dir;
    while (f.size() < Length) {
      if (f.back() != '\\') f += "\\";
      // The first name ends at 150 characters, the next hold 120 Cyrillic
      // letters: within the host's 255 bytes of a name.
      size_t n = std::min<size_t>(Length - f.size(), f.size() < 150 ? 150 - f.size() : 120);
      if (Length - f.size() - n == 1) --n;  // the next name needs a letter
      for (size_t i = 0; i < n; ++i) f += i % 2 ? "ж" : "Ё";
      MakeFolder(f + "\\");
    }
    EXPECT_EQ(f.size(), Length);
    return f + "\\";
  }
  void MakeFolder(const std::string& Folder) {
    CreateDirectoryW(FileSysName(Folder).c_str(), nullptr);
    Made.push_back(Folder);
  }
  // ro.srt holding "old", opened, made read-only, the editor showing "new".
  std::string OpenReadOnlyFile() {
    std::string path = Dir + "ro.srt";
    WriteBytes(path, "old");
    EXPECT_TRUE(CuemendForm->OpenFromFile(path));
    SetFileAttributesW(ToWide(path).c_str(), FILE_ATTRIBUTE_READONLY);
    CuemendForm->Memo1->SetText("new");
    return path;
  }
  std::string Dir, LongParent, LongDir;
  std::vector<std::string> Made;
};

TEST_F(FileCommands, OpenEditSaveKeepsTheBytesWithAndWithoutAFinalLineBreak) {
  for (std::string tail : {std::string("\r\n"), std::string()}) {
    std::string path = Dir + "фильм.srt";
    std::string body = "1\r\n00:00:01,000 --> 00:00:02,000\r\nПривет" + tail;
    WriteBytes(path, body);
    ASSERT_TRUE(CuemendForm->OpenFromFile(path));
    EXPECT_EQ(CuemendForm->Memo1->Text(), body);
    EXPECT_EQ(CuemendForm->Caption(), path);
    EXPECT_EQ(CurFileName, path);
    EXPECT_FALSE(TextModified);
    EXPECT_EQ(CuemendForm->Memo1->SelStart(), 0);
    CuemendForm->Memo1->Select(body.size(), body.size());
    CuemendForm->Memo1->SetSelText("!");
    EXPECT_TRUE(TextModified);
    CuemendForm->N4->Click();
    EXPECT_EQ(ReadBytes(path), body + "!");
    EXPECT_FALSE(TextModified);
  }
  EXPECT_EQ(Seam.Messages().size(), 0u);
}

TEST_F(FileCommands, SizeLimitQuestionAndRefusal) {
  struct Case {
    size_t Size;
    int Answer;  // mrNone: no question expected
    TMsgDlgType Kind;
    std::string Text;
    bool Loaded;
  } cases[] = {
      {524288, mrNone, mtWarning, "", true},
      {524289, mrOk, mtWarning,
       "Внимание! Файл \"big.srt\" имеет слишком большой размер (512 Кб) и возможно не является файлом "
       "субтитров. "
       "Всё равно хотите открыть файл?",
       true},
      {524289, mrCancel, mtWarning,
       "Внимание! Файл \"big.srt\" имеет слишком большой размер (512 Кб) и возможно не является файлом "
       "субтитров. "
       "Всё равно хотите открыть файл?",
       false},
      {2621441, mrNone, mtError,
       "Внимание! Файл \"big.srt\" имеет слишком большой размер (2.5 Мб) и вряд ли является файлом "
       "субтитров. "
       "Загрузка отменена! (Чтобы изменить максимально допустимый размер открываемых файлов, зайдите в меню "
       "\"Настройки\" > \"Программа\" и задайте желаемое значение размера в поле \"Max\".)",
       false},
  };
  for (auto& c : cases) {
    std::string path = Dir + "big.srt";
    WriteBytes(path, std::string(c.Size, 'a'));
    CuemendForm->Memo1->SetText("old");
    TextModified = false;
    Seam.Asked.clear();
    if (c.Answer != mrNone) Seam.Answer(c.Answer);
    if (c.Kind == mtError) Seam.Answer(mrOk);
    bool loaded = CuemendForm->OpenFromFile(path);
    EXPECT_EQ(loaded, c.Loaded) << c.Size;
    auto msgs = Seam.Messages();
    if (c.Text.empty()) {
      EXPECT_EQ(msgs.size(), 0u) << c.Size;
    } else {
      ASSERT_EQ(msgs.size(), 1u) << c.Size;
      EXPECT_EQ(msgs[0].Text, c.Text);
      EXPECT_EQ(msgs[0].DlgType, c.Kind);
      EXPECT_EQ(msgs[0].Buttons, c.Kind == mtError ? (unsigned)mbOK : (unsigned)mbOKCancel);
    }
    EXPECT_EQ(CuemendForm->Memo1->Text().size(), c.Loaded ? c.Size : 3u) << "the old text stays";
  }
}

TEST_F(FileCommands, SaveAsCopyLeavesTheCurrentFileAlone) {
  std::string path = Dir + "film.srt";
  WriteBytes(path, "text");
  WriteBytes(Dir + "film_[копия][001].srt", "x");
  WriteBytes(Dir + "film_[копия][002].srt", "x");
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  CuemendForm->Memo1->SetText("changed");
  ASSERT_TRUE(TextModified);
  Seam.AnswerFile(Dir + "film_[копия][003].srt");
  CuemendForm->N59->Click();
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  EXPECT_EQ(Seam.FileRequests[0].FileName, "film_[копия][003].srt");
  EXPECT_EQ(Seam.FileRequests[0].InitialDir, Dir);
  EXPECT_EQ(ReadBytes(Dir + "film_[копия][003].srt"), "changed");
  EXPECT_EQ(ReadBytes(path), "text");
  EXPECT_EQ(CurFileName, path);
  EXPECT_EQ(CuemendForm->Caption(), path);
  EXPECT_TRUE(TextModified);
}

TEST_F(FileCommands, SaveQuestionOnCloseYesNoCancel) {
  const std::string q = "Текст был изменён. Сохранить изменения в файл a.srt?";
  std::string path = Dir + "a.srt";
  WriteBytes(path, "one");
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  CuemendForm->Memo1->SetText("two");

  Seam.Answer(mrCancel);
  CuemendForm->Close();
  EXPECT_FALSE(CuemendForm->Closed());
  EXPECT_EQ(CuemendForm->Memo1->Text(), "two");
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, q);
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)mbYesNoCancel);
  EXPECT_EQ(ReadBytes(path), "one");

  Seam.Answer(mrYes);
  CuemendForm->Close();
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_EQ(ReadBytes(path), "two");
}

TEST_F(FileCommands, NoOnCloseDropsTheTextAndAnUntitledBlankTextAsksNothing) {
  CuemendForm->Memo1->SetText(" \r\n\t");
  ASSERT_TRUE(TextModified);
  EXPECT_TRUE(CuemendForm->AskForSave());
  EXPECT_EQ(Seam.Messages().size(), 0u);
  CuemendForm->Memo1->SetText("words");
  Seam.Answer(mrNo);
  CuemendForm->Close();
  EXPECT_TRUE(CuemendForm->Closed());
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Текст был изменён. Сохранить изменения?");
}

TEST_F(FileCommands, SrtTextUnderAnotherExtensionAsksOnce) {
  std::string path = Dir + "x.txt";
  std::string srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
  WriteBytes(path, srt);
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  CuemendForm->Memo1->SetText(srt + "\r\n");
  Seam.Answer(mrYes);
  CuemendForm->N4->Click();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(
      Seam.Messages()[0].Text,
      "Вы пытаетесь сохранить текст субтитров в файл \"x.txt\" имя которого имеет расширение, отличное от "
      "\".srt\". Всё равно хотите выполнить сохранение именно в этот файл?");
  EXPECT_EQ(ReadBytes(path), srt + "\r\n");
  CuemendForm->Memo1->SetText(srt);
  CuemendForm->N4->Click();
  EXPECT_EQ(Seam.Messages().size(), 1u) << "not asked again";
  EXPECT_EQ(ReadBytes(path), srt);
}

// A file that cannot be written over (read-only, or held open by another
// program without sharing), with and without the old version kept aside.
TEST_F(FileCommands, AFailedSaveKeepsTheOldFileAndTheText) {
  const struct {
    bool Held, KeepPrevious;
    std::string Reason;
  } Cases[] = {{false, false, "Доступ запрещён."},
               {true, false, "Конфликт совместного доступа."},
               {true, true, "Конфликт совместного доступа."}};
  for (const auto& c : Cases) {
    std::string path = OpenReadOnlyFile();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.Held) {
      SetFileAttributesW(ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
      held = CreateFileW(ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    MainOptForm1->CheckBox6->SetChecked(c.KeepPrevious);
    Seam.Asked.clear();
    Seam.Answer(mrOk);  // the error box
    Guarded([&] { CuemendForm->N4->Click(); });
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(ReadBytes(path), "old") << c.Held << c.KeepPrevious;
    EXPECT_EQ(CuemendForm->Memo1->Text(), "new");
    EXPECT_TRUE(TextModified);
    EXPECT_EQ(CuemendForm->FLastMess, "Сбой при поптыке сохранения файла \"" + path + "\".");
    ASSERT_EQ(Seam.Messages().size(), 1u);
    EXPECT_EQ(Seam.Messages()[0].DlgType, mtError);
    // The box says which file was not saved, then why.
    EXPECT_EQ(Seam.Messages()[0].Text, "Сбой при поптыке сохранения файла \"" + path + "\". " + c.Reason);
    // Neither a temporary file nor a backup is left behind.
    EXPECT_EQ(FilesIn(Dir), std::vector<std::string>{"ro.srt"}) << c.Held << c.KeepPrevious;
    TextModified = false;
  }
  MainOptForm1->CheckBox6->SetChecked(false);
}

TEST_F(FileCommands, AFailedSaveOnCloseKeepsTheProgramAndTheNextCloseAsksAgain) {
  const std::string q = "Текст был изменён. Сохранить изменения в файл ro.srt?";
  std::string path = OpenReadOnlyFile();
  Seam.Answer(mrYes);  // the save question
  Seam.Answer(mrOk);   // the error box
  Guarded([&] { CuemendForm->Close(); });
  EXPECT_FALSE(CuemendForm->Closed());
  EXPECT_EQ(CuemendForm->Memo1->Text(), "new");
  EXPECT_EQ(ReadBytes(path), "old");
  Seam.Answer(mrCancel);
  CuemendForm->Close();
  EXPECT_FALSE(CuemendForm->Closed());
  Seam.Answer(mrCancel);
  EXPECT_EQ(SendMessageW(CuemendForm->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE) << "a shutdown still asks";
  ASSERT_EQ(Seam.Messages().size(), 4u);
  EXPECT_EQ(Seam.Messages()[0].Text, q);
  EXPECT_EQ(Seam.Messages()[1].DlgType, mtError);
  EXPECT_EQ(Seam.Messages()[2].Text, q);
  EXPECT_EQ(Seam.Messages()[3].Text, q);
  EXPECT_EQ(CuemendForm->Memo1->Text(), "new");
}

// The close box, Alt+F4 and a log-off, each answered "Да" on a file that
// cannot be written: the window, the text and the old file all stay.
TEST_F(FileCommands, AFailedSaveOnACloseMessageKeepsTheWindowAndTheText) {
  const std::string q = "Текст был изменён. Сохранить изменения в файл ro.srt?";
  std::string path = OpenReadOnlyFile();
  HWND h = CuemendForm->Handle();
  const struct {
    UINT Msg;
    WPARAM W;
    const char* Name;
  } Cases[] = {{WM_CLOSE, 0, "WM_CLOSE"},
               {WM_SYSCOMMAND, SC_CLOSE, "SC_CLOSE"},
               {WM_QUERYENDSESSION, 0, "WM_QUERYENDSESSION"}};
  for (const auto& c : Cases) {
    Seam.Asked.clear();
    Seam.Answer(mrYes);  // the save question
    Seam.Answer(mrOk);   // the error box
    LRESULT r = SendMessageW(h, c.Msg, c.W, 0);
    Pump();
    ASSERT_TRUE(IsWindow(h)) << c.Name;
    EXPECT_TRUE(IsWindowVisible(h)) << c.Name;
    EXPECT_FALSE(CuemendForm->Closed()) << c.Name;
    EXPECT_FALSE(Application.Terminated) << c.Name;
    EXPECT_EQ(CuemendForm->Memo1->Text(), "new") << c.Name;
    EXPECT_TRUE(TextModified) << c.Name;
    EXPECT_EQ(ReadBytes(path), "old") << c.Name;
    if (c.Msg == WM_QUERYENDSESSION) {
      EXPECT_EQ(r, FALSE) << "the session must not end";
    }
    auto m = Seam.Messages();
    ASSERT_EQ(m.size(), 2u) << c.Name;
    EXPECT_EQ(m[0].Text, q);
    EXPECT_EQ(m[1].DlgType, mtError);
  }
  // The window still works: a later save to a writable file goes through.
  SetFileAttributesW(ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  Seam.Answer(mrYes);
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_EQ(ReadBytes(path), "new");
}

TEST_F(FileCommands, KeepPreviousMovesTheOldVersionAside) {
  std::string path = Dir + "a.srt";
  WriteBytes(path, "v1");
  WriteBytes(Dir + "a_before.srt", "v0");
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  SendMessageW(MainOptForm1->CheckBox6->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(MainOptForm1->CheckBox6->Checked());
  MainOptForm1->Edit3->SetText("  ");
  CuemendForm->Memo1->SetText("v2");
  CuemendForm->N4->Click();
  EXPECT_EQ(ReadBytes(path), "v2");
  EXPECT_EQ(ReadBytes(Dir + "a_before.srt"), "v1");
  EXPECT_EQ(MainOptForm1->Edit3->Text(), "_before");
}

// Over an existing file the save keeps what the file was: hidden stays
// hidden, read-only (saved with the old version kept aside) stays read-only.
TEST_F(FileCommands, ASaveKeepsTheFilesAttributes) {
  const struct {
    DWORD Attrs;
    bool KeepPrevious;
  } Cases[] = {{FILE_ATTRIBUTE_HIDDEN, false},
               {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, true},
               {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, true}};
  std::string path = Dir + "h.srt", backup = Dir + "h_before.srt";
  for (const auto& c : Cases) {
    Remove(backup);
    WriteBytes(path, "old");
    ASSERT_TRUE(CuemendForm->OpenFromFile(path));
    SetFileAttributesW(ToWide(path).c_str(), c.Attrs);
    DWORD attrs = GetFileAttributesW(ToWide(path).c_str());
    MainOptForm1->CheckBox6->SetChecked(c.KeepPrevious);
    CuemendForm->Memo1->SetText("new");
    CuemendForm->N4->Click();
    EXPECT_EQ(ReadBytes(path), "new") << c.Attrs;
    EXPECT_EQ(GetFileAttributesW(ToWide(path).c_str()), attrs) << c.Attrs;
    EXPECT_FALSE(TextModified);
    if (c.KeepPrevious) {
      EXPECT_EQ(ReadBytes(backup), "old") << c.Attrs;
      EXPECT_EQ(GetFileAttributesW(ToWide(backup).c_str()), attrs) << c.Attrs;
    } else {
      EXPECT_EQ(ReadBytes(backup), "<missing>");
    }
    Remove(path);
  }
  MainOptForm1->CheckBox6->SetChecked(false);
  EXPECT_EQ(Seam.Messages().size(), 0u);
}

// A name the code page cannot hold is refused, never read as its look-alike.
TEST_F(FileCommands, ANameOutsideTheCodePageIsRefusedNotTakenForAnother) {
  auto refusal = [](const std::string& Name) {
    return "Ошибка! Имя файла \"" + Name +
           "\" содержит символы, которых нет в кодировке Windows-1251 (на их месте стоят знаки \"?\"). "
           "Файл с таким именем нельзя ни открыть, ни сохранить: переименуйте его или выберите другое имя.";
  };
  WriteBytes(Dir + "cafe.srt", "plain");
  WriteBytes(Dir + "naive.srt", "keep");
  std::wstring dir = ToWide(Dir), cafe = dir + L"caf\u00E9.srt";
  HANDLE h = CreateFileW(cafe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  Seam.AnswerFile(cafe);
  Seam.Answer(mrOk);
  CuemendForm->N2->Click();  // "Открыть"
  EXPECT_EQ(CuemendForm->Memo1->Text(), "");
  EXPECT_EQ(CurFileName, "");
  CuemendForm->Memo1->SetText("mine");
  Seam.AnswerFile(dir + L"na\u00EFve.srt");
  Seam.Answer(mrOk);
  CuemendForm->N5->Click();  // "Сохранить как..."
  EXPECT_EQ(ReadBytes(Dir + "naive.srt"), "keep");
  EXPECT_TRUE(TextModified);
  Seam.Answer(mrOk);
  CuemendForm->OpenCmdLineFile((L"\"C:\\Cuemend.exe\" \"" + cafe + L"\"").c_str());
  DeleteFileW(cafe.c_str());
  EXPECT_EQ(CuemendForm->Memo1->Text(), "mine");
  EXPECT_EQ(CurFileName, "");
  auto m = Seam.Messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Text, refusal(Dir + "caf?.srt"));
  EXPECT_EQ(m[1].Text, refusal(Dir + "na?ve.srt"));
  EXPECT_EQ(m[2].Text, refusal(Dir + "caf?.srt"));
  for (auto& x : m) EXPECT_EQ(x.DlgType, mtError);
}

// The command-line name is made full and canonical, then given its long names.
TEST_F(FileCommands, TheCommandLineNameOpensTheFileItMeans) {
  std::string sub = Dir + "sub2";
  CreateDirectoryW(ToWide(sub).c_str(), nullptr);
  WriteBytes(sub + "\\x.srt", "X");
  WriteBytes(Dir + "a.srt", "A");
  std::string slashed = Dir;
  for (char& ch : slashed)
    if (ch == '\\') ch = '/';
  const struct {
    std::string Given, Opened, Text;
  } Cases[] = {
      {Dir + "sub2/x.srt", sub + "\\x.srt", "X"},
      {slashed + "sub2/x.srt", sub + "\\x.srt", "X"},
      {Dir + ".\\a.srt", Dir + "a.srt", "A"},
      {Dir + "sub2\\..\\a.srt", Dir + "a.srt", "A"},
      {Dir + "SUB2\\.\\X.SRT", sub + "\\x.srt", "X"},
      {"\\\\?\\" + Dir + "a.srt", "\\\\?\\" + Dir + "a.srt", "A"},
      {Dir + "sub2\\..\\x.srt", "", ""},
  };
  for (const auto& c : Cases) {
    CuemendForm->Memo1->SetText("");
    TextModified = false;
    CurFileName.clear();
    CuemendForm->OpenCmdLineFile(ToWide("\"C:\\Cuemend.exe\" \"" + c.Given + "\"").c_str());
    EXPECT_EQ(CurFileName, c.Opened) << c.Given;
    EXPECT_EQ(CuemendForm->Memo1->Text(), c.Text) << c.Given;
  }
  Remove(sub + "\\x.srt");
  RemoveDirectoryW(ToWide(sub).c_str());
  EXPECT_EQ(Seam.Messages().size(), 0u);
}

// Zero bytes at the end are padding: dropped without making the text
// differ from the file, so closing asks nothing and the file stays. A zero
// inside the text refuses the file, and the box says why.
TEST_F(FileCommands, ZeroBytesAtTheEndAreDroppedInsideTheyRefuse) {
  const std::string Zeros =
      "\" содержит нулевые символы внутри текста: текст после первого из них был бы потерян. Загрузка "
      "отменена!";
  const auto Encoding = [](const char* E) {
    return "\" записан в кодировке " + std::string(E) + ", которая не поддерживается. Загрузка отменена!";
  };
  const std::string NotText = "\" не является текстом в поддерживаемой кодировке. Загрузка отменена!";
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Text;  // empty: refused
    std::string Why;   // the box after the file's name
  } Cases[] = {
      {"end16.srt",
       std::string("\xFF\xFE"
                   "A\0B\0\0\0\0\0",
                   10),
       "AB"},
      {"endansi.srt", std::string("AB\0", 3), "AB"},
      {"end2ansi.srt", std::string("Привет\r\nмир\0\0", 13), "Привет\r\nмир"},
      {"end3utf8.srt", std::string("\xEF\xBB\xBF\xD0\x9F\xD1\x80\0\0\0", 10), "Пр"},
      {"inside16.srt",
       std::string("\xFF\xFE"
                   "A\0\0\0B\0",
                   8),
       "", Zeros},
      {"first16.srt", std::string("\0\0B\0", 4), "", Zeros},
      {"insideansi.srt", std::string("При\0вет\r\nмир!", 13), "", Zeros},
      {"inside2ansi.srt", std::string("Пр\0\0ивет\r\nмир!", 14), "", Zeros},
      {"insideutf8.srt",
       std::string("\xEF\xBB\xBF"
                   "AB\0\xD0\x9F\r\n",
                   9),
       "", Zeros},
      {"be16.srt",
       std::string("\xFE\xFF\0"
                   "1\0\r\0\n\x04\x1F",
                   10),
       "", Encoding("UTF-16 BE")},
      {"le32.srt",
       std::string("\xFF\xFE\0\0"
                   "1\0\0\0\x1F\x04\0\0",
                   12),
       "", Encoding("UTF-32 LE")},
      {"be32.srt",
       std::string("\0\0\xFE\xFF\0\0\0"
                   "1\0\0\x04\x1F",
                   12),
       "", Encoding("UTF-32 BE")},
      {"picture.srt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "", NotText},
  };
  for (const auto& c : Cases) {
    std::string path = Dir + c.Name;
    WriteBytes(path, c.Bytes);
    CuemendForm->Memo1->SetText("before");
    TextModified = false;
    CurFileName.clear();
    Seam.Asked.clear();
    if (c.Text.empty()) Seam.Answer(mrOk);
    EXPECT_EQ(CuemendForm->OpenFromFile(path), !c.Text.empty()) << c.Name;
    auto m = Seam.Messages();
    if (c.Text.empty()) {
      EXPECT_EQ(CuemendForm->Memo1->Text(), "before") << c.Name;
      EXPECT_EQ(CurFileName, "");
      ASSERT_EQ(m.size(), 1u) << c.Name;
      EXPECT_EQ(m[0].Text, "Ошибка! Файл \"" + std::string(c.Name) + c.Why);
      EXPECT_EQ(m[0].DlgType, mtError);
    } else {
      EXPECT_EQ(CuemendForm->Memo1->Text(), c.Text) << c.Name;
      EXPECT_EQ(CurFileName, path);
      EXPECT_FALSE(TextModified) << c.Name << ": only padding was dropped";
      EXPECT_EQ(m.size(), 0u);
      // Closing asks nothing and leaves the file as it was.
      CuemendForm->Memo1->SetFocus();
      SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
      Pump();
      EXPECT_TRUE(CuemendForm->Closed()) << c.Name;
      EXPECT_EQ(Seam.Messages().size(), 0u) << c.Name;
      EXPECT_EQ(ReadBytes(path), c.Bytes) << c.Name;
      DestroyProgramWindows();
      CreateProgramWindows();
      Pump();
    }
  }
  TextModified = false;
}

TEST_F(FileCommands, ASingleCopiedFileIsOfferedTwoAreNot) {
  std::string y = Dir + "y.srt", z = Dir + "z.srt";
  WriteBytes(y, "1");
  WriteBytes(z, "2");
  PutFileDrop({y});
  CuemendForm->N1Click(nullptr);
  EXPECT_TRUE(CuemendForm->N23->Visible);
  EXPECT_EQ(CuemendForm->N23->Caption, "Открыть файл \"y.srt\"");
  EXPECT_EQ(ClipFileName, y);
  CuemendForm->N23->Click();
  EXPECT_EQ(CurFileName, y);
  CuemendForm->N1Click(nullptr);
  EXPECT_FALSE(CuemendForm->N23->Visible) << "the current file is not offered";
  PutFileDrop({y, z});
  CuemendForm->N1Click(nullptr);
  EXPECT_FALSE(CuemendForm->N23->Visible);
  EXPECT_EQ(ClipFileName, "");
}

struct TFindMain {
  DWORD Pid;
  HWND Found;
};

static BOOL CALLBACK FindMainWindow(HWND h, LPARAM p) {
  auto* f = reinterpret_cast<TFindMain*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == f->Pid && IsWindowVisible(h) && GetWindow(h, GW_OWNER) == nullptr) f->Found = h;
  return TRUE;
}

static std::wstring CaptionOf(HWND Main) {
  wchar_t t[512];
  return std::wstring(t, GetWindowTextW(Main, t, 512));
}

static BOOL CALLBACK FindMultilineEdit(HWND h, LPARAM p) {
  wchar_t cls[16];
  if (GetClassNameW(h, cls, 16) && _wcsicmp(cls, L"Edit") == 0 &&
      (GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE)) {
    *reinterpret_cast<HWND*>(p) = h;
    return FALSE;
  }
  return TRUE;
}

// The editor's text as another program reads it through the window.
static std::wstring MemoTextOf(HWND Main) {
  HWND memo = nullptr;
  EnumChildWindows(Main, FindMultilineEdit, (LPARAM)&memo);
  if (!memo) return L"<no memo>";
  std::wstring t(SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
  t.resize(SendMessageW(memo, WM_GETTEXT, t.size(), (LPARAM)&t[0]));
  return t;
}

// Starts the Cuemend.exe built beside the tests, reads its main window once
// it shows, closes it with WM_CLOSE and sees it exit with 0.
static std::wstring RunEditorReading(const std::wstring& Args, std::wstring (*Read)(HWND)) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self);
  dir.resize(dir.find_last_of(L'\\') + 1);
  std::wstring cmd = L"\"" + dir + L"Cuemend.exe\" " + Args;
  STARTUPINFOW si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return L"<no start>";
  // A minute: the 32-bit build may run emulated, ten times slower to start.
  WaitForInputIdle(pi.hProcess, 60000);
  std::wstring seen = L"<no window>";
  for (int i = 0; i < 1200; ++i) {
    Sleep(50);
    TFindMain f{pi.dwProcessId, nullptr};
    EnumWindows(FindMainWindow, (LPARAM)&f);
    if (f.Found) {
      seen = Read(f.Found);
      PostMessageW(f.Found, WM_CLOSE, 0, 0);
      break;
    }
  }
  DWORD code = 99;
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0 || !GetExitCodeProcess(pi.hProcess, &code) ||
      code != 0)
    seen += L" <no clean exit>";
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return seen;
}

static std::string RunEditorWith(const std::wstring& Args) {
  return FromWide(RunEditorReading(Args, CaptionOf));
}

TEST_F(FileCommands, TheQuotedCommandLineFileOpensAtStart) {
  std::string path = Dir + "кино.srt";
  WriteBytes(path, "1");
  EXPECT_EQ(RunEditorWith(L"\"" + ToWide(path) + L"\""), path);
  EXPECT_EQ(RunEditorWith(L"\"" + ToWide(Dir) + L"missing.srt\""), "Редактор субтитров srt");
  EXPECT_EQ(RunEditorWith(ToWide(path)), "Редактор субтитров srt") << "an unquoted name is ignored";
}

TEST_F(FileCommands, TheProgramShowsACp1251FileAsItsLetters) {
  std::string path = Dir + "cp1251.srt";
  // "Привет, мир" and "Ёлка №1" in Windows-1251 bytes.
  WriteBytes(path,
             "1\r\n00:00:01,000 --> 00:00:02,500\r\n\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n"
             "\xA8\xEB\xEA\xE0 \xB9"
             "1\r\n\r\n");
  EXPECT_EQ(
      RunEditorReading(L"\"" + ToWide(path) + L"\"", MemoTextOf),
      L"1\r\n00:00:01,000 --> 00:00:02,500\r\n\x041F\x0440\x0438\x0432\x0435\x0442, \x043C\x0438\x0440\r\n"
      L"\x0401\x043B\x043A\x0430 \x2116"
      L"1\r\n\r\n");
}

TEST_F(FileCommands, ToolButtonsOpenAndSaveAsTheMenuDoes) {
  std::string path = Dir + "t.srt";
  WriteBytes(path, "abc");
  Seam.AnswerFile(path);
  HWND bar = CuemendForm->ToolBar1->Handle();
  SendMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(CuemendForm->ToolButton10->Command(), BN_CLICKED),
               (LPARAM)bar);
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  EXPECT_FALSE(Seam.FileRequests[0].Save);
  // The built-in list (srt, ass, ssa), none of them the editor's yet.
  EXPECT_EQ(Seam.FileRequests[0].Filter,
            "Файлы заданных типов (*.srt;*.ass;*.ssa)|*.srt;*.ass;*.ssa|Все файлы (*.*)|*.*");
  EXPECT_EQ(Seam.FileRequests[0].FilterIndex, 1);
  EXPECT_EQ(CurFileName, path);
  CuemendForm->Memo1->SetText("abcd");
  SendMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(CuemendForm->ToolButton11->Command(), BN_CLICKED),
               (LPARAM)bar);
  EXPECT_EQ(ReadBytes(path), "abcd");
}

// The list is read from the shell when a dialog needs it, not at start:
// a type given to the editor before the start still gets its own entry.
TEST_F(FileCommands, TheOpenDialogOffersTheTypesTheShellGivesTheEditor) {
  ASSERT_TRUE(RegisterFileType("ass", "C:\\Cuemend\\Cuemend.exe", LastExtRegKey, ""));
  struct TGiveBack {
    ~TGiveBack() { UnregisterFileType("ass", std::string(LastExtRegKey) + "\\ass"); }
  } GiveBack;
  Restart();
  Seam.AnswerCancel();
  HWND bar = CuemendForm->ToolBar1->Handle();
  SendMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(CuemendForm->ToolButton10->Command(), BN_CLICKED),
               (LPARAM)bar);
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  EXPECT_EQ(Seam.FileRequests[0].Filter,
            "Файлы заданных типов (*.srt;*.ass;*.ssa)|*.srt;*.ass;*.ssa|"
            "Файлы редактора (*.ass)|*.ass|Все файлы (*.*)|*.*");
}

TEST_F(FileCommands, AnAssFileOpensConvertedAndOneUndoBringsItBack) {
  const std::string ass =
      "[Script Info]\r\n\r\n[V4+ Styles]\r\nFormat: Layer, Start\r\n\r\n[Events]\r\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\\NWorld\r\n";
  std::string path = Dir + "x.ass";
  WriteBytes(path, ass);
  Seam.Answer(mrOk);  // the conversion report, in a message box by default
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  EXPECT_EQ(CuemendForm->Memo1->Text(), "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n");
  EXPECT_TRUE(TextModified);
  EXPECT_EQ(CurFileName, path);
  CuemendForm->Memo1->Undo();
  EXPECT_EQ(CuemendForm->Memo1->Text(), ass);

  // Another extension asks first; No loads the text as it is.
  std::string txt = Dir + "x.txt";
  WriteBytes(txt, ass);
  TextModified = false;
  Seam.Asked.clear();
  Seam.Answer(mrNo);
  ASSERT_TRUE(CuemendForm->OpenFromFile(txt));
  ASSERT_GE(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            "Внимание! Содержимое открываемого файла \"x.txt\" опознано как субтитры формата \"ASS\". Хотите "
            "сконвертировать его содержимое в формат srt?");
  EXPECT_EQ(CuemendForm->Memo1->Text(), ass);
  EXPECT_FALSE(TextModified);

  // Mode "Спрашивать" asks for the matching extension too; Cancel loads nothing.
  MainOptForm1->SetKonvType(1);
  Seam.Asked.clear();
  Seam.Answer(mrCancel);
  CuemendForm->Memo1->SetText("keep");
  TextModified = false;
  EXPECT_FALSE(CuemendForm->OpenFromFile(path));
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(
      Seam.Messages()[0].Text,
      "Внимание! Открываемый файл имеет расширение \".ass\". Хотите сконвертировать его содержимое в формат "
      "srt?");
  EXPECT_EQ(CuemendForm->Memo1->Text(), "keep");
  MainOptForm1->SetKonvType(0);
}

TEST_F(FileCommands, UnreadableFilesGetTheirMessageAndTheTextStays) {
  std::string locked = Dir + "locked.srt";
  WriteBytes(locked, "x");
  HANDLE hold = CreateFileW(ToWide(locked).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
  std::string sys = Dir + "sys.srt";
  WriteBytes(sys, "x");
  SetFileAttributesW(ToWide(sys).c_str(), FILE_ATTRIBUTE_SYSTEM);
  std::string longName = Dir + std::string(300, 'a') + ".srt";
  struct Case {
    std::string Path;
    TMsgDlgType Kind;
    std::string Text;
  } cases[] = {
      {Dir + "missing.srt", mtWarning, "Файл missing.srt не найден!"},
      {Dir.substr(0, Dir.size() - 1), mtWarning, "Файл cuemend-files не найден!"},
      {sys, mtWarning, "Файл sys.srt не найден!"},
      {locked, mtError, "Ошибка! Не удалось открыть файл \"locked.srt\"!"},
      {longName, mtWarning, "Файл " + std::string(300, 'a') + ".srt не найден!"},
  };
  CuemendForm->Memo1->SetText("mine");
  for (auto& c : cases) {
    Seam.Asked.clear();
    Seam.Answer(mrOk);
    std::string text = "?";
    EXPECT_FALSE(CuemendForm->GetTextFromFile(c.Path, text)) << c.Path;
    EXPECT_EQ(text, "");
    auto msgs = Seam.Messages();
    ASSERT_EQ(msgs.size(), 1u) << c.Path;
    EXPECT_EQ(msgs[0].Text, c.Text);
    EXPECT_EQ(msgs[0].DlgType, c.Kind);
  }
  CloseHandle(hold);
  SetFileAttributesW(ToWide(sys).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(CuemendForm->Memo1->Text(), "mine");
}

TEST_F(FileCommands, BinaryAndOddFilesLoadWithoutHarm) {
  std::string path = Dir + "bin.srt";
  std::string bytes;
  for (int i = 0; i < 4097; ++i) bytes += (char)(i * 37 + 11);  // zero bytes inside, no UTF-16 text
  WriteBytes(path, bytes);
  std::string text = "?";
  Seam.Answer(mrOk);
  EXPECT_FALSE(CuemendForm->GetTextFromFile(path, text));
  EXPECT_EQ(text, "");
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtError);
  WriteBytes(path, std::string("a\nb\rc", 5));
  EXPECT_TRUE(CuemendForm->GetTextFromFile(path, text));
  EXPECT_EQ(text, "a\r\nb\r\nc");
}

TEST_F(FileCommands, ShutdownAsksAndCancelVetoesIt) {
  CuemendForm->Memo1->SetText("unsaved");
  Seam.Answer(mrCancel);
  EXPECT_EQ(SendMessageW(CuemendForm->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_FALSE(CuemendForm->Closed());
  Seam.Answer(mrNo);
  EXPECT_EQ(SendMessageW(CuemendForm->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Текст был изменён. Сохранить изменения?");
}

TEST_F(FileCommands, ShutdownAsksOnceAndACalledOffShutdownAsksAgainOnClose) {
  const std::string q = "Текст был изменён. Сохранить изменения?";
  CuemendForm->Memo1->SetText("unsaved");
  Seam.Answer(mrNo);
  EXPECT_EQ(SendMessageW(CuemendForm->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageW(CuemendForm->Handle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(CuemendForm->Closed());
  Seam.Answer(mrCancel);
  CuemendForm->Close();
  EXPECT_FALSE(CuemendForm->Closed()) << "called off: the close asks again";
  Seam.Answer(mrNo);
  EXPECT_EQ(SendMessageW(CuemendForm->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageW(CuemendForm->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(CuemendForm->Closed());
  ASSERT_EQ(Seam.Messages().size(), 3u) << "the user's No is not asked for twice";
  for (const auto& m : Seam.Messages()) EXPECT_EQ(m.Text, q);
}

TEST_F(FileCommands, SaveAsAndSaveAsCopyAskBeforeOverwriting) {
  CuemendForm->Memo1->SetText("t");
  Seam.AnswerFile(Dir + "as.srt");
  CuemendForm->N5->Click();
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  EXPECT_TRUE(Seam.FileRequests[0].Save);
  EXPECT_TRUE(Seam.FileRequests[0].OverwritePrompt);
  EXPECT_EQ(CurFileName, Dir + "as.srt");
  Seam.AnswerFile(Dir + "as_[копия][001].srt");
  CuemendForm->N59->Click();
  ASSERT_EQ(Seam.FileRequests.size(), 2u);
  EXPECT_EQ(Seam.FileRequests[1].FileName, "as_[копия][001].srt") << "a free name is proposed";
  // A name typed over the proposed one may be an existing file.
  EXPECT_TRUE(Seam.FileRequests[1].OverwritePrompt);
  EXPECT_EQ(ReadBytes(Dir + "as_[копия][001].srt"), "t");
}

// The File menu as its table gives it: these captions, no shortcut and no
// accelerator; Ctrl+O and Ctrl+S in the editor open and save nothing.
TEST_F(FileCommands, FileMenuHasItsCaptionsAndNoShortCuts) {
  TCuemendForm* F = CuemendForm;
  EXPECT_EQ(F->N1->Caption, "Файл");
  wchar_t bar[64] = {};
  GetMenuStringW(GetMenu(F->Handle()), 0, bar, 64, MF_BYPOSITION);
  EXPECT_EQ(FromWide(bar, wcslen(bar)), "Файл");
  std::vector<std::string> captions;
  for (TMenuItem* I : F->N1->Items) {
    captions.push_back(I->CaptionText());
    EXPECT_EQ(I->ShortCutKey(), 0) << I->Name;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Открыть", "Открыть файл", "-", "Сохранить",
                                                "Сохранить как...", "Сохранить как копию", "-", "Выход"}));
  F->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
  F->Memo1->SetFocus();
  BYTE keys[256];
  GetKeyboardState(keys);
  for (WPARAM key : {'O', 'S'}) {
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG m = {F->Memo1->Handle(), WM_KEYDOWN, key, 1};
    Application.HandleMessage(m);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Pump();
  }
  EXPECT_TRUE(Seam.Asked.empty()) << Seam.Asked[0].Kind;
  EXPECT_EQ(F->Memo1->Text(), "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
}

namespace {

void Press(TButton* B) { SendMessageW(B->Handle(), BM_CLICK, 0, 0); }
// A menu pick as Windows reports it to the main window.
void Pick(TMenuItem* I) { SendMessageW(CuemendForm->Handle(), WM_COMMAND, MAKEWPARAM(I->Command(), 0), 0); }

}  // namespace

// "Полная отмена" belongs to the text its replacements were made in: a new
// whole text (another file, the remembered text, a file inserted) ends it,
// and a replacement there records that text instead.
TEST_F(FileCommands, FullUndoNeverBringsBackAnotherFilesText) {
  TMemo* M = CuemendForm->Memo1.get();
  std::string a = Dir + "a.srt", b = Dir + "b.txt";
  WriteBytes(a, "кот и кот");
  WriteBytes(b, "пёс");
  ASSERT_TRUE(CuemendForm->OpenFromFile(a));
  CuemendForm->ActionReplExecute(nullptr);
  ASSERT_TRUE(Replform->Visible());
  Replform->Edit1->SetText("кот");
  Replform->Edit2->SetText("кит");
  Press(Replform->Button3.get());
  EXPECT_EQ(M->Text(), "кит и кит");
  EXPECT_TRUE(Replform->Button4->Enabled());

  Seam.Answer(mrNo);  // the save question for a.srt
  Seam.AnswerFile(b);
  Pick(CuemendForm->N2);
  ASSERT_EQ(CurFileName, b);
  EXPECT_EQ(M->Text(), "пёс");
  EXPECT_FALSE(Replform->Button4->Enabled());
  EXPECT_TRUE(FullUndoText.empty());

  // A replacement in b.txt records b.txt's text; the full undo gives it back.
  Replform->Edit1->SetText("пёс");
  Replform->Edit2->SetText("кот");
  Press(Replform->Button3.get());
  EXPECT_EQ(M->Text(), "кот");
  ASSERT_TRUE(Replform->Button4->Enabled());
  Seam.Answer(mrYes);
  Press(Replform->Button4.get());
  EXPECT_EQ(M->Text(), "пёс");
  Pick(CuemendForm->N4);
  EXPECT_EQ(ReadBytes(b), "пёс");
  EXPECT_EQ(ReadBytes(a), "кот и кот");

  // Restoring the remembered text ends it too.
  Pick(CuemendForm->N13);
  Press(Replform->Button3.get());
  ASSERT_TRUE(Replform->Button4->Enabled());
  Seam.Answer(mrYes);
  Seam.Answer(mrOk);  // "Запомненный текст восстановлен." in the pane's place
  Pick(CuemendForm->N12);
  EXPECT_EQ(M->Text(), "пёс");
  EXPECT_FALSE(Replform->Button4->Enabled());

  // And so does a file inserted.
  Press(Replform->Button3.get());
  ASSERT_TRUE(Replform->Button4->Enabled());
  M->Select(0, 0);
  Seam.AnswerFile(a);
  CuemendForm->MenuItem10->Click();  // the context menu's choice
  EXPECT_EQ(M->Text(), "кот и коткот");
  EXPECT_FALSE(Replform->Button4->Enabled());
  EXPECT_TRUE(FullUndoText.empty());
  ASSERT_EQ(Seam.Answers.size(), 0u);
}

// An SRT text converted from an ASS file is never proposed under the ASS
// file's name: "Сохранить как..." and "Сохранить как копию" offer ".srt".
TEST_F(FileCommands, SaveAsAfterConversionProposesTheSrtName) {
  const std::string ass =
      "[Script Info]\r\n\r\n[V4+ Styles]\r\nFormat: Layer, Start\r\n\r\n[Events]\r\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n";
  const std::string srt = "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\n\r\n";
  std::string path = Dir + "Фильм.ass";
  WriteBytes(path, ass);
  Seam.Answer(mrOk);  // the conversion report
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  ASSERT_EQ(CuemendForm->Memo1->Text(), srt);

  Seam.AnswerCancel();
  Pick(CuemendForm->N5);
  ASSERT_EQ(Seam.FileRequests.size(), 1u);
  EXPECT_EQ(Seam.FileRequests[0].FileName, "Фильм.srt");
  EXPECT_EQ(Seam.FileRequests[0].InitialDir, Dir);

  Seam.AnswerCancel();
  Pick(CuemendForm->N59);
  ASSERT_EQ(Seam.FileRequests.size(), 2u);
  EXPECT_EQ(Seam.FileRequests[1].FileName, "Фильм_[копия][001].srt");

  // Two Enters: the proposed name is taken, the ASS file stays.
  Seam.AnswerFile(Dir + "Фильм.srt");
  Pick(CuemendForm->N5);
  EXPECT_EQ(ReadBytes(Dir + "Фильм.srt"), srt);
  EXPECT_EQ(ReadBytes(path), ass);
  EXPECT_EQ(CurFileName, Dir + "Фильм.srt");

  // Opened without conversion, the ASS text keeps its own name.
  MainOptForm1->SetKonvType(2);  // "Не конвертировать"
  ASSERT_EQ(MainOptForm1->GetKonvType(), 2);
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  Seam.AnswerCancel();
  Pick(CuemendForm->N5);
  ASSERT_EQ(Seam.FileRequests.size(), 4u);
  EXPECT_EQ(Seam.FileRequests[3].FileName, "Фильм.ass");
  ASSERT_EQ(Seam.Answers.size(), 0u);
}

// "Сохранить" of a text converted on opening, under the name of the ASS/SSA
// file it came from: the question names what would be lost and takes "Нет"
// as its default, which proposes the .srt name; "Да" still writes there.
TEST_F(FileCommands, SaveOverTheConvertedFileNamesTheLossAndDefaultsToNo) {
  const std::string ass =
      "[Script Info]\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname\r\nStyle: Default,Arial\r\n\r\n"
      "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n\r\n[Fonts]\r\nfontname: a.ttf\r\n"
      "M&-Lbd5\r\n";
  const std::string ssa =
      "[Script Info]\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname\r\n\r\n[Events]\r\n"
      "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: Marked=0,0:00:01.50,0:00:04.00,Default,,0,0,0,,Hello\r\n";
  const std::string srt = "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\n\r\n";
  auto question = [](const std::string& Name, const std::string& Lost) {
    return "Вы пытаетесь сохранить текст субтитров в файл \"" + Name +
           "\" имя которого имеет расширение, отличное от \".srt\"." + Lost +
           " Всё равно хотите выполнить сохранение именно в этот файл?";
  };
  const struct {
    const char* Name;
    const std::string& Text;
    bool ContentQuestion;  // the extension does not tell the format
    const char* Format;
    const char* Proposed;
  } Cases[] = {
      {"x.ass", ass, false, "ASS", "x.srt"},
      {"x.ssa", ssa, false, "SSA", "x.srt"},
      {"Фильм.txt", ass, true, "ASS", "Фильм.srt"},
  };
  for (const auto& C : Cases) {
    const std::string path = Dir + C.Name;
    WriteBytes(path, C.Text);
    Seam.AnswerFile(path);
    if (C.ContentQuestion) Seam.Answer(mrYes);
    Seam.Answer(mrOk);  // the conversion report
    Pick(CuemendForm->N2);
    ASSERT_EQ(CuemendForm->Memo1->Text(), srt) << C.Name;
    ASSERT_EQ(CurFileName, path) << C.Name;

    Seam.Asked.clear();
    Seam.FileRequests.clear();
    Seam.Answer(mrNo);
    Seam.AnswerCancel();
    Pick(CuemendForm->N4);
    auto msgs = Seam.Messages();
    ASSERT_EQ(msgs.size(), 1u) << C.Name;
    EXPECT_EQ(msgs[0].Text, question(C.Name, std::string(" Субтитры ") + C.Format +
                                                 " этого файла будут заменены текстом srt."))
        << C.Name;
    EXPECT_EQ(msgs[0].Buttons, (unsigned)mbYesNoCancel) << C.Name;
    EXPECT_EQ(msgs[0].Default, mrNo) << C.Name;
    ASSERT_EQ(Seam.FileRequests.size(), 1u) << C.Name;
    EXPECT_TRUE(Seam.FileRequests[0].Save);
    EXPECT_EQ(Seam.FileRequests[0].FileName, C.Proposed) << C.Name;
    EXPECT_EQ(Seam.FileRequests[0].InitialDir, Dir) << C.Name;
    EXPECT_EQ(ReadBytes(path), C.Text) << C.Name;

    Seam.Answer(mrCancel);
    Pick(CuemendForm->N4);
    EXPECT_EQ(ReadBytes(path), C.Text) << C.Name;

    Seam.Answer(mrYes);
    Pick(CuemendForm->N4);
    EXPECT_EQ(ReadBytes(path), srt) << C.Name;
    EXPECT_EQ(CurFileName, path);
    EXPECT_FALSE(TextModified);
    ASSERT_EQ(Seam.Answers.size(), 0u) << C.Name;
  }

  // Converted by the panel after a plain open: the same question.
  const std::string path = Dir + "p.ass";
  WriteBytes(path, ass);
  MainOptForm1->SetKonvType(2);  // "Не конвертировать"
  Seam.AnswerFile(path);
  Pick(CuemendForm->N2);
  MainOptForm1->SetKonvType(0);
  ASSERT_EQ(CuemendForm->Memo1->Text(), ass);
  CuemendForm->SetOperatePanel(6, "");
  Seam.Answer(mrOk);  // the conversion report
  CuemendForm->BitBtn6->Click();
  ASSERT_EQ(CuemendForm->Memo1->Text(), srt);
  Seam.Asked.clear();
  Seam.Answer(mrCancel);
  Pick(CuemendForm->N4);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            question("p.ass", " Субтитры ASS этого файла будут заменены текстом srt."));
  EXPECT_EQ(Seam.Messages()[0].Default, mrNo);
  EXPECT_EQ(ReadBytes(path), ass);

  // Saved under another name, the text no longer stands for the ASS file:
  // the plain question, with its first button as the default.
  Seam.AnswerFile(Dir + "y.txt");
  Pick(CuemendForm->N5);
  ASSERT_EQ(CurFileName, Dir + "y.txt");
  CuemendForm->Memo1->SetText(srt + "\r\n");
  Seam.Asked.clear();
  Seam.Answer(mrCancel);
  Pick(CuemendForm->N4);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, question("y.txt", ""));
  EXPECT_EQ(Seam.Messages()[0].Default, 0);
  EXPECT_EQ(ReadBytes(path), ass);
  ASSERT_EQ(Seam.Answers.size(), 0u);
}

// Characters Windows-1251 lacks become "?" as before, but the person is told
// once on opening, and a save over that file asks first (default "Нет")
// while the text still holds those "?". A Windows-1251 file is never told.
TEST_F(FileCommands, CharactersOutsideTheCodePageAreToldAndTheirFileGuarded) {
  const std::string song = "1\r\n00:00:01,000 --> 00:00:04,000\r\n";
  const std::string utf8 = "\xEF\xBB\xBF" + song + std::string(u8"\u266A Ля-ля \U0001F600 \u266A Что?\r\n");
  const std::string shown = song + "? Ля-ля ?? ? Что?\r\n";
  const std::string told =
      "Внимание! Некоторые символы файла \"песня.srt\" отсутствуют в кодировке Windows-1251 и заменены "
      "знаком "
      "\"?\" (число таких символов: 3). При сохранении текста в этот файл они будут утрачены.";
  const std::string asked =
      "Внимание! Текст содержит знаки \"?\", которыми при открытии файла \"песня.srt\" были заменены "
      "символы, "
      "отсутствующие в кодировке Windows-1251. При сохранении в этот файл эти символы будут утрачены. Всё "
      "равно "
      "хотите выполнить сохранение?";
  std::string path = Dir + "песня.srt";
  WriteBytes(path, utf8);
  Seam.AnswerFile(path);
  Seam.Answer(mrOk);
  Pick(CuemendForm->N2);
  ASSERT_EQ(CurFileName, path);
  EXPECT_EQ(CuemendForm->Memo1->Text(), shown);
  EXPECT_FALSE(TextModified);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, told);
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)mbOK);

  // Typing, then "Сохранить": asked; "Нет" writes nothing.
  CuemendForm->Memo1->SetFocus();
  CuemendForm->Memo1->Select(0, 0);
  Type(CuemendForm->Memo1->Handle(), L"0");
  ASSERT_TRUE(TextModified);
  Seam.Asked.clear();
  Seam.Answer(mrNo);
  Pick(CuemendForm->N4);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, asked);
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_EQ(Seam.Messages()[0].Buttons, (unsigned)mbYesNo);
  EXPECT_EQ(Seam.Messages()[0].Default, mrNo);
  EXPECT_EQ(ReadBytes(path), utf8);
  EXPECT_TRUE(TextModified);

  // The close question's "Да" asks too; "Нет" keeps the program and the text.
  Seam.Asked.clear();
  Seam.Answer(mrYes);
  Seam.Answer(mrNo);
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(CuemendForm->Closed());
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text, asked);
  EXPECT_EQ(ReadBytes(path), utf8);

  // Saved elsewhere: nothing to ask.
  Seam.Asked.clear();
  Seam.AnswerFile(Dir + "копия.srt");
  Pick(CuemendForm->N5);
  EXPECT_EQ(ReadBytes(Dir + "копия.srt"), "0" + shown);
  EXPECT_EQ(Seam.Messages().size(), 0u);

  // Once the replaced "?" are gone ("Что?" keeps its own), saving over the
  // file asks nothing.
  CuemendForm->ActionReplExecute(nullptr);
  Replform->Edit1->SetText("?");
  Replform->Edit2->SetText("*");
  Press(Replform->Button3.get());
  Replform->Close();
  Seam.AnswerFile(path);
  Pick(CuemendForm->N5);
  EXPECT_EQ(Seam.Messages().size(), 0u);
  EXPECT_EQ(ReadBytes(path), "0" + song + "* Ля-ля ** * Что*\r\n");

  // A Windows-1251 file with "?" of its own and a UTF-16 one.
  Seam.Asked.clear();
  WriteBytes(path, "Что? Где?");
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  EXPECT_EQ(Seam.Messages().size(), 0u);
  WriteBytes(path, std::string("\xFF\xFE\x6A\x26\x20\x00\x12\x04", 8));
  Seam.Answer(mrOk);
  ASSERT_TRUE(CuemendForm->OpenFromFile(path));
  EXPECT_EQ(CuemendForm->Memo1->Text(), "? \xC2");
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            "Внимание! Некоторые символы файла \"песня.srt\" отсутствуют в кодировке Windows-1251 и заменены "
            "знаком "
            "\"?\" (число таких символов: 1). При сохранении текста в этот файл они будут утрачены.");
  ASSERT_EQ(Seam.Answers.size(), 0u);
}

// A file in a folder whose path is longer than 260 characters is saved
// every way a file is: "Сохранить" with and without its old version kept,
// a copy, "Сохранить как..." and "Да" to the close question; the names the
// program shows are the plain paths.
TEST_F(FileCommands, AFileInALongFolderSavesEveryWay) {
  const std::string dir = MakeLongFolder();
  const std::string path = dir + "фильм.srt", other = dir + "другой.srt";
  const std::string backup = dir + "фильм_before.srt", copy = dir + "фильм_[копия][001].srt";
  WriteBytes(path, "v1");
  HWND memo = CuemendForm->Memo1->Handle();
  Seam.AnswerFile(ToWide(path));
  Pick(CuemendForm->N2);
  ASSERT_EQ(CurFileName, path);
  EXPECT_EQ(CuemendForm->Caption(), path);
  EXPECT_EQ(CuemendForm->Memo1->Text(), "v1");
  CuemendForm->Memo1->SetFocus();
  CuemendForm->Memo1->Select(2, 2);

  Type(memo, L"+");
  Pick(CuemendForm->N4);
  EXPECT_EQ(ReadBytes(path), "v1+");
  EXPECT_FALSE(TextModified);

  SendMessageW(MainOptForm1->CheckBox6->Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(MainOptForm1->CheckBox6->Checked());
  Type(memo, L"2");
  Pick(CuemendForm->N4);
  SendMessageW(MainOptForm1->CheckBox6->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(ReadBytes(path), "v1+2");
  EXPECT_EQ(ReadBytes(backup), "v1+");

  Type(memo, L"3");
  Seam.AnswerFile(ToWide(copy));
  Pick(CuemendForm->N59);
  ASSERT_EQ(Seam.FileRequests.size(), 2u);
  // The dialog starts where the folder and the name fit in its buffer.
  EXPECT_EQ(Seam.FileRequests[1].FileName, "фильм_[копия][001].srt");
  EXPECT_EQ(Seam.FileRequests[1].InitialDir, Dir);
  EXPECT_EQ(ReadBytes(copy), "v1+23");
  EXPECT_EQ(CurFileName, path);
  EXPECT_TRUE(TextModified);

  Seam.AnswerFile(ToWide(other));
  Pick(CuemendForm->N5);
  ASSERT_EQ(Seam.FileRequests.size(), 3u);
  EXPECT_EQ(Seam.FileRequests[2].FileName, "фильм.srt");
  EXPECT_EQ(Seam.FileRequests[2].InitialDir, Dir);
  EXPECT_EQ(ReadBytes(other), "v1+23");
  EXPECT_EQ(CurFileName, other);
  EXPECT_EQ(CuemendForm->Caption(), other);

  Type(memo, L"4");
  Seam.Answer(mrYes);
  SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_EQ(ReadBytes(other), "v1+234");
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Текст был изменён. Сохранить изменения в файл другой.srt?");
  // No temporary file is left behind.
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"другой.srt", "фильм.srt", "фильм_[копия][001].srt",
                                                    "фильм_before.srt"}));
}

// The same folder's files open from the command line, from a copy in the
// shell, and go into the text through both insertions; the program started
// with such a name shows it.
TEST_F(FileCommands, AFileInALongFolderOpensAndInsertsFromEveryPlace) {
  const std::string dir = MakeLongFolder();
  const std::string a = dir + "а.srt", b = dir + "б.srt";
  WriteBytes(a, "A");
  WriteBytes(b, "B");
  CuemendForm->OpenCmdLineFile(ToWide("\"C:\\Cuemend.exe\" \"" + a + "\"").c_str());
  EXPECT_EQ(CurFileName, a);
  EXPECT_EQ(CuemendForm->Memo1->Text(), "A");

  PutFileDrop({b});
  CuemendForm->N1Click(nullptr);
  ASSERT_TRUE(CuemendForm->N23->Visible);
  EXPECT_EQ(CuemendForm->N23->Caption, "Открыть файл \"б.srt\"");
  Pick(CuemendForm->N23);
  EXPECT_EQ(CurFileName, b);
  EXPECT_EQ(CuemendForm->Memo1->Text(), "B");

  CuemendForm->Memo1->Select(1, 1);
  Seam.AnswerFile(ToWide(a));
  CuemendForm->MenuItem10->Click();
  EXPECT_EQ(CuemendForm->Memo1->Text(), "BA");
  EXPECT_EQ(LastInsertFile, a);

  PutFileDrop({a});
  CuemendForm->PopupMenu1->OnPopup(CuemendForm->PopupMenu1.get());
  ASSERT_TRUE(CuemendForm->MenuItem11->Visible);
  EXPECT_EQ(CuemendForm->MenuItem11->Caption, "Вставить из \"а.srt\"");
  Seam.Answer(mrYes);
  CuemendForm->MenuItem11->Click();
  EXPECT_EQ(CuemendForm->Memo1->Text(), "BAA");
  EXPECT_EQ(Seam.Messages().size(), 1u) << "only the insertion's question";

  EXPECT_EQ(RunEditorWith(L"\"" + ToWide(a) + L"\""), a);
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"а.srt", "б.srt"}));
}

// The names the file calls get: a short path as it is, a long one made
// full and in the form Windows takes past 260 characters.
TEST(FileSysNames, ALongPathGetsTheFormWindowsTakes) {
  const std::string x(300, 'x');
  const struct {
    std::string Given;
    std::wstring Wanted;
  } Cases[] = {
      {"C:\\Subs\\фильм.srt", L"C:\\Subs\\\u0444\u0438\u043B\u044C\u043C.srt"},
      {"C:\\" + x + "\\a.srt", L"\\\\?\\C:\\" + ToWide(x) + L"\\a.srt"},
      {"C:\\" + x + "\\b\\..\\.\\a.srt", L"\\\\?\\C:\\" + ToWide(x) + L"\\a.srt"},
      {"C:/" + x + "/a.srt", L"\\\\?\\C:\\" + ToWide(x) + L"\\a.srt"},
      {"\\\\server\\share\\" + x, L"\\\\?\\UNC\\server\\share\\" + ToWide(x)},
      {"\\\\?\\C:\\" + x, L"\\\\?\\C:\\" + ToWide(x)},
  };
  for (const auto& c : Cases) EXPECT_EQ(FileSysName(c.Given), c.Wanted) << c.Given;
}

namespace {

// The platform's own file dialogs, each closed as a person does once it is
// up (Esc, or Enter to take what it offers); message boxes stay scripted.
class TRealFileDialogs : public TScriptSeam {
 public:
  bool RunFileDialog(TFileDialogRequest& R) override {
    Asked.push_back({R.Save ? "save" : "open", 0, 0, R.Filter});
    Shown.clear();
    // The key waits for the dialog to hold the focus: shown before it takes
    // it, the dialog would miss a key sent to the window behind it.
    WhileModal(
        [this] {
          HWND box = GetActiveWindow();
          wchar_t cls[32] = {};
          GetClassNameW(box, cls, 32);
          Shown = FromWide(cls, wcslen(cls));
          PostKey(Key);
        },
        NewWindowHasFocus());
    const bool ok = TWin32Seam().RunFileDialog(R);
    Chosen = R.ChosenName;
    // A dialog that never came leaves nothing to fire in a later loop.
    InsideNextLoop() = nullptr;
    return ok;
  }
  WORD Key = VK_ESCAPE;
  std::string Shown;  // the class of the window that came up
  std::wstring Chosen;
};

}  // namespace

// Every file dialog of the menus comes up for a file in a folder near or
// past the dialog's 260 characters; Esc leaves the typed text, its name and
// the caption as they were, and the copy offered in the save dialog is
// saved by Enter.
TEST_F(FileCommands, EachFileDialogComesUpForAFileInALongFolder) {
  const std::string body = "1\r\n00:00:01,000 --> 00:00:02,000\r\nТекст\r\n";
  for (size_t length : {256u, 310u}) {
    const size_t first = Made.size();
    const std::string dir = MakeFolderOfLength(length);
    const std::string path = dir + "фильм.srt";
    // The copy's dialog starts in the nearest folder where the offered name
    // fits: for either folder, the one of 150 characters.
    const std::string copy = Made[first] + "фильм_[копия][001].srt";
    ASSERT_EQ(Made[first].size(), 151u);
    WriteBytes(path, body);
    CuemendForm->OpenCmdLineFile(ToWide("\"C:\\Cuemend.exe\" \"" + path + "\"").c_str());
    ASSERT_EQ(CurFileName, path) << length;
    CuemendForm->Memo1->SetFocus();
    CuemendForm->Memo1->Select(body.size(), body.size());
    Type(CuemendForm->Memo1->Handle(), L"Ещё");
    const std::string edited = body + "Ещё";
    ASSERT_EQ(CuemendForm->Memo1->Text(), edited);
    const struct {
      const char* What;
      TMenuItem* Item;
      const char* Kind;
    } commands[] = {
        {"Открыть", CuemendForm->N2, "open"},
        {"Сохранить как...", CuemendForm->N5, "save"},
        {"Сохранить как копию", CuemendForm->N59, "save"},
        {"Вставить из файла", CuemendForm->MenuItem10, "open"},
    };
    for (const auto& c : commands) {
      const std::string what = std::to_string(length) + ", " + c.What;
      TRealFileDialogs real;
      // The open command asks about the changed text first.
      if (c.Item == CuemendForm->N2) real.Answer(mrNo);
      SetActiveWindow(CuemendForm->Handle());
      c.Item->Click();
      Pump();
      std::vector<std::string> asked;
      for (const TAsked& a : real.Asked)
        if (a.Kind != "beep") asked.push_back(a.Kind);
      ASSERT_FALSE(asked.empty()) << what;
      EXPECT_EQ(asked.back(), c.Kind) << what;
      EXPECT_EQ(real.Shown, "#32770") << what;
      EXPECT_EQ(CuemendForm->Memo1->Text(), edited) << what;
      EXPECT_EQ(CurFileName, path) << what;
      EXPECT_EQ(CuemendForm->Caption(), path) << what;
      EXPECT_TRUE(TextModified) << what;
      SetSeam(&Seam);
    }
    // The copy goes where the dialog started: the nearest folder where the
    // folder and the offered name fit in the dialog's 260 characters.
    {
      TRealFileDialogs real;
      real.Key = VK_RETURN;
      SetActiveWindow(CuemendForm->Handle());
      CuemendForm->N59->Click();
      Pump();
      EXPECT_EQ(real.Shown, "#32770") << length;
      EXPECT_EQ(real.Chosen, ToWide(copy)) << length;
    }
    SetSeam(&Seam);
    EXPECT_EQ(ReadBytes(copy), edited) << length;
    Remove(copy);
    EXPECT_EQ(CurFileName, path) << length;
    EXPECT_TRUE(TextModified) << length;
    TextModified = false;
  }
}

// The names stored at the close stay as they were, and the next start's
// "Открыть" shows its dialog with them.
TEST_F(FileCommands, ANewStartAfterAFileInALongFolderShowsTheOpenDialog) {
  for (size_t length : {256u, 310u}) {
    const std::string path = MakeFolderOfLength(length) + "фильм.srt";
    WriteBytes(path, "Текст");
    CuemendForm->OpenCmdLineFile(ToWide("\"C:\\Cuemend.exe\" \"" + path + "\"").c_str());
    ASSERT_EQ(CurFileName, path);
    Restart();
    EXPECT_EQ(LastOpenFile, path) << length;
    const std::string caption = CuemendForm->Caption();
    {
      TRealFileDialogs real;
      SetActiveWindow(CuemendForm->Handle());
      CuemendForm->N2->Click();
      Pump();
      EXPECT_EQ(real.Shown, "#32770") << length;
    }
    SetSeam(&Seam);
    EXPECT_EQ(CuemendForm->Memo1->Text(), "") << length;
    EXPECT_EQ(CurFileName, "") << length;
    EXPECT_EQ(CuemendForm->Caption(), caption) << length;
    EXPECT_EQ(LastOpenFile, path) << length;
  }
}
