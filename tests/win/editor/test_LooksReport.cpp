// The looks of the editor and the message pane with their windows, the
// report and the About box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "AboutFrm.h"
#include "DatTypesWin.h"
#include "EditorFixture.h"
#include "KeyInput.h"
#include "MainOptWin.h"
#include "MssOpt.h"
#include "OptForm.h"
#include "ReprtFrm.h"
#include "Wide.h"

#include <dlgs.h>

namespace {

// BM_CLICK acts as a user's click: the button sends its own BN_CLICKED to its parent, so the form
// runs the same handler a mouse click would. For the look windows, BitBtn1 is OK and BitBtn2
// closes without OK.
void Press(TButton* B) { SendMessageW(B->Handle(), BM_CLICK, 0, 0); }

// The user picks entry Index of a colour box.
void Pick(TColorBox* Box, int Index) {
  SendMessageW(Box->Handle(), CB_SETCURSEL, Index, 0);
  // CB_SETCURSEL changes the selection without notifying anyone, so CBN_SELCHANGE is sent to the
  // box's parent by hand, with the control id and handle a real selection would carry. Without it
  // the form never learns of the change and the sample memos keep their old colour.
  SendMessageW(GetParent(Box->Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Box->Handle()), CBN_SELCHANGE),
               (LPARAM)Box->Handle());
}
// A linear search by the shown name that returns -1 when no entry matches. Pick with -1 clears the
// box's selection rather than choosing another entry, so a misspelt name makes the following
// expectation fail.
int IndexOfName(TColorBox* Box, const std::string& Name) {
  for (int i = 0; i < Box->ItemCount(); ++i)
    if (Box->ItemName(i) == Name) return i;
  return -1;
}

// What an edit control paints with: its parent's answer to WM_CTLCOLOR*.
struct TPaintLook {
  // Text and Back are read from the DC after the parent has answered the colour message. The font
  // fields come from the control's own WM_GETFONT.
  COLORREF Text, Back;
  std::string Face;
  LONG Height, Weight;
  BYTE Italic, Pitch;
};
// Sends the parent the colour message the control itself would send before painting, with a
// throw-away memory DC. The parent's handler sets the text and background colours into that DC,
// and they are read back; the returned brush is ignored. Msg defaults to WM_CTLCOLOREDIT.
// Read-only edits and the look windows' sample memos ask with WM_CTLCOLORSTATIC, so callers pass
// that for them.
TPaintLook PaintLook(TWinControl* C, UINT Msg = WM_CTLCOLOREDIT) {
  // Nothing is drawn into this DC; only the colours the parent sets on it are read.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(GetParent(C->Handle()), Msg, (WPARAM)dc, (LPARAM)C->Handle());
  TPaintLook L{GetTextColor(dc), GetBkColor(dc), "", 0, 0, 0, 0};
  DeleteDC(dc);
  // lf is zero-filled first, so if the control has no font and GetObjectW fails, the result has an
  // empty face and zero sizes instead of stack garbage.
  LOGFONTW lf = {};
  HFONT f = (HFONT)SendMessageW(C->Handle(), WM_GETFONT, 0, 0);
  GetObjectW(f, sizeof lf, &lf);
  L.Face = FromWide(lf.lfFaceName, wcslen(lf.lfFaceName));
  L.Height = lf.lfHeight;
  L.Weight = lf.lfWeight;
  L.Italic = lf.lfItalic;
  // Only the two pitch bits are kept (DEFAULT_PITCH 0, FIXED_PITCH 1, VARIABLE_PITCH 2); the
  // family bits in the high nibble are dropped so the tests can compare against those constants.
  L.Pitch = lf.lfPitchAndFamily & 3;
  return L;
}

// How many client pixels of each colour H paints (asked to paint itself
// into a bitmap, as the screen would get it).
std::map<COLORREF, int> PaintedColours(HWND H) {
  // The bitmap covers the whole window because PrintWindow draws the non-client frame too. Only
  // the client part is counted. org is the client origin in screen coordinates, so org minus the
  // window's top-left is the client offset inside the bitmap: a window at (100,50) with its client
  // origin at (102,52) is read from (2,2) on.
  RECT wr, cr;
  GetWindowRect(H, &wr);
  GetClientRect(H, &cr);
  POINT org = {0, 0};
  ClientToScreen(H, &org);
  const int W = wr.right - wr.left, Ht = wr.bottom - wr.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, W, Ht);
  HGDIOBJ old = SelectObject(dc, bmp);
  // What the control leaves unpainted shows as this, not as black text.
  RECT all = {0, 0, W, Ht};
  HBRUSH none = CreateSolidBrush(RGB(255, 0, 254));
  FillRect(dc, &all, none);
  DeleteObject(none);
  // Flags 0 make the window paint itself, frame included, into dc, so the result does not depend
  // on other windows covering it on screen.
  PrintWindow(H, dc, 0);
  std::map<COLORREF, int> n;
  // Each client pixel adds one to the count of its colour; a colour absent from the map was never
  // painted.
  for (int y = 0; y < cr.bottom; ++y)
    for (int x = 0; x < cr.right; ++x) ++n[GetPixel(dc, org.x - wr.left + x, org.y - wr.top + y)];
  // The bitmap is deselected before it is deleted, and the screen DC is released last, in the
  // reverse order of acquisition.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return n;
}
// Returns 0 for a colour the control never painted.
int PaintedIn(HWND H, COLORREF C) {
  auto n = PaintedColours(H);
  return n.count(C) ? n[C] : 0;
}

// The face and height a control's font really has on screen.
std::string RealFace(HWND H, LONG* Height = nullptr) {
  // The control's font is selected into its own DC and GDI is asked what it actually realised.
  // When the requested face is not installed, the face returned is the substitute on screen, not
  // the name in the LOGFONT. tmHeight is the positive cell height in pixels, not LOGFONT's
  // negative em height, so it is only compared with another RealFace result.
  HDC dc = GetDC(H);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(H, WM_GETFONT, 0, 0));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // The DC's original font is put back before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(H, dc);
  if (Height) *Height = tm.tmHeight;
  return FromWide(face, wcslen(face));
}

// The common font dialog of this thread, or null.
BOOL CALLBACK FindFontDialog(HWND h, LPARAM p) {
  // Only the common font dialog has a cmb1 face combo (from dlgs.h), so other #32770 dialogs of
  // the thread, such as message boxes, are passed over. A class name longer than the buffer is
  // truncated and never equals "#32770".
  wchar_t cls[16];
  if (GetClassNameW(h, cls, 16) && wcscmp(cls, L"#32770") == 0 && GetDlgItem(h, cmb1)) {
    *reinterpret_cast<HWND*>(p) = h;
    // Returning FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

// EnumThreadWindows visits only this thread's top-level windows; Found stays null when no font
// dialog is open.
HWND OpenFontDialog() {
  HWND Found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindFontDialog, reinterpret_cast<LPARAM>(&Found));
  return Found;
}

// Closes every dialog box of the thread still open (a box the font dialog
// raised, the dialog itself), so that a failing run ends.
BOOL CALLBACK CloseDialogLeft(HWND h, LPARAM) {
  // Every standard dialog still open when the timer fires counts as a failure. EndDialog with
  // IDCANCEL ends its modal loop, so the nested loops unwind and the test returns instead of
  // hanging.
  wchar_t cls[16];
  if (GetClassNameW(h, cls, 16) && wcscmp(cls, L"#32770") == 0) {
    ADD_FAILURE() << "a dialog box was left open";
    EndDialog(h, IDCANCEL);
  }
  // TRUE keeps the enumeration going, so a box raised by the font dialog and the dialog itself are
  // both closed.
  return TRUE;
}

void CALLBACK CloseLeftDialogs(HWND, UINT, UINT_PTR Id, DWORD) {
  // The timer has no window, so its id is the one SetTimer returned. It is killed first so the
  // sweep runs once only.
  KillTimer(nullptr, Id);
  EnumThreadWindows(GetCurrentThreadId(), CloseDialogLeft, 0);
}

// Reads a dialog item's text, up to 127 characters.
std::string DlgItemText(HWND D, int Id) {
  wchar_t buf[128] = {};
  GetDlgItemTextW(D, Id, buf, 128);
  return FromWide(buf, wcslen(buf));
}

// Hex dump of the record's bytes, each followed by a space. The final space is cut, and an empty
// record gives an empty string: bytes {0xFF,0x00} write "FF 00 ", returned as "FF 00". The buffer
// holds three characters per byte for up to 37 bytes; the expected record in these tests is 28.
std::string RecordBytes(const TTextFontRec& R) {
  auto B = R.ToBytes();
  char buf[4 * 28];
  int n = 0;
  for (uint8_t b : B) n += snprintf(buf + n, sizeof buf - n, "%02X ", b);
  return std::string(buf, n ? n - 1 : 0);
}

}  // namespace

// Tests of the editor's and the message pane's fonts and colours, the look windows, the report and
// the About box, all run on the program windows the base fixture sets up.
class Looks : public EditorTest {
 public:
  // The global font records and names are saved because tests change them, either directly or
  // through the look windows' OK.
  void SetUp() override {
    EditorTest::SetUp();
    F = CuemendForm;
    SavedEdit = FontEdit;
    SavedNoEdit = FontNoEdit;
    SavedMess = FontMess;
    SavedEditName = FontEditName;
    SavedMessName = FontMessName;
  }
  // They are restored before the base TearDown, so each test starts from the same looks whatever
  // the previous one stored.
  void TearDown() override {
    FontEdit = SavedEdit;
    FontNoEdit = SavedNoEdit;
    FontMess = SavedMess;
    FontEditName = SavedEditName;
    FontMessName = SavedMessName;
    EditorTest::TearDown();
  }
  // Expected LOGFONT heights are -MulDiv(points, Ppi(), 72). For 8 points at 96 ppi, 8*96/72 =
  // 10.67 rounds to 11, giving -11; at 120 ppi, 13.33 gives -13.
  int Ppi() const { return Screen.PixelsPerInch(); }
  TCuemendForm* F = nullptr;
  TTextFontRec SavedEdit, SavedNoEdit, SavedMess;
  std::string SavedEditName, SavedMessName;
};

TEST_F(Looks, EditorStartsInTheEditableLookAndTheReadOnlySwitchShowsTheLockedOne) {
  TPaintLook L = PaintLook(F->Memo1.get());
  EXPECT_EQ(L.Face, "Lucida Console");
  EXPECT_EQ(L.Height, -MulDiv(8, Ppi(), 72));
  EXPECT_EQ(L.Weight, FW_NORMAL);
  EXPECT_EQ(L.Text, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(L.Back, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(F->Memo1->Font.Size(), 8);

  // N15Click toggles the editor's read-only state; a second call turns it back.
  F->N15Click(nullptr);
  ASSERT_TRUE(F->Memo1->ReadOnly());
  // A read-only edit control asks with WM_CTLCOLORSTATIC.
  L = PaintLook(F->Memo1.get(), WM_CTLCOLORSTATIC);
  EXPECT_EQ(L.Face, "Lucida Console");
  // The locked look paints on the menu-bar colour, while the editable one uses the window colour.
  EXPECT_EQ(L.Back, GetSysColor(COLOR_MENUBAR));
  EXPECT_EQ(L.Text, GetSysColor(COLOR_WINDOWTEXT));

  F->N15Click(nullptr);
  EXPECT_EQ(PaintLook(F->Memo1.get()).Back, GetSysColor(COLOR_WINDOW));
}

// Pixels of the editor's inside as painted on the screen: how many have the colour C.
static int PixelsOf(TWinControl* E, COLORREF C) {
  // RDW_UPDATENOW repaints synchronously, so the copy below shows the current look and not a paint
  // still queued.
  RedrawWindow(E->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const int W = E->ClientWidth(), H = E->ClientHeight();
  BITMAPINFO bi = {};
  // A negative height gives a top-down DIB, so pixel i is row i/W, column i%W. At 32 bits with
  // BI_RGB each pixel is a DWORD 0x00RRGGBB, the reverse of COLORREF's 0x00BBGGRR, hence the byte
  // shuffle for want: RGB(255,255,200) is COLORREF 0x00C8FFFF but pixel 0x00FFFFC8.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = GetDC(E->Handle()), mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  // BitBlt from the window DC copies the pixels as they stand on the screen, unlike PrintWindow's
  // repaint into a bitmap.
  BitBlt(mem, 0, 0, W, H, dc, 0, 0, SRCCOPY);
  // Batched GDI work must finish before the DIB's memory is read directly.
  GdiFlush();
  const DWORD want = (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C);
  int n = 0;
  // The top byte is masked off because it is not part of the colour.
  for (int i = 0; i < W * H; ++i) n += (static_cast<const DWORD*>(bits)[i] & 0xFFFFFF) == want;
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(E->Handle(), dc);
  return n;
}

// Wine paints the window and the menu bar alike: the two looks get colours
// of their own here, so that the switch shows in the painted pixels.
TEST_F(Looks, TheReadOnlySwitchRepaintsTheEditorInTheOtherLook) {
  const COLORREF EditBack = RGB(255, 255, 200), EditInk = RGB(0, 0, 160);
  const COLORREF LockBack = RGB(200, 200, 200), LockInk = RGB(160, 0, 0);
  FontEdit.BkColor = EditBack;
  FontEdit.Color = EditInk;
  FontNoEdit.BkColor = LockBack;
  FontNoEdit.Color = LockInk;
  // Both looks get the same style, so the switch changes only the colours that are counted.
  FontEdit.Style = FontNoEdit.Style = FontStyleBold;
  F->SetMemo1Font();
  F->Memo1->SetText("WWWWWWWW\r\nWWWWWWWW");
  TMemo* M = F->Memo1.get();
  auto Toggle = [&] {
    // Goes through WM_COMMAND with the menu item's id, as a menu click would, rather than calling
    // N15Click directly; Pump lets the repaint it triggers run.
    SendMessageW(F->Handle(), WM_COMMAND, F->N15->Command(), 0);
    Pump();
  };
  // The look's colours fill the editor, the other look's are nowhere.
  auto ExpectLook = [&](COLORREF Back, COLORREF Ink, COLORREF OtherBack, COLORREF OtherInk) {
    // The background must cover more than half the client area and the ink more than 20 pixels. No
    // pixel of the other look may remain, which shows the whole editor was repainted and not only
    // a part of it.
    EXPECT_GT(PixelsOf(M, Back), M->ClientWidth() * M->ClientHeight() / 2);
    EXPECT_GT(PixelsOf(M, Ink), 20);
    EXPECT_EQ(PixelsOf(M, OtherBack), 0);
    EXPECT_EQ(PixelsOf(M, OtherInk), 0);
  };
  ExpectLook(EditBack, EditInk, LockBack, LockInk);

  Toggle();
  ASSERT_TRUE(F->N15->Checked);
  ExpectLook(LockBack, LockInk, EditBack, EditInk);
  M->SetFocus();
  M->Select(0, 0);
  TypeText(L"Z");
  EXPECT_EQ(M->Text(), "WWWWWWWW\r\nWWWWWWWW") << "locked: typing does nothing";

  Toggle();
  ASSERT_FALSE(F->N15->Checked);
  ExpectLook(EditBack, EditInk, LockBack, LockInk);
  TypeText(L"Z");
  EXPECT_EQ(M->Text(), "ZWWWWWWWW\r\nWWWWWWWW");
}

TEST_F(Looks, RecordFieldsReachTheWin32FontAndComeBack) {
  struct Case {
    uint8_t Style, Pitch;
    LONG Weight;
    BYTE Italic, WinPitch;
  };
  // Each case maps the record's Style bits and Pitch 0/1/2 to the LOGFONT weight, italic flag and
  // pitch constant, then back again. Underline and strike-out do not change weight or italic.
  const Case Cases[] = {
      {0, 0, FW_NORMAL, 0, DEFAULT_PITCH},
      {FontStyleBold, 1, FW_BOLD, 0, VARIABLE_PITCH},
      {FontStyleBold | FontStyleItalic, 2, FW_BOLD, 1, FIXED_PITCH},
      {FontStyleItalic | FontStyleUnderline | FontStyleStrikeOut, 2, FW_NORMAL, 1, FIXED_PITCH}};
  for (const Case& C : Cases) {
    TTextFontRec R;
    InitFontRec(R, 0x00112233);
    // COLORREF is 0x00BBGGRR, so 0x000000FF is pure red, which the painted text colour is compared
    // with.
    R.Color = 0x000000FF;
    R.Style = C.Style;
    R.Pitch = C.Pitch;
    R.Size = 12;
    R.Charset = RUSSIAN_CHARSET;
    ApplyFontRecAndName(F->Memo1.get(), R, "Tahoma");
    TPaintLook L = PaintLook(F->Memo1.get());
    EXPECT_EQ(L.Face, "Tahoma");
    EXPECT_EQ(L.Height, -MulDiv(12, Ppi(), 72));
    EXPECT_EQ(L.Weight, C.Weight) << int(C.Style);
    EXPECT_EQ(L.Italic, C.Italic) << int(C.Style);
    EXPECT_EQ(L.Pitch, C.WinPitch) << int(C.Pitch);
    EXPECT_EQ(L.Text, RGB(255, 0, 0));
    EXPECT_EQ(L.Back, (COLORREF)0x00112233);

    // Back is given sentinel colours so that any write to Color or BkColor by ReadFontRec would
    // show up.
    TTextFontRec Back;
    Back.Color = 7;
    Back.BkColor = 9;
    ReadFontRec(F->Memo1->Font, Back);
    EXPECT_EQ(Back.Style, C.Style);
    EXPECT_EQ(Back.Pitch, C.Pitch);
    EXPECT_EQ(Back.Size, 12);
    EXPECT_EQ(Back.Height, -MulDiv(12, Ppi(), 72));
    EXPECT_EQ(Back.Charset, RUSSIAN_CHARSET);
    EXPECT_EQ(Back.Color, 7u);  // the colours are the windows' own business
    EXPECT_EQ(Back.BkColor, 9u);
  }
}

TEST_F(Looks, OnlyEditorsTakeALook) {
  TTextFontRec R;
  InitFontRec(R, 0x000000FF);
  R.Size = 20;
  TLabel Label(F, "x", 0, 0);
  TButton Button(F, "x", 0, 0, 10, 10);
  const std::string Face = Label.Font.Name();
  const int Height = Label.Font.Height();
  // Neither a label nor a button may take the face, height or colour from any of the three calls.
  for (TWinControl* C : {(TWinControl*)&Label, (TWinControl*)&Button}) {
    ApplyFontRecToEditor(R, C);
    ApplyFontRecAndName(C, R, "Tahoma");
    TFont Big;
    Big.SetSize(30);
    AssignEditorFont(C, &Big);
    EXPECT_EQ(C->Font.Name(), Face);
    EXPECT_EQ(C->Font.Height(), Height);
    EXPECT_EQ(C->Color(), clNone);
  }
  // The null-control and null-font calls must return without effect; the editor's font is checked
  // unchanged after a null font.
  ApplyFontRecToEditor(R, nullptr);
  ApplyFontRecAndName(nullptr, R, "Tahoma");
  AssignEditorFont(nullptr, &Label.Font);
  const int MemoHeight = F->Memo1->Font.Height();
  AssignEditorFont(F->Memo1.get(), nullptr);
  EXPECT_EQ(F->Memo1->Font.Height(), MemoHeight);
  EXPECT_EQ(F->Memo1->Font.Name(), "Lucida Console");
}

TEST_F(Looks, TextFontWindowOnAFirstStart) {
  bool Seen = false;
  // WhileModal is set up before the call that opens the window, because N17Click does not return
  // until that window closes; the callback runs inside its modal loop.
  WhileModal([&] {
    Seen = true;
    EXPECT_TRUE(PostOptForm->Visible());
    EXPECT_EQ(PostOptForm->Caption(), "Настройка текста");
    TColorBox* Boxes[] = {PostOptForm->ColorBox2.get(), PostOptForm->ColorBox3.get(),
                          PostOptForm->ColorBox4.get(), PostOptForm->ColorBox5.get()};
    // The starting entry of each of the four colour boxes, in the same order as Boxes.
    const char* Want[] = {"Window Text", "Menu Bar", "Window Text", "Window Background"};
    for (int i = 0; i < 4; ++i) {
      TColorBox* B = Boxes[i];
      EXPECT_EQ(B->ItemName(B->ItemIndex()), Want[i]) << i;
      EXPECT_EQ(B->ItemName(0), "Настраиваемый...");
      EXPECT_EQ(B->ItemName(1), "Чёрный");
      EXPECT_EQ(B->ItemName(20), "Умеренно-серый");
    }
    EXPECT_EQ(PostOptForm->Memo1->Text(), "\r\n   Пример");
    EXPECT_EQ(PaintLook(PostOptForm->Memo1.get(), WM_CTLCOLORSTATIC).Back, GetSysColor(COLOR_MENUBAR));
    EXPECT_EQ(PaintLook(PostOptForm->Memo2.get(), WM_CTLCOLORSTATIC).Back, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PaintLook(PostOptForm->Memo2.get(), WM_CTLCOLORSTATIC).Face, "Lucida Console");
    // Closes without OK, so nothing is stored.
    Press(PostOptForm->BitBtn2.get());
  });
  F->N17Click(nullptr);
  EXPECT_TRUE(Seen);
  EXPECT_FALSE(PostOptForm->Visible());
}

TEST_F(Looks, RedTextThenOkChangesTheRecordAndTheEditorCancelChangesNothing) {
  const std::string Before = RecordBytes(FontEdit);
  // The first round cancels and checks that nothing changed; the second presses OK, so the checks
  // after the loop see the stored red.
  for (bool Ok : {false, true}) {
    WhileModal([&] {
      TColorBox* B = PostOptForm->ColorBox4.get();
      Pick(B, IndexOfName(B, "Красный"));
      // The sample follows the pick at once, before any OK.
      EXPECT_EQ(PaintLook(PostOptForm->Memo2.get(), WM_CTLCOLORSTATIC).Text, RGB(255, 0, 0));
      Press(Ok ? PostOptForm->BitBtn1.get() : PostOptForm->BitBtn2.get());
    });
    F->N17Click(nullptr);
    if (!Ok) {
      EXPECT_EQ(RecordBytes(FontEdit), Before);
      EXPECT_EQ(PaintLook(F->Memo1.get()).Text, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  // Red text; the rest as the window read it back: clWindow, charset 1, the
  // height of 8 points on this screen, default pitch, 8 points, no style.
  char Height[3];
  // The height byte depends on the screen's ppi, so it is computed: the low byte of the negative
  // height in two's complement. At 96 ppi, -11 & 0xFF = 0xF5, giving "F5"; the buffer holds two
  // hex digits and the terminator.
  snprintf(Height, sizeof Height, "%02X", (unsigned)(-MulDiv(8, Ppi(), 72) & 0xFF));
  EXPECT_EQ(RecordBytes(FontEdit), std::string("FF 00 00 00 05 00 00 FF 01 00 00 00 ") + Height +
                                       " FF FF FF 00 00 00 00 08 00 00 00 00 00 00 00");
  EXPECT_EQ(PaintLook(F->Memo1.get()).Text, RGB(255, 0, 0));
  // The locked look kept its own colours.
  EXPECT_EQ(FontNoEdit.Color, clWindowText);
  EXPECT_EQ(FontNoEdit.BkColor, clMenuBar);
}

TEST_F(Looks, AFontPickedAppliesToBothSamplesAndCancelDropsIt) {
  // The scripted font dialog returns Tahoma at height -20, bold; Button2 of the text window opens
  // it.
  Seam.AnswerFont("Tahoma", [](TFontDialogRequest& R) {
    R.Height = -20;
    R.Style = fsBold;
  });
  WhileModal([&] {
    Press(PostOptForm->Button2.get());
    for (TMemo* M : {PostOptForm->Memo1.get(), PostOptForm->Memo2.get()}) {
      TPaintLook L = PaintLook(M, WM_CTLCOLORSTATIC);
      EXPECT_EQ(L.Face, "Tahoma");
      EXPECT_EQ(L.Height, -20);
      EXPECT_EQ(L.Weight, FW_BOLD);
    }
    EXPECT_EQ(PaintLook(PostOptForm->Memo1.get(), WM_CTLCOLORSTATIC).Back, GetSysColor(COLOR_MENUBAR));
    Press(PostOptForm->BitBtn2.get());
  });
  F->N17Click(nullptr);
  ASSERT_EQ(Seam.FontRequests.size(), 1u);
  // The dialog is offered the face GDI actually realised for the editor, which can differ from the
  // stored name. Options stay 0 here, while the message window's dialog gets filter flags.
  EXPECT_EQ(Seam.FontRequests[0].Name, RealFace(F->Memo1->Handle()));
  EXPECT_EQ(Seam.FontRequests[0].Options, 0u);
  EXPECT_EQ(PaintLook(F->Memo1.get()).Face, "Lucida Console");
  // The next opening shows the stored look again.
  WhileModal([&] {
    EXPECT_EQ(PaintLook(PostOptForm->Memo1.get(), WM_CTLCOLORSTATIC).Face, "Lucida Console");
    EXPECT_EQ(PaintLook(PostOptForm->Memo1.get(), WM_CTLCOLORSTATIC).Height, -MulDiv(8, Ppi(), 72));
    Press(PostOptForm->BitBtn1.get());
  });
  F->N17Click(nullptr);
  EXPECT_EQ(FontEditName, "Lucida Console");
}

// With a stored face that is not installed, the real font dialog starts on
// the face the editor shows and the stored size, and OK unchanged keeps the
// editor's look.
TEST_F(Looks, TheFontDialogStartsOnTheFaceTheEditorShows) {
  // Only the font dialog is the real one from the platform; every other request of this seam stays
  // scripted.
  struct TRealFontDialog : TScriptSeam {
    bool FontDialog(TFontDialogRequest& R) override { return TWin32Seam().FontDialog(R); }
  };
  LONG Height0 = 0;
  // The face the editor really shows, and its cell height; this must be what the real dialog
  // starts on.
  const std::string Shown = RealFace(F->Memo1->Handle(), &Height0);
  ASSERT_FALSE(Shown.empty());
  EXPECT_EQ(FontEditName, "Lucida Console");
  std::string Face, Size;
  UINT_PTR Watchdog = 0;
  {
    TRealFontDialog Real;
    // The outer callback runs in the text window's modal loop. The inner one is registered there
    // and runs once the font dialog's own modal loop starts, after Button2 was pressed.
    WhileModal([&] {
      WhileModal([&] {
        HWND D = OpenFontDialog();
        // With no font dialog found, the active window is ended, so the loops unwind rather than
        // wait.
        if (!D) {
          ADD_FAILURE() << "no font dialog";
          if (HWND A = GetActiveWindow()) EndDialog(A, IDCANCEL);
          return;
        }
        Face = DlgItemText(D, cmb1);
        Size = DlgItemText(D, cmb3);
        // Enter from the size combo is meant to reach the dialog's default button, closing it as
        // OK with nothing changed.
        SetFocus(GetDlgItem(D, cmb3));
        PostKey(VK_RETURN);  // the dialog's own loop takes it
        // If Enter does not close the dialog, this fires after 3 s and cancels every dialog still
        // open.
        Watchdog = SetTimer(nullptr, 0, 3000, CloseLeftDialogs);
      });
      Press(PostOptForm->Button2.get());
      // Press returns only after the font dialog's loop ended, so by then it must be gone.
      EXPECT_FALSE(OpenFontDialog());
      PostOptForm->ColorBox4->SetFocus();
      // Enter in a colour box is the window's OK, which stores what the font dialog returned.
      PressKey(VK_RETURN);
    });
    F->N17Click(nullptr);
  }
  // The timer is killed here if it never fired; a fired timer kills itself.
  if (Watchdog) KillTimer(nullptr, Watchdog);
  // Real's scope has ended, so the fixture's Seam is made current again.
  SetSeam(&Seam);
  EXPECT_EQ(Face, Shown);
  EXPECT_EQ(Size, "8");
  EXPECT_EQ(FontEditName, Shown);
  EXPECT_EQ(FontEdit.Size, 8);
  EXPECT_EQ(FontNoEdit.Size, 8);
  LONG Height1 = 0;
  EXPECT_EQ(RealFace(F->Memo1->Handle(), &Height1), Shown);
  // OK with nothing changed must leave the editor in the same realised face and the same pixel
  // height.
  EXPECT_EQ(Height1, Height0);
}

TEST_F(Looks, AFaceTheDialogCannotGiveBackKeepsThePreviousFace) {
  // An empty face stands for one the dialog cannot give back. The mrOk answers the warning box
  // that follows.
  Seam.AnswerFont("", [](TFontDialogRequest& R) { R.Height = -16; });
  Seam.Answer(mrOk);
  WhileModal([&] {
    Press(PostOptForm->Button2.get());
    Press(PostOptForm->BitBtn1.get());
  });
  F->N17Click(nullptr);
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text,
            "Выбранный шрифт не удалось получить. Оставлен прежний шрифт \"Lucida Console\".");
  EXPECT_EQ(Seam.Messages()[0].DlgType, mtWarning);
  EXPECT_EQ(FontEditName, "Lucida Console");
  // The height from the dialog is still taken even though the face is not.
  EXPECT_EQ(FontEdit.Height, -16);
  EXPECT_EQ(PaintLook(F->Memo1.get()).Face, "Lucida Console");
}

TEST_F(Looks, MessageFontWindowOkKeepsThePaneText) {
  F->SwitchMessWin(0, false);
  F->ShowMess("Первое сообщение", 2, false);
  const std::string Pane = F->RichEdit1->Text();
  ASSERT_NE(Pane.find("Первое сообщение"), std::string::npos);
  Seam.AnswerFont("Tahoma",
                  [](TFontDialogRequest& R) { R.Height = -MulDiv(12, Screen.PixelsPerInch(), 72); });
  WhileModal([&] {
    EXPECT_EQ(MessOptForm->Caption(), "Настрока шрифта окна сообщений");
    EXPECT_EQ(MessOptForm->Label5->Text(), "MS Sans Serif");
    EXPECT_EQ(MessOptForm->Label6->Text(), "8");
    EXPECT_EQ(MessOptForm->ColorBox1->ItemName(MessOptForm->ColorBox1->ItemIndex()), "Тёмно-синий");
    // BitBtn3 opens the font dialog; the face and size labels show its answer before OK.
    Press(MessOptForm->BitBtn3.get());
    EXPECT_EQ(MessOptForm->Label5->Text(), "Tahoma");
    EXPECT_EQ(MessOptForm->Label6->Text(), "12");
    Pick(MessOptForm->ColorBox2.get(), IndexOfName(MessOptForm->ColorBox2.get(), "Кремовый"));
    Press(MessOptForm->BitBtn1.get());
  });
  F->Action6->Execute();
  ASSERT_EQ(Seam.FontRequests.size(), 1u);
  // The message window's dialog is limited by these filter flags, unlike the text window's, which
  // passes none.
  EXPECT_EQ(Seam.FontRequests[0].Options,
            (unsigned)(CF_ANSIONLY | CF_NOOEMFONTS | CF_NOSIMULATIONS | CF_NOVECTORFONTS));
  // Changing the pane's font must not rebuild or clear the messages already shown.
  EXPECT_EQ(F->RichEdit1->Text(), Pane);
  EXPECT_EQ(FontMessName, "Tahoma");
  EXPECT_EQ(FontMess.Size, 12);
  EXPECT_EQ(FontMess.BkColor, 0x00F0FBFFu);
  EXPECT_EQ(FontMess.Color, clNavy);
  EXPECT_EQ(F->RichEdit1->Font.Name(), "Tahoma");
  EXPECT_EQ(F->RichEdit1->Color(), 0x00F0FBFFu);
}

// Esc in a memo of a look window or the report is the window's Cancel; the
// box around the memo stays (the edit control itself would close its parent).
TEST_F(Looks, EscInAMemoCancelsItsWindowAndKeepsTheBoxAroundIt) {
  const std::string Before = RecordBytes(FontEdit);
  // Two rounds show that the window still opens and cancels after an Esc, which would fail if the
  // box around Memo2 had been destroyed.
  for (int Round = 0; Round < 2; ++Round) {
    HWND Box = nullptr;
    WhileModal([&] {
      TColorBox* B = PostOptForm->ColorBox4.get();
      Pick(B, IndexOfName(B, "Красный"));
      Box = GetParent(PostOptForm->Memo2->Handle());
      EXPECT_TRUE(IsWindowVisible(Box)) << Round;
      PostOptForm->Memo2->SetFocus();
      PressKey(VK_ESCAPE);
      EXPECT_EQ(PostOptForm->ModalResult, mrCancel) << Round;
      // A fallback for when Esc did not cancel, so a failing run still closes the window and the
      // loop returns.
      if (PostOptForm->ModalResult != mrCancel) Press(PostOptForm->BitBtn2.get());
    });
    F->N17Click(nullptr);
    EXPECT_FALSE(PostOptForm->Visible()) << Round;
    EXPECT_TRUE(IsWindow(Box)) << Round;
    EXPECT_EQ(RecordBytes(FontEdit), Before) << Round;
  }
  F->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n");
  bool Seen = false;
  WhileModal([&] {
    Seen = true;
    ReportForm->RichEdit1->SetFocus();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ReportForm->ModalResult, mrCancel);
    if (ReportForm->ModalResult != mrCancel) Press(ReportForm->BitBtn1.get());
  });
  F->N6Click(nullptr);
  EXPECT_TRUE(Seen);
  EXPECT_FALSE(ReportForm->Visible());
  // The main window is enabled again once the modal report is closed.
  EXPECT_TRUE(IsWindowEnabled(F->Handle()));
}

// ---- coloured texts --------------------------------------------------------

// A text shows in its font's colour: the link of the About box in blue, the
// size field of the program options in red from 1000 on, and any control
// of any container so.
TEST_F(Looks, ColouredTextsPaintInTheirColour) {
  const COLORREF Black = RGB(0, 0, 0), Blue = RGB(0, 0, 255), Red = RGB(255, 0, 0), Green = RGB(0, 128, 0);
  WhileModal([&] {
    HWND Link = CuemendAbtFrm->Label3->Handle();
    EXPECT_GT(PaintedIn(Link, Blue), 10);
    EXPECT_EQ(PaintedIn(Link, Black), 0);
    // WM_CLOSE ends the About box's modal loop.
    SendMessageW(CuemendAbtFrm->Handle(), WM_CLOSE, 0, 0);
  });
  F->N60Click(nullptr);

  WhileModal([&] {
    TEdit* E = MainOptForm1->Edit2.get();
    E->SetFocus();
    SendMessageW(E->Handle(), EM_SETSEL, 0, -1);
    // The whole field is selected first, so typing replaces the text. The ink is red at 1500;
    // after 999 it is the normal window-text colour.
    TypeText(L"1500");
    ASSERT_EQ(E->Text(), "1500");
    EXPECT_GT(PaintedIn(E->Handle(), Red), 10);
    EXPECT_EQ(PaintedIn(E->Handle(), Black), 0);
    SendMessageW(E->Handle(), EM_SETSEL, 0, -1);
    TypeText(L"999");
    ASSERT_EQ(E->Text(), "999");
    EXPECT_EQ(PaintedIn(E->Handle(), Red), 0);
    EXPECT_GT(PaintedIn(E->Handle(), GetSysColor(COLOR_WINDOWTEXT)), 10);
    // Enter is the options window's OK, which stores 999.
    PressKey(VK_RETURN);
  });
  F->N18Click(nullptr);
  EXPECT_EQ(MaxFileSizeKB, 999);

  TForm W("Цвета", 300, 220, bsDialog);
  TLabel OnForm(&W, "Надпись", 8, 4);
  TGroupBox G(&W, "Рамка", 8, 28, 284, 184);
  TLabel L(&G, "Надпись", 12, 24);
  TCheckBox C(&G, "Флажок", 12, 50, 200, 22);
  TRadioButton R(&G, "Кнопка", 12, 78, 200, 22);
  TEdit E(&G, 12, 108, 200, 24, "Поле ввода");
  TEdit RO(&G, 12, 140, 200, 24, "Только чтение");
  SendMessageW(RO.Handle(), EM_SETREADONLY, TRUE, 0);
  TWinControl* All[] = {&OnForm, &L, &C, &R, &E, &RO};
  // 0x00008000 in COLORREF order is RGB(0,128,0), the Green that is counted.
  for (TWinControl* X : All) X->Font.SetColor(0x00008000);
  W.Show();
  Pump();
  for (TWinControl* X : All) EXPECT_GT(PaintedIn(X->Handle(), Green), 10) << X->Text();
  for (TWinControl* X : {(TWinControl*)&OnForm, (TWinControl*)&L, (TWinControl*)&E, (TWinControl*)&RO})
    EXPECT_EQ(PaintedIn(X->Handle(), Black), 0) << X->Text();
  W.Hide();
}

// Moving onto "Настраиваемый..." by keys asks nothing and changes nothing;
// choosing it does: Enter on it, the open list closed on it, a click on it.
TEST_F(Looks, TheColourDialogOpensOnlyWhenTheCustomEntryIsChosen) {
  // Counts the colour-dialog requests so far; every choice of the custom entry adds one.
  auto ColourAsks = [&] {
    int n = 0;
    for (auto& a : Seam.Asked) n += a.Kind == "color";
    return n;
  };
  WhileModal([&] {
    TColorBox* B = PostOptForm->ColorBox4.get();
    const int Black = IndexOfName(B, "Чёрный");
    // The custom entry is index 0 and black index 1; Home lands on the custom entry.
    ASSERT_EQ(Black, 1);
    const int Start = B->ItemIndex();
    B->SetFocus();
    PressKey(VK_HOME);
    EXPECT_EQ(B->ItemIndex(), 0);
    EXPECT_EQ(ColourAsks(), 0);
    // Only moving onto the custom entry leaves the chosen colour as it was.
    EXPECT_EQ(B->Selected(), clWindowText);
    // Left without a choice, the box shows its colour again.
    PressKey(VK_TAB);
    EXPECT_EQ(B->ItemIndex(), Start);
    B->SetFocus();
    PressKey(VK_HOME);
    PressKey(VK_DOWN);
    // Down onto black selects it at once: Selected is 0.
    EXPECT_EQ(B->Selected(), (TColor)0);
    PressKey(VK_UP);
    EXPECT_EQ(ColourAsks(), 0);
    EXPECT_EQ(B->Selected(), (TColor)0);
    EXPECT_TRUE(PostOptForm->Visible());

    // Enter on it.
    Seam.AnswerColor(0x00336699);
    PressKey(VK_RETURN);
    EXPECT_EQ(ColourAsks(), 1);
    EXPECT_EQ(B->Selected(), (TColor)0x00336699);
    EXPECT_EQ(PostOptForm->Memo2->Font.Color(), (TColor)0x00336699);
    EXPECT_EQ(PostOptForm->ModalResult, mrNone);

    // The open list closed on it with Enter; the dialog cancelled.
    PressKey(VK_DOWN);
    ASSERT_EQ(B->ItemIndex(), Black);
    // F4 opens the list; Home inside it moves onto the custom entry without asking.
    PressKey(VK_F4);
    ASSERT_TRUE(SendMessageW(B->Handle(), CB_GETDROPPEDSTATE, 0, 0));
    PressKey(VK_HOME);
    EXPECT_EQ(ColourAsks(), 1);
    // The dialog is cancelled: the list closes, the box returns to its previous entry, black, and
    // the colour stays 0.
    Seam.AnswerCancel();
    PressKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(SendMessageW(B->Handle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(ColourAsks(), 2);
    EXPECT_EQ(B->ItemIndex(), Black);
    EXPECT_EQ(B->Selected(), (TColor)0);

    // A click on it in the open list.
    PressKey(VK_F4);
    COMBOBOXINFO I = {sizeof I};
    ASSERT_TRUE(GetComboBoxInfo(B->Handle(), &I));
    // The list is scrolled to the top, so item 0's rectangle starts at 0 and its centre is a point
    // on that item.
    SendMessageW(I.hwndList, WM_VSCROLL, SB_TOP, 0);  // scrolled up to it
    RECT R;
    SendMessageW(I.hwndList, LB_GETITEMRECT, 0, (LPARAM)&R);
    ASSERT_EQ(R.top, 0);
    LPARAM At = MAKELPARAM((R.left + R.right) / 2, (R.top + R.bottom) / 2);
    Seam.AnswerColor(0x00102030);
    // Move, press and release are posted at the item's centre, as a real click would arrive; Pump
    // delivers them to the list.
    PostMessageW(I.hwndList, WM_MOUSEMOVE, 0, At);
    PostMessageW(I.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, At);
    PostMessageW(I.hwndList, WM_LBUTTONUP, 0, At);
    Pump();
    EXPECT_EQ(ColourAsks(), 3);
    EXPECT_EQ(B->Selected(), (TColor)0x00102030);
    // Once chosen, Enter is the window's OK.
    PressKey(VK_RETURN);
    EXPECT_EQ(PostOptForm->ModalResult, mrOk);
    if (PostOptForm->ModalResult != mrOk) Press(PostOptForm->BitBtn1.get());
  });
  F->N17Click(nullptr);
  // Pressing OK asks nothing more, and the last dialog answer is stored as the editor's text
  // colour.
  EXPECT_EQ(ColourAsks(), 3);
  EXPECT_EQ(FontEdit.Color, (TColor)0x00102030);
}

// Walks the child controls recursively for a button captioned "OK".
static bool HasOkButton(TWinControl* c) {
  for (auto* k : c->Controls())
    if ((dynamic_cast<TButton*>(k) && k->Caption() == "OK") || HasOkButton(k)) return true;
  return false;
}

// Only windows the program knows as a TForm are collected; other top-level windows of the thread
// are passed over.
static BOOL CALLBACK AddFormWithOk(HWND h, LPARAM p) {
  TForm* f = dynamic_cast<TForm*>(TWinControl::FromHandle(h));
  if (f && HasOkButton(f)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

// Every window with OK has it as its default button: Enter in a field, a
// list or a read-only text of each closes it as OK.
TEST_F(Looks, EnterInAFieldOfEveryWindowWithOkClosesItAsOk) {
  // Found by their buttons, so that a window added later is checked too.
  std::vector<HWND> WithOk;
  // Enumeration includes hidden windows, so every look window is found although none is open yet.
  EnumThreadWindows(GetCurrentThreadId(), AddFormWithOk, reinterpret_cast<LPARAM>(&WithOk));
  F->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n");
  struct TRow {
    TForm* Form;
    TButton* Ok;
    std::function<TWinControl*()> Field;
    std::function<void()> Open;
  } Rows[] = {
      {MainOptForm1, MainOptForm1->BitBtn1.get(), [] { return MainOptForm1->Edit3.get(); },
       [&] { F->N18Click(nullptr); }},
      {PostOptForm, PostOptForm->BitBtn1.get(), [] { return PostOptForm->ColorBox5.get(); },
       [&] { F->N17Click(nullptr); }},
      {PostOptForm, PostOptForm->BitBtn1.get(), [] { return PostOptForm->Memo1.get(); },
       [&] { F->N17Click(nullptr); }},
      {MessOptForm, MessOptForm->BitBtn1.get(), [] { return MessOptForm->ColorBox1.get(); },
       [&] { F->Action6->Execute(); }},
      {ReportForm, ReportForm->BitBtn1.get(), [] { return ReportForm->RichEdit1.get(); },
       [&] { F->N6Click(nullptr); }},
  };
  // Each row removes its form from WithOk; PostOptForm has two rows, and the second erase finds
  // nothing.
  for (TRow& R : Rows) {
    SCOPED_TRACE(R.Form->Caption());
    EXPECT_TRUE(R.Ok->Default());
    WithOk.erase(std::remove(WithOk.begin(), WithOk.end(), R.Form->Handle()), WithOk.end());
    bool Seen = false;
    WhileModal([&] {
      Seen = true;
      R.Field()->SetFocus();
      PressKey(VK_RETURN);
      EXPECT_EQ(R.Form->ModalResult, mrOk);
      // If Enter did nothing, OK is pressed so the loop still returns and the test goes on.
      if (R.Form->ModalResult == mrNone) Press(R.Ok);
    });
    R.Open();
    EXPECT_TRUE(Seen);
    EXPECT_FALSE(R.Form->Visible());
  }
  EXPECT_TRUE(WithOk.empty()) << "a window with OK that this test does not open";
}

// ---- the report ------------------------------------------------------------

TEST_F(Looks, ReportOpensModalWidenedOnceAndCentred) {
  // The text is 41 bytes (3 + 31 + 7 with the CR LFs), the size the report shows.
  F->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n");
  const int W0 = ReportForm->Width();
  // Twice the starting width, capped at half the screen: 400 wide on a 1920 screen gives min(800,
  // 960) = 800.
  const int Wide = std::min(2 * W0, Screen.Width() / 2);
  // The second opening must keep the same width, not double it again; Tag keeps the width from
  // before the first widening.
  for (int Round = 0; Round < 2; ++Round) {
    bool Seen = false;
    WhileModal([&] {
      Seen = true;
      EXPECT_TRUE(ReportForm->Visible());
      EXPECT_TRUE(ReportForm->Modal());
      EXPECT_FALSE(IsWindowEnabled(F->Handle()));
      EXPECT_EQ(ReportForm->Caption(), "Отчёт");
      EXPECT_EQ(ReportForm->Width(), Wide);
      // Centring is only checked when the window is narrower than the screen.
      if (Screen.Width() > Wide) {
        EXPECT_EQ(ReportForm->Left(), (Screen.Width() - Wide) / 2);
      }
      EXPECT_EQ(ReportForm->Tag, W0);
      const std::string T = ReportForm->RichEdit1->Text();
      EXPECT_EQ(T.substr(0, 35), "  Текст:\r\n        Размер: 41 байт\r\n");
      EXPECT_NE(T.find("            Ошибки: Не обнаружено"), std::string::npos);
      // The edit and the button follow the wider window.
      EXPECT_EQ(ReportForm->RichEdit1->Width(), ReportForm->ClientWidth());
      EXPECT_GT(ReportForm->BitBtn1->Left(), ReportForm->ClientWidth() / 2);
      Press(ReportForm->BitBtn1.get());
    });
    F->N6Click(nullptr);
    EXPECT_TRUE(Seen);
    EXPECT_FALSE(ReportForm->Visible());
    EXPECT_TRUE(IsWindowEnabled(F->Handle()));
  }
}

TEST_F(Looks, ReportNamesTheFileAndTheSpinBoxValues) {
  const std::string Dir = TestTempDir("cuemend-report");
  const std::string File = Dir + "Фильм.srt";
  // The first subtitle lasts 100 ms and the second 38 s, so with the limits of 300 ms and 30 s set
  // below, each count is 1.
  WriteBytes(File,
             "1\r\n00:00:01,000 --> 00:00:01,100\r\nA\r\n\r\n2\r\n00:00:02,000 --> 00:00:40,000\r\nB\r\n");
  ASSERT_TRUE(F->OpenFromFile(File));
  // Edit6 and Edit15 are the spin-box fields whose values the report names in its limit lines.
  F->Edit6->SetText("300");
  F->Edit15->SetText("30");
  std::string T;
  WhileModal([&] {
    T = ReportForm->RichEdit1->Text();
    Press(ReportForm->BitBtn1.get());
  });
  F->N6Click(nullptr);
  // Dir ends with a separator, since the file name is appended to it directly; the path line shows
  // the folder without it.
  std::string Folder = Dir.substr(0, Dir.size() - 1);
  EXPECT_EQ(T.substr(0, T.find("\r\n  Текст:")), "  Файл: Фильм.srt\r\n  Путь: " + Folder + "\r\n");
  const std::string Tail =
      "\r\n                 Длительность меньше [300 ms]: 1"
      "\r\n                 Длительность больше [30 sec]: 1";
  ASSERT_GE(T.size(), Tail.size());
  EXPECT_EQ(T.substr(T.size() - Tail.size()), Tail);
}

// ---- the About box ---------------------------------------------------------

TEST_F(Looks, AboutBoxShowsItsTextsAndOpensOnlyTheLinkPlaceholder) {
  bool Seen = false;
  WhileModal([&] {
    Seen = true;
    EXPECT_TRUE(CuemendAbtFrm->Visible());
    SendMessageW(CuemendAbtFrm->Handle(), WM_CLOSE, 0, 0);
  });
  F->N60Click(nullptr);
  EXPECT_TRUE(Seen);
  EXPECT_FALSE(CuemendAbtFrm->Visible());
  EXPECT_EQ(CuemendAbtFrm->Caption(), "О программе Cuemend...");
  EXPECT_EQ(CuemendAbtFrm->Label1->Text(), "Редактор Субтитров SRT");
  EXPECT_EQ(CuemendAbtFrm->Label2->Text(), "ver  1.031");
  EXPECT_GE(CuemendAbtFrm->Label2->Top(), CuemendAbtFrm->Label1->Top() + CuemendAbtFrm->Label1->Height());
  // The second "e" shows the first one's picture.
  EXPECT_EQ(CuemendAbtFrm->Image5->Picture(), CuemendAbtFrm->Image3->Picture());
  // STN_CLICKED is sent to the form as the label would send it. The seam records a "shell" request
  // with the link text, and its Buttons field carries the show command.
  SendMessageW(CuemendAbtFrm->Handle(), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(CuemendAbtFrm->Label3->Handle()), STN_CLICKED),
               (LPARAM)CuemendAbtFrm->Label3->Handle());
  ASSERT_EQ(Seam.Asked.size(), 1u);
  EXPECT_EQ(Seam.Asked[0].Kind, "shell");
  EXPECT_EQ(Seam.Asked[0].Text, "http://cuemend.example/");
  EXPECT_EQ(Seam.Asked[0].Buttons, (unsigned)SW_SHOWMAXIMIZED);
}

// For each ppi, the program windows are created afresh under a scripted seam and the About box's
// letter images are checked: unscaled, on a common baseline and centred.
TEST(AboutScale, LettersKeepTheirPixelsAndTheRowIsCentred) {
  for (int ppi : {96, 120, 144}) {
    // The ppi is set before the windows are created, so scaling applies as they are built.
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      EditorTest::Pump();
      TCuemendAbtFrm* A = CuemendAbtFrm;
      std::vector<TImage*> Row = A->Letters();
      // The first letter's bottom is the baseline every letter must share.
      int Bottom = Row[0]->Top() + Row[0]->Height();
      for (TImage* I : Row) {
        EXPECT_EQ(I->Width(), I->Picture()->Width()) << ppi;
        EXPECT_EQ(I->Height(), I->Picture()->Height()) << ppi;
        EXPECT_EQ(I->Top() + I->Height(), Bottom) << ppi;
      }
      // The same pixel heights at every ppi, since the pictures are not scaled.
      EXPECT_EQ(Row[0]->Height(), 45) << ppi;
      EXPECT_EQ(Row[1]->Height(), 34) << ppi;
      int RowWidth = Row.back()->Left() + Row.back()->Width() - Row[0]->Left();
      // One pixel of tolerance for halving an odd difference in integers.
      EXPECT_LE(std::abs(Row[0]->Left() - (A->ClientWidth() - RowWidth) / 2), 1) << ppi;
      EXPECT_GT(A->Label1->Top(), Bottom) << ppi;
      EXPECT_GT(A->Label2->Top(), A->Label1->Top() + A->Label1->Height() - 1) << ppi;
      EXPECT_LE(A->Label3->Left() + A->Label3->Width(), A->ClientWidth()) << ppi;
      EXPECT_LE(A->Label3->Top() + A->Label3->Height(), A->ClientHeight()) << ppi;
      // Cleared so that closing the main window finds no unsaved text.
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  // Undoes the loop's override so later tests do not inherit the last ppi.
  Screen.SetPixelsPerInch(0);
}
