/*
 * Builds the find window: Find Next and Close buttons, the option rows, and the tool-button look
 * given to TFindWindow.
 */
#include "FindUnit.h"

#include "ToolImages.h"
#include "Unit1Win.h"

TFindForm* FindForm = nullptr;

TFindForm::TFindForm()
    : TFindWindow("Найти", 615, 138,
                  {&TCuemendForm::ToolButton14, tiFind, tiFindShown, /*BlankBeeps*/ false,
                   /*EnterInAnyField*/ false}) {
  Make(Button1, new TButton(this, "Найти далее", 474, 14, 132, 30), "Button1");
  Make(Button2, new TButton(this, "Закрыть", 474, 52, 132, 30), "Button2");
  CreateOptionRows(this, 76, 56, 68, 30);

  Bind(Button1->OnClick, &TFindForm::Button1Click);
  Bind(Button2->OnClick, &TFindForm::Button2Click);
  DoCreate();
}

TFindForm::~TFindForm() {
  // The global is cleared only while it still points at this instance.
  if (FindForm == this) FindForm = nullptr;
}

// Runs the Find Next click handler with no sender.
void TFindForm::FindText() { Button1Click(nullptr); }

void TFindForm::Button2Click(TObject*) { Close(); }
