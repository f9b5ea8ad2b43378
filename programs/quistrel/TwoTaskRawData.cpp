/*
 * Supplies the box texts for loading the raw data file and adapts the loader's row count to the
 * number of controls.
 */
#include "programs/quistrel/TwoTaskRawData.h"

#include "platform/Formatting.h"

const char* const TwoTaskMissingDataMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have "
    "the correct number of rows (controls plus the case) and columns (Y1, Y2, and covariate[s]) of "
    "data in the text file and that there are no blank entries. ";

const char* const LoadingCancelledMessage = "Loading of data has been cancelled";

std::string TwoTaskLoadedMessage(int controls, int variables) {
  return platform::Format(
      "Data file consisting of %2d controls plus a case (rows) and %2d variables (columns) was "
      "loaded successfully ",
      {controls, variables});
}

// The last row is the case, so one is taken off: 21 rows and 3 columns are announced as 20
// controls and 3 variables.
const tRawDataTexts TwoTaskRawDataTexts = {
    TwoTaskMissingDataMessage, [](int rows, int cols) { return TwoTaskLoadedMessage(rows - 1, cols); }};
