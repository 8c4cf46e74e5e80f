// The uninstaller's steps over the in-memory registry and a fake disk: the
// report lines byte for byte, and what is left in the registry and on disk.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "MemRegistry.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"
#include "UnIstSteps.h"

namespace {

// Short names for the three registry roots, used with the in-memory store's Set, Exists and Dump
// calls and checked against the root passed to its FailIf hooks.
const uint32_t HKCR = RegRootClasses, HKCU = RegRootCurrentUser, HKLM = RegRootLocalMachine;
const std::string Dir = "C:\\Program Files\\Cuemend";
const std::string Exe = Dir + "\\Cuemend.exe";

// A disk kept as sets of folded path strings; every key must go through F, or the lookups below
// miss it. Links maps a folded link name to its folded target. Locked makes removal fail. Hidden
// makes HoldsProgram ignore a program file that is present.
class FakeDisk : public TUninstFiles {
 public:
  std::set<std::string> Files, Dirs, Locked, Hidden;  // folded names
  std::map<std::string, std::string> Links;           // folded link -> its target
  // Folded, without a final "\".
  static std::string F(const std::string& S) {
    // The folded names come out in lower case: the file-step test later compares them with
    // prefixes such as "c:\\web\\" and expects the link targets to be reported as
    // "c:\\tools\\other.exe".
    std::string P = TMemRegistryStore::Fold(S);
    // Only one trailing backslash is dropped, so F("C:\\") gives "c:", the same key that
    // Install("C:") stores. This is how a drive root given as "C:\\" finds its files.
    if (!P.empty() && P.back() == '\\') P.pop_back();
    return P;
  }
  // The name a path reaches, through the links on its way.
  std::string R(const std::string& N) const {
    // The first link in map order that is the whole path, or a prefix followed by "\\", is
    // followed once, and the rest of the path is appended to its target. Example: with Links
    // {"c:\\program files\\cuemend\\help" -> "c:\\web\\help"}, ...\\Help\\Help.html resolves to
    // "c:\\web\\help\\help.html". A target that itself passes through a link is not resolved
    // again.
    std::string P = F(N);
    for (const auto& L : Links)
      if (P.compare(0, L.first.size() + 1, L.first + "\\") == 0 || P == L.first)
        return L.second + P.substr(L.first.size());
    return P;
  }
  // Existence is checked at the resolved name, so a file reached through a folder link counts as
  // present.
  bool FileExists(const std::string& N) override { return Files.count(R(N)) > 0; }
  // A link of Links that names a file goes on its own; one reached through
  // a folder link, or leading out of the folder, is kept.
  TRemoveResult RemoveFile(const std::string& N, const std::string& Folder, std::string& Target) override {
    // Base ends in "\\" so that "c:\\program files\\cuemendx" does not pass as inside the folder;
    // for a root folder "C:\\" it is "c:\\".
    const std::string To = R(N), Base = F(Folder) + "\\";
    // The resolved name differs from N only when some link lies on the way.
    if (To != F(N)) {
      // A path reached through a folder link, because N itself is no key of Links, or a link whose
      // target lies outside the folder is left alone. The target is handed back for the report
      // line, as in "the program file and a help file links out of the folder".
      if (!Links.count(F(N)) || To.compare(0, Base.size(), Base) != 0) {
        Target = To;
        return rmLink;
      }
      // A link to a place inside the folder is erased by itself and its target stays. In the
      // "Keep.gif" case this keeps the program folder non-empty.
      return !Locked.count(F(N)) && Links.erase(F(N)) ? rmRemoved : rmFailed;
    }
    // A plain file: locked fails; missing also fails, because erase returns 0.
    if (Locked.count(To)) return rmFailed;
    return Files.erase(To) ? rmRemoved : rmFailed;
  }
  bool DirExists(const std::string& D) override { return Dirs.count(R(D)) > 0; }
  // The folder is resolved through links, so a linked folder reports its target's contents. Any
  // file, folder or link name below it makes it non-empty. The final DirExists makes a missing
  // folder count as not empty.
  bool IsDirEmpty(const std::string& D) override {
    const std::string P = R(D) + "\\";
    for (const auto* Set : {&Files, &Dirs})
      for (const std::string& X : *Set)
        if (X.compare(0, P.size(), P) == 0) return false;
    for (const auto& L : Links)
      if (L.first.compare(0, P.size(), P) == 0) return false;
    return DirExists(D);
  }
  bool RemoveDir(const std::string& D) override {
    // A folder that is itself a link is removed by erasing the link alone, whatever its target
    // holds; Locked makes that fail. Any other folder goes only when it is empty.
    if (Links.count(F(D))) return !Locked.count(F(D)) && Links.erase(F(D));  // the target stays
    return IsDirEmpty(D) && Dirs.erase(R(D)) > 0;
  }
  // Only names that are keys of Links are links; a path below a linked folder is not one itself.
  bool IsLink(const std::string& N) override { return Links.count(F(N)) > 0; }
  bool HoldsProgram(const std::string& D) override {
    // The program file is looked up in D resolved through links, so a Cuemend.exe that is itself a
    // link to an existing file still counts.
    const std::string P = R(F(D) + "\\Cuemend.exe");
    // A hidden program file counts as absent, which makes the file step refuse the folder.
    return Files.count(P) > 0 && !Hidden.count(P);
  }
  // The current folder is C:\Work, or one whose name would lose a letter
  // the code page lacks: then a relative name is refused, whatever Full holds.
  bool CurLosesLetter = false;
  bool FullPath(const std::string& P, std::string& Full) override {
    // A name counts as relative when its second character is not ':'. By this test "C:" and
    // "C:Cuemend" are not relative and come back unchanged.
    const bool Relative = !(P.size() > 1 && P[1] == ':');
    // Relative names are resolved against C:\Work, so "Cuemend" becomes "C:\\Work\\Cuemend".
    Full = Relative ? "C:\\Work\\" + P : P;
    // Full is set even on refusal; only the false return tells the caller that the current folder
    // cannot be named.
    return !(Relative && CurLosesLetter);
  }
  // The installed program.
  void Install(const std::string& At) {
    // Lays out the installed tree: the folder, Help and Help\help.files, the program file,
    // Help.html, and one file for each name in UninstHelpFiles. The "(удалено N из 32)" lines
    // count these help files.
    Dirs.insert({F(At), F(At + "\\Help"), F(At + "\\Help\\help.files")});
    Files.insert({F(At + "\\Cuemend.exe"), F(At + "\\Help\\Help.html")});
    for (const char* H : UninstHelpFiles) Files.insert(F(At + "\\Help\\help.files\\" + H));
  }
};

// The text surface that TExtData reads and writes; GetText returns whatever SetText stored last.
class FakeEdit : public TExtEdit {
 public:
  std::string Text;
  std::string GetText() override { return Text; }
  void SetText(const std::string& S) override { Text = S; }
};

// A run without a path in which both registry steps did their work.
const std::vector<std::string> RegistryOnlyDone = {
    "1) Отмена регистрации файлов: Успешно", "2) Удаление настроек программы из реестра: Успешно",
    "3) Удаление файлов программы: Пропущено", "", "  Опреция удаления завершилась успешно."};

// The fixture replaces the global RegistryFactory and ShellHooks for each test and restores them
// in TearDown, so no test leaks its registry into another.
class UninstTest : public ::testing::Test {
 protected:
  // The in-memory registry; every registry object the code under test makes comes from it once
  // SetUp installs Store.Factory().
  TMemRegistryStore Store;
  TRegistryFactory SavedFactory;
  TShellHooks SavedHooks;
  FakeDisk Disk;
  FakeEdit Edit;
  // Edit is declared before List, so it is constructed before List is built with its address.
  TExtData List{&Edit};

  void SetUp() override {
    // Runs first in SetUp, so the table is filled before any registry or disk call of the test.
    MakeCaseTable(true, CaseTable);
    SavedFactory = RegistryFactory;
    SavedHooks = ShellHooks;
    RegistryFactory = Store.Factory();
    ShellHooks = TShellHooks();
    // With ReadOpenCommandOf the list reads each type's open command from the registry, and
    // ExeName is the path it compares that command against.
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
    // Besides the program's own settings, sibling keys under Norvane in HKCU and HKLM are seeded;
    // the full run checks that they survive.
    Disk.Install(Dir);
    Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass.srt");
    Store.SetString(HKCU, ProgRegKey, "Other", "1");
    Store.SetString(HKCU, "\\SOFTWARE\\Norvane\\Other", "", "kept");
    Store.SetString(HKLM, "\\SOFTWARE\\Norvane\\Other", "", "kept");
    // srt belongs to VLC before the editor takes it over, so registering srt leaves a backup under
    // LastExtRegKey, at "\\srt\\.srt". ass has no earlier owner and gets no backup.
    Store.SetString(HKCR, "\\.srt", "", "VLC.srt");
    Store.SetString(HKCR, "\\VLC.srt\\shell\\open\\command", "", "vlc.exe %1");
    ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
    ASSERT_TRUE(RegisterFileType("ass", Exe, LastExtRegKey, ""));
  }
  std::vector<std::string> Run(const std::string& Path) {
    // The list is reloaded on each call, so it reflects the store as the test has just changed it.
    // An empty Path skips the file step.
    List.LoadFromRegistry();
    TUninstaller U(&List, Disk);
    U.Run(Path);
    return U.Lines;
  }
};

TEST_F(UninstTest, HelpAndSummaryLines) {
  // The count is of help files removed: all of them gives the success line, some gives the partial
  // line with both counts, and 0 gives the plain failure line.
  EXPECT_EQ(HelpFilesLine(32), "     Файлы ресурсов справки: Успешно удалены");
  EXPECT_EQ(HelpFilesLine(30),
            "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 30 из 32)");
  EXPECT_EQ(HelpFilesLine(1), "     Файлы ресурсов справки: Не удалось удалить полностью (удалено 1 из 32)");
  EXPECT_EQ(HelpFilesLine(0), "     Файлы ресурсов справки: Не удалось удалить");
  struct Case {
    int32_t Failures;
    bool NoPath;
    const char* Line;
  };
  // With a path, 1 or 2 failed steps give the partial line and 3 give the full failure line.
  // Without a path (NoPath) the file step is skipped, so 2 failures already give the full failure
  // line.
  const Case Cases[] = {
      {0, false, "  Опреция удаления завершилась успешно."},
      {0, true, "  Опреция удаления завершилась успешно."},
      {1, false, "Не удалось полностью удалить \"Cuemend\""},
      {1, true, "Не удалось полностью удалить \"Cuemend\""},
      {2, false, "Не удалось полностью удалить \"Cuemend\""},
      {2, true, "Не удалось удалить \"Cuemend\""},
      {3, false, "Не удалось удалить \"Cuemend\""},
  };
  // Streaming Failures and NoPath names the row that fails.
  for (const Case& C : Cases) EXPECT_EQ(SummaryLine(C.Failures, C.NoPath), C.Line) << C.Failures << C.NoPath;
}

TEST_F(UninstTest, FullRunGivesBackAndRemovesEverything) {
  SeedInstalled();
  // Files go before the folders that hold them and inner folders before outer ones, because a
  // folder is removed only once it is empty.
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
  // After a complete run each root must equal a fresh store that holds only VLC's srt keys and the
  // two sibling keys. The editor's types, its settings and the HKLM backups are all gone.
  TMemRegistryStore After;
  After.SetString(HKCR, "\\.srt", "", "VLC.srt");
  After.SetString(HKCR, "\\VLC.srt\\shell\\open\\command", "", "vlc.exe %1");
  After.SetString(HKCU, "\\SOFTWARE\\Norvane\\Other", "", "kept");
  After.SetString(HKLM, "\\SOFTWARE\\Norvane\\Other", "", "kept");
  EXPECT_EQ(Store.Dump(HKCR, ""), After.Dump(HKCR, ""));
  EXPECT_EQ(Store.Dump(HKCU, ""), After.Dump(HKCU, ""));
  EXPECT_EQ(Store.Dump(HKLM, ""), After.Dump(HKLM, ""));
  // The program folder itself is removed as well, so nothing is left in Files or Dirs.
  EXPECT_TRUE(Disk.Files.empty());
  EXPECT_TRUE(Disk.Dirs.empty());
}

TEST_F(UninstTest, BackupOfAnExtensionTheListLacksIsGivenBack) {
  SeedInstalled();
  // The stored list now lacks srt, yet the run still restores VLC's srt from its backup.
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass");  // another user's list had srt
  std::vector<std::string> L = Run("");
  ASSERT_GE(L.size(), 3u);
  EXPECT_EQ(L[0], "1) Отмена регистрации файлов: Успешно");
  EXPECT_EQ(L[2], "3) Удаление файлов программы: Пропущено");
  EXPECT_EQ(L.back(), "  Опреция удаления завершилась успешно.");
  EXPECT_EQ(ProgExeName, std::string("Cuemend.exe"));
  std::string Cmd;
  // From the stored "vlc.exe %1" ReadOpenCommandOf gives "vlc.exe", the check that srt is VLC's
  // again.
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
  // The backup key is gone once its last backup has been used.
  EXPECT_FALSE(Store.Exists(HKLM, LastExtRegKey));
}

// Types the editor took over from nobody have no backup, and a name the
// list refuses ("a b", stored by an older version) is dropped when the list
// loads: the shell's own keys still name the editor, and they are found.
TEST_F(UninstTest, TypesNoListOrBackupNamesAreFoundInTheShell) {
  SeedInstalled();
  // sub has no earlier owner, so it gets no backup (asserted next), and "a b" is a name the loaded
  // list drops. Both must still be found through the shell's own keys.
  ASSERT_TRUE(RegisterFileType("sub", Exe, LastExtRegKey, ""));
  ASSERT_TRUE(RegisterFileType("a b", Exe, LastExtRegKey, ""));
  ASSERT_FALSE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\sub"));
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "a b.srt");
  Store.SetString(HKCR, "\\.txt", "", "txtfile");
  Store.SetString(HKCR, "\\txtfile\\shell\\open\\command", "", "notepad.exe %1");
  // txt belongs to another program; its keys must come through unchanged.
  const std::string Txt0 = Store.Dump(HKCR, "\\txtfile");
  const std::vector<std::string> L = Run("");
  EXPECT_EQ(L, RegistryOnlyDone);
  for (const char* K : {"\\.sub", "\\subfile", "\\.a b", "\\a bfile", "\\.ass", "\\assfile", "\\srtfile"})
    EXPECT_FALSE(Store.Exists(HKCR, K)) << K;
  std::string Cmd;
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
  EXPECT_EQ(Store.Dump(HKCR, "\\txtfile"), Txt0);
  EXPECT_FALSE(Store.Exists(HKLM, "\\SOFTWARE\\Norvane\\Cuemend"));
}

// A registration that cannot be read is never taken for a missing one: the
// step fails and names it, and the backup of its old owner stays for the
// next run. Read again at the step, a failure at the window's start heals.
TEST_F(UninstTest, AnUnreadableRegistrationFailsTheStepAndKeepsItsBackup) {
  SeedInstalled();
  int Opens = 0;
  bool Always = true;
  // While Always is true, every open of HKCR "\\.srt" fails. The short-circuit leaves Opens at 0
  // during the first run.
  Store.FailIf = [&](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    return O == mroOpen && R == HKCR && P == "\\.srt" && (Always || ++Opens == 1);
  };
  std::vector<std::string> L = Run("");
  // srt cannot be read, so step 1 fails and names it; that one failure without a path gives the
  // partial summary.
  const std::vector<std::string> Failed = {
      "1) Отмена регистрации файлов: Неудачно (не удалось прочитать регистрацию \"srt\")",
      "2) Удаление настроек программы из реестра: Успешно", "3) Удаление файлов программы: Пропущено", "",
      "Не удалось полностью удалить \"Cuemend\""};
  EXPECT_EQ(L, Failed);
  Store.FailIf = nullptr;
  // srt is still the editor's and its backup is kept for the next run; ass, which could be read,
  // is gone.
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\.ass"));
  ASSERT_TRUE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\srt\\.srt"));

  // The next run, with the settings gone: only the backup names srt. The
  // one failing read comes while the list loads.
  TExtData Next(&Edit);
  Next.ReadOpenCommand = ReadOpenCommandOf;
  Next.ExeName = Exe;
  Always = false;
  // Only the first open of "\\.srt" fails now. Opens starts at 0, so that failure falls during
  // LoadFromRegistry, which marks the item Unread (asserted below).
  Store.FailIf = [&](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    return O == mroOpen && R == HKCR && P == "\\.srt" && ++Opens == 1;
  };
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "srt");
  Next.LoadFromRegistry();
  ASSERT_EQ(Opens, 1);
  ASSERT_TRUE(Next.GetItem(0)->Unread);
  TUninstaller U(&Next, Disk);
  U.Run("");
  // Reread at the step, srt can be read and is given back, and the emptied backup key goes.
  EXPECT_EQ(U.Lines[0], "1) Отмена регистрации файлов: Успешно");
  EXPECT_EQ(U.Lines.back(), "  Опреция удаления завершилась успешно.");
  std::string Cmd;
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
  EXPECT_FALSE(Store.Exists(HKLM, LastExtRegKey));
}

// Only the program an open command starts makes a type the editor's: a
// path of the editor as another program's argument keeps that program's
// type, a switch after the editor's path does not hide the editor.
TEST_F(UninstTest, TheProgramOfTheOpenCommandDecidesWhatIsGivenBack) {
  SeedInstalled();
  Store.SetString(HKCR, "\\.idx", "", "idxfile");
  Store.SetString(HKCR, "\\idxfile\\DefaultIcon", "", "C:\\Tools\\Other.exe,0");
  // idx runs Other.exe with the editor's path as an argument: another program's type, which must
  // stay whole.
  Store.SetString(HKCR, "\\idxfile\\shell\\open\\command", "", "C:\\Tools\\Other.exe " + Exe);
  Store.SetString(HKCR, "\\.sub", "", "subfile");
  Store.SetString(HKCR, "\\subfile\\DefaultIcon", "", Exe + ",0");
  // sub runs the editor's own path followed by a switch, so it is the editor's, and with no backup
  // its keys are removed.
  Store.SetString(HKCR, "\\subfile\\shell\\open\\command", "", Exe + " /open \"%1\"");
  const std::string Idx0 = Store.Dump(HKCR, "\\.idx"), IdxType0 = Store.Dump(HKCR, "\\idxfile");
  const std::string Sub0 = Store.Dump(HKCR, "\\.sub"), SubType0 = Store.Dump(HKCR, "\\subfile");

  // The editor's sub cannot be given back for a moment: the step names it.
  Store.FailIf = [](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    return O == mroDeleteValue && R == HKCR && P == "\\subfile\\shell\\open\\command";
  };
  List.LoadFromRegistry();
  TUninstaller Failing(&List, Disk);
  EXPECT_FALSE(Failing.ClearExst());
  EXPECT_EQ(Failing.Lines,
            std::vector<std::string>{
                "1) Отмена регистрации файлов: Неудачно (не удалось отменить регистрацию \"sub\")"});
  Store.FailIf = nullptr;
  EXPECT_EQ(Store.Dump(HKCR, "\\.sub"), Sub0);
  EXPECT_EQ(Store.Dump(HKCR, "\\subfile"), SubType0);

  // The same list, run with no failure, now clears sub and gives srt back while idx stays
  // untouched.
  EXPECT_EQ(Run(""), RegistryOnlyDone);
  EXPECT_EQ(Store.Dump(HKCR, "\\.idx"), Idx0);
  EXPECT_EQ(Store.Dump(HKCR, "\\idxfile"), IdxType0);
  EXPECT_FALSE(Store.Exists(HKCR, "\\.sub"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\subfile"));
  std::string Cmd;
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
}

// A script given the editor's path as its argument is another program's:
// its type stays whole and the step finds nothing of the editor's to undo.
TEST_F(UninstTest, AScriptStartedWithTheEditorsPathKeepsItsType) {
  // No SeedInstalled here: the list names lrc, whose command starts wrap.bat with a relative
  // Cuemend.exe path as its argument. The step finds no type of the editor's. The settings key set
  // here makes step 2 succeed.
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "lrc");
  Store.SetString(HKCR, "\\.lrc", "", "lrcfile");
  Store.SetString(HKCR, "\\lrcfile\\DefaultIcon", "", "C:\\Tools\\wrap.ico");
  Store.SetString(HKCR, "\\lrcfile\\shell\\open\\command", "",
                  "C:\\Tools\\wrap.bat Prog\\Cuemend.exe \"%1\"");
  const std::string Ext0 = Store.Dump(HKCR, "\\.lrc"), Type0 = Store.Dump(HKCR, "\\lrcfile");
  const std::vector<std::string> Expected = {
      "1) Отмена регистрации файлов: Нет зарегистрированных типов файлов",
      "2) Удаление настроек программы из реестра: Успешно", "3) Удаление файлов программы: Пропущено", "",
      "  Опреция удаления завершилась успешно."};
  EXPECT_EQ(Run(""), Expected);
  EXPECT_EQ(Store.Dump(HKCR, "\\.lrc"), Ext0);
  EXPECT_EQ(Store.Dump(HKCR, "\\lrcfile"), Type0);
}

// Each case starts with an empty registry, so the first two lines are fixed ("no registered types"
// and "no settings"), and only the file lines and the summary differ between cases.
TEST_F(UninstTest, FileStepCases) {
  struct Case {
    const char* What;
    std::function<void(FakeDisk&)> Seed;
    std::string Path;
    std::vector<std::string> FileLines;  // after the two registry lines
    const char* Summary;
  };
  // Prefix of the help-files line; the cases append the outcome to it.
  const std::string H = "     Файлы ресурсов справки: ";
  // The refusal text for a path holding '?' or '*'.
  const char* Wildcard =
      "Неудачно. Путь содержит знак \"?\" или \"*\" (так показаны и буквы не из кодировки Windows-1251), "
      "ничего не удалено";
  // Everything removed but the program folder, which holds something else.
  const std::vector<std::string> KeptFolder = {
      "3) Удаление файлов программы: ",
      "     Файл \"Cuemend.exe\": Успешно удалён",
      "     Файл \"Help\\Help.html\": Успешно удалён",
      H + "Успешно удалены",
      "     Папка \"Help\\help.files\": Успешно удалена",
      "     Папка \"Help\": Успешно удалена",
      "     Папка \"C:\\Program Files\\Cuemend\": Отмена удаления, папка не пустая"};
  // A case with a path and one failed step expects the partial summary; a refusal counts as that
  // failure.
  const Case Cases[] = {
      {"empty path",
       [](FakeDisk& D) { D.Install(Dir); },
       "",
       {"3) Удаление файлов программы: Пропущено"},
       "  Опреция удаления завершилась успешно."},
      {"missing path",
       [](FakeDisk&) {},
       "C:\\Nowhere",
       {"3) Удаление файлов программы: Неудачно. Путь не найден"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"uninstaller inside",
       [](FakeDisk& D) {
         D.Install(Dir);
         // An extra file keeps the program folder non-empty. The folder is not removed, yet the
         // summary is still success.
         D.Files.insert(FakeDisk::F(Dir + "\\Uninstall.exe"));
       },
       Dir, KeptFolder, "  Опреция удаления завершилась успешно."},
      {"two help files locked",
       [](FakeDisk& D) {
         D.Install(Dir);
         // With 2 help files locked the count reads 30 of 32, and no folder lines follow.
         D.Locked = {FakeDisk::F(Dir + "\\Help\\help.files\\diap.gif"),
                     FakeDisk::F(Dir + "\\Help\\help.files\\twidewin.gif")};
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён",
        H + "Не удалось удалить полностью (удалено 30 из 32)"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"program file locked, help already gone, no Help folder",
       [](FakeDisk& D) {
         // Only the folder and the locked program file exist. The missing Help.html is reported as
         // already gone, the missing help files count as removed, and no folder line follows. The
         // path also ends in a backslash.
         D.Dirs = {FakeDisk::F(Dir)};
         D.Files = {FakeDisk::F(Exe)};
         D.Locked = {FakeDisk::F(Exe)};
       },
       Dir + "\\",
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Не удалось удалить",
        "     Файл \"Help\\Help.html\": Уже удалён (не найден)", H + "Успешно удалены"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a program in a drive root",
       [](FakeDisk& D) {
         // Install("C:") folds to "c:", so the path "C:\\" reaches these files. pagefile.sys keeps
         // the root non-empty, and the root is reported with its backslash.
         D.Install("C:");
         D.Files.insert(FakeDisk::F("C:\\pagefile.sys"));
       },
       "C:\\",
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён", H + "Успешно удалены",
        "     Папка \"Help\\help.files\": Успешно удалена", "     Папка \"Help\": Успешно удалена",
        "     Папка \"C:\\\": Отмена удаления, папка не пустая"},
       "  Опреция удаления завершилась успешно."},
      {"a drive-relative name",
       [](FakeDisk& D) { D.Install("C:\\Work"); },
       "C:",
       {"3) Удаление файлов программы: Неудачно. Путь не от корня диска"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a drive-relative folder",
       [](FakeDisk& D) { D.Install("C:\\Work\\Cuemend"); },
       "C:Cuemend",
       {"3) Удаление файлов программы: Неудачно. Путь не от корня диска"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a relative folder",
       [](FakeDisk& D) { D.Install("C:\\Work\\Cuemend"); },
       "Cuemend",
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён", H + "Успешно удалены",
        "     Папка \"Help\\help.files\": Успешно удалена", "     Папка \"Help\": Успешно удалена",
        "     Папка \"C:\\Work\\Cuemend\": Успешно удалена"},
       "  Опреция удаления завершилась успешно."},
      {"a folder without the program",
       [](FakeDisk& D) {
         D.Install(Dir);
         // Without the program file the folder is refused and nothing is removed.
         D.Files.erase(FakeDisk::F(Exe));
       },
       Dir,
       {"3) Удаление файлов программы: Неудачно. В папке нет файла \"Cuemend.exe\", ничего не удалено"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"the program file hidden",
       [](FakeDisk& D) {
         D.Install(Dir);
         // A program file that is present but hidden is refused the same way as a missing one.
         D.Hidden.insert(FakeDisk::F(Exe));
       },
       Dir,
       {"3) Удаление файлов программы: Неудачно. В папке нет файла \"Cuemend.exe\", ничего не удалено"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"Help a link to another folder",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Install("C:\\Web");
         // C:\Web gets no program file, so it is no program folder of its own.
         D.Files.erase(FakeDisk::F("C:\\Web\\Cuemend.exe"));
         for (const std::string& S : {std::string("\\Help"), std::string("\\Help\\help.files")})
           D.Dirs.erase(FakeDisk::F(Dir + S));
         // F drops the final backslash, so this prefix is the Help folder's own name and matches
         // every file below it. Erasing through the returned iterator keeps the loop valid.
         for (auto It = D.Files.begin(); It != D.Files.end();)
           It = It->compare(0, FakeDisk::F(Dir + "\\Help\\").size(), FakeDisk::F(Dir + "\\Help\\")) == 0
                    ? D.Files.erase(It)
                    : std::next(It);
         // Dir's Help becomes a link to C:\Web\Help. Its contents are skipped, the link alone is
         // removed, and then the program folder is empty and goes.
         D.Links[FakeDisk::F(Dir + "\\Help")] = FakeDisk::F("C:\\Web\\Help");
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Пропущен (папка \"Help\" является ссылкой)",
        "     Файлы ресурсов справки: Пропущены (папка \"Help\" является ссылкой)",
        "     Папка \"Help\": Ссылка удалена", "     Папка \"C:\\Program Files\\Cuemend\": Успешно удалена"},
       "  Опреция удаления завершилась успешно."},
      {"help.files a link that cannot be removed",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Install("C:\\Web");
         D.Dirs.erase(FakeDisk::F(Dir + "\\Help\\help.files"));
         for (const char* N : UninstHelpFiles) D.Files.erase(FakeDisk::F(Dir + "\\Help\\help.files\\" + N));
         D.Links[FakeDisk::F(Dir + "\\Help\\help.files")] = FakeDisk::F("C:\\Web\\Help\\help.files");
         // The link cannot be removed, so Help and the program folder stay non-empty. Even so the
         // summary is success.
         D.Locked.insert(FakeDisk::F(Dir + "\\Help\\help.files"));  // the link cannot go
       },
       Dir,
       {"3) Удаление файлов программы: ", "     Файл \"Cuemend.exe\": Успешно удалён",
        "     Файл \"Help\\Help.html\": Успешно удалён",
        "     Файлы ресурсов справки: Пропущены (папка \"Help\\help.files\" является ссылкой)",
        "     Папка \"Help\\help.files\": Ссылка не удалена",
        "     Папка \"Help\": Отмена удаления, папка не пустая",
        "     Папка \"C:\\Program Files\\Cuemend\": Отмена удаления, папка не пустая"},
       "  Опреция удаления завершилась успешно."},
      {"the program file and a help file links out of the folder",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Files.insert({FakeDisk::F("C:\\Tools\\Other.exe"), FakeDisk::F("C:\\Web\\diap.gif")});
         for (const std::string& S :
              {std::string("\\Cuemend.exe"), std::string("\\Help\\help.files\\diap.gif")})
           D.Files.erase(FakeDisk::F(Dir + S));
         // Both links lead outside the program folder. They are reported with their folded targets
         // and not removed, which gives 31 of 32. HoldsProgram still holds, because the program
         // link resolves to an existing file.
         D.Links[FakeDisk::F(Exe)] = FakeDisk::F("C:\\Tools\\Other.exe");
         D.Links[FakeDisk::F(Dir + "\\Help\\help.files\\diap.gif")] = FakeDisk::F("C:\\Web\\diap.gif");
       },
       Dir,
       {"3) Удаление файлов программы: ",
        "     Файл \"Cuemend.exe\": Не удалён: это ссылка на \"c:\\tools\\other.exe\"",
        "     Файл \"Help\\Help.html\": Успешно удалён",
        "     Файл \"Help\\help.files\\diap.gif\": Не удалён: это ссылка на \"c:\\web\\diap.gif\"",
        H + "Не удалось удалить полностью (удалено 31 из 32)"},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a help file linking inside the folder goes on its own",
       [](FakeDisk& D) {
         D.Install(Dir);
         D.Files.erase(FakeDisk::F(Dir + "\\Help\\help.files\\diap.gif"));
         D.Files.insert(FakeDisk::F(Dir + "\\Keep.gif"));
         // The help file links to a file inside the folder, so the link goes on its own. Keep.gif
         // stays and keeps the folder non-empty, which gives the KeptFolder lines.
         D.Links[FakeDisk::F(Dir + "\\Help\\help.files\\diap.gif")] = FakeDisk::F(Dir + "\\Keep.gif");
       },
       Dir, KeptFolder, "  Опреция удаления завершилась успешно."},
      // A letter outside the code page reaches the field as '?': "caf?"
      // would match "cafe" as well, so no such path is ever acted on.
      {"a '?' in the path",
       [](FakeDisk& D) {
         // Both folders exist, so acting on "C:\\caf?" as a pattern could reach "C:\\cafe" as
         // well.
         D.Install("C:\\caf?");
         D.Install("C:\\cafe");
       },
       "C:\\caf?",
       {std::string("3) Удаление файлов программы: ") + Wildcard},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a relative name with '?'",
       [](FakeDisk& D) { D.Install("C:\\Work\\caf?"); },
       "caf?",
       {std::string("3) Удаление файлов программы: ") + Wildcard},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a relative name in a current folder outside the code page",
       [](FakeDisk& D) {
         D.Install("C:\\Work\\Prog");
         // FullPath refuses the relative name, which gives the same refusal line as a '?' in the
         // path.
         D.CurLosesLetter = true;
       },
       "Prog",
       {std::string("3) Удаление файлов программы: ") + Wildcard},
       "Не удалось полностью удалить \"Cuemend\""},
      {"a '*' in the path",
       [](FakeDisk& D) { D.Install(Dir); },
       "C:\\Program Files\\Cue*",
       {std::string("3) Удаление файлов программы: ") + Wildcard},
       "Не удалось полностью удалить \"Cuemend\""},
      {"nothing of the help left, Help missing",
       [](FakeDisk& D) {
         // Neither Help folder nor help files exist: only the program file is removed, then the
         // now empty folder.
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
    // Store and Disk are reset for each case, so no case sees what an earlier one left.
    Store = TMemRegistryStore();
    Disk = FakeDisk();
    C.Seed(Disk);
    std::vector<std::string> Expected = {
        "1) Отмена регистрации файлов: Нет зарегистрированных типов файлов",
        "2) Удаление настроек программы из реестра: Нет нужды (настройки отсутствуют)"};
    Expected.insert(Expected.end(), C.FileLines.begin(), C.FileLines.end());
    Expected.push_back("");
    Expected.push_back(C.Summary);
    // Fresh has no ExeName set; with an empty registry it loads no types.
    TExtData Fresh(&Edit);
    Fresh.ReadOpenCommand = ReadOpenCommandOf;
    Fresh.LoadFromRegistry();
    // Files as they were before the run, for the check that follows.
    const std::set<std::string> Files0 = Disk.Files;
    TUninstaller U(&Fresh, Disk);
    U.Run(C.Path);
    EXPECT_EQ(U.Lines, Expected) << C.What;
    // Nothing outside the program folder is ever touched, nothing at all
    // when the step refuses.
    const bool Refused = U.Lines[2].find("Неудачно") != std::string::npos;
    for (const std::string& F : Files0)
      if (Refused || F.compare(0, 7, "c:\\web\\") == 0 || F.compare(0, 9, "c:\\tools\\") == 0 ||
          F == FakeDisk::F(Dir + "\\Keep.gif")) {
        EXPECT_TRUE(Disk.Files.count(F)) << C.What << ": " << F;
      }
  }
}

TEST_F(UninstTest, FailedStepsAndTheirSummary) {
  SeedInstalled();
  // The settings key cannot be deleted, and srt's old keys cannot be put
  // back for a moment: srt stays the editor's, with its backup.
  int Writes = 0;
  Store.FailIf = [&Writes](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    // Any delete of the settings key in HKCU fails, and so does the first write to HKCR "\\.srt".
    if ((O == mroDeleteTree || O == mroDeleteKey) && R == HKCU && P == ProgRegKey) return true;
    return O == mroWrite && R == HKCR && P == "\\.srt" && ++Writes == 1;
  };
  std::vector<std::string> L = Run("");
  // Steps 1 and 2 both fail; with the file step skipped, those 2 failures give the full failure
  // summary.
  const std::vector<std::string> Expected = {
      "1) Отмена регистрации файлов: Неудачно (не удалось отменить регистрацию \"srt\")",
      "2) Удаление настроек программы из реестра: Неудачно", "3) Удаление файлов программы: Пропущено", "",
      "Не удалось удалить \"Cuemend\""};
  EXPECT_EQ(L, Expected);
  Store.FailIf = nullptr;
  // srt stays the editor's with its backup, while ass is given up.
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_TRUE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\srt\\.srt"));
  EXPECT_FALSE(IsOurFileType("ass"));
}

// No registry object, or one that raises: the settings step says so and
// counts as failed; the other steps still run.
TEST_F(UninstTest, SettingsStepWithoutRegistry) {
  SeedInstalled();
  List.LoadFromRegistry();
  const TRegistryFactory Good = RegistryFactory;
  // The first factory returns null for HKCU and the second throws; both capture the working
  // factory by value to delegate the other roots.
  const TRegistryFactory Broken[] = {[Good](uint32_t Root) { return Root == HKCU ? nullptr : Good(Root); },
                                     [Good](uint32_t Root) -> std::unique_ptr<TRegistry> {
                                       if (Root == HKCU) throw std::runtime_error("registry");
                                       return Good(Root);
                                     }};
  for (size_t I = 0; I < std::size(Broken); ++I) {
    RegistryFactory = Broken[I];
    TUninstaller U(&List, Disk);
    U.Run("");
    // The working factory is put back straight after the run, so the checks and the next iteration
    // use the store normally.
    RegistryFactory = Good;
    // The first run has already given the file types back.
    const std::vector<std::string> Expected = {
        I == 0 ? "1) Отмена регистрации файлов: Успешно"
               : "1) Отмена регистрации файлов: Нет зарегистрированных типов файлов",
        "2) Удаление настроек программы из реестра: Сбой", "3) Удаление файлов программы: Пропущено", "",
        "Не удалось полностью удалить \"Cuemend\""};
    EXPECT_EQ(U.Lines, Expected) << I;
    EXPECT_TRUE(Store.Exists(HKCU, ProgRegKey)) << I;
  }
}

TEST_F(UninstTest, ProposedFolder) {
  SeedInstalled();
  List.LoadFromRegistry();
  // "C:\\Elsewhere" holds no program, so the folder comes from the registered open commands.
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere"), Dir);
  Disk.Files.clear();
  Disk.Files.insert(FakeDisk::F("C:\\Elsewhere\\Cuemend.exe"));
  // The given folder, which holds the program, comes back without its trailing backslash.
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere\\"), "C:\\Elsewhere");
  Disk.Files.clear();
  // With no program anywhere, the result is empty.
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\Elsewhere"), "");
  // An old unquoted command names the folder as well.
  Disk.Install(Dir);
  // The path in this command is unquoted and contains a space, yet it still names Dir.
  Store.SetString(HKCR, "\\assfile\\shell\\open\\command", "", Exe + " \"%1\"");
  TExtData Old(&Edit);
  Old.ReadOpenCommand = ReadOpenCommandOf;
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass");
  Old.LoadFromRegistry();
  EXPECT_EQ(ProposeProgramFolder(Old, Disk, ""), Dir);
  // A drive root keeps its backslash.
  Disk.Files.insert(FakeDisk::F("C:\\Cuemend.exe"));
  Store.SetString(HKCR, "\\assfile\\shell\\open\\command", "", "C:\\Cuemend.exe \"%1\"");
  // A drive root keeps its backslash, both when found from a command and when given as "D:\\".
  EXPECT_EQ(ProposeProgramFolder(Old, Disk, ""), "C:\\");
  Disk.Files.clear();
  Disk.Files.insert(FakeDisk::F("D:\\Cuemend.exe"));
  EXPECT_EQ(ProposeProgramFolder(Old, Disk, "D:\\"), "D:\\");
}

// The file step itself and the proposal never take a '?' or '*' path.
TEST_F(UninstTest, WildcardPathsAreNeverActedOn) {
  Disk.Install("C:\\caf?");
  Disk.Install("C:\\cafe");
  const std::set<std::string> Files0 = Disk.Files;
  TUninstaller U(&List, Disk);
  // ClearFile alone refuses a '?' path: it returns false, reports one line and leaves the disk
  // unchanged.
  EXPECT_FALSE(U.ClearFile("C:\\caf?\\"));
  EXPECT_EQ(U.Lines,
            std::vector<std::string>{"     Неудачно. Путь содержит знак \"?\" или \"*\" (так показаны и "
                                     "буквы не из кодировки Windows-1251), ничего не удалено"});
  EXPECT_EQ(Disk.Files, Files0);
  // The editor's open command or the uninstaller's own folder in the '?' form.
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "ass");
  ASSERT_TRUE(RegisterFileType("ass", "C:\\caf?\\Cuemend.exe", LastExtRegKey, ""));
  List.LoadFromRegistry();
  // The editor's command and the given folder both use the '?' form, so no folder is proposed.
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\caf?"), "");
  ASSERT_TRUE(RegisterFileType("ass", "C:\\cafe\\Cuemend.exe", LastExtRegKey, ""));
  List.LoadFromRegistry();
  // Once the command names "C:\\cafe", that folder is proposed even though the given one holds a
  // '?'.
  EXPECT_EQ(ProposeProgramFolder(List, Disk, "C:\\caf?"), "C:\\cafe");
}

// A stored list that cannot be read: every backup below LastExt is still
// given back or, when the shell no longer needs it, deleted.
TEST_F(UninstTest, DamagedListStillCleansEveryBackup) {
  SeedInstalled();
  // A binary value where the list's string should be: the stored list cannot be read.
  Store.Set(HKCU, ProgRegKey, "ExtDataStr", RegTypeBinary, "srt");
  // The ssa backup belongs to no type the shell still gives the editor; it is deleted rather than
  // given back.
  Store.SetString(HKLM, std::string(LastExtRegKey) + "\\ssa\\.ssa", "", "old");  // ssa is not ours now
  const std::vector<std::string> L = Run("");
  EXPECT_EQ(L, RegistryOnlyDone);
  // Every backup is gone along with the key above LastExt, and srt is VLC's again.
  EXPECT_FALSE(Store.Exists(HKLM, "\\SOFTWARE\\Norvane\\Cuemend"));
  std::string Cmd;
  ReadOpenCommandOf("srt", Cmd);
  EXPECT_EQ(Cmd, "vlc.exe");
}

}  // namespace
