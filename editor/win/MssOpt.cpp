#include "MssOpt.h"

TMessOptForm* MessOptForm = nullptr;

TMessOptForm::TMessOptForm() : TForm("Настрока шрифта окна сообщений", 420, 260, bsDialog, fsNormal) { DoCreate(); }
