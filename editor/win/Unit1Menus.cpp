// The main window's commands: the actions, the menu bar, the context menus
// of the editor and of the message pane and the tool bar, each built from
// one table in the order shown; the handlers that set the items' states as
// a menu opens; the commands "Программа", "Панель операций" (and its tool
// button), "Поиск ошибок" and "О программе...".
#include "AboutFrm.h"
#include "MainOptWin.h"
#include "MyStrUnit.h"
#include "ToolImages.h"
#include "Unit1Win.h"

namespace {

using W = TCuemendForm;
typedef void (W::*THandler)(TObject*);
typedef std::unique_ptr<TAction> W::*TActionField;

// The commands several items share: a menu item and a context-menu item run
// the same action, which the menu's opening enables; the message pane's
// modes are one radio group that the pane checks.
struct TActionRow {
  TActionField Action;
  const char* Name;
  const char* Caption;
  TShortCut Key;
  THandler Execute;
  const char* Hint;
};
constexpr TActionRow ActionRows[] = {
    {&W::Action7, "Action7", "Отменить", 0, &W::Action7Execute},
    {&W::Action8, "Action8", "Вырезать", 0, &W::Action8Execute},
    {&W::ActionCopy, "ActionCopy", "Копировать", 0, &W::ActionCopyExecute},
    {&W::ActionPaste, "ActionPaste", "Вставить", 0, &W::ActionPasteExecute},
    {&W::ActionDel, "ActionDel", "Удалить", 0, &W::ActionDelExecute},
    {&W::ActionSelAll, "ActionSelAll", "Выделить всё", 0, &W::ActionSelAllExecute},
    {&W::ActionFind, "ActionFind", "Найти", ShortCut('F', ssCtrl), &W::ActionFindExecute},
    {&W::ActionFindNext, "ActionFindNext", "Найти далее", VK_F3, &W::ActionFindNextExecute},
    {&W::ActionRepl, "ActionRepl", "Заменить", ShortCut('H', ssCtrl), &W::ActionReplExecute},
    {&W::ActionGo, "ActionGo", "Перейти", ShortCut('G', ssCtrl), &W::ActionGoExecute},
    {&W::Action1, "Action1", "Снизу", 0, &W::Action1Execute, "Выводить сообщения в окно под текстом"},
    {&W::Action2, "Action2", "Сверху", 0, &W::Action2Execute, "Выводить сообщения в окно над текстом"},
    {&W::Action3, "Action3", "Справа", 0, &W::Action3Execute, "Выводить сообщения под панелью операций"},
    {&W::Action4, "Action4", "Системное", 0, &W::Action4Execute, "Выводить сообщения в системном окне"},
    {&W::Action5, "Action5", "Отключить", 0, &W::Action5Execute, "Не выводить сообщения"},
    {&W::Action6, "Action6", "Настроить вид", 0, &W::Action6Execute},
};

enum TItemFlag : unsigned { ifHidden = 1, ifChecked = 2, ifRadio = 4 };

// Level 0 is a menu of the bar (or an item of a context menu), 1 an item of
// it, 2 an item of that item's submenu. Caption "-" makes a separator; an
// item with an action shows the action's caption and shortcut.
struct TMenuRow {
  int Level;
  const char* Name;
  const char* Caption;
  TShortCut Key;
  const char* Hint;
  TMenuItem* W::*Item;
  THandler Click;
  TActionField Action;
  unsigned Flags;
};
constexpr TMenuRow MenuBarRows[] = {
    {0, "N1", "Файл", 0, "", &W::N1, &W::N1Click},
    {1, "N2", "Открыть", 0, "", &W::N2, &W::N2Click},
    {1, "N23", "Открыть файл", 0, "", &W::N23, &W::N23Click, nullptr, ifHidden},
    {1, "N3", "-"},
    {1, "N4", "Сохранить", 0, "", &W::N4, &W::N4Click},
    {1, "N5", "Сохранить как...", 0, "", &W::N5, &W::N5Click},
    {1, "N59", "Сохранить как копию", 0, "Сохранёный файл не станет текущим открытым", &W::N59, &W::N59Click},
    {1, "N24", "-"},
    {1, "N7", "Выход", 0, "", &W::N7, &W::N7Click},
    {0, "N26", "Правка", 0, "", &W::N26, &W::N26Click},
    {1, "N27", "", 0, "", &W::N27, nullptr, &W::Action7},
    {1, "N28", "-"},
    {1, "N29", "", 0, "", &W::N29, nullptr, &W::Action8},
    {1, "N30", "", 0, "", &W::N30, nullptr, &W::ActionCopy},
    {1, "N31", "", 0, "", &W::N31, nullptr, &W::ActionPaste},
    {1, "N32", "", 0, "", &W::N32, nullptr, &W::ActionDel},
    {1, "N33", "-"},
    {1, "N34", "", 0, "", &W::N34, nullptr, &W::ActionFind},
    {1, "N35", "", 0, "", &W::N35, nullptr, &W::ActionFindNext},
    {1, "N36", "", 0, "", &W::N36, nullptr, &W::ActionRepl},
    {1, "N37", "-"},
    {1, "N38", "", 0, "", &W::N38, nullptr, &W::ActionGo},
    {1, "N39", "-"},
    {1, "N40", "", 0, "", &W::N40, nullptr, &W::ActionSelAll},
    {1, "N41", "-"},
    {1, "N42", "Нормализация", 0, "", &W::N42, &W::N42Click},
    {1, "N43", "Поиск ошибок", VK_F7, "", &W::N43, &W::N43Click},
    {1, "N44", "-"},
    {1, "N53", "Повтор сообщения", 0, "", &W::N53, &W::N53Click},
    {1, "N47", "-"},
    {1, "N45", "Время и дата", VK_F5, "", &W::N45, &W::N45Click},
    {0, "N8", "Текст", 0, "", &W::N8, &W::N8Click},
    {1, "N6", "Отчёт", 0, "", &W::N6, &W::N6Click},
    {1, "N25", "-"},
    {1, "N10", "Отразить", 0, "", &W::N10, &W::N10Click},
    {1, "N11", "-"},
    {1, "N13", "Запомнить текст", 0, "", &W::N13, &W::N13Click},
    {1, "N12", "Восстановить запомненный текст", 0, "", &W::N12, &W::N12Click},
    {1, "N14", "-"},
    {1, "N15", "Запретить ручной ввод", 0, "Блокирует возможность изменять текст с клавиатуры", &W::N15,
     &W::N15Click},
    {0, "N9", "Настройки", 0, "", &W::N9},
    {1, "N17", "Шрифт", 0, "", &W::N17, &W::N17Click},
    {1, "N18", "Программа", 0, "", &W::N18, &W::N18Click},
    {1, "N19", "-"},
    {1, "N21", "Панель операций", VK_F9, "", &W::N21, &W::N21Click, nullptr, ifChecked},
    {1, "N46", "Окно сообщений", 0, "", &W::N46},
    {2, "N46_1", "", 0, "", nullptr, nullptr, &W::Action1, ifRadio},
    {2, "N46_2", "", 0, "", nullptr, nullptr, &W::Action2, ifRadio},
    {2, "N46_3", "", 0, "", nullptr, nullptr, &W::Action3, ifRadio},
    {2, "N46_4", "", 0, "", nullptr, nullptr, &W::Action4, ifRadio},
    {2, "N46_5", "", 0, "", nullptr, nullptr, &W::Action5, ifRadio},
    {2, "N46_6", "-"},
    {2, "N46_7", "", 0, "", nullptr, nullptr, &W::Action6},
    {0, "N22", "Помощь", 0, "", &W::N22},
    {1, "N16", "Справка", VK_F1, "", &W::N16, &W::N16Click},
    {1, "N20", "-"},
    {1, "N60", "О программе...", 0, "", &W::N60, &W::N60Click},
    // The link menus: the addresses stand in the hints.
    {0, "N61", "Сайты", 0, "", &W::N61},
    {1, "N62", "Сабы", 0, "Сайты субтитров", &W::N62},
    {2, "Site1", "Архив субтитров", 0, "https://subtitles.example.org/", nullptr, &W::SiteMenuItemClick},
    {2, "Site2", "Переводы субтитров", 0, "https://translations.example.org/", nullptr,
     &W::SiteMenuItemClick},
    {1, "N110", "-"},
    {1, "N111", "Другое", 0, "Разные полезные сайты", &W::N111},
    {2, "Site3", "Формат SubRip", 0, "https://srt-format.example.org/", nullptr, &W::SiteMenuItemClick},
    {2, "Site4", "Кодировки текста", 0, "https://encodings.example.org/", nullptr, &W::SiteMenuItemClick},
};

// The editor's context menu.
constexpr TMenuRow EditPopupRows[] = {
    {0, "MenuItem1", "", 0, "", nullptr, nullptr, &W::Action7},
    {0, "MenuItem2", "-"},
    {0, "MenuItem3", "", 0, "", nullptr, nullptr, &W::Action8},
    {0, "MenuItem4", "", 0, "", nullptr, nullptr, &W::ActionCopy},
    {0, "MenuItem5", "", 0, "", nullptr, nullptr, &W::ActionPaste},
    {0, "MenuItem6", "", 0, "", nullptr, nullptr, &W::ActionDel},
    {0, "MenuItem7", "-"},
    {0, "MenuItem8", "", 0, "", nullptr, nullptr, &W::ActionSelAll},
    {0, "MenuItem9", "-"},
    {0, "MenuItem10", "Вставить из файла", 0, "", &W::MenuItem10, &W::MenuItem10Click},
    {0, "MenuItem11", "Вставить из", 0, "", &W::MenuItem11, &W::MenuItem11Click, nullptr, ifHidden},
};

// The message pane's context menu.
constexpr TMenuRow MessPopupRows[] = {
    {0, "N56", "Копировать в буфер", 0, "", nullptr, &W::N56Click},
    {0, "N57", "-"},
    {0, "N58", "", 0, "", nullptr, nullptr, &W::Action6},
};

typedef void (*TGlyph)(HDC, const RECT&);

// A window with its right-hand panel: filled while the panel is shown, only
// outlined while it is hidden.
void PaintPanelWindow(HDC Dc, bool PanelShown) {
  auto fill = [Dc](RECT r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(Dc, &r, b);
    DeleteObject(b);
  };
  fill({1, 2, 15, 14}, RGB(0, 0, 0));
  fill({2, 5, 14, 13}, RGB(255, 255, 255));
  fill({2, 3, 14, 5}, RGB(0, 0, 128));
  if (PanelShown) {
    fill({9, 5, 14, 13}, RGB(0, 96, 192));
  } else {
    fill({9, 5, 10, 13}, RGB(160, 160, 160));
    for (int y = 6; y < 13; y += 2) fill({11, y, 13, y + 1}, RGB(160, 160, 160));
  }
}
void PaintPanelShown(HDC Dc, const RECT&) { PaintPanelWindow(Dc, true); }
void PaintPanelHidden(HDC Dc, const RECT&) { PaintPanelWindow(Dc, false); }

// The standard arrow image: a jump.
const int siArrow = 4;

// A button's design images (TToolImage) and what each shows: a standard
// image, or a picture painted for the bar.
struct TToolLook {
  int Image;
  int StdImage;
  TGlyph Glyph;
};
// Name nullptr makes a separator. Image is the design image the button
// starts with; a button without one keeps its standard image.
struct TToolRow {
  const char* Name;
  int StdImage;
  const char* Hint;
  TToolButton* W::*Button;
  THandler Click;
  int Image;
  TToolLook Looks[2];
  bool Hidden;
};
// clang-format off
constexpr TToolRow ToolRows[] = {
    {"ToolButton10", siOpen, "Открыть", &W::ToolButton10, &W::N2Click},
    {"ToolButton11", siSave, "Сохранить", &W::ToolButton11, &W::N4Click},
    {nullptr},
    {"ToolButton14", siFind, "Найти", &W::ToolButton14, &W::ToolButton14Click,
     tiFind, {{tiFind, siFind}, {tiFindShown, siFind}}},
    {"ToolButton15", siReplace, "Заменить", &W::ToolButton15, &W::ToolButton15Click,
     tiRepl, {{tiRepl, siReplace}, {tiReplShown, siReplace}}},
    {nullptr},
    {"ToolButton2", siProperties, "Панель операций: включена", &W::ToolButton2, &W::ToolButton2Click,
     tiOpPanelShown, {{tiOpPanelShown, 0, PaintPanelShown}, {tiOpPanelHidden, 0, PaintPanelHidden}}},
    {"ToolButton3", siHelp, "", &W::ToolButton3, &W::ToolButton3Click,
     tiMessOther, {{tiMessError, siDelete}, {tiMessOther, siHelp}}, true},
    {"ToolButton17", siArrow, "Перейти", &W::ToolButton17, &W::ToolButton17Click,
     tiGo, {{tiGo, siArrow}, {tiGoShown, siArrow}}},
};
// clang-format on

template <size_t N>
void AddMenuRows(W& F, TMenuItem& Root, const TMenuRow (&Rows)[N]) {
  TMenuItem* Parents[3] = {&Root};
  for (const TMenuRow& R : Rows) {
    TMenuItem* I = Parents[R.Level]->Add(new TMenuItem(R.Name, R.Caption, R.Key));
    if (R.Level < 2) Parents[R.Level + 1] = I;
    if (R.Item) F.*R.Item = I;
    if (R.Hint) I->Hint = R.Hint;
    if (R.Action) I->Action = (F.*R.Action).get();
    if (R.Click) F.Bind(I->OnClick, R.Click);
    I->Visible = !(R.Flags & ifHidden);
    I->Checked = (R.Flags & ifChecked) != 0;
    I->RadioItem = (R.Flags & ifRadio) != 0;
  }
}

}  // namespace

// ---- building --------------------------------------------------------------

void TCuemendForm::CreateMenus() {
  for (const TActionRow& R : ActionRows) {
    TAction* A = new TAction(R.Name, R.Caption, R.Key);
    (this->*R.Action).reset(A);
    if (R.Hint) A->Hint = R.Hint;
    Bind(A->OnExecute, R.Execute);
  }
  MainMenu1.reset(new TMainMenu());
  AddMenuRows(*this, MainMenu1->Items, MenuBarRows);
  PopupMenu1.reset(new TPopupMenu());
  Bind(PopupMenu1->OnPopup, &TCuemendForm::PopupMenu1Popup);
  AddMenuRows(*this, PopupMenu1->Items, EditPopupRows);
  PopupMenu2.reset(new TPopupMenu());
  AddMenuRows(*this, PopupMenu2->Items, MessPopupRows);
}

void TCuemendForm::CreateToolBar() {
  ToolBar1.reset(new TToolBar(this));
  ToolBar1->Name = "ToolBar1";
  for (const TToolRow& R : ToolRows) {
    if (!R.Name) {
      ToolBar1->AddSeparator();
      continue;
    }
    TToolButton* B = ToolBar1->AddButton(R.Name, "", R.StdImage, R.Hint);
    this->*R.Button = B;
    if (R.Image) {
      for (const TToolLook& L : R.Looks)
        B->ImageMap.push_back({L.Image, L.Glyph ? ToolBar1->AddGlyph(L.Glyph) : L.StdImage});
      B->SetImageIndex(R.Image);
    }
    if (R.Hidden) B->SetVisible(false);
    Bind(B->OnClick, R.Click);
  }
}

// ---- as a menu opens ------------------------------------------------------

// The items' and actions' states are set only here; between openings they
// stay, and so do the actions' shortcuts.

void TCuemendForm::N1Click(TObject*) {
  N59->Enabled = !CurFileName.empty();
  SetFormFileMenu();
}

void TCuemendForm::N26Click(TObject*) {
  SetMenuEdit();
  ActionGo->Enabled = LineCount() > 1;
  const bool HasText = TextLen() > 0;
  N42->SetEnabled(HasText);
  ActionFind->Enabled = HasText;
  ActionFindNext->Enabled = HasText;
  ActionRepl->Enabled = HasText;
  SetFindErrButs(true);
  N43->SetEnabled(Button5->Enabled());
  N53->Caption = FMessDeferred ? "Показать сообщение" : "Повторить сообщение";
  bool offScreen = false;
  switch (FMessWinMode) {
    case mwBelow:
    case mwAbove:
      offScreen = !Panel4->Visible();
      break;
    case mwRight:
      offScreen = !Panel1->Visible() || !RichEdit1->Visible();
      break;
    case mwSystem:
      offScreen = true;
      break;
    default:  // mwOff
      offScreen = !RichEdit1->Visible() || (RichEdit1->Parent == Panel6.get() && !Panel1->Visible());
  }
  N53->SetEnabled(!FLastMess.empty() && offScreen);
}

void TCuemendForm::N8Click(TObject*) {
  N10->SetEnabled(LineCount() > 2);
  bool differs = !SameStrFast(RememberedText, Memo1->Text());
  N13->SetEnabled(TextLen() >= 1 && differs);
  N12->SetEnabled(!RememberedText.empty() && differs);
}

void TCuemendForm::PopupMenu1Popup(TObject*) {
  SetMenuEdit();
  SetFormFileMenu();
}

// The six editing actions, as "Правка" or the editor's context menu opens.
void TCuemendForm::SetMenuEdit() {
  int sel = Memo1->SelLength();
  int len = TextLen();
  ActionPaste->Enabled = IsClipboardFormatAvailable(CF_TEXT) != 0;
  Action8->Enabled = sel > 0;
  ActionCopy->Enabled = sel > 0;
  ActionDel->Enabled = sel > 0;
  ActionSelAll->Enabled = len > 0 && len > sel;
  Action7->Enabled = Memo1->CanUndo();
}

// ---- commands --------------------------------------------------------------

// Its result is not looked at: every choice counts at once.
void TCuemendForm::N18Click(TObject*) {
  MainOptForm1->SetStart();
  MainOptForm1->ShowModal();
}

void TCuemendForm::N21Click(TObject*) {
  N21->Checked = !N21->Checked;
  SetOpPanelVisible(N21->Checked);
}

void TCuemendForm::ToolButton2Click(TObject*) {
  SetOpPanelVisible(ToolButton2->ImageIndex() == tiOpPanelHidden);
}

void TCuemendForm::N43Click(TObject*) {
  if (ComboBox1->Tag != -2) {
    if (!Memo1->CanFocus()) return;
    Memo1->SetFocus();
    ComboBox1->Tag = -2;
  }
  SetOpPanelVisible(true);
  SetOperatePanel(3, "");
  Button5Click(nullptr);
}

void TCuemendForm::N60Click(TObject*) { CuemendAbtFrm->ShowModal(); }
