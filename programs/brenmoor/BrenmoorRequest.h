// Brenmoor's request without windows: two fields (covariates k, sample size
// N), the grid of Y1, Y2 and the covariates, the correlation matrix, the
// prior and the limits options; its checks, its computation and its report.
#pragma once

#include "analyses/CovariateDifference.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

class tBrenmoorRequest : public tRequestProgram {
public:
  tWorksheetSettings Settings() const override;
  // The prior (0 calibrated, 1 standard theory) and the limits (0 two-sided,
  // 1 one-sided lower, 2 one-sided upper).
  std::vector<tOptionGroup> OptionGroups() const override;
  void SelectOptions(const std::vector<int>& selected) override;
  bool CheckInputs(tRequestInputs& in) override;
  int MatrixOrder() const override { return covariates_ + 2; }
  bool Compute(tRequestInputs& in) override;

  // The latest request's inputs and outcome.
  const tDifference_inputs& Inputs() const { return in_; }
  const tDifference_outcome& Outcome() const { return out_; }

private:
  int priorItem_ = 0;
  int limitsItem_ = 0;
  int covariates_ = 0;
  int sampleSize_ = 0;
  tDifference_inputs in_;
  tDifference_outcome out_;
};

// Brenmoor as the request without a window runs it: its title and a fresh request.
tHeadlessProgram BrenmoorHeadlessProgram();
