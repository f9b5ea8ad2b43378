// Quistrel's request without windows: two fields (controls N, covariates k),
// the raw data file read at every request, the summary statistics computed
// from it, the prior and the limits options, and the report that lists the
// controls' data.
#pragma once

#include <memory>
#include <string>

#include "analyses/CovariateDifference.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

class tQuistrelRequest : public tRequestProgram {
public:
  tQuistrelRequest();
  ~tQuistrelRequest() override;

  tWorksheetSettings Settings() const override;
  // The prior (0 calibrated, 1 standard theory) and the limits (0 two-sided,
  // 1 one-sided lower, 2 one-sided upper).
  std::vector<tOptionGroup> OptionGroups() const override;
  void SelectOptions(const std::vector<int>& selected) override;
  bool UsesRawDataFile() const override { return true; }
  bool CheckInputs(tRequestInputs& in) override;
  bool Compute(tRequestInputs& in) override;

  const tDifference_inputs& Inputs() const { return in_; }
  const tDifference_outcome& Outcome() const { return out_; }

private:
  int priorItem_ = 0;
  int limitsItem_ = 0;
  int controls_ = 0;
  int covariates_ = 0;
  std::unique_ptr<tData_matrix> data_;  // 160 KB: kept off the stack
  std::string path_;
  tDifference_inputs in_;
  tDifference_outcome out_;
};

// Quistrel as the request without a window runs it: its title and a fresh request.
tHeadlessProgram QuistrelHeadlessProgram();
