// File-type association against the real registry of the throwaway prefix:
// another program's keys come back exactly, and keys of other products under
// the vendor key are never touched.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "FileAssoc.h"
#include "RegDump.h"
#include "SpFilesWin.h"

namespace {

// OwnAssociationLeavesNothingBehind expects this path quoted and followed by "%1" as the open
// command.
const std::string Exe = "C:\\Program Files\\Cuemend\\Cuemend.exe";
// The tests read the backup of a taken-over srt association here, under HKEY_LOCAL_MACHINE,
// directly with the W functions.
const wchar_t BackupW[] = L"SOFTWARE\\Norvane\\Cuemend\\LastExt\\srt";

class AssocWinTest : public testing::Test {
 protected:
  // Removes the extension key, both program IDs the tests can meet and the vendor tree in both
  // hives, so every test starts and ends without an association.
  void Wipe() {
    for (const wchar_t* K : {L".srt", L"srtfile", L"VLC.srt"}) RegWipe(HKEY_CLASSES_ROOT, K);
    RegWipe(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane");
    RegWipe(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane");
  }
  void SetUp() override { Wipe(); }
  void TearDown() override { Wipe(); }
  // Another program's association with a default value, a REG_NONE zero-length value, an empty
  // string, a DWORD and two verbs. An exact restore is therefore checked on more than plain
  // strings.
  void SeedForeign() {
    RegPutStr(HKEY_CLASSES_ROOT, L".srt", L"", L"srtfile");
    RegPutStr(HKEY_CLASSES_ROOT, L".srt", L"Content Type", L"application/x-subrip");
    RegPutRaw(HKEY_CLASSES_ROOT, L".srt\\OpenWithProgids", L"VLC.srt", REG_NONE, "", 0);
    RegPutStr(HKEY_CLASSES_ROOT, L".srt\\ShellNew", L"NullFile", L"");
    RegPutStr(HKEY_CLASSES_ROOT, L"srtfile", L"", L"Субтитры SubRip");
    RegPutStr(HKEY_CLASSES_ROOT, L"srtfile\\DefaultIcon", L"", L"C:\\VLC\\vlc.exe,2");
    RegPutStr(HKEY_CLASSES_ROOT, L"srtfile\\shell\\open\\command", L"",
              L"\"C:\\VLC\\vlc.exe\" --started \"%1\"");
    RegPutStr(HKEY_CLASSES_ROOT, L"srtfile\\shell\\enqueue\\command", L"",
              L"\"C:\\VLC\\vlc.exe\" --add \"%1\"");
    const DWORD Flags = 0x10000;
    RegPutRaw(HKEY_CLASSES_ROOT, L"srtfile", L"EditFlags", REG_DWORD, &Flags, sizeof Flags);
  }
};

TEST_F(AssocWinTest, ForeignAssociationComesBackExactly) {
  SeedForeign();
  // Dumps taken before registering are the reference that the backup and the restore must equal
  // byte for byte.
  const std::string Ext0 = RegDumpTree(HKEY_CLASSES_ROOT, L".srt");
  const std::string Type0 = RegDumpTree(HKEY_CLASSES_ROOT, L"srtfile");
  ASSERT_FALSE(Ext0.empty());

  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  std::string TypeName, Cmd;
  // With true only the program's file name comes back; with false, the full path.
  GetFileTypeCommand("srt", TypeName, true, Cmd);
  EXPECT_EQ(TypeName, "srtfile");
  EXPECT_EQ(Cmd, "Cuemend.exe");
  GetFileTypeCommand("srt", TypeName, false, Cmd);
  EXPECT_EQ(Cmd, Exe);
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, std::wstring(BackupW) + L"\\.srt"), Ext0);
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, std::wstring(BackupW) + L"\\srtfile"), Type0);

  // Taken over again: the one backup stays the first one.
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  // A second registration must not back up the editor's own keys over the first backup.
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, std::wstring(BackupW) + L"\\.srt"), Ext0);
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, std::wstring(BackupW) + L"\\srtfile"), Type0);

  // Unregistering restores both original trees exactly and removes the backup.
  ASSERT_TRUE(UnregisterFileType("srt", std::string(LastExtRegKey) + "\\srt"));
  EXPECT_EQ(RegDumpTree(HKEY_CLASSES_ROOT, L".srt"), Ext0);
  EXPECT_EQ(RegDumpTree(HKEY_CLASSES_ROOT, L"srtfile"), Type0);
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, BackupW));
}

TEST_F(AssocWinTest, OwnAssociationLeavesNothingBehind) {
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  HKEY H;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"srtfile\\shell\\open\\command", 0, KEY_READ, &H),
            ERROR_SUCCESS);
  wchar_t Buf[256] = {};
  // One unit is held back, so Buf stays zero-terminated even if the stored string has no zero.
  DWORD Size = sizeof Buf - sizeof(wchar_t), Type = 0;
  RegQueryValueExW(H, L"", nullptr, &Type, reinterpret_cast<BYTE*>(Buf), &Size);
  RegCloseKey(H);
  EXPECT_EQ(std::wstring(Buf), L"\"C:\\Program Files\\Cuemend\\Cuemend.exe\" \"%1\"");
  EXPECT_EQ(Type, static_cast<DWORD>(REG_SZ));
  // Nothing was there to take over, so no backup is made.
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, BackupW));
  ASSERT_TRUE(UnregisterFileType("srt", std::string(LastExtRegKey) + "\\srt"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L".srt"));
  EXPECT_FALSE(RegHas(HKEY_CLASSES_ROOT, L"srtfile"));
}

TEST_F(AssocWinTest, OddDefaultReadsAsAnotherProgram) {
  const DWORD V = 7;
  // The extension's default value is a DWORD instead of a string. The code then reports an empty
  // type name and a command of "*".
  RegPutRaw(HKEY_CLASSES_ROOT, L".srt", L"", REG_DWORD, &V, sizeof V);
  std::string TypeName, Cmd;
  GetFileTypeCommand("srt", TypeName, true, Cmd);
  EXPECT_EQ(TypeName, "");
  EXPECT_EQ(Cmd, "*");
}

TEST_F(AssocWinTest, CleanupKeepsOtherProductsOfTheVendor) {
  SeedForeign();
  ASSERT_TRUE(RegisterFileType("srt", Exe, LastExtRegKey, ""));
  // A sibling product under the vendor key, and a stale ass backup whose extension is not
  // associated.
  RegPutStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Other", L"Version", L"2");
  RegPutStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Cuemend\\LastExt\\ass\\.ass", L"", L"old");
  TExtData List;
  List.ReadOpenCommand = ReadOpenCommandOf;
  List.LoadFromRegistry();  // nothing bound: no items, and the list counts as read
  List.CleanupBackups();
  // srt is still the editor's in the shell: its backup is the only copy.
  EXPECT_TRUE(RegHas(HKEY_LOCAL_MACHINE, BackupW));
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Cuemend\\LastExt\\ass"));
  ASSERT_TRUE(UnregisterFileType("srt", std::string(LastExtRegKey) + "\\srt"));
  List.CleanupBackups();
  // Once srt is unregistered, the whole product key goes. The vendor key keeps only Other, so its
  // dump is one bracketed subkey name followed by Other's own dump.
  EXPECT_FALSE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Cuemend"));
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane"),
            "[" + std::string("004F.0074.0068.0065.0072.") + "]\n" +
                RegDumpTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Other"));
  EXPECT_TRUE(RegHas(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane\\Other"));
}

TEST_F(AssocWinTest, FolderHoldingOnlyAHiddenFileIsNotEmpty) {
  wchar_t T[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, T), 0u);
  const std::wstring D = std::wstring(T) + L"CuemendEmptyTest";
  CreateDirectoryW(D.c_str(), nullptr);
  // The narrow path is made by copying each UTF-16 unit into a char.
  std::string DA(D.begin(), D.end());
  EXPECT_TRUE(IsDirEmpty(DA));
  const std::wstring F = D + L"\\h.txt";
  HANDLE H = CreateFileW(F.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  ASSERT_NE(H, INVALID_HANDLE_VALUE);
  CloseHandle(H);
  EXPECT_FALSE(IsDirEmpty(DA));
  // A folder that does not exist is not reported empty either.
  EXPECT_FALSE(IsDirEmpty(DA + "\\missing"));
  // The file's attributes are reset before it and the folder are removed.
  SetFileAttributesW(F.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(F.c_str());
  RemoveDirectoryW(D.c_str());
}

// An open command written with an environment variable names the program
// by its expanded path, and its file name is the editor's.
TEST_F(AssocWinTest, CommandWithAVariableNamesTheExpandedProgram) {
  // The value holds Cyrillic, so the expanded path also checks conversion out of UTF-16.
  SetEnvironmentVariableW(L"CuemendTestDir", L"C:\\Мои программы");
  RegPutStr(HKEY_CLASSES_ROOT, L".srt", L"", L"srtfile");
  RegPutRaw(HKEY_CLASSES_ROOT, L"srtfile\\shell\\open\\command", L"", REG_EXPAND_SZ,
            L"%CuemendTestDir%\\Cuemend\\Cuemend.exe \"%1\"",
            sizeof(L"%CuemendTestDir%\\Cuemend\\Cuemend.exe \"%1\""));
  std::string TypeName, Cmd;
  GetFileTypeCommand("srt", TypeName, true, Cmd);
  EXPECT_EQ(Cmd, "Cuemend.exe");
  GetFileTypeCommand("srt", TypeName, false, Cmd);
  EXPECT_EQ(Cmd, "C:\\Мои программы\\Cuemend\\Cuemend.exe");
  EXPECT_TRUE(IsOurFileType("srt"));
  // A null value removes the variable from the process again.
  SetEnvironmentVariableW(L"CuemendTestDir", nullptr);
}

}  // namespace
