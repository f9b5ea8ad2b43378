// The saved-inputs file: the inputs of the last Compute request, restored at
// the next start. One line of the eight field texts (each followed by a
// blank) for the worksheets without the grid; one value per line (fields,
// grid cells, lower triangle of the correlation matrix) for the summary-grid
// worksheets. The worksheet's SaveCurrentData and LoadPreviousData
// (SaveAndRestoreInputs.cpp) write and read it.
#pragma once

#include <array>
#include <string>

#include "platform/TextFiles.h"

// The one-line layout: each text followed by one blank, no line end.
std::string OneLineLayout(const std::array<std::string, 8>& fieldTexts);

// Reads a saved-inputs file's text the way the restore does, front to back
// and only as far as it is asked to. A line longer than
// platform::tTextReader::LongestLine (1,048,576 characters) raises the
// reader's EInOutError, which names the file.
class tSavedInputsReader {
public:
  explicit tSavedInputsReader(const std::string& content);
  // The file's text (only a regular file is read; errors name the file).
  explicit tSavedInputsReader(platform::tTextReader&& file);

  // Skips blanks, tabs and line breaks, takes the characters up to the next
  // blank, tab or line break and converts them as a decimal real (optional
  // sign, digits, optional point and fraction, optional exponent). 0 at the
  // end of the text. A token that is not such a number (any other control
  // character belongs to the token and makes it one), or whose value does
  // not fit a double or is not below 10^15 in magnitude (the rule of
  // platform/DecimalNumbers.h, shared with the raw data files), raises
  // EInOutError "Invalid numeric input".
  double ReadNumber();
  // Skips the rest of the current line.
  void SkipLine();
  // The rest of the current line (empty at the end of the text).
  std::string ReadLine();

private:
  platform::tTextReader text_;
  std::string token_;
};
