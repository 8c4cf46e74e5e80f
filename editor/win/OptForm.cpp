#include "OptForm.h"

TPostOptForm* PostOptForm = nullptr;

TPostOptForm::TPostOptForm() : TForm("Настройка текста", 520, 300, bsDialog, fsNormal) { DoCreate(); }
