#include "request/DeficitRequest.h"

#include "analyses/DeficitReport.h"

platform::StringReportLines DeficitReportOpening(const tRequestInputs& in, tLimits_item limitItem) {
  platform::StringReportLines body;
  for (const std::string& line : in.InputLines()) body.Append(line);
  body.Append(CredibleLimitLine(limitItem));
  body.Append("");
  return body;
}
