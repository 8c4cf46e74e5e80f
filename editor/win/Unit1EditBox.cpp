// The editing box of the operations panel: the clipboard buttons with their
// link look and the foldable navigation rows; the moves of the caret.
#include "Dialogs.h"
#include "OperateWin.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

// Builds the editing box on Panel5, hidden, and binds its handlers; nothing here shows it or makes
// room for it in Panel5.
void TCuemendForm::CreateEditBox() {
  TGroupBox* G =
      Make(GroupBox6, new TGroupBox(Panel5.get(), "Редактирование", 8, 144, 217, 329), "GroupBox6");
  G->SetVisible(false);
  // The search and replace rows take their parent from GroupBox6, so they can only be made after
  // the group. They fill the band above Bevel7, with tops from 24 to 112.
  CreateEditFindRows();
  // Clipboard row, between two lines.
  Make(Bevel7, new TBevel(G, 8, 118, 201, 2), "Bevel7");
  // Each button starts 39 pixels after the previous one but is 40 wide, so neighbours overlap by
  // one pixel. The row runs from 10 to 206, inside the bevel that spans 8 to 209.
  Make(BitBtn7, new TBitBtn(G, "отм", 10, 126, 40, 30), "BitBtn7", "Отменить");
  Make(BitBtn8, new TBitBtn(G, "выр", 49, 126, 40, 30), "BitBtn8", "Вырезать");
  Make(BitBtn9, new TBitBtn(G, "коп", 88, 126, 40, 30), "BitBtn9", "Копировать");
  Make(BitBtn10, new TBitBtn(G, "вст", 127, 126, 40, 30), "BitBtn10", "Вставить");
  Make(BitBtn11, new TBitBtn(G, "удл", 166, 126, 40, 30), "BitBtn11", "Удалить");
  // The navigation section: every control from Bevel6 down folds away.
  Make(Bevel6, new TBevel(G, 8, 168, 201, 2), "Bevel6");
  Make(Label13, new TLabel(G, "Поз:", 8, 180), "Label13");
  Make(Button22, new TButton(G, "н", 44, 176, 26, 24), "Button22", "На начало");
  Make(Button23, new TButton(G, "к", 69, 176, 26, 24), "Button23", "В конец");
  Make(Button24, new TButton(G, "поз:", 94, 176, 38, 24), "Button24",
       "На строку с указанной позицией в тексте");
  Make(Edit11, new TEdit(G, 136, 176, 53, 24, "1"), "Edit11");
  Make(UpDown7, new TUpDown(G, 189, 176, 20, 24, 1, GoFieldMax, 1), "UpDown7");
  Make(Label14, new TLabel(G, "Блк:", 8, 210), "Label14");
  Make(Button30, new TButton(G, "<", 44, 206, 26, 24), "Button30", "На предыдущий блок");
  Make(Button31, new TButton(G, ">", 69, 206, 26, 24), "Button31", "На следующий блок");
  Make(Button32, new TButton(G, "№:", 94, 206, 38, 24), "Button32", "На блок с заданным номером");
  Make(Edit17, new TEdit(G, 136, 206, 53, 24, "0"), "Edit17");
  Make(UpDown10, new TUpDown(G, 189, 206, 20, 24, 0, GoFieldMax, 0), "UpDown10");
  Make(Label17, new TLabel(G, "Вр:", 8, 240), "Label17");
  Make(Button10, new TButton(G, "<", 44, 236, 26, 24), "Button10", "Перейти на пердыдущее заданное время");
  Make(Button11, new TButton(G, ">", 69, 236, 26, 24), "Button11", "Перейти на следующее заданное время");
  Make(Button9, new TButton(G, "T", 94, 236, 26, 24), "Button9", "Перейти на заданное время");
  Make(DateTimePicker1, new TDateTimePicker(G, 122, 236, 87, 24), "DateTimePicker1");
  Make(CheckBox7, new TCheckBox(G, "Ближ.", 8, 268, 66, 20), "CheckBox7",
       "При переходах на время будет переходить на наиболее близкое время к заданному, если заданного не "
       "найдено");
  Make(CheckBox6, new TCheckBox(G, "Cек", 76, 268, 46, 20), "CheckBox6", "Задавать время включая секунды");
  Make(CheckBox10, new TCheckBox(G, "Ошибки", 124, 268, 85, 20), "CheckBox10",
       "Выводить сообщение об ошибке при попытке некорректного перехода");
  // Button16 (top 304) and Button17 (top 168, the same as Bevel6) set the folded height, because
  // SetFullOpEditPanel cuts the group by their difference of 136. Button17 starts hidden, and its
  // being visible is what marks the section as folded.
  Make(Button16, new TButton(G, "X", 189, 304, 20, 20), "Button16", "Скрыть секцию перехода");
  Make(Button17, new TButton(G, "V", 189, 168, 20, 20), "Button17", "Показать секцию перехода");
  // Enter in a field runs its row's button, as in the go-to window.
  SetGoField(Edit11.get(), UpDown7.get(), Button24.get());
  SetGoField(Edit17.get(), UpDown10.get(), Button32.get());
  Button16->Font.SetStyle(fsBold);
  Button17->Font.SetStyle(fsBold);
  Button17->SetVisible(false);

  Bind(BitBtn7->OnClick, &TCuemendForm::BitBtn7Click);
  Bind(BitBtn8->OnClick, &TCuemendForm::BitBtn8Click);
  Bind(BitBtn9->OnClick, &TCuemendForm::BitBtn9Click);
  // Paste is bound straight to the action, which focuses Memo1 itself. The other four go through
  // wrappers that add that focus step.
  Bind(BitBtn10->OnClick, &TCuemendForm::ActionPasteExecute);
  Bind(BitBtn11->OnClick, &TCuemendForm::BitBtn11Click);
  Bind(Button16->OnClick, &TCuemendForm::Button16Click);
  Bind(Button17->OnClick, &TCuemendForm::Button17Click);
  Bind(Button22->OnClick, &TCuemendForm::Button22Click);
  Bind(Button23->OnClick, &TCuemendForm::Button23Click);
  Bind(Button24->OnClick, &TCuemendForm::Button24Click);
  Bind(Button30->OnClick, &TCuemendForm::Button30Click);
  Bind(Button31->OnClick, &TCuemendForm::Button31Click);
  Bind(Button32->OnClick, &TCuemendForm::Button32Click);
  Bind(Button9->OnClick, &TCuemendForm::Button9Click);
  Bind(Button10->OnClick, &TCuemendForm::Button10Click);
  Bind(Button11->OnClick, &TCuemendForm::Button11Click);
  Bind(Edit11->OnChange, &TCuemendForm::Edit11Change);
  Bind(Edit17->OnChange, &TCuemendForm::Edit17Change);
  Bind(Edit11->OnKeyPress, &TCuemendForm::Edit11KeyPress);
  Bind(Edit17->OnKeyPress, &TCuemendForm::Edit17KeyPress);
}

// Folds (Show false) or unfolds the navigation section, and returns when it is already in the
// asked state. Folded comes from Button17, so a change is due only when Show equals Folded.
void TCuemendForm::SetFullOpEditPanel(bool Show) {
  const bool Folded = Button17->Visible();
  if (Show != Folded) return;
  int d;
  if (!Show) {
    // The full height is kept in GroupBox6Tag before shrinking. With the built sizes the new
    // height is 329 - 304 + 168 = 193, so d = -136. An unfold reads GroupBox6Tag back, and it is
    // always set by then, since the check above lets an unfold through only after a fold.
    GroupBox6Tag = GroupBox6->Height();
    GroupBox6->SetHeight(GroupBox6Tag - Button16->Top() + Button17->Top());
    d = GroupBox6->Height() - GroupBox6Tag;
  } else {
    d = GroupBox6Tag - GroupBox6->Height();
    GroupBox6->SetHeight(GroupBox6Tag);
  }
  // Button17's visibility is set after this call, so it ends up shown while folded whatever
  // ShowControlsBelow did with it at Bevel6's top.
  ShowControlsBelow(GroupBox6.get(), Show, Bevel6->Top());
  Button17->SetVisible(!Show);
  // Panel5 changes height by d (-136 on folding, +136 on unfolding) only while the group is
  // visible, and then Panel1 is realigned.
  if (GroupBox6->Visible()) {
    Panel5->SetHeight(Panel5->Height() + d);
    Panel1->Realign();
  }
}

// Undo gets the link look only when Memo1 can undo, and cut, copy and delete only while something
// is selected. Paste is handled by SetPasteButLook, which asks the clipboard instead.
void TCuemendForm::SetEditButSp() {
  SetLinkLook(BitBtn7.get(), Memo1->CanUndo());
  const bool s = Memo1->SelLength() > 0;
  SetLinkLook(BitBtn8.get(), s);
  SetLinkLook(BitBtn9.get(), s);
  SetLinkLook(BitBtn11.get(), s);
}

void TCuemendForm::SetPasteButLook() {
  SetLinkLook(BitBtn10.get(), IsClipboardFormatAvailable(CF_TEXT) != 0);
}

// After the action the editor takes the focus back from the button.
static void FocusMemo(TMemo* M) {
  if (M->CanFocus()) M->SetFocus();
}

void TCuemendForm::BitBtn7Click(TObject* S) {
  Action7Execute(S);
  FocusMemo(Memo1.get());
}
void TCuemendForm::BitBtn8Click(TObject* S) {
  Action8Execute(S);
  FocusMemo(Memo1.get());
}
void TCuemendForm::BitBtn9Click(TObject* S) {
  ActionCopyExecute(S);
  FocusMemo(Memo1.get());
}
void TCuemendForm::BitBtn11Click(TObject* S) {
  ActionDelExecute(S);
  FocusMemo(Memo1.get());
}

void TCuemendForm::Button16Click(TObject*) { SetFullOpEditPanel(false); }
void TCuemendForm::Button17Click(TObject*) { SetFullOpEditPanel(true); }

// ---- moving the caret ------------------------------------------------------

void TCuemendForm::JumpToLine(int32_t Line) {
  // Every successful jump of the box ends here: the caret goes to the line, the status is
  // refreshed, and Memo1 gets the focus back.
  GoToLine(Memo1.get(), Line);
  SetStatus();
  FocusMemo(Memo1.get());
}

void TCuemendForm::ShowNavError(const std::string& Text) {
  // The error goes to ReportNavFailure along with the state of the "Ошибки" box, and Memo1 gets
  // the focus back either way.
  ReportNavFailure(CheckBox10->Checked(), Text);
  FocusMemo(Memo1.get());
}

// A navigation button of the editing box: the jump or the error here.
static void EditBoxGo(TCuemendForm* F, const TNavFind& Find) {
  // Navigate gets the search and two callbacks, JumpToLine for a line and ShowNavError for an
  // error text. The buttons below only choose the TNavFind.
  Navigate(
      Find, [F](int32_t L) { F->JumpToLine(L); }, [F](const std::string& E) { F->ShowNavError(E); });
}

void TCuemendForm::Button22Click(TObject* S) { EditBoxGo(this, FirstLineFind(S)); }
void TCuemendForm::Button23Click(TObject* S) { EditBoxGo(this, LastLineFind(S)); }
// The position field counts from 1 (its start value and UpDown7's minimum), so a field value of 1
// is passed to LinePosFind as 0.
void TCuemendForm::Button24Click(TObject*) { EditBoxGo(this, LinePosFind(GoFieldValue(UpDown7.get()) - 1)); }
void TCuemendForm::Button30Click(TObject* S) { EditBoxGo(this, PrevBlockFind(S)); }
void TCuemendForm::Button31Click(TObject* S) { EditBoxGo(this, NextBlockFind(S)); }

void TCuemendForm::Button32Click(TObject* S) {
  // The block number is passed as shown, starting from 0 (UpDown10's minimum), and the search
  // covers the whole text.
  EditBoxGo(this, BlockNumberFind(S, GoFieldValue(UpDown10.get()), NavWholeText));
}

// The picker's time, the seconds box (CheckBox6) and the nearest box (CheckBox7) are read at the
// moment of the click.
void TCuemendForm::GoTimeStr(TObject* Sender, int32_t Mode) {
  EditBoxGo(this,
            TimeFind(Sender, DateTimePicker1->Time(), Mode, CheckBox6->Checked(), CheckBox7->Checked()));
}

// T searches the whole text, < only before the caret and > only after it.
void TCuemendForm::Button9Click(TObject* S) { GoTimeStr(S, NavWholeText); }
void TCuemendForm::Button10Click(TObject* S) { GoTimeStr(S, NavBeforeCaret); }
void TCuemendForm::Button11Click(TObject* S) { GoTimeStr(S, NavAfterCaret); }

void TCuemendForm::Edit11Change(TObject*) { GoFieldChange(Edit11.get(), UpDown7.get()); }
void TCuemendForm::Edit17Change(TObject*) { GoFieldChange(Edit17.get(), UpDown10.get()); }

void TCuemendForm::Edit11KeyPress(TObject* Sender, char& Key) { GoFieldKeyPress(Sender, Key); }
void TCuemendForm::Edit17KeyPress(TObject* Sender, char& Key) { GoFieldKeyPress(Sender, Key); }
