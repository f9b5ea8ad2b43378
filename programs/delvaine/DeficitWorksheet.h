// Worksheet pieces shared by the two deficit programs.
#pragma once

#include <string>
#include <vector>

#include "shell/RadioGroup.h"
#include "shell/Template.h"

// The selected limits item (two-sided when none is selected).
int SelectedLimitItem(const TRadioGroup& group);
