#pragma once
#include "Controls.h"

class TMainOptForm1 : public TForm {
 public:
  TMainOptForm1();
  // "Сохранять предыдущий" and its suffix field; their controls come with
  // the rest of this window.
  bool KeepPrevious = false;
  std::string PrevSuffix = "_before";
};

extern TMainOptForm1* MainOptForm1;
