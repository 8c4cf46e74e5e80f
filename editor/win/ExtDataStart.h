// The editor's extension list: made at start, freed at close, and the
// open and save dialog filters built from it.
#pragma once
#include <cstdint>
#include <string>

#include "ExtDataObj.h"

// Creates ExtData bound to View (none until the options window has its
// list view), reads it from the settings and drops the backups of
// extensions the editor no longer holds.
void StartExtData(TExtListView* View);
void FreeExtData();
// The filter of the open and save dialogs; Kinds receives its entry kinds.
std::string EditorDialogFilter(int32_t& Kinds);
