// Caltharn's fixed texts: title, saved-inputs file and the worksheet's
// description.
#pragma once

#include <string>

extern const char* const CaltharnTitle;
extern const char* const CaltharnSavedInputsFile;
extern const std::string CaltharnDescription;
