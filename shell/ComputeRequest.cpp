#include "shell/ComputeRequest.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/gui/Application.h"
#include "shell/Metrics_Papers.h"
#include "shell/SavedInputs.h"
#include "shell/TemplateResults.h"

namespace {

const char* const kHeadingPapers =
    " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPERS:";
const char* const kHeadingPaper = " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPER:";

const std::vector<std::string> kCovariatesPaper = {
    " Pellinor, Morwick and Tessaly (2011).",
    " Comparing a single case with a control sample: testing for deficits and dissociations",
    " in the presence of covariates."};
const std::vector<std::string> kEffectSizePaper = {
    " Pellinor, Morwick and Quennel (2010).",
    " Point and interval estimates of effect sizes for the comparison of a single case",
    " with a control sample."};
const std::vector<std::string> kBayesianPaper = {
    " Pellinor and Morwick (2007).",
    " A Bayesian approach to comparing a single case with a control or normative sample."};

void Add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> CitationBlock(tCitationBlock block) {
  std::vector<std::string> lines;
  if (block == tCitationBlock::CovariatesPaper) {
    lines.push_back(kHeadingPaper);
    Add(lines, kCovariatesPaper);
    Add(lines, {"", ""});
    return lines;
  }
  lines.push_back(kHeadingPapers);
  lines.push_back("");
  Add(lines, kCovariatesPaper);
  lines.push_back("");
  Add(lines, kEffectSizePaper);
  lines.push_back("");
  Add(lines, kBayesianPaper);
  Add(lines, {"", ""});
  if (block == tCitationBlock::ThreePapersThreeBlankLines) lines.push_back("");
  return lines;
}

void AppendReportHead(platform::ReportLines& report, bool reportHasLines, const tWorksheetSettings& settings,
                      const std::string& title, const std::string& notesCaption,
                      const std::vector<std::string>& notes) {
  if (reportHasLines) report.Append(std::string(settings.SeparatorLength, settings.SeparatorCharacter));
  report.Append("");
  report.Append(title);
  report.Append("");
  for (const std::string& line : CitationBlock(settings.Citations)) report.Append(line);
  if (!notes.empty()) {
    report.Append(" " + notesCaption + " " + notes[0]);
    for (std::size_t i = 1; i < notes.size(); ++i) report.Append(std::string(15, ' ') + notes[i]);
    report.Append(" ");
  }
  report.Append(" INPUTS:");
}

// ---------------------------------------------------------------------------
// Checks offered to the programs

bool TfrmTemplate::CheckField(int k, tValidator validator, double& value) {
  const std::string caption = LabelCaption(k);
  value = ReadNumericField(FieldText(k), caption);
  if (InputErrorFlag || (validator != nullptr && !validator(caption, value))) {
    Field(k)->setFocus();
    return false;
  }
  return true;
}

bool TfrmTemplate::CheckGridCell(int col, int row, tValidator validator, double& value) {
  value = ReadNumericField(grdData->Cells(col, row), lblItems->text().toStdString() + grdData->Cells(0, row));
  bool ok = !InputErrorFlag;
  if (ok && validator != nullptr) {
    QLabel* cols[] = {lblCol1, lblCol2, lblCol3, lblCol4, lblCol5, lblCol6};
    const std::string caption = col >= 1 && col <= 6 ? cols[col - 1]->text().toStdString() : std::string();
    ok = validator(caption, value);
  }
  if (!ok) {
    // Focus first: the field that loses it moves the grid's current cell as
    // it is left, and the rejected cell must be the current one after that.
    grdData->setFocus();
    grdData->SetCurrentCell(col, row);
  }
  return ok;
}

bool CheckTwoTaskSummaryFields(TfrmTemplate& form, std::array<double, 8>& values) {
  const tValidator validators[8] = {nullptr, CheckStandardDeviation, nullptr, CheckStandardDeviation,
                                    CheckCorrelation, CheckSampleSize, nullptr, nullptr};
  for (int k = 1; k <= 8; ++k) {
    if (k != 6 && k > InputCount) continue;
    if (!form.CheckField(k, validators[k - 1], values[static_cast<std::size_t>(k - 1)])) return false;
  }
  return true;
}

bool TfrmTemplate::CheckSummaryGrid() {
  const int rows = grdData->RowCount();
  double value = 0;
  for (int col = 2; col <= 4; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (!CheckGridCell(col, row, col == 3 ? CheckStandardDeviation : nullptr, value)) return false;
    }
  }
  return true;
}

void TfrmTemplate::ReadSummaryGrid(int order, tVector& means, tVector& sds, tVector& scores,
                                   tMatrix& correlations) const {
  for (int i = 1; i <= order; ++i) {
    means[i] = ParseNumber(grdData->Cells(2, i - 1));
    sds[i] = ParseNumber(grdData->Cells(3, i - 1));
    scores[i] = ParseNumber(grdData->Cells(4, i - 1));
    for (int j = 1; j <= order; ++j) correlations(i, j) = StoredMatrix[i][j];
  }
}

std::vector<std::string> TfrmTemplate::InputLines() const {
  std::vector<std::string> lines;
  for (int k = 1; k <= InputCount && k <= 8; ++k) lines.push_back(FormatInputLine(LabelCaption(k), FieldText(k)));
  return lines;
}

void tWorksheetProgram::AppendReport(TfrmTemplate& form, platform::ReportLines& report) {
  (void)form;
  for (const std::string& line : ReportBody) report.Append(line);
}

// The focus moves through Qt's code (and the fields' exit handlers), which
// may raise floating-point flags: the request's own flags stay as they were.
static void FocusAfterFailure(QWidget* focus) {
  const platform::FloatingPointFlagsSaver flags;
  if (focus != nullptr) focus->setFocus();
}

void TfrmTemplate::RuleCheckFailed(const std::string& message, QWidget* focus) {
  platform::ShowMessage(platform::tMessageKind::Error, message);
  FocusAfterFailure(focus);
}

void TfrmTemplate::ComputeFailed(const std::string& message, QWidget* focus) {
  platform::ShowMessage(platform::tMessageKind::Error, message);
  platform::RestoreDefaultCursor();
  FocusAfterFailure(focus);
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
  for (int i = 1; i <= order; ++i)
    for (int j = 1; j <= order; ++j) (*matrix)[i][j] = PreviousDataLoaded ? StoredMatrix[i][j] : (i == j ? 1.0 : 0.0);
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
  platform::ShowHourglass();
  if (UseMatrixInput) {
    show();
    platform::ProcessMessages();
  }

  platform::ClearFloatingPointFaults();
  const bool computed = program_->Compute(*this);
  platform::CheckFloatingPointFaults();
  if (!computed) {
    platform::RestoreDefaultCursor();
    return;
  }

  // The report is complete before anything is shown or appended, so a
  // failure while it is written leaves the results window as it was.
  platform::ReportMemo& memo = *frmTemplateResults->memoResults;
  platform::StringReportLines report;
  AppendReportHead(report, memo.Count() > 0, settings_, ProgramTitle, lblComments->text().toStdString(),
                   NotesLines());
  program_->AppendReport(*this, report);
  platform::CheckFloatingPointFaults();

  platform::RestoreDefaultCursor();
  frmTemplateResults->show();
  hide();
  frmTemplateResults->setWindowTitle(QString::fromStdString("Results viewer: " + ProgramTitle));
  for (const std::string& line : report.lines) memo.Append(line);
}
