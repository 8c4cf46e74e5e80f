#include "AboutFrm.h"

TCuemendAbtFrm* CuemendAbtFrm = nullptr;

TCuemendAbtFrm::TCuemendAbtFrm() : TForm("О программе Cuemend...", 433, 158, bsDialog, fsNormal) { DoCreate(); }
