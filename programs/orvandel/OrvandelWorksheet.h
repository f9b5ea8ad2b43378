// Orvandel on the worksheet shell: its settings, its three option groups, its
// field checks, its computation and its report.
#pragma once

#include <string>
#include <vector>

#include "programs/orvandel/OrvandelAnalysis.h"
#include "shell/RadioGroup.h"
#include "shell/Template.h"

class QGroupBox;
class QRadioButton;

class tOrvandelProgram : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  bool Compute(TfrmTemplate& form) override;

  // Option controls, inside the worksheet's Panel1.
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // Bayesian criteria
  QRadioButton* RadioButton2 = nullptr;  // combined Bayesian / frequentist criteria
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* radio_two_tail = nullptr;
  QRadioButton* radio_one_tail = nullptr;
  TRadioGroup* Prior_Radio = nullptr;    // item 0 calibrated, item 1 standard theory

  // The latest request's values.
  tOrvandel_inputs Inputs;
  tOrvandel_options Options;
  tOrvandel_outcome Outcome;
};
