#include "FindUnit.h"

#include "MyStrUnit.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "Unit1Win.h"

TFindForm* FindForm = nullptr;

TFindForm::TFindForm() : TForm("Найти", 615, 138, bsDialog, fsStayOnTop) {
  CreateWhatRow(this);
  Make(Button1, new TButton(this, "Найти далее", 474, 14, 132, 30), "Button1");
  Make(Button2, new TButton(this, "Закрыть", 474, 52, 132, 30), "Button2");
  CreateOptionRows(this, 76, 56, 68, 30);

  Bind(Button1->OnClick, &TFindForm::Button1Click);
  Bind(Button2->OnClick, &TFindForm::Button2Click);
  Bind(Edit1->OnKeyPress, &TFindForm::Edit1KeyPress);
  Bind(OnShow, &TFindForm::FormShow);
  Bind(OnClose, &TFindForm::FormClose);
  Application.RegisterDialogWindow(FHandle);
  DoCreate();
}

TFindForm::~TFindForm() {
  Application.UnregisterDialogWindow(FHandle);
  if (FindForm == this) FindForm = nullptr;
}

void FindStepInEditor(const std::string& S, bool Forward, bool CaseSensitive) {
  TCuemendForm* M = CuemendForm;
  FindStepInEdit(M->Memo1.get(), M->TextLen(), Forward, CaseSensitive, S, false, [M] { M->SetStatus(); });
}

void TFindForm::FindText() {
  const std::string S = Edit1->Text();
  if (TrimRightLen(S) == 0) return;
  FindStepInEditor(S, RadioButton2->Checked(), CheckBox1->Checked());
}

void TFindForm::Button1Click(TObject*) { FindText(); }

void TFindForm::Button2Click(TObject*) { Close(); }

// Nothing disables "Найти далее", so Enter always searches.
void TFindForm::Edit1KeyPress(TObject*, char& Key) {
  if (Key != 13) return;
  Key = 0;
  if (Button1->Enabled()) Button1Click(nullptr);
}

void TFindForm::FormShow(TObject*) {
  if (CuemendForm) SetToolButtonLook(CuemendForm->ToolButton14, tiFindShown, true);
}

void TFindForm::FormClose(TObject*, TCloseAction&) {
  if (CuemendForm) SetToolButtonLook(CuemendForm->ToolButton14, tiFind, false);
}

bool TFindForm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  if (ToolWindowKeys(this, Msg, W, L, [this](TWinControl* F) {
        char K = 13;
        if (F == Edit1.get()) Edit1KeyPress(F, K);
      })) {
    Result = 0;
    return true;
  }
  return TForm::WndProc(Msg, W, L, Result);
}
