// The main window: the editor Memo1, its status bar, menus and the life
// cycle of the program's objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "MenuHnt.h"
#include "StdCtrls.h"
#include "ToolBar.h"
#include "Converts.h"
#include "DatTypes.h"
#include "MessPane.h"
#include "Unit1.h"
#include "Unit1Options.h"

class TCuemendForm : public TForm {
 public:
  // ---- GoFrmWin.cpp: the go-to window shown modal or on top.
  void GoFormSp();

  // ---- Unit1Edit.cpp: the editing commands, the Text menu's snapshot and
  // read-only switch, insertions and the editor's context menu on a right
  // click.
  // The context menu on Memo1's right click (Memo1 must exist).
  void CreateEditPopup();
  void Action7Execute(TObject* Sender);
  void Action8Execute(TObject* Sender);
  void ActionCopyExecute(TObject* Sender);
  void ActionPasteExecute(TObject* Sender);
  void ActionDelExecute(TObject* Sender);
  void ActionSelAllExecute(TObject* Sender);
  void N45Click(TObject* Sender);
  void N13Click(TObject* Sender);
  void N12Click(TObject* Sender);
  void N15Click(TObject* Sender);
  // Reads the file and puts its text in place of the selection, one undo step.
  bool InsertFromFile(const std::string& FileName);
  void MenuItem10Click(TObject* Sender);
  void MenuItem11Click(TObject* Sender);

  // ---- Unit1EditBox.cpp: the editing box of the operations panel and navigation.
  std::unique_ptr<TGroupBox> GroupBox6;
  std::unique_ptr<TButton> BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn11;
  std::unique_ptr<TBevel> Bevel6, Bevel7;
  std::unique_ptr<TLabel> Label13, Label14, Label17;
  std::unique_ptr<TButton> Button22, Button23, Button24, Button30, Button31, Button32, Button9, Button10,
      Button11, Button16, Button17;
  std::unique_ptr<TEdit> Edit11, Edit17;
  std::unique_ptr<TUpDown> UpDown7, UpDown10;
  std::unique_ptr<TDateTimePicker> DateTimePicker1;
  std::unique_ptr<TCheckBox> CheckBox7, CheckBox6, CheckBox10;
  int GroupBox6Tag = 0;  // the full height while the navigation rows are folded
  void CreateEditBox();
  void SetFullOpEditPanel(bool Show);
  void SetEditButSp();
  // The paste button's look follows the clipboard.
  void SetPasteButLook();
  void BitBtn7Click(TObject* Sender);
  void BitBtn8Click(TObject* Sender);
  void BitBtn9Click(TObject* Sender);
  void BitBtn11Click(TObject* Sender);
  void Button16Click(TObject* Sender);
  void Button17Click(TObject* Sender);
  void JumpToLine(int32_t Line);
  void ShowNavError(const std::string& Text);
  void Button22Click(TObject* Sender);
  void Button23Click(TObject* Sender);
  void Button24Click(TObject* Sender);
  void Button30Click(TObject* Sender);
  void Button31Click(TObject* Sender);
  void Button32Click(TObject* Sender);
  void GoTimeStr(TObject* Sender, int32_t Mode);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void Edit11Change(TObject* Sender);
  void Edit17Change(TObject* Sender);
  void Edit11KeyPress(TObject* Sender, char& Key);
  void Edit17KeyPress(TObject* Sender, char& Key);

  // ---- Unit1EditFind.cpp: the editing box's search and replace rows.
  std::unique_ptr<TLabel> Label11, Label12;
  std::unique_ptr<TEdit> Edit9, Edit10;
  std::unique_ptr<TButton> Button3, Button6, Button7, Button8, Button14;
  std::unique_ptr<TCheckBox> CheckBox8;
  void CreateEditFindRows();
  void SetOpEditFndBtns(bool Enable);
  void Edit9Change(TObject* Sender);
  void Edit9KeyPress(TObject* Sender, char& Key);
  void Button3Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Button6MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FindText(bool FromEdge);
  void Button14Click(TObject* Sender);

  // ---- Unit1Files.cpp: files and the File menu.
  // LostMarks: how many "?" of the text stand for characters Windows-1251
  // lacks (the reader has told the user about them).
  bool GetTextFromFile(const std::string& FileName, std::string& Text, size_t* LostMarks = nullptr);
  bool SaveToFileSp(const std::string& FileName, bool KeepPrevious, bool AsCopy);
  // Asks whether to save a modified text; false: the user cancelled.
  bool AskForSave();
  bool KeepPreviousOption() const;
  bool SaveOpend();
  bool OpenFromFile(const std::string& FileName);
  void LoadPlain(const std::string& Text);
  void LoadConverted(const std::string& Text, TSubFormat Format);
  void SetFormFileMenu();
  void N2Click(TObject* Sender);
  void N23Click(TObject* Sender);
  void N4Click(TObject* Sender);
  // The format of the ASS/SSA file under the current name whose text was
  // converted to the SRT shown now; sfNone when there is no such file.
  TSubFormat ConvertedFromFormat();
  // The current file's name as the save dialogs propose it: with ".srt" for
  // an SRT text converted from ASS/SSA, never the original's name.
  std::string SaveProposalName();
  void N5Click(TObject* Sender);
  void N59Click(TObject* Sender);
  // Opens the file named on the command line (GetCommandLineW's text).
  void OpenCmdLineFile(const wchar_t* CmdLine);

  // ---- Unit1Find.cpp: the find, replace and go-to commands.
  void ActionFindExecute(TObject* Sender);
  void ActionFindNextExecute(TObject* Sender);
  void ActionReplExecute(TObject* Sender);
  void ToolButton14Click(TObject* Sender);
  void ToolButton15Click(TObject* Sender);
  void ActionGoExecute(TObject* Sender);
  void ToolButton17Click(TObject* Sender);

  // ---- Unit1FndErr.cpp: the error-search box.
  std::unique_ptr<TGroupBox> GroupBox3;
  std::unique_ptr<TCheckBox> CheckBox4, CheckBox12, CheckBox5, CheckBox9, CheckBox14, CheckBox11, CheckBox15,
      CheckBox16;
  std::unique_ptr<TEdit> Edit6, Edit15, Edit13, Edit14;
  std::unique_ptr<TUpDown> UpDown6, UpDown13, UpDown12;
  std::unique_ptr<TBevel> Bevel8;
  std::unique_ptr<TButton> Button5, Button12, Button13;
  void CreateFindErr();
  void FreeFindErr();
  void CreateFindErrBox();
  void SetFindErrButs(bool Enabled);
  void CheckBox4Click(TObject* Sender);
  void CheckBox12Click(TObject* Sender);
  void CheckBox9Click(TObject* Sender);
  void CheckBox14Click(TObject* Sender);
  void CheckBox5Click(TObject* Sender);
  void Edit6Change(TObject* Sender);
  void Edit15Change(TObject* Sender);
  void Edit13Change(TObject* Sender);
  void Edit6KeyPress(TObject* Sender, char& Key);
  void Edit14Change(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button12Click(TObject* Sender);
  void Button13Click(TObject* Sender);

  // ---- Unit1Help.cpp: "Помощь" and "Сайты".
  void N16Click(TObject* Sender);
  void SiteMenuItemClick(TObject* Sender);

  // ---- Unit1Looks.cpp: the looks of the editor and the message pane.
  // The editor takes FontNoEdit while typing is locked, FontEdit otherwise,
  // with the face FontEditName.
  void SetMemo1Font();
  // The message pane takes FontMess with the face FontMessName.
  void ApplyMessFont();
  void N17Click(TObject* Sender);
  void Action6Execute(TObject* Sender);

  // ---- Unit1Menus.cpp: the actions, the menu bar, the context menus and
  // the tool bar from their tables; what each menu sets as it opens; the
  // Settings menu.
  std::unique_ptr<TMainMenu> MainMenu1;
  TMenuItem* N1 = nullptr;    // "Файл"
  TMenuItem* N2 = nullptr;    // "Открыть"
  TMenuItem* N23 = nullptr;   // "Открыть файл \"name\"" (the file copied in the shell)
  TMenuItem* N4 = nullptr;    // "Сохранить"
  TMenuItem* N5 = nullptr;    // "Сохранить как..."
  TMenuItem* N59 = nullptr;   // "Сохранить как копию"
  TMenuItem* N7 = nullptr;    // "Выход"
  TMenuItem* N26 = nullptr;   // "Правка"
  TMenuItem* N27 = nullptr;   // "Отменить"
  TMenuItem* N29 = nullptr;   // "Вырезать"
  TMenuItem* N30 = nullptr;   // "Копировать"
  TMenuItem* N31 = nullptr;   // "Вставить"
  TMenuItem* N32 = nullptr;   // "Удалить"
  TMenuItem* N34 = nullptr;   // "Найти", Ctrl+F
  TMenuItem* N35 = nullptr;   // "Найти далее", F3
  TMenuItem* N36 = nullptr;   // "Заменить", Ctrl+H
  TMenuItem* N38 = nullptr;   // "Перейти", Ctrl+G
  TMenuItem* N40 = nullptr;   // "Выделить всё"
  TMenuItem* N42 = nullptr;   // "Нормализация"
  TMenuItem* N43 = nullptr;   // "Поиск ошибок", F7
  TMenuItem* N53 = nullptr;   // "Повтор сообщения"
  TMenuItem* N45 = nullptr;   // "Время и дата", F5
  TMenuItem* N8 = nullptr;    // "Текст"
  TMenuItem* N6 = nullptr;    // "Отчёт"
  TMenuItem* N10 = nullptr;   // "Отразить"
  TMenuItem* N13 = nullptr;   // "Запомнить текст"
  TMenuItem* N12 = nullptr;   // "Восстановить запомненный текст"
  TMenuItem* N15 = nullptr;   // "Запретить ручной ввод"
  TMenuItem* N9 = nullptr;    // "Настройки"
  TMenuItem* N17 = nullptr;   // "Шрифт"
  TMenuItem* N18 = nullptr;   // "Программа"
  TMenuItem* N21 = nullptr;   // "Панель операций", F9
  TMenuItem* N46 = nullptr;   // "Окно сообщений"
  TMenuItem* N22 = nullptr;   // "Помощь"
  TMenuItem* N16 = nullptr;   // "Справка", F1
  TMenuItem* N60 = nullptr;   // "О программе..."
  TMenuItem* N61 = nullptr;   // "Сайты"
  TMenuItem* N62 = nullptr;   // "Сабы"
  TMenuItem* N111 = nullptr;  // "Другое"
  std::unique_ptr<TPopupMenu> PopupMenu1;
  TMenuItem* MenuItem10 = nullptr;  // "Вставить из файла"
  TMenuItem* MenuItem11 = nullptr;  // "Вставить из \"name\"" (the file copied in the shell)
  // The message pane's context menu.
  std::unique_ptr<TPopupMenu> PopupMenu2;
  std::unique_ptr<TAction> Action7, Action8, ActionCopy, ActionPaste, ActionDel, ActionSelAll;
  std::unique_ptr<TAction> ActionFind, ActionFindNext, ActionRepl, ActionGo;
  // The message pane's modes "Снизу" .. "Отключить", one radio group.
  std::unique_ptr<TAction> Action1, Action2, Action3, Action4, Action5;
  std::unique_ptr<TAction> Action6;  // "Настроить вид"
  std::unique_ptr<TToolBar> ToolBar1;
  TToolButton* ToolButton10 = nullptr;  // open
  TToolButton* ToolButton11 = nullptr;  // save
  TToolButton* ToolButton14 = nullptr;  // find window
  TToolButton* ToolButton15 = nullptr;  // replace window
  TToolButton* ToolButton2 = nullptr;   // the operations panel on and off
  TToolButton* ToolButton3 = nullptr;   // the last message
  TToolButton* ToolButton17 = nullptr;  // go-to window
  void CreateMenus();
  void CreateToolBar();
  // As "Файл", "Правка", "Текст" and the editor's context menu open.
  void N1Click(TObject* Sender);
  void N26Click(TObject* Sender);
  void N8Click(TObject* Sender);
  void PopupMenu1Popup(TObject* Sender);
  // The six editing actions.
  void SetMenuEdit();
  void N18Click(TObject* Sender);
  void N21Click(TObject* Sender);
  void ToolButton2Click(TObject* Sender);
  void N43Click(TObject* Sender);
  void N60Click(TObject* Sender);

  // ---- Unit1Mess.cpp: the message pane, which records a message and shows
  // it only when the pane is on screen. Panel2 left of the operations panel
  // holds the text panel Panel3 (with Memo1), Splitter1 and the pane's panel
  // Panel4.
  std::unique_ptr<TPanel> Panel2, Panel3, Panel4;
  std::unique_ptr<TSplitter> Splitter1;
  std::unique_ptr<TRichEdit> RichEdit1;
  uint8_t FMessWinMode = 0;
  uint8_t FPrevMessWinMode = 3;
  bool FMessWinVisible = false;
  std::string FLastMess;
  uint8_t FLastMessKind = 0;
  double FLastMessTime = 0;
  bool FMessDeferred = false;
  void CreateMessPane();
  // The pane's controls and the last message, as the pane's rules read them.
  TMessPaneState ReadMessPaneState() const;
  void SetTlBtn3Img(uint8_t Kind);
  void ShowMess(const std::string& Text, uint8_t Kind, bool Repeat);
  void SetMessLikeLast(const std::string& Text, uint8_t Kind);
  void SwitchMessWin(uint8_t Mode, bool Temp);
  void SetMessWinVisible(bool Visible);
  void ExchMessPanelsSp(bool Up);
  void ClearMess();
  // The modes 0 .. 4.
  void Action1Execute(TObject* Sender);
  void Action2Execute(TObject* Sender);
  void Action3Execute(TObject* Sender);
  void Action4Execute(TObject* Sender);
  void Action5Execute(TObject* Sender);
  void ToolButton3Click(TObject* Sender);
  void N53Click(TObject* Sender);
  void N56Click(TObject* Sender);
  void Splitter1CanResize(TObject* Sender, int& NewSize, bool& Accept);

  // ---- Unit1OpPanel.cpp: the operations panel.
  std::unique_ptr<TPanel> Panel1, Panel5, Panel6;
  std::unique_ptr<TComboBox> ComboBox1;
  std::unique_ptr<TBevel> Bevel1, Bevel2;
  std::unique_ptr<TLabel> Label5, Label3, Label4;
  std::unique_ptr<TEdit> Edit3, Edit4;
  std::unique_ptr<TUpDown> UpDown3, UpDown4;
  int GroupBox2Tag = 144;  // designed top of the operation boxes
  // The operation of each chooser item (only the boxes built so far).
  std::vector<int> FOpItems;
  void CreateOpPanel();
  // The operation boxes grow to hold what the fonts widened, the panel with them.
  void FitOpBoxes();
  void SetOpPanelVisible(bool Visible);
  void SetOperatePanel(int Index, const std::string& Name);
  // The operation of the chooser's item (-1 for none) and its box (or nil).
  int ChosenOp() const;
  TGroupBox* OpBox(int Op) const;
  // The range and the box of the chosen operation placed as choosing it does.
  void PlaceOpBox();
  // Every box at its designed place below the range, for the layout fitting.
  void PlaceOpBoxesAsDesigned();
  void SetDiapEdits(bool ShowRange, TWinControl* Box);
  void ComboBox1Enter(TObject* Sender);
  void ComboBox1Exit(TObject* Sender);
  void ComboBox1Change(TObject* Sender);
  void Edit3Change(TObject* Sender);
  void Edit4Change(TObject* Sender);
  void Edit3KeyPress(TObject* Sender, char& Key);

  // ---- Unit1Ops.cpp: the whole-text operations, their boxes and menu
  // commands.
  // Shift box.
  std::unique_ptr<TGroupBox> GroupBox1;
  std::unique_ptr<TLabel> Label1, Label2, Label6;
  std::unique_ptr<TEdit> Edit1, Edit2;
  std::unique_ptr<TUpDown> UpDown1, UpDown2;
  std::unique_ptr<TButton> BitBtn2, BitBtn3;
  // Normalisation box.
  std::unique_ptr<TGroupBox> GroupBox2;
  std::unique_ptr<TCheckBox> CheckBox13, CheckBox17, CheckBox18;
  std::unique_ptr<TButton> BitBtn1;
  // Stretch box.
  std::unique_ptr<TGroupBox> GroupBox4;
  std::unique_ptr<TLabel> Label7;
  std::unique_ptr<TEdit> Edit5;
  std::unique_ptr<TUpDown> UpDown5;
  std::unique_ptr<TRadioButton> RadioButton1, RadioButton2;
  std::unique_ptr<TCheckBox> CheckBox3, CheckBox1, CheckBox2;
  std::unique_ptr<TButton> BitBtn4, BitBtn5;
  // Conversion box.
  std::unique_ptr<TGroupBox> GroupBox5;
  std::unique_ptr<TLabel> Label8, Label9, Label10;
  std::unique_ptr<TComboBox> ComboBox2;
  std::unique_ptr<TButton> BitBtn6, Button1;
  void N42Click(TObject* Sender);
  void N10Click(TObject* Sender);
  void CreateOpsBoxes();
  // Shows exactly the box of operation Op (chooser index order).
  void ShowOpsBox(int Op);
  void CheckBox13Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  // The number edits of the shift and stretch boxes: digits only, at most
  // 5, clamped into their up-downs' ranges.
  void Edit1Change(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void Edit2Change(TObject* Sender);
  void Edit5Change(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void BitBtn3Click(TObject* Sender);
  void BitBtn4Click(TObject* Sender);
  void BitBtn5Click(TObject* Sender);
  void BitBtn6Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  TSubFormat DetectFormat(const std::string& Text, bool Publish = false);
  TSubFormat CurrentFormat();
  bool TryForStructErr(const std::string& OpName, uint8_t Level);
  // Replaces the whole text (its lines joined, each ending in CR LF),
  // keeping the caret offset and the first visible line.
  void SetMemoTextSp(const std::string* NewText);
  void DoNormallize(bool Forced);
  void Reflect();
  void ShiftTiming(bool Add, int32_t StartBlock, int32_t EndBlock);
  void StretchTiming(bool Stretch, bool MoveFollowing);
  void ConvertText(TSubFormat Target);

  // ---- Unit1OptionsWin.cpp: the settings in the registry.
  // The restored window state, applied as the window first shows.
  int32_t FStartState = 0;
  bool RegLoadOptions();
  bool RegSaveOptions();
  void ApplyOptions(const TOptValues& V);
  void GatherOptions(TOptValues& V);
  void SaveOptionsAtClose();

  // ---- Unit1Report.cpp: the report.
  void DoReport();
  void N6Click(TObject* Sender);

  // ---- Unit1Status.cpp: the status bar.
  bool FStatusPending = false;  // a text change inside a bracket, or a refresh held
  int FStatusHeld = 0;          // see TStatusHold
  void SetStatus();
  void showPosition();
  int32_t GetCurBlockNumber(int32_t CaretLine, int32_t& StartTime);
  void Memo1KeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void Memo1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- Unit1Win.cpp: the window, its editor and status bar, the life cycle
  // of the program's objects and the window messages.
  std::unique_ptr<TMemo> Memo1;
  std::unique_ptr<TStatusBar> StatusBar1;
  TMenuItemHint* FMenuHint = nullptr;  // owned
  HWND FNextClipViewer = nullptr;
  // The text length and line count caches live in TextWork.
  TCuemendForm();
  ~TCuemendForm() override;
  void FormCreate(TObject* Sender);
  void SetStart();
  void FormClose(TObject* Sender, TCloseAction& Action);
  void N7Click(TObject* Sender);
  void NormalizeScale();
  void SetShowHints(bool Value);
  void NewHintInfo(std::string& HintStr, bool& CanShow, TApplication::THintInfo& HintInfo);
  // The line copy of the editor text.
  void RebuildTextLines();
  int32_t TextLen();
  int32_t LineCount();
  void Memo1Change(TObject* Sender);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;
  // True once the close handler has freed the program's objects.
  bool Closed() const { return FClosed; }

 private:
  bool FInClipChain = false;
  // The save question runs; cleared however it ends (a failed save raises).
  bool AskForSaveOnce();
  bool FClosing = false;
  bool FClosed = false;
  // Windows asked to end the session and the user let the text go.
  bool FSessionDropAgreed = false;
  LRESULT WMDrawClipboard(WPARAM W, LPARAM L);
  LRESULT WMChangeCBChain(WPARAM W, LPARAM L);
  void WMMenuSelect(WPARAM W, LPARAM L);
};

extern TCuemendForm* CuemendForm;
// The editing box's search direction: true toward the start of the text.
extern bool EditFindBackward;

// Program-wide state of the main window's unit.
extern bool TextModified;
extern bool FormatStale;
extern TSubFormat TextFormat;
extern std::string CurFileName;
extern std::string LastOpenFile;
extern std::string LastSaveFile;
extern int32_t LastOpenFilterType;
extern int32_t LastSaveFilterType;
extern int32_t MaxFileSizeKB;
extern bool ExtNotSrtAccepted;
// The format the text was converted to SRT from since the last open (sfNone:
// not converted), and the name the text had then.
extern TSubFormat TextConvertedFrom;
extern std::string TextConvertedFile;
extern std::string ClipFileName;
std::string GetMyDocumentsDir();
struct TFileDialogRequest;
// R's starting folder and proposed name from the remembered File; a folder
// that is gone gives My Documents where MissingToDocuments.
void StartFileDialogAt(TFileDialogRequest& R, const std::string& File, bool MissingToDocuments);
extern std::string RememberedText;
extern double RememberedTime;
extern std::string LastInsertFile;
// The looks of the editor and the message pane with their face names.
extern TTextFontRec FontEdit, FontNoEdit, FontMess;
extern std::string FontEditName, FontMessName;
// Every stored value as loaded at start; values of windows not built yet
// travel here from start to close.
extern TOptValues StoredOptions;
// The current local date and time (Unit1Mess.cpp).
double NowDateTime();
// Ctrl+A: selects the whole text of whichever edit control has the focus.
bool SelectAllShortCut(const MSG& M);

inline void BeginTextWork(bool Force = false) { TextWork.Enter(Force); }
// The status bar follows a text changed inside the bracket once the
// outermost one closes.
void StatusAfterTextWork();
inline void EndTextWork(bool Reset = false) {
  TextWork.Leave(Reset);
  StatusAfterTextWork();
}
// Held over a command that changes the text and then moves the selection:
// the status is refreshed once, when the outermost hold ends, instead of at
// the change and again at the new place.
class TStatusHold {
 public:
  TStatusHold();
  ~TStatusHold();
  TStatusHold(const TStatusHold&) = delete;
  TStatusHold& operator=(const TStatusHold&) = delete;
};
inline int32_t TextLinesCount() { return TextWork.TextLinesCount(); }
void ReleaseTextWork();

// The program: creates the nine windows, runs the start routine and the
// message loop. Returns the exit code.
int ProgramMain();
// Creates the nine windows in order and runs the start routine (tests use
// it without the loop); DestroyProgramWindows frees them again.
void CreateProgramWindows();
void DestroyProgramWindows();
