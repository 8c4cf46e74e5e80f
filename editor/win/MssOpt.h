// The message-font window: the message pane's look, previewed on a sample
// and kept only on OK.
#pragma once
#include <memory>

#include "ColorBox.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

class TMessOptForm : public TForm {
 public:
  TMessOptForm();

  std::unique_ptr<TRichEdit> RichEdit1;
  std::unique_ptr<TButton> BitBtn3, BitBtn1, BitBtn2;
  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TLabel> Label1, Label2, Label3, Label4, Label5, Label6;
  std::unique_ptr<TColorBox> ColorBox1, ColorBox2;

  void FormCreate(TObject* Sender);
  void SetStart();
  void ColorBox1Change(TObject* Sender);
  void ColorBox2Change(TObject* Sender);
  void BitBtn3Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
};

extern TMessOptForm* MessOptForm;
