/*
 * Puts the limits radio group on the form's panel; SelectedOptions dereferences that pointer, so
 * CreateOptions has to run first.
 */
#include "programs/caltharn/Caltharn.h"

void tCaltharnProgram::CreateOptions(TfrmTemplate& form) {
  RadioGroup1 = OptionRadioGroup(form.Panel1, 0, 8, 16, 217, 105);
}

std::unique_ptr<tWorksheetProgram> MakeCaltharnProgram() { return std::make_unique<tCaltharnProgram>(); }
