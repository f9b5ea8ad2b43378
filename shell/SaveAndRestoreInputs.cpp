// The worksheet's saved inputs: SaveCurrentData writes the inputs of a
// Compute request to the saved-inputs file, LoadPreviousData restores them
// at the next start (members of TfrmTemplate).
#include "shell/Template.h"

#include <charconv>
#include <cmath>

#include <QLineEdit>
#include <QPushButton>

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/TextFiles.h"
#include "platform/gui/ErrorGuard.h"
#include "request/CovariateCountLimits.h"
#include "shell/Metrics_Papers.h"
#include "shell/SavedInputsLayout.h"
#include "shell/SummaryGrid.h"

namespace {

// A restored count is held to what the covariate field takes, so that the
// grid and the matrix it sizes stay within the matrix order.
static_assert(CovariateFieldLimit + 2 <= MaxMatrixOrder, "the largest grid fits a matrix");

// Numbers written to and restored from the file always use "." as the
// decimal point, whatever the user's regional settings, so that the restore
// (which reads only ".") and the checks at Compute (which refuse ",") accept
// them.
std::string FixedThreeDecimals(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

std::string SixSignificantDigits(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

void TfrmTemplate::SaveCurrentData() {
  std::string content;
  if (!UseDataGrid && !UseMatrixInput) {
    std::array<std::string, 8> texts;
    for (int k = 1; k <= 8; ++k) texts[k - 1] = FieldText(k);
    content = OneLineLayout(texts);
  } else {
    auto line = [&content](const std::string& text) { content += text + "\n"; };
    for (int k = 1; k <= std::min(SavedFieldCount, 8); ++k) line(FieldText(k));
    if (UseDataGrid)
      for (int r = 0; r < GridRowCount; ++r)
        for (int c = 1; c <= 4; ++c) line(grdData->Cells(c, r));
    const int order = std::min<int>(EntryMatrixSize.columns, MaxMatrixOrder);
    // StoredMatrix[column][row]: this writes the triangle with column >= row,
    // the restore reads the values back into the other one (column <= row).
    // Both hold the same values because the matrix dialog, which edits the
    // lower triangle, mirrors every value it accepts (MatrixEntry.cpp).
    if (UseMatrixInput && order > 0)
      for (int i = 1; i <= order; ++i)
        for (int j = 1; j <= i; ++j) line(FixedThreeDecimals(StoredMatrix[i][j]));
  }
  // The new file replaces the old one only once it is complete.
  platform::ReplaceTextFile(GetSavedInputsPath(), content);
}

void TfrmTemplate::LoadPreviousData() {
  struct Restoring {
    bool& flag;
    explicit Restoring(bool& f) : flag(f) { flag = true; }
    ~Restoring() { flag = false; }
  } restoring(restoring_);

  // A data folder that is refused holds nothing to restore; Compute reports
  // it when it saves.
  std::string path;
  try {
    path = GetSavedInputsPath();
  } catch (const platform::EInOutError&) {
  }
  const bool oneLine = !UseDataGrid && !UseMatrixInput;
  const int fields = std::clamp<int>(SavedFieldCount, 0, 8);
  PreviousDataLoaded = false;
  if (path.empty() || !platform::FileExists(path)) {
    if (UseDataGrid) InitialGridShape();
    SetFieldVisibility();
    return;
  }
  try {
    tSavedInputsReader reader(platform::tTextReader::OfFile(path));
    for (int k = 1; k <= fields; ++k) {
      const double value = reader.ReadNumber();
      if (!oneLine) reader.SkipLine();
      Field(k)->setText(QString::fromStdString(SixSignificantDigits(value)));
      // The covariate field's change handler sizes the grid at once, so a
      // restore that stops after this value leaves the grid fitting it.
      if (k == 1 && UseDataGrid) GridRowsFromCovariateField();
    }
    if (!oneLine) {
      const std::string countText = txtInput1->text().toStdString();
      const int covariates = WholeNumberOfText(countText);
      // A hand-edited count the covariate field could never hold would give
      // a grid and a matrix beyond their sizes.
      if (covariates < 0 || covariates > CovariateFieldLimit)
        throw platform::EInOutError(platform::Format("'%s' is not a valid number of covariates", {countText}));
      const int order = covariates + settings_.GridRowOffset;
      if (UseDataGrid) {
        GridRowCount = order;
        grdData->SetColCount(GridColumnCount);
        grdData->SetRowCount(GridRowCount);
        for (int r = 0; r < GridRowCount; ++r)
          for (int c = 1; c <= 4; ++c) grdData->SetCells(c, r, reader.ReadLine());
        SizeGrid();
      }
      if (UseMatrixInput) {
        // The values SaveCurrentData wrote from the triangle column >= row go
        // to their mirror places, column <= row, where the dialog edits them;
        // the dialog mirrors them back when it is confirmed.
        for (int j = 1; j <= order; ++j)
          for (int s = 1; s <= j; ++s) {
            const double value = reader.ReadNumber();
            reader.SkipLine();
            StoredMatrix[s][j] = s == j ? 1.0 : value;
          }
        cmdCompute->setText("Continue");
      }
    }
  } catch (const platform::Exception& e) {
    // The restore stops here: what was restored stays, the file counts as
    // not loaded and the fields keep the visibility they have.
    platform::ReportUncaughtError(e.Message().c_str());
    return;
  }
  PreviousDataLoaded = true;
  SetFieldVisibility();
}
