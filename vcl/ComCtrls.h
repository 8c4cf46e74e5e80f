// Common controls: the status bar and the timer.
#pragma once
#include <string>
#include <vector>

#include "Controls.h"

class TStatusBar : public TWinControl {
 public:
  // Panel widths designed at 120 pixels per inch.
  TStatusBar(TWinControl* AParent, const std::vector<int>& DesignWidths);
  int PanelCount() const { return (int)FTexts.size(); }
  std::string PanelText(int I) const { return I >= 0 && I < PanelCount() ? FTexts[I] : std::string(); }
  void SetPanelText(int I, const std::string& S);
  // The texts set in between are painted together at the end: the control
  // paints at once each text it takes.
  void BeginUpdate();
  void EndUpdate();
  int PanelWidth(int I) const { return FWidths[I]; }
  // Widens panel i, where needed, to show Longest[i] whole at the bar's own
  // font (the font keeps its size while the designed widths scale).
  void HoldTexts(const std::vector<std::string>& Longest);
  void SetBounds(int L, int T, int W, int H) override;

 private:
  void ApplyParts();
  std::vector<int> FWidths;
  std::vector<std::string> FTexts;
  int FUpdateDepth = 0;
  bool FHeld = false;  // painting is off for a text set while updating
};

class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;
  TNotifyEvent OnTimer;
  void SetInterval(unsigned V);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);

 private:
  void Update();
  static void CALLBACK Proc(HWND, UINT, UINT_PTR, DWORD);
  unsigned FInterval = 1000;
  bool FEnabled = false;
  UINT_PTR FId = 0;
};

// A time-only picker (hours, minutes, seconds). The time is the fraction of
// a day, as TDateTime keeps it.
class TDateTimePicker : public TWinControl {
 public:
  TDateTimePicker(TWinControl* AParent, int L, int T, int W, int H);
  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;
  double Time() const;
  // Fires OnChange when the time changes, as a user change would.
  void SetTime(double T);
  LRESULT Notify(NMHDR* N) override;
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;
};
