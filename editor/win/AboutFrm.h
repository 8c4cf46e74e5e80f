#pragma once
#include "Controls.h"

class TCuemendAbtFrm : public TForm {
 public:
  TCuemendAbtFrm();
};

extern TCuemendAbtFrm* CuemendAbtFrm;
