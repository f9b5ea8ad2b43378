// Request pieces shared by the two deficit programs (Delvaine, Caltharn).
#pragma once

#include "analyses/CredibleLimitsOption.h"
#include "platform/ReportLines.h"
#include "request/RequestInputs.h"

// The opening of both deficit reports' bodies: the input lines, the line of
// the credible limit and an empty line.
void AppendDeficitReportOpening(platform::ReportLines& body, const tRequestInputs& in, tLimits_item limitItem);
