// The summary-statistics grid of the worksheet: its size and place with the
// header labels, the row count that follows the covariate field, and the
// keyboard rules of the grid and of that field.
#include <cfenv>
#include <cmath>

#include <QLabel>
#include <QLineEdit>

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "request/CovariateCountLimits.h"
#include "shell/Metrics_Papers.h"
#include "shell/SummaryGrid.h"
#include "shell/Template.h"

namespace {

constexpr int kLabelHeight = 16;
constexpr int kVisibleRows = 6;
constexpr int kScrollBarWidth = 17;

}  // namespace

int WholeNumberOfText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t firstDigit = i;
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) break;
    ++i;
  }
  if (i == firstDigit || i != text.size() || (!negative && value > 2147483647LL) || value > 2147483648LL)
    throw platform::Exception(platform::Format("'%s' is not a valid integer value", {text}));
  return static_cast<int>(negative ? -value : value);
}

int GridLeftEdge(tGridPlacement placement, int outerWidth, int gridWidth) {
  const int space = outerWidth - gridWidth;
  if (placement == tGridPlacement::HalfOfSpace) return space / 2;
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double left = std::nearbyint(static_cast<long double>(space) / 1.25L);
  std::fesetround(saved);
  return static_cast<int>(left);
}

void TfrmTemplate::SizeGrid() {
  const int colStep = grdData->DefaultColWidth + 1;
  int width = colStep * GridColumnCount + 3;
  const int height = (grdData->DefaultRowHeight + 1) * std::min(GridRowCount, kVisibleRows) + 4;
  if (GridRowCount > kVisibleRows) width += kScrollBarWidth;
  const int left = GridLeftEdge(settings_.GridPlacement, WorksheetOuterWidth, width);
  grdData->setGeometry(left, grdData->y(), width, height);
  grdData->viewport()->update();

  const int labelTop = grdData->y() - kLabelHeight;
  QLabel* cols[] = {lblCol1, lblCol2, lblCol3, lblCol4, lblCol5, lblCol6};
  for (int i = 1; i <= 6; ++i) {
    cols[i - 1]->setGeometry(left + i * colStep + 2, labelTop, grdData->DefaultColWidth, kLabelHeight);
    cols[i - 1]->setVisible(i < GridColumnCount);
  }
  lblItems->setGeometry(left, labelTop, grdData->DefaultColWidth, kLabelHeight);
  lblItems->show();
  lblGridColumnsTitle->setGeometry(left, labelTop - kLabelHeight, width, kLabelHeight);
  lblGridColumnsTitle->show();

  for (int r = 0; r < GridRowCount; ++r) grdData->SetCells(0, r, std::to_string(r + 1));

  lblGridColumnsTitle->setText("");
  lblItems->setText(QString::fromStdString(settings_.ItemsCaption));
  for (int i = 1; i <= 4; ++i) cols[i - 1]->setText(GridColumnCaptions[static_cast<std::size_t>(i - 1)]);
}

void TfrmTemplate::SetGridRows(int rows) {
  GridRowCount = rows;
  grdData->SetColCount(GridColumnCount);
  grdData->SetRowCount(GridRowCount);
  SizeGrid();
}

void TfrmTemplate::WriteDefaultRowNames() {
  for (int r = 0; r < DefaultRowNameCount; ++r) grdData->SetCells(1, r, settings_.DefaultRowNames[r]);
}

void TfrmTemplate::InitialGridShape() {
  grdData->SetColCount(GridColumnCount);
  grdData->SetRowCount(GridRowCount);
  for (int r = 0; r < GridRowCount; ++r)
    for (int c = 1; c <= 4; ++c) grdData->SetCells(c, r, "");
  WriteDefaultRowNames();
  SizeGrid();
}

void TfrmTemplate::txtInput1Change() {
  // The restore runs the rows step itself, right after it has set the field,
  // so that an error there stops the restore.
  if (!UseDataGrid || restoring_) return;
  GridRowsFromCovariateField();
}

void TfrmTemplate::GridRowsFromCovariateField() {
  const std::string text = txtInput1->text().toStdString();
  const double v = ParseNumber(text);
  if (v == 0) return;
  const int covariates = WholeNumberOfText(text);
  // The grid follows the field up to the field's limit, and never below one
  // row: a larger or negative value leaves the rows as they are (the
  // key-release handler brings a larger one back to the limit).
  if (covariates > CovariateFieldLimit) return;
  const int rows = covariates + settings_.GridRowOffset;
  if (rows < 1) return;
  SetGridRows(rows);
}

char TfrmTemplate::grdDataKeyPress(char key) {
  const int col = grdData->Col();
  if (col >= 2 && col <= 4) return FilterNumericKey(key);
  return key;
}

void TfrmTemplate::grdDataKeyUp(int key) {
  (void)key;
  const int col = grdData->Col();
  const int row = grdData->Row();
  if (col < 0 || row < 0) return;
  const std::string text = grdData->Cells(col, row);
  if (col == 1) {
    // The name is only warned about, not cut.
    if (text.size() >= 6)
      platform::ShowMessage(platform::tMessageKind::Warning, "Maximum length of input is 6 characters.");
  } else if (col >= 2 && col <= 4) {
    if (text.size() > static_cast<std::size_t>(FieldTextLength)) {
      grdData->SetCells(col, row, TruncateInput(text));
      grdData->setFocus();
    }
  }
}
