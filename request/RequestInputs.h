// What one request reads and where its refusals go, whoever holds the inputs:
// the worksheet window (TfrmTemplate: boxes and focus moves) and the request
// run without a window (request/HeadlessRequest.h: the texts of an inputs
// file, the boxes' texts collected, no focus) both implement tRequestInputs,
// so that each program's checks, computation and report are written once,
// over this interface.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analyses/RawDataFile.h"
#include "analyses/TwoTaskSummaryInputs.h"
#include "matrix/matrix_handling.h"

// Validator signature of the checks (CheckSampleSize, ...).
using tValidator = bool (*)(const std::string& label, double x);

// How a load of the raw data file ended.
enum class tRawDataLoad {
  Loaded,     // the file was read completely; the success notice was shown
  Cancelled,  // no file was chosen; nothing shown
  Refused     // the file lacked values; the error box was shown
};

class tRequestInputs {
public:
  virtual ~tRequestInputs() = default;

  // Field k (1 to 8): its text as typed, its label's caption, whether it is
  // shown; FieldsInUse is the number of fields the program uses.
  virtual std::string FieldText(int k) const = 0;
  virtual std::string LabelCaption(int k) const = 0;
  virtual bool FieldShown(int k) const = 0;
  virtual int FieldsInUse() const = 0;

  // The summary grid: its rows, the text of a cell (column 2 Mean, 3 SD,
  // 4 Score; row from 0), the name of a row in the checks' messages (the
  // items caption and the row's number) and a column's caption.
  virtual int GridRows() const = 0;
  virtual std::string GridCell(int col, int row) const = 0;
  virtual std::string GridRowName(int row) const = 0;
  virtual std::string GridColumnCaption(int col) const = 0;
  // Brings the grid to this many rows (added rows are empty).
  virtual void FitGridRows(int rows) = 0;
  // The correlation matrix entered for the request, indices from 1.
  virtual double Correlation(int i, int j) const = 0;

  // The raw data file of the request: rows x cols values read into data
  // (filled with MissingDataCode first), the name the report shows in
  // fileName; the boxes of the load are shown with the texts given. Errors
  // opening or reading the file pass to the caller.
  virtual tRawDataLoad LoadRawData(int rows, int cols, tData_matrix& data, std::string& fileName,
                                   const tRawDataTexts& texts) = 0;

  // Focus moves after a refusal: field k (0: none), grid cell.
  virtual void FocusField(int k) = 0;
  virtual void FocusGridCell(int col, int row) = 0;

  // The checks the programs' CheckInputs run.
  // Reads field k with ReadNumericEntry under its label's caption, then the
  // validator (when given) under the same caption; on failure focuses the
  // field and returns false.
  bool CheckField(int k, tValidator validator, double& value);
  // The same for grid cell (col, row), named by GridRowName, the validator
  // under the caption of the column; on failure the cell gets the focus.
  bool CheckGridCell(int col, int row, tValidator validator, double& value);
  // First brings the grid to `order` rows (the matrix order: k + 1 or k + 2,
  // from the number of covariates just accepted), so that the checks, the
  // saved file and the computation all see the same rows; then the cells
  // column by column (Mean, SD, Score), each over every row, the SDs checked
  // to be positive; stops at the first rejected cell as CheckGridCell does.
  bool CheckSummaryGrid(int order);
  // Means, SDs and scores of the grid's first `order` rows (elements 1 to
  // order) and the leading order x order block of the correlations.
  void ReadSummaryGrid(int order, tVector& means, tVector& sds, tVector& scores, tMatrix& correlations) const;
  // The report's input lines: FormatInputLine of every shown field in field
  // order, each label's caption with the field's text as typed.
  std::vector<std::string> InputLines() const;
  // A rule check failed: error box, then the focus to field k (0: none).
  void RuleCheckFailed(const std::string& message, int focusField);
  // The computation failed: the same box and focus.
  void ComputeFailed(const std::string& message, int focusField) { RuleCheckFailed(message, focusField); }
};

// The captions of the grid's columns 1 to 4.
extern const std::array<const char*, 4> GridColumnCaptions;
// The caption of the notes in the window and in the report head.
extern const char* const NotesCaption;
// The notes field takes at most this many characters.
constexpr int NotesMaxLength = 250;
// A worksheet field and a number cell of the summary grid hold at most this
// many characters as the user types them (a longer text is cut, with a
// warning); the matrix dialog's cells take no more either.
constexpr int FieldTextLength = 6;
constexpr int MatrixCellLength = 6;

// The correlation matrix entered for a request has 1 to MaxMatrixOrder
// variables: else an error ends the request with this message
// (platform::Exception).
std::string MatrixOrderMessage();
void CheckMatrixOrder(int order);

// The eight fields of the two-task summary worksheet, in field order: mean
// and SD of X, mean and SD of Y, their correlation, the sample size, the
// case's scores on X and Y. Fields 1 to 5, 7 and 8 are read when the fields
// in use reach them, field 6 always; the SDs must be positive, the
// correlation inside (-1, 1) and the sample size whole and above 2. The
// first rejection has shown its box and moved the focus; returns false then.
bool CheckTwoTaskSummaryFields(tRequestInputs& in, std::array<double, 8>& values);
// The same, the accepted values copied into a program's inputs record
// (SetTwoTaskInputs).
template <class Inputs>
bool CheckTwoTaskSummaryFields(tRequestInputs& in, Inputs& inputs) {
  std::array<double, 8> values{};
  if (!CheckTwoTaskSummaryFields(in, values)) return false;
  SetTwoTaskInputs(values, inputs);
  return true;
}

// The matrix entry dialog's rule for one cell at Continue, column by column,
// each column from the top: the text is read with ParseNumber (which warns
// of a text it cannot read: Unreadable); a value outside (-1, 1) (the
// diagonal: at or below -1) is OutOfRange, shown with MatrixRangeMessage; an
// off-diagonal cell left at "0.000" is DefaultZero, asked about with
// DefaultZeroQuestion; any other is Accepted. value is the value read.
enum class tMatrixCell { Accepted, Unreadable, OutOfRange, DefaultZero };
tMatrixCell CheckMatrixCell(const std::string& text, int column, int row, double& value);
extern const char* const MatrixRangeMessage;
std::string DefaultZeroQuestion(int column, int row);

// The raw data file at path, rows x cols values, after the choice of the file
// (an empty or blank name is Cancelled): a file that leaves a cell of the
// block missing (or holds the missing-data code) is Refused with the texts'
// error box, since an analysis on the missing-data code would be
// meaningless; a complete one ends with the texts' notice and fileName set
// to shownName. The matrix is filled with MissingDataCode first (and again
// after a refusal). Errors opening or reading the file (EInOutError, also
// for a file that is not a regular file) pass to the caller.
tRawDataLoad LoadRawDataFrom(const std::string& path, const std::string& shownName, int rows, int cols,
                             tData_matrix& data, std::string& fileName, const tRawDataTexts& texts);
