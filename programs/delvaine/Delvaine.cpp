#include "programs/delvaine/Delvaine.h"

void tDelvaineProgram::CreateOptions(TfrmTemplate& form) {
  RadioGroup1 = OptionRadioGroup(form.Panel1, 0, 8, 16, 201, 105);
  // One blank in the Mean cells of rows 1 to 3; the restore overwrites the
  // rows it fills, and a start without saved inputs clears them.
  for (int row = 1; row <= 3; ++row) form.grdData->SetCells(2, row, " ");
}

std::unique_ptr<tWorksheetProgram> MakeDelvaineProgram() { return std::make_unique<tDelvaineProgram>(); }
