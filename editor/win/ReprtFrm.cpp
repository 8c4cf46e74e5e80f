#include "ReprtFrm.h"

TReportForm* ReportForm = nullptr;

TReportForm::TReportForm() : TForm("Отчёт", 336, 554, bsSingle, fsNormal, true) { DoCreate(); }
