// The operations panel: the chooser, the block range and the placing of
// the operation boxes.
#include <algorithm>

#include "FitCaptions.h"
#include "Sp_ProcsWin.h"
#include "ToolImages.h"
#include "Unit1Win.h"

namespace {
// The chooser remembers in its Tag whether it has the focus.
class TChooserCombo : public TComboBox {
 public:
  using TComboBox::TComboBox;
  // Raised from the combo's own focus notifications. When no handler is set, the notification goes
  // on to the base class.
  TNotifyEvent OnEnter, OnExit;
  void CommandNotify(WORD Code) override {
    if (Code == CBN_SETFOCUS && OnEnter)
      OnEnter(this);
    else if (Code == CBN_KILLFOCUS && OnExit)
      OnExit(this);
    else
      TComboBox::CommandNotify(Code);
  }
};

// The operations in the order of the chooser's designed items; only the
// boxes that exist so far are offered.
const char* const kOperations[7] = {"Нет операции",   "Реадктирование",    "Нормализация",
                                    "Поиск ошибок",   "Смещение тайминга", "Растяжене тайминга",
                                    "Конвертирование"};
// Indexes into kOperations. The other operations appear as the bare numbers 2, 4, 5 and 6 in this
// file and the next.
const int kOpEdit = 1;
const int kOpFindErr = 3;
}  // namespace

void TCuemendForm::CreateOpPanel() {
  // Panel1 holds Panel5 at the top, for the chooser, range and operation boxes, and Panel6 below
  // it, which can take the message pane in the right mode.
  Make(Panel1, new TPanel(this, 0, 0, 230, 100), "Panel1");
  Make(Panel5, new TPanel(Panel1.get(), 0, 0, 230, 56), "Panel5");
  Make(Panel6, new TPanel(Panel1.get(), 0, 56, 230, 100), "Panel6");
  TPanel* P = Panel5.get();
  // The typed pointer is kept because OnEnter and OnExit exist only on TChooserCombo.
  TChooserCombo* C = Make(ComboBox1, new TChooserCombo(P, 8, 8, 209, 200, true), "ComboBox1");
  Make(Bevel1, new TBevel(P, 8, 40, 209, 2), "Bevel1");
  Make(Label5, new TLabel(P, "Диапазон блоков:", 8, 56), "Label5");
  Make(Label3, new TLabel(P, "Start", 8, 88), "Label3");
  Make(Edit3, new TEdit(P, 44, 84, 57, 24, "0"), "Edit3", "Номер начального редактируемого блока");
  Make(UpDown3, new TUpDown(P, 101, 84, 20, 24, 0, GoFieldMax, 0), "UpDown3");
  Make(Label4, new TLabel(P, "End", 128, 88), "Label4");
  Make(Edit4, new TEdit(P, 156, 84, 45, 24, "0"), "Edit4", "Номер конечного редактируемого блока");
  Make(UpDown4, new TUpDown(P, 201, 84, 20, 24, 0, GoFieldMax, 0), "UpDown4");
  Make(Bevel2, new TBevel(P, 8, 128, 209, 2), "Bevel2");
  Panel1->Align = alRight;
  Panel5->Align = alTop;
  Panel6->Align = alClient;
  // -2 marks an unfocused chooser. Only then does SetOperatePanel select an item from code.
  ComboBox1->Tag = -2;
  // Maps item index to operation. Here all seven items are offered in order, so the mapping is the
  // identity.
  FOpItems = {0, kOpEdit, 2, kOpFindErr, 4, 5, 6};
  for (int op : FOpItems) ComboBox1->AddItem(kOperations[op]);
  UpDown3->SetAssociate(Edit3.get());
  UpDown4->SetAssociate(Edit4.get());
  Bind(C->OnEnter, &TCuemendForm::ComboBox1Enter);
  Bind(C->OnExit, &TCuemendForm::ComboBox1Exit);
  Bind(ComboBox1->OnChange, &TCuemendForm::ComboBox1Change);
  Bind(Edit3->OnChange, &TCuemendForm::Edit3Change);
  Bind(Edit4->OnChange, &TCuemendForm::Edit4Change);
  Bind(Edit3->OnKeyPress, &TCuemendForm::Edit3KeyPress);
  // Both range fields share one key filter.
  Bind(Edit4->OnKeyPress, &TCuemendForm::Edit3KeyPress);

  // The boxes' top below the block range, scaled from the designed 144.
  GroupBox2Tag = DesignToScreen(144);
  CreateFindErrBox();
  // CreateFindErrBox runs first and its box starts hidden. The box order matters because
  // SetDiapEdits below needs the range controls and panels to exist.
  GroupBox3->SetVisible(false);
  CreateEditBox();
  CreateOpsBoxes();
  // Starts with no range and no box, so Panel5 is only as tall as Label5's top.
  SetDiapEdits(false, nullptr);
}

void TCuemendForm::FitOpBoxes() {
  TGroupBox* Boxes[] = {GroupBox1.get(), GroupBox2.get(), GroupBox3.get(),
                        GroupBox4.get(), GroupBox5.get(), GroupBox6.get()};
  // The target width is the widest of every box's width and its content extent plus margins.
  // Example: content ending at 220 with a margin of 8 needs 220+8+2=230.
  int Width = 0;
  for (TGroupBox* B : Boxes) {
    int Right, Margin;
    ContentExtent(B, Right, Margin);
    // The frame takes the box's last two pixels; the right margin matches the left.
    Width = std::max({Width, B->Width(), Right + std::max(Margin, 2) + 2});
  }
  // Growth is measured from GroupBox6. With GroupBox6 at 217 and a target of 230, every box
  // becomes 230 wide and Panel1 gains 13.
  const int Grow = Width - GroupBox6->Width();
  // The boxes never shrink.
  if (Grow <= 0) return;
  for (TGroupBox* B : Boxes) B->SetWidth(Width);
  Panel1->SetWidth(Panel1->Width() + Grow);
  Realign();
}

void TCuemendForm::SetOpPanelVisible(bool Visible) {
  // Read before the panel hides, since hiding the panel takes the pane in Panel6 off screen.
  bool PaneWasOnScreen = RichEdit1 && RichEdit1->Visible() && Panel1->Visible();
  Panel1->SetVisible(Visible);
  // N21 and ToolButton2 may be unset; then only the panel changes.
  if (N21) N21->Checked = Visible;
  if (ToolButton2) {
    ToolButton2->SetImageIndex(Visible ? tiOpPanelShown : tiOpPanelHidden);
    // The hint reads "включена" or "отключена".
    ToolButton2->Hint = std::string("Панель операций: ") + (Visible ? "в" : "от") + "ключена";
  }
  // Only the right mode ties the button to this panel. Showing the panel brings the button back if
  // the pane is visible; hiding the panel drops the button if the pane was on screen.
  if (RichEdit1 && RichEdit1->Parent == Panel6.get()) {
    if (Visible)
      ToolButton3->SetVisible(ToolButton3->Visible() || RichEdit1->Visible());
    else if (PaneWasOnScreen)
      ToolButton3->SetVisible(false);
  }
}

void TCuemendForm::SetOperatePanel(int Index, const std::string& Name) {
  // While the chooser has the focus, Index and Name are ignored and the user's current item
  // counts.
  if (ComboBox1->Tag == -2) {
    int Op = Index;
    // A matching Name wins over Index.
    for (size_t i = 0; i < FOpItems.size(); ++i)
      if (!Name.empty() && Name == kOperations[FOpItems[i]]) Op = FOpItems[i];
    // Out-of-range operations fall back to no operation, so Index 9 with an empty Name selects
    // item 0. A negative Op leaves Item at -1 and clears the selection.
    if (Op >= 7) Op = 0;
    int Item = -1;
    if (Op >= 0) {
      auto it = std::find(FOpItems.begin(), FOpItems.end(), Op);
      // An operation whose box is not offered shows none.
      Item = it == FOpItems.end() ? 0 : (int)(it - FOpItems.begin());
    }
    // Selecting from code is no user change.
    TNotifyEvent Keep = ComboBox1->OnChange;
    ComboBox1->OnChange = nullptr;
    ComboBox1->SetItemIndex(Item);
    ComboBox1->OnChange = Keep;
  }
  // Read back from the chooser, so a focused chooser decides the operation.
  const int Op = ChosenOp();
  GroupBox3->SetVisible(Op == kOpFindErr);
  GroupBox6->SetVisible(Op == kOpEdit);
  ShowOpsBox(Op);
  switch (Op) {
    case kOpEdit:
      // Editing buttons are enabled only when the text is not empty.
      SetOpEditFndBtns(TextLen() >= 1);
      SetEditButSp();
      break;
    case kOpFindErr:
      SetFindErrButs(true);
      break;
  }
  // Placed after the boxes' visibility is set.
  PlaceOpBox();
  if (Op == kOpEdit) SetPasteButLook();
  // Operation 6 is the conversion, whose box shows the current format.
  if (Op == 6) CurrentFormat();
}

int TCuemendForm::ChosenOp() const {
  int i = ComboBox1->ItemIndex();
  // -1 when nothing or something outside FOpItems is selected.
  return i >= 0 && i < (int)FOpItems.size() ? FOpItems[i] : -1;
}

TGroupBox* TCuemendForm::OpBox(int Op) const {
  switch (Op) {
    case kOpEdit:
      return GroupBox6.get();
    case 2:
      return GroupBox2.get();
    case kOpFindErr:
      return GroupBox3.get();
    case 4:
      return GroupBox1.get();
    case 5:
      return GroupBox4.get();
    case 6:
      return GroupBox5.get();
  }
  // Operation 0 and anything unknown have no box.
  return nullptr;
}

void TCuemendForm::PlaceOpBox() {
  const int Op = ChosenOp();
  // No item chosen: the panel keeps its height.
  if (Op >= 0) SetDiapEdits(Op == 4 || Op == 5, OpBox(Op));
}

void TCuemendForm::PlaceOpBoxesAsDesigned() {
  // Each operation from 1 to 6 has a box in OpBox, so none of these is null.
  for (int Op = 1; Op <= 6; ++Op) OpBox(Op)->SetTop(GroupBox2Tag);
}

void TCuemendForm::SetDiapEdits(bool ShowRange, TWinControl* Box) {
  TWinControl* Range[] = {Label5.get(),  Label3.get(), Label4.get(),  Edit3.get(),
                          UpDown3.get(), Edit4.get(),  UpDown4.get(), Bevel2.get()};
  for (TWinControl* C : Range) C->SetVisible(ShowRange);
  if (Box) {
    // Without the range, the box moves up into the range's place at Label5's top.
    Box->SetTop(ShowRange ? GroupBox2Tag : Label5->Top());
    // The bottom margin equals the chooser's top margin. Example: a box at 144 with height 137 and
    // the chooser at 8 gives 289.
    Panel5->SetHeight(Box->Top() + Box->Height() + ComboBox1->Top());
  } else {
    Panel5->SetHeight(ShowRange ? GroupBox2Tag + ComboBox1->Top() : Label5->Top());
  }
  Panel1->Realign();
}

// Remembers the item held on entry, so ComboBox1Change skips a change back to the same item.
void TCuemendForm::ComboBox1Enter(TObject*) { ComboBox1->Tag = ComboBox1->ItemIndex(); }

void TCuemendForm::ComboBox1Exit(TObject*) { ComboBox1->Tag = -2; }

void TCuemendForm::ComboBox1Change(TObject*) {
  int i = ComboBox1->ItemIndex();
  // Tag now holds the last handled item, so SetOperatePanel won't reselect; an out-of-range index
  // goes on as is.
  if (i == ComboBox1->Tag) return;
  ComboBox1->Tag = i;
  SetOperatePanel(i >= 0 && i < (int)FOpItems.size() ? FOpItems[i] : i, "");
}

// The range takes every block number a text can have, as the go-to fields do.
void TCuemendForm::Edit3Change(TObject*) { GoFieldChange(Edit3.get(), UpDown3.get()); }

// Same limits as Edit3Change.
void TCuemendForm::Edit4Change(TObject*) { GoFieldChange(Edit4.get(), UpDown4.get()); }

// Both range fields use the go-to fields' key filter.
void TCuemendForm::Edit3KeyPress(TObject* Sender, char& Key) { GoFieldKeyPress(Sender, Key); }
