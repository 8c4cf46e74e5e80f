// The delayed hint of a main-menu item: shown next to the mouse cursor a
// hint pause after the item was selected, hidden after the hint hide pause
// or as soon as another item is selected or the menu closes.
#pragma once
#include <memory>

#include "ComCtrls.h"
#include "HintWnd.h"
#include "Menus.h"

class TMenuItemHint : public THintWindow {
 public:
  explicit TMenuItemHint(TWinControl* AOwner);
  ~TMenuItemHint() override;

  // Every menu selection: the item meant, or nil when the menu closed.
  void SetMenuItem(TMenuItem* Value);
  void ShowTimerFired(TObject* Sender);
  void HideTimerFired(TObject* Sender);

 private:
  bool FFirstShow = true;
  TMenuItem* FMenuItem = nullptr;  // not owned
  std::unique_ptr<TTimer> FShowTimer;
  std::unique_ptr<TTimer> FHideTimer;
};
