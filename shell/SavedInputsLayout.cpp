#include "shell/SavedInputsLayout.h"

#include <utility>

#include "platform/DecimalNumbers.h"
#include "platform/TextFiles.h"

std::string OneLineLayout(const std::array<std::string, 8>& fieldTexts) {
  std::string line;
  for (const std::string& text : fieldTexts) line += text + " ";
  return line;
}

tSavedInputsReader::tSavedInputsReader(const std::string& content)
    : text_(platform::tTextReader::OfText(content)) {}

tSavedInputsReader::tSavedInputsReader(platform::tTextReader&& file) : text_(std::move(file)) {}

double tSavedInputsReader::ReadNumber() {
  // Blanks, tabs and line breaks before the number.
  for (int c = text_.Peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = text_.Peek()) text_.Skip();
  if (text_.Peek() == platform::tTextReader::End) return 0;
  text_.ReadWord(token_);
  // The rule of the suite's readers: a decimal number below 10^15 in magnitude.
  return platform::ReadDecimal(token_);
}

void tSavedInputsReader::SkipLine() { text_.SkipLine(); }

std::string tSavedInputsReader::ReadLine() { return text_.ReadRestOfLine(); }
