#include "programs/delvaine/DeficitWorksheet.h"

#include "programs/delvaine/DeficitReport.h"
#include "shell/Metrics_Papers.h"

std::vector<std::string> DeficitInputLines(const TfrmTemplate& form) {
  std::vector<std::string> lines;
  for (int k = 1; k <= InputCount && k <= 8; ++k)
    lines.push_back(FormatInputLine(form.LabelCaption(k), form.FieldText(k)));
  return lines;
}

int SelectedLimitItem(const TRadioGroup& group) {
  const int item = group.ItemIndex();
  return item < 0 ? LimitTwoSided : item;
}
