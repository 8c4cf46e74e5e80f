#include "ExtDataStart.h"

#include "FileAssoc.h"
#include "SpFilesWin.h"

namespace {
// Holds the list's place until the program options window shows it: the
// list keeps its items, nothing is drawn.
class THiddenExtList : public TExtListView {
 public:
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void Clear() override {}
  void Add(TExtDataItem*) override {}
  void Sort() override {}
};
THiddenExtList HiddenExtList;
}  // namespace

void StartExtData(TExtListView* View) {
  delete ExtData;
  ExtData = new TExtData(View ? View : &HiddenExtList);
  ExtData->ReadOpenCommand = ReadOpenCommandOf;
  ExtData->ExeName = OwnExeName();
  // Read when a dialog or the options window needs them; the cleanup below
  // reads the shell itself for each backup it finds.
  ExtData->ReadOnLoad = false;
  ExtData->LoadFromRegistry();
  ExtData->CleanupBackups();
}

void FreeExtData() {
  delete ExtData;
  ExtData = nullptr;
}

std::string EditorDialogFilter(int32_t& Kinds) {
  std::string Filter;
  if (ExtData) {
    ExtData->RefreshStale();
    ExtData->BuildFileFilter(Kinds, Filter);
  } else {
    TExtData Empty;
    Empty.BuildFileFilter(Kinds, Filter);
  }
  return Filter;
}
