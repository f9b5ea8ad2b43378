// Caltharn's box texts about its raw data file: n + 1 lines (the controls,
// then the case), each with the task and then the covariates. The format and
// the reading are those of analyses/RawDataFile.h, the loading that of
// LoadRawDataFrom (request/RequestInputs.h), which both the window's open
// dialog and the request without a window use; these texts are Caltharn's.
#pragma once

#include <string>

#include "analyses/RawDataFile.h"

// The loader's error box of a file that leaves a cell missing.
extern const char* const CaltharnMissingDataMessage;
// The loader's notice of a complete load: it counts the rows.
std::string CaltharnLoadedMessage(int rows, int cols);
extern const tRawDataTexts CaltharnRawDataTexts;
// The handler's box when the dialog was cancelled.
extern const char* const CaltharnLoadCancelledMessage;
// The refusal of more controls than the data matrix holds (MaxRawDataControls):
// " The raw data file may hold at most 499 control participants plus the case "
std::string CaltharnTooManyControlsMessage();
