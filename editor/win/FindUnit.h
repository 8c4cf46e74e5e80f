// The find window: stays on top of the main window without a modal loop,
// so the user keeps editing while it is open.
#pragma once
#include <memory>
#include <string>

#include "ToolWindow.h"

class TFindForm : public TFindWindow {
 public:
  TFindForm();
  ~TFindForm() override;

  std::unique_ptr<TButton> Button2;

  // The find step with this window's text and options, shown or not: a
  // blank text is passed over without a beep.
  void FindText();
  void Button2Click(TObject* Sender);
};

extern TFindForm* FindForm;
