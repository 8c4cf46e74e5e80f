/*
 * Edits two text looks, one for while typing is locked and one for while it is allowed, through
 * two sample memos, four colour boxes and one font button. SetStart copies the records FontNoEdit,
 * FontEdit and FontEditName into the controls. Each colour box recolours its memo at once, and the
 * font button gives both memos one font. Only BitBtn1Click writes the memos and boxes back into
 * those records, so closing with Отмена leaves them as they were. FontWindowColors and
 * ChooseFontFor are also offered to the other font windows.
 */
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
// The line break and spaces put the word on the memo's second line, indented.
const char* const kSample = "\r\n   Пример";
}

TColorBox::TItems FontWindowColors() {
  TColorBox::TItems Items;
  // Copies each entry's name and colour into the TItems shape that the TColorBox constructor
  // takes.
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
  // The copy is selected into the screen DC, and the old object is put back before the DC is
  // released.
  HGDIOBJ old = SelectObject(dc, F.Handle());
  wchar_t face[LF_FACESIZE] = {};
  int n = GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // GetTextFaceW returns 0 on failure, and then the requested name is used as it stands.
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
  // The pitch goes to the dialog as Windows' pitch-and-family byte and is converted back on
  // return.
  R.PitchAndFamily = FontPitchToWin((uint8_t)Font.Pitch());
  R.Options = Options;
  if (!Seam().FontDialog(R)) return false;
  // Chosen starts as a full copy of Font, so whatever the dialog does not return keeps Font's
  // value.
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
  // Without CF_EFFECTS the colour stays Font's; Button2Click passes 0, so the text colour always
  // comes from the colour boxes.
  if (Options & CF_EFFECTS) Chosen.SetColor(R.Color);
  return true;
}

// The controls are built at design coordinates, then the handlers are bound. OnCreate must be
// bound before DoCreate, which fires it and so runs FormCreate.
TPostOptForm::TPostOptForm() : TForm("Настройка текста", 600, 300, bsDialog, fsNormal) {
  TGroupBox* G = Make(GroupBox1, new TGroupBox(this, "Шрифт", 8, 6, 584, 240), "GroupBox1");
  const TColorBox::TItems Colors = FontWindowColors();
  Make(Label1, new TLabel(G, "В режиме запрещённого ввода", 16, 24), "Label1");
  Make(Memo1, new TMemo(G, 16, 46, 272, 104), "Memo1",
       "Вид, который будет иметь текст, если включен запрет на его редактирование с клавиатуры");
  Make(Label3, new TLabel(G, "Цвет", 16, 167), "Label3");
  Make(ColorBox2, new TColorBox(G, 60, 162, 228, 26, Colors, true), "ColorBox2");
  Make(Label4, new TLabel(G, "Фон", 16, 203), "Label4");
  Make(ColorBox3, new TColorBox(G, 60, 198, 228, 26, Colors, true), "ColorBox3");
  Make(Label2, new TLabel(G, "В режиме редактирования", 304, 24), "Label2");
  Make(Memo2, new TMemo(G, 304, 46, 272, 104), "Memo2");
  Make(Label5, new TLabel(G, "Цвет", 304, 167), "Label5");
  Make(ColorBox4, new TColorBox(G, 348, 162, 228, 26, Colors, true), "ColorBox4");
  Make(Label6, new TLabel(G, "Фон", 304, 203), "Label6");
  Make(ColorBox5, new TColorBox(G, 348, 198, 228, 26, Colors, true), "ColorBox5");
  Make(Button2, new TButton(this, "Выбрать шрифт", 8, 258, 150, 33), "Button2");
  Make(BitBtn1, new TButton(this, "OK", 384, 258, 97, 33), "BitBtn1");
  Make(BitBtn2, new TButton(this, "Отмена", 495, 258, 97, 33), "BitBtn2");
  // The previews only show the look, so their sample text cannot be edited.
  for (TMemo* M : {Memo1.get(), Memo2.get()}) {
    M->SetReadOnly(true);
    M->SetText(kSample);
  }
  PaintInside(*G);
  CenterOnScreen(*this);
  BitBtn1->SetDefault(true);
  // Отмена closes with mrCancel and writes nothing.
  BitBtn2->ModalResult = mrCancel;
  Bind(ColorBox2->OnChange, &TPostOptForm::ColorBox2Change);
  Bind(ColorBox3->OnChange, &TPostOptForm::ColorBox3Change);
  Bind(ColorBox4->OnChange, &TPostOptForm::ColorBox4Change);
  Bind(ColorBox5->OnChange, &TPostOptForm::ColorBox5Change);
  Bind(Button2->OnClick, &TPostOptForm::Button2Click);
  Bind(BitBtn1->OnClick, &TPostOptForm::BitBtn1Click);
  Bind(OnCreate, &TPostOptForm::FormCreate);
  DoCreate();
}

// The colour boxes carry their Russian names from the start; they begin on clWindow.
void TPostOptForm::FormCreate(TObject*) {
  // Runs from DoCreate at the end of the constructor; SetStart later replaces these with the
  // records' colours.
  for (TColorBox* B : {ColorBox2.get(), ColorBox3.get(), ColorBox4.get(), ColorBox5.get()})
    B->SetSelected(clWindow);
}

void TPostOptForm::SetStart() {
  ColorBox2->SetSelected(FontNoEdit.Color);
  ColorBox4->SetSelected(FontEdit.Color);
  ColorBox3->SetSelected(FontNoEdit.BkColor);
  ColorBox5->SetSelected(FontEdit.BkColor);
  // Each memo takes its own record, and then both are given FontEditName. This matches
  // Button2Click, which sets one face on both, and BitBtn1Click, which keeps only Memo1's face.
  ApplyFontRec(FontEdit, Memo2.get());
  ApplyFontRec(FontNoEdit, Memo1.get());
  Memo1->Font.SetName(FontEditName);
  Memo2->Font.SetName(FontEditName);
}

// Copies every font property except the colour, so the colours chosen in the boxes survive a font
// change; the name is set last.
void TPostOptForm::SetMemoFont(const TFont& Font, TMemo* Memo) {
  Memo->Font.SetCharset(Font.Charset());
  Memo->Font.SetHeight(Font.Height());
  Memo->Font.SetPitch(Font.Pitch());
  Memo->Font.SetSize(Font.Size());
  Memo->Font.SetStyle(Font.Style());
  Memo->Font.SetName(Font.Name());
}

// Each box drives one property: 2 is Memo1's text, 3 Memo1's background, 4 Memo2's text and 5
// Memo2's background.
void TPostOptForm::ColorBox2Change(TObject*) { Memo1->Font.SetColor(ColorBox2->Selected()); }
void TPostOptForm::ColorBox3Change(TObject*) { Memo1->SetColor(ColorBox3->Selected()); }
void TPostOptForm::ColorBox4Change(TObject*) { Memo2->Font.SetColor(ColorBox4->Selected()); }
void TPostOptForm::ColorBox5Change(TObject*) { Memo2->SetColor(ColorBox5->Selected()); }

void TPostOptForm::Button2Click(TObject*) {
  TFont Chosen;
  // The dialog starts from Memo1's font; on Cancel both memos stay as they are.
  if (!ChooseFontFor(Memo1->Font, 0, Chosen)) return;
  SetMemoFont(Chosen, Memo1.get());
  SetMemoFont(Chosen, Memo2.get());
}

void TPostOptForm::BitBtn1Click(TObject*) {
  // The records are read from the memos first, and then their colour fields are overwritten from
  // the boxes' selections.
  ReadFontRec(Memo1->Font, FontNoEdit);
  ReadFontRec(Memo2->Font, FontEdit);
  FontNoEdit.BkColor = ColorBox3->Selected();
  FontNoEdit.Color = ColorBox2->Selected();
  FontEdit.BkColor = ColorBox5->Selected();
  FontEdit.Color = ColorBox4->Selected();
  FontEditName = Memo1->Font.Name();
  // Setting ModalResult ends the modal loop with OK.
  ModalResult = mrOk;
}
