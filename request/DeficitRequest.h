// Request pieces shared by the two deficit programs (Delvaine, Caltharn).
#pragma once

#include "analyses/LimitsItem.h"
#include "platform/ReportLines.h"
#include "request/RequestInputs.h"

// The opening of both deficit reports' bodies: the input lines, the line of
// the credible limit and an empty line.
platform::StringReportLines DeficitReportOpening(const tRequestInputs& in, tLimits_item limitItem);
