/*
 * Supplies the message texts for loading Quistrel's raw data file, with counts and limits
 * formatted in where needed.
 */
#include "programs/quistrel/QuistrelRawDataTexts.h"

#include "platform/Formatting.h"

const char* const QuistrelMissingDataMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have "
    "the correct number of rows (controls plus the case) and columns (Y1, Y2, and covariate[s]) of "
    "data in the text file and that there are no blank entries. ";

std::string QuistrelLoadedMessage(int controls, int variables) {
  return platform::Format(
      "Data file consisting of %2d controls plus a case (rows) and %2d variables (columns) was "
      "loaded successfully ",
      {controls, variables});
}

// The loader's callback receives rows including the case, while the message counts controls, hence
// rows - 1: a file of 21 rows and 4 columns is reported as 20 controls plus a case and 4
// variables.
const tRawDataTexts QuistrelRawDataTexts = {
    QuistrelMissingDataMessage, [](int rows, int cols) { return QuistrelLoadedMessage(rows - 1, cols); }};

const char* const QuistrelLoadCancelledMessage = "Loading of data has been cancelled";

std::string QuistrelTooManyControlsMessage() {
  return platform::Format(
      " The raw data file can hold at most %d controls plus the case: reduce the number of control "
      "participants ",
      {MaxRawDataControls});
}
