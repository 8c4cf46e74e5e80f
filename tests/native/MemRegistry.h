// An in-memory registry for tests: several roots, names compared without
// regard to letter case, keys and values listed in creation order, and any
// operation can be made to fail.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MyRegistry.h"

// The operations a FailIf hook can be asked about; each store operation below consults it under
// one of these kinds before touching the tree.
enum TMemRegOp {
  mroOpen,    // opening an existing key
  mroCreate,  // creating a missing key
  mroEnumKeys,
  mroEnumValues,
  mroRead,
  mroWrite,
  mroDeleteValue,
  mroDeleteKey,
  mroDeleteTree,
};

// Holds one tree per root number, creating a root's node the first time that number is used, so
// the empty path always finds a node.
class TMemRegistryStore {
 public:
  // One key: its name as first given, its values in creation order, and its subkeys in creation
  // order.
  struct TNode {
    std::string Name;
    std::vector<std::pair<std::string, TRegValue>> Values;
    // Slots index Values, so any erase that shifts Values must rebuild this map.
    std::unordered_map<std::string, size_t> ValueIndex;  // folded name -> slot
    // Subkeys are owned here, so erasing an entry frees its whole subtree.
    std::vector<std::unique_ptr<TNode>> Keys;
  };

  // True makes the operation fail. Path has a leading "\" and no trailing
  // one; Name is the value's name (empty for key operations).
  std::function<bool(TMemRegOp Op, uint32_t Root, const std::string& Path, const std::string& Name)> FailIf;

  // Folds a byte at a time: bytes A to Z and 0xC0 to 0xDF move up by 0x20, and 0xA8 becomes 0xB8;
  // so "Key" and "KEY" both fold to "key".
  static std::string Fold(const std::string& S) {
    std::string F(S);
    for (char& C : F) {
      unsigned char B = static_cast<unsigned char>(C);
      if ((B >= 'A' && B <= 'Z') || (B >= 0xC0 && B <= 0xDF))
        B += 0x20;
      else if (B == 0xA8)
        B = 0xB8;
      C = static_cast<char>(B);
    }
    return F;
  }

  // Empty segments are dropped, so "\A\\B\" gives {"A","B"} and "" gives no parts.
  static std::vector<std::string> Split(const std::string& Path) {
    std::vector<std::string> Parts;
    std::string Cur;
    for (char C : Path) {
      if (C == '\\') {
        if (!Cur.empty()) Parts.push_back(Cur);
        Cur.clear();
      } else {
        Cur += C;
      }
    }
    if (!Cur.empty()) Parts.push_back(Cur);
    return Parts;
  }

  // With no hook set, nothing fails.
  bool Fails(TMemRegOp Op, uint32_t Root, const std::string& Path, const std::string& Name = "") {
    return FailIf && FailIf(Op, Root, Path, Name);
  }

  // Walks Path from the root node; no break on a match, so with two equal folded names the last
  // one wins, though Make never creates such a pair.
  TNode* Find(uint32_t Root, const std::string& Path) {
    TNode* N = &Roots[Root];
    for (const std::string& Part : Split(Path)) {
      TNode* Next = nullptr;
      for (auto& K : N->Keys)
        if (Fold(K->Name) == Fold(Part)) Next = K.get();
      if (!Next) return nullptr;
      N = Next;
    }
    return N;
  }

  // Like Find, but a missing step is appended under the spelling Part has here, so later lookups
  // keep that first spelling.
  TNode* Make(uint32_t Root, const std::string& Path) {
    TNode* N = &Roots[Root];
    for (const std::string& Part : Split(Path)) {
      TNode* Next = nullptr;
      for (auto& K : N->Keys)
        if (Fold(K->Name) == Fold(Part)) Next = K.get();
      if (!Next) {
        N->Keys.emplace_back(new TNode);
        Next = N->Keys.back().get();
        Next->Name = Part;
      }
      N = Next;
    }
    return N;
  }

  // The root itself cannot be removed, since an empty path gives no last part. The parent path is
  // rebuilt with a leading "\" so Find sees the same form.
  bool Remove(uint32_t Root, const std::string& Path) {
    std::vector<std::string> Parts = Split(Path);
    if (Parts.empty()) return false;
    const std::string Last = Parts.back();
    Parts.pop_back();
    std::string Parent;
    for (const std::string& P : Parts) Parent += "\\" + P;
    TNode* N = Find(Root, Parent);
    if (!N) return false;
    for (size_t i = 0; i < N->Keys.size(); ++i)
      if (Fold(N->Keys[i]->Name) == Fold(Last)) {
        N->Keys.erase(N->Keys.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }

  static TRegValue* FindValue(TNode* N, const std::string& Name) {
    auto It = N->ValueIndex.find(Fold(Name));
    // Hands back a pointer into Values, valid only until Values next grows or shrinks.
    return It == N->ValueIndex.end() ? nullptr : &N->Values[It->second].second;
  }

  // An existing value is overwritten in place and keeps its first spelling and position; a new one
  // goes to the end.
  static void PutValue(TNode* N, const std::string& Name, const TRegValue& V) {
    if (TRegValue* Old = FindValue(N, Name)) {
      *Old = V;
      return;
    }
    N->ValueIndex[Fold(Name)] = N->Values.size();
    N->Values.emplace_back(Name, V);
  }

  // The name must exist, since the iterator is used unchecked; callers check with FindValue first.
  static void EraseValue(TNode* N, const std::string& Name) {
    auto It = N->ValueIndex.find(Fold(Name));
    N->Values.erase(N->Values.begin() + static_cast<std::ptrdiff_t>(It->second));
    N->ValueIndex.clear();
    // Every slot after the erased one moved down by one, hence the full rebuild.
    for (size_t i = 0; i < N->Values.size(); ++i) N->ValueIndex[Fold(N->Values[i].first)] = i;
  }

  // Seeding and looking, for the tests themselves.
  void Set(uint32_t Root, const std::string& Path, const std::string& Name, uint32_t Type,
           const std::string& Data) {
    TRegValue V;
    V.Type = Type;
    V.Data = Data;
    PutValue(Make(Root, Path), Name, V);
  }
  void SetString(uint32_t Root, const std::string& Path, const std::string& Name, const std::string& S);
  bool Exists(uint32_t Root, const std::string& Path) { return Find(Root, Path) != nullptr; }
  // Reads without consulting FailIf, so tests can inspect state that the hook would hide.
  bool Get(uint32_t Root, const std::string& Path, const std::string& Name, TRegValue& V) {
    TNode* N = Find(Root, Path);
    TRegValue* P = N ? FindValue(N, Name) : nullptr;
    if (P) V = *P;
    return P != nullptr;
  }

  // The tree of Path as text, keys and values sorted by folded name, paths
  // relative to Path: equal dumps mean equal trees. Empty when missing.
  std::string Dump(uint32_t Root, const std::string& Path) {
    TNode* N = Find(Root, Path);
    std::string Out;
    if (N) DumpNode(*N, "", Out);
    return Out;
  }

  TRegistryFactory Factory();

 private:
  std::map<uint32_t, TNode> Roots;

  static void DumpNode(TNode& N, const std::string& Rel, std::string& Out) {
    // Each node writes a header, then its values as the quoted name, the type in eight hex digits
    // and the data bytes in two hex digits each; type 1 with data "A" gives "x" 00000001 41.
    Out += "[" + Rel + "]\n";
    std::map<std::string, const std::pair<std::string, TRegValue>*> Vals;
    for (const auto& V : N.Values) Vals[Fold(V.first)] = &V;
    char Tmp[16];
    for (const auto& V : Vals) {
      std::snprintf(Tmp, sizeof Tmp, "%08X", static_cast<unsigned>(V.second->second.Type));
      Out += "  \"" + V.second->first + "\" " + Tmp + " ";
      for (unsigned char B : V.second->second.Data) {
        std::snprintf(Tmp, sizeof Tmp, "%02X", B);
        Out += Tmp;
      }
      Out += "\n";
    }
    std::map<std::string, TNode*> Subs;
    for (auto& K : N.Keys) Subs[Fold(K->Name)] = K.get();
    // Subkeys recurse in folded order, so the creation order does not change the dump.
    for (auto& K : Subs) DumpNode(*K.second, Rel + "\\" + K.second->Name, Out);
  }
};

// Keeps the root and path, not a node pointer; each call finds the node again, so a key deleted
// after opening makes later calls fail.
class TMemRegKey : public TRegKey {
 public:
  TMemRegKey(TMemRegistryStore& S, uint32_t Root, const std::string& Path, bool ReadOnly)
      : FStore(S), FRoot(Root), FPath(Path), FReadOnly(ReadOnly) {}

  bool GetKeyNames(std::vector<std::string>& Names) override {
    Names.clear();
    TMemRegistryStore::TNode* N = Node(mroEnumKeys);
    if (!N) return false;
    for (auto& K : N->Keys) Names.push_back(K->Name);
    return true;
  }
  bool GetValueNames(std::vector<std::string>& Names) override {
    Names.clear();
    TMemRegistryStore::TNode* N = Node(mroEnumValues);
    if (!N) return false;
    for (auto& V : N->Values) Names.push_back(V.first);
    return true;
  }
  // Unlike the other calls, this one never consults FailIf.
  bool ValueExists(const std::string& Name) override {
    TMemRegistryStore::TNode* N = FStore.Find(FRoot, FPath);
    return N && TMemRegistryStore::FindValue(N, Name);
  }
  bool ReadValue(const std::string& Name, TRegValue& Value) override {
    TMemRegistryStore::TNode* N = Node(mroRead, Name);
    TRegValue* V = N ? TMemRegistryStore::FindValue(N, Name) : nullptr;
    if (V) Value = *V;
    return V != nullptr;
  }
  bool WriteValue(const std::string& Name, const TRegValue& Value) override {
    // A read-only key refuses before the hook is asked, so FailIf never sees mroWrite for it.
    TMemRegistryStore::TNode* N = FReadOnly ? nullptr : Node(mroWrite, Name);
    if (N) TMemRegistryStore::PutValue(N, Name, Value);
    return N != nullptr;
  }
  bool DeleteValue(const std::string& Name) override {
    // A missing value is a failure, not a silent success.
    TMemRegistryStore::TNode* N = FReadOnly ? nullptr : Node(mroDeleteValue, Name);
    if (!N || !TMemRegistryStore::FindValue(N, Name)) return false;
    TMemRegistryStore::EraseValue(N, Name);
    return true;
  }

 private:
  TMemRegistryStore& FStore;
  uint32_t FRoot;
  std::string FPath;
  bool FReadOnly;

  // The key may have been deleted since it was opened.
  TMemRegistryStore::TNode* Node(TMemRegOp Op, const std::string& Name = "") {
    if (FStore.Fails(Op, FRoot, FPath, Name)) return nullptr;
    return FStore.Find(FRoot, FPath);
  }
};

class TMemRegistry : public TRegistry {
 public:
  TMemRegistry(TMemRegistryStore& S, uint32_t Root) : TRegistry(Root), FStore(S) {}

  std::unique_ptr<TRegKey> OpenKey(const std::string& Path, bool CanCreate) override {
    return Open(Path, CanCreate, false);
  }
  std::unique_ptr<TRegKey> OpenKeyReadOnly(const std::string& Path) override {
    return Open(Path, false, true);
  }
  bool GetRootKeyNames(std::vector<std::string>& Names) override {
    Names.clear();
    // Find on the empty path never returns null, because the root node is created on demand.
    if (FStore.Fails(mroEnumKeys, RootKey, "")) return false;
    for (auto& K : FStore.Find(RootKey, "")->Keys) Names.push_back(K->Name);
    return true;
  }
  bool KeyExists(const std::string& Path) override {
    // An empty normalized path means the path was not accepted, so it counts as absent.
    const std::string P = Norm(Path);
    return !P.empty() && FStore.Exists(RootKey, P);
  }
  bool DeleteKey(const std::string& Path) override {
    const std::string P = Norm(Path);
    if (P.empty() || FStore.Fails(mroDeleteKey, RootKey, P)) return false;
    TMemRegistryStore::TNode* N = FStore.Find(RootKey, P);
    // Only a key without subkeys may go; values do not block it.
    return N && N->Keys.empty() && FStore.Remove(RootKey, P);
  }
  bool DeleteTree(const std::string& Path) override {
    const std::string P = Norm(Path);
    if (P.empty() || FStore.Fails(mroDeleteTree, RootKey, P)) return false;
    // Removes the key with everything under it.
    return FStore.Remove(RootKey, P);
  }

 private:
  TMemRegistryStore& FStore;

  static std::string Norm(const std::string& Path) {
    std::string P;
    NormalizeKeyPath(Path, true, P);
    return P;
  }

  // A missing key is created only when CanCreate is set and mroCreate does not fail; an existing
  // key is checked against mroOpen instead. So a single call asks the hook about one kind only.
  std::unique_ptr<TRegKey> Open(const std::string& Path, bool CanCreate, bool ReadOnly) {
    const std::string P = Norm(Path);
    if (P.empty()) return nullptr;
    if (!FStore.Exists(RootKey, P)) {
      if (!CanCreate || FStore.Fails(mroCreate, RootKey, P)) return nullptr;
      FStore.Make(RootKey, P);
    } else if (FStore.Fails(mroOpen, RootKey, P)) {
      return nullptr;
    }
    return std::unique_ptr<TRegKey>(new TMemRegKey(FStore, RootKey, P, ReadOnly));
  }
};

inline void TMemRegistryStore::SetString(uint32_t Root, const std::string& Path, const std::string& Name,
                                         const std::string& S) {
  // Goes through the registry classes, so the stored bytes are whatever TRegKey::WriteString makes
  // of S, and FailIf applies here too.
  TMemRegistry Reg(*this, Root);
  std::unique_ptr<TRegKey> K = Reg.OpenKey(Path, true);
  K->WriteString(Name, S);
}

inline TRegistryFactory TMemRegistryStore::Factory() {
  // The lambda keeps this store by address, so the store must outlive every factory and registry
  // made from it.
  return [this](uint32_t Root) { return std::unique_ptr<TRegistry>(new TMemRegistry(*this, Root)); };
}
