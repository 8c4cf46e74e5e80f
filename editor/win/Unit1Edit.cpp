// The editing commands of the main window, the Text menu's snapshot and
// read-only switch, the date and file insertions and the editor's context
// menu on a right click. Every insertion is one undoable replace-selection.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>

#include "CmdLineNames.h"
#include "Dialogs.h"
#include "ExtDataObj.h"
#include "ExtDataStart.h"
#include "FndErr.h"
#include "Unit1FndErr.h"
#include "ReplUnit.h"
#include "SpFilesWin.h"
#include "Sp_Procs.h"
#include "Unit1Win.h"
#include "Wide.h"

std::string LastInsertFile;

namespace {

// The edit control refuses undo, cut, delete and paste while read-only;
// the menu commands still work, so the state is lifted for one step.
class TReadOnlyLift {
 public:
  explicit TReadOnlyLift(TCustomEdit* E) : FEdit(E), FWas(E->ReadOnly()) {
    if (FWas) FEdit->SetReadOnly(false);
  }
  ~TReadOnlyLift() {
    if (FWas) FEdit->SetReadOnly(true);
  }
  TReadOnlyLift(const TReadOnlyLift&) = delete;
  TReadOnlyLift& operator=(const TReadOnlyLift&) = delete;

 private:
  TCustomEdit* FEdit;
  bool FWas;
};

// One regional date or time text, as long as the user's picture makes it.
template <class F>
static std::string LocaleText(F&& Format) {
  const int N = Format(nullptr, 0);
  if (N <= 0) return std::string();
  std::wstring W(N, L'\0');
  const int Got = Format(&W[0], N);
  return Got > 0 ? FromWide(W.c_str(), wcsnlen(W.c_str(), Got)) : std::string();
}

// The regional short date, a blank and the long time.
std::string NowDateTimeText() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return LocaleText([&](wchar_t* B, int N) {
           return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, B, N);
         }) +
         " " + LocaleText([&](wchar_t* B, int N) {
           return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, B, N);
         });
}

const UINT_PTR kPopupSubclassId = 0x4D31;

// Memo1's right click (or the menu key) shows the context menu.
LRESULT CALLBACK MemoPopupProc(HWND H, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Ref) {
  if (Msg == WM_CONTEXTMENU) {
    auto* Menu = reinterpret_cast<TPopupMenu*>(Ref);
    int x = (short)LOWORD(L), y = (short)HIWORD(L);
    if (x == -1 && y == -1) {
      RECT r;
      GetWindowRect(H, &r);
      x = r.left;
      y = r.top;
    }
    Menu->PopupComponent = TWinControl::FromHandle(H);
    // Its handlers may throw: shown here, never let through the subclass chain.
    Guarded([&] { Menu->Popup(H, x, y); });
    return 0;
  }
  if (Msg == WM_NCDESTROY) RemoveWindowSubclass(H, MemoPopupProc, kPopupSubclassId);
  return DefSubclassProc(H, Msg, W, L);
}

}  // namespace

bool SelectAllShortCut(const MSG& M) {
  if (M.message != WM_KEYDOWN || M.wParam != 'A' || KeyShiftState() != ssCtrl) return false;
  auto* e = dynamic_cast<TCustomEdit*>(TWinControl::FromHandle(GetFocus()));
  if (!e) return false;
  e->SelectAll();
  return true;
}

void TCuemendForm::CreateEditPopup() {
  SetWindowSubclass(Memo1->Handle(), MemoPopupProc, kPopupSubclassId, (DWORD_PTR)PopupMenu1.get());
}

// ---- editing commands ------------------------------------------------------

void TCuemendForm::Action7Execute(TObject*) {
  if (!Memo1->CanUndo()) return;
  {
    TReadOnlyLift lift(Memo1.get());
    Memo1->Undo();
  }
  SetEditButSp();
}

void TCuemendForm::Action8Execute(TObject*) {
  if (Memo1->SelLength() <= 0) return;
  TReadOnlyLift lift(Memo1.get());
  Memo1->CutToClipboard();
}

void TCuemendForm::ActionCopyExecute(TObject*) {
  if (Memo1->SelLength() >= 1) Memo1->CopyToClipboard();
}

void TCuemendForm::ActionPasteExecute(TObject*) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return;
  {
    // The control's paste replaces the selection as one undoable step.
    TReadOnlyLift lift(Memo1.get());
    Memo1->PasteFromClipboard();
  }
  if (Memo1->CanFocus()) Memo1->SetFocus();
}

void TCuemendForm::ActionDelExecute(TObject*) {
  if (Memo1->SelLength() <= 0) return;
  TReadOnlyLift lift(Memo1.get());
  Memo1->ClearSelection();
}

void TCuemendForm::ActionSelAllExecute(TObject*) {
  if (TextLen() > 0) Memo1->SelectAll();
}

void TCuemendForm::N45Click(TObject*) { Memo1->SetSelText(NowDateTimeText(), true); }

// ---- the Text menu ---------------------------------------------------------

void TCuemendForm::N13Click(TObject*) {
  RememberedText = Memo1->Text();
  RememberedTime = NowDateTime();
  MessageBeepSp(0);
}

void TCuemendForm::N12Click(TObject*) {
  if (RememberedText.empty()) return;
  TWaitCursor Wait;
  std::string e;
  DurationToText(e, NowDateTime() - RememberedTime);
  if (MessageDlg("Вы уверены, что хотите восстановить текст, запомненный " + e +
                     " назад? Все изменения, внесённые в текст с момента его последнего запоминания, будут "
                     "потеряны. Всё равно выполнить восстановление?",
                 mtWarning, mbYes | mbCancel) != mrYes)
    return;
  Memo1->BeginUpdate();
  Memo1->SelectAll();
  Memo1->SetSelText(RememberedText, true);
  Memo1->EndUpdate();
  ForgetFullUndo();
  ShowMess("Запомненный текст восстановлен.", mtWarning, false);
  Memo1->Select(0, 0);
  if (FindErr) FindErr->Reset(true);
  SetStatus();
  MessageBeepSp(0);
}

void TCuemendForm::N15Click(TObject*) {
  N15->Checked = !N15->Checked;
  Memo1->SetReadOnly(N15->Checked);
  SetMemo1Font();
  SetEditButSp();
}

// ---- insertions ------------------------------------------------------------

bool TCuemendForm::InsertFromFile(const std::string& FileName) {
  TWaitCursor Wait;
  std::string text;
  if (!GetTextFromFile(FileName, text)) return false;
  LastInsertFile = FileName;
  Memo1->SetSelText(text, true);
  ForgetFullUndo();
  SetStatus();
  return true;
}

void TCuemendForm::MenuItem10Click(TObject*) {
  std::string f = LastInsertFile.empty() ? LastOpenFile : LastInsertFile;
  TFileDialogRequest r;
  StartFileDialogAt(r, f, true);
  int32_t kinds = 0;
  r.Filter = EditorDialogFilter(kinds);
  r.FilterIndex = FilterIndexForFile(kinds, (uint16_t)LastOpenFilterType, f, r.Filter);
  if (!Seam().FileDialog(r)) return;
  LastOpenFilterType = FilterKindOfIndex(kinds, r.FilterIndex);
  InsertFromFile(r.FileName);
}

void TCuemendForm::MenuItem11Click(TObject*) {
  if (MessageDlg("Вы уверены, что хотите вставить текст из файла \"" + ExtractFileName(ClipFileName) +
                     "\" в текущую позицию?",
                 mtConfirmation, mbYes | mbCancel) == mrCancel)
    return;
  InsertFromFile(ClipFileName);
}
