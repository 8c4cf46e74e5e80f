/*
 * Tests TExtData, the editor's list of file extensions. The tests cover parsing of typed masks,
 * the dot-separated stored list, lookups, the ownership flags each item takes from the shell's
 * open command, registry load and save, cleanup of per-extension backup keys, and the dialog
 * filter built from the list. The fixture points the global RegistryFactory at an in-memory store,
 * and Bind answers ReadOpenCommand from the Shell table while logging every extension asked.
 * FakeListView logs its calls so the order of a refill can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DatTypes.h"
#include "ExtDataObj.h"
#include "MemRegistry.h"
#include "MyStrUnit.h"

namespace {

class FakeListView : public TExtListView {
 public:
  std::vector<TExtDataItem*> Entries;
  std::string Log;
  // Each call adds one letter, B, E, C, + or S, so Log spells out a refill.
  void BeginUpdate() override { Log += "B"; }
  void EndUpdate() override { Log += "E"; }
  void Clear() override {
    Log += "C";
    Entries.clear();
  }
  void Add(TExtDataItem* Item) override {
    Log += "+";
    Entries.push_back(Item);
  }
  void Sort() override {
    Log += "S";
    // Only the view is reordered, by folded extension; TExtData's Items keep their order.
    std::sort(Entries.begin(), Entries.end(), [](TExtDataItem* A, TExtDataItem* B) {
      return TMemRegistryStore::Fold(A->Ext) < TMemRegistryStore::Fold(B->Ext);
    });
  }
  std::string Captions() const {
    std::string S;
    for (TExtDataItem* It : Entries) S += (S.empty() ? "" : ",") + It->Ext;
    return S;
  }
};

class FakeEdit : public TExtEdit {
 public:
  std::string Text;
  std::string GetText() override { return Text; }
  void SetText(const std::string& S) override { Text = S; }
};

std::string ExtsOf(const TExtData& D) {
  std::string S;
  for (TExtDataItem* It : D.Items) S += (S.empty() ? "" : ",") + (It ? It->Ext : "<null>");
  return S;
}

class ExtDataTest : public ::testing::Test {
 protected:
  TMemRegistryStore Store;
  TRegistryFactory SavedFactory;
  // Who opens an extension now, by extension (the shell's view).
  std::vector<std::pair<std::string, std::string>> Shell;
  std::vector<std::string> Reads;  // the extensions asked of the shell, in order

  void SetUp() override {
    MakeCaseTable(true, CaseTable);
    // Each test gets a fresh in-memory store behind the global factory; TearDown restores the
    // saved factory so no other test sees this store.
    SavedFactory = RegistryFactory;
    RegistryFactory = Store.Factory();
  }
  void TearDown() override { RegistryFactory = SavedFactory; }

  void Bind(TExtData& D) {
    // Command is cleared first so that an extension missing from Shell reads as having none. The
    // last entry matching with SameTextFast wins, and the stub always reports success.
    D.ReadOpenCommand = [this](const std::string& Ext, std::string& Command) {
      Reads.push_back(Ext);
      Command.clear();
      for (const auto& P : Shell)
        if (SameTextFast(P.first, Ext)) Command = P.second;
      return true;
    };
  }
};

// ---------------------------------------------------------------------------

class ParseExtTokenTest : public ExtDataTest {};

TEST_F(ParseExtTokenTest, MasksAndTheirMessages) {
  // Blanks, tabs and line ends are trimmed around the token and after "*.", and the messages quote
  // the trimmed token. "*.MP3" parses but gets CanAssoc false.
  struct TCase {
    const char* Token;
    bool Ok;
    bool CanAssoc;
    const char* Out;
  } Cases[] = {
      {" *.txt ", true, true, "txt"},
      {"srt", false, false,
       "Неправильно задан тип файла \"srt\". Тип задаётся с символов \"*.\", например \"*.txt\"."},
      {"*.", false, false, "Неправильно задан тип файла \"*.\". Не задано расширение файла."},
      {"*.s/t", false, false, "Неправильно задан тип файла \"*.s/t\". Некорректное расширение файла."},
      {"*.*", false, false, "Неправильно задан тип файла \"*.*\". Некорректное расширение файла."},
      {"*.MP3", true, false, "MP3"},
      {"\t*. srt \r\n", true, true, "srt"},
      {"*.  ", false, false, "Неправильно задан тип файла \"*.\". Не задано расширение файла."},
      {"* .srt", false, false,
       "Неправильно задан тип файла \"* .srt\". Тип задаётся с символов \"*.\", например \"*.txt\"."},
      {"", false, false,
       "Неправильно задан тип файла \"\". Тип задаётся с символов \"*.\", например \"*.txt\"."},
      {"*.a\"b", false, false, "Неправильно задан тип файла \"*.a\"b\". Некорректное расширение файла."},
      // The stored list refuses the same names (a blank inside included).
      {"*.s t", false, false, "Неправильно задан тип файла \"*.s t\". Некорректное расширение файла."},
      {"*.a|b", false, false, "Неправильно задан тип файла \"*.a|b\". Некорректное расширение файла."},
      {"*.субтитры", true, true, "субтитры"},
  };
  // CanAssoc starts opposite to the expected value and Out starts at "old", so the parser must
  // write both even on failure, with Out holding either the extension or the message.
  for (const TCase& C : Cases) {
    bool CanAssoc = !C.CanAssoc;
    std::string Out = "old";
    EXPECT_EQ(TExtData::ParseExtToken(C.Token, CanAssoc, Out), C.Ok) << C.Token;
    EXPECT_EQ(CanAssoc, C.CanAssoc) << C.Token;
    EXPECT_EQ(Out, C.Out) << C.Token;
  }
  // Each of these characters appended to "*.a" is refused, '.' and '*' included.
  const char Bad[] = "*,/\\:;?<>\".";
  for (const char* P = Bad; *P; ++P) {
    bool CanAssoc;
    std::string Out;
    EXPECT_FALSE(TExtData::ParseExtToken(std::string("*.a") + *P, CanAssoc, Out)) << *P;
  }
}

// ---------------------------------------------------------------------------

class ExtListTest : public ExtDataTest {};

TEST_F(ExtListTest, TokensOfTheStoredList) {
  // Dots split the list and empty tokens are skipped. A repeat differing only in case, or a name
  // with a blank, a tab or a refused character, is dropped and sets Modified. Bytes above 127 are
  // kept.
  struct TCase {
    const char* S;
    const char* Items;
    bool Modified;
  } Cases[] = {
      {".srt.ass.ssa.", "srt,ass,ssa", false},
      {"srt.SRT.ass", "srt,ass", true},
      {"..srt...ass.", "srt,ass", false},
      {"", "", false},
      {"...", "", false},
      {"s t.srt.a|b.c;d.e\\f.ass.\tx", "srt,ass", true},
      {"Субт.mp3", "Субт,mp3", false},
      // Names the uninstaller's masks refuse; "?" is also what a character
      // outside the code page reads as.
      {"s?t.a*b.c:d.srt.?.x\"y.<z>.p/q", "srt", true},
  };
  for (const TCase& C : Cases) {
    FakeEdit E;
    TExtData D(&E);
    D.SetExtList(C.S);
    EXPECT_EQ(ExtsOf(D), C.Items) << C.S;
    EXPECT_EQ(D.Modified, C.Modified) << C.S;
  }
}

TEST_F(ExtListTest, NextExtPositions) {
  const std::string S = "..srt...ass.";
  int32_t Pos = 0;
  std::string Ext;
  std::vector<std::pair<std::string, int32_t>> Got;
  // Pos ends one past the dot that closed the token, or at the string's length when no dot did; an
  // empty Ext ends the loop.
  for (TExtData::NextExt(S, Pos, Ext); !Ext.empty(); TExtData::NextExt(S, Pos, Ext))
    Got.emplace_back(Ext, Pos);
  ASSERT_EQ(Got.size(), 2u);
  EXPECT_EQ(Got[0], std::make_pair(std::string("srt"), 6));
  EXPECT_EQ(Got[1], std::make_pair(std::string("ass"), 12));
  Pos = 0;
  TExtData::NextExt("ssa", Pos, Ext);
  EXPECT_EQ(Ext, "ssa");
  EXPECT_EQ(Pos, 3);
  TExtData::NextExt("ssa", Pos, Ext);
  EXPECT_EQ(Ext, "");
}

TEST_F(ExtListTest, ListViewIsRefilledAndSortedItemsKeepTheirOrder) {
  FakeListView V;
  TExtData D(&V);
  Bind(D);
  // srt is the editor's, ssa goes to "*", which is taken as another program, and ass has no entry.
  Shell = {{"srt", "cuemend.EXE"}, {"ssa", "*"}};
  D.SetExtList(".srt.ass.ssa.");
  // The refill runs BeginUpdate, Clear, one Add per item, Sort, then EndUpdate; Items keep the
  // stored order while the view is sorted.
  EXPECT_EQ(V.Log, "BC+++SE");
  EXPECT_EQ(ExtsOf(D), "srt,ass,ssa");
  EXPECT_EQ(V.Captions(), "ass,srt,ssa");
  EXPECT_TRUE(D.Items[0]->IsOurs);
  EXPECT_FALSE(D.Items[1]->IsOurs);
  EXPECT_TRUE(D.Items[2]->HasOther);
}

TEST_F(ExtListTest, WithoutAViewNothingIsLoaded) {
  TExtData D;
  D.Modified = true;
  // With no view nothing is loaded, yet Modified is still cleared.
  D.SetExtList("srt.ass");
  EXPECT_EQ(D.Count(), 0);
  EXPECT_FALSE(D.Modified);
}

TEST_F(ExtListTest, EditShowsMasks) {
  FakeEdit E;
  TExtData D(&E);
  // AddExt appends "*.ext" with ';' between masks and sets Modified; RefreshAll later drops the
  // typed "*.srt", which is not an item.
  D.AddExt("sub");
  EXPECT_EQ(E.Text, "*.sub");
  E.Text = "*.srt";
  D.AddExt("ass");
  EXPECT_EQ(E.Text, "*.srt;*.ass");
  EXPECT_TRUE(D.Modified);
  D.RefreshAll();  // rebuilt from the last item to the first
  EXPECT_EQ(E.Text, "*.ass;*.sub");
}

TEST_F(ExtListTest, LookupsAndSortedText) {
  FakeEdit E;
  TExtData D(&E);
  TExtDataItem* Srt = D.AddExt("srt");
  D.AddExt("Ass");
  TExtDataItem* Ssa = D.AddExt("ssa");
  TExtDataItem* Ass2 = D.AddExt("ASS");
  // Lookups ignore case and return the last match: "ass" finds index 3, not 1.
  EXPECT_EQ(D.IndexOfExt("ass"), 3);
  EXPECT_EQ(D.FindExt("aSs"), Ass2);
  EXPECT_EQ(D.IndexOfExt("txt"), -1);
  EXPECT_EQ(D.FindExt("txt"), nullptr);
  EXPECT_EQ(D.IndexOfItem(Ssa), 2);
  TExtDataItem Stranger;
  EXPECT_EQ(D.IndexOfItem(&Stranger), -1);
  EXPECT_EQ(D.IndexOfItem(nullptr), -1);
  EXPECT_EQ(D.GetItem(-1), nullptr);
  EXPECT_EQ(D.GetItem(4), nullptr);
  EXPECT_EQ(D.GetItem(0), Srt);

  std::string S;
  // GetExtList sorts ignoring case, joins with dots and keeps one name per extension; passing true
  // restricts it to items marked IsOurs.
  D.GetExtList(false, S);
  EXPECT_EQ(S, "ASS.srt.ssa");  // one of each, the later item's spelling
  Srt->IsOurs = Ssa->IsOurs = true;
  D.GetExtList(true, S);
  EXPECT_EQ(S, "srt.ssa");

  delete D.Items[1];
  D.Items[1] = nullptr;
  // Pack drops the null slot and keeps the rest in order.
  D.Pack();
  EXPECT_EQ(ExtsOf(D), "srt,ssa,ASS");
  D.Clear();
  D.GetExtList(false, S);
  EXPECT_EQ(S, "");
}

TEST_F(ExtListTest, OwnershipRule) {
  struct TCase {
    const char* Ext;
    const char* Command;
    int32_t Mode;
    const char* Flags;  // IsOurs CanAssoc NotTxt HasOther
  } Cases[] = {
      {"srt", "CUEMEND.EXE", 0, "1110"},  {"srt", "Cuemend.exe", 1, "1110"},
      {"txt", "cuemend.exe", 0, "1110"},  {"srt", "*", 0, "0111"},
      {"srt", "notepad.exe", 0, "0111"},  {"srt", "", 0, "0110"},
      {"MP3", "wmplayer.exe", 0, "0011"}, {"txt", "notepad.exe", 0, "0101"},
      {"txt", "cuemend.exe", -1, "0100"}, {"srt", "Cuemend.exe.bak", 0, "0111"},
  };
  // The executable name matches in any case but only as a whole name: the .bak name counts as
  // another program's. An empty command sets neither IsOurs nor HasOther, MP3 never gets CanAssoc,
  // and txt under mode -1 keeps only CanAssoc.
  for (const TCase& C : Cases) {
    FakeEdit E;
    TExtData D(&E);
    Bind(D);
    Shell = {{C.Ext, C.Command}};
    TExtDataItem* It = D.AddExt(C.Ext);
    It->Refresh(C.Mode);
    const std::string Flags = std::string(1, '0' + It->IsOurs) + char('0' + It->CanAssoc) +
                              char('0' + It->NotTxt) + char('0' + It->HasOther);
    EXPECT_EQ(Flags, C.Flags) << C.Ext << " " << C.Command << " " << C.Mode;
  }
}

// ---------------------------------------------------------------------------

class ExtRegistryTest : public ExtDataTest {
 protected:
  const uint32_t HKCU = RegRootCurrentUser;
  const uint32_t HKLM = RegRootLocalMachine;
};

TEST_F(ExtRegistryTest, LoadStoredOrDefaults) {
  // A missing key or an empty list gives the three defaults and true; a non-string value gives the
  // defaults and false. A stored duplicate sets Modified, and the icon path is read whenever the
  // key exists.
  struct TCase {
    const char* Name;
    bool Store;
    uint32_t Type;
    const char* List;
    bool Ok;
    const char* Items;
    bool Modified;
  } Cases[] = {
      {"no key", false, 0, "", true, "srt,ass,ssa", false},
      {"empty list", true, RegTypeSz, "", true, "srt,ass,ssa", false},
      {"stored", true, RegTypeSz, "ass.sub", true, "ass,sub", false},
      {"duplicate", true, RegTypeSz, "srt.SRT.ass", true, "srt,ass", true},
      {"not a string", true, RegTypeDword, "", false, "srt,ass,ssa", false},
  };
  for (const TCase& C : Cases) {
    TMemRegistryStore S;
    // Each case has its own store; TearDown still restores the factory saved in SetUp.
    RegistryFactory = S.Factory();
    if (C.Store) {
      if (C.Type == RegTypeSz)
        S.SetString(HKCU, ProgRegKey, "ExtDataStr", C.List);
      else
        S.Set(HKCU, ProgRegKey, "ExtDataStr", C.Type, std::string("\1\0\0\0", 4));
      S.SetString(HKCU, ProgRegKey, "ExtIconFile", "C:\\i.ico");
    }
    FakeListView V;
    TExtData D(&V);
    EXPECT_EQ(D.LoadFromRegistry(), C.Ok) << C.Name;
    EXPECT_EQ(ExtsOf(D), C.Items) << C.Name;
    EXPECT_EQ(D.Modified, C.Modified) << C.Name;
    EXPECT_EQ(D.IconFile, C.Store ? "C:\\i.ico" : "") << C.Name;
  }
}

TEST_F(ExtRegistryTest, SaveWritesBothValues) {
  FakeEdit E;
  TExtData D(&E);
  D.AddExt("srt");
  D.AddExt("Ass");
  D.IconFile = "C:\\Иконка.ico";
  ASSERT_TRUE(D.SaveToRegistry());
  EXPECT_FALSE(D.Modified);
  TMemRegistry Reg(Store, HKCU);
  std::unique_ptr<TRegKey> K = Reg.OpenKeyReadOnly(ProgRegKey);
  ASSERT_TRUE(K);
  std::string S;
  ASSERT_TRUE(K->ReadString("ExtDataStr", S));
  // The list is written sorted and joined with dots, in the spelling the items were added with.
  EXPECT_EQ(S, "Ass.srt");
  ASSERT_TRUE(K->ReadString("ExtIconFile", S));
  EXPECT_EQ(S, "C:\\Иконка.ico");

  D.AddExt("ssa");
  // Only the ExtIconFile write fails; Save then returns false and Modified stays set.
  Store.FailIf = [](TMemRegOp Op, uint32_t, const std::string&, const std::string& N) {
    return Op == mroWrite && N == "ExtIconFile";
  };
  EXPECT_FALSE(D.SaveToRegistry());
  EXPECT_TRUE(D.Modified);
}

TEST_F(ExtRegistryTest, CleanupKeepsWhatIsStillNeeded) {
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "srt.ass.ssa");
  // Backups sit under LastExtRegKey by extension, each with a ".ext" subkey. The split literal
  // stops the hex escape after one byte.
  for (const char* E : {"SRT", "ssa", "txt",
                        "\x98"
                        "65E5"})
    Store.SetString(HKLM, std::string(LastExtRegKey) + "\\" + E + "\\." + E, "", "old");
  Store.Make(HKLM, "\\SOFTWARE\\Norvane\\Other\\Empty");
  Shell = {{"srt", "Cuemend.exe"},
           {"ass", "Cuemend.exe"},
           {"ssa", "other.exe"},
           {"txt", "CUEMEND.EXE"}};  // txt is another user's, still the editor's in the shell

  FakeListView V;
  TExtData D(&V);
  Bind(D);
  ASSERT_TRUE(D.LoadFromRegistry());
  D.CleanupBackups();
  // Kept: SRT, which matches srt case aside, and txt, which the shell still gives the editor
  // although it is not in the list. Removed: ssa, another program's, and the key with no shell
  // entry. The unrelated empty key made earlier stays.
  EXPECT_EQ(Store.Dump(HKLM, LastExtRegKey),
            "[]\n[\\SRT]\n[\\SRT\\.SRT]\n  \"\" 00000001 6F006C0064000000\n"
            "[\\txt]\n[\\txt\\.txt]\n  \"\" 00000001 6F006C0064000000\n");
  EXPECT_TRUE(Store.Exists(HKLM, "\\SOFTWARE\\Norvane\\Other\\Empty"));

  // Nothing owned any more: the backups go, then LastExt and Cuemend, but
  // not the vendor key, which holds another product's key.
  Shell.clear();
  // With Shell empty, refreshing makes srt and ass no longer the editor's.
  D.Items[0]->Refresh(0);
  D.Items[1]->Refresh(0);
  D.CleanupBackups();
  EXPECT_FALSE(Store.Exists(HKLM, "\\SOFTWARE\\Norvane\\Cuemend"));
  EXPECT_EQ(Store.Dump(HKLM, VendorRegKey), "[]\n[\\Other]\n[\\Other\\Empty]\n");
}

// The editor loads its list unread; a dialog's filter reads it once, and
// the cleanup still keeps the backup of a type the shell gives the editor.
TEST_F(ExtRegistryTest, AListLoadedUnreadIsReadOnceWhenNeeded) {
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "srt.ass.ssa");
  for (const char* E : {"ass", "ssa"})
    Store.SetString(HKLM, std::string(LastExtRegKey) + "\\" + E + "\\." + E, "", "old");
  Shell = {{"ass", "Cuemend.exe"}, {"ssa", "other.exe"}};
  FakeListView V;
  TExtData D(&V);
  Bind(D);
  // Loading then leaves ReadOpenCommand uncalled and every item Stale and not the editor's.
  D.ReadOnLoad = false;
  ASSERT_TRUE(D.LoadFromRegistry());
  EXPECT_EQ(Reads, std::vector<std::string>{});
  ASSERT_EQ(ExtsOf(D), "srt,ass,ssa");
  for (const TExtDataItem* It : D.Items) EXPECT_TRUE(It->Stale && !It->IsOurs) << It->Ext;

  // Even with the list unread, the cleanup keeps the backup for ass, which the shell gives the
  // editor, and removes the one for ssa.
  D.CleanupBackups();
  EXPECT_EQ(Store.Dump(HKLM, LastExtRegKey),
            "[]\n[\\ass]\n[\\ass\\.ass]\n  \"\" 00000001 6F006C0064000000\n");

  Reads.clear();
  // Each stale item is read once, in list order. Afterwards ass shows as the editor's, and a
  // second call asks nothing.
  D.RefreshStale();
  EXPECT_EQ(Reads, (std::vector<std::string>{"srt", "ass", "ssa"}));
  int32_t Kinds = 0;
  std::string Filter;
  D.BuildFileFilter(Kinds, Filter);
  EXPECT_EQ(Filter,
            "Файлы заданных типов (*.srt;*.ass;*.ssa)|*.srt;*.ass;*.ssa|"
            "Файлы редактора (*.ass)|*.ass|Все файлы (*.*)|*.*");
  Reads.clear();
  D.RefreshStale();
  EXPECT_EQ(Reads, std::vector<std::string>{});
}

TEST_F(ExtRegistryTest, CleanupDoesNothingWhenTheListWasNotRead) {
  Store.Set(HKCU, ProgRegKey, "ExtDataStr", RegTypeBinary, "srt");
  Store.SetString(HKLM, std::string(LastExtRegKey) + "\\mkv\\.mkv", "", "old");
  FakeListView V;
  TExtData D(&V);
  Bind(D);
  // A binary list fails to load, and with the list unread the cleanup removes nothing.
  EXPECT_FALSE(D.LoadFromRegistry());
  D.CleanupBackups();
  EXPECT_TRUE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\mkv\\.mkv"));

  // Without the shell's view no backup is known to be stale.
  FakeListView V2;
  TExtData D2(&V2);
  Store.SetString(HKCU, ProgRegKey, "ExtDataStr", "srt");
  ASSERT_TRUE(D2.LoadFromRegistry());
  D2.CleanupBackups();
  EXPECT_TRUE(Store.Exists(HKLM, std::string(LastExtRegKey) + "\\mkv\\.mkv"));
}

// ---------------------------------------------------------------------------

class FileFilterTest : public ExtDataTest {};

TEST_F(FileFilterTest, FilterTexts) {
  struct TCase {
    std::vector<std::pair<const char*, bool>> Items;  // extension, the editor's
    int32_t Kinds;
    const char* Filter;
  } Cases[] = {
      {{}, 12, "Файлы srt (*.srt)|*.srt|Все файлы (*.*)|*.*"},
      {{{"ass", false}, {"srt", true}, {"ssa", true}},
       11,
       "Файлы заданных типов (*.ass;*.srt;*.ssa)|*.ass;*.srt;*.ssa|"
       "Файлы редактора (*.srt;*.ssa)|*.srt;*.ssa|Все файлы (*.*)|*.*"},
      {{{"srt", true}, {"ass", true}}, 10, "Файлы редактора (*.srt;*.ass)|*.srt;*.ass|Все файлы (*.*)|*.*"},
      {{{"srt", false}}, 9, "Файлы заданных типов (*.srt)|*.srt|Все файлы (*.*)|*.*"},
  };
  // Kinds is a bit set of the filter's entries: 1 the list's types, 2 the editor's, 4 the srt
  // entry for an empty list, 8 all files. So 11 = 1 + 2 + 8, 10 = 2 + 8, 9 = 1 + 8 and 12 = 4 + 8.
  // The editor entry needs an item marked IsOurs, and the list entry needs one that is not.
  for (const TCase& C : Cases) {
    FakeEdit E;
    TExtData D(&E);
    for (const auto& P : C.Items) D.AddExt(P.first)->IsOurs = P.second;
    int32_t Kinds = -1;
    std::string Filter = "old";
    D.BuildFileFilter(Kinds, Filter);
    EXPECT_EQ(Kinds, C.Kinds);
    EXPECT_EQ(Filter, C.Filter);
  }
}

TEST_F(FileFilterTest, KindOfIndex) {
  struct TCase {
    int32_t Kinds, Index;
    uint16_t Want;
  } Cases[] = {
      {11, 1, 1 + 2816}, {11, 2, 2818}, {11, 3, 2824}, {11, 4, 2817},
      {12, 1, 3076},     {12, 2, 3080}, {9, 5, 2305},  {9, 0, 2305},
      {9, -1, 2305},     {9, 2, 2312},  {10, 1, 2562}, {0x1FF, 8, 128 + 256 * 255},
  };
  // The low byte holds the kind of the Index-th entry, counting the set bits of Kinds from the
  // lowest, and the high byte holds Kinds. Kinds 11 has bits 1, 2 and 8, so index 3 gives 8 + 11 *
  // 256 = 2824. An index outside the entries gives the lowest bit. For 0x1FF only 0xFF stays in
  // the high byte, and index 8 is bit 128.
  for (const TCase& C : Cases)
    EXPECT_EQ(FilterKindOfIndex(C.Kinds, C.Index), C.Want) << C.Kinds << "/" << C.Index;
}

TEST_F(FileFilterTest, IndexForFile) {
  const std::string F11 =
      "Файлы заданных типов (*.ass;*.srt;*.ssa)|*.ass;*.srt;*.ssa|"
      "Файлы редактора (*.srt;*.ssa)|*.srt;*.ssa|Все файлы (*.*)|*.*";
  const std::string F9 = "Файлы заданных типов (*.srt)|*.srt|Все файлы (*.*)|*.*";
  const std::string F12 = "Файлы srt (*.srt)|*.srt|Все файлы (*.*)|*.*";
  struct TCase {
    int32_t Kinds;
    uint16_t Last;
    const char* File;
    const std::string* Filter;
    int32_t Want;
  } Cases[] = {
      {11, 3076, "", &F11, 1},  // srt files chosen while the list was empty
      {11, 3076, "a.srt", &F11, 1},
      {11, 8 + 2816, "a.srt", &F11, 3},  // "all files" stays
      {11, 2 + 2816, "a.ass", &F11, 1},  // the editor entry lacks *.ass
      {11, 2 + 2816, "a.SSA", &F11, 2},
      {11, 2 + 2816, "", &F11, 2},
      {9, 1 + 2304, "a.xyz", &F9, 2},
      {9, 1 + 2304, "a.sr", &F9, 1},  // "*.sr" is found in "*.srt"
      {12, 8 + 3072, "x.ass", &F12, 2},
      {12, 4 + 3072, "x.ass", &F12, 2},
      {12, 4 + 3072, "x.srt", &F12, 1},
      {11, 16, "a.srt", &F11, 1},   // a kind not in the filter
      {11, 3 + 2816, "", &F11, 1},  // not a single kind
      {12, 4 + 3072, "dir.srt\\name", &F12, 1},
  };
  // Last is packed as FilterKindOfIndex returns it. In these cases the stored entry stays when
  // Last was made for the same Kinds and names a single kind, and either the file has no
  // extension, its extension is listed in that entry as a substring ignoring case, or the entry is
  // all files. A dot before a backslash is not an extension. Otherwise the first entry listing the
  // extension wins, else all files, and a Last that does not fit gives 1.
  for (const TCase& C : Cases)
    EXPECT_EQ(FilterIndexForFile(C.Kinds, C.Last, C.File, *C.Filter), C.Want)
        << C.Kinds << " " << C.Last << " " << C.File;
  EXPECT_EQ(FilterIndexForFile(9, 1, "a.srt", "no bars"), 1);
  EXPECT_EQ(FilterIndexForFile(9, 1, "a.srt", "A|*.txt|B|*.doc"), 1);
  // The last entry is taken only for its "*.*", never for the extension.
  EXPECT_EQ(FilterIndexForFile(9, 1, "a.doc", "A|*.txt|B|*.doc"), 1);
}

}  // namespace
