// Worksheet pieces shared by the two deficit programs.
#pragma once

#include <string>
#include <vector>

#include "analyses/CredibleLimitsOption.h"
#include "platform/ReportLines.h"
#include "shell/RadioGroup.h"
#include "shell/Template.h"

// The selected limits item (two-sided when none is selected).
tLimits_item SelectedLimitItem(const TRadioGroup& group);

// The opening of both deficit reports' bodies: the input lines, the line of
// the credible limit and an empty line.
void AppendDeficitReportOpening(platform::ReportLines& body, const TfrmTemplate& form, tLimits_item limitItem);
