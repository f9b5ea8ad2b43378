// Quistrel's fixed texts: title, saved-inputs file, labels and the
// worksheet's description.
#pragma once

#include <string>

extern const char* const QuistrelTitle;
extern const char* const QuistrelSavedInputsFile;
extern const std::string QuistrelDescription;
// Captions of Label1 .. Label8.
extern const char* const QuistrelLabels[8];
