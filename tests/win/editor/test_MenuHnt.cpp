/*
 * Tests the menu hint window: a WM_MENUSELECT sent to the main window for an item with a hint
 * shows it after the show pause, below and right of the cursor, and hides it when the hide pause
 * ends. The fixture replaces the form's hint window with one made while HintPause is short, and
 * TearDown restores both globals. Wait pumps messages in real time so the hint's timers fire. The
 * tests cover hiding at once, a pause restarted by a move to another item, submenu items found by
 * position, hints switched off, and a hint taken from the item's action.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "HintWnd.h"
#include "MenuHnt.h"

// The menu hint with short pauses, so that the timers can be waited for.
class MenuHint : public EditorTest {
 public:
  // Milliseconds; the waits below allow the timers 50 to 150 ms of lateness past these.
  static const int kPause = 200, kHidePause = 500;
  void SetUp() override {
    EditorTest::SetUp();
    FSavedPause = HintPause;
    FSavedHidePause = HintHidePause;
    HintPause = kPause;  // the show delay is taken when the window is made
    // The form owns the old window; it is deleted before its pointer is replaced.
    delete CuemendForm->FMenuHint;
    CuemendForm->FMenuHint = new TMenuItemHint(CuemendForm);
    HintPause = FSavedPause;     // later changes do not count
    HintHidePause = kHidePause;  // taken at the first show
  }
  void TearDown() override {
    HintPause = FSavedPause;
    HintHidePause = FSavedHidePause;
    EditorTest::TearDown();
  }
  // Handles messages, timers included, for Ms milliseconds of real time.
  static void Wait(int Ms) {
    DWORD end = GetTickCount() + Ms;
    for (;;) {
      Pump();
      // Unsigned subtraction then a cast to int keeps the time left right across a tick count
      // wraparound.
      int left = (int)(end - GetTickCount());
      if (left <= 0) break;
      // With no handles this sleeps until a message arrives or the time left runs out, so WM_TIMER
      // wakes it and the loop pumps again.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
    }
    Pump();
  }
  static void SelectCommand(TMenuItem* Item, UINT Flags = MF_STRING) {
    // Low word: the item's command; high word: flags; lParam: the menu that holds the item.
    SendMessageW(CuemendForm->Handle(), WM_MENUSELECT, MAKEWPARAM(Item->Command(), Flags),
                 (LPARAM)Item->Parent->SubMenu());
  }
  // Flags 0xFFFF with no menu is how Windows tells that the menu closed.
  static void MenuClosed() { SendMessageW(CuemendForm->Handle(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); }
  static bool Shown() { return IsWindowVisible(CuemendForm->FMenuHint->Handle()) != 0; }
  static std::string ShownText() { return CuemendForm->FMenuHint->Text(); }

 private:
  int FSavedPause = 0, FSavedHidePause = 0;
};

TEST_F(MenuHint, ShowsExactTextBelowRightOfCursorAfterPauseForWholeHidePause) {
  POINT p;
  GetCursorPos(&p);
  SelectCommand(CuemendForm->N59);
  Wait(kPause / 2);
  EXPECT_FALSE(Shown());
  // 350 ms after the selection in all, well past the 200 ms pause.
  Wait(kPause / 2 + 150);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), "Сохранёный файл не станет текущим открытым");
  TMenuItemHint* h = CuemendForm->FMenuHint;
  SIZE sz = h->TextExtent("Сохранёный файл не станет текущим открытым");
  // 16 pixels right of and below the cursor; the size adds 6 and 4 pixels to the text's extent.
  EXPECT_EQ(h->Left(), p.x + 16);
  EXPECT_EQ(h->Top(), p.y + 16);
  EXPECT_EQ(h->Width(), sz.cx + 6);
  EXPECT_EQ(h->Height(), sz.cy + 4);
  // Owned by the main window, not a child of it.
  EXPECT_EQ(GetWindow(h->Handle(), GW_OWNER), CuemendForm->Handle());
  EXPECT_FALSE(GetWindowLongW(h->Handle(), GWL_STYLE) & WS_CHILD);
  Wait(kHidePause - 300);  // 200 ms before the hide pause ends
  EXPECT_TRUE(Shown());
  Wait(300);
  EXPECT_FALSE(Shown());
}

TEST_F(MenuHint, ItemWithoutHintOrClosedMenuHidesAtOnceAndNothingShowsLater) {
  struct Case {
    const char* Name;
    std::function<void()> Select;
  } cases[] = {
      {"item without hint", [] { SelectCommand(CuemendForm->N4); }},
      {"menu closed", [] { MenuClosed(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SelectCommand(CuemendForm->N59);
    Wait(kPause + 150);
    ASSERT_TRUE(Shown());
    c.Select();
    EXPECT_FALSE(Shown());
    // A hint pending before the hide must not show once its pause would have ended.
    Wait(kPause + 50);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(MenuHint, AnotherItemBeforePauseShowsOnlyItsHintAPauseAfterTheMove) {
  SelectCommand(CuemendForm->N59);
  Wait(kPause / 2);
  SelectCommand(CuemendForm->N15);
  // 250 ms after the first selection but only 150 ms after the move.
  Wait(kPause / 2 + 50);  // past the first item's pause
  EXPECT_FALSE(Shown());
  Wait(kPause / 2 + 100);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), "Блокирует возможность изменять текст с клавиатуры");
}

TEST_F(MenuHint, SubmenuItemIsFoundByItsPositionInTheMessageMenu) {
  HMENU bar = CuemendForm->MainMenu1->Handle();
  int pos = -1;
  for (int i = 0; i < GetMenuItemCount(bar); ++i)
    if (GetSubMenu(bar, i) == CuemendForm->N8->SubMenu()) pos = i;
  ASSERT_GE(pos, 0);
  CuemendForm->N8->Hint = "Текст: подсказка";
  // With MF_POPUP the low word is the submenu's position in the bar, not a command.
  SendMessageW(CuemendForm->Handle(), WM_MENUSELECT, MAKEWPARAM(pos, MF_POPUP), (LPARAM)bar);
  Wait(kPause + 150);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), "Текст: подсказка");
}

TEST_F(MenuHint, MainWindowHintsOffShowNothing) {
  CuemendForm->SetShowHints(false);
  SelectCommand(CuemendForm->N59);
  // 300 ms, past the pause, yet nothing shows.
  Wait(kPause + 100);
  EXPECT_FALSE(Shown());
  // Switched on again, the next selection shows.
  CuemendForm->SetShowHints(true);
  SelectCommand(CuemendForm->N59);
  Wait(kPause + 150);
  EXPECT_TRUE(Shown());
}

TEST_F(MenuHint, AnItemBoundToAnActionShowsTheActionsHint) {
  // The Settings menu and its message window submenu open as the pointer reaches them.
  SendMessageW(CuemendForm->Handle(), WM_INITMENUPOPUP, (WPARAM)CuemendForm->N9->SubMenu(), 0);
  SendMessageW(CuemendForm->Handle(), WM_INITMENUPOPUP, (WPARAM)CuemendForm->N46->SubMenu(), 0);
  const char* const Hints[5] = {"Выводить сообщения в окно под текстом",
                                "Выводить сообщения в окно над текстом",
                                "Выводить сообщения под панелью операций",
                                "Выводить сообщения в системном окне", "Не выводить сообщения"};
  for (int i = 0; i < 5; ++i) {
    TMenuItem* Item = CuemendForm->N46->Items[i];
    SCOPED_TRACE(Item->CaptionText());
    // Each item has an action and no hint of its own, so the shown text can only come from the
    // action.
    ASSERT_TRUE(Item->Action);
    EXPECT_EQ(Item->Hint, "");
    SelectCommand(Item);
    Wait(kPause + 150);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ShownText(), Hints[i]);
  }
  // The item's own hint comes first.
  CuemendForm->N46->Items[0]->Hint = "Своя подсказка";
  SelectCommand(CuemendForm->N46->Items[0]);
  Wait(kPause + 150);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), "Своя подсказка");
}
