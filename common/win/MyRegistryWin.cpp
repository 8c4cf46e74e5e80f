#include "MyRegistryWin.h"

#include <cstring>
#include <vector>

#include "Wide.h"

HKEY RootKeyHandle(uint32_t RootKey) {
  // windows.h builds the predefined handles from a LONG: sign-extend.
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<int32_t>(RootKey))));
}

std::string RegNameFromWide(const wchar_t* P, size_t N) { return RegNameFromUtf16(AsUtf16(P), N); }

std::wstring RegPathToWide(const std::string& Path) {
  std::string P;
  NormalizeKeyPath(Path, false, P);
  if (!P.empty() && P[0] == '\\') P.erase(0, 1);
  return AsWide(RegNameToUtf16(P));
}

static std::wstring NameToWide(const std::string& Name) { return AsWide(RegNameToUtf16(Name)); }

TWinRegKey::~TWinRegKey() { RegCloseKey(FKey); }

// Lists subkeys (Values false) or value names; the buffer grows when a name
// turns out longer than the key's own maximum said.
static bool EnumNames(HKEY Key, bool Values, std::vector<std::string>& Names) {
  Names.clear();
  DWORD MaxKey = 0, MaxValue = 0;
  if (RegQueryInfoKeyW(Key, nullptr, nullptr, nullptr, nullptr, &MaxKey, nullptr, nullptr, &MaxValue, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  std::vector<wchar_t> Buf((Values ? MaxValue : MaxKey) + 2);
  for (DWORD i = 0;;) {
    DWORD Len = static_cast<DWORD>(Buf.size());
    const LONG R = Values ? RegEnumValueW(Key, i, Buf.data(), &Len, nullptr, nullptr, nullptr, nullptr)
                          : RegEnumKeyExW(Key, i, Buf.data(), &Len, nullptr, nullptr, nullptr, nullptr);
    if (R == ERROR_NO_MORE_ITEMS) return true;
    if (R == ERROR_MORE_DATA && Buf.size() < 65536) {
      Buf.resize(Buf.size() * 2);
      continue;
    }
    if (R != ERROR_SUCCESS) return false;
    Names.push_back(RegNameFromWide(Buf.data(), Len));
    ++i;
  }
}

bool TWinRegKey::GetKeyNames(std::vector<std::string>& Names) { return EnumNames(FKey, false, Names); }

bool TWinRegKey::GetValueNames(std::vector<std::string>& Names) { return EnumNames(FKey, true, Names); }

bool TWinRegKey::ValueExists(const std::string& Name) {
  return RegQueryValueExW(FKey, NameToWide(Name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool TWinRegKey::ReadValue(const std::string& Name, TRegValue& Value) {
  const std::wstring W = NameToWide(Name);
  DWORD Type = 0, Size = 0;
  if (RegQueryValueExW(FKey, W.c_str(), nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS) return false;
  // The value may change between the calls: read until the data fits, and
  // keep the size of what was read, not of what was announced.
  std::string Data;
  for (int Try = 0; Try < 16; ++Try) {
    Data.resize(Size);
    DWORD Got = Size;
    BYTE Dummy = 0;
    const LONG R = RegQueryValueExW(FKey, W.c_str(), nullptr, &Type,
                                    Size ? reinterpret_cast<BYTE*>(&Data[0]) : &Dummy, &Got);
    if (R == ERROR_MORE_DATA) {
      Size = Got > Size ? Got : Size * 2;
      continue;
    }
    if (R != ERROR_SUCCESS) return false;
    Data.resize(Got);
    Value.Type = Type;
    Value.Data.swap(Data);
    return true;
  }
  return false;
}

bool TWinRegKey::WriteValue(const std::string& Name, const TRegValue& Value) {
  const size_t Size = Value.Data.size();
  if (Size > 0x7FFFFFF0u) return false;
  // For string types the registry adds a zero of its own when the data lacks
  // one and a zero follows it in memory; what follows here is never zero, so
  // the value is stored with exactly the bytes given.
  std::vector<BYTE> Buf(Size + 2, 0xFF);
  if (Size) std::memcpy(Buf.data(), Value.Data.data(), Size);
  return RegSetValueExW(FKey, NameToWide(Name).c_str(), 0, Value.Type, Buf.data(),
                        static_cast<DWORD>(Size)) == ERROR_SUCCESS;
}

bool TWinRegKey::DeleteValue(const std::string& Name) {
  return RegDeleteValueW(FKey, NameToWide(Name).c_str()) == ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TRegKey> TWinRegistry::OpenKey(const std::string& Path, bool CanCreate) {
  const std::wstring W = RegPathToWide(Path);
  if (W.empty()) return nullptr;
  HKEY H = nullptr;
  // Only the rights used through the key: a key that lets its user read and
  // write but not change its security or owner opens all the same.
  const REGSAM Access = KEY_READ | KEY_WRITE;
  const LONG R = CanCreate ? RegCreateKeyExW(RootKeyHandle(RootKey), W.c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, Access, nullptr, &H, nullptr)
                           : RegOpenKeyExW(RootKeyHandle(RootKey), W.c_str(), 0, Access, &H);
  if (R != ERROR_SUCCESS) return nullptr;
  return std::unique_ptr<TRegKey>(new TWinRegKey(H));
}

std::unique_ptr<TRegKey> TWinRegistry::OpenKeyReadOnly(const std::string& Path) {
  const std::wstring W = RegPathToWide(Path);
  if (W.empty()) return nullptr;
  HKEY H = nullptr;
  if (RegOpenKeyExW(RootKeyHandle(RootKey), W.c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS) return nullptr;
  return std::unique_ptr<TRegKey>(new TWinRegKey(H));
}

bool TWinRegistry::GetRootKeyNames(std::vector<std::string>& Names) {
  return EnumNames(RootKeyHandle(RootKey), false, Names);
}

bool TWinRegistry::KeyExists(const std::string& Path) {
  const std::wstring W = RegPathToWide(Path);
  if (W.empty()) return false;
  HKEY H = nullptr;
  const LONG R = RegOpenKeyExW(RootKeyHandle(RootKey), W.c_str(), 0, KEY_QUERY_VALUE, &H);
  if (R == ERROR_SUCCESS) RegCloseKey(H);
  return R == ERROR_SUCCESS || R == ERROR_ACCESS_DENIED;  // there, only closed to us
}

bool TWinRegistry::DeleteKey(const std::string& Path) {
  const std::wstring W = RegPathToWide(Path);
  // An empty path would name the root itself.
  return !W.empty() && RegDeleteKeyW(RootKeyHandle(RootKey), W.c_str()) == ERROR_SUCCESS;
}

bool TWinRegistry::DeleteTree(const std::string& Path) {
  const std::wstring W = RegPathToWide(Path);
  if (W.empty()) return false;
  if (RegDeleteTreeW(RootKeyHandle(RootKey), W.c_str()) != ERROR_SUCCESS) return false;
  return !KeyExists(Path) || RegDeleteKeyW(RootKeyHandle(RootKey), W.c_str()) == ERROR_SUCCESS;
}

std::unique_ptr<TRegistry> NewWinRegistry(uint32_t RootKey) {
  return std::unique_ptr<TRegistry>(new TWinRegistry(RootKey));
}
