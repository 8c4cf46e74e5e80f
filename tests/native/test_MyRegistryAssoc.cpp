// File-type association with backup, over the in-memory registry: who opens
// an extension, taking it over, giving it back exactly, and the failures
// that must leave another program's association whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "MemRegistry.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"

namespace {

const uint32_t HKCR = RegRootClasses;
const uint32_t HKLM = RegRootLocalMachine;
const std::string Exe = "C:\\Program Files\\Cuemend\\Cuemend.exe";
// The exact command RegisterFileType writes for Exe: the quoted program path, a blank, then a
// quoted %1; RegisterTest compares the stored open command against it.
const std::string OurCommand = "\"C:\\Program Files\\Cuemend\\Cuemend.exe\" \"%1\"";
// The backup for the srt extension, read under HKLM; after a take-over it holds copies of the
// extension key and the type key as the subkeys \.srt and \srtfile.
const std::string Backup = std::string(LastExtRegKey) + "\\srt";

// Every test runs against the in-memory store: SetUp points the global RegistryFactory at it and
// replaces the shell hooks, and TearDown puts both globals back so no test leaks its fakes into
// the next.
class AssocTest : public ::testing::Test {
 protected:
  TMemRegistryStore Store;
  TRegistryFactory SavedFactory;
  TShellHooks SavedHooks;
  std::vector<std::string> Files;  // what exists on the fake disk
  // Counts AssocChanged calls; ApplyFromEdit is expected to raise exactly one per apply.
  int Notified = 0;

  void SetUp() override {
    // Fills the global case table before any comparison; the FileExists hook matches names with
    // SameTextFast, so a path asked for in another case is still found.
    MakeCaseTable(true, CaseTable);
    // Both globals are saved before being overwritten, so that TearDown can restore them.
    SavedFactory = RegistryFactory;
    SavedHooks = ShellHooks;
    RegistryFactory = Store.Factory();
    // The fake disk: a path exists only if it is in Files, compared without regard to case.
    // MakeIconPath and SetFileTypeIcon consult it.
    ShellHooks.FileExists = [this](const std::string& F) {
      for (const std::string& X : Files)
        if (SameTextFast(X, F)) return true;
      return false;
    };
    ShellHooks.AssocChanged = [this] { ++Notified; };
    // Expands only the two variables listed; any other %NAME% stays as written, and the "unknown
    // variable" case below expects that to give an empty full path.
    ShellHooks.ExpandEnv = [](const std::string& S) {
      std::string R = S;
      for (const auto& V : {std::make_pair(std::string("%SystemRoot%"), std::string("C:\\Windows")),
                            std::make_pair(std::string("%ProgramFiles%"), std::string("C:\\Program Files"))})
        for (size_t At; (At = R.find(V.first)) != std::string::npos;) R.replace(At, V.first.size(), V.second);
      return R;
    };
  }
  void TearDown() override {
    RegistryFactory = SavedFactory;
    ShellHooks = SavedHooks;
  }

  // Writes a string value; the name "" is the key's default value.
  void Str(uint32_t Root, const std::string& Path, const std::string& Name, const std::string& S) {
    Store.SetString(Root, Path, Name, S);
  }
  // Reads a key's default value through a read-only key on the same store. The markers "<no key>"
  // and "<no value>" let a test tell a missing key or value from an empty string.
  std::string Default(uint32_t Root, const std::string& Path) {
    TMemRegistry Reg(Store, Root);
    std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(Path);
    std::string S;
    if (!K) return "<no key>";
    if (!K->ValueExists("")) return "<no value>";
    K->ReadString("", S);
    return S;
  }
  // Another program's association: an extension key with more than a
  // default, and a type key of the editor's name with a verb of its own.
  void SeedForeign() {
    Str(HKCR, "\\.srt", "", "srtfile");
    Str(HKCR, "\\.srt", "Content Type", "text/plain");
    // The seed mixes value types (expandable, none, dword) with raw bytes, so Dump comparisons
    // also prove that types and exact bytes survive the backup and the restore.
    Store.Set(HKCR, "\\.srt", "PerceivedType", RegTypeExpandSz, std::string("t\0x\0\0\0", 6));
    // A value of type none with no data, under a subkey of the extension key; a take-over removes
    // this subkey.
    Store.Set(HKCR, "\\.srt\\OpenWithProgids", "VLC.srt", RegTypeNone, "");
    Str(HKCR, "\\srtfile", "", "SubRip");
    Str(HKCR, "\\srtfile\\DefaultIcon", "", "C:\\VLC\\vlc.exe,1");
    Str(HKCR, "\\srtfile\\shell\\open\\command", "", "\"C:\\VLC\\vlc.exe\" --started \"%1\"");
    Str(HKCR, "\\srtfile\\shell\\edit\\command", "", "notepad.exe %1");
    Store.Set(HKCR, "\\srtfile", "EditFlags", RegTypeDword, std::string("\x00\x00\x01\x00", 4));
  }
  // Reorders the arguments of GetFileTypeCommand. With Strip the result is the program's file name
  // only; without it, the full path after variables are expanded.
  void Command(const std::string& Ext, bool Strip, std::string& Type, std::string& Cmd) {
    GetFileTypeCommand(Ext, Type, Strip, Cmd);
  }
};

// ---------------------------------------------------------------------------

class FileTypeCommandTest : public AssocTest {};

TEST_F(FileTypeCommandTest, KindsOfOpenCommands) {
  // Each row names the seed, the expected type name, and the expected command both stripped and in
  // full. The expectations use "*" where a type exists but no usable open command can be read, and
  // "" where there is no extension key or no type name.
  struct Case {
    const char* What;
    std::function<void(TMemRegistryStore&)> Seed;
    const char* Type;
    const char* Stripped;
    const char* Full;
  };
  // Builds a seed that maps .srt to the type srtfile and gives that type the open command Cmd.
  auto TypeCmd = [](const std::string& Cmd) {
    return [Cmd](TMemRegistryStore& T) {
      T.SetString(HKCR, "\\.srt", "", "srtfile");
      T.SetString(HKCR, "\\srtfile\\shell\\open\\command", "", Cmd);
    };
  };
  const Case Cases[] = {
      {"no key", [](TMemRegistryStore&) {}, "", "", ""},
      {"no type", [](TMemRegistryStore& T) { T.SetString(HKCR, "\\.srt", "", ""); }, "", "", ""},
      {"old unquoted", TypeCmd("C:\\Tools\\Cuemend.exe \"%1\""), "srtfile", "Cuemend.exe",
       "C:\\Tools\\Cuemend.exe"},
      {"quoted", TypeCmd(OurCommand), "srtfile", "Cuemend.exe", Exe.c_str()},
      {"quoted, blanks before", TypeCmd("  \"D:\\Other\\CUEMEND.EXE\" %1"), "srtfile", "CUEMEND.EXE",
       "D:\\Other\\CUEMEND.EXE"},
      {"argument with a folder", TypeCmd("C:\\a.exe \"D:\\b\\%1\""), "srtfile", "a.exe", "C:\\a.exe"},
      // The file name is taken before the cut at "%"; a kept path is expanded.
      {"variable in the folder", TypeCmd("%SystemRoot%\\notepad.exe %1"), "srtfile", "notepad.exe",
       "C:\\Windows\\notepad.exe"},
      {"the editor below a variable", TypeCmd("%ProgramFiles%\\Cuemend\\Cuemend.exe \"%1\""), "srtfile",
       "Cuemend.exe", Exe.c_str()},
      {"quoted, with a variable", TypeCmd("\"%ProgramFiles%\\Cuemend\\Cuemend.exe\" \"%1\""), "srtfile",
       "Cuemend.exe", Exe.c_str()},
      {"unknown variable", TypeCmd("%NoSuch%\\x.exe %1"), "srtfile", "x.exe", ""},
      {"empty command", TypeCmd(""), "srtfile", "*", "*"},
      {"type without command",
       [](TMemRegistryStore& T) {
         // The type key exists with only a default value and no shell\open\command, so both
         // results are "*".
         T.SetString(HKCR, "\\.srt", "", "srtfile");
         T.SetString(HKCR, "\\srtfile", "", "x");
       },
       "srtfile", "*", "*"},
      {"command on the extension key",
       [](TMemRegistryStore& T) {
         // A command on the extension key itself wins over the type's command: the result is
         // notepad.exe although srtfile's command is the editor's.
         T.SetString(HKCR, "\\.srt", "", "srtfile");
         T.SetString(HKCR, "\\.srt\\shell\\open\\command", "", "notepad.exe %1");
         T.SetString(HKCR, "\\srtfile\\shell\\open\\command", "", OurCommand);
       },
       "srtfile", "notepad.exe", "notepad.exe"},
      {"empty command on the extension key",
       [](TMemRegistryStore& T) {
         // An empty command on the extension key gives "" both ways, not "*", and the type's
         // command is not consulted.
         T.SetString(HKCR, "\\.srt", "", "srtfile");
         T.SetString(HKCR, "\\.srt\\shell\\open\\command", "", "");
       },
       "srtfile", "", ""},
      {"type name of another type",
       [](TMemRegistryStore& T) { T.Set(HKCR, "\\.srt", "", RegTypeDword, std::string(4, '\1')); }, "", "*",
       "*"},
      {"command of another type",
       [](TMemRegistryStore& T) {
         T.SetString(HKCR, "\\.srt", "", "srtfile");
         // A binary value where a string is expected counts as no command: "*".
         T.Set(HKCR, "\\srtfile\\shell\\open\\command", "", RegTypeBinary, "C:\\x.exe");
       },
       "srtfile", "*", "*"},
      {"expandable command",
       [](TMemRegistryStore& T) {
         T.SetString(HKCR, "\\.srt", "", "srtfile");
         // The command is stored as an expandable-string value given as raw bytes; the
         // expectations show it read like a string, with the file name v.exe.
         T.Set(HKCR, "\\srtfile\\shell\\open\\command", "", RegTypeExpandSz,
               std::string("C\0:\0\\\0v\0.\0e\0x\0e\0\0\0", 18));
       },
       "srtfile", "v.exe", "C:\\v.exe"},
  };
  // Each case starts from an empty store. Type and Cmd are reused across the two calls, and only
  // Cmd is checked after the second.
  for (const Case& C : Cases) {
    Store = TMemRegistryStore();
    C.Seed(Store);
    std::string Type, Cmd;
    Command("srt", true, Type, Cmd);
    EXPECT_EQ(Type, C.Type) << C.What;
    EXPECT_EQ(Cmd, C.Stripped) << C.What;
    Command("srt", false, Type, Cmd);
    EXPECT_EQ(Cmd, C.Full) << C.What;
  }
}

// Only the program that the shell starts decides whether a type is the
// editor's: a path among its arguments or a switch after it does not.
TEST_F(FileTypeCommandTest, ProgramIsTheOneTheShellStarts) {
  struct Case {
    const char* Command;
    const char* Stripped;
    const char* Full;
    bool Ours;
  };
  // Worked examples: "C:\Tools\Other C:\Prog\..." has no known extension in its first word, so the
  // program is "Other" plus ".exe". The unclosed quote in "\"C:\Prog\Cuemend.exe /open" makes the
  // whole rest the program; "/" turns into "\", giving "...Cuemend.exe \open", and the missing
  // extension adds ".exe", so the file name is "open.exe". "Cuemend." keeps no extension and gets
  // none.
  const Case Cases[] = {
      {"C:\\Tools\\Other.exe C:\\Prog\\Cuemend.exe", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"C:\\Tools\\Other.exe \"C:\\Prog\\Cuemend.exe\" \"%1\"", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"C:\\Prog\\Cuemend.exe /open \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"C:\\Prog\\Cuemend.exe /open %1", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"C:\\Prog\\cuemend.EXE", "cuemend.EXE", "C:\\Prog\\cuemend.EXE", true},
      {"C:\\Program Files\\Cuemend\\Cuemend.exe \"%1\"", "Cuemend.exe", Exe.c_str(), true},
      {"\tC:\\Program Files (x86)\\Cuemend\\Cuemend.exe  %1", "Cuemend.exe",
       "C:\\Program Files (x86)\\Cuemend\\Cuemend.exe", true},
      {"%ProgramFiles%\\Cuemend\\Cuemend.exe /open \"%1\"", "Cuemend.exe", Exe.c_str(), true},
      // Without a word the shell starts the first word is the program, and
      // one without an extension is its ".exe".
      {"C:\\Tools\\Other C:\\Prog\\Cuemend.exe \"%1\"", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"C:\\Tools\\Other /x \\Prog\\Cuemend.exe", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"C:\\Tools\\Other %ProgramFiles%\\Cuemend\\Cuemend.exe", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"C:\\Prog\\Cuemend \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"\"C:\\Prog\\Cuemend\" \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"C:\\Prog\\Cuemend. \"%1\"", "Cuemend", "C:\\Prog\\Cuemend", false},
      {"notepad %1", "notepad.exe", "notepad.exe", false},
      // A script or a .com program is the program, whatever it is given.
      {"Other.com \"C:\\Prog\\Cuemend.exe\"", "Other.com", "Other.com", false},
      {"C:\\Tools\\wrap.bat Prog\\Cuemend.exe \"%1\"", "wrap.bat", "C:\\Tools\\wrap.bat", false},
      {"C:\\Tools\\WRAP.CMD Prog\\Cuemend.exe %1", "WRAP.CMD", "C:\\Tools\\WRAP.CMD", false},
      {"C:\\My Tools\\run.Com Prog\\Cuemend.exe", "run.Com", "C:\\My Tools\\run.Com", false},
      {"C:\\Tools\\wrap.bat. Cuemend.exe", "wrap.bat", "C:\\Tools\\wrap.bat", false},
      // "/" separates folders; a word starting with it is still a switch.
      {"C:/Prog/Cuemend.exe \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"C:/Program Files/Cuemend/Cuemend.exe /open %1", "Cuemend.exe", Exe.c_str(), true},
      {"\"C:/Program Files/Cuemend/Cuemend.exe\" \"%1\"", "Cuemend.exe", Exe.c_str(), true},
      {"C:/Tools/Other /Prog/Cuemend.exe", "Other.exe", "C:\\Tools\\Other.exe", false},
      {"/Prog/Cuemend.exe %1", "Cuemend.exe", "\\Prog\\Cuemend.exe", true},
      // Windows drops a name's trailing dots.
      {"C:\\Prog\\Cuemend.exe. \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"\"C:\\Prog\\Cuemend.exe..\" \"%1\"", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"C:\\Program Files\\Cuemend\\Cuemend.exe. /open", "Cuemend.exe", Exe.c_str(), true},
      // A quote that is never closed: the rest is the program, "/" a separator in it.
      {"\"C:\\Prog\\Cuemend.exe", "Cuemend.exe", "C:\\Prog\\Cuemend.exe", true},
      {"\"C:\\Prog\\Cuemend.exe /open", "open.exe", "C:\\Prog\\Cuemend.exe \\open.exe", false},
      {"\"", "", "", false},
      {"   ", "", "", false},
  };
  // Each command is judged three ways, by GetFileTypeCommand, by IsOurFileType and by a list
  // item's Refresh, and all three must agree on whether the type is the editor's.
  for (const Case& C : Cases) {
    Store = TMemRegistryStore();
    Str(HKCR, "\\.srt", "", "srtfile");
    Str(HKCR, "\\srtfile\\shell\\open\\command", "", C.Command);
    std::string Type, Cmd;
    Command("srt", true, Type, Cmd);
    EXPECT_EQ(Cmd, C.Stripped) << C.Command;
    Command("srt", false, Type, Cmd);
    EXPECT_EQ(Cmd, C.Full) << C.Command;
    EXPECT_EQ(IsOurFileType("srt"), C.Ours) << C.Command;
    TExtData List;
    // The list reads open commands through ReadOpenCommandOf, so its item sees the same registry
    // as the direct calls above.
    List.ReadOpenCommand = ReadOpenCommandOf;
    TExtDataItem* It = List.AddExt("srt");
    It->Refresh(0);
    EXPECT_EQ(It->IsOurs, C.Ours) << C.Command;
    // HasOther holds only when the type is not the editor's and some program was found. A stripped
    // name of "" (a lone quote or blanks) means nobody holds the type.
    EXPECT_EQ(It->HasOther, !C.Ours && *C.Stripped) << C.Command;
  }
}

// MakeIconPath keeps the icon only if the file exists and is an .ico (in any case). A missing
// .ico, or an existing .bmp, falls back to the exe's first icon, ",0"; an empty exe gives "".
TEST_F(FileTypeCommandTest, IconPath) {
  Files = {"C:\\i\\a.ICO", "C:\\i\\b.bmp"};
  std::string R;
  MakeIconPath("C:\\x\\a.exe", "C:\\i\\a.ICO", R);
  EXPECT_EQ(R, "C:\\i\\a.ICO");
  MakeIconPath("C:\\x\\a.exe", "C:\\i\\missing.ico", R);
  EXPECT_EQ(R, "C:\\x\\a.exe,0");
  MakeIconPath("C:\\x\\a.exe", "C:\\i\\b.bmp", R);
  EXPECT_EQ(R, "C:\\x\\a.exe,0");
  MakeIconPath("", "", R);
  EXPECT_EQ(R, "");
}

// ---------------------------------------------------------------------------

class RegisterTest : public AssocTest {};

// With nothing registered before, the take-over writes three default values and makes no backup,
// since there is nothing to save.
TEST_F(RegisterTest, FreshExtensionGetsExactlyThreeDefaults) {
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  EXPECT_EQ(Default(HKCR, "\\.srt"), "srtfile");
  EXPECT_EQ(Default(HKCR, "\\srtfile\\DefaultIcon"), Exe + ",0");
  EXPECT_EQ(Default(HKCR, "\\srtfile\\shell\\open\\command"), OurCommand);
  // Nothing else: one value per key, no backup.
  TMemRegistryStore Expected;
  Expected.SetString(HKCR, "\\.srt", "", "srtfile");
  Expected.SetString(HKCR, "\\srtfile\\DefaultIcon", "", Exe + ",0");
  Expected.SetString(HKCR, "\\srtfile\\shell\\open\\command", "", OurCommand);
  // Comparing the whole dump with a store holding only the three values proves that nothing else
  // was written to HKCR.
  EXPECT_EQ(Store.Dump(HKCR, ""), Expected.Dump(HKCR, ""));
  EXPECT_FALSE(Store.Exists(HKLM, LastExtRegKey));
  std::string Type, Cmd;
  Command("srt", true, Type, Cmd);
  EXPECT_EQ(Type, "srtfile");
  EXPECT_EQ(Cmd, "Cuemend.exe");
}

// Ext0 and Type0 are dumps of the foreign keys with all their values and subkeys; the backup and
// the give-back must both reproduce them byte for byte.
TEST_F(RegisterTest, ForeignKeysAreBackedUpAndGivenBackExactly) {
  SeedForeign();
  const std::string Ext0 = Store.Dump(HKCR, "\\.srt"), Type0 = Store.Dump(HKCR, "\\srtfile");
  // No caller hint of another program is needed: existing keys are copied.
  ASSERT_TRUE(RegisterFileType("srt", Exe, "", ""));
  EXPECT_EQ(Store.Dump(HKLM, Backup + "\\.srt"), Ext0);
  EXPECT_EQ(Store.Dump(HKLM, Backup + "\\srtfile"), Type0);
  EXPECT_TRUE(IsOurFileType("srt"));
  // The take-over replaces only what the editor needs: the foreign type's other verbs stay in
  // place.
  EXPECT_EQ(Default(HKCR, "\\srtfile\\shell\\edit\\command"), "notepad.exe %1");  // the verb stays
  // The extension's OpenWithProgids subkey is removed while the editor holds the extension; the
  // give-back brings it back from the copy.
  EXPECT_FALSE(Store.Exists(HKCR, "\\.srt\\OpenWithProgids"));

  // The give-back restores both keys from the backup and then deletes the backup key.
  ASSERT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_EQ(Store.Dump(HKCR, "\\.srt"), Ext0);
  EXPECT_EQ(Store.Dump(HKCR, "\\srtfile"), Type0);
  EXPECT_FALSE(Store.Exists(HKLM, Backup));
}

// The foreign type name differs from srtfile, so only the extension key is backed up. The foreign
// type key is left untouched, and the editor's own srtfile is deleted on the give-back.
TEST_F(RegisterTest, TypeKeyTheEditorMadeGoesOnGivingBack) {
  Str(HKCR, "\\.srt", "", "VLC.srt");
  Str(HKCR, "\\VLC.srt\\shell\\open\\command", "", "vlc.exe %1");
  const std::string Ext0 = Store.Dump(HKCR, "\\.srt");
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  EXPECT_TRUE(Store.Exists(HKLM, Backup + "\\.srt"));
  EXPECT_FALSE(Store.Exists(HKLM, Backup + "\\srtfile"));
  EXPECT_EQ(Default(HKCR, "\\VLC.srt\\shell\\open\\command"), "vlc.exe %1");  // not ours to touch
  ASSERT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_EQ(Store.Dump(HKCR, "\\.srt"), Ext0);
  EXPECT_FALSE(Store.Exists(HKCR, "\\srtfile"));
}

// A second take-over finds the extension already the editor's, so it keeps the first backup as it
// is and only rewrites the command for the new exe path.
TEST_F(RegisterTest, TakingOverTwiceKeepsTheFirstBackup) {
  SeedForeign();
  const std::string Ext0 = Store.Dump(HKCR, "\\.srt");
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  const std::string B0 = Store.Dump(HKLM, Backup);
  ASSERT_TRUE(RegisterFileType("srt", "C:\\Other\\Cuemend.exe", LastExtRegKey, ""));
  EXPECT_EQ(Store.Dump(HKLM, Backup), B0);
  EXPECT_EQ(Store.Dump(HKLM, Backup + "\\.srt"), Ext0);
  EXPECT_EQ(Default(HKCR, "\\srtfile\\shell\\open\\command"), "\"C:\\Other\\Cuemend.exe\" \"%1\"");
}

// A stale backup ("old") is replaced by a copy of the current foreign owner. The ".new" key used
// beside the old backup while it is replaced must be gone afterwards.
TEST_F(RegisterTest, NewForeignOwnerReplacesTheOldBackup) {
  Str(HKLM, Backup + "\\.srt", "", "old");
  Str(HKCR, "\\.srt", "", "New.srt");
  const std::string Ext0 = Store.Dump(HKCR, "\\.srt");
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  EXPECT_EQ(Store.Dump(HKLM, Backup + "\\.srt"), Ext0);
  EXPECT_FALSE(Store.Exists(HKLM, Backup + ".new"));
  EXPECT_EQ(Store.Dump(HKLM, LastExtRegKey).find(".new"), std::string::npos);
}

// A backup that cannot be made, at each place it can fail: nothing of the
// shell's keys or of an older backup changes, and the result is False.
TEST_F(RegisterTest, NoTakeOverWithoutABackup) {
  struct Case {
    const char* What;
    TMemRegOp Op;
    uint32_t Root;
    std::string Path;
    bool OldBackup;
    // For the case where the old backup cannot be deleted, HKLM may hold partial changes; only
    // HKCR is checked as unchanged.
    bool BackupKept;  // else only the shell's keys are sure to stay
  };
  const Case Cases[] = {
      {"extension key unreadable", mroEnumValues, HKCR, "\\.srt", false, true},
      {"type subkey unreadable", mroRead, HKCR, "\\srtfile\\shell\\open\\command", false, true},
      {"backup key cannot be made", mroCreate, HKLM, Backup + "\\.srt", false, true},
      {"backup value cannot be written", mroWrite, HKLM, Backup + "\\srtfile\\DefaultIcon", false, true},
      {"new copy beside the old cannot be made", mroCreate, HKLM, Backup + ".new\\.srt", true, true},
      {"old backup cannot be deleted", mroDeleteKey, HKLM, Backup, true, false},
  };
  for (const Case& C : Cases) {
    Store = TMemRegistryStore();
    RegistryFactory = Store.Factory();
    SeedForeign();
    // The parent of the backup path exists before the take-over, as on a real machine.
    Store.Make(HKLM, "\\SOFTWARE");  // always there
    if (C.OldBackup) Str(HKLM, Backup + "\\.srt", "", "old");
    const std::string Classes0 = Store.Dump(HKCR, ""), Machine0 = Store.Dump(HKLM, "");
    // The fields are copied into locals that FailIf captures by value.
    const TMemRegOp Op = C.Op;
    const uint32_t Root = C.Root;
    const std::string Path = C.Path;
    Store.FailIf = [=](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
      // A case that fails a delete fails both the tree delete and the key delete on that path, so
      // neither form can succeed there.
      const bool Del = Op == mroDeleteKey && (O == mroDeleteTree || O == mroDeleteKey);
      // Paths are compared case-folded, so a failure is hit however the library spells the path.
      return (O == Op || Del) && R == Root && TMemRegistryStore::Fold(P) == TMemRegistryStore::Fold(Path);
    };
    EXPECT_FALSE(RegisterFileType("srt", Exe, LastExtRegKey, "")) << C.What;
    Store.FailIf = nullptr;
    EXPECT_EQ(Store.Dump(HKCR, ""), Classes0) << C.What;
    if (C.BackupKept) {
      EXPECT_EQ(Store.Dump(HKLM, ""), Machine0) << C.What;
    }
    // No case may leave the ".new" staging key behind.
    EXPECT_FALSE(Store.Exists(HKLM, Backup + ".new")) << C.What;
  }
}

// The write of the command fails after the extension key was already replaced; the rollback must
// restore every HKCR key, and the type must not read as the editor's.
TEST_F(RegisterTest, FailedTakeOverPutsTheOldKeysBack) {
  SeedForeign();
  const std::string Classes0 = Store.Dump(HKCR, "");
  // The write of the command fails after the extension key was replaced.
  Store.FailIf = [](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    return O == mroWrite && R == HKCR && TMemRegistryStore::Fold(P) == "\\srtfile\\shell\\open\\command";
  };
  EXPECT_FALSE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  Store.FailIf = nullptr;
  EXPECT_EQ(Store.Dump(HKCR, ""), Classes0);
  EXPECT_FALSE(IsOurFileType("srt"));
}

// ---------------------------------------------------------------------------

class UnregisterTest : public AssocTest {};

// With nothing registered, the give-back succeeds without changing anything; an empty extension is
// refused with False.
TEST_F(UnregisterTest, NothingThereChangesNothing) {
  Str(HKCR, "\\.txt", "", "txtfile");
  const std::string All0 = Store.Dump(HKCR, "");
  EXPECT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_EQ(Store.Dump(HKCR, ""), All0);
  EXPECT_FALSE(UnregisterFileType("", Backup));
}

// Without a backup, only the values the editor wrote are removed. Values and subkeys that others
// added meanwhile stay, along with the keys that hold them.
TEST_F(UnregisterTest, WithoutBackupOnlyWhatTheEditorWroteGoes) {
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  // Others added to our keys meanwhile.
  Store.Set(HKCR, "\\.srt\\OpenWithProgids", "VLC.srt", RegTypeNone, "");
  Str(HKCR, "\\srtfile\\shell\\edit\\command", "", "notepad.exe %1");
  ASSERT_TRUE(UnregisterFileType("srt", Backup));
  TMemRegistryStore Expected;
  Expected.Set(HKCR, "\\.srt\\OpenWithProgids", "VLC.srt", RegTypeNone, "");
  Expected.SetString(HKCR, "\\srtfile\\shell\\edit\\command", "", "notepad.exe %1");
  EXPECT_EQ(Store.Dump(HKCR, ""), Expected.Dump(HKCR, ""));
  // Our own keys alone: all gone.
  ASSERT_TRUE(RegisterFileType("ass", Exe, LastExtRegKey, ""));
  // The backup path passed for ass does not exist, and the give-back still removes both of the
  // editor's keys, since nothing else is in them.
  ASSERT_TRUE(UnregisterFileType("ass", std::string(LastExtRegKey) + "\\ass"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\.ass"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\assfile"));
}

// An extension whose open command belongs to another program is not the editor's: the call
// succeeds and nothing changes.
TEST_F(UnregisterTest, SomebodyElsesTypeIsLeftAlone) {
  Str(HKCR, "\\.srt", "", "srtfile");
  Str(HKCR, "\\srtfile\\shell\\open\\command", "", "vlc.exe %1");
  const std::string All0 = Store.Dump(HKCR, "");
  EXPECT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_EQ(Store.Dump(HKCR, ""), All0);
}

// Each case fails one kind of call on one path during the give-back. The first attempt must change
// nothing; a second attempt without the failure must finish it.
TEST_F(UnregisterTest, BackupStaysUntilEveryCopyIsBack) {
  struct Case {
    const char* What;
    TMemRegOp Op;
    uint32_t Root;
    std::string Path;
  };
  const Case Cases[] = {
      {"backup unreadable", mroEnumValues, HKLM, Backup + "\\srtfile"},
      {"our keys unreadable", mroEnumKeys, HKCR, "\\srtfile\\shell"},
      {"our type key cannot be deleted", mroDeleteKey, HKCR, "\\srtfile"},
      {"a restore fails", mroWrite, HKCR, "\\srtfile\\shell\\edit\\command"},
  };
  for (const Case& C : Cases) {
    Store = TMemRegistryStore();
    RegistryFactory = Store.Factory();
    SeedForeign();
    const std::string Foreign0 = Store.Dump(HKCR, "");
    ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
    const std::string Ours0 = Store.Dump(HKCR, ""), Backup0 = Store.Dump(HKLM, Backup);
    const TMemRegOp Op = C.Op;
    const uint32_t Root = C.Root;
    const std::string Path = C.Path;
    // The failure happens once (a key busy for a moment): the way back works.
    auto Hits = std::make_shared<int>(0);
    Store.FailIf = [=](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
      const bool Del = Op == mroDeleteKey && (O == mroDeleteTree || O == mroDeleteKey);
      return (O == Op || Del) && R == Root && TMemRegistryStore::Fold(P) == TMemRegistryStore::Fold(Path) &&
             ++*Hits <= (Del ? 2 : 1);
    };
    EXPECT_FALSE(UnregisterFileType("srt", Backup)) << C.What;
    Store.FailIf = nullptr;
    // Still the editor's, with its backup: nothing half-done to be lost later.
    EXPECT_EQ(Store.Dump(HKLM, Backup), Backup0) << C.What;
    EXPECT_EQ(Store.Dump(HKCR, ""), Ours0) << C.What;
    // The retry restores the foreign keys exactly as they were seeded and deletes the backup.
    EXPECT_TRUE(UnregisterFileType("srt", Backup)) << C.What;
    EXPECT_FALSE(Store.Exists(HKLM, Backup)) << C.What;
    EXPECT_EQ(Store.Dump(HKCR, ""), Foreign0) << C.What;
  }
}

// SetFileTypeIcon keeps an icon file that exists and otherwise falls back to the exe's first icon.
// For an extension with no type it creates nothing.
TEST_F(UnregisterTest, IconOfTheType) {
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  Files = {"C:\\icons\\sub.ico"};
  SetFileTypeIcon("srt", "C:\\icons\\sub.ico");
  EXPECT_EQ(Default(HKCR, "\\srtfile\\DefaultIcon"), "C:\\icons\\sub.ico");
  SetFileTypeIcon("srt", "C:\\icons\\none.ico");
  EXPECT_EQ(Default(HKCR, "\\srtfile\\DefaultIcon"), Exe + ",0");
  SetFileTypeIcon("ass", "C:\\icons\\sub.ico");  // no type: nothing made
  EXPECT_FALSE(Store.Exists(HKCR, "\\assfile"));
}

// ---------------------------------------------------------------------------
// The list's side: deleting items, applying the edit's masks, and the
// backups the uninstaller must not forget.

class FakeEdit : public TExtEdit {
 public:
  // Holds the edit's contents, read and written by the list through the overrides.
  std::string Text;
  std::string GetText() override { return Text; }
  void SetText(const std::string& S) override { Text = S; }
};

// The list is bound to the fake edit and registers Exe as the editor.
class ExtAssocTest : public AssocTest {
 protected:
  FakeEdit Edit;
  TExtData List{&Edit};
  void SetUp() override {
    AssocTest::SetUp();
    List.ReadOpenCommand = ReadOpenCommandOf;
    List.ExeName = Exe;
  }
};

TEST_F(ExtAssocTest, ApplyRegistersAndGivesBack) {
  Str(HKCR, "\\.mp3", "", "mp3file");
  Str(HKCR, "\\mp3file\\shell\\open\\command", "", "player.exe %1");
  SeedForeign();
  const std::string Srt0 = Store.Dump(HKCR, "\\.srt");
  // "bad" and the empty entry add no item. The three items are srt, mp3 and ass in that order, and
  // the edit text gains their masks after what was typed.
  Edit.Text = " *.srt ;bad;*.mp3;;*.ass";
  List.ApplyFromEdit(true, false);
  ASSERT_EQ(List.Count(), 3);
  EXPECT_EQ(Edit.Text, " *.srt ;bad;*.mp3;;*.ass;*.srt;*.mp3;*.ass");
  EXPECT_TRUE(List.GetItem(0)->IsOurs);
  EXPECT_FALSE(List.GetItem(1)->IsOurs);  // never associated
  // The mp3 type, held by another player, is neither taken over nor marked as possible to
  // associate; its command stays as it was.
  EXPECT_FALSE(List.GetItem(1)->CanAssoc);
  EXPECT_TRUE(List.GetItem(2)->IsOurs);
  EXPECT_EQ(Default(HKCR, "\\mp3file\\shell\\open\\command"), "player.exe %1");
  EXPECT_EQ(Notified, 1);

  Edit.Text.clear();
  // An empty edit with False as the first argument gives back every association: srt's foreign
  // keys return, ass's keys and the backup go, and one more notification is raised.
  List.ApplyFromEdit(false, false);
  EXPECT_FALSE(List.GetItem(0)->IsOurs);
  EXPECT_FALSE(List.GetItem(2)->IsOurs);
  EXPECT_EQ(Store.Dump(HKCR, "\\.srt"), Srt0);
  EXPECT_FALSE(Store.Exists(HKCR, "\\.ass"));
  EXPECT_FALSE(Store.Exists(HKLM, Backup));
  EXPECT_EQ(Notified, 2);
}

TEST_F(ExtAssocTest, DeleteItemGivesBackOnlyTheEditorsOwn) {
  SeedForeign();
  const std::string Srt0 = Store.Dump(HKCR, "\\.srt");
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  Str(HKCR, "\\.ssa", "", "ssafile");
  Str(HKCR, "\\ssafile\\shell\\open\\command", "", "other.exe %1");
  const std::string Ssa0 = Store.Dump(HKCR, "\\ssafile");
  TExtDataItem* Srt = List.AddExt("srt");
  List.AddExt("ssa");
  List.Modified = false;
  // Deleting an item that is not the editor's gives nothing back. Its slot becomes nullptr and
  // Count stays 2 until Pack removes the slot; Modified is still set.
  List.DeleteItem(1, true);  // not ours: nothing given back
  EXPECT_EQ(Store.Dump(HKCR, "\\ssafile"), Ssa0);
  EXPECT_EQ(List.Count(), 2);
  EXPECT_EQ(List.GetItem(1), nullptr);
  EXPECT_TRUE(List.Modified);
  List.Pack();
  // After Pack, srt is the only item; removing it gives back the foreign keys and leaves the list
  // empty.
  List.RemoveItem(Srt, false);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Store.Dump(HKCR, "\\.srt"), Srt0);
  // Both calls are no-ops: an index out of range and a null item.
  List.DeleteItem(0, false);  // out of range: nothing
  List.RemoveItem(nullptr, false);
}

// A type the registry will not give back stays in the list, still the
// editor's, so that it can be given back later; the caller is told.
TEST_F(ExtAssocTest, AnItemWhoseTypeCannotBeGivenBackStaysAndSaysSo) {
  SeedForeign();
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  TExtDataItem* Srt = List.AddExt("srt");
  List.AddExt("ass");
  List.Modified = false;
  const std::string Classes0 = Store.Dump(HKCR, "\\.srt") + Store.Dump(HKCR, "\\srtfile");
  const std::string Backup0 = Store.Dump(HKLM, Backup);
  // Every key delete in HKCR fails, so the editor's keys cannot be removed.
  Store.FailIf = [](TMemRegOp Op, uint32_t Root, const std::string&, const std::string&) {
    return Root == HKCR && (Op == mroDeleteKey || Op == mroDeleteTree);
  };
  // RemoveItem reports the failure and keeps the item in its place, still the editor's and not
  // marked unread. Modified stays false, and the keys and backup are unchanged.
  EXPECT_FALSE(List.RemoveItem(Srt, false));
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List.GetItem(0), Srt);
  EXPECT_TRUE(Srt->IsOurs);
  EXPECT_FALSE(Srt->Unread);
  EXPECT_FALSE(List.Modified);
  EXPECT_EQ(Store.Dump(HKCR, "\\.srt") + Store.Dump(HKCR, "\\srtfile"), Classes0);
  EXPECT_EQ(Store.Dump(HKLM, Backup), Backup0);
  EXPECT_TRUE(IsOurFileType("srt"));
  EXPECT_TRUE(List.DeleteItem(1, false));  // not ours: nothing to give back
  ASSERT_EQ(List.Count(), 1);
  Store.FailIf = nullptr;
  // Without the failure the same item can now be deleted, which gives back the type.
  EXPECT_TRUE(List.DeleteItem(0, false));
  EXPECT_EQ(List.Count(), 0);
  EXPECT_FALSE(IsOurFileType("srt"));
  // An index out of range counts as success.
  EXPECT_TRUE(List.DeleteItem(0, false));  // out of range: nothing
}

TEST_F(ExtAssocTest, BackupsStillOursAreAddedForTheUninstaller) {
  SeedForeign();
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  // The ssa backup is for an extension the editor no longer holds, and srt.new is only a staging
  // key; neither may become an item.
  Str(HKLM, std::string(LastExtRegKey) + "\\ssa\\.ssa", "", "x");  // ssa is not ours any more
  Str(HKLM, std::string(LastExtRegKey) + "\\srt.new\\.srt", "", "x");
  List.AddExt("ass");
  // AddShellOurs adds srt, whose backup is still the editor's, after the existing ass item. A
  // second call finds srt already listed, adds nothing and still returns True.
  EXPECT_TRUE(List.AddShellOurs());
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List.GetItem(1)->Ext, "srt");
  EXPECT_TRUE(List.GetItem(1)->IsOurs);
  EXPECT_TRUE(List.AddShellOurs());
  EXPECT_EQ(List.Count(), 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// One failed registry call, at every call of an operation in turn: the
// operation either completes, saying True, or leaves every key as it was
// before, saying False.

class OneFailureTest : public AssocTest {
 protected:
  // A snapshot of both roots; equal snapshots mean that no key or value changed anywhere.
  struct TState {
    std::string Classes, Machine;
    bool operator==(const TState& O) const { return Classes == O.Classes && Machine == O.Machine; }
  };
  TState State() { return {Store.Dump(HKCR, ""), Store.Dump(HKLM, "")}; }

  // The first run fails nothing and counts the registry calls the operation makes, along with its
  // end state Done. Each later run fails exactly the K-th call and requires all or nothing: True
  // with Done, or False with the state as seeded. The seed runs before FailIf is set, so its own
  // calls are never counted.
  void EveryCallFails(const char* What, const std::function<void()>& Seed, const std::function<bool()>& Op) {
    Store = TMemRegistryStore();
    RegistryFactory = Store.Factory();
    Seed();
    const TState Before = State();
    int Calls = 0;
    Store.FailIf = [&Calls](TMemRegOp, uint32_t, const std::string&, const std::string&) {
      ++Calls;
      return false;
    };
    ASSERT_TRUE(Op()) << What;
    Store.FailIf = nullptr;
    const TState Done = State();
    // Done must differ from Before, so an operation that does nothing cannot pass trivially.
    ASSERT_FALSE(Done == Before) << What;
    for (int K = 1; K <= Calls; ++K) {
      Store = TMemRegistryStore();
      RegistryFactory = Store.Factory();
      Seed();
      int N = 0;
      std::string Failed;
      Store.FailIf = [&](TMemRegOp O, uint32_t R, const std::string& P, const std::string& V) {
        if (++N != K) return false;
        // Records the failed call's kind, root, path and value name for the failure message.
        Failed = std::to_string(O) + " " + std::to_string(R & 0xF) + " " + P + " [" + V + "]";
        return true;
      };
      const bool Ok = Op();
      Store.FailIf = nullptr;
      const TState After = State();
      if (Ok)
        EXPECT_TRUE(After == Done) << What << ": call " << K << " (" << Failed
                                   << ") said True, done differently";
      else
        EXPECT_TRUE(After == Before) << What << ": call " << K << " (" << Failed
                                     << ") said False, keys changed";
    }
  }
};

TEST_F(OneFailureTest, RegisterAndGiveBack) {
  auto Foreign = [this] {
    SeedForeign();
    Store.Make(HKLM, "\\SOFTWARE");
  };
  // Four take-over setups, then two give-backs: after a take-over with a backup, and with no
  // backup but a verb added by another program.
  EveryCallFails("take over", Foreign, [] { return RegisterFileType("srt", Exe, LastExtRegKey, ""); });
  EveryCallFails(
      "take over, old backup there",
      [&] {
        Foreign();
        Str(HKLM, Backup + "\\.srt", "", "old");
      },
      [] { return RegisterFileType("srt", Exe, LastExtRegKey, ""); });
  EveryCallFails(
      "fresh", [this] { Store.Make(HKLM, "\\SOFTWARE"); },
      [] { return RegisterFileType("srt", Exe, LastExtRegKey, ""); });
  EveryCallFails(
      "fresh, an old backup left",
      [this] {
        Store.Make(HKLM, "\\SOFTWARE");
        Str(HKLM, Backup + "\\.srt", "", "Old.srt");
      },
      [] { return RegisterFileType("srt", Exe, LastExtRegKey, ""); });
  EveryCallFails(
      "give back the old owner's keys",
      [&] {
        Foreign();
        // The seed takes over first, so only the give-back's calls are counted and failed.
        ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
      },
      [] { return UnregisterFileType("srt", Backup); });
  EveryCallFails(
      "give back, no backup",
      [&] {
        Store.Make(HKLM, "\\SOFTWARE");
        ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
        Str(HKCR, "\\srtfile\\shell\\edit\\command", "", "notepad.exe %1");
      },
      [] { return UnregisterFileType("srt", Backup); });
}

// Taking over an extension nobody held replaces an old backup by nothing:
// giving it back then leaves no association, not the old one.
TEST_F(OneFailureTest, OldBackupIsNotBroughtBackAfterAFreshTakeOver) {
  Str(HKLM, Backup + "\\.srt", "", "Old.srt");
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  // The fresh take-over removed the stale backup, so the give-back below has nothing to restore.
  EXPECT_FALSE(Store.Exists(HKLM, Backup));
  ASSERT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_FALSE(Store.Exists(HKCR, "\\.srt"));
  EXPECT_FALSE(Store.Exists(HKCR, "\\srtfile"));
}

// A backup that is there but cannot be opened is no missing backup: the
// give-back stops, the editor's keys and the backup stay for a later try.
TEST_F(OneFailureTest, BackupThatCannotBeOpenedStopsTheGiveBack) {
  SeedForeign();
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  const TState Before = State();
  // Only opening the backup key fails; the key is there.
  Store.FailIf = [](TMemRegOp O, uint32_t R, const std::string& P, const std::string&) {
    return O == mroOpen && R == HKLM && TMemRegistryStore::Fold(P) == TMemRegistryStore::Fold(Backup);
  };
  EXPECT_FALSE(UnregisterFileType("srt", Backup));
  FakeEdit E;
  TExtData L(&E);
  L.ReadOpenCommand = ReadOpenCommandOf;
  // The list loaded from the current user's key holds only ass, so srt is not in the list, yet
  // CleanupBackups must still keep srt's backup because srt is the editor's.
  Store.SetString(RegRootCurrentUser, ProgRegKey, "ExtDataStr", "ass");
  L.LoadFromRegistry();
  L.CleanupBackups();  // srt is still the editor's: its backup is kept
  Store.FailIf = nullptr;
  // Neither the failed give-back nor the cleanup changed any key.
  EXPECT_TRUE(State() == Before);
  EXPECT_TRUE(UnregisterFileType("srt", Backup));
  EXPECT_FALSE(IsOurFileType("srt"));
}
