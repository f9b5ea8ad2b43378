/*
 * Appends to the caller's body without clearing it, so call it before adding any result lines.
 */
#include "request/DeficitRequest.h"

#include "analyses/DeficitReport.h"

void AppendDeficitReportOpening(platform::ReportLines& body, const tRequestInputs& in, tLimits_item limitItem) {
  for (const std::string& line : in.InputLines()) body.Append(line);
  body.Append(CredibleLimitLine(limitItem));
  body.Append("");
}
