#include "MainOpt.h"

TMainOptForm1* MainOptForm1 = nullptr;

TMainOptForm1::TMainOptForm1() : TForm("Настройки программы", 560, 420, bsDialog, fsNormal) { DoCreate(); }
