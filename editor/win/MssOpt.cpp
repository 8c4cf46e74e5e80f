/*
 * Builds the message-font dialog and previews every change on the RichEdit1 sample. SetStart loads
 * the stored FontMess record and FontMessName into the sample, the labels and both colour boxes.
 * The colour boxes and the font button change only the sample. BitBtn1Click alone writes the
 * sample's font, both colours and the name back to the globals, so leaving by "Отмена" (mrCancel)
 * keeps the stored settings.
 */
#include "MssOpt.h"

#include "DatTypesWin.h"
#include "FormLook.h"
#include "OptForm.h"
#include "Unit1Win.h"

TMessOptForm* MessOptForm = nullptr;

TMessOptForm::TMessOptForm() : TForm("Настрока шрифта окна сообщений", 540, 300, bsDialog, fsNormal) {
  Make(RichEdit1, new TRichEdit(this, 8, 8, 524, 92), "RichEdit1");
  Make(BitBtn3, new TButton(this, "Сменить шрифт", 8, 108, 150, 30), "BitBtn3");
  TGroupBox* G = Make(GroupBox1, new TGroupBox(this, "Шрифт", 8, 146, 524, 102), "GroupBox1");
  const TColorBox::TItems Colors = FontWindowColors();
  Make(Label1, new TLabel(G, "Имя:", 14, 28), "Label1");
  Make(Label5, new TLabel(G, "", 84, 28, 180, 18), "Label5");
  Make(Label2, new TLabel(G, "Размер:", 14, 62), "Label2");
  Make(Label6, new TLabel(G, "", 84, 62, 60, 18), "Label6");
  Make(Label3, new TLabel(G, "Цвет", 276, 28), "Label3");
  Make(ColorBox1, new TColorBox(G, 320, 23, 192, 26, Colors, true), "ColorBox1");
  Make(Label4, new TLabel(G, "Фон", 276, 62), "Label4");
  Make(ColorBox2, new TColorBox(G, 320, 57, 192, 26, Colors, true), "ColorBox2");
  Make(BitBtn1, new TButton(this, "OK", 324, 258, 97, 33), "BitBtn1");
  Make(BitBtn2, new TButton(this, "Отмена", 435, 258, 97, 33), "BitBtn2");
  RichEdit1->SetText("\r\n     Пример");
  PaintInside(*G);
  CenterOnScreen(*this);
  BitBtn1->SetDefault(true);
  BitBtn2->ModalResult = mrCancel;
  Bind(ColorBox1->OnChange, &TMessOptForm::ColorBox1Change);
  Bind(ColorBox2->OnChange, &TMessOptForm::ColorBox2Change);
  Bind(BitBtn3->OnClick, &TMessOptForm::BitBtn3Click);
  Bind(BitBtn1->OnClick, &TMessOptForm::BitBtn1Click);
  // The handler is bound before DoCreate, so creation runs FormCreate.
  Bind(OnCreate, &TMessOptForm::FormCreate);
  DoCreate();
}

void TMessOptForm::FormCreate(TObject*) {
  // Both boxes start at clWindow; SetStart later replaces this with the stored colours.
  for (TColorBox* B : {ColorBox1.get(), ColorBox2.get()}) B->SetSelected(clWindow);
}

void TMessOptForm::SetStart() {
  ColorBox1->SetSelected(FontMess.Color);
  ColorBox2->SetSelected(FontMess.BkColor);
  ApplyFontRecToEditor(FontMess, RichEdit1.get());
  // The name is set from FontMessName after the record is applied, so the sample and Label5 show
  // the stored name.
  RichEdit1->Font.SetName(FontMessName);
  Label5->SetText(FontMessName);
  Label6->SetText(std::to_string(FontMess.Size));
}

// Box 1 is the text colour and box 2 the background; both only repaint the sample.
void TMessOptForm::ColorBox1Change(TObject*) { RichEdit1->Font.SetColor(ColorBox1->Selected()); }
void TMessOptForm::ColorBox2Change(TObject*) { RichEdit1->SetColor(ColorBox2->Selected()); }

void TMessOptForm::BitBtn3Click(TObject*) {
  TFont Chosen;
  // If the font dialog is cancelled, nothing changes; otherwise the chosen font goes to the sample
  // and to the two labels.
  if (!ChooseFontFor(RichEdit1->Font, CF_ANSIONLY | CF_NOOEMFONTS | CF_NOSIMULATIONS | CF_NOVECTORFONTS,
                     Chosen))
    return;
  AssignEditorFont(RichEdit1.get(), &Chosen);
  Label5->SetText(RichEdit1->Font.Name());
  Label6->SetText(std::to_string(RichEdit1->Font.Size()));
}

void TMessOptForm::BitBtn1Click(TObject*) {
  ReadFontRec(RichEdit1->Font, FontMess);
  // The colours are assigned after ReadFontRec, so the boxes' choices are what is kept.
  FontMess.BkColor = ColorBox2->Selected();
  FontMess.Color = ColorBox1->Selected();
  FontMessName = RichEdit1->Font.Name();
  // Only this path stores settings; the form's caller sees mrOk.
  ModalResult = mrOk;
}
