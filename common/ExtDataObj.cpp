#include "ExtDataObj.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"

#include <cstring>

// ---------------------------------------------------------------------------
// Items

bool TExtDataItem::IsNoAssocExt(const std::string& Ext) {
  return PosText("." + Ext + ".", NoAssocExts, 1) > 0;
}

bool TExtDataItem::IsTxtExt(const std::string& Ext) { return PosText("." + Ext + ".", TxtExts, 1) > 0; }

void TExtDataItem::SetFromCommand(const std::string& Command) {
  IsOurs = SameTextFast(Command, ProgExeName);  // any folder: the file name decides
  if (IsOurs) {
    CanAssoc = true;
    NotTxt = true;
    HasOther = false;
  } else {
    HasOther = !Command.empty();
    CanAssoc = !IsNoAssocExt(Ext);
    NotTxt = !IsTxtExt(Ext);
  }
}

void TExtDataItem::Refresh(int32_t Mode) {
  std::string Command;
  Unread = false;
  Stale = false;
  if (Mode > 0)
    Command = ProgExeName;
  else if (Mode == 0 && FOwner && FOwner->ReadOpenCommand)
    Unread = !FOwner->ReadOpenCommand(Ext, Command);
  SetFromCommand(Command);
}

// ---------------------------------------------------------------------------
// The list

TExtData::~TExtData() { Clear(); }

void TExtData::Clear() {
  for (size_t i = Items.size(); i-- > 0;) delete Items[i];
  Items.clear();
}

TExtDataItem* TExtData::GetItem(int32_t Index) const {
  return Index >= 0 && Index < Count() ? Items[static_cast<size_t>(Index)] : nullptr;
}

int32_t TExtData::IndexOfExt(const std::string& Ext) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (Items[static_cast<size_t>(i)] && SameTextFast(Items[static_cast<size_t>(i)]->Ext, Ext)) return i;
  return -1;
}

TExtDataItem* TExtData::FindExt(const std::string& Ext) const { return GetItem(IndexOfExt(Ext)); }

int32_t TExtData::IndexOfItem(const TExtDataItem* Item) const {
  if (!Item) return -1;
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (Items[static_cast<size_t>(i)] == Item) return i;
  return -1;
}

static std::string MaskOf(const std::string& Ext) { return "*." + Ext; }

TExtDataItem* TExtData::NewItem(const std::string& Ext) {
  std::unique_ptr<TExtDataItem> Item(new TExtDataItem);
  Item->Ext = Ext;
  Item->FOwner = this;
  Items.push_back(Item.get());
  Modified = true;
  return Item.release();
}

static void AppendMask(std::string& T, const std::string& Ext) {
  if (!T.empty()) T += ';';
  T += MaskOf(Ext);
}

TExtDataItem* TExtData::AddExt(const std::string& Ext) {
  TExtDataItem* P = NewItem(Ext);
  if (ListView) {
    ListView->Add(P);
  } else if (Edit) {
    std::string T = Edit->GetText();
    AppendMask(T, Ext);
    Edit->SetText(T);
  }
  return P;
}

void TExtData::RefreshItem(TExtDataItem* Item) {
  if (Item) Item->Refresh(0);
}

void TExtData::RefreshAll() {
  if (ListView) ListView->BeginUpdate();
  std::string T;
  for (size_t i = Items.size(); i-- > 0;) {
    if (!Items[i]) continue;
    Items[i]->Refresh(0);
    if (Edit) AppendMask(T, Items[i]->Ext);
  }
  if (Edit) Edit->SetText(T);  // once: a long list must not be rewritten per item
  if (ListView) ListView->EndUpdate();
}

void TExtData::RefreshStale() {
  for (TExtDataItem* It : Items)
    if (It && It->Stale) It->Refresh(0);
}

void TExtData::Pack() { Items.erase(std::remove(Items.begin(), Items.end(), nullptr), Items.end()); }

// ---------------------------------------------------------------------------
// The stored form

void TExtData::NextExt(const std::string& S, int32_t& Pos, std::string& Ext) {
  Ext.clear();
  const int32_t Len = static_cast<int32_t>(S.size());
  if (Pos < 0 || Len <= Pos) return;
  size_t From = static_cast<size_t>(Pos);  // 0-based index of the character after Pos
  while (From < S.size() && S[From] == '.') ++From;
  const size_t Dot = S.find('.', From);
  if (Dot != std::string::npos) {
    Ext = S.substr(From, Dot - From);
    Pos = static_cast<int32_t>(Dot) + 1;  // 1-based position of that dot
  } else if (From < S.size()) {
    Ext = S.substr(From);
    Pos = Len;
  }
}

// A name that would break a dialog mask or a key path, or match other
// files as a mask ("?" is also what a character outside the code page
// became), cannot be an extension: the stored list and the uninstaller's
// masks refuse the same names.
bool TExtData::IsGoodExt(const std::string& Ext) {
  if (Ext.empty()) return false;
  for (unsigned char C : Ext)
    if (C <= 32 || C == '|' || std::strchr(BadExtChars, C)) return false;
  return true;
}

// A byte as its small letter, so that names differing in case compare equal.
static unsigned char SmallByte(unsigned char C) {
  const unsigned char O = CaseTable.size() == 256 ? static_cast<unsigned char>(CaseTable[C]) : C;
  return O > C ? O : C;  // in Windows-1251 the small letter is the higher byte of a pair
}

static std::string FoldExt(const std::string& Ext) {
  std::string F(Ext);
  for (char& C : F) C = static_cast<char>(SmallByte(static_cast<unsigned char>(C)));
  return F;
}

void TExtData::SetExtList(const std::string& S) {
  if (ListView) {
    ListView->BeginUpdate();
    ListView->Clear();
  } else if (Edit) {
    Edit->SetText(std::string());
  } else {
    Modified = false;
    return;
  }
  bool Skipped = false;
  int32_t Pos = 0;
  std::string Ext, Text;
  std::unordered_set<std::string> Seen;
  for (const TExtDataItem* It : Items)
    if (It) Seen.insert(FoldExt(It->Ext));
  for (NextExt(S, Pos, Ext); !Ext.empty(); NextExt(S, Pos, Ext)) {
    if (!IsGoodExt(Ext) || !Seen.insert(FoldExt(Ext)).second) {
      Skipped = true;  // the cleaned list is written back when the options close
      continue;
    }
    TExtDataItem* It = NewItem(Ext);
    if (ListView)
      ListView->Add(It);
    else
      AppendMask(Text, Ext);
    if (ReadOnLoad)
      RefreshItem(It);
    else
      It->Stale = true;
  }
  if (ListView) {
    ListView->Sort();
    ListView->EndUpdate();
  } else {
    Edit->SetText(Text);  // once: re-reading the text per item made long lists crawl
  }
  Modified = Skipped;
}

// Case-insensitive order: each byte compared as its small letter.
static bool LessText(const std::string& A, const std::string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return SmallByte(static_cast<unsigned char>(X)) < SmallByte(static_cast<unsigned char>(Y));
  });
}

bool TExtData::GetExtList(bool OnlyOurs, std::string& S) const {
  S.clear();
  try {
    // From the last item to the first: of names equal but for case, the last
    // item's spelling is kept.
    std::vector<std::string> Sorted;
    for (size_t i = Items.size(); i-- > 0;) {
      const TExtDataItem* It = Items[i];
      if (It && (!OnlyOurs || It->IsOurs)) Sorted.push_back(It->Ext);
    }
    std::stable_sort(Sorted.begin(), Sorted.end(), LessText);
    Sorted.erase(std::unique(Sorted.begin(), Sorted.end(),
                             [](const std::string& A, const std::string& B) { return SameTextFast(A, B); }),
                 Sorted.end());
    std::string L;
    for (const std::string& E : Sorted) {
      if (!L.empty()) L += '.';
      L += E;
    }
    S.swap(L);
    return true;
  } catch (...) {
    // A list cut short must never pass for the whole one: S stays empty and the result tells.
    return false;
  }
}

static const char ExtDataValue[] = "ExtDataStr";
static const char ExtIconValue[] = "ExtIconFile";

bool TExtData::LoadFromRegistry() {
  bool Ok = true;
  std::string List;
  try {
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    if (!Reg) {
      Ok = false;
    } else if (Reg->KeyExists(ProgRegKey)) {
      std::unique_ptr<TRegKey> K = Reg->OpenKeyReadOnly(ProgRegKey);
      std::string Icon;
      if (!K) {
        Ok = false;
      } else if (!K->ValueExists(ExtIconValue)) {
        IconFile.clear();
      } else if (K->ReadString(ExtIconValue, Icon)) {
        IconFile = Icon;
      } else {
        Ok = false;
      }
      if (Ok && K->ValueExists(ExtDataValue) && !K->ReadString(ExtDataValue, List)) Ok = false;
    }
  } catch (...) {
    // Told by the result and FListRead: the default list stands, and no backup is cleared by it.
    Ok = false;
  }
  if (!Ok) List.clear();
  SetExtList(List.empty() ? std::string(DefaultExts) : List);
  FListRead = Ok;
  return Ok;
}

bool TExtData::SaveToRegistry() {
  try {
    std::string S;
    if (!GetExtList(false, S)) return false;  // the stored list stays as it was
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    std::unique_ptr<TRegKey> K = Reg ? Reg->OpenKey(ProgRegKey, true) : nullptr;
    if (!K || !K->WriteString(ExtDataValue, S) || !K->WriteString(ExtIconValue, IconFile)) return false;
    Modified = false;
    return true;
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}

bool TExtData::AddShellOurs() {
  if (!ReadOpenCommand) return true;
  bool Ok = true;
  try {
    std::vector<std::string> Names, Unread;
    {
      std::unique_ptr<TRegistry> Reg = NewRegistry(static_cast<uint32_t>(BackupRootKey));
      if (!Reg) return false;
      if (Reg->KeyExists(LastExtRegKey)) {
        std::unique_ptr<TRegKey> K = Reg->OpenKeyReadOnly(LastExtRegKey);
        if (!K || !K->GetKeyNames(Names)) Ok = false;
      }
    }
    // A type taken over from nobody has no backup: only the shell's own
    // keys tell that it is the editor's.
    std::vector<std::string> Shell;
    if (!FindOurFileTypes(Shell, Unread)) Ok = false;
    Names.insert(Names.end(), Shell.begin(), Shell.end());
    Names.insert(Names.end(), Unread.begin(), Unread.end());
    std::string Command;
    for (const std::string& N : Names) {
      if (N.empty() || IndexOfExt(N) >= 0) continue;
      const bool Read = ReadOpenCommand(N, Command);
      if (Read && !SameTextFast(Command, ProgExeName)) continue;
      TExtDataItem* It = AddExt(N);
      It->SetFromCommand(Command);
      It->Unread = !Read;
    }
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
  return Ok;
}

bool TExtData::CleanupBackups(bool EvenUnread) {
  // With the list unread nothing tells which backups are still needed.
  if (!FListRead && !EvenUnread) return true;
  bool Ok = true;
  try {
    std::unique_ptr<TRegistry> Reg = NewRegistry(static_cast<uint32_t>(BackupRootKey));
    if (!Reg) return false;
    std::vector<std::string> Names;
    if (!Reg->KeyExists(LastExtRegKey)) return true;
    {
      std::unique_ptr<TRegKey> K = Reg->OpenKeyReadOnly(LastExtRegKey);
      if (!K || !K->GetKeyNames(Names)) return false;
    }
    for (size_t i = Names.size(); i-- > 0;) {
      const TExtDataItem* Own = FindExt(Names[i]);
      if ((Own && Own->IsOurs) || !ReadOpenCommand) continue;
      // Another user's list may own it: the shell still opening it with the
      // editor, or a registration that cannot be read, means the backup may
      // still be the only copy of the old owner.
      std::string Command;
      if (!ReadOpenCommand(Names[i], Command) || SameTextFast(Command, ProgExeName)) continue;
      if (!DeleteKeyTree(Reg.get(), std::string(LastExtRegKey) + "\\" + Names[i])) Ok = false;
    }
    DeleteKeyChainIfEmpty(Reg.get(), LastExtRegKey, 3);
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
  return Ok;
}

TExtData* ExtData = nullptr;

// ---------------------------------------------------------------------------
// Removal and registration

bool TExtData::DeleteItem(int32_t Index, bool KeepSlot) {
  TExtDataItem* It = GetItem(Index);
  if (!It) return true;
  It->Refresh(0);
  if (It->IsOurs && !UnregisterFileType(It->Ext, std::string(LastExtRegKey) + "\\" + It->Ext)) {
    // Dropped now, the type would stay the editor's with no entry to give it back by.
    It->Refresh(0);
    return false;
  }
  delete It;
  Items[static_cast<size_t>(Index)] = nullptr;
  Modified = true;
  if (!KeepSlot) Pack();
  return true;
}

bool TExtData::RemoveItem(TExtDataItem* Item, bool KeepSlot) {
  const int32_t I = IndexOfItem(Item);
  return I < 0 || DeleteItem(I, KeepSlot);
}

void TExtData::ApplyFromEdit(bool Register, bool SetIcons) {
  if (!Edit) return;
  try {
    // The masks added here are those of names now in the list, so one
    // reading of the text sees every field that matters.
    const std::string T = Edit->GetText();
    std::string Field, Ext, Added;
    bool CanAssoc;
    std::unordered_set<std::string> Seen;
    for (const TExtDataItem* It : Items)
      if (It) Seen.insert(FoldExt(It->Ext));
    for (size_t From = 0; From <= T.size();) {
      size_t End = T.find(';', From);
      if (End == std::string::npos) End = T.size();
      Field.assign(T, From, End - From);
      From = End + 1;
      if (Field.empty() || !ParseExtToken(Field, CanAssoc, Ext)) continue;
      if (!Seen.insert(FoldExt(Ext)).second) continue;
      RefreshItem(NewItem(Ext));
      AppendMask(Added, Ext);
    }
    if (!Added.empty()) Edit->SetText(T.empty() ? Added : T + ";" + Added);
    for (size_t i = 0; i < Items.size(); ++i) {
      TExtDataItem* It = Items[i];
      if (!It) continue;
      if (Register) {
        if (It->CanAssoc && !It->IsOurs)
          It->Refresh(RegisterFileType(It->Ext, ExeName, LastExtRegKey, std::string()) ? 1 : 0);
        else if (It->IsOurs && SetIcons)
          SetFileTypeIcon(It->Ext, IconFile);
      } else if (It->IsOurs) {
        UnregisterFileType(It->Ext, std::string(LastExtRegKey) + "\\" + It->Ext);
        It->Refresh(0);
      }
    }
    NotifyAssocChanged();
  } catch (...) {
    // Every item's mark still tells whether it is ours: the caller reports from the marks.
  }
}

// ---------------------------------------------------------------------------
// The uninstaller's masks

bool TExtData::ParseExtToken(const std::string& Token, bool& CanAssoc, std::string& ExtOrMsg) {
  CanAssoc = false;
  ExtOrMsg.clear();
  std::string T = Token;
  TrimBlanks(T);
  if (T.compare(0, 2, "*.") != 0) {
    ExtOrMsg = BadTypeMsg + T + "\". Тип задаётся с символов \"*.\", например \"*.txt\".";
    return false;
  }
  std::string E = T.substr(2);
  TrimBlanks(E);
  if (E.empty()) {
    ExtOrMsg = BadTypeMsg + T + "\". Не задано расширение файла.";
    return false;
  }
  if (!IsGoodExt(E)) {
    ExtOrMsg = BadTypeMsg + T + "\". Некорректное расширение файла.";
    return false;
  }
  ExtOrMsg = E;
  CanAssoc = !TExtDataItem::IsNoAssocExt(E);
  return true;
}

// ---------------------------------------------------------------------------
// Dialog filters

// "(masks)|masks|" of the items, all or the editor's.
static std::string MaskEntry(const std::vector<TExtDataItem*>& Items, bool OnlyOurs) {
  std::string Masks;
  for (const TExtDataItem* It : Items) {
    if (!It || (OnlyOurs && !It->IsOurs)) continue;
    if (!Masks.empty()) Masks += ';';
    Masks += MaskOf(It->Ext);
  }
  return "(" + Masks + ")|" + Masks + "|";
}

void TExtData::BuildFileFilter(int32_t& Kinds, std::string& Filter) const {
  Kinds = 0;
  Filter.clear();
  try {
    size_t Present = 0, Ours = 0;
    for (const TExtDataItem* It : Items)
      if (It) {
        ++Present;
        Ours += It->IsOurs;
      }
    if (Present) {
      Kinds = 1;
      Filter = "Файлы заданных типов " + MaskEntry(Items, false);
    }
    if (Ours) {
      if (Ours == Present) {
        Kinds = 0;
        Filter.clear();
      }
      Kinds |= 2;
      Filter += "Файлы редактора " + MaskEntry(Items, true);
    }
    if (Filter.empty()) {
      Filter = "Файлы srt (*.srt)|*.srt|";
      Kinds = 4;
    }
    Filter += "Все файлы (*.*)|*.*";
    Kinds |= 8;
  } catch (...) {
    // With no filter the dialog shows every file, and the person still chooses.
    Filter.clear();
  }
}

uint16_t FilterKindOfIndex(int32_t Kinds, int32_t Index) {
  int32_t Bit = 1;
  if (Index >= 1 && Index <= 8) {
    int32_t Count = 0;
    for (int32_t V = 1; V <= 128; V <<= 1)
      if ((Kinds & V) && ++Count == Index) {
        Bit = V;
        break;
      }
  }
  return static_cast<uint16_t>(Bit + 256 * (Kinds & 255));
}

int32_t FilterIndexForFile(int32_t Kinds, uint16_t LastKind, const std::string& FileName,
                           const std::string& Filter) {
  try {
    int32_t Bit = LastKind & 255;
    const int32_t Old = LastKind >> 8;
    if (!(Old & 3) && (Kinds & 3) && Bit > 3) Bit = 1;  // prefer the new type entries
    int32_t Index = 1;
    if (Bit > 0 && (Bit & (Bit - 1)) == 0 && (Kinds & Bit)) {
      Index = 0;
      for (int32_t V = 1; V <= Bit; V <<= 1) Index += (Kinds & V) != 0;
    }
    const std::string Ext = ExtractFileExt(FileName);
    if (Ext.empty()) return Index;
    const std::string E = "*" + Ext;

    std::vector<std::string> Masks;  // fields 2, 4, 6 ... between "|"
    size_t Start = 0;
    for (int32_t Field = 1;; ++Field) {
      const size_t Bar = Filter.find('|', Start);
      if (Field % 2 == 0) Masks.push_back(Filter.substr(Start, Bar == std::string::npos ? Bar : Bar - Start));
      if (Bar == std::string::npos) break;
      Start = Bar + 1;
    }
    const int32_t N = static_cast<int32_t>(Masks.size());
    if (N == 0) return 1;
    auto Holds = [&](int32_t I, const std::string& M) {
      return PosText(M, Masks[static_cast<size_t>(I - 1)], 1) > 0;
    };
    if (Index > N) Index = 1;
    if (Index == N) {
      if (Holds(N, "*.*")) return Index;  // "all files" stays chosen whatever the file
      Index = 1;
    }
    if (Holds(Index, E)) return Index;
    for (int32_t I = 1; I < N; ++I)
      if (Holds(I, E)) return I;
    return Holds(N, "*.*") ? N : 1;
  } catch (...) {
    // Entry 1 is the dialog's own default; every filter has it.
    return 1;
  }
}
