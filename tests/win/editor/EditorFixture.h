// Creates the editor's nine windows as the program does (without its
// message loop) and frees them after each test.
#pragma once
#include <gtest/gtest.h>

#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "RegDump.h"
#include "ScriptSeam.h"
#include "Wide.h"
#include "Unit1Win.h"

// A folder of its own below the prefix's temporary folder (never a host path).
inline std::string TestTempDir(const std::string& Sub) {
  wchar_t buf[MAX_PATH];
  GetTempPathW(MAX_PATH, buf);
  std::string d = FromWide(buf, wcslen(buf)) + Sub + "\\";
  CreateDirectoryW(ToWide(d).c_str(), nullptr);
  return d;
}

inline void WriteBytes(const std::string& Path, const std::string& Bytes) {
  SetFileAttributesW(ToWide(Path).c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE h = CreateFileW(ToWide(Path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  WriteFile(h, Bytes.data(), (DWORD)Bytes.size(), &put, nullptr);
  CloseHandle(h);
}

// Puts files on the clipboard as the shell's copy does.
inline void PutFileDrop(const std::vector<std::string>& Names) {
  std::wstring list;
  for (auto& n : Names) list += ToWide(n) + L'\0';
  list += L'\0';
  size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* df = static_cast<DROPFILES*>(GlobalLock(g));
  df->pFiles = sizeof(DROPFILES);
  df->fWide = TRUE;
  memcpy(df + 1, list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(g);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_HDROP, g);
  CloseClipboard();
}

// A file's bytes, or "<missing>".
inline std::string ReadBytes(const std::string& Path) {
  HANDLE h =
      CreateFileW(ToWide(Path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string s(GetFileSize(h, nullptr), '\0');
  DWORD got = 0;
  ReadFile(h, &s[0], (DWORD)s.size(), &got, nullptr);
  CloseHandle(h);
  return s;
}

// A registry key kept aside while the suite runs and given back after it,
// exactly as it was (or absent again). The copy lies below Aside in
// HKEY_CURRENT_USER: a run that dies half way leaves it there, and the next
// run gives it back before it keeps anything.
class TKeyKeeper {
 public:
  TKeyKeeper(HKEY Root, std::wstring Path, std::wstring Aside)
      : FRoot(Root), FPath(std::move(Path)), FAside(std::move(Aside)) {}

  void Keep() {
    GiveBack();  // a copy left by a run that died
    HKEY aside = nullptr, key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, FAside.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &aside,
                        nullptr) != ERROR_SUCCESS)
      return;
    DWORD had = RegOpenKeyExW(FRoot, FPath.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    bool ok = true;
    if (had) {
      HKEY tree = nullptr;
      ok = RegCreateKeyExW(aside, L"Tree", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &tree, nullptr) ==
               ERROR_SUCCESS &&
           RegCopyTreeW(key, nullptr, tree) == ERROR_SUCCESS;
      if (tree) RegCloseKey(tree);
      RegCloseKey(key);
    }
    // Written last: a copy without it was never finished and is not used.
    if (ok) RegSetValueExW(aside, L"Had", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&had), sizeof had);
    RegCloseKey(aside);
  }

  void GiveBack() {
    HKEY aside = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, FAside.c_str(), 0, KEY_READ, &aside) != ERROR_SUCCESS) return;
    DWORD had = 0, size = sizeof had;
    if (RegQueryValueExW(aside, L"Had", nullptr, nullptr, reinterpret_cast<BYTE*>(&had), &size) ==
        ERROR_SUCCESS) {
      RegWipe(FRoot, FPath);
      HKEY tree = nullptr, key = nullptr;
      if (had && RegOpenKeyExW(aside, L"Tree", 0, KEY_READ, &tree) == ERROR_SUCCESS) {
        if (RegCreateKeyExW(FRoot, FPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
          RegCopyTreeW(tree, nullptr, key);
          RegCloseKey(key);
        }
        RegCloseKey(tree);
      }
    }
    RegCloseKey(aside);
    RegWipe(HKEY_CURRENT_USER, FAside);
  }

  std::string Dump() const { return RegDumpTree(FRoot, FPath); }

 private:
  HKEY FRoot;
  std::wstring FPath, FAside;
};

// The whole suite keeps aside what the tests change of the person's own
// registry (every close of the editor writes its settings; the file-type
// tests wipe the subtitle associations and their backups) and checks at its
// end that all of it is back unchanged.
class TKeepPersonsSettings : public testing::Environment {
 public:
  TKeepPersonsSettings() {
    const std::wstring aside = L"SOFTWARE\\Norvane, kept aside by the editor's tests\\";
    FKeepers.emplace_back(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane", aside + L"user");
    FKeepers.emplace_back(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane", aside + L"machine");
    for (const wchar_t* E : {L"srt", L"sub", L"ass", L"ssa"}) {
      FKeepers.emplace_back(HKEY_CLASSES_ROOT, std::wstring(L".") + E, aside + L"." + E);
      FKeepers.emplace_back(HKEY_CLASSES_ROOT, std::wstring(E) + L"file", aside + E + L"file");
    }
  }
  void SetUp() override {
    FBefore.clear();
    for (TKeyKeeper& K : FKeepers) {
      K.Keep();
      FBefore.push_back(K.Dump());
    }
  }
  void TearDown() override {
    for (size_t I = 0; I < FKeepers.size(); ++I) {
      FKeepers[I].GiveBack();
      EXPECT_EQ(FKeepers[I].Dump(), FBefore[I]) << "the person's registry came back changed";
    }
    RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Norvane, kept aside by the editor's tests");
  }

 private:
  std::vector<TKeyKeeper> FKeepers;
  std::vector<std::string> FBefore;
};

// Removes the settings the last close wrote, so every test starts as a
// first start does (the extension list stays).
inline void ClearStoredOptions() {
  std::unique_ptr<TRegistry> reg = NewRegistry(RegRootCurrentUser);
  if (!reg) return;
  std::unique_ptr<TRegKey> key = reg->OpenKey(ProgRegKey, false);
  if (!key) return;
  for (const TOptDef& d : OptionTable()) key->DeleteValue(d.Name);
}

class EditorTest : public testing::Test {
 public:
  void SetUp() override {
    ClearStoredOptions();
    CreateProgramWindows();
    Pump();
  }
  void TearDown() override {
    if (CuemendForm && !CuemendForm->Closed()) {
      TextModified = false;
      CuemendForm->Close();
    }
    Pump();
    DestroyProgramWindows();
    Pump();
    Seam.Answers.clear();
  }
  // Handles what is waiting in the queue, as the message loop would.
  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      Application.HandleMessage(m);
    }
  }
  // Closes the program as a person does and starts it again.
  void Restart() {
    CloseProgram();
    StartAgain();
  }
  // Starts anew with what the registry holds now, without a close.
  void StartAgain() {
    DestroyProgramWindows();
    Pump();
    CreateProgramWindows();
    Pump();
  }
  void CloseProgram() {
    TextModified = false;
    SendMessageW(CuemendForm->Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_TRUE(CuemendForm->Closed());
  }
  static void Type(HWND H, const std::wstring& S) {
    for (wchar_t c : S) PostMessageW(H, WM_CHAR, c, 1);
    Pump();
  }
  TScriptSeam Seam;
};

// Runs Body with the program's windows created at each density in turn, as
// a start at that density makes them.
inline void AtDensities(std::initializer_list<int> Ppis, const std::function<void(int)>& Body) {
  for (int ppi : Ppis) {
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      EditorTest::Pump();
      Body(ppi);
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}
