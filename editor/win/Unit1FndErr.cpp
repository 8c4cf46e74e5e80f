/*
 * Connects the main window's error-search box to one TFindErr scanner. Each click of a scan button
 * reads the box's controls into a TFindErrCriteria through the FindErrCriteria table and hands it
 * to the scanner, together with the text lines made ready by BeginTextWork. The scanner reports
 * back through a TFindErrBoxOutput, which moves the caret, scrolls, shows messages and enables the
 * continue button. Any edit to a criterion sets the scanner's OptionsChanged flag, and
 * SetFindErrButs works out which scan buttons may be used. CreateFindErr must run before any scan,
 * and FreeFindErr deletes the scanner before the output object it points to.
 */
#include "Unit1FndErr.h"

#include <memory>

#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

TFindErr* FindErr = nullptr;

namespace {
// The scanner's view of the main window.
class TFindErrBoxOutput : public TFindErrOutput {
 public:
  // Form is not owned. The main window must outlive this object.
  explicit TFindErrBoxOutput(TCuemendForm* F) : Form(F) {}
  void CaretToLine(int32_t Line) override {
    TMemo* M = Form->Memo1.get();
    // LineIndex returns a negative value for a line that does not exist, and then the caret stays
    // where it is.
    int i = M->LineIndex(Line);
    if (i < 0) return;
    // The selection is collapsed to the line's start, then the caret is scrolled into view.
    SendMessageW(M->Handle(), EM_SETSEL, i, i);
    SendMessageW(M->Handle(), EM_SCROLLCARET, 0, 0);
  }
  void SetTopLine(int32_t Line) override { ScrollToLine(Form->Memo1.get(), Line); }
  void RefreshStatus() override { Form->SetStatus(); }
  void ShowMessage(const std::string& Text, TMessKind Kind) override { Form->ShowMess(Text, Kind, false); }
  void ShowFailureBox(const std::string& Text) override { MessageBoxOfKind(Text, mtError); }
  void SetContinueEnabled(bool Enabled) override {
    // Button12 exists only once the box has been built, so it is checked for null.
    if (Form->Button12) Form->Button12->SetEnabled(Enabled);
  }
  void FocusEditor() override {
    if (Form->Memo1->CanFocus()) Form->Memo1->SetFocus();
  }
  void Beep() override { MessageBeepSp(0); }

 private:
  TCuemendForm* Form;
};

// FindErr keeps a raw pointer to this object, so it must outlive the scanner. FreeFindErr frees
// them in that order.
std::unique_ptr<TFindErrBoxOutput> FindErrOut;

// This is checked at compile time, so the std::get in SetFindErrButs can never throw for an
// onCheckedWithText row.
constexpr bool TextCriteriaHaveText() {
  for (const TFindErrCriterion& C : FindErrCriteria)
    if (C.On == onCheckedWithText && !std::holds_alternative<TCriterionText>(C.Value)) return false;
  return true;
}
static_assert(TextCriteriaHaveText(), "a criterion that needs a text has a text control");
}  // namespace

TFindErrCriteria ReadFindErrCriteria(TCuemendForm* F) {
  TFindErrCriteria C;
  for (const TFindErrCriterion& R : FindErrCriteria) {
    // Each row copies its box's check, then its value. A number comes from the up-down's Position,
    // not from the edit's text, and a text is taken as typed. A monostate row has only the check.
    C.*R.Check = R.Box(*F)->Checked();
    struct {
      TCuemendForm* F;
      TFindErrCriteria& C;
      void operator()(std::monostate) const {}
      void operator()(const TCriterionNumber& N) const { C.*N.Field = N.Control(*F)->Position(); }
      void operator()(const TCriterionText& T) const { C.*T.Field = T.Control(*F)->Text(); }
    } ReadValue{F, C};
    std::visit(ReadValue, R.Value);
  }
  return C;
}

void TCuemendForm::CreateFindErr() {
  // The output is made first because the scanner's constructor is given its pointer. With false
  // passed, SetFindErrButs leaves no scan button enabled.
  FindErrOut.reset(new TFindErrBoxOutput(this));
  FindErr = new TFindErr(FindErrOut.get());
  SetFindErrButs(false);
}

void TCuemendForm::FreeFindErr() {
  delete FindErr;
  FindErr = nullptr;
  FindErrOut.reset();
}

void TCuemendForm::CreateFindErrBox() {
  TGroupBox* G = Make(GroupBox3, new TGroupBox(Panel5.get(), "Поиск ошибок", 8, 144, 217, 345), "GroupBox3");
  // Created in the tab order of the box.
  Make(CheckBox4, new TCheckBox(G, "Длит <, ms", 16, 32, 100, 20), "CheckBox4",
       "Сичтать ошибочными блоки с длительностью отображения менее указанной");
  Make(Edit6, new TEdit(G, 120, 24, 57, 24, "500"), "Edit6");
  Make(UpDown6, new TUpDown(G, 177, 24, 20, 24, 1, 10000, 500), "UpDown6");
  Make(CheckBox5, new TCheckBox(G, "Пересечения времени", 16, 88, 185, 20), "CheckBox5",
       "Считать ошибочными блоки, пересекающиеся по времени");
  Make(CheckBox9, new TCheckBox(G, "Строк >", 16, 120, 92, 20), "CheckBox9",
       "Считать ошибочными блоки, где строк текста больше чем указано");
  Make(Edit13, new TEdit(G, 112, 112, 65, 24, "2"), "Edit13");
  Make(UpDown12, new TUpDown(G, 177, 112, 20, 24, 0, 32767, 2), "UpDown12");
  Make(CheckBox14, new TCheckBox(G, "Спец символы", 16, 152, 185, 20), "CheckBox14",
       "Считать ошибкой присутствие в тексте нижеперчисленных символов или слов");
  Make(Edit14, new TEdit(G, 16, 176, 185, 24, "[,],{,},/,\\"), "Edit14",
       "Список символов и слов, которые будут считаться ошибочными (перечисляются через запятую, например: "
       "[,],<i>,\\)");
  Make(CheckBox11, new TCheckBox(G, "Ошибки структуры", 16, 216, 185, 20), "CheckBox11",
       "Считать ошибочными блоки, не разделённые пустой строкой, и текст вне блоков");
  Make(CheckBox15, new TCheckBox(G, "Пустые блоки", 16, 240, 185, 20), "CheckBox15",
       "Считать ошибочными блоки без текста");
  Make(CheckBox16, new TCheckBox(G, "Пересечения блоков", 16, 264, 185, 20), "CheckBox16",
       "Считать ошибкой повторы и пересечения в нумерации блоков");
  Make(Bevel8, new TBevel(G, 8, 288, 201, 2), "Bevel8");
  Make(Button5, new TButton(G, "Сначала", 16, 296, 81, 33), "Button5", "Искать ошибки от начала текста");
  Make(Button12, new TButton(G, ">", 104, 296, 41, 33), "Button12", "Искать дальше");
  Make(Button13, new TButton(G, "Поз.", 152, 296, 49, 33), "Button13", "Искать с текущей позиции");
  Make(CheckBox12, new TCheckBox(G, "Длит >, sec", 16, 56, 100, 20), "CheckBox12",
       "Считать ошибочными блоки с длительностью отображения больше указанной");
  Make(Edit15, new TEdit(G, 120, 56, 57, 24, "20"), "Edit15");
  Make(UpDown13, new TUpDown(G, 177, 56, 20, 24, 1, 10000, 20), "UpDown13");
  // A negative height asks for a character height in pixels, scaled from the design size.
  Button12->Font.SetHeight(-DesignToScreen(20));
  Button13->Font.SetHeight(-DesignToScreen(13));
  for (TButton* B : {Button5.get(), Button12.get(), Button13.get()}) B->Cursor = crHandPoint;

  UpDown6->SetAssociate(Edit6.get());
  UpDown13->SetAssociate(Edit15.get());
  UpDown12->SetAssociate(Edit13.get());
  // Design states, set before the handlers are bound.
  SendMessageW(CheckBox4->Handle(), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(CheckBox5->Handle(), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(CheckBox11->Handle(), BM_SETCHECK, BST_CHECKED, 0);

  // Rows share handlers: CheckBox5, 11, 15 and 16 all run CheckBox5Click.
  for (const TFindErrCriterion& C : FindErrCriteria) Bind(C.Box(*this)->OnClick, C.Click);
  Bind(Edit6->OnChange, &TCuemendForm::Edit6Change);
  Bind(Edit15->OnChange, &TCuemendForm::Edit15Change);
  Bind(Edit13->OnChange, &TCuemendForm::Edit13Change);
  for (TEdit* E : {Edit6.get(), Edit13.get(), Edit15.get()})
    Bind(E->OnKeyPress, &TCuemendForm::Edit6KeyPress);
  Bind(Edit14->OnChange, &TCuemendForm::Edit14Change);
  Bind(Button5->OnClick, &TCuemendForm::Button5Click);
  Bind(Button12->OnClick, &TCuemendForm::Button12Click);
  Bind(Button13->OnClick, &TCuemendForm::Button13Click);
}

void TCuemendForm::SetFindErrButs(bool Enabled) {
  // Before the scanner or the box exists, the buttons are left as they are.
  if (!FindErr || !GroupBox3) return;
  bool Any = false;
  // A checked criterion is enough, except that the forbidden list counts only when its trimmed
  // text is non-empty. With only CheckBox14 checked and Edit14 holding "  ", Any stays false and
  // every scan button is disabled.
  for (const TFindErrCriterion& C : FindErrCriteria) {
    if (!C.Box(*this)->Checked()) continue;
    if (C.On == onCheckedWithText) {
      std::string Text = std::get<TCriterionText>(C.Value).Control(*this)->Text();
      TrimBlanks(Text);
      if (Text.empty()) continue;
    }
    Any = true;
    break;
  }
  // A scan also needs more than one line of text.
  bool Go = Any && Enabled && LineCount() > 1;
  Button5->SetEnabled(Go);
  TCaretPos P;
  GetCaretLineCol(Memo1.get(), P);
  // Scanning from the caret is refused while the caret is on the first line (index 0).
  Button13->SetEnabled(Go && P.Y > 0 && P.Y < LineCount());
  // Continuing also needs the scanner's own CanContinue.
  Button12->SetEnabled(Go && FindErr->CanContinue);
}

void TCuemendForm::CheckBox4Click(TObject* S) {
  // The edit and its up-down follow the check. CheckBox5Click then marks the options changed and
  // refreshes the buttons.
  EnableEditWithUpDown(CheckBox4->Checked(), Edit6.get(), UpDown6.get());
  CheckBox5Click(S);
}

void TCuemendForm::CheckBox12Click(TObject* S) {
  EnableEditWithUpDown(CheckBox12->Checked(), Edit15.get(), UpDown13.get());
  CheckBox5Click(S);
}

void TCuemendForm::CheckBox9Click(TObject* S) {
  EnableEditWithUpDown(CheckBox9->Checked(), Edit13.get(), UpDown12.get());
  CheckBox5Click(S);
}

void TCuemendForm::CheckBox14Click(TObject* S) {
  EnableEditWithUpDown(CheckBox14->Checked(), Edit14.get(), nullptr);
  CheckBox5Click(S);
}

// Loading the options fires these before the scanner exists.
void TCuemendForm::CheckBox5Click(TObject*) {
  if (FindErr) FindErr->OptionsChanged = true;
  SetFindErrButs(true);
}

void TCuemendForm::Edit6Change(TObject*) {
  FilterIntEdit(Edit6.get(), 5, UpDown6.get());
  // Numeric edits only set the flag, because the button states never depend on these values.
  if (FindErr) FindErr->OptionsChanged = true;
}

void TCuemendForm::Edit15Change(TObject*) {
  FilterIntEdit(Edit15.get(), 5, UpDown13.get());
  if (FindErr) FindErr->OptionsChanged = true;
}

void TCuemendForm::Edit13Change(TObject*) {
  FilterIntEdit(Edit13.get(), 5, UpDown12.get());
  if (FindErr) FindErr->OptionsChanged = true;
}

void TCuemendForm::Edit6KeyPress(TObject* Sender, char& Key) {
  // Three edits share this handler. The cast skips any sender that is not an edit.
  if (auto* E = dynamic_cast<TCustomEdit*>(Sender)) FilterKeyPress(E, Key, 5, 0);
}

// Edit14's text decides whether CheckBox14 counts, so the buttons are refreshed as it changes.
void TCuemendForm::Edit14Change(TObject* S) { CheckBox5Click(S); }

void TCuemendForm::Button5Click(TObject*) {
  if (!FindErr) return;
  // The criteria are read again on each click, so changes apply at once. BeginTextWork and
  // EndTextWork bracket the scan of TextWork.TextLines.
  TWaitCursor Wait;
  BeginTextWork(false);
  FindErr->ScanFromStart(TextWork.TextLines, ReadFindErrCriteria(this));
  EndTextWork(false);
}

void TCuemendForm::Button12Click(TObject*) {
  if (!FindErr) return;
  TWaitCursor Wait;
  BeginTextWork(false);
  // This carries on from where the scanner's previous scan stopped.
  FindErr->ScanNext(TextWork.TextLines, ReadFindErrCriteria(this));
  EndTextWork(false);
}

void TCuemendForm::Button13Click(TObject*) {
  if (!FindErr) return;
  TWaitCursor Wait;
  TCaretPos P;
  GetCaretLineCol(Memo1.get(), P);
  BeginTextWork(false);
  // The caret's line, P.Y, is where the scan starts.
  FindErr->ScanFromLine(P.Y, TextWork.TextLines, ReadFindErrCriteria(this));
  EndTextWork(false);
}
