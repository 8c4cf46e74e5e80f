// The main window's menu bar, pop-up menus and tool bar item by item: what
// each shows, its states, what it runs and the images of the tool buttons.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "EditorFixture.h"

using MenuLayout = EditorTest;

namespace {

// One line per item, indented by depth: name, caption, shortcut, hint, then
// its states and what a click runs (the action, or its own handler).
void DumpItems(const TMenuItem& Parent, int Depth, std::string& Out) {
  for (const TMenuItem* I : Parent.Items) {
    std::string L(2 * Depth, ' ');
    L += I->Name + " |" + I->CaptionText() + "|" + ShortCutToText(I->ShortCutKey()) + "|" + I->HintText() +
         "|";
    if (I->Caption == "-") L += " sep";
    if (!I->IsEnabled()) L += " disabled";
    if (I->IsChecked()) L += " checked";
    if (!I->Visible || (I->Action && !I->Action->Visible)) L += " hidden";
    if (I->RadioItem) L += " radio";
    if (I->Action) L += " action=" + I->Action->Name + (I->Action->OnExecute ? "" : "(none)");
    if (I->OnClick) L += " onclick";
    Out += L + "\n";
    DumpItems(*I, Depth + 1, Out);
  }
}

// The menus as Windows holds them: text, type, state, and the item a
// command number leads back to.
void DumpHandles(HMENU H, TMenuItem& Root, int Depth, std::string& Out) {
  for (int P = 0, N = GetMenuItemCount(H); P < N; ++P) {
    wchar_t Text[256] = {};
    MENUITEMINFOW Mi = {sizeof(Mi)};
    Mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    Mi.dwTypeData = Text;
    Mi.cch = 255;
    GetMenuItemInfoW(H, P, TRUE, &Mi);
    std::string L(2 * Depth, ' ');
    if (Mi.fType & MFT_SEPARATOR) {
      Out += L + "----\n";
      continue;
    }
    std::string Shown = FromWide(Text, wcslen(Text));
    size_t Tab = Shown.find('\t');
    if (Tab != std::string::npos) Shown.replace(Tab, 1, "\\t");
    L += "[" + Shown + "]";
    if (Mi.fType & MFT_RADIOCHECK) L += " radio";
    if (Mi.fState & MFS_GRAYED) L += " grayed";
    if (Mi.fState & MFS_CHECKED) L += " checked";
    if (Mi.hSubMenu) {
      TMenuItem* Owner = Root.FindSubMenu(Mi.hSubMenu);
      L += " sub=" + (Owner ? Owner->Name : std::string("?"));
    } else {
      TMenuItem* Item = Root.FindCommand(Mi.wID);
      L += " cmd=" + (Item ? Item->Name : std::string("?"));
    }
    Out += L + "\n";
    if (Mi.hSubMenu) DumpHandles(Mi.hSubMenu, Root, Depth + 1, Out);
  }
}

// The bar's buttons in their order on screen, separators included; the
// command number counted from the first button's.
std::string DumpToolBar(TToolBar& Bar) {
  std::string Out;
  HWND H = Bar.Handle();
  int First = -1;
  for (int P = 0, N = (int)SendMessageW(H, TB_BUTTONCOUNT, 0, 0); P < N; ++P) {
    TBBUTTON Tb = {};
    SendMessageW(H, TB_GETBUTTON, P, (LPARAM)&Tb);
    if (Tb.fsStyle & BTNS_SEP) {
      Out += "----\n";
      continue;
    }
    if (First < 0) First = Tb.idCommand;
    TToolButton* B = nullptr;
    for (auto& b : Bar.Buttons())
      if (b->Command() == Tb.idCommand) B = b.get();
    if (!B) {
      Out += "? cmd+" + std::to_string(Tb.idCommand - First) + "\n";
      continue;
    }
    std::string L = B->Name + " cmd+" + std::to_string(Tb.idCommand - First) + " |" + B->Caption + "|" +
                    B->Hint + "| image=" + std::to_string(B->ImageIndex()) +
                    " shown=" + std::to_string(Tb.iBitmap);
    L += " map={";
    for (auto& m : B->ImageMap) L += std::to_string(m.first) + ":" + std::to_string(m.second) + ",";
    L += "}";
    if (Tb.fsState & TBSTATE_HIDDEN) L += " hidden";
    if (!(Tb.fsState & TBSTATE_ENABLED)) L += " disabled";
    if (Tb.fsState & TBSTATE_CHECKED) L += " down";
    if (B->OnClick) L += " onclick";
    Out += L + "\n";
  }
  return Out;
}

}  // namespace

TEST_F(MenuLayout, MenuBarPopupMenusAndToolBarAtStart) {
  TCuemendForm* F = CuemendForm;
  std::string Bar;
  DumpItems(F->MainMenu1->Items, 0, Bar);
  EXPECT_EQ(Bar, R"(N1 |Файл||| onclick
  N2 |Открыть||| onclick
  N23 |Открыть файл||| hidden onclick
  N3 |-||| sep
  N4 |Сохранить||| onclick
  N5 |Сохранить как...||| onclick
  N59 |Сохранить как копию||Сохранёный файл не станет текущим открытым| onclick
  N24 |-||| sep
  N7 |Выход||| onclick
N26 |Правка||| onclick
  N27 |Отменить||| action=Action7
  N28 |-||| sep
  N29 |Вырезать||| action=Action8
  N30 |Копировать||| action=ActionCopy
  N31 |Вставить||| action=ActionPaste
  N32 |Удалить||| action=ActionDel
  N33 |-||| sep
  N34 |Найти|Ctrl+F|| action=ActionFind
  N35 |Найти далее|F3|| action=ActionFindNext
  N36 |Заменить|Ctrl+H|| action=ActionRepl
  N37 |-||| sep
  N38 |Перейти|Ctrl+G|| action=ActionGo
  N39 |-||| sep
  N40 |Выделить всё||| action=ActionSelAll
  N41 |-||| sep
  N42 |Нормализация||| onclick
  N43 |Поиск ошибок|F7|| onclick
  N44 |-||| sep
  N53 |Повтор сообщения||| onclick
  N47 |-||| sep
  N45 |Время и дата|F5|| onclick
N8 |Текст||| onclick
  N6 |Отчёт||| onclick
  N25 |-||| sep
  N10 |Отразить||| onclick
  N11 |-||| sep
  N13 |Запомнить текст||| onclick
  N12 |Восстановить запомненный текст||| onclick
  N14 |-||| sep
  N15 |Запретить ручной ввод||Блокирует возможность изменять текст с клавиатуры| onclick
N9 |Настройки||| onclick
  N17 |Шрифт||| onclick
  N18 |Программа||| onclick
  N19 |-||| sep
  N21 |Панель операций|F9|| checked onclick
  N46 |Окно сообщений||| onclick
    N46_1 |||| radio
    N46_2 |||| radio
    N46_3 |||| radio
    N46_4 |||| radio
    N46_5 |||| radio
    N46_6 |-||| sep
    N46_7 ||||
N22 |Помощь|||
  N16 |Справка|F1|| onclick
  N20 |-||| sep
  N60 |О программе...||| onclick
N61 |Сайты|||
  N62 |Сабы||Сайты субтитров|
    Site1 |Архив субтитров||https://subtitles.example.org/| onclick
    Site2 |Переводы субтитров||https://translations.example.org/| onclick
  N110 |-||| sep
  N111 |Другое||Разные полезные сайты|
    Site3 |Формат SubRip||https://srt-format.example.org/| onclick
    Site4 |Кодировки текста||https://encodings.example.org/| onclick
)");

  std::string Handles;
  DumpHandles(GetMenu(F->Handle()), F->MainMenu1->Items, 0, Handles);
  EXPECT_EQ(Handles, R"([Файл] sub=N1
  [Открыть] cmd=N2
  ----
  [Сохранить] cmd=N4
  [Сохранить как...] cmd=N5
  [Сохранить как копию] cmd=N59
  ----
  [Выход] cmd=N7
[Правка] sub=N26
  [Отменить] cmd=N27
  ----
  [Вырезать] cmd=N29
  [Копировать] cmd=N30
  [Вставить] cmd=N31
  [Удалить] cmd=N32
  ----
  [Найти\tCtrl+F] cmd=N34
  [Найти далее\tF3] cmd=N35
  [Заменить\tCtrl+H] cmd=N36
  ----
  [Перейти\tCtrl+G] cmd=N38
  ----
  [Выделить всё] cmd=N40
  ----
  [Нормализация] cmd=N42
  [Поиск ошибок\tF7] cmd=N43
  ----
  [Повтор сообщения] cmd=N53
  ----
  [Время и дата\tF5] cmd=N45
[Текст] sub=N8
  [Отчёт] cmd=N6
  ----
  [Отразить] cmd=N10
  ----
  [Запомнить текст] cmd=N13
  [Восстановить запомненный текст] cmd=N12
  ----
  [Запретить ручной ввод] cmd=N15
[Настройки] sub=N9
  [Шрифт] cmd=N17
  [Программа] cmd=N18
  ----
  [Панель операций\tF9] checked cmd=N21
  [Окно сообщений] sub=N46
    [] radio cmd=N46_1
    [] radio cmd=N46_2
    [] radio cmd=N46_3
    [] radio cmd=N46_4
    [] radio cmd=N46_5
    ----
    [] cmd=N46_7
[Помощь] sub=N22
  [Справка\tF1] cmd=N16
  ----
  [О программе...] cmd=N60
[Сайты] sub=N61
  [Сабы] sub=N62
    [Архив субтитров] cmd=Site1
    [Переводы субтитров] cmd=Site2
  ----
  [Другое] sub=N111
    [Формат SubRip] cmd=Site3
    [Кодировки текста] cmd=Site4
)");

  std::string Popups;
  DumpItems(F->PopupMenu1->Items, 0, Popups);
  Popups += "==\n";
  DumpItems(F->PopupMenu2->Items, 0, Popups);
  EXPECT_EQ(Popups, R"(MenuItem1 |Отменить||| action=Action7
MenuItem2 |-||| sep
MenuItem3 |Вырезать||| action=Action8
MenuItem4 |Копировать||| action=ActionCopy
MenuItem5 |Вставить||| action=ActionPaste
MenuItem6 |Удалить||| action=ActionDel
MenuItem7 |-||| sep
MenuItem8 |Выделить всё||| action=ActionSelAll
MenuItem9 |-||| sep
MenuItem10 |Вставить из файла||| onclick
MenuItem11 |Вставить из||| hidden onclick
==
N56 |Копировать в буфер||| onclick
N57 |-||| sep
N58 |Настроить вид||| action=Action6
)");

  EXPECT_EQ(DumpToolBar(*F->ToolBar1), R"(ToolButton10 cmd+0 ||Открыть| image=7 shown=7 map={} onclick
ToolButton11 cmd+1 ||Сохранить| image=8 shown=8 map={} onclick
----
ToolButton14 cmd+2 ||Найти| image=6 shown=12 map={6:12,7:12,} onclick
ToolButton15 cmd+3 ||Заменить| image=9 shown=13 map={9:13,10:13,} onclick
----
ToolButton2 cmd+4 ||Панель операций: включена| image=15 shown=15 map={15:15,16:16,} onclick
ToolButton3 cmd+5 ||| image=19 shown=11 map={18:5,19:11,} hidden onclick
ToolButton17 cmd+6 ||Перейти| image=12 shown=4 map={12:4,13:4,} onclick
)");
}

// Each submenu's states are set as it opens; the message window's items get
// their commands then.
TEST_F(MenuLayout, MenuBarOnceEveryMenuHasOpenedOverAText) {
  TCuemendForm* F = CuemendForm;
  // "Вставить" follows the clipboard: an empty one, whatever earlier tests left.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  F->Memo1->SetText(
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n");
  for (TMenuItem* Top : F->MainMenu1->Items.Items) {
    SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)Top->SubMenu(), 0);
    for (TMenuItem* Sub : Top->Items)
      if (Sub->SubMenu()) SendMessageW(F->Handle(), WM_INITMENUPOPUP, (WPARAM)Sub->SubMenu(), 0);
  }
  std::string Bar;
  DumpItems(F->MainMenu1->Items, 0, Bar);
  EXPECT_EQ(Bar, R"(N1 |Файл||| onclick
  N2 |Открыть||| onclick
  N23 |Открыть файл||| hidden onclick
  N3 |-||| sep
  N4 |Сохранить||| onclick
  N5 |Сохранить как...||| onclick
  N59 |Сохранить как копию||Сохранёный файл не станет текущим открытым| disabled onclick
  N24 |-||| sep
  N7 |Выход||| onclick
N26 |Правка||| onclick
  N27 |Отменить||| disabled action=Action7
  N28 |-||| sep
  N29 |Вырезать||| disabled action=Action8
  N30 |Копировать||| disabled action=ActionCopy
  N31 |Вставить||| disabled action=ActionPaste
  N32 |Удалить||| disabled action=ActionDel
  N33 |-||| sep
  N34 |Найти|Ctrl+F|| action=ActionFind
  N35 |Найти далее|F3|| action=ActionFindNext
  N36 |Заменить|Ctrl+H|| action=ActionRepl
  N37 |-||| sep
  N38 |Перейти|Ctrl+G|| action=ActionGo
  N39 |-||| sep
  N40 |Выделить всё||| action=ActionSelAll
  N41 |-||| sep
  N42 |Нормализация||| onclick
  N43 |Поиск ошибок|F7|| onclick
  N44 |-||| sep
  N53 |Повторить сообщение||| disabled onclick
  N47 |-||| sep
  N45 |Время и дата|F5|| onclick
N8 |Текст||| onclick
  N6 |Отчёт||| onclick
  N25 |-||| sep
  N10 |Отразить||| onclick
  N11 |-||| sep
  N13 |Запомнить текст||| onclick
  N12 |Восстановить запомненный текст||| disabled onclick
  N14 |-||| sep
  N15 |Запретить ручной ввод||Блокирует возможность изменять текст с клавиатуры| onclick
N9 |Настройки||| onclick
  N17 |Шрифт||| onclick
  N18 |Программа||| onclick
  N19 |-||| sep
  N21 |Панель операций|F9|| checked onclick
  N46 |Окно сообщений||| onclick
    N46_1 |Снизу||Выводить сообщения в окно под текстом| radio action=Action1
    N46_2 |Сверху||Выводить сообщения в окно над текстом| radio action=Action2
    N46_3 |Справа||Выводить сообщения под панелью операций| radio action=Action3
    N46_4 |Системное||Выводить сообщения в системном окне| checked radio action=Action4
    N46_5 |Отключить||Не выводить сообщения| radio action=Action5
    N46_6 |-||| sep
    N46_7 |Настроить вид||| action=Action6
N22 |Помощь|||
  N16 |Справка|F1|| onclick
  N20 |-||| sep
  N60 |О программе...||| onclick
N61 |Сайты|||
  N62 |Сабы||Сайты субтитров|
    Site1 |Архив субтитров||https://subtitles.example.org/| onclick
    Site2 |Переводы субтитров||https://translations.example.org/| onclick
  N110 |-||| sep
  N111 |Другое||Разные полезные сайты|
    Site3 |Формат SubRip||https://srt-format.example.org/| onclick
    Site4 |Кодировки текста||https://encodings.example.org/| onclick
)");
  std::string Handles;
  DumpHandles(GetMenu(F->Handle()), F->MainMenu1->Items, 0, Handles);
  EXPECT_EQ(Handles, R"([Файл] sub=N1
  [Открыть] cmd=N2
  ----
  [Сохранить] cmd=N4
  [Сохранить как...] cmd=N5
  [Сохранить как копию] grayed cmd=N59
  ----
  [Выход] cmd=N7
[Правка] sub=N26
  [Отменить] grayed cmd=N27
  ----
  [Вырезать] grayed cmd=N29
  [Копировать] grayed cmd=N30
  [Вставить] grayed cmd=N31
  [Удалить] grayed cmd=N32
  ----
  [Найти\tCtrl+F] cmd=N34
  [Найти далее\tF3] cmd=N35
  [Заменить\tCtrl+H] cmd=N36
  ----
  [Перейти\tCtrl+G] cmd=N38
  ----
  [Выделить всё] cmd=N40
  ----
  [Нормализация] cmd=N42
  [Поиск ошибок\tF7] cmd=N43
  ----
  [Повторить сообщение] grayed cmd=N53
  ----
  [Время и дата\tF5] cmd=N45
[Текст] sub=N8
  [Отчёт] cmd=N6
  ----
  [Отразить] cmd=N10
  ----
  [Запомнить текст] cmd=N13
  [Восстановить запомненный текст] grayed cmd=N12
  ----
  [Запретить ручной ввод] cmd=N15
[Настройки] sub=N9
  [Шрифт] cmd=N17
  [Программа] cmd=N18
  ----
  [Панель операций\tF9] checked cmd=N21
  [Окно сообщений] sub=N46
    [Снизу] radio cmd=N46_1
    [Сверху] radio cmd=N46_2
    [Справа] radio cmd=N46_3
    [Системное] radio checked cmd=N46_4
    [Отключить] radio cmd=N46_5
    ----
    [Настроить вид] cmd=N46_7
[Помощь] sub=N22
  [Справка\tF1] cmd=N16
  ----
  [О программе...] cmd=N60
[Сайты] sub=N61
  [Сабы] sub=N62
    [Архив субтитров] cmd=Site1
    [Переводы субтитров] cmd=Site2
  ----
  [Другое] sub=N111
    [Формат SubRip] cmd=Site3
    [Кодировки текста] cmd=Site4
)");
}
