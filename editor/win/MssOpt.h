#pragma once
#include "Controls.h"

class TMessOptForm : public TForm {
 public:
  TMessOptForm();
};

extern TMessOptForm* MessOptForm;
