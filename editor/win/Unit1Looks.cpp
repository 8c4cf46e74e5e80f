// The looks of the editor and the message pane, and the windows that edit them.
#include "DatTypesWin.h"
#include "MssOpt.h"
#include "OptForm.h"
#include "Unit1Win.h"

void TCuemendForm::SetMemo1Font() {
  Memo1->BeginUpdate();
  ApplyFontRecBkFirst(N15->Checked ? FontNoEdit : FontEdit, Memo1.get());
  Memo1->Font.SetName(FontEditName);
  Memo1->EndUpdate();
}

void TCuemendForm::ApplyMessFont() { ApplyFontRecAndName(RichEdit1.get(), FontMess, FontMessName); }

void TCuemendForm::N17Click(TObject*) {
  PostOptForm->SetStart();
  if (PostOptForm->ShowModal() == mrOk) SetMemo1Font();
}

void TCuemendForm::Action6Execute(TObject*) {
  MessOptForm->SetStart();
  if (MessOptForm->ShowModal() != mrOk) return;
  ApplyMessFont();
  // The whole text takes the new look.
  std::string T = RichEdit1->Text();
  RichEdit1->SetText("");
  RichEdit1->SetText(T);
  InvalidateRect(RichEdit1->Handle(), nullptr, TRUE);
}
