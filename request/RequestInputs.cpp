/*
 * Holds the checks and reads that work over tRequestInputs, whichever class supplies the texts. A
 * check parses a text, tests InputErrorFlag, applies the validator and stops at the first failure,
 * with the box shown before the focus moves. ReadSummaryGrid parses the cells again without
 * testing the flag, so CheckSummaryGrid has to accept the grid first.
 */
#include "request/RequestInputs.h"

#include <cctype>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "request/InputParsing.h"

const std::array<const char*, 4> GridColumnCaptions = {"Name", "Mean", "SD", "Score"};
const char* const NotesCaption = "User's Notes:";

std::string MatrixOrderMessage() {
  return "The correlation matrix must have between 1 and " + std::to_string(MaxMatrixOrder) + " variables.";
}

void CheckMatrixOrder(int order) {
  if (order < 1 || order > MaxMatrixOrder) throw platform::Exception(MatrixOrderMessage());
}

bool tRequestInputs::CheckField(int k, tValidator validator, double& value) {
  const std::string caption = LabelCaption(k);
  value = ReadNumericEntry(FieldText(k), caption);
  // The flag comes first, so the validator does not judge the value of a refused text and the user
  // sees one box, not two.
  if (InputErrorFlag || (validator != nullptr && !validator(caption, value))) {
    FocusField(k);
    return false;
  }
  return true;
}

bool tRequestInputs::CheckGridCell(int col, int row, tValidator validator, double& value) {
  value = ReadNumericEntry(GridCell(col, row), GridRowName(row));
  bool ok = !InputErrorFlag;
  if (ok && validator != nullptr) ok = validator(GridColumnCaption(col), value);
  if (!ok) FocusGridCell(col, row);
  return ok;
}

bool tRequestInputs::CheckSummaryGrid(int order) {
  // The grid must have exactly the rows the number of covariates asks for
  // before its cells are checked: a count that the covariate field's change
  // handler could not convert ("3 ", "3.0") left the old rows. Rows added
  // here are empty and refused below.
  if (order >= 1 && order <= MaxMatrixOrder) FitGridRows(order);
  const int rows = GridRows();
  double value = 0;
  // Column 1 holds the names and is not parsed. Each cell overwrites value, since only the verdict
  // matters here.
  for (int col = 2; col <= 4; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (!CheckGridCell(col, row, col == 3 ? CheckStandardDeviation : nullptr, value)) return false;
    }
  }
  return true;
}

void tRequestInputs::ReadSummaryGrid(int order, tVector& means, tVector& sds, tVector& scores,
                                     tMatrix& correlations) const {
  if (order > GridRows())
    throw platform::Exception("The grid holds fewer rows than the correlation matrix has variables.");
  // Vectors and matrix count from 1, grid rows from 0: order 3 reads rows 0 to 2 into elements 1
  // to 3. Rows beyond order are ignored.
  for (int i = 1; i <= order; ++i) {
    means[i] = ParseNumber(GridCell(2, i - 1));
    sds[i] = ParseNumber(GridCell(3, i - 1));
    scores[i] = ParseNumber(GridCell(4, i - 1));
    for (int j = 1; j <= order; ++j) correlations(i, j) = Correlation(i, j);
  }
}

std::vector<std::string> tRequestInputs::InputLines() const {
  std::vector<std::string> lines;
  // Every field that is shown, also those a restore that stopped early left
  // visible beyond the fields in use.
  for (int k = 1; k <= 8; ++k)
    if (FieldShown(k)) lines.push_back(FormatInputLine(LabelCaption(k), FieldText(k)));
  return lines;
}

void tRequestInputs::RuleCheckFailed(const std::string& message, int focusField) {
  platform::ShowMessage(platform::tMessageKind::Error, message);
  // The focus moves through Qt's code (and the fields' exit handlers), which
  // may raise floating-point flags: the request's own flags stay as they were.
  const platform::FloatingPointFlagsSaver flags;
  FocusField(focusField);
}

bool CheckTwoTaskSummaryFields(tRequestInputs& in, std::array<double, 8>& values) {
  // Entry k - 1 belongs to field k; a null entry accepts any number that can be read.
  const tValidator validators[8] = {nullptr, CheckStandardDeviation, nullptr, CheckStandardDeviation,
                                    CheckCorrelation, CheckSampleSize, nullptr, nullptr};
  for (int k = 1; k <= 8; ++k) {
    // With four fields in use, fields 1 to 4 and 6 are read; the entries of 5, 7 and 8 in values
    // keep what the caller put there.
    if (k != 6 && k > in.FieldsInUse()) continue;
    if (!in.CheckField(k, validators[k - 1], values[static_cast<std::size_t>(k - 1)])) return false;
  }
  return true;
}

const char* const MatrixRangeMessage = "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values";

// Takes the column first but prints the row first: column 1, row 2 appears as cell (2,1).
std::string DefaultZeroQuestion(int column, int row) {
  return "Do you want continue with cell (" + std::to_string(row) + "," + std::to_string(column) +
         ") set to the default value of '0.000'?";
}

tMatrixCell CheckMatrixCell(const std::string& text, int column, int row, double& value) {
  value = ParseNumber(text);
  if (InputErrorFlag) return tMatrixCell::Unreadable;
  const bool diagonal = column == row;
  // The upper bound is not applied on the diagonal, so 1 passes there but is OutOfRange elsewhere;
  // the lower bound holds for both.
  if ((!diagonal && value >= 1) || value <= -1) return tMatrixCell::OutOfRange;
  // Compares the text, not the value: a typed "0" is Accepted without a question.
  if (!diagonal && text == "0.000") return tMatrixCell::DefaultZero;
  return tMatrixCell::Accepted;
}

namespace {

// True for an empty string too. The cast is needed because isspace is undefined for negative char
// values other than EOF.
bool Blank(const std::string& s) {
  for (const char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

tRawDataLoad LoadRawDataFrom(const std::string& path, const std::string& shownName, int rows, int cols,
                             tData_matrix& data, std::string& fileName, const tRawDataTexts& texts) {
  // Filling comes before reading, so that cells the file does not supply still hold the
  // missing-data code when HasMissingData looks for it.
  FillMissingData(data);
  if (Blank(shownName)) return tRawDataLoad::Cancelled;
  ReadRawDataFile(path, rows, cols, data);
  if (HasMissingData(rows, cols, data)) {
    FillMissingData(data);
    platform::ShowMessage(platform::tMessageKind::Error, texts.missing);
    return tRawDataLoad::Refused;
  }
  // Set only after a complete read; a cancelled or refused load leaves the caller's name as it
  // was.
  fileName = shownName;
  platform::ShowMessage(platform::tMessageKind::Information, texts.loaded(rows, cols));
  return tRawDataLoad::Loaded;
}
