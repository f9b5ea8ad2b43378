// The checks of the worksheet's inputs offered to the programs' CheckInputs.
// This header declares the check of the two-task summary fields below and
// the validator type. The checks of a field, a grid cell and the whole
// summary grid are members of TfrmTemplate (CheckField, CheckGridCell,
// CheckSummaryGrid, RuleCheckFailed), declared in shell/Template.h; all of
// them are defined in InputChecks.cpp.
#pragma once

#include <array>
#include <string>

class TfrmTemplate;

// Validator signature of the shell's checks (CheckSampleSize, ...).
using tValidator = bool (*)(const std::string& label, double x);

// The eight fields of the two-task summary worksheet, in field order: mean
// and SD of X, mean and SD of Y, their correlation, the sample size, the
// case's scores on X and Y. Fields 1 to 5, 7 and 8 are read when InputCount
// reaches them, field 6 always; the SDs must be positive, the correlation
// inside (-1, 1) and the sample size whole and above 2. The first rejection
// has shown its box and moved the focus; returns false then.
bool CheckTwoTaskSummaryFields(TfrmTemplate& form, std::array<double, 8>& values);
