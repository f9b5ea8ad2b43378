/*
 * Opens a deficit report after whatever the body already holds, and passes the radio index on as
 * it is, -1 included.
 */
#include "shell/DeficitWorksheet.h"

#include "analyses/DeficitReport.h"

void AppendDeficitReportOpening(platform::ReportLines& body, const TfrmTemplate& form, tLimits_item limitItem) {
  for (const std::string& line : form.InputLines()) body.Append(line);
  body.Append(CredibleLimitLine(limitItem));
  body.Append("");
}

tLimits_item SelectedLimitItem(const TRadioGroup& group) { return LimitsItemAt(group.ItemIndex()); }
