#include "FindUnit.h"

#include <algorithm>

#include "MyStrUnit.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "Unit1Win.h"

TFindForm* FindForm = nullptr;

TFindForm::TFindForm() : TForm("Найти", 615, 138, bsDialog, fsStayOnTop) {
  Label1.reset(Named(new TLabel(this, "Что:", 12, 20), "Label1"));
  Edit1.reset(Named(new TEdit(this, 60, 16, 400, 24), "Edit1"));
  Button1.reset(Named(new TButton(this, "Найти далее", 474, 14, 132, 30), "Button1"));
  Button2.reset(Named(new TButton(this, "Закрыть", 474, 52, 132, 30), "Button2"));
  CheckBox1.reset(Named(new TCheckBox(this, "С учётом регистра", 12, 76, 200, 24), "CheckBox1",
                        "Поиск текста с учётом регистра букв"));
  GroupBox1.reset(Named(new TGroupBox(this, "Направление", 250, 56, 210, 68), "GroupBox1"));
  RadioButton1.reset(Named(new TRadioButton(GroupBox1.get(), "Вверх", 14, 30, 86, 24), "RadioButton1"));
  RadioButton2.reset(Named(new TRadioButton(GroupBox1.get(), "Вниз", 110, 30, 86, 24), "RadioButton2"));
  RadioButton2->SetChecked(true);

  Button1->OnClick = [this](TObject* S) { Button1Click(S); };
  Button2->OnClick = [this](TObject* S) { Button2Click(S); };
  Edit1->OnKeyPress = [this](TObject* S, char& K) { Edit1KeyPress(S, K); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  Application.RegisterDialogWindow(FHandle);
  DoCreate();
}

TFindForm::~TFindForm() {
  Application.UnregisterDialogWindow(FHandle);
  if (FindForm == this) FindForm = nullptr;
}

void FindStepInEditor(const std::string& S, bool Forward, bool CaseSensitive) {
  TCuemendForm* M = CuemendForm;
  if ((int32_t)S.size() > M->TextLen()) return;
  FindInEdit(M->Memo1.get(), Forward, CaseSensitive, S, false);
  M->SetStatus();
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

bool ToolWindowKeys(TForm* F, UINT Msg, WPARAM W, LPARAM L,
                    const std::function<void(TWinControl*)>& OnField) {
  if (Msg != WM_COMMAND || L != 0 || HIWORD(W) != 0 || (LOWORD(W) != IDOK && LOWORD(W) != IDCANCEL))
    return false;
  Guarded([&] {
    if (LOWORD(W) == IDCANCEL) {
      F->Close();
      return;
    }
    TWinControl* Focus = TWinControl::FromHandle(GetFocus());
    if (auto* B = dynamic_cast<TButton*>(Focus))
      B->Click();
    else if (Focus && dynamic_cast<TEdit*>(Focus))
      OnField(Focus);
  });
  return true;
}

void SetToolButtonLook(TToolButton* B, int Image, bool Down) {
  if (!B) return;
  B->SetImageIndex(Image);
  B->SetDown(Down);
}

void ShowToolWindow(TForm* F, bool& Placed) {
  if (!Placed && CuemendForm) {
    RECT m, r;
    GetWindowRect(CuemendForm->Handle(), &m);
    GetWindowRect(F->Handle(), &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = m.left + ((m.right - m.left) - w) / 2, y = m.top + (m.bottom - m.top) / 5;
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    x = std::max<int>(wa.left, std::min<int>(x, wa.right - w));
    y = std::max<int>(wa.top, std::min<int>(y, wa.bottom - h));
    SetWindowPos(F->Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Placed = true;
  }
  F->Show();
  SetForegroundWindow(F->Handle());
  BringWindowToTop(F->Handle());
}
