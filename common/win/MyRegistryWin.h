// The real registry behind TRegistry, through the W functions: names are
// converted losslessly (RegNameFromUtf16), value types and data are kept
// exactly as the registry holds them.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "MyRegistry.h"

// The handle of a root key value (HKEY_CLASSES_ROOT for RegRootClasses ...).
HKEY RootKeyHandle(uint32_t RootKey);
// A key path of the program as the registry names it (no leading "\").
std::wstring RegPathToWide(const std::string& Path);
std::string RegNameFromWide(const wchar_t* P, size_t N);

class TWinRegKey : public TRegKey {
 public:
  explicit TWinRegKey(HKEY Key) : FKey(Key) {}
  ~TWinRegKey() override;
  TWinRegKey(const TWinRegKey&) = delete;
  TWinRegKey& operator=(const TWinRegKey&) = delete;

  bool GetKeyNames(std::vector<std::string>& Names) override;
  bool GetValueNames(std::vector<std::string>& Names) override;
  bool ValueExists(const std::string& Name) override;
  bool ReadValue(const std::string& Name, TRegValue& Value) override;
  bool WriteValue(const std::string& Name, const TRegValue& Value) override;
  bool DeleteValue(const std::string& Name) override;

  HKEY Handle() const { return FKey; }

 private:
  HKEY FKey;
};

class TWinRegistry : public TRegistry {
 public:
  explicit TWinRegistry(uint32_t Root) : TRegistry(Root) {}

  std::unique_ptr<TRegKey> OpenKey(const std::string& Path, bool CanCreate) override;
  std::unique_ptr<TRegKey> OpenKeyReadOnly(const std::string& Path) override;
  bool GetRootKeyNames(std::vector<std::string>& Names) override;
  bool KeyExists(const std::string& Path) override;
  bool DeleteKey(const std::string& Path) override;
  bool DeleteTree(const std::string& Path) override;
};

// The factory the Windows builds start with (RegistryFactory).
std::unique_ptr<TRegistry> NewWinRegistry(uint32_t RootKey);
