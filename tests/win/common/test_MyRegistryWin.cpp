// Key snapshots against the real registry (a throwaway Wine prefix): what
// comes back equals what was saved, read and compared with the W functions
// directly, not through the code under test.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MyRegistry.h"
#include "RegDump.h"
#include "MyRegistryWin.h"

namespace {

const wchar_t TestKey[] = L"Software\\CuemendTest";

// An ASSERT failing in this void helper returns from the helper only; the test goes on with the
// value missing.
void SetRaw(const std::wstring& Path, const wchar_t* Name, DWORD Type, const void* Data, DWORD Size) {
  HKEY H;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &H, nullptr),
      ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(H, Name, 0, Type, static_cast<const BYTE*>(Data), Size), ERROR_SUCCESS);
  RegCloseKey(H);
}

void MakeKey(const std::wstring& Path) {
  HKEY H;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &H, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(H);
}

bool Exists(const std::wstring& Path) {
  HKEY H;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS) return false;
  RegCloseKey(H);
  return true;
}

// The tree below Path as sorted text; empty when the key is missing.
std::string Dump(const std::wstring& Path) { return RegDumpTree(HKEY_CURRENT_USER, Path); }

class WinRegistryTest : public ::testing::Test {
 protected:
  // Paths given to Reg are taken below HKEY_CURRENT_USER; they start with a backslash or, as
  // DeletionAndPruning shows, without one.
  TWinRegistry Reg{RegRootCurrentUser};
  std::wstring Base = TestKey;
  std::wstring Srt = Base + L"\\.srt";

  // RegDeleteTreeW removes TestKey with everything below it, so no test sees another's keys.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestKey); }

  // A key with every common value type, odd names and a few levels of subkeys.
  void Seed() {
    const wchar_t Sz[] = L"Привет, мир";
    const wchar_t Expand[] = L"%SystemRoot%\\x";
    const DWORD Dword = 0x12345678;
    // Two strings and the list's closing empty string. With the literal's own zero, sizeof gives 7
    // units = 14 bytes.
    const wchar_t Multi[] = L"a\0бв\0\0";
    const BYTE Bin[] = {0, 1, 0xFF};
    SetRaw(Srt, L"", REG_SZ, Sz, sizeof Sz);
    SetRaw(Srt, L"Expand", REG_EXPAND_SZ, Expand, sizeof Expand);
    SetRaw(Srt, L"Dword", REG_DWORD, &Dword, 4);
    SetRaw(Srt, L"Multi", REG_MULTI_SZ, Multi, sizeof Multi);
    SetRaw(Srt, L"Bin", REG_BINARY, Bin, 3);
    // A zero-length value: the data pointer is passed but nothing is read from it.
    SetRaw(Srt, L"Empty", REG_BINARY, Bin, 0);
    SetRaw(Srt, L"Odd type", 0x00012345, Bin, 2);
    // Six bytes are the first three units of Sz, stored without a zero.
    SetRaw(Srt, L"\u65E5\u672C \u0098 \u00E9", REG_SZ, Sz, 6);  // name outside the page
    // Four bytes are "ab" without its zero; ReadString must still give "ab".
    SetRaw(Srt, L"NoZero", REG_SZ, L"ab", 4);                   // string without its zero
    SetRaw(Srt + L"\\shell\\open\\command", L"", REG_SZ, L"\"x.exe\" \"%1\"", 28);
    SetRaw(Srt + L"\\OpenWithProgids", L"Other.srt", REG_NONE, Bin, 0);
    MakeKey(Srt + L"\\\u043A\u043B\u044E\u0447\u20AC\u65E5\\Deeper");  // key name outside the page
    MakeKey(Srt + L"\\EmptyKey");
  }
};

TEST_F(WinRegistryTest, SnapshotAndRestoreGiveTheSameTree) {
  Seed();
  const std::string Original = Dump(Srt);
  // The dump writes names as hex units, so the value name with units outside the page is found by
  // its units.
  ASSERT_NE(Original.find("65E5.672C.0020.0098."), std::string::npos);  // the odd names are there

  std::unique_ptr<TSPBuffer> Buf;
  ASSERT_TRUE(SaveKeyToBuffer(Buf, "\\Software\\CuemendTest\\.srt", &Reg, 0));
  ASSERT_TRUE(DeleteKeyTree(&Reg, "\\Software\\CuemendTest\\.srt"));
  ASSERT_FALSE(Exists(Srt));
  Buf->Rewind();
  // An empty target puts the key back where it was saved from.
  ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "", true, &Reg, 0));
  EXPECT_EQ(Dump(Srt), Original);

  // A copy below another key, as the association backups are made.
  Buf->Rewind();
  ASSERT_TRUE(RestoreKeyFromBuffer(Buf.get(), "\\\\Software\\CuemendTest\\Backup\\srt", true, &Reg, 0));
  // The copy lands below the given key, keeping the saved key's own name .srt.
  EXPECT_EQ(Dump(Base + L"\\Backup\\srt\\.srt"), Original);
}

TEST_F(WinRegistryTest, ValuesComeBackWithTheirFullTypeAndSize) {
  Seed();
  std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly("\\Software\\CuemendTest\\.srt");
  ASSERT_TRUE(K);
  TRegValue V;
  ASSERT_TRUE(K->ReadValue("Odd type", V));
  // An unknown type number and its data come back unchanged.
  EXPECT_EQ(V.Type, 0x00012345u);
  EXPECT_EQ(V.Data, std::string("\0\1", 2));
  ASSERT_TRUE(K->ReadValue("Empty", V));
  EXPECT_EQ(V.Type, static_cast<uint32_t>(REG_BINARY));
  EXPECT_EQ(V.Data, "");
  std::string S;
  ASSERT_TRUE(K->ReadString("", S));
  EXPECT_EQ(S, "Привет, мир");
  ASSERT_TRUE(K->ReadString("NoZero", S));
  EXPECT_EQ(S, "ab");
  // ReadString refuses a REG_DWORD value.
  EXPECT_FALSE(K->ReadString("Dword", S));
  EXPECT_FALSE(K->WriteString("x", "y"));  // opened for reading

  std::vector<std::string> Names;
  ASSERT_TRUE(K->GetKeyNames(Names));
  std::sort(Names.begin(), Names.end());
  // The subkeys are EmptyKey, OpenWithProgids, shell and the odd one. std::string compares chars
  // as unsigned, so the odd name, whose first byte is above 0x7F, sorts last.
  ASSERT_EQ(Names.size(), 4u);
  EXPECT_EQ(Names[0], "EmptyKey");
  EXPECT_EQ(Names[3],
            "ключ\x88\x98"
            "65E5");
  // The name read back, units outside the page and all, still opens its subkey.
  EXPECT_TRUE(Reg.KeyExists("\\Software\\CuemendTest\\.srt\\" + Names[3] + "\\Deeper"));
}

TEST_F(WinRegistryTest, StringsAreWrittenAsUtf16) {
  std::unique_ptr<TRegKey> K = Reg.OpenKey("\\Software\\CuemendTest\\Ключ", true);
  ASSERT_TRUE(K);
  ASSERT_TRUE(K->WriteString("Имя", "Значение"));
  wchar_t Buf[32] = {};
  DWORD Type = 0, Size = sizeof Buf;
  HKEY H;
  ASSERT_EQ(
      RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\CuemendTest\\\u041A\u043B\u044E\u0447", 0, KEY_READ, &H),
      ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueExW(H, L"\u0418\u043C\u044F", nullptr, &Type, reinterpret_cast<BYTE*>(Buf), &Size),
            ERROR_SUCCESS);
  RegCloseKey(H);
  EXPECT_EQ(Type, static_cast<DWORD>(REG_SZ));
  // Eight UTF-16 units plus the zero are 9 * 2 = 18 bytes.
  EXPECT_EQ(Size, 18u);
  EXPECT_EQ(std::wstring(Buf), L"\u0417\u043D\u0430\u0447\u0435\u043D\u0438\u0435");
}

TEST_F(WinRegistryTest, DeletionAndPruning) {
  MakeKey(Base + L"\\Norvane\\Cuemend\\LastExt");
  MakeKey(Base + L"\\Norvane\\Other\\Empty");
  // DeleteKey refuses a key that still has a subkey.
  EXPECT_FALSE(Reg.DeleteKey("\\Software\\CuemendTest\\Norvane\\Other"));  // has a subkey
  // The call returns false, yet the checks below show Norvane\Cuemend gone and Other's subtree
  // untouched.
  EXPECT_FALSE(DeleteKeyChainIfEmpty(&Reg, "\\Software\\CuemendTest\\Norvane\\Cuemend\\LastExt", 3));
  EXPECT_FALSE(Exists(Base + L"\\Norvane\\Cuemend"));
  EXPECT_TRUE(Exists(Base + L"\\Norvane\\Other\\Empty"));
  EXPECT_TRUE(DeleteKeyTree(&Reg, "Software\\CuemendTest\\Norvane"));
  EXPECT_FALSE(Exists(Base + L"\\Norvane"));
  EXPECT_TRUE(Exists(Base));
  // An empty path or the bare root is refused, never taken as the whole root.
  EXPECT_FALSE(Reg.DeleteTree(""));
  EXPECT_FALSE(Reg.DeleteKey("\\"));
  EXPECT_FALSE(Reg.OpenKey("", true));
}

TEST_F(WinRegistryTest, RootHandlesAndCodePage) {
  EXPECT_EQ(RootKeyHandle(RegRootClasses), HKEY_CLASSES_ROOT);
  EXPECT_EQ(RootKeyHandle(RegRootCurrentUser), HKEY_CURRENT_USER);
  EXPECT_EQ(RootKeyHandle(RegRootLocalMachine), HKEY_LOCAL_MACHINE);
  // Names of the page convert as Windows converts code page 1251.
  for (int B = 0x80; B < 0x100; ++B) {
    if (B == 0x98) continue;
    const char C = static_cast<char>(B);
    wchar_t W = 0;
    ASSERT_EQ(MultiByteToWideChar(1251, 0, &C, 1, &W, 1), 1);
    EXPECT_EQ(RegPathToWide(std::string(1, C)), std::wstring(1, W)) << B;
    EXPECT_EQ(RegNameFromWide(&W, 1), std::string(1, C)) << B;
  }
}

}  // namespace
