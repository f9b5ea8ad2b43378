#include "shell/DeficitWorksheet.h"

#include "analyses/DeficitReport.h"

platform::StringReportLines DeficitReportOpening(const TfrmTemplate& form, tLimits_item limitItem) {
  platform::StringReportLines body;
  for (const std::string& line : form.InputLines()) body.Append(line);
  body.Append(CredibleLimitLine(limitItem));
  body.Append("");
  return body;
}

tLimits_item SelectedLimitItem(const TRadioGroup& group) { return LimitsItemAt(group.ItemIndex()); }
