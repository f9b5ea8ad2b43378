#include "shell/SavedInputsLayout.h"

#include <algorithm>

#include "platform/DecimalNumbers.h"
#include "platform/TextFiles.h"

std::string OneLineLayout(const std::array<std::string, 8>& fieldTexts) {
  std::string line;
  for (const std::string& text : fieldTexts) line += text + " ";
  return line;
}

tSavedInputsReader::tSavedInputsReader(const std::string& content) : lines_(platform::SplitLines(content)) {}

double tSavedInputsReader::ReadNumber() {
  // Blanks, tabs and line breaks before the number.
  while (line_ < lines_.size()) {
    const std::string& line = lines_[line_];
    while (column_ < line.size() && static_cast<unsigned char>(line[column_]) <= ' ') ++column_;
    if (column_ < line.size()) break;
    ++line_;
    column_ = 0;
  }
  if (line_ >= lines_.size()) return 0;
  const std::string& line = lines_[line_];
  const std::size_t start = column_;
  while (column_ < line.size() && static_cast<unsigned char>(line[column_]) > ' ' && line[column_] != 127) ++column_;
  // The rule of the suite's readers: a decimal number below 10^15 in magnitude.
  return platform::ReadDecimal(std::string_view(line).substr(start, column_ - start));
}

void tSavedInputsReader::SkipLine() {
  if (line_ < lines_.size()) ++line_;
  column_ = 0;
}

std::string tSavedInputsReader::ReadLine() {
  if (line_ >= lines_.size()) return {};
  std::string rest = lines_[line_].substr(std::min(column_, lines_[line_].size()));
  SkipLine();
  return rest;
}
