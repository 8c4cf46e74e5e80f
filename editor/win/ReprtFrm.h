// The report window: the report's lines in a read-only rich edit and OK.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

class TReportForm : public TForm {
 public:
  TReportForm();

  std::unique_ptr<TRichEdit> RichEdit1;
  std::unique_ptr<TButton> BitBtn1;

  void SetStart(bool Wide, const std::string& Caption);
  void SwitchWide(bool Wide);
  void NormalizeScale();
  void FormResize(TObject* Sender);
  // The report's lines as plain lines of RichEdit1.
  void SetLines(const std::vector<std::string>& Lines);

  bool WndProc(UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) override;

 private:
  // Keeps RichEdit1 and BitBtn1 at their distances from the right and
  // bottom edges, as their anchors do.
  void KeepAnchors();
  void TakeAnchors();
  void PlaceOk();
  int FEditBottomGap = 0, FBtnRightGap = 0, FBtnBottomGap = 0;
  bool FAnchored = false;
};

extern TReportForm* ReportForm;
