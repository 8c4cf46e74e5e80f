/*
 * Builds Win32 menus from a tree of TMenuItem objects and routes commands, submenu openings and
 * shortcut keys back to those items. Each item takes a command number from a process-wide counter
 * when it is constructed. FillSubMenu empties an HMENU and rebuilds it from the children's current
 * states, creating nested popup menus as needed. Menus enter a static list when they are attached
 * or popped up, and the Dispatch functions search that list for the item that owns a command
 * number or a submenu handle. An item with an Action takes its enabled, checked, caption, hint and
 * shortcut values from that action.
 */
#include "Menus.h"

#include <algorithm>

#include "Wide.h"

// A function-local static, so the list exists before any menu registers, whatever order static
// objects are built in. It is searched in registration order, and the first match wins.
static std::vector<TMenu*>& AllMenus() {
  static std::vector<TMenu*> v;
  return v;
}

// Modifiers come first, always in the order Ctrl, Shift, Alt, followed by the key from the low
// byte. For example, scCtrl|'S' gives "Ctrl+S" and scShift|(VK_F1+2) gives "Shift+F3".
std::string ShortCutToText(TShortCut S) {
  if (!S) return std::string();
  std::string t;
  if (S & scCtrl) t += "Ctrl+";
  if (S & scShift) t += "Shift+";
  if (S & scAlt) t += "Alt+";
  // The virtual key is the low byte; the modifier flags are the bits 0x2000 to 0x8000 above it.
  unsigned k = S & 0xFF;
  // The virtual keys for digits and letters equal their ASCII codes, so the byte is the character
  // itself.
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
    t += (char)k;
  } else if (k >= VK_F1 && k <= VK_F24) {
    // Function keys are counted from VK_F1, so VK_F1+11 prints "F12".
    t += "F" + std::to_string(k - VK_F1 + 1);
  } else {
    switch (k) {
      case VK_DELETE:
        t += "Del";
        break;
      case VK_INSERT:
        t += "Ins";
        break;
      case VK_HOME:
        t += "Home";
        break;
      case VK_END:
        t += "End";
        break;
      case VK_PRIOR:
        t += "PgUp";
        break;
      case VK_NEXT:
        t += "PgDn";
        break;
      case VK_UP:
        t += "Up";
        break;
      case VK_DOWN:
        t += "Down";
        break;
      case VK_LEFT:
        t += "Left";
        break;
      case VK_RIGHT:
        t += "Right";
        break;
      case VK_RETURN:
        t += "Enter";
        break;
      case VK_ESCAPE:
        t += "Esc";
        break;
      case VK_BACK:
        t += "BkSp";
        break;
      case VK_SPACE:
        t += "Space";
        break;
      default: {
        wchar_t name[64] = {};
        // Any other key is named by the keyboard layout through its scan code, which
        // GetKeyNameTextW expects in bits 16 to 23. If that call fails, nothing is appended and
        // only the modifiers remain.
        UINT sc = MapVirtualKeyW(k, MAPVK_VK_TO_VSC);
        if (GetKeyNameTextW((LONG)(sc << 16), name, 64) > 0) t += FromWide(name, wcslen(name));
      }
    }
  }
  return t;
}

bool TAction::Execute() {
  // A disabled action returns false without calling anything. An enabled one returns true even
  // when OnExecute is unset.
  if (!Enabled) return false;
  if (OnExecute) OnExecute(this);
  return true;
}

TAction* TActionList::FindShortCut(TShortCut S) const {
  // A linear search that returns the first action whose shortcut matches exactly, modifier bits
  // included.
  for (auto* a : Actions)
    if (a->ShortCut == S) return a;
  return nullptr;
}

// ---- TMenuItem -------------------------------------------------------------

TMenuItem::TMenuItem(const std::string& AName, const std::string& ACaption, TShortCut AShortCut)
    : Name(AName), Caption(ACaption), ShortCut(AShortCut) {
  // The counter is shared by all items and starts at 1000, so each item, including a menu's root,
  // gets its own number. Numbers are never reused.
  static UINT next = 1000;
  FCommand = next++;
}

TMenuItem::~TMenuItem() {
  // The item owns its children and deletes them recursively. Only an item with a Parent destroys
  // its submenu handle; the root's handle is left to ~TMenu.
  for (auto* i : Items) delete i;
  if (FSubMenu && Parent) DestroyMenu(FSubMenu);
}

TMenuItem* TMenuItem::Add(TMenuItem* Item) {
  // Takes ownership: the destructor deletes Item.
  Item->Parent = this;
  Items.push_back(Item);
  return Item;
}

void TMenuItem::Click() {
  // An action takes precedence. When Action is set, OnClick is not run here, and a disabled action
  // runs nothing.
  if (Action) {
    Action->Execute();
  } else if (OnClick) {
    OnClick(this);
  }
}

void TMenuItem::SetEnabled(bool V) {
  Enabled = V;
  // Writes through to the action too, so every item that shares the action changes with it.
  if (Action) Action->Enabled = V;
}

TMenuItem* TMenuItem::Find(const std::string& AName) {
  // Depth-first search: this item first, then the children in order. The first match is returned.
  if (Name == AName) return this;
  for (auto* i : Items)
    if (auto* r = i->Find(AName)) return r;
  return nullptr;
}

TMenuItem* TMenuItem::FindCommand(UINT Cmd) {
  // The root has no Parent and never matches, because only children's numbers are appended to
  // menus.
  if (FCommand == Cmd && Parent) return this;
  for (auto* i : Items)
    if (auto* r = i->FindCommand(Cmd)) return r;
  return nullptr;
}

TMenuItem* TMenuItem::FindSubMenu(HMENU H) {
  if (FSubMenu == H) return this;
  for (auto* i : Items)
    if (auto* r = i->FindSubMenu(H)) return r;
  return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut S) {
  // Only leaf items below the root respond to a shortcut, and the action's shortcut counts. Items
  // that open a submenu are skipped.
  if (Parent && ShortCutKey() == S && Items.empty()) return this;
  for (auto* i : Items)
    if (auto* r = i->FindShortCut(S)) return r;
  return nullptr;
}

void TMenuItem::FillSubMenu() {
  // Items that were never given a handle are skipped. RemoveMenu detaches nested popups without
  // destroying them, so the children's handles stay valid for the refill.
  if (!FSubMenu) return;
  while (GetMenuItemCount(FSubMenu) > 0) RemoveMenu(FSubMenu, 0, MF_BYPOSITION);
  for (auto* i : Items) {
    // Hidden items, and items whose action is hidden, get no position at all. Menu positions
    // therefore need not match indices in Items.
    if (!i->Visible || (i->Action && !i->Action->Visible)) continue;
    if (i->Caption == "-") {
      AppendMenuW(FSubMenu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = i->CaptionText();
    // The tab separates the caption from the right-aligned shortcut text.
    if (TShortCut s = i->ShortCutKey()) text += "\t" + ShortCutToText(s);
    UINT flags = MF_STRING;
    if (!i->IsEnabled()) flags |= MF_GRAYED;
    if (i->IsChecked()) flags |= MF_CHECKED;
    UINT_PTR id = i->FCommand;
    // An item with children becomes a popup. Its handle is made once, kept, and refilled
    // recursively on each fill. The handle serves as the entry's id, so the item's own command
    // number goes unused.
    if (!i->Items.empty()) {
      if (!i->FSubMenu) i->FSubMenu = CreatePopupMenu();
      i->FillSubMenu();
      flags |= MF_POPUP;
      id = (UINT_PTR)i->FSubMenu;
    }
    AppendMenuW(FSubMenu, flags, id, ToWide(text).c_str());
    if (i->RadioItem) {
      // Drawn with the round mark of a choice among several.
      MENUITEMINFOW mii = {sizeof(mii)};
      mii.fMask = MIIM_FTYPE;
      mii.fType = MFT_STRING | MFT_RADIOCHECK;
      // The entry just appended sits at the last position.
      SetMenuItemInfoW(FSubMenu, GetMenuItemCount(FSubMenu) - 1, TRUE, &mii);
    }
  }
}

// ---- TMenu -----------------------------------------------------------------

TMenu::~TMenu() {
  // The menu is unregistered first, so the dispatchers cannot reach it while it is being
  // destroyed. Destroying the Items member afterwards deletes the child items.
  auto& v = AllMenus();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (Items.FSubMenu) DestroyMenu(Items.FSubMenu);
  Items.FSubMenu = nullptr;
}

void TMenu::Register() {
  auto& v = AllMenus();
  // Safe to repeat: calling Attach or Popup again adds the menu only once.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void TMainMenu::Attach(TForm* Form) {
  FForm = Form;
  // The root is a menu bar, created once and refilled on every Attach.
  if (!Items.FSubMenu) Items.FSubMenu = CreateMenu();
  Register();
  Items.FillSubMenu();
  SetMenu(Form->Handle(), Items.FSubMenu);
  DrawMenuBar(Form->Handle());
}

void TMainMenu::Refresh() {
  Items.FillSubMenu();
  if (FForm) DrawMenuBar(FForm->Handle());
}

bool TMainMenu::IsShortCut(const MSG& M) {
  // The key message's wParam is the virtual key; it is combined with the current shift state.
  TShortCut s = ShortCut((uint16_t)M.wParam, KeyShiftState());
  // Only keys with Ctrl or Alt, function keys, Delete and Insert count as shortcuts. Plain letters
  // and Shift+letter go on to the focused control; Shift+Del is still checked, since its low byte
  // is VK_DELETE.
  if (!(s & (scCtrl | scAlt)) && !((s & 0xFF) >= VK_F1 && (s & 0xFF) <= VK_F24) && (s & 0xFF) != VK_DELETE &&
      (s & 0xFF) != VK_INSERT)
    return false;
  TMenuItem* i = Items.FindShortCut(s);
  // A missing or disabled item consumes nothing, so the key still reaches the control.
  if (!i || !i->IsEnabled()) return false;
  i->Click();
  return true;
}

void TPopupMenu::Popup(HWND Owner, int X, int Y) {
  if (!Items.FSubMenu) Items.FSubMenu = CreatePopupMenu();
  Register();
  // OnPopup runs before the fill, so any state changes it makes appear in this opening.
  if (OnPopup) OnPopup(this);
  Items.FillSubMenu();
  // With TPM_RETURNCMD the chosen number is returned instead of being posted as WM_COMMAND. The
  // result is zero when the menu is dismissed.
  UINT cmd = TrackPopupMenu(Items.FSubMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, X, Y, 0, Owner, nullptr);
  if (cmd) DispatchMenuCommand(cmd);
}

bool DispatchMenuCommand(UINT Cmd) {
  // Command numbers are unique, so at most one registered menu holds Cmd.
  for (auto* m : AllMenus())
    if (TMenuItem* i = m->Items.FindCommand(Cmd)) {
      i->Click();
      return true;
    }
  return false;
}

void DispatchMenuPopup(HMENU H) {
  for (auto* m : AllMenus()) {
    if (m->Items.SubMenu() == H) return;  // the popup root: filled by Popup
    if (TMenuItem* i = m->Items.FindSubMenu(H)) {
      // The owner item's OnClick runs as its submenu opens, before the refill. Its Action is not
      // consulted here.
      if (i->OnClick) i->OnClick(i);
      i->FillSubMenu();
      return;
    }
  }
}
