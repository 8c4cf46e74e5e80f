#include "FileAssoc.h"

#include <algorithm>
#include <string_view>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "MyStrUnit.h"

#ifdef _WIN32
bool WinFileExists(const std::string& FileName);  // FileAssocWin
void WinAssocChanged();
std::string WinExpandEnv(const std::string& S);
TShellHooks ShellHooks = {WinFileExists, WinAssocChanged, WinExpandEnv};
#else
TShellHooks ShellHooks;
#endif

void NotifyAssocChanged() {
  if (ShellHooks.AssocChanged) ShellHooks.AssocChanged();
}

std::string OpenCommandFor(const std::string& ExeName) { return "\"" + ExeName + "\" \"%1\""; }

enum TDefaultValue { dvNoKey, dvText, dvOdd };

// Thrown inside the association routines by any registry call that fails:
// the routine then puts every key back as it was.
struct TRegFail {};

// The default value of Path: dvText with S (empty when there is none), dvOdd
// when it is there but is no string. A key or value that is there but cannot
// be read is dvOdd too, or with Strict a TRegFail.
static TDefaultValue ReadDefault(TRegistry& Reg, const std::string& Path, std::string& S,
                                 bool Strict = false) {
  S.clear();
  std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(Path);
  if (!K) {
    if (Strict && Reg.KeyExists(Path)) throw TRegFail();
    return dvNoKey;
  }
  if (!K->ValueExists(std::string())) return dvText;
  TRegValue V;
  if (!K->ReadValue(std::string(), V)) {
    if (Strict) throw TRegFail();
    return dvOdd;
  }
  return RegValueToString(V, S) ? dvText : dvOdd;
}

static std::string ExpandEnv(const std::string& S) {
  return ShellHooks.ExpandEnv && S.find('%') != std::string::npos ? ShellHooks.ExpandEnv(S) : S;
}

static bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

// A word after the first that cannot go on a path with blanks: no file name
// holds ":" or ends in a blank (so none of them starts with "\" or "/"), and
// "%1" and the like are arguments.
static bool StartsArgument(const std::string& Word) {
  return Word[0] == '\\' || Word[0] == '/' || Word[0] == '%' || Word.find(':') != std::string::npos;
}

// A word ending in an extension whose files the shell starts itself; a
// name's trailing dots are no part of it (Windows drops them).
static bool EndsInProgramExt(std::string_view Word) {
  while (!Word.empty() && Word.back() == '.') Word.remove_suffix(1);
  if (Word.size() < 4) return false;
  const std::string_view Ext = Word.substr(Word.size() - 4);
  for (const char* E : {".exe", ".com", ".bat", ".cmd"})
    if (SameTextFast(Ext, E)) return true;
  return false;
}

// The file the shell starts for a program as written: "/" separates folders
// as "\" does, trailing blanks and dots are dropped, and a name without any
// extension is the ".exe" of that name (one that ended in a dot gets none).
static std::string StartedFile(std::string Prog) {
  std::replace(Prog.begin(), Prog.end(), '/', '\\');
  TrimRightStr(Prog);
  if (!Prog.empty() && Prog.back() == '.') {
    while (!Prog.empty() && (Prog.back() == '.' || IsBlank(Prog.back()))) Prog.pop_back();
  } else if (!ExtractFileName(Prog).empty() && ExtractFileExt(Prog).empty()) {
    Prog += ".exe";
  }
  return Prog;
}

// The program of an open command, read as the shell reads it: a quoted
// program is the text inside the quotes (up to the end when the quote is
// not closed). Unquoted, the program runs up to the first word ending in an
// extension the shell starts, so that a path with blanks stays whole and a
// path after the program (a script's argument too) is an argument; without
// such a word it is the first word alone.
static std::string CommandProgram(const std::string& Cmd) {
  size_t From = 0;
  while (From < Cmd.size() && IsBlank(Cmd[From])) ++From;
  if (From < Cmd.size() && Cmd[From] == '"') {
    const size_t End = Cmd.find('"', From + 1);
    return StartedFile(Cmd.substr(From + 1, End == std::string::npos ? End : End - From - 1));
  }
  const size_t Quote = Cmd.find('"', From);  // a quote starts an argument
  const std::string Text = Cmd.substr(From, Quote == std::string::npos ? Quote : Quote - From);
  size_t FirstEnd = std::string::npos;
  for (size_t At = 0; At < Text.size();) {
    size_t End = At;
    while (End < Text.size() && !IsBlank(Text[End])) ++End;
    const std::string Word = Text.substr(At, End - At);
    if (At > 0 && StartsArgument(Word)) break;
    if (FirstEnd == std::string::npos) FirstEnd = End;
    if (EndsInProgramExt(Word)) return StartedFile(Text.substr(0, End));
    At = End;
    while (At < Text.size() && IsBlank(Text[At])) ++At;
  }
  return StartedFile(Text.substr(0, FirstEnd));
}

// The program's file name (StripPath) or its full path with the environment
// variables expanded; a path that still holds one names no file we know.
static void ProgramOfCommand(const std::string& Cmd, bool StripPath, std::string& Prog) {
  Prog = CommandProgram(Cmd);
  if (StripPath) {
    Prog = ExtractFileName(Prog);
  } else {
    Prog = ExpandEnv(Prog);
    Prog = Prog.substr(0, Prog.find('%'));
  }
  TrimRightStr(Prog);
}

static void ReadTypeCommand(TRegistry& Reg, const std::string& Ext, std::string& TypeName, bool StripPath,
                            std::string& Command, bool Strict) {
  TypeName.clear();
  Command.clear();
  std::string Cmd;
  const TDefaultValue Type = ReadDefault(Reg, "\\." + Ext, TypeName, Strict);
  // Nothing is below a missing key: a long list of unregistered types reads
  // each with one look.
  TDefaultValue Found =
      Type == dvNoKey ? dvNoKey : ReadDefault(Reg, "\\." + Ext + "\\shell\\open\\command", Cmd, Strict);
  if (Found == dvNoKey && Type == dvOdd) Found = dvOdd;  // names something we cannot read
  if (Found == dvNoKey && !TypeName.empty()) {
    Found = ReadDefault(Reg, "\\" + TypeName + "\\shell\\open\\command", Cmd, Strict);
    if (Cmd.empty()) Found = dvOdd;
  }
  // Whatever we cannot read is somebody else's.
  if (Found == dvOdd) {
    Command = "*";
    return;
  }
  if (!Cmd.empty()) ProgramOfCommand(Cmd, StripPath, Command);
}

void GetFileTypeCommand(const std::string& Ext, std::string& TypeName, bool StripPath, std::string& Command) {
  TypeName.clear();
  Command.clear();
  std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootClasses);
  if (!Reg || Ext.empty()) return;
  ReadTypeCommand(*Reg, Ext, TypeName, StripPath, Command, false);
}

static bool ReadCommandStrict(TRegistry& Classes, const std::string& Ext, std::string& Command) {
  std::string TypeName;
  try {
    ReadTypeCommand(Classes, Ext, TypeName, true, Command, true);
    return true;
  } catch (...) {
    // A registration that cannot be read is somebody else's: "*" and the result say so.
    Command = "*";
    return false;
  }
}

bool ReadOpenCommandOf(const std::string& Ext, std::string& Command) {
  Command.clear();
  if (Ext.empty()) return true;
  std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootClasses);
  if (!Reg) {
    Command = "*";
    return false;
  }
  return ReadCommandStrict(*Reg, Ext, Command);
}

bool IsOurFileType(const std::string& Ext) {
  std::string Command;
  ReadOpenCommandOf(Ext, Command);
  return SameTextFast(Command, ProgExeName);
}

bool FindOurFileTypes(std::vector<std::string>& Ours, std::vector<std::string>& Unread) {
  Ours.clear();
  Unread.clear();
  try {
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootClasses);
    std::vector<std::string> Names;
    if (!Reg || !Reg->GetRootKeyNames(Names)) return false;
    std::string Command;
    for (const std::string& N : Names) {
      if (N.size() < 2 || N[0] != '.') continue;
      const std::string Ext = N.substr(1);
      if (!ReadCommandStrict(*Reg, Ext, Command))
        Unread.push_back(Ext);
      else if (SameTextFast(Command, ProgExeName))
        Ours.push_back(Ext);
    }
    return true;
  } catch (...) {
    // A registry routine reports failure by its result.
    return false;
  }
}

// Every read must succeed: a guess from a failed read could undo the wrong keys.
static bool IsOursStrict(TRegistry& Classes, const std::string& Ext) {
  std::string TypeName, Command;
  ReadTypeCommand(Classes, Ext, TypeName, true, Command, true);
  return SameTextFast(Command, ProgExeName);
}

void MakeIconPath(const std::string& ExeFile, const std::string& IconFile, std::string& R) {
  if (!IconFile.empty() && SameTextFast(ExtractFileExt(IconFile), ".ico") && ShellHooks.FileExists &&
      ShellHooks.FileExists(IconFile))
    R = IconFile;
  else if (!ExeFile.empty())
    R = ExeFile + ",0";
  else
    R.clear();
}

static void Must(bool Ok) {
  if (!Ok) throw TRegFail();
}

static void SetDefault(TRegistry& Reg, const std::string& Path, const std::string& S) {
  std::unique_ptr<TRegKey> K = Reg.OpenKey(Path, true);
  Must(K && K->WriteString(std::string(), S));
}

static void DeleteDefault(TRegistry& Reg, const std::string& Path) {
  if (!Reg.KeyExists(Path)) return;
  std::unique_ptr<TRegKey> K = Reg.OpenKey(Path, false);
  Must(K != nullptr);
  if (K->ValueExists(std::string())) Must(K->DeleteValue(std::string()));
}

// A key that holds something ends the chain; one that cannot be read or
// deleted fails the routine.
static void PruneChain(TRegistry& Reg, const std::string& Path, int32_t Levels) {
  Must(PruneKeyChain(Reg, Path, Levels) != kcFailed);
}

// A snapshot read back into its keys, the first at At.
struct TSnapKey {
  std::string Path;
  std::vector<std::pair<std::string, TRegValue>> Values;
};

// The keys of the next snapshot of Buf, the first at At.
static bool ReadSnapshot(TSPBuffer& Buf, const std::string& At, std::vector<TSnapKey>& Keys) {
  return ReadKeySnapshot(
      Buf, At,
      [&](const std::string& Path) {
        Keys.push_back(TSnapKey{Path, {}});
        return true;
      },
      [&](const std::string& Name, const TRegValue& V) {
        Keys.back().Values.emplace_back(Name, V);
        return true;
      });
}

static const TSnapKey* FindSnapKey(const std::vector<TSnapKey>& Keys, const std::string& Path) {
  for (const TSnapKey& K : Keys)
    if (SameTextFast(K.Path, Path)) return &K;
  return nullptr;
}

// Deletes below Path every key and value the snapshot does not hold.
static void RemoveAdded(TRegistry& Reg, const std::string& Path, const std::vector<TSnapKey>& Snap) {
  const TSnapKey* Own = FindSnapKey(Snap, Path);
  if (!Own) {
    DeleteKeyTree(&Reg, Path);
    return;
  }
  std::vector<std::string> Names, Values;
  {
    std::unique_ptr<TRegKey> K = Reg.OpenKey(Path, false);
    if (!K) return;
    K->GetKeyNames(Names);
    K->GetValueNames(Values);
    for (const std::string& V : Values) {
      bool Kept = false;
      for (const auto& S : Own->Values) Kept = Kept || SameTextFast(S.first, V);
      if (!Kept) K->DeleteValue(V);
    }
  }
  for (const std::string& N : Names) RemoveAdded(Reg, Path + "\\" + N, Snap);
}

// The keys an association routine may change, as they were before it: on
// failure each goes back to that state (a key that was missing goes again,
// with the keys made above it on the way).
class TAssocUndo {
 public:
  void Guard(TRegistry& Reg, const std::string& Key) {
    TEntry E{&Reg, std::string(), nullptr};
    NormalizeKeyPath(Key, true, E.Path);
    if (Reg.KeyExists(E.Path)) {
      Must(SaveKeyToBuffer(E.Copy, E.Path, &Reg, 0));
    } else {
      // The highest missing key on the way down to Key.
      std::string Up = E.Path, Next;
      for (;;) {
        StripKeyLevels(Up, 1, Next);
        if (Next == Up || Reg.KeyExists(Next)) break;
        Up = Next;
      }
      E.Path = Up;
    }
    FEntries.push_back(std::move(E));
  }
  // Puts each key back in place: what the routine added goes, what it
  // changed or removed is written again; a value never changed is never
  // rewritten, so one that cannot be written now is not lost.
  void Undo() {
    for (size_t i = FEntries.size(); i-- > 0;) {
      TEntry& E = FEntries[i];
      std::vector<TSnapKey> Snap;
      if (E.Copy) E.Copy->Rewind();
      if (!E.Copy || !ReadSnapshot(*E.Copy, E.Path, Snap)) {
        DeleteKeyTree(E.Reg, E.Path);
        continue;
      }
      RemoveAdded(*E.Reg, E.Path, Snap);
      for (const TSnapKey& K : Snap) {
        std::unique_ptr<TRegKey> Key = E.Reg->OpenKey(K.Path, true);
        if (!Key) continue;
        TRegValue Now;
        for (const auto& V : K.Values)
          if (!Key->ReadValue(V.first, Now) || Now.Type != V.second.Type || Now.Data != V.second.Data)
            Key->WriteValue(V.first, V.second);
      }
    }
  }

 private:
  struct TEntry {
    TRegistry* Reg;
    std::string Path;
    std::unique_ptr<TSPBuffer> Copy;  // none: the key was missing
  };
  std::vector<TEntry> FEntries;
};

// Copies the existing keys of Keys (below HKEY_CLASSES_ROOT) into Buf and
// then to Base\Ext below HKEY_LOCAL_MACHINE. A backup already there is
// replaced only once the new one stands complete beside it.
static void SaveAssocBackup(TRegistry& Classes, TRegistry& Machine, const std::string& Ext,
                            const std::vector<std::string>& Keys, const std::string& Base, TAssocUndo& Undo) {
  std::unique_ptr<TSPBuffer> Buf;
  int32_t Count = 0;
  for (const std::string& K : Keys)
    if (Classes.KeyExists(K)) {
      Must(SaveKeyToBuffer(Buf, K, &Classes, 0));
      ++Count;
    }
  const std::string B = Base + "\\" + Ext;
  const std::string Fresh = B + ".new";  // no extension holds a dot
  Undo.Guard(Machine, B);
  if (!Count) {
    // Nothing was there before us: an older backup would later bring back
    // an association that no longer existed.
    Must(DeleteKeyTree(&Machine, B));
    return;
  }
  Undo.Guard(Machine, Fresh);
  auto WriteCopies = [&](const std::string& Dest) {
    Must(DeleteKeyTree(&Machine, Dest));
    Buf->Rewind();
    for (int32_t i = 0; i < Count; ++i) Must(RestoreKeyFromBuffer(Buf.get(), "\\" + Dest, true, &Machine, 0));
  };
  if (!Machine.KeyExists(B)) {
    WriteCopies(B);
    return;
  }
  WriteCopies(Fresh);
  Must(DeleteKeyTree(&Machine, B));
  WriteCopies(B);
  Must(DeleteKeyTree(&Machine, Fresh));
}

// Runs one association change over HKEY_CLASSES_ROOT and the backups
// root: whatever fails in Body, every key it guarded goes back as it was.
// The result tells the caller.
template <class TBody>
static bool RunAssocChange(TBody Body) {
  try {
    std::unique_ptr<TRegistry> Classes = NewRegistry(RegRootClasses);
    std::unique_ptr<TRegistry> Machine = NewRegistry(static_cast<uint32_t>(BackupRootKey));
    if (!Classes || !Machine) return false;
    TAssocUndo Undo;  // after the registries: it points into them
    try {
      return Body(*Classes, *Machine, Undo);
    } catch (...) {
      // Whatever failed, every key goes back as it was; the result tells the caller.
      Undo.Undo();
      return false;
    }
  } catch (...) {
    // Failed before any key changed, or while putting them back: the result tells the caller.
    return false;
  }
}

bool RegisterFileType(const std::string& Ext, const std::string& ExeName, const std::string& BackupKey,
                      const std::string& IconFile) {
  if (Ext.empty() || ExeName.empty()) return false;
  return RunAssocChange([&](TRegistry& Classes, TRegistry& Machine, TAssocUndo& Undo) {
    const std::string TypeName = Ext + "file";
    const std::string ExtKey = "\\." + Ext, TypeKey = "\\" + TypeName;
    Undo.Guard(Classes, ExtKey);
    Undo.Guard(Classes, TypeKey);
    // Somebody else's keys are copied away first; without a copy nothing is touched.
    const bool Foreign = !IsOursStrict(Classes, Ext);
    if (Foreign) {
      std::string Base;
      NormalizeKeyPath(BackupKey.empty() ? std::string(LastExtRegKey) : BackupKey, true, Base);
      SaveAssocBackup(Classes, Machine, Ext, {ExtKey, TypeKey}, Base, Undo);
      Must(DeleteKeyTree(&Classes, ExtKey));
    }
    std::string Icon;
    MakeIconPath(ExeName, IconFile, Icon);
    SetDefault(Classes, ExtKey, TypeName);
    SetDefault(Classes, TypeKey + "\\DefaultIcon", Icon);
    SetDefault(Classes, TypeKey + "\\shell\\open\\command", OpenCommandFor(ExeName));
    return true;
  });
}

// Without a backup: only what the editor wrote goes, and a key only when it
// is left empty.
static void RemoveOurKeys(TRegistry& Reg, const std::string& Ext) {
  const std::string TypeName = Ext + "file";
  const std::string ExtKey = "\\." + Ext, TypeKey = "\\" + TypeName;
  const std::string CmdKey = TypeKey + "\\shell\\open\\command", IconKey = TypeKey + "\\DefaultIcon";
  std::string S, Prog;
  if (ReadDefault(Reg, CmdKey, S, true) != dvText || S.empty()) return;
  ProgramOfCommand(S, true, Prog);
  if (!SameTextFast(Prog, ProgExeName)) return;  // somebody else's type
  DeleteDefault(Reg, CmdKey);
  DeleteDefault(Reg, IconKey);
  if (ReadDefault(Reg, ExtKey, S, true) == dvText && SameTextFast(S, TypeName)) DeleteDefault(Reg, ExtKey);
  PruneChain(Reg, IconKey, 1);
  PruneChain(Reg, CmdKey, 4);  // command, open, shell, the type key
  PruneChain(Reg, ExtKey, 1);
}

bool UnregisterFileType(const std::string& Ext, const std::string& BackupKey) {
  if (Ext.empty()) return false;
  return RunAssocChange([&](TRegistry& Classes, TRegistry& Machine, TAssocUndo& Undo) {
    const std::string ExtKey = "\\." + Ext, TypeKey = "\\" + Ext + "file";
    std::string P;
    NormalizeKeyPath(BackupKey, true, P);
    std::vector<std::string> Names, Saved;
    // A backup that is there but cannot be read is not a missing one: the
    // old owner's keys may be in it.
    if (!P.empty() && Machine.KeyExists(P)) {
      std::unique_ptr<TRegKey> K = Machine.OpenKeyReadOnly(P);
      if (!K || !K->GetKeyNames(Names)) return false;
    }
    // Only copies of the two keys of Ext go back to the shell.
    for (const std::string& N : Names)
      if (SameTextFast(N, ExtKey.substr(1)) || SameTextFast(N, TypeKey.substr(1))) Saved.push_back(N);
    Undo.Guard(Classes, ExtKey);
    Undo.Guard(Classes, TypeKey);
    if (Saved.empty()) {
      RemoveOurKeys(Classes, Ext);
    } else {
      Undo.Guard(Machine, P);
      std::unique_ptr<TSPBuffer> Buf;
      for (const std::string& N : Saved) Must(SaveKeyToBuffer(Buf, P + "\\" + N, &Machine, 0));
      Must(DeleteKeyTree(&Classes, TypeKey));
      Must(DeleteKeyTree(&Classes, ExtKey));
      Buf->Rewind();
      for (size_t i = 0; i < Saved.size(); ++i)
        Must(RestoreKeyFromBuffer(Buf.get(), "\\\\", true, &Classes, 0));
      // Every copy is back: only now the backup may go.
      Must(DeleteKeyTree(&Machine, P));
    }
    Must(!IsOursStrict(Classes, Ext));
    return true;
  });
}

void SetFileTypeIcon(const std::string& Ext, const std::string& IconFile) {
  try {
    std::string TypeName, Prog, Icon;
    GetFileTypeCommand(Ext, TypeName, false, Prog);
    if (TypeName.size() < 2) return;
    if (Prog == "*") Prog.clear();
    MakeIconPath(Prog, IconFile, Icon);
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootClasses);
    if (Reg && !Icon.empty()) SetDefault(*Reg, "\\" + TypeName + "\\DefaultIcon", Icon);
  } catch (...) {
    // Only the icon the shell shows: on failure the old one stays and the association stands.
  }
}
