#include "analyses/RawDataFile.h"

#include "platform/DecimalNumbers.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/TextFiles.h"

void ReadRawData(platform::tTextReader& text, int rows, int cols, tData_matrix& data) {
  std::string value;
  // Line r exists while the text has not ended before it.
  for (int r = 1; r <= rows && text.Peek() != platform::tTextReader::End; ++r) {
    for (int c = 1; c <= cols; ++c) {
      text.SkipBlanks();
      if (text.AtLineEnd()) break;
      text.ReadWord(value);
      data(r, c) = platform::ReadDecimalExtended(value);
    }
    text.SkipLine();
  }
}

void ReadRawData(const std::string& text, int rows, int cols, tData_matrix& data) {
  platform::tTextReader reader = platform::tTextReader::OfText(text);
  ReadRawData(reader, rows, cols, data);
}

void ReadRawDataFile(const std::string& path, int rows, int cols, tData_matrix& data) {
  platform::tTextReader reader = platform::tTextReader::OfFile(path);
  ReadRawData(reader, rows, cols, data);
}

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
