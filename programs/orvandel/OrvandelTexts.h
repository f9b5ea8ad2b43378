// Orvandel's fixed texts: title, saved-inputs file and the worksheet's
// description.
#pragma once

#include <string>

extern const char* const OrvandelTitle;
extern const char* const OrvandelSavedInputsFile;
extern const std::string OrvandelDescription;
