/*
 * Builds and runs the options window: general check boxes, the file size limit, the save suffix,
 * the conversion choice, the range options, and a list of file extensions that can be added,
 * removed, registered with the shell and unregistered. TOptExtView shows the shared ExtData in
 * ListView1, and each row carries its TExtDataItem as data, which the handlers read back. SetStart
 * runs before a showing to refresh the extensions and reset the selection and buttons. There is no
 * Cancel: OK, Enter and closing the window all store the size limit and the range colour, and
 * FormClose writes a changed list to the registry.
 */
#include "MainOptWin.h"

#include <algorithm>
#include <cstring>

#include "Dialogs.h"
#include "MainOpt.h"
#include "FileAssoc.h"
#include "MyStrUnit.h"
#include "Sp_Procs.h"
#include "Sp_ProcsWin.h"
#include "Unit1Win.h"

TMainOptForm1* MainOptForm1 = nullptr;
// Nonzero while Button2Click deletes rows, so the selection changes those deletions cause do not
// recompute the buttons each time.
int ExtListUpdating = 0;

namespace {
// TColor is 0x00BBGGRR, so 0x0000FF is red, 0x00FFFF yellow and 0xFF0000 blue.
const TColor clRed = 0x000000FF;
const TColor clYellow = 0x0000FFFF;
const TColor clBlue = 0x00FF0000;

// The extension list's view of ListView1.
class TOptExtView : public TExtListView {
 public:
  // Does not own the list view; it only forwards the extension list's calls.
  explicit TOptExtView(TListView* L) : FList(L) {}
  void BeginUpdate() override { FList->BeginUpdate(); }
  void EndUpdate() override { FList->EndUpdate(); }
  void Clear() override { FList->Clear(); }
  // Each row is captioned with the extension and carries the item pointer as its data.
  void Add(TExtDataItem* Item) override { FList->Add(Item->Ext, Item); }
  void Sort() override { FList->SortByCaption(); }

 private:
  TListView* FList;
};

// A typed character an extension never holds, by the list's own rule (the
// one its load and the uninstaller's masks apply). Control characters are
// the edit's own keys (Ctrl+V, Ctrl+A ...).
bool IsRefusedExtChar(char C) {
  // Each typed character is tested as a one-character extension; codes below 32 always pass.
  return static_cast<unsigned char>(C) >= 32 && !TExtData::IsGoodExt(std::string(1, C));
}

// What no file name holds: the suffix becomes part of the old version's name.
bool IsBadNameChar(char C) {
  // Control characters and the nine characters Windows refuses in file names.
  return static_cast<unsigned char>(C) < 32 || std::strchr("\\/:*?\"<>|", C) != nullptr;
}

std::string WithoutBadNameChars(std::string S) {
  // Drops every refused character: "a:b?" becomes "ab".
  S.erase(std::remove_if(S.begin(), S.end(), IsBadNameChar), S.end());
  return S;
}
}  // namespace

TMainOptForm1::TMainOptForm1() : TForm("Настройки программы", 560, 470, bsDialog, fsNormal) {
  Name = "MainOptForm1";
  // Only OK closes the window: no close box.
  SetWindowLongW(FHandle, GWL_STYLE, GetWindowLongW(FHandle, GWL_STYLE) & ~WS_SYSMENU);
  // SWP_FRAMECHANGED makes Windows recalculate the frame, so the close box goes away at once.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);

  TGroupBox* G = Make(GroupBox1, new TGroupBox(this, "Окно", 8, 6, 262, 74), "GroupBox1");
  Make(CheckBox1, new TCheckBox(G, "Запоминать позицию", 14, 22, 240, 22), "CheckBox1",
       "Запоминать позицию и размеры окна редактора");
  Make(CheckBox4, new TCheckBox(G, "Показывать подсказки", 14, 46, 240, 22), "CheckBox4",
       "Разрешает всплывающие подсказки, подобные этой");
  G = Make(GroupBox2, new TGroupBox(this, "Размер файлов", 8, 84, 262, 56), "GroupBox2");
  Make(Label1, new TLabel(G, "Max, Кб:", 14, 27), "Label1");
  Make(Edit2, new TEdit(G, 96, 22, 64, 24, "512"), "Edit2");
  // The size limit in KB runs 1 to 8000 and starts at 512; Edit2Exit raises anything under 100 to
  // 100.
  Make(UpDown1, new TUpDown(G, 160, 22, 20, 24, 1, 8000, 512), "UpDown1");
  G = Make(GroupBox3, new TGroupBox(this, "Панель операций", 8, 144, 262, 52), "GroupBox3");
  Make(CheckBox5, new TCheckBox(G, "Показывть при запуске", 14, 22, 240, 22), "CheckBox5",
       "Указывает, делать ли видимой панель операций при запуске программы, если при последнем её "
       "закрытии отображение панели было отключено");
  G = Make(GroupBox4, new TGroupBox(this, "Сохранение:", 8, 200, 262, 80), "GroupBox4");
  Make(CheckBox6, new TCheckBox(G, "Сохранять предыдущий", 14, 22, 240, 22), "CheckBox6",
       "При сохранении файла его предыдущая версия будет перименована, а не перезаписана");
  Make(Label2, new TLabel(G, "Имя +", 14, 51), "Label2");
  Make(Edit3, new TEdit(G, 70, 47, 178, 24, "_before"), "Edit3",
       "Будет добавлено к имени предыдущей версии файла");
  G = Make(GroupBox5, new TGroupBox(this, "Конвертация", 8, 284, 262, 94), "GroupBox5");
  Make(RadioButton1, new TRadioButton(G, "Автоматически", 14, 22, 240, 22), "RadioButton1",
       "При открытии субтитров конвертировать их в srt-формат автоматически");
  Make(RadioButton2, new TRadioButton(G, "Спрашивать", 14, 45, 240, 22), "RadioButton2",
       "При открытии субтитров спрашивать, следует ли сконвертировать их в srt-формат");
  Make(RadioButton3, new TRadioButton(G, "Не конвертировать", 14, 68, 240, 22), "RadioButton3",
       "Не конвертировать субтитры при их открытии");
  G = Make(GroupBox6, new TGroupBox(this, "Диапазон", 8, 382, 262, 52), "GroupBox6");
  Make(CheckBox7, new TCheckBox(G, "Запоминать", 14, 22, 116, 22), "CheckBox7",
       "Диапазон блоков, заданый в секции настрокий диапазонов, будет запоминаться и восстанавливаться при  "
       "следующем запуске программы");
  Make(CheckBox8, new TCheckBox(G, "Выделять", 134, 22, 116, 22), "CheckBox8",
       "Поля секции настроки диапазонов будут выделены цветом");
  G = Make(GroupBox7, new TGroupBox(this, "Типы файлов", 278, 6, 274, 428), "GroupBox7");
  Make(ListView1, new TListView(G, 12, 24, 250, 286, 20), "ListView1");
  Make(Label3, new TLabel(G, "Новый:", 12, 338), "Label3");
  Make(Edit1, new TEdit(G, 72, 334, 190, 24), "Edit1");
  Make(Button1, new TButton(G, "+", 12, 364, 40, 28), "Button1", "Добавить новое расширение");
  Make(Button2, new TButton(G, "-", 51, 364, 40, 28), "Button2", "Удалить выбранные расширения");
  Make(Button3, new TButton(G, "Рег+", 110, 364, 74, 28), "Button3",
       "Зарегистрировать выбранные расширения на программу редактора");
  Make(Button4, new TButton(G, "Рег-", 188, 364, 74, 28), "Button4",
       "Снять регистрацию с выбранных расширений");
  Make(CheckBox2, new TCheckBox(G, "Подтв.", 12, 400, 110, 22), "CheckBox2",
       "Запрашивать подтверждения при выполнении действий с расширениями");
  Make(CheckBox3, new TCheckBox(G, "Цвет", 136, 400, 110, 22), "CheckBox3",
       "Подсвечивать недоступные для регистрации (красным) и нежелательные для регистрации (жёлтым) "
       "расширения");
  Make(BitBtn1, new TButton(this, "OK", 466, 440, 86, 26), "BitBtn1");

  // Design states, set before the handlers are bound.
  CheckBox4->SetChecked(true);
  UpDown1->SetAssociate(Edit2.get());
  CheckBox5->SetChecked(true);
  RadioButton1->SetChecked(true);
  CheckBox8->SetChecked(true);
  ListView1->Font.SetName("MS Sans Serif");
  ListView1->Font.SetStyle(fsBold);
  CheckBox2->SetChecked(true);
  BitBtn1->SetDefault(true);
  // The four list buttons start disabled; SetStart and the selection and field handlers enable
  // them.
  for (TButton* B : {Button1.get(), Button2.get(), Button3.get(), Button4.get()}) B->SetEnabled(false);
  FExtView.reset(new TOptExtView(ListView1.get()));

  Bind(CheckBox4->OnClick, &TMainOptForm1::CheckBox4Click);
  Bind(Edit2->OnChange, &TMainOptForm1::Edit2Change);
  Bind(Edit2->OnKeyPress, &TMainOptForm1::Edit2KeyPress);
  Bind(Edit2->OnExit, &TMainOptForm1::Edit2Exit);
  Bind(Edit3->OnKeyPress, &TMainOptForm1::Edit3KeyPress);
  Bind(Edit3->OnChange, &TMainOptForm1::Edit3Change);
  // The list view's own arguments are dropped; the handler reads the selection from ListView1.
  ListView1->OnSelectItem = [this](TListView*, int, bool) { ListView1SelectItem(ListView1.get()); };
  ListView1->OnDrawItem = [this](TListView*, int I, HDC DC, const RECT& B, const RECT& L) {
    ListView1AdvancedCustomDrawItem(I, DC, B, L);
  };
  Bind(Edit1->OnChange, &TMainOptForm1::Edit1Change);
  Bind(Edit1->OnKeyPress, &TMainOptForm1::Edit1KeyPress);
  Bind(Edit1->OnExit, &TMainOptForm1::Edit1Exit);
  Bind(Button1->OnClick, &TMainOptForm1::Button1Click);
  Bind(Button2->OnClick, &TMainOptForm1::Button2Click);
  Bind(Button3->OnClick, &TMainOptForm1::Button3Click);
  Bind(Button4->OnClick, &TMainOptForm1::Button4Click);
  Bind(CheckBox3->OnClick, &TMainOptForm1::CheckBox3Click);
  Bind(BitBtn1->OnClick, &TMainOptForm1::BitBtn1Click);
  Bind(OnClose, &TMainOptForm1::FormClose);
  Application.RegisterDialogWindow(FHandle);
  CenterOnScreen(*this);
  DoCreate();
}

// The global is cleared only while it still points at this instance.
TMainOptForm1::~TMainOptForm1() {
  Application.UnregisterDialogWindow(FHandle);
  if (MainOptForm1 == this) MainOptForm1 = nullptr;
}

bool TMainOptForm1::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  // Enter in any field: the default button.
  if (Msg == WM_COMMAND && LOWORD(W) == IDOK && L == 0) {
    BitBtn1Click(BitBtn1.get());
    Result = 0;
    return true;
  }
  // Esc: there is no Cancel.
  if (Msg == WM_COMMAND && LOWORD(W) == IDCANCEL && L == 0) {
    // Swallowed, so Esc neither closes the window nor undoes anything.
    Result = 0;
    return true;
  }
  return TForm::WndProc(Msg, W, L, Result);
}

// Refreshes every extension, clears selection and focus so no old row drives the buttons, and
// shows the UpDown's position as read back rather than MaxFileSizeKB itself.
void TMainOptForm1::SetStart() {
  if (ExtData) ExtData->RefreshAll();
  ListView1->ClearSelection();
  ListView1->SetItemFocused(-1);
  SetExtButtons();
  UpDown1->SetPosition(MaxFileSizeKB);
  Edit2->SetText(std::to_string(UpDown1->Position()));
}

// 0 or 1 from the first two buttons; with neither checked the result is 2.
uint8_t TMainOptForm1::GetKonvType() const {
  if (RadioButton1->Checked()) return 0;
  return RadioButton2->Checked() ? 1 : 2;
}

void TMainOptForm1::SetKonvType(uint8_t Value) {
  (Value == 1 ? RadioButton2 : Value == 2 ? RadioButton3 : RadioButton1)->SetChecked(true);
}

void TMainOptForm1::SetDiapColor() {
  if (!CuemendForm) return;
  const TColor C = CheckBox8->Checked() ? clYellow : clWindow;
  CuemendForm->Edit3->SetColor(C);
  CuemendForm->Edit4->SetColor(C);
}

void TMainOptForm1::SetExtButtons() {
  // Edit1Change decides the add button from the field's text; removing needs at least one selected
  // row.
  Edit1Change(nullptr);
  Button2->SetEnabled(ListView1->SelCount() > 0);
  SetRegButtons();
}

void TMainOptForm1::SetRegButtons() {
  bool Reg = false, Unreg = false;
  // Stops once both kinds are found: a row the editor already holds allows unregistering, any
  // other row allows registering, and a mixed selection allows both.
  for (int i = ListView1->NextSelected(-1); i >= 0 && !(Reg && Unreg); i = ListView1->NextSelected(i)) {
    auto* It = static_cast<TExtDataItem*>(ListView1->Data(i));
    if (!It) continue;
    if (It->IsOurs)
      Unreg = true;
    else
      Reg = true;
  }
  Button3->SetEnabled(Reg);
  Button4->SetEnabled(Unreg);
}

void TMainOptForm1::NormalizeScale() {
  if (Screen.PixelsPerInch() == 120) return;
  TCtrlRect A{Button1->Left(), Button1->Top(), Button1->Width(), Button1->Height()};
  TCtrlRect B{Button2->Left(), Button2->Top(), Button2->Width(), Button2->Height()};
  // Only B's result is written back, so Button2 moves and Button1 stays.
  ChainRectsRight(&A, &B);
  Button2->SetBounds(B.Left, B.Top, B.Width, B.Height);
  const int LTop = ListView1->Top(), LBottom = LTop + ListView1->Height();
  int H = ListView1->Height();
  // At the design values Edit1's top 334 minus the list bottom 310 gives 24, equal to the list's
  // top of 24, so the height stays; otherwise it becomes Edit1's top minus 1.6 times the list's
  // top, e.g. 334 - 38 = 296.
  if (Edit1->Top() - LBottom != LTop) H = Edit1->Top() - static_cast<int>(LTop * 1.6);
  // The list's right edge is lined up with Edit1's.
  ListView1->SetBounds(ListView1->Left(), LTop, Edit1->Left() + Edit1->Width() - ListView1->Left(), H);
}

// The suffix becomes part of a file name, so characters no file name holds are dropped before it
// is shown.
void TMainOptForm1::SetSaveLastAdd(const std::string& S) { Edit3->SetText(WithoutBadNameChars(S)); }

// Trimmed of blanks; the field keeps the text as typed.
std::string TMainOptForm1::SaveLastAdd() const {
  std::string S = Edit3->Text();
  TrimBlanks(S);
  return S;
}

// ---- adding ---------------------------------------------------------------

void TMainOptForm1::Edit1KeyPress(TObject*, char& Key) {
  const unsigned char K = static_cast<unsigned char>(Key);
  // Backspace always passes, even at the length limit.
  if (K == 8) return;
  // At MaxExtLength a key is refused unless text is selected, since the typed key then replaces
  // the selection.
  if ((Edit1->Text().size() >= static_cast<size_t>(MaxExtLength) && Edit1->SelLength() == 0) ||
      IsRefusedExtChar(Key)) {
    Key = 0;
    MessageBeepSp(0);
  }
}

void TMainOptForm1::Edit1Change(TObject*) {
  std::string S = Edit1->Text();
  // LimitTextLength cuts S in place and reports the cut; setting it back re-enters this handler
  // with text that now takes the normal path.
  if (LimitTextLength(S, MaxExtLength)) {
    Edit1->SetText(S);  // runs this handler again
    MessageBeepSp(0);
    return;
  }
  // Trailing blanks do not count for the check: "srt " is tested as "srt".
  TrimRightStr(S);
  // Pasted text is checked as a whole: the key filter never saw it.
  Button1->SetEnabled(ExtData && TExtData::IsGoodExt(S) && !ExtData->FindExt(S));
}

void TMainOptForm1::Edit1Exit(TObject*) {
  std::string S = Edit1->Text();
  const size_t Len = S.size();
  TrimRightStr(S);
  // The text is set only when trimming changed it, so an unchanged field is left alone.
  if (S.size() != Len) Edit1->SetText(S);
}

// Trims and re-checks the field first, so the click acts on the current text even if the field's
// exit and change handlers have not run; ProcessMessages lets the resulting messages run before
// Button1 is read.
void TMainOptForm1::Button1Click(TObject*) {
  Edit1Exit(nullptr);
  Edit1Change(nullptr);
  Application.ProcessMessages();
  // The re-check may have disabled the button, e.g. when the trimmed text is already in the list.
  if (!Button1->Enabled() || !ExtData) return;
  TExtDataItem* It = ExtData->AddExt(Edit1->Text());
  // The new item's shell state is read at once so its row shows its colour.
  if (It) ExtData->RefreshItem(It);
  // Now that the extension is listed, the re-check disables the add button.
  Edit1Change(nullptr);
}

// ---- removing -------------------------------------------------------------

void TMainOptForm1::Button2Click(TObject*) {
  const int N = ListView1->SelCount();
  if (N == 0 || !ExtData) return;
  if (CheckBox2->Checked()) {
    // Singular or plural wording depending on how many rows are selected.
    const std::string Q = std::string("Вы уверены, что хотите удалить выбранн") +
                          (N > 1 ? "ые расширения" : "ое расширение") +
                          " из списка расширений, используемых редактором?";
    if (MessageDlg(Q, mtWarning, mbYesNo) != mrYes) return;
  }
  bool WasOurs = false;
  std::vector<std::string> Failed;
  ListView1->BeginUpdate();
  ++ExtListUpdating;
  try {
    // Always takes the first selected row: a removed row is deleted and a refused one deselected,
    // so each pass shrinks the selection and the loop ends when none is left.
    for (int i; (i = ListView1->NextSelected(-1)) >= 0;) {
      auto* It = static_cast<TExtDataItem*>(ListView1->Data(i));
      if (It && It->IsOurs) WasOurs = true;
      if (It && !ExtData->RemoveItem(It, true)) {  // still the editor's: it stays listed
        Failed.push_back(It->Ext);
        ListView1->SetSelected(i, false);
        continue;
      }
      ListView1->Delete(i);
    }
    ExtData->Pack();
  } catch (...) {
    --ExtListUpdating;
    ListView1->EndUpdate();
    throw;
  }
  --ExtListUpdating;
  SetRegButtons();
  ListView1->EndUpdate();
  Edit1Change(nullptr);
  SetExtButtons();
  // The shell learns that a type it opened with the editor went back.
  if (WasOurs) NotifyAssocChanged();
  // Extensions that could not be removed are listed in one box after the list is redrawn.
  if (!Failed.empty()) MessageDlg(RegRunFailureText(false, Failed), mtError, mbOKButton);
}

void TMainOptForm1::ListView1SelectItem(TObject*) {
  // Ignored while Button2Click is deleting rows.
  if (ExtListUpdating > 0) return;
  SetExtButtons();
}

// ---- registering ----------------------------------------------------------

std::vector<TExtDataItem*> TMainOptForm1::SelectedItems() const {
  // Rows in list order; a row without data adds a null pointer.
  std::vector<TExtDataItem*> V;
  for (int i = ListView1->NextSelected(-1); i >= 0; i = ListView1->NextSelected(i))
    V.push_back(static_cast<TExtDataItem*>(ListView1->Data(i)));
  return V;
}

namespace {
// The shell operations the register and unregister runs call back: a warning question, refreshing
// an item, the command now opening an extension, and registering or unregistering with a backup
// name.
TExtRegHooks ShellHooksForRuns() {
  TExtRegHooks H;
  H.Ask = [](const std::string& T, TMsgDlgButtons B) { return MessageDlg(T, mtWarning, B); };
  H.Refresh = [](TExtDataItem* It) {
    if (ExtData) ExtData->RefreshItem(It);
  };
  H.OwnerCommand = [](const std::string& Ext) {
    std::string Type, Cmd;
    GetFileTypeCommand(Ext, Type, true, Cmd);
    return Cmd;
  };
  H.Register = [](const std::string& Ext, const std::string& Backup) {
    // Without ExtData an empty program path is passed.
    return RegisterFileType(Ext, ExtData ? ExtData->ExeName : std::string(), Backup, "");
  };
  H.Unregister = [](const std::string& Ext, const std::string& Backup) {
    return UnregisterFileType(Ext, Backup);
  };
  return H;
}
}  // namespace

// Runs after success and after an exception alike: buttons and drawing follow the new state, the
// shell is told, and all failures are listed in one box.
void TMainOptForm1::EndRegRun(bool Register, const std::vector<std::string>& Failed) {
  SetRegButtons();
  ListView1->Repaint();
  NotifyAssocChanged();
  // An empty text means nothing failed, and no box is shown.
  const std::string T = RegRunFailureText(Register, Failed);
  if (!T.empty()) MessageDlg(T, mtError, mbOKButton);
}

void TMainOptForm1::Button3Click(TObject*) { RegRun(true); }

void TMainOptForm1::Button4Click(TObject*) { RegRun(false); }

void TMainOptForm1::RegRun(bool Register) {
  // Buttons are recomputed first, so a click whose selection no longer qualifies does nothing.
  SetRegButtons();
  if (!(Register ? Button3 : Button4)->Enabled()) return;
  std::vector<std::string> Failed;
  try {
    if (Register)
      RunRegisterExts(SelectedItems(), CheckBox2->Checked(), ShellHooksForRuns(), &Failed);
    else
      RunUnregisterExts(SelectedItems(), CheckBox2->Checked(), ShellHooksForRuns(), &Failed);
  } catch (...) {
    EndRegRun(Register, Failed);
    throw;
  }
  EndRegRun(Register, Failed);
}

// ---- drawing --------------------------------------------------------------

void TMainOptForm1::ListView1AdvancedCustomDrawItem(int Index, HDC DC, const RECT& R, const RECT& L) {
  const bool Sel = ListView1->Selected(Index);
  // Unselected rows get the window colour, selected rows the highlight while the list has focus
  // and the button face without it.
  const COLORREF B = GetSysColor(!Sel                   ? COLOR_WINDOW
                                 : ListView1->Focused() ? COLOR_HIGHLIGHT
                                                        : COLOR_BTNFACE);
  auto Fill = [DC](const RECT& Rc, COLORREF C) {
    HBRUSH Br = CreateSolidBrush(C);
    FillRect(DC, &Rc, Br);
    DeleteObject(Br);
  };
  // The strip left of the label rectangle, where the marker square is drawn.
  Fill(RECT{R.left, R.top, L.left, R.bottom}, B);
  RECT M;
  // By default the square ends 2 pixels left of the label and sits 2 pixels inside its top and
  // bottom.
  M.right = L.left - 2;
  M.top = L.top + 2;
  M.bottom = L.bottom - 2;
  HGDIOBJ Old = SelectObject(DC, ListView1->Font.Handle());
  SIZE Sz = {};
  GetTextExtentPoint32W(DC, L"N", 1, &Sz);
  SelectObject(DC, Old);
  const int LH = L.bottom - L.top;
  // A font shorter than the row shrinks the square: a row of 20 and text of 13 give D=3 and a
  // square 12 high, from top+4 to bottom-4.
  if (Sz.cy < LH) {
    const int D = (LH - Sz.cy) / 2;
    M.top = L.top + D + 1;
    M.bottom = L.bottom - D - 1;
  }
  // Width equals height, so the marker is square.
  M.left = M.right - (M.bottom - M.top);
  // A 2-pixel border on each side plus one centre pixel needs at least 5.
  if (M.bottom - M.top < 5) return;
  Fill(M, GetSysColor(COLOR_WINDOWTEXT));
  auto* It = static_cast<TExtDataItem*>(ListView1->Data(Index));
  COLORREF C = B;
  // Blue for an extension the editor holds; with CheckBox3 on, red when it cannot be associated
  // and yellow when NotTxt is false; otherwise the row background, leaving a plain frame.
  if (It && It->IsOurs)
    C = clBlue;
  else if (It && CheckBox3->Checked() && !It->CanAssoc)
    C = clRed;
  else if (It && CheckBox3->Checked() && !It->NotTxt)
    C = clYellow;
  Fill(RECT{M.left + 2, M.top + 2, M.right - 2, M.bottom - 2}, C);
}

// Repaints so the red and yellow marks follow the box.
void TMainOptForm1::CheckBox3Click(TObject*) { ListView1->Repaint(); }

void TMainOptForm1::CheckBox4Click(TObject*) {
  // The main window's hints follow the box at once.
  if (CuemendForm) CuemendForm->SetShowHints(CheckBox4->Checked());
}

// ---- suffix field ---------------------------------------------------------

void TMainOptForm1::Edit3KeyPress(TObject*, char& Key) {
  // Control characters pass so the edit's own keys still work.
  if (static_cast<unsigned char>(Key) >= 32 && IsBadNameChar(Key)) {
    Key = 0;
    MessageBeepSp(0);
  }
}

// Pasted text never passed the key filter.
void TMainOptForm1::Edit3Change(TObject*) {
  const std::string S = Edit3->Text(), T = WithoutBadNameChars(S);
  if (T == S) return;
  Edit3->SetText(T);  // runs this handler again, with nothing left to take out
  // The caret goes to the end of the cleaned text.
  Edit3->Select(static_cast<int>(T.size()), static_cast<int>(T.size()));
  MessageBeepSp(0);
}

// ---- size field -----------------------------------------------------------

void TMainOptForm1::Edit2KeyPress(TObject*, char& Key) { FilterKeyPress(Edit2.get(), Key, 4, 0); }

void TMainOptForm1::Edit2Change(TObject*) {
  FilterIntEdit(Edit2.get(), 4, UpDown1.get());
  // Values of 1000 KB and above are shown red and bold.
  const bool Big = UpDown1->Position() >= 1000;
  Edit2->Font.SetColor(Big ? clRed : clWindowText);
  Edit2->Font.SetStyle(Big ? static_cast<unsigned>(fsBold) : 0u);
}

void TMainOptForm1::Edit2Exit(TObject*) {
  // Checked only on leaving the field, so typing 250 can pass through 2 and 25 without being
  // raised.
  if (UpDown1->Position() < 100) {
    UpDown1->SetPosition(100);
    Edit2->SetText("100");
  }
}

// Besides ending the modal loop, OK stores the size limit and recolours the main window's range
// fields.
void TMainOptForm1::BitBtn1Click(TObject*) {
  ModalResult = mrOk;
  MaxFileSizeKB = UpDown1->Position();
  SetDiapColor();
}

void TMainOptForm1::FormClose(TObject*, TCloseAction&) {
  // Every change counts at once and there is no Cancel: closing by Alt+F4
  // takes the size field as OK does.
  if (ModalResult != mrOk) {
    MaxFileSizeKB = UpDown1->Position();
    SetDiapColor();
  }
  // Told as the settings are: the list stays marked, the next close tries again.
  if (ExtData && ExtData->Modified && !ExtData->SaveToRegistry())
    MessageDlg(
        "Не удалось сохранить список расширений в реестре. Изменения списка будут потеряны при выходе из "
        "программы.",
        mtError, mbOKButton);
}
