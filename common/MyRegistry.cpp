/*
 * Provides the portable registry layer: a factory for registry objects, conversion between UTF-16
 * names or string data and single-byte CP1251 text, key-path normalization, deletion of key trees
 * and of empty keys, and snapshots of a key tree kept in a TSPBuffer. The deletion and snapshot
 * routines build rooted paths with FromRoot, catch exceptions and report failure by their result.
 * A snapshot is written by SaveKeyToBuffer and put back by RestoreKeyFromBuffer, which walks the
 * records through ReadKeySnapshot with one callback per key and one per value.
 */
#include "MyRegistry.h"

#include "Cp1251.h"

#ifdef _WIN32
std::unique_ptr<TRegistry> NewWinRegistry(uint32_t RootKey);  // MyRegistryWin
TRegistryFactory RegistryFactory = NewWinRegistry;
#else
// Outside Windows the factory starts empty, so NewRegistry returns null until something sets it.
TRegistryFactory RegistryFactory;
#endif

std::unique_ptr<TRegistry> NewRegistry(uint32_t RootKey) {
  if (!RegistryFactory) return nullptr;
  return RegistryFactory(RootKey);
}

// ---------------------------------------------------------------------------
// Names and string data

static const unsigned char NameEscape = 0x98;

// An ASCII character stays as it is, and a character that round-trips through CP1251 becomes its
// byte. Anything else becomes NameEscape followed by four uppercase hex digits, so U+4E2D becomes
// 0x98 then 4E2D. A character whose byte would be NameEscape itself, or that maps to '?', is
// always escaped so that RegNameToUtf16 can tell escapes apart.
std::string RegNameFromUtf16(const char16_t* P, size_t N) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string S;
  S.reserve(N);
  for (size_t i = 0; i < N; ++i) {
    const char16_t U = P[i];
    if (U < 0x80) {
      S += static_cast<char>(U);
      continue;
    }
    const unsigned char B = UnicodeToCp1251(U);
    if (B != NameEscape && B != '?' && Cp1251ToUnicode[B] == U) {
      S += static_cast<char>(B);
      continue;
    }
    S += static_cast<char>(NameEscape);
    for (int Shift = 12; Shift >= 0; Shift -= 4) S += Hex[(U >> Shift) & 0xF];
  }
  return S;
}

static int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

std::u16string RegNameToUtf16(const std::string& S) {
  std::u16string W;
  W.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    const unsigned char B = static_cast<unsigned char>(S[i]);
    // An escape needs four more bytes, all hex digits in either case. A lone NameEscape, or one
    // followed by something that is not hex, is decoded as a plain CP1251 byte.
    if (B == NameEscape && i + 4 < S.size()) {
      int U = 0;
      int k = 1;
      for (; k <= 4; ++k) {
        const int D = HexDigit(S[i + k]);
        if (D < 0) break;
        U = U * 16 + D;
      }
      if (k > 4) {
        W += static_cast<char16_t>(U);
        i += 4;
        continue;
      }
    }
    W += Cp1251ToUnicode[B];
  }
  return W;
}

// Only REG_SZ and REG_EXPAND_SZ are taken. The data is read as UTF-16LE and cut at the first NUL
// code unit, and an odd last byte is dropped. For any other type the result is false and S is left
// empty.
bool RegValueToString(const TRegValue& V, std::string& S) {
  S.clear();
  if (V.Type != RegTypeSz && V.Type != RegTypeExpandSz) return false;
  const unsigned char* P = reinterpret_cast<const unsigned char*>(V.Data.data());
  size_t Units = V.Data.size() / 2;
  for (size_t i = 0; i < Units; ++i)
    if (P[2 * i] == 0 && P[2 * i + 1] == 0) {
      Units = i;
      break;
    }
  S = Utf16LeToCp1251(P, Units);
  return true;
}

bool TRegKey::ReadString(const std::string& Name, std::string& S) {
  S.clear();
  TRegValue V;
  // S is empty and the result false both when the value is missing and when it is not a string.
  return ReadValue(Name, V) && RegValueToString(V, S);
}

bool TRegKey::WriteString(const std::string& Name, const std::string& S) {
  const std::u16string W = Cp1251ToUtf16(S.data(), S.size());
  TRegValue V;
  V.Type = RegTypeSz;
  V.Data.reserve(2 * W.size() + 2);
  for (char16_t U : W) {
    V.Data += static_cast<char>(U & 0xFF);
    V.Data += static_cast<char>(U >> 8);
  }
  // A terminating NUL code unit of two zero bytes is added, and RegValueToString stops at it.
  V.Data.append(2, '\0');
  return WriteValue(Name, V);
}

// ---------------------------------------------------------------------------
// Paths

void NormalizeKeyPath(const std::string& S, bool LeadingSlash, std::string& Result) {
  std::string R;
  R.reserve(S.size() + 1);
  for (char C : S)
    if (C != '\\' || R.empty() || R.back() != '\\') R += C;
  if (!R.empty() && R.back() == '\\') R.pop_back();
  if (LeadingSlash && !R.empty() && R[0] != '\\') R.insert(R.begin(), '\\');
  Result.swap(R);
}

void BuildKeyPath(const std::string& Key, const std::string& Base, std::string& Result) {
  // A Key that does not start with a backslash is rooted on its own and Base is ignored. A Key
  // that starts with a backslash, or is empty, is appended to Base. For example, Key \X with Base
  // \A gives \A\X.
  if (!Key.empty() && Key[0] != '\\')
    NormalizeKeyPath("\\" + Key, true, Result);
  else
    NormalizeKeyPath(Base + "\\" + Key, true, Result);
}

void LastKeyName(const std::string& Path, std::string& Result) {
  std::string P;
  NormalizeKeyPath(Path, false, P);
  const size_t Sep = P.rfind('\\');
  Result = Sep == std::string::npos ? P : P.substr(Sep + 1);
}

void StripKeyLevels(const std::string& Path, int32_t Levels, std::string& Result) {
  if (Levels <= 0) {
    Result.clear();
    return;
  }
  std::string P;
  NormalizeKeyPath(Path, false, P);
  size_t Cut = P.size();
  for (int32_t i = 0; i < Levels; ++i) {
    // For \A\B\C with Levels 1, Cut goes from 6 to 4, which gives \A\B. When the cut reaches
    // position 0, or no separator is left, the path comes back unchanged, so \A stays \A.
    Cut = Cut == 0 ? std::string::npos : P.rfind('\\', Cut - 1);
    if (Cut == std::string::npos) break;
  }
  if (Cut != std::string::npos && Cut > 0) P.resize(Cut);
  Result.swap(P);
}

static std::string FromRoot(const std::string& Key) {
  std::string P;
  // An empty Key gives an empty path, because the lone backslash is dropped; callers check for
  // that.
  BuildKeyPath(Key, std::string(), P);
  return P;
}

// ---------------------------------------------------------------------------
// Deletion

static bool DeleteTreeAt(TRegistry& Reg, const std::string& Path) {
  // A key that is not there counts as deleted.
  if (!Reg.KeyExists(Path)) return true;
  if (Reg.DeleteTree(Path)) return true;
  // The platform could not: go depth-first ourselves, so that as much as
  // possible goes and the result names what stayed.
  std::vector<std::string> Names;
  {
    std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(Path);
    if (!K || !K->GetKeyNames(Names)) return false;
  }
  for (const std::string& N : Names)
    if (!DeleteTreeAt(Reg, Path + "\\" + N)) return false;
  // The key itself is deleted only after all its subkeys.
  return Reg.DeleteKey(Path);
}

// Paths are always taken from the root: a deletion that failed half-way
// never changes where the next one looks.
bool DeleteKeyTree(TRegistry* Reg, const std::string& Key) {
  if (!Reg) return false;
  try {
    const std::string Path = FromRoot(Key);
    // An empty path is refused, so the whole root is never deleted.
    if (Path.empty()) return false;
    return DeleteTreeAt(*Reg, Path);
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}

// Reg is used without a null check; DeleteKeyIfEmpty checks it first. Subkeys are tried from the
// last one listed back to the first. Each one is tried even after another is kept, but any kept
// subkey keeps this key too.
bool DeleteEmptyTree(TRegistry* Reg, const std::string& Path) {
  std::vector<std::string> Names;
  {
    std::unique_ptr<TRegKey> K = Reg->OpenKeyReadOnly(Path);
    if (!K || !K->GetKeyNames(Names)) return false;
  }
  bool Kept = false;
  for (size_t i = Names.size(); i-- > 0;)
    if (!DeleteEmptyTree(Reg, Path + "\\" + Names[i])) Kept = true;
  if (Kept) return false;
  std::vector<std::string> Left, Values;
  {
    // The key is opened again after its subkeys went. It is deleted only if it then shows no
    // subkeys and holds no values.
    std::unique_ptr<TRegKey> K = Reg->OpenKeyReadOnly(Path);
    if (!K) return false;
    if (!Names.empty() && (!K->GetKeyNames(Left) || !Left.empty())) return false;
    if (!K->GetValueNames(Values) || !Values.empty()) return false;
  }
  return Reg->DeleteKey(Path);
}

bool DeleteKeyIfEmpty(TRegistry* Reg, const std::string& Key) {
  if (!Reg) return false;
  try {
    const std::string Path = FromRoot(Key);
    if (Path.size() < 2) return false;
    // A key that is not there counts as success.
    if (!Reg->KeyExists(Path)) return true;
    return DeleteEmptyTree(Reg, Path);
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}

// Walks up from Path over at most Levels keys. It deletes each key that exists and holds no
// subkeys and no values, and passes over keys that are not there. It returns kcKept at the first
// key that still holds something and kcFailed when a key cannot be read or deleted. For example,
// \A\B\C with Levels 2 tries C and then B, and leaves A.
TKeyChainEnd PruneKeyChain(TRegistry& Reg, const std::string& Path, int32_t Levels) {
  try {
    std::string P = FromRoot(Path);
    for (int32_t i = 0; i < Levels && !P.empty(); ++i) {
      if (Reg.KeyExists(P)) {
        std::vector<std::string> Names, Values;
        {
          std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(P);
          if (!K || !K->GetKeyNames(Names) || !K->GetValueNames(Values)) return kcFailed;
        }
        if (!Names.empty() || !Values.empty()) return kcKept;
        if (!Reg.DeleteKey(P)) return kcFailed;
      }
      std::string Up;
      StripKeyLevels(P, 1, Up);
      // At the top key StripKeyLevels leaves the path as it is, which ends the walk with kcGone.
      if (Up == P) break;
      P.swap(Up);
    }
    return kcGone;
  } catch (...) {
    // A registry routine reports failure by its result.
    return kcFailed;
  }
}

bool DeleteKeyChainIfEmpty(TRegistry* Reg, const std::string& Path, int32_t Levels) {
  // True only when every key of the chain is gone or was never there.
  return Reg && PruneKeyChain(*Reg, Path, Levels) == kcGone;
}

// ---------------------------------------------------------------------------
// Snapshots
//
// One snapshot: RootPath (long string), KeyCount (4 bytes), then KeyCount key
// records in pre-order. Key record: Name (short string, empty for the saved
// key), Level (2 bytes), ValueCount (4 bytes), the value records. Value
// record: Name (short string), Type (4 bytes), Data (long string).
// The records are gathered first, so the count always matches them and a
// failed snapshot adds nothing to the buffer.

static const int32_t SnapshotBlockSize = 10240;

// Reg, or one of our own on HKEY_CURRENT_USER; a RootKey other than 0 is set.
static TRegistry* TakeRegistry(TRegistry* Reg, uint32_t RootKey, std::unique_ptr<TRegistry>& Own) {
  // Own keeps a registry that was made here alive for the caller's scope. A RootKey other than 0
  // also changes the root of a registry passed in by the caller.
  if (!Reg) {
    Own = NewRegistry(RegRootCurrentUser);
    Reg = Own.get();
  }
  if (Reg && RootKey) Reg->RootKey = RootKey;
  return Reg;
}

static bool SaveKeyRecords(TRegistry& Reg, const std::string& Path, const std::string& Name, uint32_t Level,
                           TSPBuffer& Out, uint32_t& Count) {
  // Level is written in two bytes, and names are limited to the same 65535.
  if (Name.size() > 65535 || Level > 65535) return false;
  std::vector<std::string> Keys, Values;
  {
    std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(Path);
    if (!K || !K->GetValueNames(Values) || !K->GetKeyNames(Keys)) return false;
    Out.WriteShortStr(Name);
    Out.WriteWord(static_cast<uint16_t>(Level));
    Out.WriteDWord(static_cast<uint32_t>(Values.size()));
    TRegValue V;
    // Values are written in reverse of the order in which they were listed.
    for (size_t i = Values.size(); i-- > 0;) {
      if (Values[i].size() > 65535 || !K->ReadValue(Values[i], V)) return false;
      Out.WriteShortStr(Values[i]);
      Out.WriteDWord(V.Type);
      Out.WriteLongStr(V.Data);
    }
  }
  // Count grows only after the whole record is written. The key is closed before its subkeys are
  // visited, so only one key is open at any time.
  ++Count;
  for (const std::string& N : Keys)
    if (!SaveKeyRecords(Reg, Path + "\\" + N, N, Level + 1, Out, Count)) return false;
  return true;
}

bool SaveKeyToBuffer(std::unique_ptr<TSPBuffer>& Buf, const std::string& RootPath, TRegistry* Reg,
                     uint32_t RootKey) {
  try {
    if (!Buf) Buf.reset(new TSPBuffer(SnapshotBlockSize));
    // A buffer in read mode is refused.
    if (Buf->ReadMode()) return false;
    std::unique_ptr<TRegistry> Own;
    Reg = TakeRegistry(Reg, RootKey, Own);
    if (!Reg) return false;
    std::string Path;
    NormalizeKeyPath(RootPath, true, Path);
    if (Path.empty()) return false;
    TSPBuffer Records(SnapshotBlockSize);
    uint32_t Count = 0;
    if (!SaveKeyRecords(*Reg, Path, std::string(), 0, Records, Count)) return false;
    // RootPath is stored as given, not normalized.
    Buf->WriteLongStr(RootPath);
    Buf->WriteDWord(Count);
    Buf->WriteBuf(Records.Data(), Records.Pos());
    return true;
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}

bool ReadKeySnapshot(TSPBuffer& Buf, const std::string& Path, const TSnapKeyFn& OnKey,
                     const TSnapValueFn& OnValue) {
  std::string SavedRoot;
  uint32_t KeyCount;
  if (!Buf.ReadLongStr(SavedRoot) || !Buf.ReadDWord(KeyCount)) return false;
  // An empty Path gives the saved root. A Path starting with two backslashes gives a subkey named
  // like the saved root's last key, so saved \Software\X with Path \\Backup is restored to
  // \Backup\X. Any other Path replaces the saved root.
  const bool Under = Path.size() >= 2 && Path[0] == '\\' && Path[1] == '\\';
  const std::string Base = Path.empty() ? SavedRoot : Under ? Path.substr(1) : Path;

  std::vector<std::string> Paths;  // the key path at each level so far
  std::string Name, Target;
  TRegValue V;
  for (uint32_t i = 0; i < KeyCount; ++i) {
    uint16_t Level;
    uint32_t ValueCount;
    if (!Buf.ReadShortStr(Name) || !Buf.ReadWord(Level) || !Buf.ReadDWord(ValueCount)) return false;
    // The stream is ours: anything but the saved key first and then keys
    // at most one level deeper than the one before is damage.
    if (Name.find('\\') != std::string::npos) return false;
    if (i == 0) {
      if (Level != 0 || !Name.empty()) return false;
      if (Under) {
        LastKeyName(SavedRoot, Name);
        NormalizeKeyPath(Base + "\\" + Name, true, Target);
      } else {
        NormalizeKeyPath(Base, true, Target);
      }
    } else {
      if (Level == 0 || Level > Paths.size() || Name.empty()) return false;
      // Paths[L] holds the latest key at level L. Cutting the list to Level drops deeper entries,
      // so back() is the parent.
      Paths.resize(Level);
      NormalizeKeyPath(Paths.back() + "\\" + Name, true, Target);
    }
    if (Target.empty()) return false;
    Paths.push_back(Target);
    // A false callback or a short read stops the walk; the callbacks already made stay done.
    if (!OnKey(Target)) return false;
    for (uint32_t j = 0; j < ValueCount; ++j) {
      if (!Buf.ReadShortStr(Name) || !Buf.ReadDWord(V.Type) || !Buf.ReadLongStr(V.Data)) return false;
      if (!OnValue(Name, V)) return false;
    }
  }
  return true;
}

bool RestoreKeyFromBuffer(TSPBuffer* Buf, const std::string& Path, bool Overwrite, TRegistry* Reg,
                          uint32_t RootKey) {
  if (!Buf || !Buf->ReadMode()) return false;
  try {
    std::unique_ptr<TRegistry> Own;
    Reg = TakeRegistry(Reg, RootKey, Own);
    if (!Reg) return false;
    std::unique_ptr<TRegKey> K;
    return ReadKeySnapshot(
        *Buf, Path,
        [&](const std::string& KeyPath) {
          // Keys are created as needed. K always holds the key of the latest OnKey, and the values
          // that follow are written into it.
          K = Reg->OpenKey(KeyPath, true);
          return K != nullptr;
        },
        [&](const std::string& Name, const TRegValue& V) {
          // Without Overwrite an existing value is kept and counts as success. The type and bytes
          // are written exactly as saved.
          return (!Overwrite && K->ValueExists(Name)) || K->WriteValue(Name, V);
        });
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}
