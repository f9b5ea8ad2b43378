// Request pieces shared by the two covariate difference programs (Brenmoor,
// Quistrel): the reading of their option groups and the parts of the
// description both share.
#pragma once

#include "analyses/CovariateDifference.h"

// The prior (item 0 calibrated, else standard theory) and the kind of limits
// (two-sided when no item is selected) from the selected items of the two
// option groups.
void ReadDifferenceOptions(int priorItem, int limitsItem, tDifference_inputs& in);

// The parts both descriptions share: what the test is for, and how the
// analysis runs and shows its results.
extern const char* const DifferenceDescriptionPurpose;
extern const char* const DifferenceDescriptionRunning;
