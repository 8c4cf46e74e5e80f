// The editing box of the operations panel: the clipboard buttons with their
// link look and the foldable navigation rows; the moves of the caret.
#include "Dialogs.h"
#include "OperateWin.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

void TCuemendForm::CreateEditBox() {
  TGroupBox* G = new TGroupBox(Panel5.get(), "Редактирование", 8, 144, 217, 329);
  GroupBox6.reset(Named(G, "GroupBox6"));
  G->SetVisible(false);

  auto button = [G](std::unique_ptr<TButton>& B, TButton* Made, const char* Name, const char* Hint) {
    B.reset(Named(Made, Name, Hint));
    return Made;
  };
  CreateEditFindRows();
  // Clipboard row, between two lines.
  Bevel7.reset(Named(new TBevel(G, 8, 118, 201, 2), "Bevel7"));
  struct {
    std::unique_ptr<TButton>* B;
    const char *Caption, *Name, *Hint;
  } const clip[] = {{&BitBtn7, "отм", "BitBtn7", "Отменить"},
                    {&BitBtn8, "выр", "BitBtn8", "Вырезать"},
                    {&BitBtn9, "коп", "BitBtn9", "Копировать"},
                    {&BitBtn10, "вст", "BitBtn10", "Вставить"},
                    {&BitBtn11, "удл", "BitBtn11", "Удалить"}};
  int left = 10;
  for (const auto& c : clip) {
    button(*c.B, new TBitBtn(G, c.Caption, left, 126, 40, 30), c.Name, c.Hint);
    left += 39;
  }
  BitBtn7->OnClick = [this](TObject* S) { BitBtn7Click(S); };
  BitBtn8->OnClick = [this](TObject* S) { BitBtn8Click(S); };
  BitBtn9->OnClick = [this](TObject* S) { BitBtn9Click(S); };
  BitBtn10->OnClick = [this](TObject* S) { ActionPasteExecute(S); };
  BitBtn11->OnClick = [this](TObject* S) { BitBtn11Click(S); };

  // The navigation section: every control from Bevel6 down folds away.
  Bevel6.reset(Named(new TBevel(G, 8, 168, 201, 2), "Bevel6"));
  Label13.reset(Named(new TLabel(G, "Поз:", 8, 180), "Label13"));
  button(Button22, new TButton(G, "н", 44, 176, 26, 24), "Button22", "На начало");
  button(Button23, new TButton(G, "к", 69, 176, 26, 24), "Button23", "В конец");
  button(Button24, new TButton(G, "поз:", 94, 176, 38, 24), "Button24",
         "На строку с указанной позицией в тексте");
  Edit11.reset(Named(new TEdit(G, 136, 176, 53, 24, "1"), "Edit11"));
  UpDown7.reset(Named(new TUpDown(G, 189, 176, 20, 24, 1, 32767, 1), "UpDown7"));
  UpDown7->SetAssociate(Edit11.get());

  Label14.reset(Named(new TLabel(G, "Блк:", 8, 210), "Label14"));
  button(Button30, new TButton(G, "<", 44, 206, 26, 24), "Button30", "На предыдущий блок");
  button(Button31, new TButton(G, ">", 69, 206, 26, 24), "Button31", "На следующий блок");
  button(Button32, new TButton(G, "№:", 94, 206, 38, 24), "Button32", "На блок с заданным номером");
  Edit17.reset(Named(new TEdit(G, 136, 206, 53, 24, "0"), "Edit17"));
  UpDown10.reset(Named(new TUpDown(G, 189, 206, 20, 24, 0, 32767, 0), "UpDown10"));
  UpDown10->SetAssociate(Edit17.get());

  Label17.reset(Named(new TLabel(G, "Вр:", 8, 240), "Label17"));
  button(Button10, new TButton(G, "<", 44, 236, 26, 24), "Button10", "Перейти на пердыдущее заданное время");
  button(Button11, new TButton(G, ">", 69, 236, 26, 24), "Button11", "Перейти на следующее заданное время");
  button(Button9, new TButton(G, "T", 94, 236, 26, 24), "Button9", "Перейти на заданное время");
  DateTimePicker1.reset(Named(new TDateTimePicker(G, 122, 236, 87, 24), "DateTimePicker1"));

  CheckBox7.reset(Named(new TCheckBox(G, "Ближ.", 8, 268, 66, 20), "CheckBox7",
                        "При переходах на время будет переходить на наиболее близкое время к "
                        "заданному, если заданного не найдено"));
  CheckBox6.reset(
      Named(new TCheckBox(G, "Cек", 76, 268, 46, 20), "CheckBox6", "Задавать время включая секунды"));
  CheckBox10.reset(Named(new TCheckBox(G, "Ошибки", 124, 268, 85, 20), "CheckBox10",
                         "Выводить сообщение об ошибке при попытке некорректного перехода"));

  button(Button16, new TButton(G, "X", 189, 304, 20, 20), "Button16", "Скрыть секцию перехода");
  button(Button17, new TButton(G, "V", 189, 168, 20, 20), "Button17", "Показать секцию перехода");
  Button16->Font.SetStyle(fsBold);
  Button17->Font.SetStyle(fsBold);
  Button17->SetVisible(false);

  Button16->OnClick = [this](TObject* S) { Button16Click(S); };
  Button17->OnClick = [this](TObject* S) { Button17Click(S); };
  Button22->OnClick = [this](TObject* S) { Button22Click(S); };
  Button23->OnClick = [this](TObject* S) { Button23Click(S); };
  Button24->OnClick = [this](TObject* S) { Button24Click(S); };
  Button30->OnClick = [this](TObject* S) { Button30Click(S); };
  Button31->OnClick = [this](TObject* S) { Button31Click(S); };
  Button32->OnClick = [this](TObject* S) { Button32Click(S); };
  Button9->OnClick = [this](TObject* S) { Button9Click(S); };
  Button10->OnClick = [this](TObject* S) { Button10Click(S); };
  Button11->OnClick = [this](TObject* S) { Button11Click(S); };
  Edit11->OnChange = [this](TObject* S) { Edit11Change(S); };
  Edit17->OnChange = [this](TObject* S) { Edit17Change(S); };
  Edit11->OnKeyPress = [this](TObject* S, char& K) { Edit11KeyPress(S, K); };
  Edit17->OnKeyPress = [this](TObject* S, char& K) { Edit17KeyPress(S, K); };
}

void TCuemendForm::SetFullOpEditPanel(bool Show) {
  const bool Folded = Button17->Visible();
  if (Show != Folded) return;
  int d;
  if (!Show) {
    GroupBox6Tag = GroupBox6->Height();
    GroupBox6->SetHeight(GroupBox6Tag - Button16->Top() + Button17->Top());
    d = GroupBox6->Height() - GroupBox6Tag;
  } else {
    d = GroupBox6Tag - GroupBox6->Height();
    GroupBox6->SetHeight(GroupBox6Tag);
  }
  ShowControlsBelow(GroupBox6.get(), Show, Bevel6->Top());
  Button17->SetVisible(!Show);
  if (GroupBox6->Visible()) {
    Panel5->SetHeight(Panel5->Height() + d);
    Panel1->Realign();
  }
}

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
  GoToLine(Memo1.get(), Line);
  SetStatus();
  FocusMemo(Memo1.get());
}

void TCuemendForm::ShowNavError(const std::string& Text) {
  if (CheckBox10->Checked() && !Text.empty())
    ShowMess("Невозможно выполнить переход! " + Text + ".", mtWarning, false);
  else
    MessageBeepSp(0);
  FocusMemo(Memo1.get());
}

bool TCuemendForm::GetPrevCanStr(int32_t& Line, bool Block, std::string& ErrText) {
  ErrText.clear();
  try {
    TTextWorkBracket B(TextWork);
    return ::GetPrevCanStr(TextWork.TextLines, Line, Block, ErrText);
  } catch (...) {
    // The line copy could not be made: a jump that cannot be made beeps.
    MessageBeepSp(0);
    return false;
  }
}

// A navigation button of the editing box: the jump or the error here.
static void EditBoxGo(TCuemendForm* F, const TNavFind& Find) {
  Navigate(
      Find, [F](int32_t L) { F->JumpToLine(L); }, [F](const std::string& E) { F->ShowNavError(E); });
}

void TCuemendForm::Button22Click(TObject* S) { EditBoxGo(this, FirstLineFind(S)); }
void TCuemendForm::Button23Click(TObject* S) { EditBoxGo(this, LastLineFind(S)); }
void TCuemendForm::Button24Click(TObject*) { EditBoxGo(this, LinePosFind(UpDown7->Position() - 1)); }
void TCuemendForm::Button30Click(TObject* S) { EditBoxGo(this, PrevBlockFind(S)); }
void TCuemendForm::Button31Click(TObject* S) { EditBoxGo(this, NextBlockFind(S)); }

void TCuemendForm::Button32Click(TObject* S) {
  EditBoxGo(this, BlockNumberFind(S, UpDown10->Position(), NavWholeText));
}

void TCuemendForm::GoTimeStr(TObject* Sender, int32_t Mode) {
  const bool Sec = CheckBox6->Checked();
  EditBoxGo(this, TimeFind(Sender, TimeToMs(!Sec, DateTimePicker1->Time()), Mode, Sec, CheckBox7->Checked()));
}

void TCuemendForm::Button9Click(TObject* S) { GoTimeStr(S, NavWholeText); }
void TCuemendForm::Button10Click(TObject* S) { GoTimeStr(S, NavBeforeCaret); }
void TCuemendForm::Button11Click(TObject* S) { GoTimeStr(S, NavAfterCaret); }

void TCuemendForm::Edit11Change(TObject*) { FilterIntEdit(Edit11.get(), 5, UpDown7.get()); }
void TCuemendForm::Edit17Change(TObject*) { FilterIntEdit(Edit17.get(), 5, UpDown10.get()); }

void TCuemendForm::Edit11KeyPress(TObject* Sender, char& Key) { Edit3KeyPress(Sender, Key); }
void TCuemendForm::Edit17KeyPress(TObject* Sender, char& Key) { Edit3KeyPress(Sender, Key); }
