// The Text menu's report.
#include "ReportText.h"
#include "ReprtFrm.h"
#include "Unit1Win.h"

// Fills a TReportSource from the open text and the two duration limits on UpDown6 and UpDown13,
// builds the report lines from it, then shows them modally.
void TCuemendForm::DoReport() {
  TWaitCursor Wait;
  ReportForm->RichEdit1->Clear();
  TReportSource S;
  S.FileName = CurFileName;
  S.Format = CurrentFormat();
  {
    // BuildReportLines runs inside this bracket because S.Lines points straight at TextWork's own
    // lines.
    TTextReadBracket Work(TextWork);
    S.TextLen = TextLen();
    S.LineCount = LineCount();
    S.Lines = &TextWork.TextLines;
    S.Count = TextLinesCount();
    S.MinDurMs = UpDown6->Position();
    S.MaxDurSec = UpDown13->Position();
    ReportForm->SetLines(BuildReportLines(S));
  }
  ReportForm->SetStart(true, "Отчёт");
  ReportForm->ShowModal();
}

void TCuemendForm::N6Click(TObject*) { DoReport(); }
