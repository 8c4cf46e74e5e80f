#include "Unit1Win.h"

#include "AboutFrm.h"
#include "ExtDataStart.h"
#include "FitCaptions.h"
#include "Dialogs.h"
#include "FindUnit.h"
#include "GoFrmWin.h"
#include "MainOptWin.h"
#include "MssOpt.h"
#include "MyStrUnit.h"
#include "OptForm.h"
#include "ReplUnit.h"
#include "ReprtFrm.h"
#include "Unit1FndErr.h"
#include "Unit1.h"
#include "Sp_ProcsWin.h"
#include "StatusTexts.h"
#include "ToolImages.h"
#include "ToolWindow.h"

TCuemendForm* CuemendForm = nullptr;

bool TextModified = false;
bool FormatStale = true;
std::string CurFileName;
std::string RememberedText;
double RememberedTime = 0;

static const char* const kMainCaption = "Редактор субтитров srt";

TCuemendForm::TCuemendForm() : TForm(kMainCaption, 760, 520, bsSizeable) {
  CuemendForm = this;
  CreateMenus();
  MainMenu1->Attach(this);
  CreateToolBar();
  Make(StatusBar1, new TStatusBar(this, {110, 110, 130, 200}), "StatusBar1");
  // The longest texts the panels show: a caret far into a very long text,
  // the largest block number and start time the fields take.
  StatusBar1->HoldTexts({CaretPosText(9999998, 99998), BlockNoText(99999), BlockTimeText(359999000)});
  Make(Memo1, new TMemo(this, 0, 0, 100, 100), "Memo1");
  Memo1->Align = alClient;
  Bind(Memo1->OnChange, &TCuemendForm::Memo1Change);
  Bind(Memo1->OnKeyUp, &TCuemendForm::Memo1KeyUp);
  Bind(Memo1->OnMouseUp, &TCuemendForm::Memo1MouseUp);
  CreateEditPopup();
  CreateOpPanel();
  CreateMessPane();

  int sw = Screen.Width(), sh = Screen.Height();
  int w = (int)(sw / 1.2), h = (int)(sh / 1.2);
  SetBounds((sw - w) / 2, (sh - h) / 2, w, h);
  Realign();

  Bind(OnCreate, &TCuemendForm::FormCreate);
  Bind(OnClose, &TCuemendForm::FormClose);
  DoCreate();
}

TCuemendForm::~TCuemendForm() {
  if (FInClipChain) {
    ChangeClipboardChain(FHandle, FNextClipViewer);
    FInClipChain = false;
  }
  delete FMenuHint;
  FMenuHint = nullptr;
  if (CuemendForm == this) CuemendForm = nullptr;
}

void TCuemendForm::FormCreate(TObject*) {
  std::string T;
  MakeCaseTable(true, T);
  CaseTable = T;
  FMessWinMode = 0;
  FPrevMessWinMode = 3;
  FMessWinVisible = false;
  FLastMess.clear();
  FMessDeferred = false;
  TextWork.FTextLen = 0;
  TextWork.FTextLenStale = true;
  TextWork.FLineCount = 0;
  TextWork.FLineCountStale = true;
  FNextClipViewer = SetClipboardViewer(FHandle);
  FInClipChain = true;
  FMenuHint = new TMenuItemHint(this);
}

void TCuemendForm::SetStart() {
  GroupBox6->SetDoubleBuffered(true);
  Memo1->ClearRaw();
  RememberedText.clear();
  CurFileName.clear();
  ExtNotSrtAccepted = false;
  TextWork.TextLines.clear();
  TextWork.TextLinesStale = true;
  TextWork.TextLinesTrailEmpty = false;
  TextWork.TextWorkDepth = 0;
  TextWork.GetText = nullptr;  // read into the line copy's own memory instead
  TextWork.GetTextInto = [this](std::string& S) { Memo1->TextInto(S); };
  TextWork.GetTextLen = [this] { return (int32_t)GetWindowTextLengthW(Memo1->Handle()); };
  TextWork.GetLineCount = [this] { return (int32_t)Memo1->LineCount(); };
  CuemendAbtFrm->setPics();
  TextModified = false;
  FormatStale = true;
  RegLoadOptions();
  CreateFindErr();
  SetStatus();
  Memo1->ClearSelection();
  Memo1->ClearUndo();
  SetShowHints(MainOptForm1->CheckBox4->Checked());
  SetOpEditFndBtns(false);
  // The go-to window's style box reacts from now on.
  if (GoForm) GoForm->CheckBox3->Tag = 1;
  StartExtData(MainOptForm1->ExtListView());
  // The platform's fonts are wider than the designed ones and do not scale
  // in step with the geometry: every caption gets the room its text needs,
  // at every density. The tool and option windows too: a box or window
  // grows with its content.
  // The operations panel is fitted as designed, whichever box the stored
  // operation moved up over the hidden range (they would count as one row).
  PlaceOpBoxesAsDesigned();
  for (TForm* F : std::initializer_list<TForm*>{this, FindForm, Replform, GoForm, MainOptForm1, PostOptForm,
                                                MessOptForm, ReportForm, CuemendAbtFrm})
    if (F) FitCaptions(F);
  NormalizeScale();
  // A go-to place stored for another or a larger screen comes back wholly
  // onto the work area, at the window's fitted size, and is kept so at close.
  if (GoForm) PlaceOnWorkArea(GoForm, GoForm->Left(), GoForm->Top());
  FitOpBoxes();
  PlaceOpBox();
  if (Panel1->Tag == 0 && !MainOptForm1->CheckBox5->Checked()) SetOpPanelVisible(false);
  Show();
  if (FStartState == 2)
    ShowWindow(FHandle, SW_MAXIMIZE);
  else if (FStartState == 1)
    ShowWindow(FHandle, SW_MINIMIZE);
  if (Memo1->CanFocus()) Memo1->SetFocus();
  OpenCmdLineFile(GetCommandLineW());
}

void TCuemendForm::FormClose(TObject*, TCloseAction& Action) {
  // A second close while the save question is open is ignored.
  if (FClosing || FClosed) {
    Action = caNone;
    return;
  }
  bool ok = FSessionDropAgreed || AskForSaveOnce();
  if (!ok) {
    Action = caNone;
    return;
  }
  if (FInClipChain) {
    ChangeClipboardChain(FHandle, FNextClipViewer);
    FInClipChain = false;
  }
  if (FMenuHint) {
    delete FMenuHint;
    FMenuHint = nullptr;
  }
  SaveOptionsAtClose();
  RememberedText.clear();
  FreeExtData();
  ReleaseTextWork();
  FreeFindErr();
  FClosed = true;
}

bool TCuemendForm::AskForSaveOnce() {
  struct TReset {
    bool& F;
    ~TReset() { F = false; }
  } reset{FClosing};
  FClosing = true;
  return AskForSave();
}

void TCuemendForm::N7Click(TObject*) { Close(); }

void TCuemendForm::NormalizeScale() {
  if (Screen.PixelsPerInch() == 120) return;
  // The rows of small buttons of the editing box stay joined.
  ChainControlsRight(Button22.get(), Button23.get(), Button24.get());
  ChainControlsRight(Button30.get(), Button31.get(), Button32.get());
  ChainControlsRight(Button10.get(), Button11.get(), Button9.get());
  ChainControlsRight(Button3.get(), Button6.get());
  ChainControlsRight(Button7.get(), Button8.get());
  ChainControlsRight(BitBtn7.get(), BitBtn8.get(), BitBtn9.get(), BitBtn10.get(), BitBtn11.get());
  const int D = ((Bevel7->Left() + Bevel7->Width()) - (BitBtn11->Left() + BitBtn11->Width())) / 2;
  if (D > 1) {
    for (TButton* B : {BitBtn7.get(), BitBtn8.get(), BitBtn9.get(), BitBtn10.get(), BitBtn11.get()})
      B->SetLeft(B->Left() + D);
  } else if (D < -1) {
    // The row grew past its line (captions widened to their text): the lines
    // follow the row instead of pushing it out of the box on the left.
    Bevel7->SetWidth(Bevel7->Width() - 2 * D);
    Bevel6->SetWidth(Bevel6->Width() - 2 * D);
  } else {
    Bevel7->SetWidth(Bevel7->Width() - D);
    Bevel6->SetWidth(Bevel6->Width() - D);
  }
  if (GoForm) GoForm->NormalizeScale();
  if (MainOptForm1) MainOptForm1->NormalizeScale();
  CuemendAbtFrm->NormalizeScale();
  ReportForm->NormalizeScale();
}

void TCuemendForm::SetShowHints(bool Value) {
  TForm* forms[] = {this, MainOptForm1, PostOptForm, FindForm, Replform, GoForm, ReportForm};
  for (TForm* f : forms)
    if (f) f->SetShowHint(Value);
}

void TCuemendForm::NewHintInfo(std::string&, bool&, TApplication::THintInfo& HintInfo) {
  if (ToolButton2 && HintInfo.HintControl == ToolButton2 && ToolButton2->ImageIndex() == tiOpPanelHidden)
    HintInfo.HintColor = 0x00EEA0FF;
}

// ---- line copy -------------------------------------------------------------

void TCuemendForm::RebuildTextLines() { TextWork.RebuildTextLines(); }
int32_t TCuemendForm::TextLen() { return TextWork.TextLen(); }
int32_t TCuemendForm::LineCount() { return TextWork.LineCount(); }

void TCuemendForm::Memo1Change(TObject*) {
  if (FClosed) return;
  TextWork.MarkTextChanged();
  FormatStale = true;
  TextModified = true;
  if (FindErr) FindErr->TextChanged = true;
  SetOpEditFndBtns(TextLen() >= 1);
  SetStatus();
}

// After close nothing may read the editor through the line copy.
void ReleaseTextWork() {
  TextWork.TextLines.clear();
  TextWork.TextLines.shrink_to_fit();
  std::string().swap(TextWork.Result);
  TextWork.GetText = nullptr;
  TextWork.GetTextInto = nullptr;
  TextWork.GetTextLen = nullptr;
  TextWork.GetLineCount = nullptr;
  TextWork.TextLinesStale = true;
}

// ---- window messages -------------------------------------------------------

LRESULT TCuemendForm::WMDrawClipboard(WPARAM W, LPARAM L) {
  LRESULT r = 0;
  if (FNextClipViewer) r = SendMessageW(FNextClipViewer, WM_DRAWCLIPBOARD, 0, 0);
  if (GroupBox6 && GroupBox6->Visible()) {
    try {
      SetPasteButLook();
    } catch (...) {
      // The clipboard changed elsewhere: the button keeps its look rather than a box nobody asked for.
    }
  }
  return r;
}

LRESULT TCuemendForm::WMChangeCBChain(WPARAM W, LPARAM L) {
  if ((HWND)W == FNextClipViewer) {
    FNextClipViewer = (HWND)L;
    return 0;
  }
  return FNextClipViewer ? SendMessageW(FNextClipViewer, WM_CHANGECBCHAIN, W, L) : 0;
}

// The item word names a submenu's position under MF_POPUP, else a command.
void TCuemendForm::WMMenuSelect(WPARAM W, LPARAM L) {
  if (!ShowHint() || !FMenuHint) return;
  UINT item = LOWORD(W), flags = HIWORD(W);
  TMenuItem* mi = nullptr;  // stays nil when the menu closed
  if (flags == 0xFFFF && item == 0) {
  } else if (flags & MF_POPUP) {
    HMENU sub = GetSubMenu((HMENU)L, (int)item);
    if (sub) mi = MainMenu1->Items.FindSubMenu(sub);
  } else {
    mi = MainMenu1->Items.FindCommand(item);
  }
  FMenuHint->SetMenuItem(mi);
}

bool TCuemendForm::WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
  switch (Msg) {
    case WM_MENUSELECT:
      if (!TForm::WndProc(Msg, W, L, Result)) Result = DefaultProc(Msg, W, L);
      WMMenuSelect(W, L);
      return true;
    case WM_DRAWCLIPBOARD:
      Result = WMDrawClipboard(W, L);
      return true;
    case WM_CHANGECBCHAIN:
      Result = WMChangeCBChain(W, L);
      return true;
    case WM_QUERYENDSESSION:
      // Cancel in the save question, a failed save, or the question still
      // waiting for its answer veto the log-off.
      Result = FALSE;
      if (FClosed) {
        Result = TRUE;
      } else if (!FClosing) {
        FSessionDropAgreed = AskForSaveOnce();
        Result = FSessionDropAgreed ? TRUE : FALSE;
      }
      return true;
    case WM_ENDSESSION:
      Result = 0;
      if (W)
        Close();
      else
        FSessionDropAgreed = false;  // called off: the text is asked about again
      return true;
  }
  return TForm::WndProc(Msg, W, L, Result);
}

// ---- program entry ---------------------------------------------------------

void CreateProgramWindows() {
  Application.Initialize();
  new TCuemendForm();
  PostOptForm = new TPostOptForm();
  MainOptForm1 = new TMainOptForm1();
  GoForm = new TGoForm();
  Replform = new TReplform();
  FindForm = new TFindForm();
  MessOptForm = new TMessOptForm();
  ReportForm = new TReportForm();
  CuemendAbtFrm = new TCuemendAbtFrm();
  Application.OnShowHint = [](std::string& S, bool& C, TApplication::THintInfo& I) {
    if (CuemendForm) CuemendForm->NewHintInfo(S, C, I);
  };
  Application.ShortCutHandlers.clear();
  Application.ShortCutHandlers.push_back([](const MSG& M) {
    // No menu command runs while a modal window holds the main one disabled.
    return CuemendForm && !CuemendForm->Closed() && IsWindowEnabled(CuemendForm->Handle()) &&
           CuemendForm->MainMenu1->IsShortCut(M);
  });
  Application.ShortCutHandlers.push_back(SelectAllShortCut);
  CuemendForm->SetStart();
}

template <class T>
static void FreeForm(T*& F) {
  delete F;
  F = nullptr;
}

void DestroyProgramWindows() {
  FreeForm(CuemendAbtFrm);
  FreeForm(ReportForm);
  FreeForm(MessOptForm);
  FreeForm(FindForm);
  FreeForm(Replform);
  FreeForm(GoForm);
  FreeForm(MainOptForm1);
  FreeForm(PostOptForm);
  delete CuemendForm;
  ReleaseTextWork();
  Application.ShortCutHandlers.clear();
  Application.OnShowHint = nullptr;
}

int ProgramMain() {
  CreateProgramWindows();
  Application.Run();
  return 0;
}
