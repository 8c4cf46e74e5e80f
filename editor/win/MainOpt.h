#pragma once
#include "Controls.h"

struct TOptValues;

class TMainOptForm1 : public TForm {
 public:
  TMainOptForm1();
  // The general options other windows read when they need them.
  bool SaveWindow = false;    // "Запоминать позицию"
  bool ShowHints = true;      // "Показывать подсказки"
  bool ExtDoAsk = true;       // "Подтв."
  bool ExtDoColor = false;    // "Цвет"
  bool ShowPanel = true;      // "Показывть при запуске"
  bool KeepPrevious = false;  // "Сохранять предыдущий"
  std::string PrevSuffix = "_before";
  bool DiapRem = false;       // "Запоминать"
  bool DiapClr = false;       // "Выделять"
  // The conversion choice: 0 "Автоматически", 1 "Спрашивать", 2 "Не конвертировать".
  uint8_t KonvType = 0;
  uint8_t GetKonvType() const { return KonvType; }
  void SetKonvType(uint8_t V) { KonvType = V == 1 || V == 2 ? V : 0; }
  // The main window's block-range fields show whether "Выделять" is on.
  void SetDiapColor();
  void ApplyOptions(const TOptValues& V);
  void GatherOptions(TOptValues& V) const;
};

extern TMainOptForm1* MainOptForm1;
