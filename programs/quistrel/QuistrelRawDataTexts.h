// Quistrel's box texts about its raw data file: N + 1 lines (the controls,
// then the case), each with Task Y1, Task Y2 and then the covariates. The
// format and the reading are those of analyses/RawDataFile.h, the loading
// that of LoadRawDataFrom (request/RequestInputs.h), which both the window's
// open dialog and the request without a window use; these texts are
// Quistrel's.
#pragma once

#include <string>

#include "analyses/RawDataFile.h"

// The loader's error box of a file that leaves a cell missing.
extern const char* const QuistrelMissingDataMessage;
// The loader's notice of a complete load: it counts the controls, not the rows.
std::string QuistrelLoadedMessage(int controls, int variables);
extern const tRawDataTexts QuistrelRawDataTexts;
// The handler's box when nothing was loaded (also after the error box).
extern const char* const QuistrelLoadCancelledMessage;
// The refusal of more controls than the data matrix holds (MaxRawDataControls).
std::string QuistrelTooManyControlsMessage();
