// The error-search box of the operations panel and the main window's one
// error scanner.
#pragma once
#include "FndErr.h"

// Created by the start routine, freed by the close handler.
extern TFindErr* FindErr;

class TCuemendForm;
// The criteria as the box's controls hold them.
TFindErrCriteria ReadFindErrCriteria(TCuemendForm* F);
