#include "ExtDataStart.h"

#include "MyRegistry.h"
#include "SpFilesWin.h"

void StartExtData(TExtListView* View) {
  delete ExtData;
  ExtData = new TExtData(View);
  ExtData->ReadOpenCommand = ReadOpenCommandOf;
  ExtData->ExeName = OwnExeName();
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
    ExtData->BuildFileFilter(Kinds, Filter);
  } else {
    TExtData Empty;
    Empty.BuildFileFilter(Kinds, Filter);
  }
  return Filter;
}
