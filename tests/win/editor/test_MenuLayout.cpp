// The main window's menu bar, pop-up menus and tool bar item by item: what
// each shows, its states, what it runs and the images of the tool buttons.
// Each menu item stands once in a table below; what the menu objects and
// the menus Windows shows must read, at start and once opened, is written
// from it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "EditorFixture.h"
#include "KeyInput.h"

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
    MENUITEMINFOW Mi = {sizeof(Mi)};
    Mi.fMask = MIIM_STRING;
    GetMenuItemInfoW(H, P, TRUE, &Mi);  // the text's length
    std::wstring Text(Mi.cch + 1, L'\0');
    Mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    Mi.dwTypeData = &Text[0];
    Mi.cch = (UINT)Text.size();
    GetMenuItemInfoW(H, P, TRUE, &Mi);
    Text.resize(Mi.cch);
    std::string L(2 * Depth, ' ');
    if (Mi.fType & MFT_SEPARATOR) {
      Out += L + "----\n";
      continue;
    }
    std::string Shown = FromWide(Text.data(), Text.size());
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

// One menu item: its depth, name, caption ("-" a separator), shortcut and
// hint; Is: its states and what a click runs, as DumpItems writes them after
// the hint; then what changes once its menu has opened over a text of two
// blocks with nothing selected, nothing to undo and an empty clipboard
// (Opens), and its caption then when that changes.
enum TOpens : unsigned {
  Grey = 1,
  // Checked by the options load after the bar was made: Windows shows the
  // mark once the menu is filled again as it opens.
  MarkOnOpen = 2,
};
struct TItem {
  int Depth;
  const char* Name;
  const char* Caption;
  const char* Key;
  const char* Hint;
  const char* Is;
  unsigned Opens;
  const char* CaptionOpened;
};

const std::vector<TItem> MenuBar = {
    {0, "N1", "Файл", "", "", " onclick"},
    {1, "N2", "Открыть", "", "", " onclick"},
    {1, "N23", "Открыть файл", "", "", " hidden onclick"},
    {1, "N3", "-"},
    {1, "N4", "Сохранить", "", "", " onclick"},
    {1, "N5", "Сохранить как...", "", "", " onclick"},
    {1, "N59", "Сохранить как копию", "", "Сохранёный файл не станет текущим открытым", " onclick", Grey},
    {1, "N24", "-"},
    {1, "N7", "Выход", "", "", " onclick"},
    {0, "N26", "Правка", "", "", " onclick"},
    {1, "N27", "Отменить", "", "", " action=Action7", Grey},
    {1, "N28", "-"},
    {1, "N29", "Вырезать", "", "", " action=Action8", Grey},
    {1, "N30", "Копировать", "", "", " action=ActionCopy", Grey},
    {1, "N31", "Вставить", "", "", " action=ActionPaste", Grey},
    {1, "N32", "Удалить", "", "", " action=ActionDel", Grey},
    {1, "N33", "-"},
    {1, "N34", "Найти", "Ctrl+F", "", " action=ActionFind"},
    {1, "N35", "Найти далее", "F3", "", " action=ActionFindNext"},
    {1, "N36", "Заменить", "Ctrl+H", "", " action=ActionRepl"},
    {1, "N37", "-"},
    {1, "N38", "Перейти", "Ctrl+G", "", " action=ActionGo"},
    {1, "N39", "-"},
    {1, "N40", "Выделить всё", "", "", " action=ActionSelAll"},
    {1, "N41", "-"},
    {1, "N42", "Нормализация", "", "", " onclick"},
    {1, "N43", "Поиск ошибок", "F7", "", " onclick"},
    {1, "N44", "-"},
    {1, "N53", "Повтор сообщения", "", "", " onclick", Grey, "Повторить сообщение"},
    {1, "N47", "-"},
    {1, "N45", "Время и дата", "F5", "", " onclick"},
    {0, "N8", "Текст", "", "", " onclick"},
    {1, "N6", "Отчёт", "", "", " onclick"},
    {1, "N25", "-"},
    {1, "N10", "Отразить", "", "", " onclick"},
    {1, "N11", "-"},
    {1, "N13", "Запомнить текст", "", "", " onclick"},
    {1, "N12", "Восстановить запомненный текст", "", "", " onclick", Grey},
    {1, "N14", "-"},
    {1, "N15", "Запретить ручной ввод", "", "Блокирует возможность изменять текст с клавиатуры", " onclick"},
    {0, "N9", "Настройки", "", "", ""},
    {1, "N17", "Шрифт", "", "", " onclick"},
    {1, "N18", "Программа", "", "", " onclick"},
    {1, "N19", "-"},
    {1, "N21", "Панель операций", "F9", "", " checked onclick"},
    {1, "N46", "Окно сообщений", "", "", ""},
    {2, "N46_1", "Снизу", "", "Выводить сообщения в окно под текстом", " radio action=Action1"},
    {2, "N46_2", "Сверху", "", "Выводить сообщения в окно над текстом", " radio action=Action2"},
    {2, "N46_3", "Справа", "", "Выводить сообщения под панелью операций", " radio action=Action3"},
    {2, "N46_4", "Системное", "", "Выводить сообщения в системном окне", " checked radio action=Action4",
     MarkOnOpen},
    {2, "N46_5", "Отключить", "", "Не выводить сообщения", " radio action=Action5"},
    {2, "N46_6", "-"},
    {2, "N46_7", "Настроить вид", "", "", " action=Action6"},
    {0, "N22", "Помощь", "", "", ""},
    {1, "N16", "Справка", "F1", "", " onclick"},
    {1, "N20", "-"},
    {1, "N60", "О программе...", "", "", " onclick"},
    {0, "N61", "Сайты", "", "", ""},
    {1, "N62", "Сабы", "", "Сайты субтитров", ""},
    {2, "Site1", "Архив субтитров", "", "https://subtitles.example.org/", " onclick"},
    {2, "Site2", "Переводы субтитров", "", "https://translations.example.org/", " onclick"},
    {1, "N110", "-"},
    {1, "N111", "Другое", "", "Разные полезные сайты", ""},
    {2, "Site3", "Формат SubRip", "", "https://srt-format.example.org/", " onclick"},
    {2, "Site4", "Кодировки текста", "", "https://encodings.example.org/", " onclick"},
};

// The editor's context menu.
const std::vector<TItem> EditPopup = {
    {0, "MenuItem1", "Отменить", "", "", " action=Action7", Grey},
    {0, "MenuItem2", "-"},
    {0, "MenuItem3", "Вырезать", "", "", " action=Action8", Grey},
    {0, "MenuItem4", "Копировать", "", "", " action=ActionCopy", Grey},
    {0, "MenuItem5", "Вставить", "", "", " action=ActionPaste", Grey},
    {0, "MenuItem6", "Удалить", "", "", " action=ActionDel", Grey},
    {0, "MenuItem7", "-"},
    {0, "MenuItem8", "Выделить всё", "", "", " action=ActionSelAll"},
    {0, "MenuItem9", "-"},
    {0, "MenuItem10", "Вставить из файла", "", "", " onclick"},
    {0, "MenuItem11", "Вставить из", "", "", " hidden onclick"},
};

// The message pane's context menu.
const std::vector<TItem> MessPopup = {
    {0, "N56", "Копировать в буфер", "", "", " onclick"},
    {0, "N57", "-"},
    {0, "N58", "Настроить вид", "", "", " action=Action6"},
};

bool Has(const char* Is, const char* State) { return Is && std::string(Is).find(State) != std::string::npos; }
bool IsSeparator(const TItem& I) { return std::string(I.Caption) == "-"; }
bool Greyed(const TItem& I, bool Opened) { return Opened && (I.Opens & Grey); }
std::string CaptionOf(const TItem& I, bool Opened) {
  return Opened && I.CaptionOpened ? I.CaptionOpened : I.Caption;
}

// What DumpItems must write.
std::string ItemsOf(const std::vector<TItem>& Menu, bool Opened) {
  std::string Out;
  for (const TItem& I : Menu) {
    std::string L(2 * I.Depth, ' ');
    L += std::string(I.Name) + " |" + CaptionOf(I, Opened) + "|" + (I.Key ? I.Key : "") + "|" +
         (I.Hint ? I.Hint : "") + "|";
    if (IsSeparator(I)) L += " sep";
    if (Greyed(I, Opened)) L += " disabled";
    if (I.Is) L += I.Is;
    Out += L + "\n";
  }
  return Out;
}

// What DumpHandles must write: hidden items are left out, a submenu's owner
// names its submenu, any other item its command.
std::string HandlesOf(const std::vector<TItem>& Menu, bool Opened) {
  std::string Out;
  for (size_t P = 0; P < Menu.size(); ++P) {
    const TItem& I = Menu[P];
    if (Has(I.Is, " hidden")) continue;
    std::string L(2 * I.Depth, ' ');
    if (IsSeparator(I)) {
      Out += L + "----\n";
      continue;
    }
    L += "[" + CaptionOf(I, Opened) + (I.Key && *I.Key ? std::string("\\t") + I.Key : "") + "]";
    if (Has(I.Is, " radio")) L += " radio";
    if (Greyed(I, Opened)) L += " grayed";
    if (Has(I.Is, " checked") && (Opened || !(I.Opens & MarkOnOpen))) L += " checked";
    const bool Owner = P + 1 < Menu.size() && Menu[P + 1].Depth > I.Depth;
    L += (Owner ? " sub=" : " cmd=") + std::string(I.Name);
    Out += L + "\n";
  }
  return Out;
}

// A context menu opened by a right click on its control, as Windows shows
// it (after its refresh), then closed again.
std::string RightClick(TWinControl& Control, TPopupMenu& Menu) {
  std::string Handles;
  bool Shown = false;
  WhileModal(
      [&] {
        Shown = true;
        DumpHandles(Menu.Handle(), Menu.Items, 0, Handles);
        EndMenu();
      },
      PopupMenuShown);
  SendMessageW(Control.Handle(), WM_CONTEXTMENU, (WPARAM)Control.Handle(), MAKELPARAM(20, 20));
  if (!Shown) {
    DropWhileModal();
    return "<not shown>";
  }
  return Handles;
}

}  // namespace

TEST_F(MenuLayout, MenuBarPopupMenusAndToolBarAtStart) {
  TCuemendForm* F = CuemendForm;
  std::string Bar;
  DumpItems(F->MainMenu1->Items, 0, Bar);
  EXPECT_EQ(Bar, ItemsOf(MenuBar, false));

  std::string Handles;
  DumpHandles(GetMenu(F->Handle()), F->MainMenu1->Items, 0, Handles);
  EXPECT_EQ(Handles, HandlesOf(MenuBar, false));

  std::string Popups;
  DumpItems(F->PopupMenu1->Items, 0, Popups);
  EXPECT_EQ(Popups, ItemsOf(EditPopup, false));
  Popups.clear();
  DumpItems(F->PopupMenu2->Items, 0, Popups);
  EXPECT_EQ(Popups, ItemsOf(MessPopup, false));
  EXPECT_EQ(F->RichEdit1->PopupMenu, F->PopupMenu2.get());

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

// Each menu's states are set as it opens; the context menus are opened by a
// right click on the editor and on the message pane.
TEST_F(MenuLayout, MenusOnceEachHasOpenedOverAText) {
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
  EXPECT_EQ(Bar, ItemsOf(MenuBar, true));
  std::string Handles;
  DumpHandles(GetMenu(F->Handle()), F->MainMenu1->Items, 0, Handles);
  EXPECT_EQ(Handles, HandlesOf(MenuBar, true));

  struct {
    TWinControl* Control;
    TPopupMenu* Menu;
    const std::vector<TItem>& Items;
  } Popups[] = {{F->Memo1.get(), F->PopupMenu1.get(), EditPopup},
                {F->RichEdit1.get(), F->PopupMenu2.get(), MessPopup}};
  for (auto& P : Popups) {
    SCOPED_TRACE(P.Items[0].Name);
    EXPECT_EQ(RightClick(*P.Control, *P.Menu), HandlesOf(P.Items, true));
    std::string Items;
    DumpItems(P.Menu->Items, 0, Items);
    EXPECT_EQ(Items, ItemsOf(P.Items, true));
  }
}
