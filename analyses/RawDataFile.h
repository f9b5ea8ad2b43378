// The raw data file of the raw-data programs: one line per person (the
// controls, then the case on the last line), one value per variable (the
// task first, then the covariates), values separated by blanks or tabs, "."
// as the decimal point.
#pragma once

#include <string>

#include "matrix/matrix_handling.h"
#include "platform/TextFiles.h"

// Reads rows 1..rows, columns 1..cols of the text into the data matrix. Line
// r gives row r; values after the cols-th of a line and lines after the
// rows-th are ignored (the reading stops after line rows); a line with fewer
// values, or a missing line, leaves its cells as they were (the caller fills
// the matrix with MissingDataCode first). Lines may end with CR LF, LF or CR.
// A value that is not a decimal number (optional sign, digits with an
// optional point and fraction, optional exponent), or whose magnitude is not
// below platform::DecimalMagnitudeLimit (10^15), raises
// platform::EInOutError("Invalid numeric input") (platform/DecimalNumbers.h),
// before anything is computed; a control character other than a tab or a
// line end belongs to its value and so makes it unreadable. One of lines 1 to
// rows longer than platform::tTextReader::LongestLine (1,048,576 characters)
// raises the reader's error.
void ReadRawData(platform::tTextReader& text, int rows, int cols, tData_matrix& data);
void ReadRawData(const std::string& text, int rows, int cols, tData_matrix& data);
// The same from the file at path (platform/TextFiles.h: only a regular file is
// read, and the errors of opening and reading it name it).
void ReadRawDataFile(const std::string& path, int rows, int cols, tData_matrix& data);

// The data matrix holds MaxDataRows rows: at most this many controls and the
// case. Both raw-data programs refuse more controls before the file is read.
constexpr int MaxRawDataControls = MaxDataRows - 1;

// Box texts of the load (LoadRawDataFrom, request/RequestInputs.h); each raw-data program has
// its own (<Name>RawDataTexts.h).
struct tRawDataTexts {
  // The error box of a file that leaves a cell missing.
  const char* missing;
  // The notice of a complete load of rows x cols values.
  std::string (*loaded)(int rows, int cols);
};

// The summary statistics of a loaded file: the correlations, means and SDs
// of the first m variables over the n controls (rows 1 to n), and the case's
// scores from row n + 1. A variable on which all controls score alike has no
// correlation: the request ends here with NoVarianceMessage of its column
// (platform::Exception, shown in the default error box).
std::string NoVarianceMessage(int column);
void SummariseRawData(const tData_matrix& data, int n, int m, tMatrix& correlations, tVector& means,
                      tVector& sds, tVector& scores);
