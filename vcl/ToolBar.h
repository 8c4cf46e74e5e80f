// The tool bar of the main window: buttons with the system's standard
// images or a caption, a hint each, and a pressed state.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

class TToolBar;

class TToolButton : public TObject {
 public:
  std::string Name, Caption, Hint;
  TNotifyEvent OnClick;
  int ImageIndex() const { return FImage; }
  void SetImageIndex(int I);
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  bool Down() const { return FDown; }
  void SetDown(bool V);
  void Click();
  WORD Command() const { return FCommand; }
  // Image numbers of the design mapped to the standard images shown.
  std::vector<std::pair<int, int>> ImageMap;

 private:
  friend class TToolBar;
  TToolBar* FBar = nullptr;
  WORD FCommand = 0;
  int FImage = -1;
  bool FVisible = true, FEnabled = true, FDown = false;
};

// Image numbers of the system's standard small images the tool bar shows.
enum TStdImage {
  siDelete = 5,
  siOpen = 7,
  siSave = 8,
  siProperties = 10,
  siHelp = 11,
  siFind = 12,
  siReplace = 13
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TWinControl* AParent);
  ~TToolBar() override;
  // A button with a standard image (or -1: its caption shows).
  TToolButton* AddButton(const std::string& AName, const std::string& ACaption, int StdImage,
                         const std::string& AHint);
  void AddSeparator();
  // A picture of the tool bar's image size painted by Paint on the button
  // face colour (which shows through); the number for ImageMap.
  int AddGlyph(const std::function<void(HDC, const RECT&)>& Paint);
  TToolButton* Find(const std::string& AName);
  const std::vector<std::unique_ptr<TToolButton>>& Buttons() const { return FButtons; }

  void CommandNotifyId(WORD Code, WORD Id) override;
  LRESULT Notify(NMHDR* N) override;

 private:
  friend class TToolButton;
  void UpdateButton(TToolButton* B);
  std::vector<std::unique_ptr<TToolButton>> FButtons;
  std::wstring FTipText;
  int FImageBase = 0;
  std::vector<HBITMAP> FGlyphs;
};
