// Menus and actions. A submenu's owner item runs OnClick as the submenu
// opens (WM_INITMENUPOPUP), and the submenu is then filled from the items'
// current states.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Controls.h"

typedef uint16_t TShortCut;
const TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
// Constant, so that tables of commands stay in read-only data.
constexpr TShortCut ShortCut(uint16_t Key, TShiftState Shift) {
  return TShortCut((Key & 0xFF) | (Shift & ssShift ? scShift : 0) | (Shift & ssCtrl ? scCtrl : 0) |
                   (Shift & ssAlt ? scAlt : 0));
}
std::string ShortCutToText(TShortCut S);

class TAction : public TObject {
 public:
  explicit TAction(const std::string& AName, const std::string& ACaption = "", TShortCut AShortCut = 0)
      : Name(AName), Caption(ACaption), ShortCut(AShortCut) {}
  std::string Name, Caption, Hint;
  TShortCut ShortCut = 0;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  TNotifyEvent OnExecute;
  // Runs OnExecute when enabled; returns whether it ran.
  bool Execute();
};

class TActionList : public TObject {
 public:
  std::vector<TAction*> Actions;
  TAction* Add(TAction* A) {
    Actions.push_back(A);
    return A;
  }
  TAction* FindShortCut(TShortCut S) const;
};

class TMenuItem : public TObject {
 public:
  explicit TMenuItem(const std::string& AName, const std::string& ACaption = "", TShortCut AShortCut = 0);
  ~TMenuItem() override;
  std::string Name, Caption, Hint;
  TShortCut ShortCut = 0;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  bool RadioItem = false;
  TAction* Action = nullptr;
  TNotifyEvent OnClick;
  TMenuItem* Parent = nullptr;
  std::vector<TMenuItem*> Items;

  TMenuItem* Add(TMenuItem* Item);
  // Runs the item's click: the action's OnExecute or OnClick.
  void Click();
  bool IsEnabled() const { return Action ? Action->Enabled : Enabled; }
  void SetEnabled(bool V);
  bool IsChecked() const { return Action ? Action->Checked : Checked; }
  std::string CaptionText() const { return Action && Caption.empty() ? Action->Caption : Caption; }
  std::string HintText() const { return Action && Hint.empty() ? Action->Hint : Hint; }
  TShortCut ShortCutKey() const { return Action ? Action->ShortCut : ShortCut; }
  UINT Command() const { return FCommand; }
  HMENU SubMenu() const { return FSubMenu; }
  TMenuItem* Find(const std::string& AName);
  TMenuItem* FindCommand(UINT Cmd);
  TMenuItem* FindSubMenu(HMENU H);
  TMenuItem* FindShortCut(TShortCut S);
  // Refills the submenu from the children's current states.
  void FillSubMenu();

 protected:
  friend class TMenu;
  friend class TMainMenu;
  friend class TPopupMenu;
  UINT FCommand = 0;
  HMENU FSubMenu = nullptr;
};

class TMenu : public TObject {
 public:
  TMenu() : Items("") {}
  ~TMenu() override;
  TMenuItem Items;
  HMENU Handle() const { return Items.FSubMenu; }
  TMenuItem* Find(const std::string& AName) { return Items.Find(AName); }
  TNotifyEvent OnPopup;

 protected:
  void Register();
};

class TMainMenu : public TMenu {
 public:
  // Builds the bar and attaches it to the form.
  void Attach(TForm* Form);
  void Refresh();
  bool IsShortCut(const MSG& M);

 private:
  TForm* FForm = nullptr;
};

class TPopupMenu : public TMenu {
 public:
  void Popup(HWND Owner, int X, int Y);
  TWinControl* PopupComponent = nullptr;
};

// Menu notices from container windows.
bool DispatchMenuCommand(UINT Cmd);
void DispatchMenuPopup(HMENU H);
