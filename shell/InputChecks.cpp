// The checks of the worksheet's inputs that the programs' CheckInputs run:
// a field, a cell of the summary grid, the whole summary grid (members of
// TfrmTemplate, declared in Template.h) and the eight two-task summary fields.
#include "shell/InputChecks.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"

bool TfrmTemplate::CheckField(int k, tValidator validator, double& value) {
  const std::string caption = LabelCaption(k);
  value = ReadNumericEntry(FieldText(k), caption);
  if (InputErrorFlag || (validator != nullptr && !validator(caption, value))) {
    Field(k)->setFocus();
    return false;
  }
  return true;
}

bool TfrmTemplate::CheckGridCell(int col, int row, tValidator validator, double& value) {
  value = ReadNumericEntry(grdData->Cells(col, row), lblItems->text().toStdString() + grdData->Cells(0, row));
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
  // The grid must have exactly the rows the number of covariates asks for
  // before its cells are checked: a count that the covariate field's change
  // handler could not convert ("3 ", "3.0") left the old rows. Rows added
  // here are empty and refused below.
  const int order = program_->MatrixOrder(*this);
  if (order >= 1 && order <= MaxMatrixOrder && order != GridRowCount) SetGridRows(order);
  const int rows = grdData->RowCount();
  double value = 0;
  for (int col = 2; col <= 4; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (!CheckGridCell(col, row, col == 3 ? CheckStandardDeviation : nullptr, value)) return false;
    }
  }
  return true;
}

void TfrmTemplate::RuleCheckFailed(const std::string& message, QWidget* focus) {
  platform::ShowMessage(platform::tMessageKind::Error, message);
  // The focus moves through Qt's code (and the fields' exit handlers), which
  // may raise floating-point flags: the request's own flags stay as they were.
  const platform::FloatingPointFlagsSaver flags;
  if (focus != nullptr) focus->setFocus();
}
