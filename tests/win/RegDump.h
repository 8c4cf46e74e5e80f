// Registry helpers of the Windows tests: seeding and looking through the W
// functions directly, never through the code under test.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void RegPutRaw(HKEY Root, const std::wstring& Path, const wchar_t* Name, DWORD Type, const void* Data,
                      DWORD Size) {
  // A key that cannot be created leaves nothing written and reports nothing. RegCreateKeyExW also
  // creates any missing keys along Path, so a deep path can be seeded in one call.
  HKEY H;
  if (RegCreateKeyExW(Root, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &H, nullptr) !=
      ERROR_SUCCESS)
    return;
  // The result of the write is not checked, so callers learn of a failure only by reading the
  // value back.
  RegSetValueExW(H, Name, 0, Type, static_cast<const BYTE*>(Data), Size);
  RegCloseKey(H);
}

inline void RegPutStr(HKEY Root, const std::wstring& Path, const wchar_t* Name, const std::wstring& S) {
  // The size counts the terminating zero, e.g. "ab" is stored as (2 + 1) * 2 = 6 bytes.
  RegPutRaw(Root, Path, Name, REG_SZ, S.c_str(), static_cast<DWORD>((S.size() + 1) * sizeof(wchar_t)));
}

inline bool RegHas(HKEY Root, const std::wstring& Path) {
  HKEY H;
  if (RegOpenKeyExW(Root, Path.c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS) return false;
  RegCloseKey(H);
  return true;
}

// Both results are ignored, so wiping a key that is already missing does nothing; the second call
// removes the key itself if the first left it in place.
inline void RegWipe(HKEY Root, const std::wstring& Path) {
  RegDeleteTreeW(Root, Path.c_str());
  RegDeleteKeyW(Root, Path.c_str());
}

// The tree below Path as sorted text (names as UTF-16 units, type, data in
// hex); empty when the key is missing.
inline std::string RegDumpTree(HKEY Root, const std::wstring& Path) {
  HKEY H;
  if (RegOpenKeyExW(Root, Path.c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS) return "";
  // Writes each UTF-16 unit as four hex digits and a dot, so names compare the same whatever the
  // code page is.
  auto Hex = [](const wchar_t* P, DWORD N) {
    std::string S;
    char T[8];
    for (DWORD i = 0; i < N; ++i) {
      snprintf(T, sizeof T, "%04X.", static_cast<unsigned>(P[i]));
      S += T;
    }
    return S;
  };
  std::vector<std::string> Lines;
  std::vector<std::wstring> Subs;
  // 16384 units covers the registry's longest value name (16383 characters) plus its zero; subkey
  // names are shorter, so the buffer is reused for both.
  std::vector<wchar_t> Name(16384);
  for (DWORD i = 0;; ++i) {
    // Len has to be reset on every pass, because RegEnumValueW overwrites it with the name's
    // length (without its zero). The null data pointer makes this call report only the data size.
    DWORD Len = 16384, Type = 0, Size = 0;
    if (RegEnumValueW(H, i, Name.data(), &Len, nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS) break;
    // The extra byte keeps the buffer non-empty for zero-length values; Got then holds the bytes
    // actually read, and only those are printed.
    std::vector<BYTE> Data(Size + 1);
    DWORD Got = Size;
    RegQueryValueExW(H, Name.data(), nullptr, &Type, Data.data(), &Got);
    char T[16];
    // The type is printed as eight hex digits between spaces, e.g. REG_SZ gives " 00000001 ", so
    // unknown type numbers also show exactly.
    snprintf(T, sizeof T, " %08lX ", static_cast<unsigned long>(Type));
    std::string L = "  " + Hex(Name.data(), Len) + T;
    for (DWORD k = 0; k < Got; ++k) {
      snprintf(T, sizeof T, "%02X", Data[k]);
      L += T;
    }
    Lines.push_back(L);
  }
  for (DWORD i = 0;; ++i) {
    DWORD Len = 16384;
    if (RegEnumKeyExW(H, i, Name.data(), &Len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    Subs.emplace_back(Name.data(), Len);
  }
  // The handle is closed before recursing, so only one key of the tree is open at a time.
  RegCloseKey(H);
  // Sorting makes the text independent of the order the registry enumerates in, so two dumps of
  // equal trees compare equal. Values are sorted by their hex name; subkeys are sorted by UTF-16
  // units.
  std::sort(Lines.begin(), Lines.end());
  std::sort(Subs.begin(), Subs.end());
  std::string Out;
  for (const std::string& L : Lines) Out += L + "\n";
  for (const std::wstring& S : Subs)
    Out += "[" + Hex(S.c_str(), static_cast<DWORD>(S.size())) + "]\n" + RegDumpTree(Root, Path + L"\\" + S);
  return Out;
}

// For the life of the object, the key's DACL grants everyone only Access
// (real permissions: its owner keeps only the right to read and change the
// DACL); the key's own security comes back afterwards.
class TRegKeyAccess {
 public:
  TRegKeyAccess(HKEY Root, const std::wstring& Path, REGSAM Access) {
    // READ_CONTROL and WRITE_DAC are all the handle needs to read and replace the DACL. When the
    // open fails, FKey stays null, the destructor does nothing and Set() is false.
    if (RegOpenKeyExW(Root, Path.c_str(), 0, READ_CONTROL | WRITE_DAC, &FKey) != ERROR_SUCCESS) {
      FKey = nullptr;
      return;
    }
    DWORD Size = 0;
    // The first call, with no buffer, only reports the size needed.
    RegGetKeySecurity(FKey, DACL_SECURITY_INFORMATION, nullptr, &Size);
    FSaved.resize(Size);
    // When the DACL cannot be saved, FSaved is left empty; the destructor then puts a null DACL on
    // the key instead.
    if (!Size || RegGetKeySecurity(FKey, DACL_SECURITY_INFORMATION, FSaved.data(), &Size) != ERROR_SUCCESS)
      FSaved.clear();
    SID_IDENTIFIER_AUTHORITY World = SECURITY_WORLD_SID_AUTHORITY;
    PSID Everyone = nullptr;
    AllocateAndInitializeSid(&World, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &Everyone);
    // Room for the ACL header, one allowed ACE and the SID; the ACE's SidStart field overlaps the
    // SID, so this is slightly more than needed.
    std::vector<BYTE> Acl(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(Everyone));
    InitializeAcl(reinterpret_cast<PACL>(Acl.data()), static_cast<DWORD>(Acl.size()), ACL_REVISION);
    AddAccessAllowedAce(reinterpret_cast<PACL>(Acl.data()), ACL_REVISION, Access, Everyone);
    SECURITY_DESCRIPTOR Sd;
    InitializeSecurityDescriptor(&Sd, SECURITY_DESCRIPTOR_REVISION);
    // The descriptor points into Acl, so it is valid only until this constructor returns, after
    // RegSetKeySecurity has used it.
    SetSecurityDescriptorDacl(&Sd, TRUE, reinterpret_cast<PACL>(Acl.data()), FALSE);
    FSet = RegSetKeySecurity(FKey, DACL_SECURITY_INFORMATION, &Sd) == ERROR_SUCCESS;
    FreeSid(Everyone);
  }
  // Only a DACL that was really replaced is put back, so a failed constructor leaves the key's
  // security untouched.
  ~TRegKeyAccess() {
    if (!FKey) return;
    if (FSet) {
      if (!FSaved.empty()) {
        RegSetKeySecurity(FKey, DACL_SECURITY_INFORMATION, FSaved.data());
      } else {
        SECURITY_DESCRIPTOR Sd;
        InitializeSecurityDescriptor(&Sd, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&Sd, TRUE, nullptr, FALSE);
        RegSetKeySecurity(FKey, DACL_SECURITY_INFORMATION, &Sd);
      }
    }
    RegCloseKey(FKey);
  }
  // Copies would close the same handle and restore the DACL twice.
  TRegKeyAccess(const TRegKeyAccess&) = delete;
  TRegKeyAccess& operator=(const TRegKeyAccess&) = delete;
  bool Set() const { return FSet; }

 private:
  HKEY FKey = nullptr;
  bool FSet = false;
  std::vector<BYTE> FSaved;
};
