// Brenmoor on the worksheet shell: the summary-statistics worksheet (two
// fields, the grid of Y1, Y2 and the covariates, the correlation matrix
// entered in the matrix dialog), its checks, its computation and its report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "shell/Template.h"

class TRadioGroup;

class tBrenmoorProgram : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  int MatrixOrder(const TfrmTemplate& form) const override;
  bool Compute(TfrmTemplate& form) override;

  // The option groups (children of the worksheet's Panel1).
  TRadioGroup* Prior_radio = nullptr;  // 0 calibrated, 1 standard theory
  TRadioGroup* RadioGroup1 = nullptr;  // 0 two-sided, 1 one-sided lower, 2 one-sided upper

  // The latest request's inputs and outcome.
  const tDifference_inputs& Inputs() const { return in_; }
  const tDifference_outcome& Outcome() const { return out_; }

private:
  int covariates_ = 0;
  int sampleSize_ = 0;
  tDifference_inputs in_;
  tDifference_outcome out_;
};

std::unique_ptr<tWorksheetProgram> MakeBrenmoorProgram();
