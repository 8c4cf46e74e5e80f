#pragma once
#include "Controls.h"

class TMainOptForm1 : public TForm {
 public:
  TMainOptForm1();
  // "Сохранять предыдущий" and its suffix field; their controls come with
  // the rest of this window.
  bool KeepPrevious = false;
  std::string PrevSuffix = "_before";
  // The conversion choice: 0 "Автоматически", 1 "Спрашивать", 2 "Не конвертировать".
  uint8_t KonvType = 0;
  uint8_t GetKonvType() const { return KonvType; }
  void SetKonvType(uint8_t V) { KonvType = V == 1 || V == 2 ? V : 0; }
};

extern TMainOptForm1* MainOptForm1;
