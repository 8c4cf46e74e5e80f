// The Settings menu and the tool buttons of the operations panel and the
// message pane.
#include "AboutFrm.h"
#include "MainOptWin.h"
#include "Unit1Win.h"

void TCuemendForm::CreateSettingsMenu() {
  N9 = MainMenu1->Items.Add(new TMenuItem("N9", "Настройки"));
  N17 = N9->Add(new TMenuItem("N17", "Шрифт"));
  N17->OnClick = [this](TObject* S) { N17Click(S); };
  N18 = N9->Add(new TMenuItem("N18", "Программа"));
  N18->OnClick = [this](TObject* S) { N18Click(S); };
  N9->Add(new TMenuItem("N19", "-"));
  N21 = N9->Add(new TMenuItem("N21", "Панель операций", VK_F9));
  N21->Checked = true;
  N21->OnClick = [this](TObject* S) { N21Click(S); };
  N46 = N9->Add(new TMenuItem("N46", "Окно сообщений"));
  for (int i = 0; i < 5; ++i) N46->Add(new TMenuItem("N46_" + std::to_string(i + 1), ""))->RadioItem = true;
  N46->Add(new TMenuItem("N46_6", "-"));
  N46->Add(new TMenuItem("N46_7", ""));
  // The mode actions are made with the message pane, after the menus.
  auto bind = [this](TObject*) {
    TAction* acts[5] = {Action1.get(), Action2.get(), Action3.get(), Action4.get(), Action5.get()};
    for (int i = 0; i < 5; ++i) N46->Items[i]->Action = acts[i];
    N46->Items[6]->Action = Action6.get();
  };
  N9->OnClick = bind;
  N46->OnClick = bind;
}

void TCuemendForm::CreateToolButtons() {
  CreateFindToolButtons();
  ToolBar1->AddSeparator();
  ToolButton2 = ToolBar1->AddButton("ToolButton2", "", siProperties, "Панель операций: включена");
  // A window with its right-hand panel: filled while the panel is shown,
  // only outlined while it is hidden.
  auto window = [](bool PanelShown) {
    return [PanelShown](HDC dc, const RECT&) {
      auto fill = [dc](RECT r, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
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
    };
  };
  ToolButton2->ImageMap = {{15, ToolBar1->AddGlyph(window(true))}, {16, ToolBar1->AddGlyph(window(false))}};
  ToolButton2->SetImageIndex(15);
  ToolButton2->OnClick = [this](TObject* S) { ToolButton2Click(S); };
  ToolButton3 = ToolBar1->AddButton("ToolButton3", "", siHelp, "");
  ToolButton3->ImageMap = {{18, siDelete}, {19, siHelp}};
  ToolButton3->SetImageIndex(19);
  ToolButton3->SetVisible(false);
  ToolButton3->OnClick = [this](TObject* S) { ToolButton3Click(S); };
}

// Its result is not looked at: every choice counts at once.
void TCuemendForm::N18Click(TObject*) {
  MainOptForm1->SetStart();
  MainOptForm1->ShowModal();
}

void TCuemendForm::N21Click(TObject*) {
  N21->Checked = !N21->Checked;
  SetOpPanelVisible(N21->Checked);
}

void TCuemendForm::ToolButton2Click(TObject*) { SetOpPanelVisible(ToolButton2->ImageIndex() == 16); }

void TCuemendForm::CreateEditMenuChecks() {
  N43 = N26->Add(new TMenuItem("N43", "Поиск ошибок", VK_F7));
  N43->OnClick = [this](TObject* S) { N43Click(S); };
  N26->Add(new TMenuItem("N44", "-"));
  N53 = N26->Add(new TMenuItem("N53", "Повтор сообщения"));
  N53->OnClick = [this](TObject* S) { N53Click(S); };
}

// Run as "Правка" opens.
void TCuemendForm::RefreshEditMenuChecks() {
  SetFindErrButs(true);
  N43->SetEnabled(Button5->Enabled());
  N53->Caption = FMessDeferred ? "Показать сообщение" : "Повторить сообщение";
  bool offScreen = false;
  switch (FMessWinMode) {
    case 0:
    case 1:
      offScreen = !Panel4->Visible();
      break;
    case 2:
      offScreen = !Panel1->Visible() || !RichEdit1->Visible();
      break;
    case 3:
      offScreen = true;
      break;
    default:
      offScreen = !RichEdit1->Visible() || (RichEdit1->Parent == Panel6.get() && !Panel1->Visible());
  }
  N53->SetEnabled(!FLastMess.empty() && offScreen);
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
