/*
 * Holds what the find and replace tool windows share. WndProc turns the Enter and Esc that the
 * dialog manager sends into a button click, a find, or Close. ShowToolWindow places a window near
 * the main window the first time it is shown. FormShow and FormClose switch the main window's tool
 * button image and down state. TFindWindow builds the "Что:" row, and its subclasses add the
 * option rows and "Найти далее".
 */
#include "ToolWindow.h"

#include <algorithm>

#include "MyStrUnit.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

bool ToolWindowKeys(TForm* F, UINT Msg, WPARAM W, LPARAM L,
                    const std::function<void(TWinControl*)>& OnField) {
  // Only a WM_COMMAND carrying IDOK or IDCANCEL, with no control handle and code 0, is handled;
  // every other message returns false for normal processing.
  if (Msg != WM_COMMAND || L != 0 || HIWORD(W) != 0 || (LOWORD(W) != IDOK && LOWORD(W) != IDCANCEL))
    return false;
  Guarded([&] {
    if (LOWORD(W) == IDCANCEL) {
      F->Close();
      return;
    }
    TWinControl* Focus = TWinControl::FromHandle(GetFocus());
    // A focused button is clicked, and a focused TEdit goes to OnField. Any other focus does
    // nothing, yet the message still counts as handled.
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
    // Centred across the main window and a fifth of its height down. For example, a main window
    // 1000 wide at 0 and a tool window 615 wide give X 192.
    PlaceOnWorkArea(F, m.left + ((m.right - m.left) - (r.right - r.left)) / 2,
                    m.top + (m.bottom - m.top) / 5);
    // Placed stays true, so later shows keep wherever the user moved the window.
    Placed = true;
  }
  F->Show();
  SetForegroundWindow(F->Handle());
  BringWindowToTop(F->Handle());
}

void PlaceOnWorkArea(TForm* F, int X, int Y) {
  RECT r, wa;
  GetWindowRect(F->Handle(), &r);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  // Clamped inside the work area; when the window is wider than the area, std::max keeps its left
  // edge on the area's left.
  X = std::max<int>(wa.left, std::min<int>(X, wa.right - (r.right - r.left)));
  Y = std::max<int>(wa.top, std::min<int>(Y, wa.bottom - (r.bottom - r.top)));
  SetWindowPos(F->Handle(), nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFindRows::CreateWhatRow(TForm* F) {
  Make(Label1, new TLabel(F, "Что:", 12, 20), "Label1");
  Make(Edit1, new TEdit(F, 60, 16, 400, 24), "Edit1");
}

void TFindRows::CreateOptionRows(TForm* F, int CaseTop, int GroupTop, int GroupHeight, int RadioTop) {
  Make(CheckBox1, new TCheckBox(F, "С учётом регистра", 12, CaseTop, 200, 24), "CheckBox1",
       "Поиск текста с учётом регистра букв");
  TGroupBox* G =
      Make(GroupBox1, new TGroupBox(F, "Направление", 250, GroupTop, 210, GroupHeight), "GroupBox1");
  Make(RadioButton1, new TRadioButton(G, "Вверх", 14, RadioTop, 86, 24), "RadioButton1");
  // "Вниз" is the direction checked at the start.
  Make(RadioButton2, new TRadioButton(G, "Вниз", 110, RadioTop, 86, 24), "RadioButton2")->SetChecked(true);
}

TFindWindow::TFindWindow(const std::string& Caption, int ClientWidth, int ClientHeight,
                         const TFindWindowKind& Kind)
    : TForm(Caption, ClientWidth, ClientHeight, bsDialog, fsStayOnTop), FKind(Kind) {
  CreateWhatRow(this);
  Bind(Edit1->OnKeyPress, &TFindWindow::Edit1KeyPress);
  Bind(OnShow, &TFindWindow::FormShow);
  Bind(OnClose, &TFindWindow::FormClose);
  // Matched by the unregister call in the destructor.
  Application.RegisterDialogWindow(FHandle);
}

TFindWindow::~TFindWindow() { Application.UnregisterDialogWindow(FHandle); }

void TFindWindow::Button1Click(TObject*) {
  const std::string S = Edit1->Text();
  // A text that is empty after trimming the right end counts as blank; it beeps only when the kind
  // asks for it.
  if (TrimRightLen(S) == 0) {
    if (FKind.BlankBeeps) MessageBeepSp(0);
    return;
  }
  TCuemendForm* M = CuemendForm;
  // The search goes forwards when "Вниз" is checked and starts from the selection, not from an
  // edge.
  FindStepInEdit(M->Memo1.get(), M->TextLen(), RadioButton2->Checked(), CheckBox1->Checked(), S, false,
                 [M] { M->SetStatus(); });
}

// Only the replace window disables "Найти далее" (while "Что:" is empty).
void TFindWindow::Edit1KeyPress(TObject*, char& Key) {
  if (Key != 13) return;
  // Setting Key to 0 stops the edit from handling Enter itself.
  Key = 0;
  if (Button1->Enabled()) Button1Click(nullptr);
}

void TFindWindow::FormShow(TObject*) {
  // FKind.Tool is a member pointer that picks this window's button on the main window.
  if (CuemendForm) SetToolButtonLook(CuemendForm->*FKind.Tool, FKind.ShownImage, true);
}

void TFindWindow::FormClose(TObject*, TCloseAction&) {
  Closing();
  if (CuemendForm) SetToolButtonLook(CuemendForm->*FKind.Tool, FKind.Image, false);
}

bool TFindWindow::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  if (ToolWindowKeys(this, Msg, W, L, [this](TWinControl* F) {
        char K = 13;
        // Enter in "Что:" always finds; Enter in another field finds only when EnterInAnyField is
        // set.
        if (FKind.EnterInAnyField || F == Edit1.get()) Edit1KeyPress(F, K);
      })) {
    Result = 0;
    return true;
  }
  return TForm::WndProc(Msg, W, L, Result);
}
