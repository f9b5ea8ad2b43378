// Worksheet pieces shared by the two deficit programs.
#pragma once

#include <string>
#include <vector>

#include "platform/ReportLines.h"
#include "shell/RadioGroup.h"
#include "shell/Template.h"

// The selected limits item (two-sided when none is selected).
int SelectedLimitItem(const TRadioGroup& group);

// The opening of both deficit reports' bodies: the input lines, the line of
// the credible limit and an empty line.
platform::StringReportLines DeficitReportOpening(const TfrmTemplate& form, int limitItem);
