// The list of file extensions the editor opens from the shell, each with its
// association state; stored in the settings key ("ExtDataStr",
// "ExtIconFile"), shown in a list view (editor) or an edit (uninstaller), and
// the source of the open and save dialog filters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The types never associated with the editor.
inline constexpr char NoAssocExts[] =
    ".doc.com.bat.exe.gif.jpg.jpeg.png.bmp.midi.mid.rmi.mp3.mp4.wma.wmv.mpg.mpeg.mkv.avi.divx.rar.zip.dll.";
inline constexpr char TxtExts[] = ".txt.";
inline constexpr char DefaultExts[] = ".srt.ass.ssa.";
inline constexpr char BadTypeMsg[] = "Неправильно задан тип файла \"";
inline constexpr char BadExtChars[] = "*.,/\\:;?<>\"";

class TExtData;

class TExtDataItem {
 public:
  std::string Ext;        // without the dot
  bool IsOurs = false;    // registered to the editor
  bool CanAssoc = false;  // not one of NoAssocExts
  bool NotTxt = false;    // not "txt"
  bool HasOther = false;  // another open command is registered ("*" too)
  bool Unread = false;    // its registration could not be read the last time
  bool Stale = false;     // loaded without reading its registration (see ReadOnLoad)

  // Mode 0 reads who opens Ext now (the list's ReadOpenCommand), above 0
  // takes Ext as the editor's, below 0 as registered to nobody.
  void Refresh(int32_t Mode);
  // The flags from the file name of the open command: empty for none, "*"
  // for a type without a command, else the program's file name.
  void SetFromCommand(const std::string& Command);

  static bool IsNoAssocExt(const std::string& Ext);
  static bool IsTxtExt(const std::string& Ext);

 private:
  friend class TExtData;
  TExtData* FOwner = nullptr;
};

// What the list needs of the list view that shows it (the editor's options).
class TExtListView {
 public:
  virtual ~TExtListView() = default;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Clear() = 0;                  // the selection and every entry
  virtual void Add(TExtDataItem* Item) = 0;  // at the end: caption Ext, data Item
  virtual void Sort() = 0;                   // by caption
};

// ... and of the edit that shows it as "*.srt;*.ass" (the uninstaller).
class TExtEdit {
 public:
  virtual ~TExtEdit() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& S) = 0;
};

class TExtData {
 public:
  std::vector<TExtDataItem*> Items;  // owned, in list order
  TExtListView* ListView = nullptr;  // bound views, not owned
  TExtEdit* Edit = nullptr;
  bool Modified = false;
  std::string IconFile;
  // Sets Command to the file name of the program that opens Ext now (the
  // kinds of SetFromCommand); False, with "*", when it could not be read.
  // Unset, every extension reads as nobody's, and CleanupBackups deletes no
  // backup.
  std::function<bool(const std::string& Ext, std::string& Command)> ReadOpenCommand;
  // The running program's full path: what registering makes the shell open.
  std::string ExeName;
  // Off, SetExtList leaves the items' registrations unread (Stale) until
  // something needs them: a long stored list must not slow every start.
  bool ReadOnLoad = true;

  TExtData() = default;
  explicit TExtData(TExtListView* View) : ListView(View) {}
  explicit TExtData(TExtEdit* Control) : Edit(Control) {}
  ~TExtData();
  TExtData(const TExtData&) = delete;
  TExtData& operator=(const TExtData&) = delete;

  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  TExtDataItem* GetItem(int32_t Index) const;
  TExtDataItem* FindExt(const std::string& Ext) const;  // the last match, case ignored
  int32_t IndexOfItem(const TExtDataItem* Item) const;
  int32_t IndexOfExt(const std::string& Ext) const;  // the last match, or -1
  TExtDataItem* AddExt(const std::string& Ext);
  void RefreshItem(TExtDataItem* Item);
  void RefreshAll();
  void RefreshStale();  // reads the items SetExtList left unread
  void Pack();          // closes the slots of deleted items

  // Fills the list from a "."-separated list; names IsGoodExt refuses and
  // repeats are dropped. Adds nothing without a bound view.
  void SetExtList(const std::string& S);
  // The items' extensions, sorted, "."-separated (OnlyOurs: the editor's
  // only). False, with S empty, when the list could not be made.
  bool GetExtList(bool OnlyOurs, std::string& S) const;
  static void NextExt(const std::string& S, int32_t& Pos, std::string& Ext);

  // Reads the list from the settings key (HKEY_CURRENT_USER); the defaults
  // when none is stored. False when a stored list could not be read: the
  // defaults are shown and CleanupBackups does nothing.
  bool LoadFromRegistry();
  bool SaveToRegistry();  // clears Modified on success; writes nothing when the list cannot be made
  // Deletes the association backups of extensions that are neither the
  // list's own nor still the editor's in the shell, then prunes the keys
  // LastExt, Cuemend and Norvane above them while they are empty. Does
  // nothing while the stored list is unread, unless EvenUnread (the
  // uninstaller, which gave back every backup still in use). False when a
  // backup that is no longer needed stays.
  bool CleanupBackups(bool EvenUnread = false);

  // Removes the item at Index (0-based; any other does nothing), giving its
  // extension back first when it is the editor's. The bound view is left to
  // the caller. KeepSlot leaves an empty slot for Pack. False when the
  // extension could not be given back: the item then stays, its state read
  // again from the registry.
  bool DeleteItem(int32_t Index, bool KeepSlot);
  bool RemoveItem(TExtDataItem* Item, bool KeepSlot);
  // Adds the masks of the bound edit that are not in the list yet, then
  // registers (Register) or gives back every item; SetIcons also renews the
  // icons of the editor's types. Only for a list bound to an edit.
  void ApplyFromEdit(bool Register, bool SetIcons);
  // Adds every extension the list lacks that the shell still opens with the
  // editor (backed up below LastExtRegKey or found under
  // HKEY_CLASSES_ROOT), and those whose registration cannot be read (marked
  // Unread). False when the backups or the shell's types cannot be listed.
  bool AddShellOurs();

  // One mask "*.ext" of the uninstaller's edit: True with the extension in
  // ExtOrMsg, or False with the message.
  // A name the list can hold: not empty, no blank, control character, "|"
  // or any of BadExtChars.
  static bool IsGoodExt(const std::string& Ext);
  static bool ParseExtToken(const std::string& Token, bool& CanAssoc, std::string& ExtOrMsg);

  // The dialog filter from the items; Kinds: 1 given types, 2 editor files,
  // 4 srt files, 8 all files.
  void BuildFileFilter(int32_t& Kinds, std::string& Filter) const;

 private:
  bool FListRead = false;
  TExtDataItem* NewItem(const std::string& Ext);  // appended, not shown
};

// The program's one list (the editor's or the uninstaller's).
extern TExtData* ExtData;

// The 1-based filter entry to preselect, from the remembered kind (low byte:
// the entry's kind bit, high byte: the kinds at the time) and the file name.
int32_t FilterIndexForFile(int32_t Kinds, uint16_t LastKind, const std::string& FileName,
                           const std::string& Filter);
// The kind to remember for the entry Index (1-based) of a filter of Kinds.
uint16_t FilterKindOfIndex(int32_t Kinds, int32_t Index);
