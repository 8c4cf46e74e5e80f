#pragma once
#include "Controls.h"

class TFindForm : public TForm {
 public:
  TFindForm();
};

extern TFindForm* FindForm;
