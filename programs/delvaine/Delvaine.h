// Delvaine on the worksheet shell: the deficit test controlling for one to
// five covariates from summary statistics. Two fields (number of covariates,
// control sample size), the grid of the task and the covariates (name, mean,
// SD, the case's score), the correlation matrix entered in the matrix dialog,
// and the limits option.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/DeficitReport.h"
#include "shell/DeficitWorksheet.h"
#include "shell/Template.h"

extern const char* const DelvaineNotPositiveDefiniteMessage;

class tDelvaineProgram : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  int MatrixOrder(const TfrmTemplate& form) const override;
  bool Compute(TfrmTemplate& form) override;

  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  TRadioGroup* RadioGroup1 = nullptr;

  // The latest completed analysis.
  const tDeficitAnalysis& Analysis() const { return analysis_; }

private:
  int covariates_ = 0;
  int sampleSize_ = 0;
  tDeficitAnalysis analysis_;
};

std::unique_ptr<tWorksheetProgram> MakeDelvaineProgram();
