#pragma once
#include "Controls.h"

class TPostOptForm : public TForm {
 public:
  TPostOptForm();
};

extern TPostOptForm* PostOptForm;
