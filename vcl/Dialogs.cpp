/*
 * Routes every prompt to a person through a replaceable seam: the free functions call Seam(),
 * which gives the installed seam or a Win32 one built on first use. The Win32 seam shows its own
 * message form, sized from the measured text and the chosen buttons, and wraps the common file,
 * font and colour dialogs and ShellExecute, each owned by the active window inside a TModalScope.
 * FileDialog is shared by all seams: it trims the start, calls the seam's RunFileDialog and
 * accepts a chosen name only when it converts back to the narrow FileName.
 */
#include "Dialogs.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "CmdLineNames.h"
#include "DatTypes.h"
#include "FitCaptions.h"
#include "StdCtrls.h"
#include "Wide.h"

static TWin32Seam& Win32Seam() {
  static TWin32Seam s;
  return s;
}
// Null while no seam is installed; Seam() then falls back to the Win32 one.
static TUserSeam* gSeam = nullptr;

TUserSeam& Seam() { return gSeam ? *gSeam : Win32Seam(); }
void SetSeam(TUserSeam* S) { gSeam = S; }

int MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int DefaultButton) {
  return Seam().MessageDlg(Text, Kind, Buttons, DefaultButton);
}

// mtCustom gets no icon in the form, and OK is the only button.
void ShowMessage(const std::string& Text) { MessageDlg(Text, mtCustom, mbOK); }
void MessageBeepSp(unsigned Type) { Seam().Beep(Type); }

// The one order in which buttons are counted, measured and placed left to right.
static const TMsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                          mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

const char* MsgDlgButtonCaption(TMsgDlgBtn B) {
  switch (B) {
    case mbYes:
      return "&Да";
    case mbNo:
      return "&Нет";
    case mbOK:
      return "OK";
    case mbCancel:
      return "Отмена";
    case mbAbort:
      return "&Прервать";
    case mbRetry:
      return "П&овтор";
    case mbIgnore:
      return "П&ропустить";
    case mbAll:
      return "&Все";
    case mbNoToAll:
      return "Н&ет для всех";
    case mbYesToAll:
      return "Д&а для всех";
    case mbHelp:
      return "&Справка";
  }
  return "";
}

int MsgDlgButtonResult(TMsgDlgBtn B) {
  switch (B) {
    case mbYes:
      return mrYes;
    case mbNo:
      return mrNo;
    case mbOK:
      return mrOk;
    case mbCancel:
      return mrCancel;
    case mbAbort:
      return mrAbort;
    case mbRetry:
      return mrRetry;
    case mbIgnore:
      return mrIgnore;
    case mbAll:
      return mrAll;
    case mbNoToAll:
      return mrNoToAll;
    case mbYesToAll:
      return mrYesToAll;
    case mbHelp:
      // Help maps to mrNone, the same value as an unknown button.
      return mrNone;
  }
  return mrNone;
}

const char* MsgDlgCaption(TMsgDlgType Kind) {
  switch (Kind) {
    case mtWarning:
      return "Предупреждение";
    case mtError:
      return "Ошибка";
    case mtInformation:
      return "Информация";
    case mtConfirmation:
      return "Подтверждение";
    case mtCustom:
      return "Cuemend";
  }
  return "";
}

namespace {

// The message box: icon, text and one button per member of the set.
class TMessageForm : public TForm {
 public:
  // The 300 by 100 size is only a start; SetClientSize below gives the real one.
  TMessageForm(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons, int DefaultButton)
      : TForm(MsgDlgCaption(Kind), 300, 100, bsDialog) {
    LPCWSTR iconId = nullptr;
    switch (Kind) {
      case mtWarning:
        iconId = IDI_WARNING;
        break;
      case mtError:
        iconId = IDI_ERROR;
        break;
      case mtInformation:
        iconId = IDI_INFORMATION;
        break;
      case mtConfirmation:
        iconId = IDI_QUESTION;
        break;
      default:
        break;
    }
    int ppi = Screen.PixelsPerInch();
    // Scales a 96-dpi value to the screen: at 144 ppi, px(12) is 18.
    auto px = [&](int v) { return MulDiv(v, ppi, 96); };
    int x0 = px(12), textLeft = x0;
    if (iconId) {
      FIcon = LoadIcon(nullptr, iconId);
      // The text starts after the 32-pixel icon and a 12-pixel gap.
      textLeft += px(32) + px(12);
    }
    FText.reset(new TLabel(this, "", 0, 0, 0, 0));
    FText->AutoSizeOn = false;
    // A word longer than a line (a path, a pattern, a list of extensions)
    // breaks as in an edit control, and '&' is shown as it is.
    SetWindowLongW(FText->Handle(), GWL_STYLE,
                   GetWindowLongW(FText->Handle(), GWL_STYLE) | SS_EDITCONTROL | SS_NOPREFIX);
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, GetWindowLongW(FHandle, GWL_STYLE), FALSE,
                       GetWindowLongW(FHandle, GWL_EXSTYLE));
    // The largest client area whose window, frame included, still fits the work area.
    const int maxClientW = (wa.right - wa.left) - (frame.right - frame.left);
    const int maxClientH = (wa.bottom - wa.top) - (frame.bottom - frame.top);
    std::wstring w = ToWide(Text);
    HDC dc = GetDC(FText->Handle());
    HGDIOBJ old = SelectObject(dc, FText->Font.Handle());
    // The text may be at most half the work area wide and must leave 16 pixels right of it; on a
    // 1920-pixel work area that is at most 960. The zero height lets the measurement set it.
    RECT r = {0, 0, std::min<int>((wa.right - wa.left) / 2, maxClientW - textLeft - px(16)), 0};
    // DT_CALCRECT only measures: it writes the wrapped text's width and height into r without
    // drawing.
    DrawTextW(dc, w.c_str(), (int)w.size(), &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(FText->Handle(), dc);
    FText->SetText(Text);
    int bw = px(75), bh = px(23), gap = px(6);
    // The buttons stay on the screen however long the text is.
    int textH = std::min<int>(std::max<int>(r.bottom, iconId ? px(32) : 0),
                              maxClientH - px(12) - px(14) - bh - px(12));
    // Four extra pixels of width keep the measured text from wrapping again in the label.
    FText->SetBounds(textLeft, px(12), r.right + px(4), textH);
    int n = 0;
    for (TMsgDlgBtn b : kButtonOrder)
      if (Buttons & b) ++n;
    // An empty button set still gets one OK button so the box can be closed.
    if (n == 0) {
      Buttons = mbOK;
      n = 1;
    }
    // A caption wider than the usual button ("Нет для всех") widens the row.
    for (TMsgDlgBtn b : kButtonOrder)
      if (Buttons & b) bw = std::max(bw, ButtonWidthFor(FText.get(), MsgDlgButtonCaption(b)));
    // Three buttons of 75 with gaps of 6 make a row of 237 at 96 dpi.
    int rowW = n * bw + (n - 1) * gap;
    // Wide enough for the text with its margin or the row with a margin either side, whichever is
    // more, but never wider than the work area allows.
    int clientW = std::min<int>(std::max<int>(textLeft + r.right + px(16), rowW + 2 * x0), maxClientW);
    int by = px(12) + textH + px(14);
    // Centres the row; a row wider than the client gives a negative start.
    int bx = (clientW - rowW) / 2;
    bool first = true;
    for (TMsgDlgBtn b : kButtonOrder) {
      if (!(Buttons & b)) continue;
      auto* btn = new TButton(this, MsgDlgButtonCaption(b), 0, 0, 10, 10);
      btn->SetBounds(bx, by, bw, bh);
      btn->ModalResult = MsgDlgButtonResult(b);
      // With DefaultButton 0 the first shown button is the default; otherwise the one whose result
      // equals it, and if none does, no button is default and FDefault stays null.
      bool isDefault = DefaultButton ? btn->ModalResult == DefaultButton : first;
      if (isDefault) {
        btn->SetDefault(true);
        FDefault = btn;
      }
      // Cancel always gives the cancel result; without Cancel, No or OK does, and with both OK
      // wins since it comes later in the order and overwrites.
      if (b == mbCancel || (b == mbNo && !(Buttons & mbCancel)) || (b == mbOK && !(Buttons & mbCancel)))
        FCancelResult = btn->ModalResult;
      FButtons.emplace_back(btn);
      bx += bw + gap;
      first = false;
    }
    // Marks the button whose result is the cancel result as the form's cancel button.
    for (auto& b : FButtons)
      if (FCancelResult && b->ModalResult == FCancelResult) b->Cancel = true;
    // The height is the text block, the 14-pixel gap, the button row and a bottom margin.
    SetClientSize(clientW, by + bh + px(12));
    RECT wr;
    GetWindowRect(FHandle, &wr);
    // In the middle of the work area; shown later, on top of the program.
    SetWindowPos(FHandle, nullptr,
                 wa.left + std::max<int>(0, ((wa.right - wa.left) - (wr.right - wr.left)) / 2),
                 wa.top + std::max<int>(0, ((wa.bottom - wa.top) - (wr.bottom - wr.top)) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Registered for the form's life; the destructor undoes it.
    Application.RegisterDialogWindow(FHandle);
    // Focus goes to the default button when the form shows, not before, since the window is not
    // yet visible here.
    OnShow = [this](TObject*) {
      if (FDefault) FDefault->SetFocus();
    };
  }
  ~TMessageForm() override { Application.UnregisterDialogWindow(FHandle); }

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override {
    // With an icon the form paints it itself at the scaled 12-pixel margin; without one painting
    // is left to TForm.
    if (Msg == WM_PAINT && FIcon) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(FHandle, &ps);
      int p = MulDiv(12, Screen.PixelsPerInch(), 96);
      DrawIcon(dc, p, p, FIcon);
      EndPaint(FHandle, &ps);
      Result = 0;
      return true;
    }
    // An IDCANCEL command with no sending control closes with the cancel result, or mrCancel when
    // no shown button qualifies, as with Yes alone.
    if (Msg == WM_COMMAND && LOWORD(W) == IDCANCEL && L == 0) {
      ModalResult = FCancelResult ? FCancelResult : mrCancel;
      return true;
    }
    return TForm::WndProc(Msg, W, L, Result);
  }

 private:
  std::unique_ptr<TLabel> FText;
  std::vector<std::unique_ptr<TButton>> FButtons;
  TButton* FDefault = nullptr;
  HICON FIcon = nullptr;
  // 0 means no shown button qualified.
  int FCancelResult = 0;
};

// Turns the '|'-separated filter into the NUL-separated list the dialog reads: "Text|*.txt"
// becomes "Text", "*.txt", then two NULs ending the list.
std::wstring FilterToWide(const std::string& F) {
  std::wstring w = ToWide(F);
  for (auto& c : w)
    if (c == L'|') c = L'\0';
  w.push_back(L'\0');
  w.push_back(L'\0');
  return w;
}

}  // namespace

int TWin32Seam::MessageDlg(const std::string& Text, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                           int DefaultButton) {
  TMessageForm f(Text, Kind, Buttons, DefaultButton);
  // Runs modally and returns the pressed button's result.
  return f.ShowModal();
}

bool TUserSeam::FileDialog(TFileDialogRequest& R) {
  // Cleared first so a cancelled or failed dialog leaves no name from an earlier call.
  R.ChosenName.clear();
  // The dialog keeps its folder and name in buffers of MAX_PATH and
  // overruns them on a longer start.
  FitDialogStart(R.InitialDir, R.FileName, MAX_PATH);
  if (!RunFileDialog(R)) return false;
  // Converts ChosenName into FileName; this fails when the name holds characters outside the code
  // page.
  if (FileNameFromWide(R.ChosenName, R.FileName)) return true;
  ::MessageDlg(FileNameOutsideCodePageMessage(R.FileName), mtError, mbOK);
  return false;
}

bool TWin32Seam::RunFileDialog(TFileDialogRequest& R) {
  std::wstring filter = FilterToWide(R.Filter);
  std::wstring dir = ToWide(R.InitialDir), title = ToWide(R.Title), ext = ToWide(R.DefaultExt);
  // Room for the longest path Windows has.
  std::wstring name = ToWide(R.FileName);
  // At least 32768 wide characters, more if the start name is longer; zero-filled, so the copied
  // name is already terminated.
  std::vector<wchar_t> buf(std::max<size_t>(32768, name.size() + 1), L'\0');
  std::copy(name.begin(), name.end(), buf.begin());
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  // The dialog disables only its owner: the tool windows too, and none covers it.
  TModalScope scope(nullptr, ofn.hwndOwner);
  // An empty filter passes null, so the dialog shows no type list.
  ofn.lpstrFilter = R.Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = R.FilterIndex;
  ofn.lpstrFile = buf.data();
  ofn.nMaxFile = (DWORD)buf.size();
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder as it was.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (R.FileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
  if (R.OverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  BOOL ok = R.Save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return false;
  // Reads up to the first NUL: a single chosen name.
  R.ChosenName = buf.data();
  R.FilterIndex = (int)ofn.nFilterIndex;
  return true;
}

bool TWin32Seam::FontDialog(TFontDialogRequest& R) {
  LOGFONTW lf = {};
  lf.lfHeight = R.Height;
  lf.lfCharSet = R.Charset;
  int32_t weight = FW_NORMAL;
  // Sets the weight and the italic, underline and strike-out flags from the style bits, starting
  // from normal weight.
  FontStyleToLogFont((uint8_t)R.Style, weight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut);
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = (BYTE)R.PitchAndFamily;
  std::wstring n = ToWide(R.Name);
  // Copies at most LF_FACESIZE-1 characters; lf was zeroed, so the face name stays terminated.
  wcsncpy(lf.lfFaceName, n.c_str(), LF_FACESIZE - 1);
  CHOOSEFONTW cf = {};
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = GetActiveWindow();
  TModalScope scope(nullptr, cf.hwndOwner);
  cf.lpLogFont = &lf;
  cf.rgbColors = ColorToRGB(R.Color);
  // CF_INITTOLOGFONTSTRUCT makes the dialog start from lf; the caller's Options are added to the
  // two fixed flags.
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | R.Options;
  if (!ChooseFontW(&cf)) return false;
  R.Name = FromWide(lf.lfFaceName, wcslen(lf.lfFaceName));
  R.Height = lf.lfHeight;
  R.Charset = lf.lfCharSet;
  R.Style = FontStyleFromLogFont(lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut);
  // The colour is read back only when CF_EFFECTS let the dialog offer it.
  if (R.Options & CF_EFFECTS) R.Color = cf.rgbColors;
  R.PitchAndFamily = lf.lfPitchAndFamily;
  return true;
}

bool TWin32Seam::ColorDialog(TColor& Color) {
  // Static, so the custom colours a person defines stay for later calls in the process.
  static COLORREF custom[16] = {};
  CHOOSECOLORW cc = {};
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = GetActiveWindow();
  TModalScope scope(nullptr, cc.hwndOwner);
  cc.rgbResult = ColorToRGB(Color);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&cc)) return false;
  Color = cc.rgbResult;
  return true;
}

bool TWin32Seam::ShellOpen(const std::string& Target, int ShowCmd) {
  // ShellExecuteW reports success with a value above 32.
  return (INT_PTR)ShellExecuteW(GetActiveWindow(), nullptr, ToWide(Target).c_str(), nullptr, nullptr,
                                ShowCmd) > 32;
}

void TWin32Seam::Beep(unsigned Type) { MessageBeep(Type); }
