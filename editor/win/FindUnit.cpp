#include "FindUnit.h"

TFindForm* FindForm = nullptr;

TFindForm::TFindForm() : TForm("Найти", 615, 138, bsDialog, fsStayOnTop) { DoCreate(); }
