// The search and replace rows of the editing box: a switchable direction
// (a right click on "<" or ">" chooses it), search from either edge, and a
// replace that finds the next occurrence after each replacement.
#include "Dialogs.h"
#include "MyStrUnit.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

// The search direction shared by the buttons, the Enter key and the marks: false searches forward
// and true backward. It keeps its value until a button click or a right click changes it.
bool EditFindBackward = false;

namespace {
// A button that also reports the right mouse button going down.
class TDirButton : public TButton {
 public:
  using TButton::TButton;
  // Called only for the right button, with the message's coordinates read as signed values. The
  // message still goes on to TButton afterwards.
  TMouseEvent OnMouseDown;
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override {
    if (Msg == WM_RBUTTONDOWN && OnMouseDown)
      OnMouseDown(this, mbRight, KeyShiftState(), (short)LOWORD(L), (short)HIWORD(L));
    return TButton::WndProc(Msg, W, L, Result);
  }
};

// Enabled direction buttons are bold; the current direction's is also underlined.
void MarkDirButton(TButton* B, bool Enabled, bool Marked) {
  // A disabled button gets no style at all, even for the current direction. The font is set only
  // when the style actually changes.
  unsigned st = 0;
  if (Enabled) st |= fsBold;
  if (Enabled && Marked) st |= fsUnderline;
  if (B->Font.Style() != st) B->Font.SetStyle(st);
}
}  // namespace

void TCuemendForm::CreateEditFindRows() {
  TGroupBox* G = GroupBox6.get();
  Make(Label11, new TLabel(G, "Пск", 8, 28), "Label11");
  Make(Edit9, new TEdit(G, 40, 24, 169, 24), "Edit9");
  Make(Label12, new TLabel(G, "Зам", 8, 56), "Label12");
  Make(Edit10, new TEdit(G, 40, 52, 169, 24), "Edit10");
  // Only these two are TDirButton, so only they can report the right click that chooses a
  // direction.
  TDirButton* Back = Make(Button3, new TDirButton(G, "<", 8, 84, 26, 28), "Button3", "Предыдущее");
  TDirButton* Forth = Make(Button6, new TDirButton(G, ">", 33, 84, 26, 28), "Button6", "Следующее");
  Make(Button7, new TButton(G, "н", 66, 84, 26, 28), "Button7", "Сначала");
  Make(Button8, new TButton(G, "к", 91, 84, 26, 28), "Button8", "С конца");
  Make(Button14, new TButton(G, "зам", 124, 84, 40, 28), "Button14", "Заменить");
  Make(CheckBox8, new TCheckBox(G, "рег", 168, 88, 44, 20), "CheckBox8", "С учётом регистра");

  Bind(Edit9->OnChange, &TCuemendForm::Edit9Change);
  Bind(Edit9->OnKeyPress, &TCuemendForm::Edit9KeyPress);
  // Enter in the replace field searches too, through the same handler.
  Bind(Edit10->OnKeyPress, &TCuemendForm::Edit9KeyPress);
  Bind(Button3->OnClick, &TCuemendForm::Button3Click);
  Bind(Button6->OnClick, &TCuemendForm::Button6Click);
  Bind(Button7->OnClick, &TCuemendForm::Button7Click);
  Bind(Button8->OnClick, &TCuemendForm::Button8Click);
  Bind(Button14->OnClick, &TCuemendForm::Button14Click);
  Bind(Back->OnMouseDown, &TCuemendForm::Button3MouseDown);
  Bind(Forth->OnMouseDown, &TCuemendForm::Button6MouseDown);
}

void TCuemendForm::SetOpEditFndBtns(bool Enable) {
  // Does nothing before CreateEditFindRows has made Edit9. All five buttons share one enabled
  // state, which needs Enable and a search text whose TrimRightLen is above zero.
  if (!Edit9) return;
  const std::string S = Edit9->Text();
  const bool e = Enable && TrimRightLen(S) > 0;
  for (TButton* B : {Button3.get(), Button6.get(), Button7.get(), Button8.get(), Button14.get()})
    B->SetEnabled(e);
  MarkDirButton(Button3.get(), e, EditFindBackward);
  MarkDirButton(Button6.get(), e, !EditFindBackward);
}

// Enable is whether the editor holds any text.
void TCuemendForm::Edit9Change(TObject*) { SetOpEditFndBtns(TextLen() >= 1); }

void TCuemendForm::Edit9KeyPress(TObject*, char& Key) {
  if (Key != 13 || !Button3->Enabled()) return;
  // The underline on Button3 stands for the backward direction, because MarkDirButton underlines
  // an enabled Button3 only while EditFindBackward is true.
  if (Button3->Font.Style() & fsUnderline)
    Button3Click(Button3.get());
  else
    Button6Click(Button6.get());
}

void TCuemendForm::Button3Click(TObject*) {
  EditFindBackward = true;
  Edit9Change(Edit9.get());
  FindText(false);
}

void TCuemendForm::Button6Click(TObject*) {
  EditFindBackward = false;
  Edit9Change(Edit9.get());
  FindText(false);
}

void TCuemendForm::Button7Click(TObject*) {
  // Button7 and Button8 search from an edge (FromEdge true), forward and backward; Button3 and
  // Button6 pass FromEdge false.
  EditFindBackward = false;
  Edit9Change(Edit9.get());
  FindText(true);
}

void TCuemendForm::Button8Click(TObject*) {
  EditFindBackward = true;
  Edit9Change(Edit9.get());
  FindText(true);
}

void TCuemendForm::Button3MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  // A right click only switches the direction and refreshes the marks, without searching. On the
  // direction already set it does nothing.
  if (Button != mbRight || EditFindBackward) return;
  EditFindBackward = true;
  Edit9Change(Edit9.get());
}

void TCuemendForm::Button6MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbRight || !EditFindBackward) return;
  EditFindBackward = false;
  Edit9Change(Edit9.get());
}

void TCuemendForm::FindText(bool FromEdge) {
  const std::string S = Edit9->Text();
  if (S.empty()) {
    MessageBeepSp(0);
    return;
  }
  // FindStepInEdit gets forward as the inverse of EditFindBackward, along with the case box and
  // TextLen, and SetStatus as its callback.
  FindStepInEdit(Memo1.get(), TextLen(), !EditFindBackward, CheckBox8->Checked(), S, FromEdge,
                 [this] { SetStatus(); });
}

void TCuemendForm::Button14Click(TObject*) {
  // The follow-up search is FindText(false), so it reads Edit9 again and goes in the same
  // direction as the replacement.
  ReplaceThenFind(Memo1.get(), !EditFindBackward, CheckBox8->Checked(), Edit9->Text(), Edit10->Text(),
                  nullptr, [this] { FindText(false); });
}
