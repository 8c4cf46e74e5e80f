// The whole-text operations of the main window: their boxes in the
// operations panel, the menu commands, the structure pre-check, the format
// of the current text and the replacement of the editor text.
#include <algorithm>

#include "Dialogs.h"
#include "MyStrUnit.h"
#include "FndErr.h"
#include "Unit1FndErr.h"
#include "FndErrReporter.h"
#include "OperateTiming.h"
#include "Sp_ProcsWin.h"
#include "Unit1Norm.h"
#include "Unit1Win.h"

// The last detected format. FormatStale tells CurrentFormat to detect it again.
TSubFormat TextFormat = sfNone;

namespace {

// The line copy's lines for the portable passes.
const TTextLines& Lines() { return TextWork.TextLines; }

// The button set for every yes/cancel question in this file.
const TMsgDlgButtons mbYesCancel = mbYes | mbCancel;
}  // namespace

// ---- menus -----------------------------------------------------------------

void TCuemendForm::N42Click(TObject*) { DoNormallize(true); }

// The mirror operation from the menu; N42Click above runs normalisation with every option forced
// on.
void TCuemendForm::N10Click(TObject*) { Reflect(); }

// ---- boxes -----------------------------------------------------------------

void TCuemendForm::CreateOpsBoxes() {
  // All four boxes share Panel5 and the designed top 144; ShowOpsBox keeps only one visible.
  TPanel* P = Panel5.get();

  TGroupBox* G = Make(GroupBox2, new TGroupBox(P, "Нормализация", 8, 144, 217, 137), "GroupBox2");
  Make(CheckBox13, new TCheckBox(G, "Перенумерация", 16, 28, 185, 20), "CheckBox13",
       "Блоки будут перенумерованы в соответствии с их порядком в тексте");
  Make(CheckBox17, new TCheckBox(G, "Пробелы справа", 16, 52, 185, 20), "CheckBox17",
       "Пробелы с правой стороны строк в тексте будут удалены");
  Make(CheckBox18, new TCheckBox(G, "Лишние строки", 16, 76, 185, 20), "CheckBox18",
       "Лишние пустые строки будут удалены");
  Make(BitBtn1, new TButton(G, "Выполнить", 16, 100, 185, 29), "BitBtn1");
  // Renumbering and trailing spaces start on, extra lines off.
  CheckBox13->SetChecked(true);
  CheckBox17->SetChecked(true);
  // All three share one handler, which disables Run when none is checked.
  for (TCheckBox* C : {CheckBox13.get(), CheckBox17.get(), CheckBox18.get()})
    Bind(C->OnClick, &TCuemendForm::CheckBox13Click);
  Bind(BitBtn1->OnClick, &TCuemendForm::BitBtn1Click);

  G = Make(GroupBox1, new TGroupBox(P, "Смещение тайминга", 8, 144, 217, 129), "GroupBox1");
  Make(Label1, new TLabel(G, "Время смещения:", 16, 24), "Label1");
  Make(Label2, new TLabel(G, "Sec", 16, 48), "Label2");
  Make(Edit1, new TEdit(G, 16, 64, 65, 24, "0"), "Edit1", "Секунды");
  Make(UpDown1, new TUpDown(G, 81, 64, 20, 24, 0, 32000, 0), "UpDown1", "Секунды");
  Make(Label6, new TLabel(G, "mSec", 112, 48), "Label6");
  Make(Edit2, new TEdit(G, 112, 64, 65, 24, "0"), "Edit2", "Миллисекунды (1000 ms = 1 sec)");
  Make(UpDown2, new TUpDown(G, 177, 64, 20, 24, 0, 999, 0), "UpDown2", "Миллисекунды (1000 ms = 1 sec)");
  TBitBtn* Add = Make(BitBtn2, new TBitBtn(G, "Время", 16, 96, 89, 25), "BitBtn2",
                      "Прибавить время смещения к времени заданных блоков");
  TBitBtn* Subtract = Make(BitBtn3, new TBitBtn(G, "Время", 112, 96, 89, 25), "BitBtn3",
                           "Отнять время смещения от времени заданных блоков");
  UpDown1->SetAssociate(Edit1.get());
  UpDown2->SetAssociate(Edit2.get());
  // "Время" adds with a plus and subtracts with a minus.
  auto sign = [](bool Plus) {
    return [Plus](HDC dc, const RECT& r, bool Enabled) {
      HBRUSH b = CreateSolidBrush(!Enabled ? GetSysColor(COLOR_GRAYTEXT)
                                  : Plus   ? RGB(0, 128, 0)
                                           : RGB(192, 0, 0));
      int w = std::max<int>(2, (r.right - r.left) / 4);
      int cx = (r.left + r.right - w) / 2, cy = (r.top + r.bottom - w) / 2;
      RECT h = {r.left, cy, r.right, cy + w}, v = {cx, r.top, cx + w, r.bottom};
      FillRect(dc, &h, b);
      if (Plus) FillRect(dc, &v, b);
      // Each paint makes its own brush and deletes it here.
      DeleteObject(b);
    };
  };
  Add->PaintGlyph = sign(true);
  Subtract->PaintGlyph = sign(false);
  Bind(Edit1->OnChange, &TCuemendForm::Edit1Change);
  Bind(Edit2->OnChange, &TCuemendForm::Edit2Change);
  Bind(BitBtn2->OnClick, &TCuemendForm::BitBtn2Click);
  Bind(BitBtn3->OnClick, &TCuemendForm::BitBtn3Click);

  G = Make(GroupBox4, new TGroupBox(P, "Растяжение тайминга", 8, 144, 217, 209), "GroupBox4");
  Make(Label7, new TLabel(G, "Время растяжения 1/sec:", 16, 24), "Label7");
  Make(Edit5, new TEdit(G, 16, 44, 65, 24, "0"), "Edit5");
  Make(UpDown5, new TUpDown(G, 81, 44, 20, 24, 0, 30000, 0), "UpDown5");
  Make(RadioButton1, new TRadioButton(G, "ms", 112, 36, 89, 20), "RadioButton1");
  Make(RadioButton2, new TRadioButton(G, "0,01ms", 112, 56, 89, 20), "RadioButton2");
  Make(CheckBox3, new TCheckBox(G, "От начала", 16, 80, 185, 20), "CheckBox3",
       "Если включено, расчёт времени растяжения будет осуществляться относительно времени 0:00:00, иначе "
       "относительно времени первого из растягиваемых блоков");
  Make(CheckBox1, new TCheckBox(G, "Смещать конечные", 16, 104, 185, 20), "CheckBox1",
       "Если включено, все блоки после конечного растянутого блока будут смещены на такое же время, как и "
       "он");
  Make(CheckBox2, new TCheckBox(G, "Растягивать длительн.", 16, 128, 185, 20), "CheckBox2",
       "Если включено, длительность отображения субтитров так же будет подвергаться растяженнию");
  Make(BitBtn4, new TButton(G, "<> Раст.", 16, 160, 89, 33), "BitBtn4");
  Make(BitBtn5, new TButton(G, ">< Сжать", 112, 160, 89, 33), "BitBtn5");
  UpDown5->SetAssociate(Edit5.get());
  // Milliseconds is the default unit; RadioButton2 selects 0,01ms steps.
  RadioButton1->SetChecked(true);
  CheckBox3->SetChecked(true);
  CheckBox1->SetChecked(true);
  Bind(Edit5->OnChange, &TCuemendForm::Edit5Change);
  // The three timing fields share one key filter.
  for (TEdit* E : {Edit1.get(), Edit2.get(), Edit5.get()}) Bind(E->OnKeyPress, &TCuemendForm::Edit1KeyPress);
  Bind(BitBtn4->OnClick, &TCuemendForm::BitBtn4Click);
  Bind(BitBtn5->OnClick, &TCuemendForm::BitBtn5Click);

  G = Make(GroupBox5, new TGroupBox(P, "Конвертирование", 8, 144, 217, 145), "GroupBox5");
  Make(Label8, new TLabel(G, "Текущий формат:", 16, 28), "Label8");
  Make(Label9, new TLabel(G, "???", 136, 28), "Label9");
  Make(Label10, new TLabel(G, "Преобразовать в:", 16, 60), "Label10");
  Make(ComboBox2, new TComboBox(G, 136, 56, 65, 100, true), "ComboBox2");
  Make(BitBtn6, new TButton(G, "Выполнить", 16, 96, 121, 33), "BitBtn6");
  Make(Button1, new TButton(G, "Обн.", 144, 96, 57, 33), "Button1",
       "Переопределить текущий формат субтитров");
  // SRT is the only target, and BitBtn6Click converts to sfSrt whatever the combo shows.
  ComboBox2->AddItem("SRT");
  ComboBox2->SetItemIndex(0);
  Bind(BitBtn6->OnClick, &TCuemendForm::BitBtn6Click);
  Bind(Button1->OnClick, &TCuemendForm::Button1Click);

  // -1 matches none of the four boxes, so all start hidden.
  ShowOpsBox(-1);
}

void TCuemendForm::ShowOpsBox(int Op) {
  // Only the four generic boxes; GroupBox3 and GroupBox6 are shown by SetOperatePanel.
  GroupBox2->SetVisible(Op == 2);
  GroupBox1->SetVisible(Op == 4);
  GroupBox4->SetVisible(Op == 5);
  GroupBox5->SetVisible(Op == 6);
}

void TCuemendForm::CheckBox13Click(TObject*) {
  BitBtn1->SetEnabled(CheckBox13->Checked() || CheckBox17->Checked() || CheckBox18->Checked());
}

void TCuemendForm::BitBtn1Click(TObject*) { DoNormallize(false); }

void TCuemendForm::Edit1Change(TObject*) { FilterIntEdit(Edit1.get(), 5, UpDown1.get()); }

void TCuemendForm::Edit1KeyPress(TObject* Sender, char& Key) {
  if (auto* E = dynamic_cast<TCustomEdit*>(Sender)) FilterKeyPress(E, Key, 5, 0);
}

void TCuemendForm::Edit2Change(TObject*) { FilterIntEdit(Edit2.get(), 5, UpDown2.get()); }

void TCuemendForm::Edit5Change(TObject*) { FilterIntEdit(Edit5.get(), 5, UpDown5.get()); }

void TCuemendForm::BitBtn2Click(TObject*) {
  // The block range comes from the chooser panel's Start and End fields.
  ShiftTiming(true, GoFieldValue(UpDown3.get()), GoFieldValue(UpDown4.get()));
}

void TCuemendForm::BitBtn3Click(TObject*) {
  ShiftTiming(false, GoFieldValue(UpDown3.get()), GoFieldValue(UpDown4.get()));
}

// CheckBox1 decides whether the blocks after the range move with the last stretched one.
void TCuemendForm::BitBtn4Click(TObject*) { StretchTiming(true, CheckBox1->Checked()); }

void TCuemendForm::BitBtn5Click(TObject*) { StretchTiming(false, CheckBox1->Checked()); }

void TCuemendForm::BitBtn6Click(TObject*) { ConvertText(sfSrt); }

void TCuemendForm::Button1Click(TObject*) { CurrentFormat(); }

// ---- format of the current text --------------------------------------------

TSubFormat TCuemendForm::DetectFormat(const std::string& Text, bool Publish) {
  // The unqualified call would reach this member, so the global detector is named with ::.
  TSubFormat F = ::DetectFormat(Text);
  // Only a published result becomes the shared format and clears the stale mark. Label9 may not
  // exist yet.
  if (Publish) {
    TextFormat = F;
    FormatStale = false;
    if (Label9) Label9->SetCaption(FormatName(F, false));
  }
  return F;
}

TSubFormat TCuemendForm::CurrentFormat() {
  if (FormatStale) {
    // Detects from the editor's text when the line copy is stale, otherwise from the line copy.
    TSubFormat F = TextWork.TextLinesStale ? ::DetectFormat(Memo1->Text()) : DetectFormatOfLines(Lines());
    TextFormat = F;
    FormatStale = false;
    if (Label9) Label9->SetCaption(FormatName(F, false));
  }
  return TextFormat;
}

// ---- pre-check and text replacement ----------------------------------------

bool TCuemendForm::TryForStructErr(const std::string& OpName, uint8_t Level) {
  bool IsSrt = CurrentFormat() == sfSrt;
  std::string Q;
  {
    // The bracket covers only the reading, so the dialog below comes after it closes.
    TTextReadBracket Work(TextWork);
    Q = StructErrQuestion(IsSrt, Lines(), TextLinesCount(), LineCount(), OpName, Level);
  }
  // An empty question means no structure errors were found, so the operation goes ahead without
  // asking.
  if (Q.empty()) return true;
  return MessageDlg(Q, mtWarning, mbYesCancel) == mrYes;
}

void TCuemendForm::SetMemoTextSp(const std::string* NewText) {
  if (!NewText) return;
  // The top line and caret offset are restored after the text is replaced.
  int Top = Memo1->FirstVisibleLine();
  int Sel = Memo1->SelStart();
  Memo1->BeginUpdate();
  Memo1->SetText(*NewText);
  Memo1->EndUpdate();
  // The control limits the offset to the new text.
  Memo1->Select(Sel, Sel);
  ScrollToLine(Memo1.get(), Top);
  // SetStatus is called after the new text is in place.
  SetStatus();
}

// ---- normalisation and mirroring -------------------------------------------

void TCuemendForm::DoNormallize(bool Forced) {
  TWaitCursor Wait;
  // Forced runs use every option; otherwise the check boxes decide.
  TNormOptions Opt{true, true, true};
  if (!Forced) {
    Opt.Renum = CheckBox13->Checked();
    Opt.RSpace = CheckBox17->Checked();
    Opt.Strs = CheckBox18->Checked();
  }
  // Disabled during the run and enabled again after, even when it fails.
  BitBtn1->SetEnabled(false);
  bool PassFinished = false, Failed = false;
  // Opened before the try and always closed after it, on success or failure.
  BeginTextWork(false);
  try {
    if (TextLen() == 0) {
      MessageBeepSp(0);
    } else if (!Opt.Renum || (Forced ? TryForStructErr(NormalizeOpName, NormalizeLevel)
                                     : TryForStructErr(RenumberOpName, RenumberLevel))) {
      TCaretPos Caret;
      GetCaretLineCol(Memo1.get(), Caret);
      // The top line and caret line go in so the result says where they fall in the new text.
      TNormResult R = NormalizeLines(Lines(), LineCount(), Opt, Memo1->FirstVisibleLine(), Caret.Y,
                                     TextWork.TakeResult());
      // Back returns the result's buffer when it leaves scope, whether the change is applied or
      // not.
      TResultReturn Back(TextWork, R.NewText);
      // From here on, a failure text says the pass itself finished.
      PassFinished = true;
      if (!R.Changed) {
        ShowMess(R.Mess, R.Kind, false);
      } else {
        if (MessageDlg(R.Question, mtConfirmation, mbYesCancel) == mrYes) {
          Memo1->BeginUpdate();
          Memo1->SetText(R.NewText);
          Memo1->EndUpdate();
          // ScrollToLine returns the line actually first on screen.
          int32_t F = ScrollToLine(Memo1.get(), std::max<int32_t>(R.TopLine, 0));
          int32_t Line = std::max<int32_t>(R.CaretLine, 0);
          // A caret line that is off screen moves to that first line.
          if (!IsLineVisible(Memo1.get(), Line, F)) Line = F;
          int i = Memo1->LineIndex(Line);
          // Falls back to that first line, then to offset 0, when a line has no index.
          if (i < 0) i = Memo1->LineIndex(F);
          if (i < 0) i = 0;
          Memo1->Select(i, i);
          SetStatus();
          SetMessLikeLast(R.Mess, R.Kind);
        }
        // Focus returns even when the user cancels.
        if (Memo1->CanFocus()) Memo1->SetFocus();
      }
    }
  } catch (...) {
    // Any exception is held until EndTextWork has run and the button is enabled again.
    Failed = true;
  }
  EndTextWork(false);
  BitBtn1->SetEnabled(true);
  if (Failed) MessageDlg(NormalizeFailText(PassFinished), mtError, mbOK);
}

void TCuemendForm::Reflect() {
  TWaitCursor Wait;
  bool PassFinished = false;
  BeginTextWork(false);
  try {
    if (TryForStructErr(ReflectOpName, ReflectLevel)) {
      TReflectResult R = ReflectLines(Lines(), LineCount(), TextWork.TakeResult());
      TResultReturn Back(TextWork, R.NewText);
      PassFinished = true;
      if (!R.Changed) {
        ShowMess(R.Mess, R.Kind, false);
      } else if (MessageDlg(R.Question, mtConfirmation, mbYesCancel) == mrYes) {
        SetMemoTextSp(&R.NewText);
        SetMessLikeLast(R.Mess, R.Kind);
      }
      if (Memo1->CanFocus()) Memo1->SetFocus();
    }
  } catch (...) {
    // Unlike DoNormallize, the failure is closed here and reported in the message pane, not a
    // dialog.
    EndTextWork(false);
    ShowMess(ReflectFailText(PassFinished), mtError, false);
    return;
  }
  EndTextWork(false);
}

// ---- timing shift and stretch ----------------------------------------------

namespace {
// Shows a timing result; true when the user applied it. The result's
// buffer goes back to the kept one either way.
bool ShowTimingResult(TCuemendForm* F, TTimingResult& R) {
  // Declared first so the buffer goes back on every return path.
  TResultReturn Back(TextWork, R.NewText);
  bool Applied = false;
  switch (R.Outcome) {
    // The operation stopped with nothing to show.
    case toStop:
      break;
    case toError:
      MessageDlg(R.BoxText, mtError, mbOK);
      break;
    case toWarning:
      MessageDlg(R.BoxText, mtWarning, mbOK);
      break;
    case toConfirm:
      if (MessageDlg(R.BoxText, mtConfirmation, mbYesCancel) == mrYes) {
        F->SetMemoTextSp(&R.NewText);
        F->SetMessLikeLast(R.Message, R.MessKind);
        Applied = true;
      }
      break;
  }
  // Independent of the outcome, so a confirmed result may be recorded twice.
  if (R.RecordNow) F->SetMessLikeLast(R.Message, R.MessKind);
  return Applied;
}
}  // namespace

void TCuemendForm::ShiftTiming(bool Add, int32_t StartBlock, int32_t EndBlock) {
  TWaitCursor Wait;
  TShiftOptions Opt;
  Opt.Add = Add;
  Opt.Seconds = UpDown1->Position();
  Opt.MSeconds = UpDown2->Position();
  Opt.StartBlock = StartBlock;
  Opt.EndBlock = EndBlock;
  {
    TTimingResult Check;
    // Options are checked before any text work begins; a failure only shows the check's result.
    if (!ShiftTimingCheck(Opt, LineCount(), Check)) {
      ShowTimingResult(this, Check);
      return;
    }
  }
  bool WalkComplete = false, Failed = false;
  BeginTextWork(false);
  try {
    // The structure question is asked inside the text work here.
    if (TryForStructErr(ShiftTimingOpName, 3)) {
      TTimingResult R = ShiftTimingLines(Lines(), TextLinesCount(), Opt, TextWork.TakeResult());
      WalkComplete = R.WalkComplete;
      ShowTimingResult(this, R);
    }
  } catch (...) {
    Failed = true;
  }
  EndTextWork(false);
  // Focus returns only when the walk through the text completed.
  if (WalkComplete && Memo1->CanFocus()) Memo1->SetFocus();
  // The failure text names the operation and whether the walk completed.
  if (Failed) MessageDlg(TimingFailText("смещение", WalkComplete), mtError, mbOK);
}

void TCuemendForm::StretchTiming(bool Stretch, bool MoveFollowing) {
  TWaitCursor Wait;
  TStretchOptions Opt;
  Opt.Stretch = Stretch;
  Opt.MoveFollowing = MoveFollowing;
  Opt.StartBlock = GoFieldValue(UpDown3.get());
  Opt.EndBlock = GoFieldValue(UpDown4.get());
  Opt.ScaleDurations = CheckBox2->Checked();
  Opt.FromStart = CheckBox3->Checked();
  Opt.Rate = UpDown5->Position();
  // False means units of 0,01ms.
  Opt.UnitMs = RadioButton1->Checked();
  {
    TTimingResult Check;
    if (!StretchTimingCheck(Opt, Check)) {
      ShowTimingResult(this, Check);
      return;
    }
  }
  // Here the question comes before BeginTextWork, so a refusal returns without opening text work.
  if (!TryForStructErr(StretchTimingOpName(Stretch), 4)) return;
  bool WalkComplete = false, Failed = false;
  BeginTextWork(false);
  try {
    TTimingResult R = StretchTimingLines(Lines(), TextLinesCount(), Opt, TextWork.TakeResult());
    WalkComplete = R.WalkComplete;
    ShowTimingResult(this, R);
    // Focus returns after any result that didn't throw.
    if (Memo1->CanFocus()) Memo1->SetFocus();
  } catch (...) {
    Failed = true;
  }
  EndTextWork(false);
  if (Failed) MessageDlg(TimingFailText(Stretch ? "растяжение" : "сжатие", WalkComplete), mtError, mbOK);
}

// ---- conversion ------------------------------------------------------------

void TCuemendForm::ConvertText(TSubFormat Target) {
  TWaitCursor Wait;
  // Updating tracks whether EndUpdate is still owed. Replaced tells the failure text whether the
  // editor already holds new text.
  bool Failed = false, Updating = false, Replaced = false;
  try {
    std::string Text = Memo1->Text();
    // A text too short to convert is not even detected.
    TConvertPlan Plan;
    // Declared before the plan is filled, so the buffer goes back even when no plan is made.
    TResultReturn Back(TextWork, Plan.NewText);
    TSubFormat From = sfNone;
    // Texts under 10 characters, trailing space aside, keep the default plan.
    if (TrimRightLen(Text) >= 10) {
      From = CurrentFormat();
      Plan = ConvertTextPlan(Text, From, Target, TextWork.TakeResult());
    }
    // The plan decides whether the find-errors state is dropped.
    if (Plan.ResetFindErr && FindErr) FindErr->Reset(true);
    if (Plan.HasMess) ShowMess(Plan.Mess, Plan.Kind, false);
    if (Plan.Replace) {
      Memo1->BeginUpdate();
      Updating = true;
      Memo1->SelectAll();
      // The new text replaces the whole selection rather than being set directly.
      Memo1->SetSelText(Plan.NewText, true);
      Replaced = true;
      Memo1->EndUpdate();
      Updating = false;
      ExtNotSrtAccepted = false;
      // Remembers the format and file the text came from.
      TextConvertedFrom = From;
      TextConvertedFile = CurFileName;
      // Re-detects only if FormatStale is set.
      CurrentFormat();
    }
  } catch (...) {
    Failed = true;  // told below, after the editor is drawn again
  }
  // An exception between BeginUpdate and EndUpdate would otherwise leave the editor frozen.
  if (Updating) Memo1->EndUpdate();
  if (Failed) MessageDlg(ConvertFailText(Target, Replaced), mtError, mbOK);
  if (Memo1->CanFocus()) Memo1->SetFocus();
  // The beep marks every run that didn't throw, even one that replaced nothing.
  if (!Failed) MessageBeepSp(0);
}
