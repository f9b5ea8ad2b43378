// Quistrel's request without windows: two fields (controls N, covariates k),
// the raw data file read at every request, the summary statistics computed
// from it, the prior and the limits options, and the report that lists the
// controls' data.
#pragma once

#include "request/CovariateDifferenceRequest.h"
#include "request/HeadlessRequest.h"

class tQuistrelRequest : public tCovariateDifferenceRequest {
public:
  tWorksheetSettings Settings() const override;
  // The prior and the limits (tCovariateDifferenceRequest).
  std::vector<tOptionGroup> OptionGroups() const override;
  bool UsesRawDataFile() const override { return true; }
  bool CheckInputs(tRequestInputs& in) override;
  bool Compute(tRequestInputs& in) override;

private:
  int controls_ = 0;
  int covariates_ = 0;
};

// Quistrel as the request without a window runs it: its title and a fresh request.
tHeadlessProgram QuistrelHeadlessProgram();
