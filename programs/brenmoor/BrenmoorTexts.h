// Brenmoor's fixed texts: title, saved-inputs file, labels, option groups and
// the worksheet's description.
#pragma once

#include <string>

#include "request/CovariateCountLimits.h"

extern const char* const BrenmoorTitle;
extern const char* const BrenmoorSavedInputsFile;
extern const std::string BrenmoorDescription;
// Captions of Label1 .. Label8.
extern const char* const BrenmoorLabels[8];
// Default names of grid rows 0 .. DefaultRowNameCount - 1.
extern const char* const BrenmoorRowNames[DefaultRowNameCount];
