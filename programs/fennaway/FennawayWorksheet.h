// Fennaway on the worksheet shell: its settings, its option controls (the
// difference choice tied to the prior, the prior and the kind of limits), its
// field checks, its computation and its report.
#pragma once

#include <string>
#include <vector>

#include "programs/fennaway/FennawayAnalysis.h"
#include "shell/RadioGroup.h"
#include "shell/Template.h"

class QGroupBox;
class QRadioButton;

class tFennawayProgram : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  bool Compute(TfrmTemplate& form) override;

  // The unstandardized test forces the standard-theory prior and locks the
  // prior group; the standardized test selects the calibrated prior and
  // unlocks it. Each runs only when its button becomes selected.
  void UNstandardized_RadioClick();
  void Standardized_RadioClick();

  QGroupBox* GroupBox1 = nullptr;              // in Panel1
  QRadioButton* Standardized_Radio = nullptr;
  QRadioButton* UNstandardized_Radio = nullptr;
  TRadioGroup* Prior_Form = nullptr;           // in Panel1: item 0 calibrated, 1 standard theory
  TRadioGroup* Limits_Radio = nullptr;         // on the worksheet: two-sided, one-sided lower, upper

  tFennaway_inputs Inputs;
  tFennaway_options Options;
  tFennaway_outcome Outcome;
};
