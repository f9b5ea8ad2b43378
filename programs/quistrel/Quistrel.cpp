/*
 * Places Quistrel's two option groups on the panel; their indices 0 and 1 follow the request's
 * OptionGroups.
 */
#include "programs/quistrel/Quistrel.h"

void tQuistrelProgram::CreateOptions(TfrmTemplate& form) {
  Prior_Radio = OptionRadioGroup(form.Panel1, 0, 8, 16, 241, 105);
  RadioGroup1 = OptionRadioGroup(form.Panel1, 1, 8, 128, 241, 105);
}

std::unique_ptr<tWorksheetProgram> MakeQuistrelProgram() { return std::make_unique<tQuistrelProgram>(); }
