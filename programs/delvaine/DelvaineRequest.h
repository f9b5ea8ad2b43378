// Delvaine's request without windows: the deficit test controlling for one to
// five covariates from summary statistics. Two fields (number of covariates,
// control sample size), the grid of the task and the covariates (name, mean,
// SD, the case's score), the correlation matrix and the limits option.
#pragma once

#include "analyses/DeficitReport.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

extern const char* const DelvaineNotPositiveDefiniteMessage;

class tDelvaineRequest : public tRequestProgram {
public:
  tWorksheetSettings Settings() const override;
  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  std::vector<tOptionGroup> OptionGroups() const override;
  void SelectOptions(const std::vector<int>& selected) override;
  bool CheckInputs(tRequestInputs& in) override;
  int MatrixOrder() const override { return covariates_ + 1; }
  bool Compute(tRequestInputs& in) override;

  // The latest completed analysis.
  const tDeficitAnalysis& Analysis() const { return analysis_; }

private:
  tLimits_item limits_ = tLimits_item::TwoSided;
  int covariates_ = 0;
  int sampleSize_ = 0;
  tDeficitAnalysis analysis_;
};

// Delvaine as the request without a window runs it: its title and a fresh request.
tHeadlessProgram DelvaineHeadlessProgram();
