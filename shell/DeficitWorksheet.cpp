/*
 * Starts a deficit report from the worksheet's visible fields; an unselected limits group counts
 * as two-sided, so the limit line has an item to name.
 */
#include "shell/DeficitWorksheet.h"

#include "analyses/DeficitReport.h"

platform::StringReportLines DeficitReportOpening(const TfrmTemplate& form, int limitItem) {
  platform::StringReportLines body;
  for (const std::string& line : form.InputLines()) body.Append(line);
  body.Append(CredibleLimitLine(limitItem));
  body.Append("");
  return body;
}

int SelectedLimitItem(const TRadioGroup& group) {
  const int item = group.ItemIndex();
  return item < 0 ? LimitTwoSided : item;
}
