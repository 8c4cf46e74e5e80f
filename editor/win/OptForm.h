// The text-font window: the editor's looks while it accepts typing and
// while typing is locked, previewed on two samples and kept only on OK.
#pragma once
#include <memory>
#include <string>

#include "ColorBox.h"
#include "Controls.h"
#include "StdCtrls.h"

class TPostOptForm : public TForm {
 public:
  TPostOptForm();

  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TLabel> Label1, Label2, Label3, Label4, Label5, Label6;
  std::unique_ptr<TMemo> Memo1, Memo2;  // locked, editable
  std::unique_ptr<TColorBox> ColorBox2, ColorBox3, ColorBox4, ColorBox5;
  std::unique_ptr<TButton> Button2, BitBtn1, BitBtn2;

  void FormCreate(TObject* Sender);
  // Fills the controls from the look records.
  void SetStart();
  void SetMemoFont(const TFont& Font, TMemo* Memo);
  void ColorBox2Change(TObject* Sender);
  void ColorBox3Change(TObject* Sender);
  void ColorBox4Change(TObject* Sender);
  void ColorBox5Change(TObject* Sender);
  void Button2Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
};

extern TPostOptForm* PostOptForm;

// The entries of the font windows' colour boxes.
TColorBox::TItems FontWindowColors();
// The font dialog started with Font; on OK Chosen holds its choice. A face
// the dialog cannot give back keeps Font's face, and the user is told.
bool ChooseFontFor(const TFont& Font, unsigned Options, TFont& Chosen);
