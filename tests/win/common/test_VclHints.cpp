// Tooltips take the control's hint, pass the application's hint handler and
// stay silent while the form's hints are off.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "StdCtrls.h"
#include "Wide.h"

// Looks through the top-level tooltip windows and keeps the last one the form owns; null if there
// is none.
static HWND FindTooltip(HWND Owner) {
  HWND found = nullptr, h = nullptr;
  while ((h = FindWindowExW(nullptr, h, TOOLTIPS_CLASSW, nullptr)))
    if (GetWindow(h, GW_OWNER) == Owner) found = h;
  return found;
}

// Sends the form the tooltip's request for text, with the control's handle as the id, as the
// tooltip itself would before showing.
static std::string AskTip(TForm& F, HWND Tip, TWinControl& C, COLORREF* Bk) {
  NMTTDISPINFOW di = {};
  di.hdr.hwndFrom = Tip;
  di.hdr.idFrom = (UINT_PTR)C.Handle();
  di.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(F.Handle(), WM_NOTIFY, 0, (LPARAM)&di);
  // The colour is read after the request, so it is the one set while answering it.
  if (Bk) *Bk = (COLORREF)SendMessageW(Tip, TTM_GETTIPBKCOLOR, 0, 0);
  // "<null>" tells a missing text pointer apart from an empty text.
  return di.lpszText ? FromWide(di.lpszText, wcslen(di.lpszText)) : "<null>";
}

TEST(VclHints, TooltipShowsTheHintThroughTheApplicationHandler) {
  TForm form("Подсказки", 200, 100);
  TButton b(&form, "Кнопка", 8, 8, 80, 24);
  b.Hint = "Искать дальше";
  TButton other(&form, "Другая", 8, 40, 80, 24);
  other.Hint = "Обычная";
  Application.OnShowHint = [&](std::string& S, bool&, TApplication::THintInfo& I) {
    // Only the first button's hint is recoloured, so the other must keep the default clInfoBk.
    if (I.HintControl == &b) I.HintColor = 0x00EEA0FF;
  };
  form.Show();
  HWND tip = FindTooltip(form.Handle());
  ASSERT_NE(tip, nullptr);
  COLORREF bk = 0;
  EXPECT_EQ(AskTip(form, tip, b, &bk), "Искать дальше");
  EXPECT_EQ(bk, (COLORREF)0x00EEA0FF);
  EXPECT_EQ(AskTip(form, tip, other, &bk), "Обычная");
  EXPECT_EQ(bk, ColorToRGB(clInfoBk));
  form.SetShowHint(false);
  // With the form's hints off, the request gets empty text, not the hint.
  EXPECT_EQ(AskTip(form, tip, b, nullptr), "");
  Application.OnShowHint = nullptr;
  form.Hide();
}
