/*
 * Declares the bare go-to dialog class and its global instance pointer.
 */
#pragma once
#include "Controls.h"

class TGoForm : public TForm {
 public:
  TGoForm();
};

extern TGoForm* GoForm;
