#include "MssOpt.h"

#include "DatTypesWin.h"
#include "FormLook.h"
#include "OptForm.h"
#include "Unit1Win.h"

TMessOptForm* MessOptForm = nullptr;

TMessOptForm::TMessOptForm() : TForm("Настрока шрифта окна сообщений", 540, 300, bsDialog, fsNormal) {
  RichEdit1.reset(Named(new TRichEdit(this, 8, 8, 524, 92), "RichEdit1"));
  RichEdit1->SetText("\r\n     Пример");
  BitBtn3.reset(Named(new TButton(this, "Сменить шрифт", 8, 108, 150, 30), "BitBtn3"));
  GroupBox1.reset(Named(new TGroupBox(this, "Шрифт", 8, 146, 524, 102), "GroupBox1"));
  TGroupBox* G = GroupBox1.get();
  Label1.reset(new TLabel(G, "Имя:", 14, 28));
  Label5.reset(Named(new TLabel(G, "", 84, 28, 180, 18), "Label5"));
  Label2.reset(new TLabel(G, "Размер:", 14, 62));
  Label6.reset(Named(new TLabel(G, "", 84, 62, 60, 18), "Label6"));
  const TColorBox::TItems Colors = FontWindowColors();
  Label3.reset(new TLabel(G, "Цвет", 276, 28));
  ColorBox1.reset(Named(new TColorBox(G, 320, 23, 192, 26, Colors, true), "ColorBox1"));
  Label4.reset(new TLabel(G, "Фон", 276, 62));
  ColorBox2.reset(Named(new TColorBox(G, 320, 57, 192, 26, Colors, true), "ColorBox2"));
  BitBtn1.reset(Named(new TButton(this, "OK", 324, 258, 97, 33), "BitBtn1"));
  BitBtn2.reset(Named(new TButton(this, "Отмена", 435, 258, 97, 33), "BitBtn2"));
  PaintInside(*G);
  CenterOnScreen(*this);
  BitBtn1->SetDefault(true);
  BitBtn2->ModalResult = mrCancel;
  ColorBox1->OnChange = [this](TObject* S) { ColorBox1Change(S); };
  ColorBox2->OnChange = [this](TObject* S) { ColorBox2Change(S); };
  BitBtn3->OnClick = [this](TObject* S) { BitBtn3Click(S); };
  BitBtn1->OnClick = [this](TObject* S) { BitBtn1Click(S); };
  OnCreate = [this](TObject* S) { FormCreate(S); };
  DoCreate();
}

void TMessOptForm::FormCreate(TObject*) {
  for (TColorBox* B : {ColorBox1.get(), ColorBox2.get()}) B->SetSelected(clWindow);
}

void TMessOptForm::SetStart() {
  ColorBox1->SetSelected(FontMess.Color);
  ColorBox2->SetSelected(FontMess.BkColor);
  ApplyFontRecToEditor(FontMess, RichEdit1.get());
  RichEdit1->Font.SetName(FontMessName);
  Label5->SetText(FontMessName);
  Label6->SetText(std::to_string(FontMess.Size));
}

void TMessOptForm::ColorBox1Change(TObject*) { RichEdit1->Font.SetColor(ColorBox1->Selected()); }
void TMessOptForm::ColorBox2Change(TObject*) { RichEdit1->SetColor(ColorBox2->Selected()); }

void TMessOptForm::BitBtn3Click(TObject*) {
  TFont Chosen;
  if (!ChooseFontFor(RichEdit1->Font, CF_ANSIONLY | CF_NOOEMFONTS | CF_NOSIMULATIONS | CF_NOVECTORFONTS,
                     Chosen))
    return;
  AssignEditorFont(RichEdit1.get(), &Chosen);
  Label5->SetText(RichEdit1->Font.Name());
  Label6->SetText(std::to_string(RichEdit1->Font.Size()));
}

void TMessOptForm::BitBtn1Click(TObject*) {
  ReadFontRec(RichEdit1->Font, FontMess);
  FontMess.BkColor = ColorBox2->Selected();
  FontMess.Color = ColorBox1->Selected();
  FontMessName = RichEdit1->Font.Name();
  ModalResult = mrOk;
}
