// Quistrel's fixed texts: title, saved-inputs file, labels and the
// worksheet's description.
#pragma once

extern const char* const QuistrelTitle;
extern const char* const QuistrelSavedInputsFile;
extern const char* const QuistrelDescription;
// Captions of Label1 .. Label8.
extern const char* const QuistrelLabels[8];
