// The Compute request of the worksheet (TfrmTemplate::cmdComputeClick): the
// programs' checks, the matrix entry, saving the inputs, the computation and
// the report in the results window; and what the computations read and report.
#include "shell/Template.h"

#include <memory>
#include <optional>

#include <QLabel>
#include <QLineEdit>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/gui/Application.h"
#include "shell/Metrics_Papers.h"
#include "shell/ReportHead.h"
#include "shell/TemplateResults.h"

// ---------------------------------------------------------------------------
// What the programs' computations read and report

void TfrmTemplate::ReadSummaryGrid(int order, tVector& means, tVector& sds, tVector& scores,
                                   tMatrix& correlations) const {
  if (order > grdData->RowCount())
    throw platform::Exception("The grid holds fewer rows than the correlation matrix has variables.");
  for (int i = 1; i <= order; ++i) {
    means[i] = ParseNumber(grdData->Cells(2, i - 1));
    sds[i] = ParseNumber(grdData->Cells(3, i - 1));
    scores[i] = ParseNumber(grdData->Cells(4, i - 1));
    for (int j = 1; j <= order; ++j) correlations(i, j) = StoredMatrix[i][j];
  }
}

std::vector<std::string> TfrmTemplate::InputLines() const {
  std::vector<std::string> lines;
  // Every field that is shown, also those a restore that stopped early left
  // visible beyond InputCount.
  for (int k = 1; k <= 8; ++k)
    if (!Field(k)->isHidden()) lines.push_back(FormatInputLine(LabelCaption(k), FieldText(k)));
  return lines;
}

void tWorksheetProgram::AppendReport(TfrmTemplate& form, platform::ReportLines& report) {
  (void)form;
  for (const std::string& line : ReportBody.lines) report.Append(line);
}

void TfrmTemplate::ComputeFailed(const std::string& message, QWidget* focus) {
  // The same box and focus as a rule check; the hourglass goes with the
  // request's cursor guard.
  RuleCheckFailed(message, focus);
}

// ---------------------------------------------------------------------------
// The request

bool TfrmTemplate::EnterCorrelationMatrix() {
  const int order = program_->MatrixOrder(*this);
  if (order < 1 || order > MaxMatrixOrder)
    throw platform::Exception("The correlation matrix must have between 1 and 20 variables.");
  EntryMatrixSize.columns = order;
  EntryMatrixSize.rows = order;
  auto matrix = std::make_unique<tEntry_matrix>();
  for (auto& column : *matrix) column.fill(0.0);
  // The stored matrix once there is one: restored at start-up or confirmed
  // earlier in this run (and saved then); the identity before that.
  const bool stored = PreviousDataLoaded || matrixConfirmed_;
  for (int i = 1; i <= order; ++i)
    for (int j = 1; j <= order; ++j) (*matrix)[i][j] = stored ? StoredMatrix[i][j] : (i == j ? 1.0 : 0.0);
  hide();
  try {
    ShowSquareMatrixForm(*matrix, EntryMatrixSize, "Matrix Entry", "", "", this, true);
  } catch (...) {
    show();
    throw;
  }
  if (MatrixEntryCancelled) {
    MatrixEntryCancelled = false;
    show();
    return false;
  }
  for (int i = 1; i <= order; ++i)
    for (int j = 1; j <= order; ++j) StoredMatrix[i][j] = (*matrix)[i][j];
  matrixConfirmed_ = true;
  return true;
}

void TfrmTemplate::cmdComputeClick() {
  try {
    RunComputeRequest();
  } catch (...) {
    // No request ends with no window of the program visible.
    if (!isVisible() && (frmTemplateResults == nullptr || !frmTemplateResults->isVisible())) show();
    throw;
  }
}

void TfrmTemplate::RunComputeRequest() {
  if (!program_->CheckInputs(*this)) return;
  if (UseMatrixInput && !EnterCorrelationMatrix()) return;
  SaveCurrentData();
  // The hourglass shows until the report is written, and goes on every way
  // out before (a handler's false, an error).
  std::optional<platform::HourglassCursor> hourglass(std::in_place);
  if (UseMatrixInput) {
    show();
    platform::ProcessMessages();
  }

  platform::ClearFloatingPointFaults();
  const bool computed = program_->Compute(*this);
  platform::CheckFloatingPointFaults();
  if (!computed) return;

  // The report is complete before anything is shown or appended, so a
  // failure while it is written leaves the results window as it was.
  platform::ReportMemo& memo = *frmTemplateResults->memoResults;
  platform::StringReportLines report;
  AppendReportHead(report, memo.Count() > 0, settings_, ProgramTitle, lblComments->text().toStdString(),
                   NotesLines());
  program_->AppendReport(*this, report);
  platform::CheckFloatingPointFaults();

  hourglass.reset();
  frmTemplateResults->show();
  hide();
  frmTemplateResults->setWindowTitle(QString::fromStdString("Results viewer: " + ProgramTitle));
  for (const std::string& line : report.lines) memo.Append(line);
}
