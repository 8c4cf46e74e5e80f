#pragma once
#include "Controls.h"

class TReplform : public TForm {
 public:
  TReplform();
};

extern TReplform* Replform;
