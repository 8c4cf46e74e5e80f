// Registry key trees: key paths, deletion, pruning, and snapshots of a key
// with everything below it into a TSPBuffer and back.
//
// The registry is reached through TRegistry, an abstract registry object:
// Windows has its implementation in MyRegistryWin, tests an in-memory one.
// Names and string data are Windows-1251 bytes; value data is raw, as the
// registry's W functions hold it (strings as UTF-16LE with their zero).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SP_SaveloadBuf.h"

// Root keys, with the values of the Win32 handles.
const uint32_t RegRootClasses = 0x80000000u;
const uint32_t RegRootCurrentUser = 0x80000001u;
const uint32_t RegRootLocalMachine = 0x80000002u;

// Value types; any other 32-bit type is kept as it is.
const uint32_t RegTypeNone = 0;
const uint32_t RegTypeSz = 1;
const uint32_t RegTypeExpandSz = 2;
const uint32_t RegTypeBinary = 3;
const uint32_t RegTypeDword = 4;
const uint32_t RegTypeMultiSz = 7;

struct TRegValue {
  uint32_t Type = RegTypeNone;
  std::string Data;  // raw bytes
};

// A REG_SZ or REG_EXPAND_SZ value up to its first zero, in Windows-1251
// ('?' for characters the page lacks); False, with S empty, for any other type.
bool RegValueToString(const TRegValue& V, std::string& S);

// An open key; closed when destroyed. An empty name is the default value.
class TRegKey {
 public:
  virtual ~TRegKey() = default;
  virtual bool GetKeyNames(std::vector<std::string>& Names) = 0;
  virtual bool GetValueNames(std::vector<std::string>& Names) = 0;
  virtual bool ValueExists(const std::string& Name) = 0;
  // False when the value is missing or cannot be read.
  virtual bool ReadValue(const std::string& Name, TRegValue& Value) = 0;
  virtual bool WriteValue(const std::string& Name, const TRegValue& Value) = 0;
  virtual bool DeleteValue(const std::string& Name) = 0;

  // A REG_SZ or REG_EXPAND_SZ value up to its first zero, in Windows-1251
  // ('?' for characters the page lacks). False, with S empty, when the value
  // is missing, unreadable or of another type.
  bool ReadString(const std::string& Name, std::string& S);
  bool WriteString(const std::string& Name, const std::string& S);  // REG_SZ
};

// A registry object: a root key and the keys below it. Paths are taken from
// the root, with or without a leading "\"; an empty path names no key.
class TRegistry {
 public:
  uint32_t RootKey;

  explicit TRegistry(uint32_t Root) : RootKey(Root) {}
  virtual ~TRegistry() = default;

  // For reading and writing (never more: a key may grant no other right);
  // none when the key cannot be opened (or created).
  virtual std::unique_ptr<TRegKey> OpenKey(const std::string& Path, bool CanCreate) = 0;
  virtual std::unique_ptr<TRegKey> OpenKeyReadOnly(const std::string& Path) = 0;
  // The names of the keys right below the root; False when they cannot be listed.
  virtual bool GetRootKeyNames(std::vector<std::string>& Names) {
    Names.clear();
    return false;
  }
  virtual bool KeyExists(const std::string& Path) = 0;
  // The key alone: fails while it has subkeys.
  virtual bool DeleteKey(const std::string& Path) = 0;
  // The key with everything below it.
  virtual bool DeleteTree(const std::string& Path) = 0;
};

// Makes the registry objects of routines that are given none. Windows builds
// start with the real registry; elsewhere it is unset until a test sets it.
typedef std::function<std::unique_ptr<TRegistry>(uint32_t RootKey)> TRegistryFactory;
extern TRegistryFactory RegistryFactory;
std::unique_ptr<TRegistry> NewRegistry(uint32_t RootKey);  // none when unset

// Registry names are UTF-16. A unit that Windows-1251 lacks, and the byte
// 0x98 (a hole in the page) itself, is written as 0x98 and four upper-case
// hex digits, so a name read from the registry opens the same key again.
std::string RegNameFromUtf16(const char16_t* P, size_t N);
std::u16string RegNameToUtf16(const std::string& S);

// Path routines.
void NormalizeKeyPath(const std::string& S, bool LeadingSlash, std::string& Result);
// Key without a leading "\" is taken from the root, with one below Base.
void BuildKeyPath(const std::string& Key, const std::string& Base, std::string& Result);
void LastKeyName(const std::string& Path, std::string& Result);
void StripKeyLevels(const std::string& Path, int32_t Levels, std::string& Result);

// Deletes Key with everything below it; True when it is gone.
bool DeleteKeyTree(TRegistry* Reg, const std::string& Key);
// Deletes, bottom up, every key of the tree of Key that has no value in
// itself or below it; True when Key itself went.
bool DeleteKeyIfEmpty(TRegistry* Reg, const std::string& Key);
bool DeleteEmptyTree(TRegistry* Reg, const std::string& Path);
// Deletes Path and then up to Levels - 1 keys above it, each only while it
// has no values and no subkeys (a missing key counts as gone); keys beside
// the chain are never looked at. True when the whole chain is gone.
bool DeleteKeyChainIfEmpty(TRegistry* Reg, const std::string& Path, int32_t Levels);
// The same walk, telling how it ended: the whole chain gone, stopped at a
// key that holds something, or at one that could not be read or deleted.
enum TKeyChainEnd { kcGone, kcKept, kcFailed };
TKeyChainEnd PruneKeyChain(TRegistry& Reg, const std::string& Path, int32_t Levels);

// Appends one snapshot of RootPath (the key, its values and every key below
// it) to Buf, creating Buf (block 10240) when there is none. False, with
// nothing appended, when any key or value cannot be read in full. With no
// Reg the routine uses its own on HKEY_CURRENT_USER; a RootKey other than 0
// becomes Reg's root.
bool SaveKeyToBuffer(std::unique_ptr<TSPBuffer>& Buf, const std::string& RootPath, TRegistry* Reg,
                     uint32_t RootKey);
// Reads the next snapshot of Buf (rewound) and recreates it: at Path, at its
// own path when Path is empty, or below Path[1..] under its own name when
// Path starts with "\\" ("\\" alone: below the root). With Overwrite values
// of the same name are replaced, else kept. False at the first key or value
// that cannot be made (what was made stays) and for a damaged stream.
bool RestoreKeyFromBuffer(TSPBuffer* Buf, const std::string& Path, bool Overwrite, TRegistry* Reg,
                          uint32_t RootKey);
// Reads the next snapshot of Buf: OnKey gets each key's path, placed as
// RestoreKeyFromBuffer places it, and then OnValue each of its values. False
// for a damaged stream and as soon as a callback returns False.
typedef std::function<bool(const std::string& KeyPath)> TSnapKeyFn;
typedef std::function<bool(const std::string& Name, const TRegValue& Value)> TSnapValueFn;
bool ReadKeySnapshot(TSPBuffer& Buf, const std::string& Path, const TSnapKeyFn& OnKey,
                     const TSnapValueFn& OnValue);
