// Controls the base set lacks: the up-down bound to an edit, the bevel
// line, the thin splitter between two aligned panels and the read-only rich
// edit of the message pane; and moving a control to another parent.
#pragma once
#include <functional>
#include <string>

#include "Menus.h"
#include "StdCtrls.h"

const TColor clSkyBlue = 0x00F0CAA6;
const TColor clNavy = 0x00800000;

// An up-down whose position follows the number typed into its edit.
class TUpDown : public TWinControl {
 public:
  TUpDown(TWinControl* AParent, int L, int T, int W, int H, int AMin, int AMax, int APosition);
  void SetAssociate(TWinControl* Edit);
  TWinControl* Associate() const { return FAssociate; }
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  // Read from the edit's text: its number, or the nearer bound of a number
  // out of the range.
  int Position() const;
  void SetPosition(int V);

 private:
  TWinControl* FAssociate = nullptr;
  int FMin, FMax;
};

enum TBevelShape { bsTopLine, bsBox };

class TBevel : public TWinControl {
 public:
  TBevel(TWinControl* AParent, int L, int T, int W, int H, TBevelShape Shape = bsTopLine);
};

// A horizontal splitter: dragging it changes the height of Control, the
// panel aligned to the top or bottom next to it.
class TSplitter : public TWinControl {
 public:
  TSplitter(TWinControl* AParent, int DesignHeight);
  TWinControl* Control = nullptr;
  int MinSize = 1;
  std::function<void(TObject*, int& NewSize, bool& Accept)> OnCanResize;
  // What a drag by Delta pixels downward does (tests drive it directly).
  void DragBy(int Delta);
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  bool FDragging = false;
  int FStartY = 0;
  int FStartHeight = 0;
};

// A read-only rich edit with a vertical scroll bar; without word wrap it
// has a horizontal one too. Its text colour is Font.Color.
class TRichEdit : public TCustomEdit {
 public:
  TRichEdit(TWinControl* AParent, int L, int T, int W, int H, bool WordWrap = true);
  void SetColor(TColor C) override;
  void SetBackColor(TColor C) { SetColor(C); }
  void SetTextColor(TColor C) { Font.SetColor(C); }
  void Clear() { SetText(""); }
  TPopupMenu* PopupMenu = nullptr;  // shown on a right click
  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  void ApplyTextColor();
  void FontChanged() override;
};

// Moves C into NewParent (both keep their objects); aligned siblings are
// laid out again on both sides.
void ReparentControl(TWinControl* C, TWinControl* NewParent);
