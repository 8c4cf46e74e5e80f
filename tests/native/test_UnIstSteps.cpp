// The uninstaller's steps over the in-memory registry and a fake disk: the
// report lines byte for byte, and what is left in the registry and on disk.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "MemRegistry.h"
#include "MyRegistry.h"
#include "MyStrUnit.h"
#include "UnIstSteps.h"

namespace {

const uint32_t HKCR = RegRootClasses, HKCU = RegRootCurrentUser, HKLM = RegRootLocalMachine;
const std::string Dir = "C:\\Program Files\\Cuemend";
const std::string Exe = Dir + "\\Cuemend.exe";

class FakeDisk : public TUninstFiles {
 public:
  std::set<std::string> Files, Dirs, Locked;  // folded names
  static std::string F(const std::string& S) { return TMemRegistryStore::Fold(S); }
  bool FileExists(const std::string& N) override { return Files.count(F(N)) > 0; }
  bool RemoveFile(const std::string& N) override {
    if (Locked.count(F(N))) return false;
    return Files.erase(F(N)) > 0;
  }
  bool DirExists(const std::string& D) override {
    std::string P = F(D);
    if (!P.empty() && P.back() == '\\') P.pop_back();
    return Dirs.count(P) > 0;
  }
  bool IsDirEmpty(const std::string& D) override {
    const std::string P = F(D) + "\\";
    for (const auto* Set : {&Files, &Dirs})
      for (const std::string& X : *Set)
        if (X.compare(0, P.size(), P) == 0) return false;
    return DirExists(D);
  }
  bool RemoveDir(const std::string& D) override { return IsDirEmpty(D) && Dirs.erase(F(D)) > 0; }
  // The installed program.
  void Install(const std::string& At) {
    Dirs = {F(At), F(At + "\\Help"), F(At + "\\Help\\help.files")};
    Files = {F(At + "\\Cuemend.exe"), F(At + "\\Help\\Help.html")};
    for (const char* H : UninstHelpFiles) Files.insert(F(At + "\\Help\\help.files\\" + H));
  }
};

class FakeEdit : public TExtEdit {
 public:
  std::string Text;
  std::string GetText() override { return Text; }
  void SetText(const std::string& S) override { Text = S; }
};

class UninstTest : public ::testing::Test {
 protected:
  TMemRegistryStore Store;
  TRegistryFactory SavedFactory;
  TShellHooks SavedHooks;
  FakeDisk Disk;
  FakeEdit Edit;
  TExtData List{&Edit};

  void SetUp() override {
    MakeCaseTable(true, CaseTable);
    SavedFactory = RegistryFactory;
    SavedHooks = ShellHooks;
    RegistryFactory = Store.Factory();
    ShellHooks = TShellHooks();
    List.ReadOpenCommand = ReadOpenCommandOf;
    List.ExeName = Exe;
  }
  void TearDown() override {
    RegistryFactory = SavedFactory;
    ShellHooks = SavedHooks;
  }
  // The editor as installed and used: settings, srt taken over from VLC,
  // ass its own.
  void SeedInstalled() {
    Disk.Install(Dir);
    Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass.srt");
    Store.SetString(HKCU, ProgRegKey, "Other", "1");
    Store.SetString(HKCU, "\\SOFTWARE\\Norvane\\Other", "", "kept");
    Store.SetString(HKLM, "\\SOFTWARE\\Norvane\\Other", "", "kept");
    Store.SetString(HKCR, "\\.srt", "", "VLC.srt");
    Store.SetString(HKCR, "\\VLC.srt\\shell\\open\\command", "", "vlc.exe %1");
    ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
    ASSERT_TRUE(RegisterFileType("ass", Exe, LastExtRegKey, ""));
  }
  std::vector<std::string> Run(const std::string& Path) {
    List.LoadFromRegistry();
    TUninstaller U(&List, Disk);
    U.Run(Path);
    return U.Lines;
  }
};

TEST_F(UninstTest, HelpAndSummaryLines) {
  EXPECT_EQ(HelpFilesLine(32), "     Файлы ресурсов справки: Успешно удалены");
  EXPECT_EQ(HelpFilesLine(30), "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 30 из 32)");
  EXPECT_EQ(HelpFilesLine(1), "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 1 из 32)");
  EXPECT_EQ(HelpFilesLine(0), "     Файлы ресурсов справки: Не удалось удалить");
  struct Case {
    int32_t Failures;
    bool NoPath;
    const char* Line;
  };
  const Case Cases[] = {
      {0, false, "  Опреция удаления завершилась успешно."}, {0, true, "  Опреция удаления завершилась успешно."},
      {1, false, "Не удалось полностью удалить \"Cuemend\""}, {1, true, "Не удалось полностью удалить \"Cuemend\""},
      {2, false, "Не удалось полностью удалить \"Cuemend\""}, {2, true, "Не удалось удалить \"Cuemend\""},
      {3, false, "Не удалось удалить \"Cuemend\""},
  };
  for (const Case& C : Cases) EXPECT_EQ(SummaryLine(C.Failures, C.NoPath), C.Line) << C.Failures << C.NoPath;
}

TEST_F(UninstTest, FullRunGivesBackAndRemovesEverything) {
  SeedInstalled();
  const std::vector<std::string> Expected = {
      "1) Отмена регистрации файлов: Успешно",
      "2) Удаление настроек программы из реестра: Успешно",
      "3) Удаление файлов программы: ",
      "     Файл \"Cuemend.exe\": Успешно удалён",
      "     Файл \"Help\\Help.html\": Успешно удалён",
      "     Файлы ресурсов справки: Успешно удалены",
      "     Папка \"Help\\help.files\": Успешно удалена",
      "     Папка \"Help\": Успешно удалена",
      "     Папка \"C:\\Program Files\\Cuemend\": Успешно удалена",
      "",
      "  Опреция удаления завершилась успешно.",
  };
  EXPECT_EQ(Run(Dir), Expected);
  TMemRegistryStore After;
  After.SetString(HKCR, "\\.srt", "", "VLC.srt");
  After.SetString(HKCR, "\\VLC.srt\\shell\\open\\command", "", "vlc.exe %1");
  After.SetString(HKCU, "\\SOFTWARE\\Norvane\\Other", "", "kept");
  After.SetString(HKLM, "\\SOFTWARE\\Norvane\\Other", "", "kept");
  EXPECT_EQ(Store.Dump(HKCR, ""), After.Dump(HKCR, ""));
  EXPECT_EQ(Store.Dump(HKCU, ""), After.Dump(HKCU, ""));
  EXPECT_EQ(Store.Dump(HKLM, ""), After.Dump(HKLM, ""));
  EXPECT_TRUE(Disk.Files.empty());
  EXPECT_TRUE(Disk.Dirs.empty());
}

TEST_F(UninstTest, BackupOfAnExtensionTheListLacksIsGivenBack) {
  SeedInstalled();
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass");  // another user's list had srt
  std::vector<std::string> L = Run("");
  ASSERT_GE(L.size(), 3u);
  EXPECT_EQ(L[0], "1) Отмена регистрации файлов: Успешно");
  EXPECT_EQ(L[2], "3) Удаление файлов программы: Пропущено");
  EXPECT_EQ(L.back(), "  Опреция удаления завершилась успешно.");
  EXPECT_EQ(ProgExeName, std::string("Cuemend.exe"));
  std::string Cmd;
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
  EXPECT_FALSE(Store.Exists(HKLM, LastExtRegKey));
}

TEST_F(UninstTest, FileStepCases) {
  struct Case {
    const char* What;
    std::function<void(FakeDisk&)> Seed;
    std::string Path;
    std::vector<std::string> FileLines;  // after the two registry lines
    const char* Summary;
  };
  const std::string H = "     Файлы ресурсов справки: ";
  const Case Cases[] = {
      {"empty path", [](FakeDisk& D) { D.Install(Dir); }, "", {"3) Удаление файлов программы: Пропущено"},
       "  Опреция удаления завершилась успешно."},
      {"missing path", [](FakeDisk&) {}, "C:\\Nowhere", {"3) Удаление файлов программы: Неудачно. Путь не найден"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"uninstaller inside",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Files.insert(FakeDisk::F(Dir + "\\Uninstall.exe"));
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён", H + "Успешно удалены",
        "     Папка \"Help\\help.files\": Успешно удалена", "     Папка \"Help\": Успешно удалена",
        "     Папка \"C:\\Program Files\\Cuemend\": Отмена удаления, папка не пустая"},
       "  Опреция удаления завершилась успешно."},
      {"two help files locked",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Locked = {FakeDisk::F(Dir + "\\Help\\help.files\\diap.gif"),
                     FakeDisk::F(Dir + "\\Help\\help.files\\twidewin.gif")};
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён", H + "Не удалось удалить полностью (удалено 30 из 32)"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"program file locked, help already gone, no Help folder",
       [](FakeDisk& D) {
         D.Dirs = {FakeDisk::F(Dir)};
         D.Files = {FakeDisk::F(Exe)};
         D.Locked = {FakeDisk::F(Exe)};
       },
       Dir + "\\",
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Не удалось удалить",
        "     Файл \"Help\\Help.html\": Уже удалён (не найден)", H + "Успешно удалены"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"nothing of the help left, Help missing",
       [](FakeDisk& D) {
         D.Dirs = {FakeDisk::F(Dir)};
         D.Files = {FakeDisk::F(Exe)};
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Уже удалён (не найден)", H + "Успешно удалены",
        "     Папка \"C:\\Program Files\\Cuemend\": Успешно удалена"},
       "  Опреция удаления завершилась успешно."},
  };
  for (const Case& C : Cases) {
    Store = TMemRegistryStore();
    Disk = FakeDisk();
    C.Seed(Disk);
    std::vector<std::string> Expected = {"1) Отмена регистрации файлов: Нет зарегистрированных типов файлов",
                                         "2) Удаление настроек программы из реестра: Нет нужды (настройки отсутствуют)"};
    Expected.insert(Expected.end(), C.FileLines.begin(), C.FileLines.end());
    Expected.push_back("");
    Expected.push_back(C.Summary);
    TExtData Fresh(&Edit);
    Fresh.ReadOpenCommand = ReadOpenCommandOf;
    Fresh.LoadFromRegistry();
    TUninstaller U(&Fresh, Disk);
    U.Run(C.Path);
    EXPECT_EQ(U.Lines, Expected) << C.What;
  }
}

TEST_F(UninstTest, FailedStepsAndTheirSummary) {
  SeedInstalled();
  // The settings key cannot be deleted, and srt's old keys cannot be put
  // back for a moment: srt stays the editor's, with its backup.
  int Writes = 0;
  Store.FailIf = [&Writes](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    if ((O == mroDeleteTree || O == mroDeleteKey) && R == HKCU && P == ProgRegKey) return true;
    return O == mroWrite && R == HKCR && P == "\\.srt" && ++Writes == 1;
  };
  std::vector<std::string> L = Run("");
  const std::vector<std::string> Expected = {
      "1) Отмена регистрации файлов: Неудачно", "2) Удаление настроек программы из реестра: Неудачно",
      "3) Удаление файлов программы: Пропущено", "", "Не удалось удалить \"Cuemend\""};
  EXPECT_EQ(L, Expected);
  Store.FailIf = nullptr;
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_TRUE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\srt\\.srt"));
  EXPECT_FALSE(IsOurFileType("ass"));
}

TEST_F(UninstTest, ProposedFolder) {
  SeedInstalled();
  List.LoadFromRegistry();
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere"), Dir);
  Disk.Files.clear();
  Disk.Files.insert(FakeDisk::F("C:\\Elsewhere\\Cuemend.exe"));
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere\\"), "C:\\Elsewhere");
  Disk.Files.clear();
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere"), "");
  // An old unquoted command names the folder as well.
  Disk.Install(Dir);
  Store.SetString(HKCR, "\\assfile\\shell\\open\\command", "", Exe + " \"%1\"");
  TExtData Old(&Edit);
  Old.ReadOpenCommand = ReadOpenCommandOf;
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass");
  Old.LoadFromRegistry();
  EXPECT_EQ(ProposeProgramFolder(Old, Disk, ""), Dir);
}

}  // namespace
