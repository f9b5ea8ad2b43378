#include "programs/brenmoor/Brenmoor.h"

void tBrenmoorProgram::CreateOptions(TfrmTemplate& form) {
  // Rows the grid does not have yet keep their names for when it grows.
  form.WriteDefaultRowNames();
  Prior_radio = OptionRadioGroup(form.Panel1, 0, 8, 8, 345, 97);
  RadioGroup1 = OptionRadioGroup(form.Panel1, 1, 8, 120, 345, 105);
}

std::unique_ptr<tWorksheetProgram> MakeBrenmoorProgram() { return std::make_unique<tBrenmoorProgram>(); }
