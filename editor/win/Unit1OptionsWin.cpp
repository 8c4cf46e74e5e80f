// The settings between the registry and the windows: RegLoadOptions puts
// every stored value into its control or variable at start, RegSaveOptions
// collects them again at close.
#include "Unit1OptionsWin.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "Dialogs.h"
#include "GoFrmWin.h"
#include "MainOptWin.h"
#include "MyRegistry.h"
#include "ReplUnit.h"
#include "Sp_Procs.h"
#include "Unit1FndErr.h"
#include "Unit1Win.h"

TOptValues StoredOptions;
TTextFontRec FontEdit = StoredOptions.FontEdit;
TTextFontRec FontNoEdit = StoredOptions.FontNoEdit;
TTextFontRec FontMess = StoredOptions.FontMess;
std::string FontEditName = StoredOptions.FontEditName;
std::string FontMessName = StoredOptions.FontMessName;

namespace {
// Each binding is made by one of these, so its place always fits its field.
constexpr TOptBinding Binding(bool TOptValues::*M, TControlOf<TCheckBox> C, TOptThen Then = nullptr) {
  return {TOptPlaceOf<bool, TControlOf<TCheckBox>>{M, C}, Then};
}
constexpr TOptBinding Binding(int32_t TOptValues::*M, TControlOf<TUpDown> C, TOptThen Then = nullptr) {
  return {TOptPlaceOf<int32_t, TControlOf<TUpDown>>{M, C}, Then};
}
constexpr TOptBinding Binding(uint16_t TOptValues::*M, TControlOf<TUpDown> C, TOptThen Then = nullptr) {
  return {TOptPlaceOf<uint16_t, TControlOf<TUpDown>>{M, C}, Then};
}
constexpr TOptBinding Binding(std::string TOptValues::*M, TControlOf<TEdit> C, TOptThen Then = nullptr) {
  return {TOptPlaceOf<std::string, TControlOf<TEdit>>{M, C}, Then};
}
constexpr TOptBinding Binding(int32_t TOptValues::*M, TControlOf<TDateTimePicker> C,
                              TOptThen Then = nullptr) {
  return {TOptPlaceOf<int32_t, TControlOf<TDateTimePicker>>{M, C}, Then};
}
template <class T>
constexpr TOptBinding Binding(T TOptValues::*M, T* Variable, TOptThen Then = nullptr) {
  return {TOptPlaceOf<T, T*>{M, Variable}, Then};
}

// ---- the error search's values, from its list of criteria

constexpr size_t BindingsOfCriterion(const TFindErrCriterion& C) {
  return std::holds_alternative<std::monostate>(C.Value) ? 1 : 2;
}
constexpr size_t CriteriaBindingCount() {
  size_t N = 0;
  for (const TFindErrCriterion& C : FindErrCriteria) N += BindingsOfCriterion(C);
  return N;
}
// The criterion of the B-th of their bindings, and whether that one is its box.
struct TCriterionPart {
  size_t Row;
  bool Box;
};
constexpr TCriterionPart CriterionPartOf(size_t B) {
  size_t Row = 0;
  while (B >= BindingsOfCriterion(FindErrCriteria[Row])) B -= BindingsOfCriterion(FindErrCriteria[Row++]);
  return {Row, B == 0};
}

template <size_t Row>
void ClickCriterion(TCuemendForm& F) {
  (F.*FindErrCriteria[Row].Click)(nullptr);
}

// The box first, then its value; the criterion's click follows the last.
template <size_t B>
constexpr TOptBinding CriterionBinding() {
  constexpr TCriterionPart Part = CriterionPartOf(B);
  constexpr const TFindErrCriterion& C = FindErrCriteria[Part.Row];
  constexpr TOptThen Click = &ClickCriterion<Part.Row>;
  if constexpr (Part.Box)
    return Binding(C.Stored, C.Box, BindingsOfCriterion(C) == 1 ? Click : nullptr);
  else if constexpr (std::holds_alternative<TCriterionNumber>(C.Value))
    return Binding(std::get<TCriterionNumber>(C.Value).Stored, std::get<TCriterionNumber>(C.Value).Control,
                   Click);
  else
    return Binding(std::get<TCriterionText>(C.Value).Stored, std::get<TCriterionText>(C.Value).Control,
                   Click);
}

// The rows before the error search's, its own, then the rows after them.
template <size_t I, size_t NA, size_t NC>
constexpr TOptBinding BindingAt(const TOptBinding (&Before)[NA], const TOptBinding (&After)[NC]) {
  if constexpr (I < NA)
    return Before[I];
  else if constexpr (I < NA + CriteriaBindingCount())
    return CriterionBinding<I - NA>();
  else
    return After[I - NA - CriteriaBindingCount()];
}
template <size_t NA, size_t NC, size_t... I>
constexpr std::array<TOptBinding, sizeof...(I)> WithCriteria(const TOptBinding (&Before)[NA],
                                                             const TOptBinding (&After)[NC],
                                                             std::index_sequence<I...>) {
  return {{BindingAt<I>(Before, After)...}};
}

#define MAIN(Ctl) &MainControl<&TCuemendForm::Ctl>
#define ON(Form, Ctl) [](TCuemendForm&) { return Form ? Form->Ctl.get() : nullptr; }
#define THEN(Call) [](TCuemendForm& F) { F.Call; }
#define FIELD(Name) &TOptValues::Name

// The values before the error search's.
constexpr TOptBinding BeforeCriteria[] = {
    Binding(FIELD(LastOpenFile), &LastOpenFile),
    Binding(FIELD(LastSaveFile), &LastSaveFile),
    Binding(FIELD(LastInsertFile), &LastInsertFile),
    Binding(FIELD(LastOpenFilterType), &LastOpenFilterType),
    Binding(FIELD(LastSaveFilterType), &LastSaveFilterType),
    // The go-to window.
    Binding(FIELD(GoFrm_AutoClose), ON(GoForm, CheckBox2)),
    Binding(FIELD(GoFrm_CanText), ON(GoForm, CheckBox3)),
    Binding(FIELD(GoFrm_ErrMess), ON(GoForm, CheckBox5)),
    Binding(FIELD(GoFrm_Win), ON(GoForm, CheckBox4)),
    Binding(FIELD(GoFrm_Pos), ON(GoForm, UpDown1)),
    Binding(FIELD(GoFrm_BlcStr), ON(GoForm, UpDown10)),
    Binding(FIELD(GoFrm_NearT), ON(GoForm, CheckBox1)),
    Binding(FIELD(GoFrm_UseSec), ON(GoForm, CheckBox6)),
    Binding(FIELD(GoFrm_Time), ON(GoForm, DateTimePicker1)),
    // The program options window.
    Binding(FIELD(SaveWindow), ON(MainOptForm1, CheckBox1)),
    Binding(FIELD(ShowHints), ON(MainOptForm1, CheckBox4)),
    Binding(FIELD(Ext_doAsk), ON(MainOptForm1, CheckBox2)),
    Binding(FIELD(Ext_doColor), ON(MainOptForm1, CheckBox3)),
    Binding(FIELD(MaxFileSize), &MaxFileSizeKB),
    Binding(FIELD(Show_Panel), ON(MainOptForm1, CheckBox5)),
    Binding(FIELD(SaveLast), ON(MainOptForm1, CheckBox6)),
    Binding(FIELD(Diap_Rem), ON(MainOptForm1, CheckBox7)),
    Binding(FIELD(Diap_Clr), ON(MainOptForm1, CheckBox8)),
};

// The values after them.
constexpr TOptBinding AfterCriteria[] = {
    // The editing box: its find and replace texts are kept as they are.
    Binding(FIELD(Op_Edt_Sfnd), MAIN(Edit9)),
    Binding(FIELD(Op_Edt_Srep), MAIN(Edit10)),
    Binding(FIELD(OP_Edt_GoStr), MAIN(UpDown7)),
    Binding(FIELD(OP_Edt_GoBlc), MAIN(UpDown10)),
    Binding(FIELD(OP_Edt_Time), MAIN(DateTimePicker1)),
    Binding(FIELD(OP_Edt_UseSec), MAIN(CheckBox6)),
    Binding(FIELD(OP_Edt_NearT), MAIN(CheckBox7)),
    Binding(FIELD(OP_Edt_ErrMess), MAIN(CheckBox10)),
    // Normalisation: its button needs one of the boxes.
    Binding(FIELD(Op_Norm_Renum), MAIN(CheckBox13)),
    Binding(FIELD(Op_Norm_RSpace), MAIN(CheckBox17)),
    Binding(FIELD(Op_Norm_Strs), MAIN(CheckBox18), THEN(CheckBox13Click(nullptr))),
    // Timing stretch.
    Binding(FIELD(Op_WideT_frombeg), MAIN(CheckBox3)),
    Binding(FIELD(Op_WideT_MoveEnds), MAIN(CheckBox1)),
    Binding(FIELD(Op_WideT_DoDlit), MAIN(CheckBox2)),
    // The looks: the editor and the message pane take each pair at once.
    Binding(FIELD(FontEdit), &FontEdit),
    Binding(FIELD(FontNoEdit), &FontNoEdit),
    Binding(FIELD(FontEditName), &FontEditName, THEN(SetMemo1Font())),
    Binding(FIELD(FontMess), &FontMess),
    Binding(FIELD(FontMessName), &FontMessName, THEN(ApplyMessFont())),
};

// Constant rows: a stray store into them faults at its writer.
constexpr auto Bindings =
    WithCriteria(BeforeCriteria, AfterCriteria,
                 std::make_index_sequence<std::size(BeforeCriteria) + CriteriaBindingCount() +
                                          std::size(AfterCriteria)>());

constexpr TOptField HandSet[] = {
    FIELD(Repl_MemWhat),   FIELD(Repl_MemWith), FIELD(Repl_What), FIELD(Repl_With),     FIELD(GoFrm_FLeft),
    FIELD(GoFrm_FTop),     FIELD(SaveLastAdd),  FIELD(AutoConv),  FIELD(Diap_Values),   FIELD(Oper_ind),
    FIELD(Op_Edt_GoVisbl), FIELD(Op_WideT_ms),  FIELD(SpMessWin), FIELD(SpMessWinLast), FIELD(Panel_Vsbl),
    FIELD(FormHeight),     FIELD(FormWidth),    FIELD(FormLeft),  FIELD(FormTop),       FIELD(FormState),
    FIELD(FormMsPanSize),
};

#undef MAIN
#undef ON
#undef THEN
#undef FIELD
}  // namespace

TTableRows<TOptBinding> OptionBindings() { return {Bindings.data(), Bindings.size()}; }

const TOptBinding* OptionBinding(const TOptField& Field) {
  for (const TOptBinding& B : Bindings)
    if (B.Field() == Field) return &B;
  return nullptr;
}

TTableRows<TOptField> HandSetOptions() { return HandSet; }

namespace {
// A control set from a stored value runs its click or change handler as a
// user change would. A control whose window is not built is left out.
struct TSetPlace {
  TCuemendForm& F;
  const TOptValues& V;
  template <class T>
  void operator()(TOptPlaceOf<T, T*> P) const {
    *P.Place = V.*P.Field;
  }
  void operator()(TOptPlaceOf<bool, TControlOf<TCheckBox>> P) const {
    if (TCheckBox* c = P.Place(F)) c->SetChecked(V.*P.Field);
  }
  // The up-down keeps a stored number within its own range.
  void operator()(TOptPlaceOf<int32_t, TControlOf<TUpDown>> P) const {
    if (TUpDown* c = P.Place(F)) c->SetPosition(V.*P.Field);
  }
  void operator()(TOptPlaceOf<uint16_t, TControlOf<TUpDown>> P) const {
    if (TUpDown* c = P.Place(F)) c->SetPosition(V.*P.Field);
  }
  void operator()(TOptPlaceOf<std::string, TControlOf<TEdit>> P) const {
    if (TEdit* c = P.Place(F)) c->SetText(V.*P.Field);
  }
  void operator()(TOptPlaceOf<int32_t, TControlOf<TDateTimePicker>> P) const {
    if (TDateTimePicker* c = P.Place(F)) c->SetTime(MsToTime(V.*P.Field));
  }
};

// A control whose window is not built keeps the value it was loaded with.
struct TGetPlace {
  TCuemendForm& F;
  TOptValues& V;
  template <class T>
  void operator()(TOptPlaceOf<T, T*> P) const {
    V.*P.Field = *P.Place;
  }
  void operator()(TOptPlaceOf<bool, TControlOf<TCheckBox>> P) const {
    if (TCheckBox* c = P.Place(F)) V.*P.Field = c->Checked();
  }
  void operator()(TOptPlaceOf<int32_t, TControlOf<TUpDown>> P) const {
    if (TUpDown* c = P.Place(F)) V.*P.Field = c->Position();
  }
  // A two-byte value keeps the nearest number it can hold, never another.
  void operator()(TOptPlaceOf<uint16_t, TControlOf<TUpDown>> P) const {
    if (TUpDown* c = P.Place(F))
      V.*P.Field = static_cast<uint16_t>(std::clamp<int32_t>(c->Position(), 0, UINT16_MAX));
  }
  void operator()(TOptPlaceOf<std::string, TControlOf<TEdit>> P) const {
    if (TEdit* c = P.Place(F)) V.*P.Field = c->Text();
  }
  void operator()(TOptPlaceOf<int32_t, TControlOf<TDateTimePicker>> P) const {
    if (TDateTimePicker* c = P.Place(F)) V.*P.Field = TimeToMs(false, c->Time());
  }
};

size_t TableRow(const TOptField& Field) {
  const TTableRows<TOptDef> T = OptionTable();
  size_t i = 0;
  while (i < T.size() && !(T[i].Field == Field)) ++i;
  return i;
}

// Walks the table and sets each bound value, found by its field, followed
// by its Then, up to the next value set by hand.
class TBoundSetter {
 public:
  TBoundSetter(TCuemendForm& F, const TOptValues& V) : FSet{F, V} {}
  void SetBefore(const TOptField& HandSet) { SetBeforeRow(TableRow(HandSet)); }
  void SetRest() { SetBeforeRow(OptionTable().size()); }

 private:
  void SetBeforeRow(size_t Row) {
    const TTableRows<TOptDef> T = OptionTable();
    for (; FNextRow < Row && FNextRow < T.size(); ++FNextRow) {
      const TOptBinding* B = OptionBinding(T[FNextRow].Field);
      if (!B) continue;
      std::visit(FSet, B->Place);
      if (B->Then) B->Then(FSet.F);
    }
  }
  TSetPlace FSet;
  size_t FNextRow = 0;
};
}  // namespace

bool TCuemendForm::RegLoadOptions() {
  std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
  TOptValues V;
  if (Reg) LoadOptionValues(*Reg, V);
  StoredOptions = V;
  try {
    ApplyOptions(V);
  } catch (...) {
    // A handler that failed ends the loading; later controls keep their design.
    return false;
  }
  return true;
}

bool TCuemendForm::RegSaveOptions() {
  TOptValues V = StoredOptions;
  bool Ok = false;
  try {
    GatherOptions(V);
    std::unique_ptr<TRegistry> Reg = NewRegistry(RegRootCurrentUser);
    Ok = Reg && SaveOptionValues(*Reg, V);
  } catch (...) {
    // Told by the result: the close then says the settings were not saved.
    Ok = false;
  }
  return Ok;
}

// The bound values are set in table order; the others are set by hand at
// their place among them, because they change on the way, are set through a
// routine that lays out a window, or follow values set before them.
void TCuemendForm::ApplyOptions(const TOptValues& V) {
  TBoundSetter Bound(*this, V);
  Bound.SetBefore(&TOptValues::Repl_MemWhat);
  // Replace window: a text of blanks only counts as empty.
  BlankToEmpty(V.Repl_MemWhat, ReplMemWhat);
  BlankToEmpty(V.Repl_MemWith, ReplMemWith);
  if (Replform) {
    std::string S;
    BlankToEmpty(V.Repl_What, S);
    Replform->Edit1->SetText(S);
    BlankToEmpty(V.Repl_With, S);
    Replform->Edit2->SetText(S);
  }
  if (GoForm) {
    // -1000: no position stored, the window keeps its design place.
    if (V.GoFrm_FLeft != NoGoFormPos) GoForm->SetLeft(V.GoFrm_FLeft);
    if (V.GoFrm_FTop != NoGoFormPos) GoForm->SetTop(V.GoFrm_FTop);
  }

  Bound.SetBefore(&TOptValues::SaveLastAdd);
  if (MainOptForm1) {
    MainOptForm1->SetSaveLastAdd(V.SaveLastAdd);
    MainOptForm1->SetKonvType(V.AutoConv);
  }
  Bound.SetBefore(&TOptValues::Diap_Values);
  // The range only when remembered; its colour follows "Выделять" either way.
  if (V.Diap_Rem) {
    int32_t Start = 0, End = 0;
    SplitBlockRange(V.Diap_Values, Start, End);
    UpDown3->SetPosition(Start);
    UpDown4->SetPosition(End);
  }
  if (MainOptForm1) MainOptForm1->SetDiapColor();
  // The chosen operation's box shows before its values are set: the editing
  // box's folding below resizes the panel only while that box is shown.
  SetOperatePanel(V.Oper_ind, "");
  Bound.SetBefore(&TOptValues::Op_Edt_GoVisbl);
  SetFullOpEditPanel(V.Op_Edt_GoVisbl);
  Bound.SetBefore(&TOptValues::Op_WideT_ms);
  RadioButton1->SetChecked(V.Op_WideT_ms);
  RadioButton2->SetChecked(!V.Op_WideT_ms);

  Bound.SetBefore(&TOptValues::SpMessWin);
  // Message pane and the operations panel.
  SwitchMessWin(V.SpMessWin, false);
  FPrevMessWinMode = V.SpMessWinLast;
  Panel1->Tag = V.Panel_Vsbl ? 1 : 0;
  SetOpPanelVisible(true);

  const int32_t SW = Screen.Width(), SH = Screen.Height();
  if (V.SaveWindow) {
    const TWindowBounds B = FitWindowBounds(SW, SH, V.FormHeight, V.FormWidth, V.FormLeft, V.FormTop);
    SetBounds(B.Left, B.Top, B.Width, B.Height);
    FStartState = V.FormState;
  }
  Panel4->SetHeight(FitMessPaneHeight(SH, V.FormMsPanSize));
  Realign();
  Bound.SetRest();
}

// Reading a control changes nothing: the bound values come first, then the
// ones that are converted or read from a window's state.
void TCuemendForm::GatherOptions(TOptValues& V) {
  for (const TOptBinding& B : OptionBindings()) std::visit(TGetPlace{*this, V}, B.Place);

  BlankToEmpty(ReplMemWhat, V.Repl_MemWhat);
  BlankToEmpty(ReplMemWith, V.Repl_MemWith);
  if (Replform) {
    BlankToEmpty(Replform->Edit1->Text(), V.Repl_What);
    BlankToEmpty(Replform->Edit2->Text(), V.Repl_With);
  }
  if (GoForm) {
    V.GoFrm_FLeft = GoForm->Left();
    V.GoFrm_FTop = GoForm->Top();
  }
  if (MainOptForm1) {
    V.SaveLastAdd = MainOptForm1->SaveLastAdd();
    V.AutoConv = MainOptForm1->GetKonvType();
  }
  V.Diap_Values = MakeBlockRange(UpDown3->Position(), UpDown4->Position());
  const int Item = ComboBox1->ItemIndex();
  V.Oper_ind = Item >= 0 && Item < static_cast<int>(FOpItems.size()) ? FOpItems[Item] : -1;
  V.Op_Edt_GoVisbl = Button16->Visible();
  V.Op_WideT_ms = RadioButton1->Checked();

  V.SpMessWin = FMessWinMode;
  V.SpMessWinLast = FPrevMessWinMode;
  V.Panel_Vsbl = Panel1->Visible();

  if (V.SaveWindow) {
    WINDOWPLACEMENT P = {};
    P.length = sizeof P;
    if ((IsZoomed(FHandle) || IsIconic(FHandle)) && GetWindowPlacement(FHandle, &P)) {
      const RECT& R = P.rcNormalPosition;
      V.FormLeft = R.left, V.FormTop = R.top;
      V.FormWidth = R.right - R.left, V.FormHeight = R.bottom - R.top;
    } else {
      V.FormLeft = Left(), V.FormTop = Top(), V.FormWidth = Width(), V.FormHeight = Height();
    }
    V.FormState = IsIconic(FHandle) ? 1 : IsZoomed(FHandle) ? 2 : 0;
  }
  V.FormMsPanSize = Panel4->Height();
}

// A settings key that cannot be written is told once, at close; the close
// goes on. Not while Windows ends the session: nobody would answer.
void TCuemendForm::SaveOptionsAtClose() {
  if (!RegSaveOptions() && !FSessionDropAgreed)
    MessageDlg("Не удалось сохранить настройки программы в реестре. Изменённые настройки будут потеряны.",
               mtError, mbOKButton);
}
