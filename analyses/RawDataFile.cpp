#include "analyses/RawDataFile.h"

#include <charconv>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/TextFiles.h"

const char* const RawDataMissingMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have the "
    "correct number of rows (controls plus the case) and columns (task and covariate[s]) of data in the "
    "text file and that there are no blank entries. ";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with an optional point and fraction (at least one
// digit in all), optional exponent with its own optional sign and digits.
bool IsDecimalNumber(const std::string& s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

// The value of a token, independent of the user's locale.
long double ReadValue(const std::string& token) {
  if (!IsDecimalNumber(token)) throw platform::EInOutError("Invalid numeric input");
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (*first == '+') ++first;
  long double value = 0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc() || end != last) throw platform::EInOutError("Invalid numeric input");
  return value;
}

std::vector<std::string> SplitValues(const std::string& line) {
  std::vector<std::string> values;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) values.push_back(line.substr(start, i - start));
  }
  return values;
}

}  // namespace

void ReadRawData(const std::string& text, int rows, int cols, tData_matrix& data) {
  const std::vector<std::string> lines = platform::SplitLines(text);
  for (int r = 1; r <= rows && r <= static_cast<int>(lines.size()); ++r) {
    const std::vector<std::string> values = SplitValues(lines[r - 1]);
    for (int c = 1; c <= cols && c <= static_cast<int>(values.size()); ++c) {
      data(r, c) = ReadValue(values[c - 1]);
    }
  }
}

std::string RawDataLoadedMessage(int rows, int cols) {
  return platform::Format(
      "Data file consisting of n + 1 = %2d cases (rows) and %2d variables (columns) was loaded successfully ",
      {rows, cols});
}

const tRawDataTexts DeficitRawDataTexts = {RawDataMissingMessage, RawDataLoadedMessage};

void SummariseRawData(const tData_matrix& data, int n, int m, tMatrix& correlations, tVector& means,
                      tVector& sds, tVector& scores) {
  platform::ClearFloatingPointFaults();
  CorrelationsFromData(data, n, m, correlations, means, sds);
  platform::CheckFloatingPointFaults();
  GetDataRow(data, n + 1, m, scores);
}
