#include "ReplUnit.h"

TReplform* Replform = nullptr;

TReplform::TReplform() : TForm("Замена", 615, 183, bsDialog, fsStayOnTop) { DoCreate(); }
