#include <gtest/gtest.h>

#include <stdexcept>

#include "AboutFrm.h"
#include "EditorFixture.h"
#include "KeyInput.h"
#include "FindUnit.h"
#include "GoFrmWin.h"
#include "MainOptWin.h"
#include "MssOpt.h"
#include "OptForm.h"
#include "ReplUnit.h"
#include "ReprtFrm.h"
#include "Wide.h"

#include <commctrl.h>

using ProgramStart = EditorTest;

TEST_F(ProgramStart, NineWindowsInOrderWithMainWindowFirst) {
  TForm* forms[] = {CuemendForm, PostOptForm, MainOptForm1, GoForm,       Replform,
                    FindForm,    MessOptForm, ReportForm,   CuemendAbtFrm};
  const char* captions[] = {"Редактор субтитров srt",
                            "Настройка текста",
                            "Настройки программы",
                            "Перейти...",
                            "Замена",
                            "Найти",
                            "Настрока шрифта окна сообщений",
                            "Отчёт",
                            "О программе Cuemend..."};
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(forms[i], nullptr) << i;
    EXPECT_EQ(forms[i]->Caption(), captions[i]) << i;
  }
  EXPECT_EQ(Application.MainForm, CuemendForm);
  EXPECT_TRUE(CuemendForm->Visible());
  for (int i = 1; i < 9; ++i) EXPECT_FALSE(forms[i]->Visible()) << i;
  // Created in order: each later window's handle was made after the main one's.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(GetWindow(forms[i]->Handle(), GW_OWNER), CuemendForm->Handle()) << i;
}

TEST_F(ProgramStart, StatusBarHasFourPanelsAndEditorIsEmptyAndUnmodified) {
  ASSERT_EQ(CuemendForm->StatusBar1->PanelCount(), 4);
  int widths[4] = {110, 110, 130, 200};
  // The text panels widen where their longest texts need it (see below).
  for (int i = 0; i < 3; ++i) EXPECT_GE(CuemendForm->StatusBar1->PanelWidth(i), DesignToScreen(widths[i]));
  EXPECT_EQ(CuemendForm->StatusBar1->PanelWidth(3), DesignToScreen(widths[3]));
  EXPECT_EQ(CuemendForm->Memo1->Text(), "");
  EXPECT_FALSE(TextModified);
  EXPECT_FALSE(CuemendForm->Memo1->CanUndo());
  EXPECT_GE((unsigned)CuemendForm->Memo1->MaxLength(), 0x7FFFFFFEu) << "no 32 K limit";
}

TEST_F(ProgramStart, TypingSetsModifiedAndTheLineCopyFollows) {
  HWND memo = CuemendForm->Memo1->Handle();
  Type(memo, L"\u0410\u0431");  // "Аб"
  PostMessageW(memo, WM_CHAR, L'\r', 1);
  Type(memo, L"x\u4E2D");  // a character outside the code page becomes '?'
  EXPECT_TRUE(TextModified);
  BeginTextWork();
  EndTextWork();
  ASSERT_EQ(TextWork.TextLines.size(), 2u);
  EXPECT_EQ(TextWork.TextLines[0], "\xC0\xE1");
  EXPECT_EQ(TextWork.TextLines[1], "x?");
  EXPECT_EQ(TextLinesCount(), 2);
  EXPECT_EQ(CuemendForm->TextLen(), 6);
  EXPECT_EQ(CuemendForm->LineCount(), 2);
}

TEST_F(ProgramStart, TheLineCopyIsFrozenInsideABracket) {
  CuemendForm->Memo1->SetText("a\r\nb\r\n");
  BeginTextWork();
  EXPECT_EQ(TextLinesCount(), 2);
  EXPECT_TRUE(TextWork.TextLinesTrailEmpty);
  CuemendForm->Memo1->SetText("c");
  BeginTextWork();  // inner: reads the old copy
  EXPECT_EQ(TextWork.TextLines[0], "a");
  EndTextWork();
  EndTextWork();
  EndTextWork();  // one too many: the depth stays at 0
  EXPECT_EQ(TextWork.TextWorkDepth, 0);
  BeginTextWork();
  EXPECT_EQ(TextWork.TextLines[0], "c");
  EXPECT_EQ(TextLinesCount(), 1);
  EndTextWork();
}

TEST_F(ProgramStart, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  auto keep = CuemendForm->Memo1->OnChange;
  CuemendForm->Memo1->OnChange = [](TObject*) { throw std::runtime_error("Сбой в обработчике"); };
  Seam.Answer(mrOk);
  Type(CuemendForm->Memo1->Handle(), L"a");
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].Text, "Сбой в обработчике");
  EXPECT_EQ(msgs[0].DlgType, mtError);
  EXPECT_EQ(msgs[0].Buttons, (unsigned)mbOK);
  CuemendForm->Memo1->OnChange = keep;
  Type(CuemendForm->Memo1->Handle(), L"b");
  EXPECT_EQ(CuemendForm->Memo1->Text(), "ab");
  EXPECT_TRUE(TextModified);
}

// A handler that threw has handled its key: the edit control never acts on it.
TEST_F(ProgramStart, AKeyWhoseHandlerThrowsDoesNothing) {
  HWND memo = CuemendForm->Memo1->Handle();
  auto keepPress = CuemendForm->Memo1->OnKeyPress;
  auto keepDown = CuemendForm->Memo1->OnKeyDown;
  CuemendForm->Memo1->OnKeyPress = [](TObject*, char&) { throw std::runtime_error("Сбой клавиши"); };
  CuemendForm->Memo1->OnKeyDown = [](TObject*, uint16_t&, TShiftState) {
    throw std::runtime_error("Сбой клавиши");
  };
  CuemendForm->Memo1->SetText("ab");
  CuemendForm->Memo1->Select(0, 0);
  const struct {
    UINT Msg;
    WPARAM W;
  } Keys[] = {{WM_CHAR, 'x'}, {WM_KEYDOWN, VK_DELETE}};
  for (const auto& k : Keys) {
    Seam.Answer(mrOk);
    SendMessageW(memo, k.Msg, k.W, 1);
    EXPECT_EQ(CuemendForm->Memo1->Text(), "ab") << k.Msg;
  }
  CuemendForm->Memo1->OnKeyPress = keepPress;
  CuemendForm->Memo1->OnKeyDown = keepDown;
  auto msgs = Seam.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].Text, "Сбой клавиши");
  EXPECT_EQ(msgs[1].Text, "Сбой клавиши");
}

TEST_F(ProgramStart, ExitFromTheFileMenuClosesTheProgram) {
  CuemendForm->N7->Click();
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_TRUE(Application.Terminated);
  EXPECT_TRUE(TextWork.TextLines.empty());
}

TEST_F(ProgramStart, EndSessionClosesOnlyWhenTheSessionReallyEnds) {
  SendMessageW(CuemendForm->Handle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(CuemendForm->Closed());
  SendMessageW(CuemendForm->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(CuemendForm->Closed());
}

// While the save question of a close waits for its answer, Windows must not
// be told the session may end.
TEST_F(ProgramStart, LogOffWhileTheCloseQuestionIsOnScreenIsRefused) {
  CuemendForm->Memo1->SetText("words");
  HWND h = CuemendForm->Handle();
  LRESULT during = -1;
  Seam.WhileAsked = [&](const TAsked&) {
    if (during == -1) during = SendMessageW(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  };
  Seam.Answer(mrCancel);
  SendMessageW(h, WM_CLOSE, 0, 0);
  Seam.WhileAsked = nullptr;
  EXPECT_EQ(during, FALSE);
  EXPECT_FALSE(CuemendForm->Closed());
  ASSERT_EQ(Seam.Messages().size(), 1u) << "no second question";
  EXPECT_EQ(CuemendForm->Memo1->Text(), "words");
}

// A click on "Файл" and Esc leave the bar highlighted: the platform's menu
// loop runs until the bar is left. A close that arrives then (the taskbar's
// Close) still ends the program's loop, not only the window's close handler.
static bool gInMenuLoop = false, gClosedInMenuLoop = false;
static int gRescued = 0;  // 1: the bar had to be left by force, 2: the loop had to be quit
static LRESULT CALLBACK NoteMenuLoop(int Code, WPARAM W, LPARAM L) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(L);
  if (Code == HC_ACTION && c->message == WM_ENTERMENULOOP) gInMenuLoop = true;
  if (Code == HC_ACTION && c->message == WM_EXITMENULOOP) gInMenuLoop = false;
  return CallNextHookEx(nullptr, Code, W, L);
}
static LRESULT CALLBACK NoteCloseTaken(int Code, WPARAM W, LPARAM L) {
  auto* m = reinterpret_cast<MSG*>(L);
  if (Code == HC_ACTION && W == PM_REMOVE && m->message == WM_CLOSE) gClosedInMenuLoop = gInMenuLoop;
  return CallNextHookEx(nullptr, Code, W, L);
}
static void CALLBACK LeaveMenuByForce(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  if (gInMenuLoop) {
    gRescued |= 1;
    EndMenu();
  }
}
static void CALLBACK QuitByForce(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  gRescued |= 2;
  PostQuitMessage(0);
}

TEST_F(ProgramStart, ACloseWhileTheMenuBarIsInKeyboardModeEndsTheProgram) {
  HWND h = CuemendForm->Handle();
  gInMenuLoop = gClosedInMenuLoop = false;
  gRescued = 0;
  HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROC, NoteMenuLoop, nullptr, GetCurrentThreadId());
  HHOOK got = SetWindowsHookExW(WH_GETMESSAGE, NoteCloseTaken, nullptr, GetCurrentThreadId());
  UINT_PTR t1 = SetTimer(nullptr, 0, 3000, LeaveMenuByForce), t2 = SetTimer(nullptr, 0, 6000, QuitByForce);
  PostMessageW(h, WM_SYSCOMMAND, SC_KEYMENU, 0);  // the bar in keyboard mode, no menu open
  PostMessageW(h, WM_CLOSE, 0, 0);
  Application.Run();
  KillTimer(nullptr, t1);
  KillTimer(nullptr, t2);
  UnhookWindowsHookEx(got);
  UnhookWindowsHookEx(sent);
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  EXPECT_TRUE(gClosedInMenuLoop) << "the close came while the bar was active";
  EXPECT_TRUE(CuemendForm->Closed());
  EXPECT_EQ(gRescued, 0) << "1: the bar stayed active after the close; 2: the program did not end";
  EXPECT_FALSE(gInMenuLoop);
}

// A clipboard viewer that joined before the editor.
static int gViewerDraws = 0;
static HWND gViewerNext = nullptr;
static LRESULT CALLBACK ViewerProc(HWND H, UINT M, WPARAM W, LPARAM L) {
  switch (M) {
    case WM_DRAWCLIPBOARD:
      ++gViewerDraws;
      if (gViewerNext) SendMessageW(gViewerNext, M, W, L);
      return 0;
    case WM_CHANGECBCHAIN:
      if ((HWND)W == gViewerNext)
        gViewerNext = (HWND)L;
      else if (gViewerNext)
        SendMessageW(gViewerNext, M, W, L);
      return 0;
  }
  return DefWindowProcW(H, M, W, L);
}

static void PutClipboardText(HWND Owner, const wchar_t* S) {
  ASSERT_TRUE(OpenClipboard(Owner));
  EmptyClipboard();
  size_t n = (wcslen(S) + 1) * sizeof(wchar_t);
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, n);
  memcpy(GlobalLock(g), S, n);
  GlobalUnlock(g);
  SetClipboardData(CF_UNICODETEXT, g);
  CloseClipboard();
}

TEST(ClipboardChain, AViewerJoinedBeforeTheEditorStillGetsNoticesAfterItExits) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TestClipViewer";
  RegisterClassW(&wc);
  HWND viewer = CreateWindowW(L"TestClipViewer", L"viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  gViewerNext = SetClipboardViewer(viewer);
  EditorTest::Pump();
  {
    TScriptSeam seam;
    CreateProgramWindows();
    EditorTest::Pump();
    gViewerDraws = 0;
    PutClipboardText(viewer, L"one");
    EditorTest::Pump();
    EXPECT_GE(gViewerDraws, 1) << "the editor passes the notice on";
    CuemendForm->Close();
    EditorTest::Pump();
    DestroyProgramWindows();
    EditorTest::Pump();
  }
  gViewerDraws = 0;
  PutClipboardText(viewer, L"two");
  EditorTest::Pump();
  EXPECT_GE(gViewerDraws, 1) << "the chain is whole after the editor left it";
  ChangeClipboardChain(viewer, gViewerNext);
  DestroyWindow(viewer);
}

TEST(ProgramExe, StartsWithItsCaptionAndExitsOnClose) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self);
  dir.resize(dir.find_last_of(L'\\') + 1);
  std::wstring cmd = L"\"" + dir + L"Cuemend.exe\"";
  STARTUPINFOW si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  HWND main = nullptr;
  // A minute: the 32-bit build may run emulated, ten times slower to start.
  for (int i = 0; i < 1200 && !(main && IsWindowVisible(main)); ++i) {
    Sleep(50);
    main = FindWindowW(L"CuemendVclWindow", ToWide("Редактор субтитров srt").c_str());
  }
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(IsWindowVisible(main));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST(ProgramScale, DesignedGeometryFollowsTheScreenDensity) {
  for (int ppi : {96, 120, 144}) {
    Screen.SetPixelsPerInch(ppi);
    {
      TScriptSeam seam;
      CreateProgramWindows();
      EditorTest::Pump();
      EXPECT_GE(CuemendForm->StatusBar1->PanelWidth(0), MulDiv(110, ppi, 120)) << ppi;
      EXPECT_EQ(CuemendForm->StatusBar1->PanelWidth(3), MulDiv(200, ppi, 120)) << ppi;
      // The go-to window widens where its position texts need the room
      // (their fit is measured by the caption-room tests).
      EXPECT_GE(GoForm->ClientWidth(), MulDiv(712, ppi, 120)) << ppi;
      EXPECT_EQ(GoForm->ClientHeight(), MulDiv(134, ppi, 120)) << ppi;
      // The About box widens only where its letter row, kept at its pixel
      // size, needs the room.
      std::vector<TImage*> Row = CuemendAbtFrm->Letters();
      int RowWidth = Row.back()->Left() + Row.back()->Width() - Row[0]->Left();
      EXPECT_EQ(CuemendAbtFrm->ClientWidth(),
                std::max(MulDiv(433, ppi, 120), 2 * MulDiv(138, ppi, 120) + RowWidth))
          << ppi;
      TextModified = false;
      CuemendForm->Close();
      EditorTest::Pump();
      DestroyProgramWindows();
    }
  }
  Screen.SetPixelsPerInch(0);
}

namespace {

// The leftmost and rightmost columns of the status bar's part R holding a
// pixel of text (neither the face nor the frame's colours), as painted.
void PartInk(HWND Bar, const RECT& R, int& Left, int& Right) {
  RedrawWindow(Bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const COLORREF Face = GetSysColor(COLOR_BTNFACE), Light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 Shadow = GetSysColor(COLOR_BTNSHADOW);
  HDC dc = GetDC(Bar);
  Left = Right = -1;
  for (int x = R.left + 2; x < R.right - 2; ++x)
    for (int y = R.top + 2; y < R.bottom - 2; ++y) {
      COLORREF c = GetPixel(dc, x, y);
      if (c == Face || c == Light || c == Shadow) continue;
      if (Left < 0) Left = x;
      Right = x;
      break;
    }
  ReleaseDC(Bar, dc);
}

}  // namespace

// Each text panel shows its longest text whole: the painted ink of the text
// is as wide as the text measured with the bar's own font.
TEST(StatusBar, EachPanelShowsItsLongestTextWholeAtThreeDensities) {
  const std::string Longest[] = {"9999999/99999", "Блок №: 99999", "Время: 99:59:59"};
  AtDensities({96, 120, 144}, [&](int ppi) {
    TStatusBar* B = CuemendForm->StatusBar1.get();
    for (int i = 0; i < 3; ++i) B->SetPanelText(i, Longest[i]);
    EditorTest::Pump();
    HDC dc = GetDC(B->Handle());
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(B->Handle(), WM_GETFONT, 0, 0));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::to_string(ppi) + " dpi: \"" + Longest[i] + "\"");
      std::wstring w = ToWide(Longest[i]);
      SIZE sz = {};
      GetTextExtentPoint32W(dc, w.c_str(), (int)w.size(), &sz);
      RECT r = {};
      SendMessageW(B->Handle(), SB_GETRECT, i, (LPARAM)&r);
      int left, right;
      PartInk(B->Handle(), r, left, right);
      EXPECT_GE(left, 0);
      // The first letter's and the last digit's side bearings take a pixel each.
      EXPECT_GE(right - left + 1, sz.cx - 2);
      EXPECT_LT(right, r.right - 2) << "the text reaches the panel's edge";
    }
    SelectObject(dc, old);
    ReleaseDC(B->Handle(), dc);
  });
}

namespace {

// The colour of the icon's pixel at X, Y (0xRRGGBB).
unsigned IconPixel(HICON Icon, int X, int Y) {
  ICONINFO ii = {};
  if (!GetIconInfo(Icon, &ii)) return 0xFFFFFFFF;
  BITMAP bm = {};
  GetObjectW(ii.hbmColor, sizeof bm, &bm);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<uint32_t> px(bm.bmWidth * bm.bmHeight);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, ii.hbmColor, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  return px[Y * bm.bmWidth + X] & 0xFFFFFF;
}

}  // namespace

// Both programs carry their icon as the first of the file (the file types'
// "DefaultIcon" is the program path with ",0"); the windows and the message
// boxes show it.
TEST_F(ProgramStart, ProgramsCarryTheirIconAndTheWindowsShowIt) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self);
  dir.resize(dir.rfind(L'\\') + 1);
  for (const wchar_t* exe : {L"Cuemend.exe", L"Uninstall.exe"}) {
    std::wstring path = dir + exe;
    EXPECT_GE(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u) << FromWide(exe, wcslen(exe));
    HICON big = nullptr, sm = nullptr;
    ExtractIconExW(path.c_str(), 0, &big, &sm, 1);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(IconPixel(big, 16, 10), 0x3C6EB4u) << "the picture of the subtitle screen";
    DestroyIcon(big);
    DestroyIcon(sm);
  }
  HICON mine = ProgramIcon(false), mineSmall = ProgramIcon(true);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(mineSmall, nullptr);
  HWND mainWnd = CuemendForm->Handle();
  EXPECT_EQ((HICON)GetClassLongPtrW(mainWnd, GCLP_HICON), mine);
  EXPECT_EQ((HICON)SendMessageW(mainWnd, WM_GETICON, ICON_BIG, 0), mine);
  EXPECT_EQ((HICON)SendMessageW(mainWnd, WM_GETICON, ICON_SMALL, 0), mineSmall);
  EXPECT_EQ((HICON)SendMessageW(CuemendAbtFrm->Handle(), WM_GETICON, ICON_SMALL, 0), mineSmall);
  // The icon of the message box once it is up, then the box closed.
  HICON BoxIcon = nullptr;
  WhileModal(
      [&] {
        HWND box = GetActiveWindow();
        BoxIcon = (HICON)SendMessageW(box, WM_GETICON, ICON_SMALL, 0);
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      },
      NewWindowHasFocus());
  TWin32Seam().MessageDlg("Проверка", mtWarning, mbOKButton, 0);
  EXPECT_EQ(BoxIcon, mineSmall);
}
