// The uninstaller's window on seeded prefixes: the program folder is made
// below this test's own temporary folder on the prefix's drive C:, never
// anywhere else, and the registry is seeded through the W functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DatTypes.h"
#include "KeyInput.h"
#include "FileAssoc.h"
#include "MySelDir.h"
#include "RegDump.h"
#include "ScriptSeam.h"
#include "Sp_Procs.h"
#include "SpFilesWin.h"
#include "UnIstFilesWin.h"
#include "UnIstFrm.h"
#include "UnIstSteps.h"
#include "Wide.h"

namespace {

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    Application.HandleMessage(m);
  }
}

std::string Lines(const std::vector<std::string>& L) {
  std::string S;
  for (size_t i = 0; i < L.size(); ++i) S += (i ? "\r\n" : "") + L[i];
  return S;
}

bool Exists(const std::string& P) { return GetFileAttributesW(ToWide(P).c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeFile(const std::string& P, DWORD Attr = FILE_ATTRIBUTE_NORMAL) {
  HANDLE H = CreateFileW(ToWide(P).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, Attr, nullptr);
  ASSERT_NE(H, INVALID_HANDLE_VALUE) << P;
  DWORD W;
  WriteFile(H, "x", 1, &W, nullptr);
  CloseHandle(H);
}

// Deletes the tree below P; only ever called for this test's folder. Wide
// all the way: some names it meets have no code-page form.
void RemoveTree(const std::wstring& P) {
  WIN32_FIND_DATAW F;
  HANDLE H = FindFirstFileW((P + L"\\*").c_str(), &F);
  if (H != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring N = F.cFileName;
      if (N == L"." || N == L"..") continue;
      const std::wstring C = P + L"\\" + N;
      if (F.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(C);
      } else {
        SetFileAttributesW(C.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(C.c_str());
      }
    } while (FindNextFileW(H, &F));
    FindClose(H);
  }
  RemoveDirectoryW(P.c_str());
}
void RemoveTree(const std::string& P) { RemoveTree(ToWide(P)); }

const char NoPathQuestion[] =
    "Не указан путь к программе \"Cuemend\". Файлы программы не будут удалены, будет произведно лишь "
    "удаление ключей программы из реестра и отмена регистрации зарегистрированных на неё типов файлов "
    "(если таковые имеются). Всё равно хотите продолжить?";

class UninstFormTest : public testing::Test {
 public:
  TScriptSeam Seam;
  std::string Root, Prog;
  std::unique_ptr<TCuemendUninstForm> Form;

  static void WipeRegistry() {
    for (const wchar_t* K :
         {L".srt", L"srtfile", L".ass", L"assfile", L"VLC.srt", L".sub", L"subfile", L".a b", L"a bfile"})
      RegWipe(HKEY_CLASSES_ROOT, K);
    RegWipe(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane");
    RegWipe(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane");
  }
  void SetUp() override {
    // These tests delete files: the host's root (drive Z:) must be out of reach.
    ASSERT_EQ(GetFileAttributesW(L"Z:\\"), INVALID_FILE_ATTRIBUTES)
        << "hide the prefix's dosdevices/z: first";
    WipeRegistry();
    wchar_t T[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, T), 0u);
    Root = FromWide(std::wstring(T)) + "CuemendUninstTest";
    // Drive Z: is the host's root: nothing here may ever be deleted there.
    ASSERT_TRUE(Root.size() > 3 && (Root[0] == 'C' || Root[0] == 'c') && Root[1] == ':') << Root;
    RemoveTree(Root);
    ASSERT_TRUE(CreateDirectoryW(ToWide(Root).c_str(), nullptr));
    Prog = Root + "\\Cuemend";
  }
  void TearDown() override {
    Form.reset();
    Pump();
    RemoveTree(Root);
    WipeRegistry();
  }
  void Install() {
    CreateDirectoryW(ToWide(Prog).c_str(), nullptr);
    CreateDirectoryW(ToWide(Prog + "\\Help").c_str(), nullptr);
    CreateDirectoryW(ToWide(Prog + "\\Help\\help.files").c_str(), nullptr);
    MakeFile(Prog + "\\Cuemend.exe");
    MakeFile(Prog + "\\Help\\Help.html");
    for (const char* H : UninstHelpFiles) MakeFile(Prog + "\\Help\\help.files\\" + H);
  }
  void MakeForm() {
    Form.reset(new TCuemendUninstForm());
    Pump();
  }
  // Runs "Удалить" on Path, which is always this test's folder or empty.
  void RunOn(const std::string& Path, int Answer = mrYes) {
    // Resolved as the window resolves it (a relative or driveless path is
    // taken from the current folder, which may be on the host's drive Z:).
    std::string Trimmed = Path, Full;
    TrimBlanks(Trimmed);
    ASSERT_TRUE(Trimmed.empty() || IsDriveRelative(Trimmed) ||
                (FullPathOf(Trimmed, Full) && Full.compare(0, Root.size() + 1, Root + "\\") == 0))
        << Path;
    Form->Edit1->SetText(Path);
    Seam.Answer(Answer);
    Form->BitBtn1Click(nullptr);
    Pump();
  }
  std::vector<std::string> FileLines(const std::vector<std::string>& Step3, const char* Summary,
                                     const char* Step1 = "Нет зарегистрированных типов файлов",
                                     const char* Step2 = "Нет нужды (настройки отсутствуют)") {
    std::vector<std::string> L = {std::string(ExstHeader) + Step1, std::string(RegHeader) + Step2};
    L.insert(L.end(), Step3.begin(), Step3.end());
    L.push_back("");
    L.push_back(Summary);
    return L;
  }
  std::vector<std::string> AllGone(const std::string& LastFolderLine) {
    return {FileHeader,
            "     Файл \"Cuemend.exe\": Успешно удалён",
            "     Файл \"Help\\Help.html\": Успешно удалён",
            "     Файлы ресурсов справки: Успешно удалены",
            "     Папка \"Help\\help.files\": Успешно удалена",
            "     Папка \"Help\": Успешно удалена",
            "     Папка \"" + Prog + "\": " + LastFolderLine};
  }
};

TEST_F(UninstFormTest, FullRunGivesBackTheForeignAssociation) {
  Install();
  RegPutStr(HKEY_CLASSES_ROOT, L".srt", L"", L"VLC.srt");
  RegPutRaw(HKEY_CLASSES_ROOT, L".srt\\OpenWithProgids", L"VLC.srt", REG_NONE, "", 0);
  RegPutStr(HKEY_CLASSES_ROOT, L"VLC.srt\\shell\\open\\command", L"", L"vlc.exe \"%1\"");
  RegPutStr(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", L"ExtDataStr", L"ass.srt");
  RegPutStr(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend\\Options", L"Font", L"Arial");
  RegPutStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Other", L"Version", L"2");
  const std::string Srt0 = RegDumpTree(HKEY_CLASSES_ROOT, L".srt");
  ASSERT_TRUE(RegisterFileType("srt", Prog + "\\Cuemend.exe", LastExtRegKey, ""));
  ASSERT_TRUE(RegisterFileType("ass", Prog + "\\Cuemend.exe", LastExtRegKey, ""));
  ASSERT_TRUE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Cuemend\\LastExt\\srt\\.srt"));

  MakeForm();
  EXPECT_EQ(Form->Edit1->Text(), Prog);  // from the open command
  EXPECT_EQ(Form->Edit2->Text(), "*.ass;*.srt");
  RunOn(Form->Edit1->Text());
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Вы уверены, что хотите удалить редактор субтитров \"Cuemend\"?");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_EQ(Seam.Messages()[0].Buttons, static_cast<unsigned>(mbYesNo));
  EXPECT_EQ(Form->Memo1->Text(),
            Lines(FileLines(AllGone("Успешно удалена"), "  Опреция удаления завершилась успешно.", "Успешно",
                            "Успешно")));
  EXPECT_EQ(RegDumpTree(HKEY_CLASSES_ROOT, L".srt"), Srt0);
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L"srtfile"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L".ass"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L"assfile"));
  EXPECT_FALSE(RegHas(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane"));
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Cuemend"));
  EXPECT_TRUE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Other"));
  EXPECT_FALSE(Exists(Prog));
  EXPECT_FALSE(Form->BitBtn1->Enabled());
  EXPECT_EQ(Form->Button2->Caption(), "Закрыть");
}

TEST_F(UninstFormTest, BackupMissingFromThisUsersListIsGivenBack) {
  RegPutStr(HKEY_CLASSES_ROOT, L".srt", L"", L"VLC.srt");
  const std::string Srt0 = RegDumpTree(HKEY_CLASSES_ROOT, L".srt");
  ASSERT_TRUE(RegisterFileType("srt", "C:\\Program Files\\Cuemend\\Cuemend.exe", LastExtRegKey, ""));
  RegPutStr(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", L"ExtDataStr", L"ass");
  MakeForm();
  RunOn("");
  EXPECT_EQ(Seam.Messages()[0].Text, NoPathQuestion);
  EXPECT_EQ(Form->Memo1->Text(),
            Lines(FileLines({std::string(FileHeader) + "Пропущено"},
                            "  Опреция удаления завершилась успешно.", "Успешно", "Успешно")));
  EXPECT_EQ(RegDumpTree(HKEY_CLASSES_ROOT, L".srt"), Srt0);
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane"));
}

TEST_F(UninstFormTest, RefusedQuestionChangesNothing) {
  Install();
  MakeForm();
  RunOn(Prog, mrNo);
  EXPECT_EQ(Form->Memo1->Text(), "");
  EXPECT_TRUE(Form->BitBtn1->Enabled());
  EXPECT_EQ(Form->Button2->Caption(), "Отмена");
  EXPECT_TRUE(Exists(Prog + "\\Cuemend.exe"));
}

TEST_F(UninstFormTest, FileStepOnSeededFolders) {
  struct Case {
    const char* What;
    std::function<void(UninstFormTest&)> Seed;
    std::string Path;  // from "\\": below Root; "" for none; else as typed
    std::function<std::vector<std::string>(UninstFormTest&)> Step3;
    const char* Summary;
  };
  const char* Ok = "  Опреция удаления завершилась успешно.";
  const char* Partly = "Не удалось полностью удалить \"Cuemend\"";
  const Case Cases[] = {
      {"empty path", [](UninstFormTest& T) { T.Install(); }, "",
       [](UninstFormTest&) { return std::vector<std::string>{std::string(FileHeader) + "Пропущено"}; }, Ok},
      {"missing path", [](UninstFormTest&) {}, "\\Nowhere",
       [](UninstFormTest&) {
         return std::vector<std::string>{std::string(FileHeader) + "Неудачно. Путь не найден"};
       },
       Partly},
      {"a folder without the program",
       [](UninstFormTest& T) {
         T.Install();
         DeleteFileW(ToWide(T.Prog + "\\Cuemend.exe").c_str());
       },
       "\\Cuemend",
       [](UninstFormTest&) {
         return std::vector<std::string>{std::string(FileHeader) +
                                         "Неудачно. В папке нет файла \"Cuemend.exe\", ничего не удалено"};
       },
       Partly},
      {"a drive-relative name", [](UninstFormTest& T) { T.Install(); }, "C:",
       [](UninstFormTest&) {
         return std::vector<std::string>{std::string(FileHeader) + "Неудачно. Путь не от корня диска"};
       },
       Partly},
      {"path is a file", [](UninstFormTest& T) { MakeFile(T.Root + "\\file"); }, "\\file",
       [](UninstFormTest&) {
         return std::vector<std::string>{std::string(FileHeader) + "Неудачно. Путь не найден"};
       },
       Partly},
      {"uninstaller inside the folder",
       [](UninstFormTest& T) {
         T.Install();
         MakeFile(T.Prog + "\\Uninstall.exe");
       },
       "\\Cuemend", [](UninstFormTest& T) { return T.AllGone("Отмена удаления, папка не пустая"); }, Ok},
      {"two help files that cannot be deleted",
       [](UninstFormTest& T) {
         T.Install();
         for (const char* N : {"diap.gif", "twidewin.gif"})
           SetFileAttributesW(ToWide(T.Prog + "\\Help\\help.files\\" + N).c_str(), FILE_ATTRIBUTE_READONLY);
       },
       "\\Cuemend",
       [](UninstFormTest&) {
         return std::vector<std::string>{
             FileHeader, "     Файл \"Cuemend.exe\": Успешно удалён",
             "     Файл \"Help\\Help.html\": Успешно удалён",
             "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 30 из 32)"};
       },
       Partly},
      {"a hidden file in Help",
       [](UninstFormTest& T) {
         T.Install();
         MakeFile(T.Prog + "\\Help\\notes.txt", FILE_ATTRIBUTE_HIDDEN);
       },
       "\\Cuemend",
       [](UninstFormTest& T) {
         return std::vector<std::string>{FileHeader,
                                         "     Файл \"Cuemend.exe\": Успешно удалён",
                                         "     Файл \"Help\\Help.html\": Успешно удалён",
                                         "     Файлы ресурсов справки: Успешно удалены",
                                         "     Папка \"Help\\help.files\": Успешно удалена",
                                         "     Папка \"Help\": Отмена удаления, папка не пустая",
                                         "     Папка \"" + T.Prog + "\": Отмена удаления, папка не пустая"};
       },
       Ok},
      {"a read-only program file, help gone already",
       [](UninstFormTest& T) {
         CreateDirectoryW(ToWide(T.Prog).c_str(), nullptr);
         MakeFile(T.Prog + "\\Cuemend.exe", FILE_ATTRIBUTE_READONLY);
       },
       "\\Cuemend\\",
       [](UninstFormTest&) {
         return std::vector<std::string>{FileHeader, "     Файл \"Cuemend.exe\": Не удалось удалить",
                                         "     Файл \"Help\\Help.html\": Уже удалён (не найден)",
                                         "     Файлы ресурсов справки: Успешно удалены"};
       },
       Partly},
  };
  for (const Case& C : Cases) {
    RemoveTree(Root);
    ASSERT_TRUE(CreateDirectoryW(ToWide(Root).c_str(), nullptr));
    C.Seed(*this);
    Seam.Asked.clear();
    MakeForm();
    const bool Below = !C.Path.empty() && C.Path[0] == '\\';
    RunOn(Below ? Root + C.Path : C.Path);
    EXPECT_EQ(Form->Memo1->Text(), Lines(FileLines(C.Step3(*this), C.Summary))) << C.What;
    if (Form->Memo1->Text().find("Неудачно.") != std::string::npos) {
      EXPECT_TRUE(Exists(Prog + "\\Help\\Help.html") || !Exists(Prog)) << C.What;
    }
    EXPECT_EQ(Seam.Messages().size(), 1u) << C.What;
    Form.reset();
  }
}

TEST_F(UninstFormTest, RelativePathIsTakenFromTheCurrentFolder) {
  Install();
  wchar_t Old[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, Old);
  ASSERT_TRUE(SetCurrentDirectoryW(ToWide(Root).c_str()));
  MakeForm();
  RunOn("  Cuemend  ");
  // Where the run started may be out of reach (drive Z: hidden): never stay in Root.
  if (!SetCurrentDirectoryW(Old)) SetCurrentDirectoryW(ToWide(Root.substr(0, Root.rfind('\\'))).c_str());
  EXPECT_EQ(Form->Memo1->Text(),
            Lines(FileLines(AllGone("Успешно удалена"), "  Опреция удаления завершилась успешно.")));
  EXPECT_FALSE(Exists(Prog));
}

// Wine's own ways to the Unix side, or none outside Wine.
struct TWineUnix {
  typedef char*(CDECL* TUnixName)(LPCWSTR);
  typedef NTSTATUS(CDECL* TSpawn)(char* const[], int);
  TUnixName UnixName = reinterpret_cast<TUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  TSpawn Spawn = reinterpret_cast<TSpawn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll"), "__wine_unix_spawnvp")));
  bool Here() const { return UnixName && Spawn; }
  // Runs Tool on the Unix forms of the Windows paths; True when it ended well.
  bool Run(const char* Tool, const char* Flag, const std::vector<std::string>& Paths) const {
    std::vector<char*> Names;
    for (const std::string& P : Paths) Names.push_back(UnixName(ToWide(P).c_str()));
    bool Ok = std::find(Names.begin(), Names.end(), nullptr) == Names.end();
    if (Ok) {
      std::string T = Tool, F = Flag;
      std::vector<char*> Argv = {&T[0], &F[0]};
      Argv.insert(Argv.end(), Names.begin(), Names.end());
      Argv.push_back(nullptr);
      Ok = Spawn(Argv.data(), 1) == 0;
    }
    for (char* N : Names) HeapFree(GetProcessHeap(), 0, N);
    return Ok;
  }
};

// A file symbolic link at Link leading to Target. Under Wine (which cannot
// make one from a Windows program) it is a Unix symbolic link in the
// prefix's drive C:, which Wine shows as the file it leads to.
bool MakeFileLink(const std::string& Link, const std::string& Target) {
  const TWineUnix U;
  if (!U.Here())
    return CreateSymbolicLinkW(ToWide(Link).c_str(), ToWide(Target).c_str(), 0x2 /* unprivileged */) ||
           CreateSymbolicLinkW(ToWide(Link).c_str(), ToWide(Target).c_str(), 0);
  return U.Run("/bin/ln", "-s", {Target, Link}) &&
         GetFileAttributesW(ToWide(Link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes the link itself (under Wine a deletion from Windows would take
// its target).
void RemoveFileLink(const std::string& Link) {
  const TWineUnix U;
  if (!U.Here() || !U.Run("/bin/rm", "-f", {Link})) DeleteFileW(ToWide(Link).c_str());
}

// The program file and a help file are links to files outside the program
// folder: neither target is touched, each link is reported and kept, the
// summary tells the failure and no folder is removed.
TEST_F(UninstFormTest, LinksOutOfTheProgramFolderAreNeverFollowed) {
  Install();
  const std::string Out = Root + "\\Elsewhere";
  ASSERT_TRUE(CreateDirectoryW(ToWide(Out).c_str(), nullptr));
  MakeFile(Out + "\\Tool.exe");
  MakeFile(Out + "\\diap.gif");
  ASSERT_TRUE(DeleteFileW(ToWide(Prog + "\\Cuemend.exe").c_str()));
  ASSERT_TRUE(DeleteFileW(ToWide(Prog + "\\Help\\help.files\\diap.gif").c_str()));
  ASSERT_TRUE(MakeFileLink(Prog + "\\Cuemend.exe", Out + "\\Tool.exe"));
  ASSERT_TRUE(MakeFileLink(Prog + "\\Help\\help.files\\diap.gif", Out + "\\diap.gif"));
  MakeForm();
  RunOn(Prog);
  EXPECT_EQ(
      Form->Memo1->Text(),
      Lines(FileLines(
          {FileHeader, "     Файл \"Cuemend.exe\": Не удалён: это ссылка на \"" + Out + "\\Tool.exe\"",
           "     Файл \"Help\\Help.html\": Успешно удалён",
           "     Файл \"Help\\help.files\\diap.gif\": Не удалён: это ссылка на \"" + Out + "\\diap.gif\"",
           "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 31 из 32)"},
          "Не удалось полностью удалить \"Cuemend\"")));
  EXPECT_TRUE(Exists(Out + "\\Tool.exe"));
  EXPECT_TRUE(Exists(Out + "\\diap.gif"));
  EXPECT_TRUE(Exists(Prog + "\\Cuemend.exe"));
  EXPECT_TRUE(Exists(Prog + "\\Help\\help.files"));
  EXPECT_FALSE(Exists(Prog + "\\Help\\help.files\\page00.htm"));
  RemoveFileLink(Prog + "\\Cuemend.exe");
  RemoveFileLink(Prog + "\\Help\\help.files\\diap.gif");
  EXPECT_TRUE(Exists(Out + "\\Tool.exe"));
}

// Types the editor holds that neither the list nor a backup names: one it
// took from nobody, and one whose name the list drops when it loads ("a b",
// stored by an older version). The shell's keys still name the editor;
// step 1 finds them there and gives them back.
TEST_F(UninstFormTest, TypesOnlyTheShellNamesAreGivenBack) {
  const std::wstring Cmd = L"\"C:\\Program Files\\Cuemend\\Cuemend.exe\" \"%1\"";
  for (const wchar_t* E : {L"sub", L"a b"}) {
    RegPutStr(HKEY_CLASSES_ROOT, std::wstring(L".") + E, L"", std::wstring(E) + L"file");
    RegPutStr(HKEY_CLASSES_ROOT, std::wstring(E) + L"file\\shell\\open\\command", L"", Cmd);
  }
  RegPutStr(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane\\Cuemend", L"ExtDataStr", L"a b.ass");
  MakeForm();
  EXPECT_EQ(Form->Edit2->Text(), "*.ass");
  RunOn("");
  EXPECT_EQ(Form->Memo1->Text(),
            Lines(FileLines({std::string(FileHeader) + "Пропущено"},
                            "  Опреция удаления завершилась успешно.", "Успешно", "Успешно")));
  for (const wchar_t* K : {L".sub", L"subfile", L".a b", L"a bfile"})
    EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, K));
  EXPECT_FALSE(RegHas(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane"));
}

// The program in the prefix's drive root: the field proposes "C:\\", the
// files go and the root itself is only reported.
TEST_F(UninstFormTest, ProgramInTheDriveRoot) {
  const std::string At = "C:\\";
  ASSERT_FALSE(Exists(At + "Cuemend.exe"));
  ASSERT_FALSE(Exists(At + "Help"));
  CreateDirectoryW(L"C:\\Help", nullptr);
  CreateDirectoryW(L"C:\\Help\\help.files", nullptr);
  MakeFile(At + "Cuemend.exe");
  MakeFile(At + "Help\\Help.html");
  for (const char* H : UninstHelpFiles) MakeFile(At + "Help\\help.files\\" + H);
  ASSERT_TRUE(RegisterFileType("ass", At + "Cuemend.exe", LastExtRegKey, ""));
  MakeForm();
  EXPECT_EQ(Form->Edit1->Text(), At);
  Seam.Answer(mrYes);
  Form->BitBtn1Click(nullptr);
  Pump();
  EXPECT_EQ(Form->Memo1->Text(), Lines(FileLines({FileHeader, "     Файл \"Cuemend.exe\": Успешно удалён",
                                                  "     Файл \"Help\\Help.html\": Успешно удалён",
                                                  "     Файлы ресурсов справки: Успешно удалены",
                                                  "     Папка \"Help\\help.files\": Успешно удалена",
                                                  "     Папка \"Help\": Успешно удалена",
                                                  "     Папка \"C:\\\": Отмена удаления, папка не пустая"},
                                                 "  Опреция удаления завершилась успешно.", "Успешно")));
  EXPECT_FALSE(Exists(At + "Cuemend.exe"));
  EXPECT_FALSE(Exists(At + "Help"));
  EXPECT_TRUE(Exists(At + "windows"));
}

// The picker: its own window, driven as a person drives it. The folders
// offered are looked at while the window is on screen, then a key ends it.
struct PickerScript {
  std::vector<std::string> Try;
  std::vector<std::pair<std::string, bool>> Offered;  // folder, OK enabled
  std::vector<std::string> NotFound;
  std::string Choose, Caption, Start;
  bool StartOk = false;
  std::vector<WPARAM> Keys;  // typed in the tree; Esc always ends it
  PickerScript() {
    SelDirShown = [this](TSelDirForm& F) {
      Caption = F.Caption();
      Start = F.ShellTreeView1->SelectedPath();
      StartOk = F.BitBtn1->Enabled();
      for (const std::string& T : Try) {
        if (!F.ShellTreeView1->SelectPath(T)) {
          NotFound.push_back(T);
          continue;
        }
        Offered.push_back({F.ShellTreeView1->SelectedPath(), F.BitBtn1->Enabled()});
      }
      if (!Choose.empty()) F.ShellTreeView1->SelectPath(Choose);
      for (WPARAM K : Keys) PostMessageW(F.ShellTreeView1->Handle(), WM_KEYDOWN, K, 0);
      PostMessageW(F.ShellTreeView1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    };
  }
  ~PickerScript() { SelDirShown = nullptr; }
};

TEST_F(UninstFormTest, FolderPickerAcceptsOnlyFoldersWithTheProgram) {
  Install();
  const std::string Sub = Root + "\\Sub", Hidden = Root + "\\Hidden";
  CreateDirectoryW(ToWide(Sub).c_str(), nullptr);
  CreateDirectoryW(ToWide(Sub + "\\Cuemend.exe").c_str(), nullptr);
  CreateDirectoryW(ToWide(Hidden).c_str(), nullptr);
  MakeFile(Hidden + "\\cuemend.exe", FILE_ATTRIBUTE_HIDDEN);
  {
    PickerScript P;
    P.Try = {Prog, Sub, Hidden, Root + "\\Missing"};
    P.Choose = Prog;
    P.Keys = {VK_RETURN};
    std::string Dir = "  " + Root + "  ";
    ASSERT_TRUE(SelectDirWithFile(" Cuemend.exe ", " Укажите каталог c Cuemend ", Dir));
    EXPECT_EQ(Dir, Prog);
    EXPECT_EQ(P.Start, Root);
    EXPECT_FALSE(P.StartOk);
    EXPECT_EQ(P.Caption, "Укажите каталог c Cuemend");
    const std::vector<std::pair<std::string, bool>> Expected = {{Prog, true}, {Sub, false}, {Hidden, false}};
    EXPECT_EQ(P.Offered, Expected);
    EXPECT_EQ(P.NotFound, std::vector<std::string>{Root + "\\Missing"});
    EXPECT_TRUE(FindIn(Prog, "CUEMEND.EXE"));
  }
  {
    // Any existing folder with an empty mask; the default caption; a
    // missing start folder is not looked for.
    PickerScript P;
    P.Try = {Sub};
    P.Keys = {VK_RETURN};
    std::string Dir = Root + "\\Missing";
    ASSERT_TRUE(SelectDirWithFile("", "", Dir));
    EXPECT_EQ(Dir, Sub);
    EXPECT_EQ(P.Caption, "Выберите каталог");
    EXPECT_NE(P.Start, Root + "\\Missing");
    EXPECT_EQ(P.Offered, (std::vector<std::pair<std::string, bool>>{{Sub, true}}));
  }
  {
    // Esc, and Enter on a folder OK does not accept: Dir stays.
    PickerScript P;
    P.Choose = Prog;
    std::string Dir = "keep";
    EXPECT_FALSE(SelectDirWithFile("Cuemend.exe", "", Dir));
    PickerScript Q;
    Q.Choose = Sub;
    Q.Keys = {VK_RETURN};
    EXPECT_FALSE(SelectDirWithFile("Cuemend.exe", "", Dir));
    EXPECT_EQ(Dir, "keep");
  }
  // The window's button puts the choice into the path field; Esc leaves it.
  MakeForm();
  {
    PickerScript P;
    P.Choose = Prog;
    P.Keys = {VK_RETURN};
    Form->Button1Click(nullptr);
    EXPECT_EQ(Form->Edit1->Text(), Prog);
    EXPECT_EQ(P.Caption, "Укажите каталог c Cuemend");
  }
  {
    PickerScript P;
    P.Choose = Sub;
    Form->Button1Click(nullptr);
    EXPECT_EQ(Form->Edit1->Text(), Prog);
  }
}

// A program folder far deeper than MAX_PATH, reached the two ways a person
// has: the picker (arrowing into it is what SelectPath does for the test)
// and a path pasted into the field; then Enter runs the removal.
TEST_F(UninstFormTest, DeepProgramFolderIsTakenAndEmptied) {
  std::string Deep = Root;
  for (int i = 0; i < 6; ++i) {
    Deep += "\\" + std::string(200, 'a' + i) + " Папка " + std::to_string(i);
    ASSERT_TRUE(CreateDirectoryW(ToWide(Deep).c_str(), nullptr)) << Deep.size();
  }
  Prog = Deep + "\\Cuemend";
  ASSERT_GT(Prog.size(), 1200u);
  const std::wstring Field = ToWide("  " + Prog + "\\  ");
  for (const bool ByPicker : {true, false}) {
    Install();
    MakeForm();
    Form->Show();
    if (ByPicker) {
      PickerScript P;
      P.Try = {Prog};
      P.Choose = Prog;
      P.Keys = {VK_RETURN};
      Form->Button1->SetFocus();
      PressKey(VK_SPACE);
      EXPECT_EQ(P.Offered, (std::vector<std::pair<std::string, bool>>{{Prog, true}}));
      EXPECT_EQ(Form->Edit1->Text(), Prog);
    } else {
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      HGLOBAL G = GlobalAlloc(GMEM_MOVEABLE, (Field.size() + 1) * sizeof(wchar_t));
      memcpy(GlobalLock(G), Field.c_str(), (Field.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(G);
      SetClipboardData(CF_UNICODETEXT, G);
      CloseClipboard();
      Form->Edit1->SetFocus();
      THeldKey Ctrl(VK_CONTROL);
      PressKey('V');
      EXPECT_EQ(ToWide(Form->Edit1->Text()), Field);
    }
    Seam.Answer(mrYes);
    Form->Edit1->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(Form->Memo1->Text(),
              Lines(FileLines(AllGone("Успешно удалена"), "  Опреция удаления завершилась успешно.")))
        << ByPicker;
    EXPECT_FALSE(Exists(Prog)) << ByPicker;
    EXPECT_TRUE(Exists(Deep)) << ByPicker;
    Form.reset();
  }
}

// A folder whose name the code page cannot hold ("café" becomes "caf?",
// which as a pattern also matches its sibling "cafe").
struct CafeFolders {
  std::wstring Cafe, Accented;
  explicit CafeFolders(const std::string& Root)
      : Cafe(ToWide(Root) + L"\\cafe"), Accented(ToWide(Root) + L"\\caf\u00e9") {
    for (const std::wstring& D : {Cafe, Accented, Accented + L"\\Sub"}) {
      EXPECT_TRUE(CreateDirectoryW(D.c_str(), nullptr));
      HANDLE H = CreateFileW((D + L"\\Cuemend.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(H, INVALID_HANDLE_VALUE);
      CloseHandle(H);
    }
  }
  bool AllThere() const {
    for (const std::wstring& D : {Cafe, Accented, Accented + L"\\Sub"})
      if (GetFileAttributesW((D + L"\\Cuemend.exe").c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    return true;
  }
};

TEST_F(UninstFormTest, PathOutsideTheCodePageIsNeverActedOn) {
  CafeFolders C(Root);
  const std::string Q = Root + "\\caf?";
  TWinUninstFiles Files;
  EXPECT_TRUE(Files.HoldsProgram(Root + "\\cafe"));
  EXPECT_FALSE(Files.HoldsProgram(Q));
  EXPECT_FALSE(FindIn(Q, "Cuemend.exe"));
  EXPECT_FALSE(Files.FileExists(Q + "\\Cuemend.exe"));
  EXPECT_FALSE(Files.DirExists(Q));
  std::string Target;
  EXPECT_EQ(Files.RemoveFile(Q + "\\Cuemend.exe", Q + "\\", Target), rmFailed);
  EXPECT_EQ(Files.RemoveFile(Root + "\\caf*\\Cuemend.exe", Root + "\\caf*\\", Target), rmFailed);
  EXPECT_TRUE(C.AllThere());
  // Typed into the path field as the user sees it, and with a wildcard.
  for (const std::wstring& Typed : {C.Accented, ToWide(Root) + L"\\caf*", ToWide(Root) + L"\\caf?"}) {
    MakeForm();
    SetWindowTextW(Form->Edit1->Handle(), Typed.c_str());
    Seam.Answer(mrYes);
    Form->BitBtn1Click(nullptr);
    Pump();
    EXPECT_EQ(
        Form->Memo1->Text(),
        Lines(FileLines({std::string(FileHeader) +
                         "Неудачно. Путь содержит знак \"?\" или \"*\" (так показаны и буквы не из кодировки "
                         "Windows-1251), ничего не удалено"},
                        "Не удалось полностью удалить \"Cuemend\"")));
    EXPECT_TRUE(C.AllThere());
    Form.reset();
  }
  // A relative name typed in a current folder outside the code page: made
  // full, it would lose that letter.
  std::wstring Old(GetCurrentDirectoryW(0, nullptr), L'\0');
  Old.resize(GetCurrentDirectoryW(static_cast<DWORD>(Old.size()), &Old[0]));
  ASSERT_TRUE(SetCurrentDirectoryW(C.Accented.c_str()));
  MakeForm();
  SetWindowTextW(Form->Edit1->Handle(), L"Sub");
  Seam.Answer(mrYes);
  Form->BitBtn1Click(nullptr);
  Pump();
  // Where the run started may be out of reach (drive Z: hidden): never stay in Root.
  if (!SetCurrentDirectoryW(Old.c_str()))
    SetCurrentDirectoryW(ToWide(Root.substr(0, Root.rfind('\\'))).c_str());
  EXPECT_EQ(Form->Memo1->Text(),
            Lines(FileLines({std::string(FileHeader) +
                             "Неудачно. Путь содержит знак \"?\" или \"*\" (так показаны и буквы не из "
                             "кодировки Windows-1251), ничего не удалено"},
                            "Не удалось полностью удалить \"Cuemend\"")));
  EXPECT_TRUE(C.AllThere());
}

// The picker walked with the arrow keys onto "café" and into it: OK stays
// off there, and Enter does not choose "cafe" in its place.
TEST_F(UninstFormTest, FolderPickerRefusesFoldersOutsideTheCodePage) {
  CafeFolders C(Root);
  struct Seen {
    std::wstring Label;
    std::string Path, SelPath;
    bool Ok;
  };
  std::vector<Seen> Got;
  SelDirShown = [&](TSelDirForm& F) {
    const HWND T = F.ShellTreeView1->Handle();
    ASSERT_TRUE(F.ShellTreeView1->SelectPath(Root));
    for (WPARAM K : {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}) {
      SendMessageW(T, WM_KEYDOWN, K, 0);
      wchar_t Text[MAX_PATH] = {};
      TVITEMW I = {};
      I.mask = TVIF_TEXT | TVIF_HANDLE;
      I.hItem = TreeView_GetSelection(T);
      I.pszText = Text;
      I.cchTextMax = MAX_PATH;
      SendMessageW(T, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&I));
      if (K == VK_DOWN)
        Got.push_back({Text, F.ShellTreeView1->SelectedPath(), F.FSelPath, F.BitBtn1->Enabled()});
    }
    PostMessageW(T, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(T, WM_KEYDOWN, VK_ESCAPE, 0);
  };
  std::string Dir = "keep";
  const bool Chosen = SelectDirWithFile("Cuemend.exe", "", Dir);
  SelDirShown = nullptr;
  EXPECT_FALSE(Chosen);
  EXPECT_EQ(Dir, "keep");
  const std::vector<Seen> Expected = {{L"cafe", Root + "\\cafe", Root + "\\cafe", true},
                                      {L"caf\u00e9", "", "", false},
                                      {L"Sub", "", "", false}};
  ASSERT_EQ(Got.size(), Expected.size());
  for (size_t i = 0; i < Got.size(); ++i) {
    EXPECT_TRUE(Got[i].Label == Expected[i].Label) << i;
    EXPECT_EQ(Got[i].Path, Expected[i].Path) << i;
    EXPECT_EQ(Got[i].SelPath, Expected[i].SelPath) << i;
    EXPECT_EQ(Got[i].Ok, Expected[i].Ok) << i;
  }
  EXPECT_TRUE(C.AllThere());
}

// Its layout at the screen's density: the tree above the two buttons, OK
// left of Cancel, every caption within its button, all inside the window.
TEST_F(UninstFormTest, FolderPickerLayout) {
  TSelDirForm F;
  RECT C;
  GetClientRect(F.Handle(), &C);
  auto Box = [&](TWinControl* W) {
    RECT R;
    GetWindowRect(W->Handle(), &R);
    MapWindowPoints(nullptr, F.Handle(), reinterpret_cast<POINT*>(&R), 2);
    return R;
  };
  const RECT T = Box(F.ShellTreeView1.get()), Ok = Box(F.BitBtn1.get()), Cancel = Box(F.BitBtn2.get());
  for (const RECT& R : {T, Ok, Cancel}) {
    EXPECT_GE(R.left, 0);
    EXPECT_GE(R.top, 0);
    EXPECT_LE(R.right, C.right);
    EXPECT_LE(R.bottom, C.bottom);
  }
  EXPECT_LE(T.bottom, Ok.top);
  EXPECT_LT(Ok.right, Cancel.left);
  EXPECT_EQ(Ok.top, Cancel.top);
  EXPECT_GE(Ok.bottom - Ok.top, 24);
  for (TButton* B : {F.BitBtn1.get(), F.BitBtn2.get()}) {
    HDC Dc = GetDC(B->Handle());
    HGDIOBJ Old = SelectObject(Dc, reinterpret_cast<HFONT>(SendMessageW(B->Handle(), WM_GETFONT, 0, 0)));
    SIZE S;
    const std::wstring W = ToWide(B->Caption());
    GetTextExtentPoint32W(Dc, W.c_str(), static_cast<int>(W.size()), &S);
    SelectObject(Dc, Old);
    ReleaseDC(B->Handle(), Dc);
    EXPECT_LT(S.cx, B->Width()) << B->Caption();
  }
  // The drives come first, the prefix's C: among them.
  const std::vector<std::string> Roots = F.ShellTreeView1->RootPaths();
  ASSERT_FALSE(Roots.empty());
  EXPECT_NE(std::find(Roots.begin(), Roots.end(), "C:\\"), Roots.end());
}

}  // namespace

// Keys at the focused field: Enter presses "Удалить", Esc "Отмена".
TEST_F(UninstFormTest, EnterRemovesAndEscCancels) {
  Install();
  MakeForm();
  Form->Show();
  Form->Edit1->SetText(Prog);
  Form->Edit1->SetFocus();
  Seam.Answer(mrNo);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text, "Вы уверены, что хотите удалить редактор субтитров \"Cuemend\"?");
  EXPECT_TRUE(Exists(Prog + "\\Cuemend.exe"));
  bool closed = false;
  Form->OnClose = [&](TObject*, TCloseAction& A) {
    closed = true;
    A = caNone;
  };
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  Pump();
  EXPECT_TRUE(closed) << "Esc presses \"Отмена\", which closes the window";
}
