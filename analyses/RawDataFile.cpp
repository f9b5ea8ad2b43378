/*
 * Turns the text of a raw data file into a data matrix and reduces that matrix to the statistics
 * an analysis needs. ReadRawData fills cells by position and leaves absent ones untouched, so the
 * caller prepares the matrix beforehand and looks for gaps before calling SummariseRawData. The
 * controls fill rows 1 to n and the case is row n + 1, which keeps the case out of the means, SDs
 * and correlations.
 */
#include "analyses/RawDataFile.h"

#include <vector>

#include "platform/DecimalNumbers.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/TextFiles.h"

const char* const RawDataMissingMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have the "
    "correct number of rows (controls plus the case) and columns (task and covariate[s]) of data in the "
    "text file and that there are no blank entries. ";

namespace {

// A run of blanks and tabs counts as one separator, so an empty entry cannot be seen and later
// values move left: "5, two tabs, 7" without the commas gives two values, 5 and 7.
std::vector<std::string> SplitValues(const std::string& line) {
  std::vector<std::string> values;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave start at the line's end; without this test they would add
    // an empty value.
    if (i > start) values.push_back(line.substr(start, i - start));
  }
  return values;
}

}  // namespace

void ReadRawData(const std::string& text, int rows, int cols, tData_matrix& data) {
  const std::vector<std::string> lines = platform::SplitLines(text);
  // Rows and columns count from 1 but the vectors from 0, hence the - 1. The size tests stop at
  // the shorter of the text and the requested shape.
  for (int r = 1; r <= rows && r <= static_cast<int>(lines.size()); ++r) {
    const std::vector<std::string> values = SplitValues(lines[r - 1]);
    for (int c = 1; c <= cols && c <= static_cast<int>(values.size()); ++c) {
      data(r, c) = platform::ReadDecimalExtended(values[c - 1]);
    }
  }
}

std::string RawDataLoadedMessage(int rows, int cols) {
  return platform::Format(
      "Data file consisting of n + 1 = %2d cases (rows) and %2d variables (columns) was loaded successfully ",
      {rows, cols});
}

const tRawDataTexts DeficitRawDataTexts = {RawDataMissingMessage, RawDataLoadedMessage};

std::string NoVarianceMessage(int column) {
  return platform::Format(
      "Analysis cannot proceed: every control has the same score in column %d of the data file, so that "
      "variable has an SD of 0 and no correlation with the others (check the data file, or drop the "
      "variable)",
      {column});
}

void SummariseRawData(const tData_matrix& data, int n, int m, tMatrix& correlations, tVector& means,
                      tVector& sds, tVector& scores) {
  // A column without variance would end in a division of 0 by 0 below, or,
  // where the mean is not exactly the common value, in correlations made of
  // rounding noise.
  for (int c = 1; c <= m; ++c) {
    // Each control is compared with the first, stopping at the first difference. With a single
    // control the loop does not run and the column counts as constant.
    bool constant = true;
    for (int r = 2; r <= n && constant; ++r) constant = data(r, c) == data(1, c);
    if (constant) throw platform::Exception(NoVarianceMessage(c));
  }
  // Faults left over from earlier work are cleared first, so that the check after the computation
  // reports those of this computation.
  platform::ClearFloatingPointFaults();
  CorrelationsFromData(data, n, m, correlations, means, sds);
  platform::CheckFloatingPointFaults();
  GetDataRow(data, n + 1, m, scores);
}
