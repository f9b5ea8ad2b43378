// Quistrel's raw data file: N + 1 lines (the controls, then the case), each
// with Task Y1, Task Y2 and then the covariates. The format, the reading and
// the loading are those of the raw-data programs' shared loader
// (shell/RawDataLoader.h); only the box texts are Quistrel's.
#pragma once

#include <string>

#include "analyses/RawDataFile.h"

// Box texts of the loader and of the handler when nothing was loaded.
extern const char* const TwoTaskMissingDataMessage;
std::string TwoTaskLoadedMessage(int controls, int variables);
extern const char* const LoadingCancelledMessage;
// The loader's texts: the notice counts the controls, not the rows.
extern const tRawDataTexts TwoTaskRawDataTexts;
