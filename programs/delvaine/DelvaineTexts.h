// Delvaine's fixed texts: title, saved-inputs file and the worksheet's
// description.
#pragma once

#include <string>

extern const char* const DelvaineTitle;
extern const char* const DelvaineSavedInputsFile;
extern const std::string DelvaineDescription;
