// Worksheet pieces shared by the two deficit programs.
#pragma once

#include <string>
#include <vector>

#include "shell/RadioGroup.h"
#include "shell/Template.h"

// The report's input lines: FormatInputLine of fields 1 to InputCount, each
// label's caption with the field's text as typed.
std::vector<std::string> DeficitInputLines(const TfrmTemplate& form);

// The selected limits item (two-sided when none is selected).
int SelectedLimitItem(const TRadioGroup& group);
