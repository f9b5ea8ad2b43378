// Brenmoor's request without windows: two fields (covariates k, sample size
// N), the grid of Y1, Y2 and the covariates, the correlation matrix, the
// prior and the limits options; its checks, its computation and its report.
#pragma once

#include "request/CovariateDifferenceRequest.h"
#include "request/HeadlessRequest.h"

class tBrenmoorRequest : public tCovariateDifferenceRequest {
public:
  tWorksheetSettings Settings() const override;
  // The prior and the limits (tCovariateDifferenceRequest).
  std::vector<tOptionGroup> OptionGroups() const override;
  bool CheckInputs(tRequestInputs& in) override;
  int MatrixOrder() const override { return covariates_ + 2; }
  bool Compute(tRequestInputs& in) override;

private:
  int covariates_ = 0;
  int sampleSize_ = 0;
};

// Brenmoor as the request without a window runs it: its title and a fresh request.
tHeadlessProgram BrenmoorHeadlessProgram();
