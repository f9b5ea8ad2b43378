/*
 * Turns the limits group's selection into an analysis item, reading -1 as two-sided.
 */
#include "programs/delvaine/DeficitWorksheet.h"

#include "programs/delvaine/DeficitReport.h"
#include "shell/Metrics_Papers.h"

int SelectedLimitItem(const TRadioGroup& group) {
  const int item = group.ItemIndex();
  return item < 0 ? LimitTwoSided : item;
}
