/*
 * Drives the editor's settings menu, toolbar button and shortcut keys through real window
 * messages. It checks that the operations panel toggle, the message-window mode and the search and
 * repeat items stay in step. TipOf asks the toolbar for a button's tooltip the way the tooltip
 * control would, and each test then reads the form's controls and the boxes the fixture records.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "EditorFixture.h"

using SettingsMenu = EditorTest;

// Sends TTN_GETDISPINFOW to the toolbar's parent with the button's command id, as the tooltip does
// when it needs text, and reads the tip's background colour into Bk. The wide reply is narrowed to
// one byte per character: codes below 0x80 pass through, 0x410 to 0x44F move down so that 0x410
// becomes 0xC0 and 0x411 becomes 0xC1, and anything else becomes '?'.
static std::string TipOf(TToolButton* B, COLORREF* Bk) {
  HWND bar = CuemendForm->ToolBar1->Handle();
  HWND tip = (HWND)SendMessageW(bar, TB_GETTOOLTIPS, 0, 0);
  NMTTDISPINFOW di = {};
  di.hdr.hwndFrom = tip;
  di.hdr.idFrom = B->Command();
  di.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(GetParent(bar), WM_NOTIFY, 0, (LPARAM)&di);
  *Bk = (COLORREF)SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0);
  // A handler that sets no text gives an empty string.
  std::wstring w = di.lpszText ? di.lpszText : L"";
  std::string s;
  for (wchar_t c : w) s += (char)(c < 0x80 ? c : (c >= 0x410 && c <= 0x44F ? c - 0x410 + 0xC0 : '?'));
  return s;
}

TEST_F(SettingsMenu, OperationsPanelButtonMenuAndF9AgreeAndTheHiddenHintIsColoured) {
  ASSERT_TRUE(CuemendForm->Panel1->Visible());
  EXPECT_TRUE(CuemendForm->N21->Checked);
  EXPECT_EQ(CuemendForm->ToolButton2->ImageIndex(), 15);
  COLORREF bk = 0;
  EXPECT_EQ(TipOf(CuemendForm->ToolButton2, &bk), "Панель операций: включена");
  EXPECT_EQ(bk, ColorToRGB(clInfoBk));

  // One click must flip every view of the state together: panel visibility, the N21 check mark,
  // the button image, and the tip text with its background.
  CuemendForm->ToolButton2->Click();
  EXPECT_FALSE(CuemendForm->Panel1->Visible());
  EXPECT_FALSE(CuemendForm->N21->Checked);
  EXPECT_EQ(CuemendForm->ToolButton2->ImageIndex(), 16);
  EXPECT_EQ(TipOf(CuemendForm->ToolButton2, &bk), "Панель операций: отключена");
  EXPECT_EQ(bk, (COLORREF)0x00EEA0FF);

  // F9 through the loop's shortcut dispatch.
  MSG m = {CuemendForm->Memo1->Handle(), WM_KEYDOWN, VK_F9, 0};
  // The key goes through Application.HandleMessage rather than straight to the memo, so the loop's
  // shortcut lookup finds F9 and undoes what the click did.
  Application.HandleMessage(m);
  EXPECT_TRUE(CuemendForm->Panel1->Visible());
  EXPECT_TRUE(CuemendForm->N21->Checked);
  EXPECT_EQ(CuemendForm->ToolButton2->ImageIndex(), 15);
}

TEST_F(SettingsMenu, MessageWindowItemsSwitchTheMode) {
  // WM_INITMENUPOPUP lets the form fill and refresh the submenu before its items are counted.
  SendMessageW(CuemendForm->Handle(), WM_INITMENUPOPUP, (WPARAM)CuemendForm->N46->SubMenu(), 0);
  ASSERT_EQ(CuemendForm->N46->Items.size(), 7u);
  EXPECT_EQ(CuemendForm->N46->Items[0]->CaptionText(), "Снизу");
  EXPECT_EQ(CuemendForm->N46->Items[4]->CaptionText(), "Отключить");
  EXPECT_EQ(CuemendForm->N46->Items[5]->CaptionText(), "-");
  EXPECT_EQ(CuemendForm->N46->Items[6]->CaptionText(), "Настроить вид");
  EXPECT_TRUE(CuemendForm->N46->Items[3]->IsChecked()) << "the message box by default";
  CuemendForm->N46->Items[0]->Click();
  EXPECT_EQ(CuemendForm->FMessWinMode, 0);
  EXPECT_TRUE(CuemendForm->N46->Items[0]->IsChecked());
  EXPECT_FALSE(CuemendForm->N46->Items[3]->IsChecked());
  // In mode 0 the message goes to Panel4, so the fixture records no box.
  CuemendForm->ShowMess("Готово", mtInformation, false);
  EXPECT_EQ(Seam.Messages().size(), 0u) << "shown in the pane, not in a box";
  EXPECT_TRUE(CuemendForm->Panel4->Visible());
}

TEST_F(SettingsMenu, F7SearchesFromTheStartAndTheRepeatItemFollowsTheMessage) {
  CuemendForm->SetOpPanelVisible(false);
  CuemendForm->Memo1->SetText("1\r\n00:00:01,000 --> 00:00:00,500\r\nA\r\n");
  Seam.Answer(mrOk);
  MSG m = {CuemendForm->Memo1->Handle(), WM_KEYDOWN, VK_F7, 0};
  Application.HandleMessage(m);
  EXPECT_TRUE(CuemendForm->Panel1->Visible());
  EXPECT_TRUE(CuemendForm->GroupBox3->Visible());
  ASSERT_EQ(Seam.Messages().size(), 1u);
  EXPECT_EQ(Seam.Messages()[0].Text.rfind("Ошибка! Строка 2 Блок №1. ", 0), 0u) << Seam.Messages()[0].Text;

  // Once the box has closed, the N53 repeat item is enabled, and clicking it shows the last
  // message again with a prefix.
  SendMessageW(CuemendForm->Handle(), WM_INITMENUPOPUP, (WPARAM)CuemendForm->N26->SubMenu(), 0);
  EXPECT_EQ(CuemendForm->N53->Caption, "Повторить сообщение");
  EXPECT_TRUE(CuemendForm->N53->IsEnabled()) << "a message box is never on screen afterwards";
  Seam.Answer(mrOk);
  CuemendForm->N53->Click();
  ASSERT_EQ(Seam.Messages().size(), 2u);
  EXPECT_EQ(Seam.Messages()[1].Text.rfind("Повтор сообщения от ", 0), 0u) << Seam.Messages()[1].Text;

  // With no text, the search and normalisation items are disabled the next time the menu opens.
  CuemendForm->Memo1->SetText("");
  SendMessageW(CuemendForm->Handle(), WM_INITMENUPOPUP, (WPARAM)CuemendForm->N26->SubMenu(), 0);
  EXPECT_FALSE(CuemendForm->N43->IsEnabled()) << "nothing to search";
  EXPECT_FALSE(CuemendForm->N42->IsEnabled());
}
