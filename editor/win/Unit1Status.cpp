// The status bar: caret position, block and start time under the caret.
#include "GoFrmWin.h"
#include "ReplUnit.h"
#include "Sp_ProcsWin.h"
#include "StatusTexts.h"
#include "Unit1Win.h"

void GetCaretLineCol(TMemo* Memo, TCaretPos& P) {
  DWORD s = 0, e = 0;
  SendMessageW(Memo->Handle(), EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  P.Y = Memo->LineFromChar((int)e);
  // The column is taken on the line of the selection end, whichever end
  // holds the caret.
  P.X = (int32_t)e - Memo->LineIndex(P.Y);
}

// "Вд." of the replace window follows the editor's selection, also one
// made with the mouse or the keys.
static void FollowSelection() {
  if (Replform && Replform->Visible()) Replform->SetSelButton();
}

void TCuemendForm::SetStatus() {
  // Inside a bracket a changed text is not in the line copy yet: refresh
  // once the outermost bracket has closed.
  if (FStatusHeld > 0 || (TextWork.TextWorkDepth > 0 && TextWork.TextLinesStale)) {
    FStatusPending = true;
    return;
  }
  FStatusPending = false;
  showPosition();
  FollowSelection();
}

void StatusAfterTextWork() {
  if (CuemendForm && CuemendForm->FStatusPending && CuemendForm->FStatusHeld == 0 &&
      TextWork.TextWorkDepth == 0 && !CuemendForm->Closed())
    CuemendForm->SetStatus();
}

TStatusHold::TStatusHold() {
  if (CuemendForm) ++CuemendForm->FStatusHeld;
}

TStatusHold::~TStatusHold() {
  if (!CuemendForm || CuemendForm->FStatusHeld == 0) return;
  --CuemendForm->FStatusHeld;
  StatusAfterTextWork();
}

void TCuemendForm::showPosition() {
  if (FClosed) return;
  TCaretPos P;
  GetCaretLineCol(Memo1.get(), P);
  struct TBatch {
    TStatusBar* B;
    ~TBatch() { B->EndUpdate(); }
  } batch{StatusBar1.get()};
  StatusBar1->BeginUpdate();
  StatusBar1->SetPanelText(0, CaretPosText(P.Y, P.X));
  // While the go-to window is shown it owns panels 1 and 2.
  if (!(GoForm && GoForm->Visible())) {
    int32_t Start = -1;
    int32_t B = GetCurBlockNumber(P.Y, Start);
    StatusBar1->SetPanelText(1, BlockNoText(B));
    StatusBar1->SetPanelText(2, BlockTimeText(Start));
  } else {
    GoForm->setInfo();
  }
  if (GroupBox3 && GroupBox3->Visible()) SetFindErrButs(true);
  if (GroupBox6 && GroupBox6->Visible()) SetEditButSp();
}

int32_t TCuemendForm::GetCurBlockNumber(int32_t CaretLine, int32_t& StartTime) {
  StartTime = -1;
  int32_t R = -1;
  try {
    if (TextWork.TextLinesStale) {
      // The block head lies at most a few lines above the caret: after a
      // change (a key, a replacement) those lines are read from the control
      // instead of copying the whole text for the status, in one read: the
      // control finds each line by walking from the first, so asking line
      // by line costs a walk per line.
      const int32_t Count = (int32_t)SendMessageW(Memo1->Handle(), EM_GETLINECOUNT, 0, 0);
      int32_t From = 0, To = 0;
      CaretBlockStretch(CaretLine, Count, From, To);
      std::string Near;
      if (From < To) {
        const int A = Memo1->LineIndex(From);
        // The control breaks its lines at CR LF only.
        const int E = To < Count ? Memo1->LineIndex(To) - 2 : GetWindowTextLengthW(Memo1->Handle());
        Near = Memo1->TextRange(A, E);
      }
      R = GetCurBlockNumberNear(std::move(Near), From, CaretLine, StartTime);
    } else {
      R = ::GetCurBlockNumber(TextWork.TextLines, CaretLine, StartTime);
    }
  } catch (...) {
    // For the status bar at every caret move: it shows no block rather than a box at each key.
  }
  return R;
}

void TCuemendForm::Memo1KeyUp(TObject*, uint16_t&, TShiftState) {
  showPosition();
  FollowSelection();
}

void TCuemendForm::Memo1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  showPosition();
  FollowSelection();
}
