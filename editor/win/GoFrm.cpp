/*
 * Defines a bare go-to dialog with only its title and size.
 */
#include "GoFrm.h"

TGoForm* GoForm = nullptr;

TGoForm::TGoForm() : TForm("Перейти...", 712, 134, bsDialog, fsNormal) { DoCreate(); }
