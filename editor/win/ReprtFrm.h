#pragma once
#include "Controls.h"

class TReportForm : public TForm {
 public:
  TReportForm();
};

extern TReportForm* ReportForm;
