// The Compute request of the worksheet (TfrmTemplate::cmdComputeClick): the
// programs' checks, the matrix entry, saving the inputs, the computation and
// the report in the results window; and what the computations read and report.
#include "shell/Template.h"

#include <memory>
#include <optional>

#include <QLabel>
#include <QLineEdit>

#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/gui/Application.h"
#include "request/ReportHead.h"
#include "shell/Metrics_Papers.h"
#include "shell/RawDataLoader.h"
#include "shell/TemplateResults.h"

// ---------------------------------------------------------------------------
// What the programs' computations read and report

std::string TfrmTemplate::FieldText(int k) const { return Field(k)->text().toStdString(); }
std::string TfrmTemplate::LabelCaption(int k) const { return FieldLabel(k)->text().toStdString(); }
bool TfrmTemplate::FieldShown(int k) const { return !Field(k)->isHidden(); }
int TfrmTemplate::FieldsInUse() const { return InputCount; }

int TfrmTemplate::GridRows() const { return grdData->RowCount(); }
std::string TfrmTemplate::GridCell(int col, int row) const { return grdData->Cells(col, row); }
std::string TfrmTemplate::GridRowName(int row) const {
  return lblItems->text().toStdString() + grdData->Cells(0, row);
}
std::string TfrmTemplate::GridColumnCaption(int col) const {
  QLabel* cols[] = {lblCol1, lblCol2, lblCol3, lblCol4, lblCol5, lblCol6};
  return col >= 1 && col <= 6 ? cols[col - 1]->text().toStdString() : std::string();
}
void TfrmTemplate::FitGridRows(int rows) {
  if (rows != GridRowCount) SetGridRows(rows);
}
double TfrmTemplate::Correlation(int i, int j) const { return StoredMatrix[i][j]; }

tRawDataLoad TfrmTemplate::LoadRawData(int rows, int cols, tData_matrix& data, std::string& fileName,
                                       const tRawDataTexts& texts) {
  return LoadRawDataFile(rows, cols, OpenDialog1, data, fileName, texts);
}

void TfrmTemplate::FocusField(int k) {
  if (k >= 1 && k <= 8) Field(k)->setFocus();
}

void TfrmTemplate::FocusGridCell(int col, int row) {
  // Focus first: the field that loses it moves the grid's current cell as
  // it is left, and the rejected cell must be the current one after that.
  grdData->setFocus();
  grdData->SetCurrentCell(col, row);
}

// ---------------------------------------------------------------------------
// The request

bool TfrmTemplate::EnterCorrelationMatrix() {
  const int order = program_->MatrixOrder(*this);
  CheckMatrixOrder(order);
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
