/*
 * Supplies the message texts that Caltharn's request uses while loading its raw data file.
 */
#include "programs/caltharn/CaltharnRawDataTexts.h"

#include "platform/Formatting.h"

const char* const CaltharnMissingDataMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have the "
    "correct number of rows (controls plus the case) and columns (task and covariate[s]) of data in the "
    "text file and that there are no blank entries. ";

// The rows include the case and the columns include the task: 20 controls with 2 covariates are
// reported as 21 rows and 3 columns.
std::string CaltharnLoadedMessage(int rows, int cols) {
  return platform::Format(
      "Data file consisting of n + 1 = %2d cases (rows) and %2d variables (columns) was loaded successfully ",
      {rows, cols});
}

// The notice goes in as a function because its counts are known once a file has been read.
const tRawDataTexts CaltharnRawDataTexts = {CaltharnMissingDataMessage, CaltharnLoadedMessage};

const char* const CaltharnLoadCancelledMessage = "Load data cancelled by user";

// The number comes from MaxRawDataControls, the same constant that CheckInputs tests, so text and
// rule stay in step.
std::string CaltharnTooManyControlsMessage() {
  return platform::Format(" The raw data file may hold at most %3d control participants plus the case ",
                          {MaxRawDataControls});
}
