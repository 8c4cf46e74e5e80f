#include "MenuHnt.h"

// A timer runs while its event is set; setting it starts the count anew.
static void ArmTimer(TTimer* T, TNotifyEvent Event) {
  T->OnTimer = std::move(Event);
  T->SetEnabled(true);
}

static void DisarmTimer(TTimer* T) {
  T->OnTimer = nullptr;
  T->SetEnabled(false);
}

TMenuItemHint::TMenuItemHint(TWinControl* AOwner) : THintWindow(AOwner) {
  FFirstShow = true;
  FShowTimer.reset(new TTimer());
  FShowTimer->SetInterval((unsigned)HintPause);
  // Until the first show the hide timer only has nothing to hide.
  FHideTimer.reset(new TTimer());
  FHideTimer->SetInterval(1);
}

TMenuItemHint::~TMenuItemHint() {
  DisarmTimer(FShowTimer.get());
  DisarmTimer(FHideTimer.get());
  ReleaseHandle();
  FShowTimer.reset();
  FHideTimer.reset();
}

void TMenuItemHint::SetMenuItem(TMenuItem* Value) {
  HideTimerFired(nullptr);
  if (!Value || Value->HintText().empty()) {
    // A show timer still armed for an earlier item finds none and stops.
    FMenuItem = nullptr;
    return;
  }
  FMenuItem = Value;
  ArmTimer(FShowTimer.get(), [this](TObject* S) { ShowTimerFired(S); });
  ArmTimer(FHideTimer.get(), [this](TObject* S) { HideTimerFired(S); });
}

void TMenuItemHint::ShowTimerFired(TObject*) {
  if (FMenuItem) {
    const std::string hint = FMenuItem->HintText();
    SIZE sz = TextExtent(hint);
    POINT p = {0, 0};
    GetCursorPos(&p);
    RECT r;
    r.left = p.x + 16;
    r.top = p.y + 16;
    r.right = r.left + sz.cx + 6;
    r.bottom = r.top + sz.cy + 4;
    if (FFirstShow) {
      // The very first activation only prepares the window; the hide
      // pause is taken now, so the first hint stays a whole pause.
      FFirstShow = false;
      DisarmTimer(FHideTimer.get());
      RECT none = {0, 0, 0, 0};
      ActivateHint(none, hint);
      ReleaseHandle();
      FHideTimer->SetInterval((unsigned)HintHidePause);
      ArmTimer(FHideTimer.get(), [this](TObject* S) { HideTimerFired(S); });
    }
    ActivateHint(r, hint);
  }
  DisarmTimer(FShowTimer.get());
}

void TMenuItemHint::HideTimerFired(TObject*) {
  ReleaseHandle();
  DisarmTimer(FHideTimer.get());
}
