#include "OptForm.h"

#include "ColorNames.h"
#include "DatTypes.h"
#include "DatTypesWin.h"
#include "Dialogs.h"
#include "FormLook.h"
#include "Unit1Win.h"
#include "Wide.h"

TPostOptForm* PostOptForm = nullptr;

namespace {
const char* const kSample = "\r\n   Пример";
}

TColorBox::TItems FontWindowColors() {
  TColorBox::TItems Items;
  for (const TColorBoxItem& I : ColorBoxItems()) Items.push_back({I.Name, I.Color});
  return Items;
}

namespace {
// The face Windows really gives for Font: a face that is not installed is
// replaced by another, and the dialog lists only installed ones.
std::string ShownFace(const TFont& Font) {
  TFont F;
  F.Assign(Font);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, F.Handle());
  wchar_t face[LF_FACESIZE] = {};
  int n = GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return n > 0 ? FromWide(face, wcslen(face)) : Font.Name();
}
}  // namespace

bool ChooseFontFor(const TFont& Font, unsigned Options, TFont& Chosen) {
  TFontDialogRequest R;
  R.Name = ShownFace(Font);
  R.Height = Font.Height();
  R.Charset = Font.Charset();
  R.Style = Font.Style();
  R.Color = Font.Color();
  R.PitchAndFamily = FontPitchToWin((uint8_t)Font.Pitch());
  R.Options = Options;
  if (!Seam().FontDialog(R)) return false;
  Chosen.Assign(Font);
  if (R.Name.empty()) {
    MessageDlg("Выбранный шрифт не удалось получить. Оставлен прежний шрифт \"" + Font.Name() + "\".",
               mtWarning, mbOKButton);
  } else {
    Chosen.SetName(R.Name);
  }
  Chosen.SetCharset(R.Charset);
  Chosen.SetHeight(R.Height);
  Chosen.SetPitch((TFontPitch)FontPitchFromWin((uint8_t)R.PitchAndFamily));
  Chosen.SetStyle(R.Style);
  if (Options & CF_EFFECTS) Chosen.SetColor(R.Color);
  return true;
}

TPostOptForm::TPostOptForm() : TForm("Настройка текста", 600, 300, bsDialog, fsNormal) {
  GroupBox1.reset(Named(new TGroupBox(this, "Шрифт", 8, 6, 584, 240), "GroupBox1"));
  TGroupBox* G = GroupBox1.get();
  const TColorBox::TItems Colors = FontWindowColors();
  struct TColumn {
    int X;
    const char* Caption;
    std::unique_ptr<TLabel>* Title;
    std::unique_ptr<TMemo>* Sample;
    std::unique_ptr<TColorBox>*Fore, *Back;
    const char *SampleName, *ForeName, *BackName;
    std::unique_ptr<TLabel>*ForeLabel, *BackLabel;
  };
  TColumn Cols[2] = {
      {16, "В режиме запрещённого ввода", &Label1, &Memo1, &ColorBox2, &ColorBox3, "Memo1", "ColorBox2",
       "ColorBox3", &Label3, &Label4},
      {304, "В режиме редактирования", &Label2, &Memo2, &ColorBox4, &ColorBox5, "Memo2", "ColorBox4",
       "ColorBox5", &Label5, &Label6},
  };
  for (TColumn& C : Cols) {
    C.Title->reset(new TLabel(G, C.Caption, C.X, 24));
    C.Sample->reset(Named(new TMemo(G, C.X, 46, 272, 104), C.SampleName));
    (*C.Sample)->SetReadOnly(true);
    (*C.Sample)->SetText(kSample);
    C.ForeLabel->reset(new TLabel(G, "Цвет", C.X, 167));
    C.Fore->reset(Named(new TColorBox(G, C.X + 44, 162, 228, 26, Colors, true), C.ForeName));
    C.BackLabel->reset(new TLabel(G, "Фон", C.X, 203));
    C.Back->reset(Named(new TColorBox(G, C.X + 44, 198, 228, 26, Colors, true), C.BackName));
  }
  Memo1->Hint = "Вид, который будет иметь текст, если включен запрет на его редактирование с клавиатуры";
  Button2.reset(Named(new TButton(this, "Выбрать шрифт", 8, 258, 150, 33), "Button2"));
  BitBtn1.reset(Named(new TButton(this, "OK", 384, 258, 97, 33), "BitBtn1"));
  BitBtn2.reset(Named(new TButton(this, "Отмена", 495, 258, 97, 33), "BitBtn2"));
  PaintInside(*G);
  CenterOnScreen(*this);
  BitBtn1->SetDefault(true);
  BitBtn2->ModalResult = mrCancel;
  ColorBox2->OnChange = [this](TObject* S) { ColorBox2Change(S); };
  ColorBox3->OnChange = [this](TObject* S) { ColorBox3Change(S); };
  ColorBox4->OnChange = [this](TObject* S) { ColorBox4Change(S); };
  ColorBox5->OnChange = [this](TObject* S) { ColorBox5Change(S); };
  Button2->OnClick = [this](TObject* S) { Button2Click(S); };
  BitBtn1->OnClick = [this](TObject* S) { BitBtn1Click(S); };
  OnCreate = [this](TObject* S) { FormCreate(S); };
  DoCreate();
}

// The colour boxes carry their Russian names from the start; they begin on clWindow.
void TPostOptForm::FormCreate(TObject*) {
  for (TColorBox* B : {ColorBox2.get(), ColorBox3.get(), ColorBox4.get(), ColorBox5.get()})
    B->SetSelected(clWindow);
}

void TPostOptForm::SetStart() {
  ColorBox2->SetSelected(FontNoEdit.Color);
  ColorBox4->SetSelected(FontEdit.Color);
  ColorBox3->SetSelected(FontNoEdit.BkColor);
  ColorBox5->SetSelected(FontEdit.BkColor);
  ApplyFontRec(FontEdit, Memo2.get());
  ApplyFontRec(FontNoEdit, Memo1.get());
  Memo1->Font.SetName(FontEditName);
  Memo2->Font.SetName(FontEditName);
}

void TPostOptForm::SetMemoFont(const TFont& Font, TMemo* Memo) {
  Memo->Font.SetCharset(Font.Charset());
  Memo->Font.SetHeight(Font.Height());
  Memo->Font.SetPitch(Font.Pitch());
  Memo->Font.SetSize(Font.Size());
  Memo->Font.SetStyle(Font.Style());
  Memo->Font.SetName(Font.Name());
}

void TPostOptForm::ColorBox2Change(TObject*) { Memo1->Font.SetColor(ColorBox2->Selected()); }
void TPostOptForm::ColorBox3Change(TObject*) { Memo1->SetColor(ColorBox3->Selected()); }
void TPostOptForm::ColorBox4Change(TObject*) { Memo2->Font.SetColor(ColorBox4->Selected()); }
void TPostOptForm::ColorBox5Change(TObject*) { Memo2->SetColor(ColorBox5->Selected()); }

void TPostOptForm::Button2Click(TObject*) {
  TFont Chosen;
  if (!ChooseFontFor(Memo1->Font, 0, Chosen)) return;
  SetMemoFont(Chosen, Memo1.get());
  SetMemoFont(Chosen, Memo2.get());
}

void TPostOptForm::BitBtn1Click(TObject*) {
  ReadFontRec(Memo1->Font, FontNoEdit);
  ReadFontRec(Memo2->Font, FontEdit);
  FontNoEdit.BkColor = ColorBox3->Selected();
  FontNoEdit.Color = ColorBox2->Selected();
  FontEdit.BkColor = ColorBox5->Selected();
  FontEdit.Color = ColorBox4->Selected();
  FontEditName = Memo1->Font.Name();
  ModalResult = mrOk;
}
