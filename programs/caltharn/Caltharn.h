// Caltharn on the worksheet shell: the deficit test controlling for one to
// five covariates from a raw data file. Two fields (number of controls,
// number of covariates) and the limits option; the controls' and the case's
// scores come from the file chosen at Compute.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/DeficitReport.h"
#include "shell/Template.h"

class TRadioGroup;

extern const char* const CaltharnNotPositiveDefiniteMessage;

class tCaltharnProgram : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  bool Compute(TfrmTemplate& form) override;

  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  TRadioGroup* RadioGroup1 = nullptr;

  // The latest completed analysis and the file it was read from.
  const tDeficitAnalysis& Analysis() const { return analysis_; }
  const std::string& DataFileName() const { return fileName_; }

private:
  int controls_ = 0;
  int covariates_ = 0;
  tDeficitAnalysis analysis_;
  std::string fileName_;
};

std::unique_ptr<tWorksheetProgram> MakeCaltharnProgram();
