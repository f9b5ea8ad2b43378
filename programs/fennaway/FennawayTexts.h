// Fennaway's fixed texts: title, saved-inputs file and the worksheet's
// description.
#pragma once

#include <string>

extern const char* const FennawayTitle;
extern const char* const FennawaySavedInputsFile;
extern const std::string FennawayDescription;
