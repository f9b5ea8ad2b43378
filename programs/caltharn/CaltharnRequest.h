// Caltharn's request without windows: the deficit test controlling for one to
// five covariates from a raw data file. Two fields (number of controls,
// number of covariates) and the limits option; the controls' and the case's
// scores come from the raw data file of the request.
#pragma once

#include <string>

#include "analyses/DeficitReport.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

extern const char* const CaltharnNotPositiveDefiniteMessage;

class tCaltharnRequest : public tRequestProgram {
public:
  tWorksheetSettings Settings() const override;
  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  std::vector<tOptionGroup> OptionGroups() const override;
  void SelectOptions(const std::vector<int>& selected) override;
  bool UsesRawDataFile() const override { return true; }
  bool CheckInputs(tRequestInputs& in) override;
  bool Compute(tRequestInputs& in) override;

  // The latest completed analysis and the file it was read from.
  const tDeficitAnalysis& Analysis() const { return analysis_; }
  const std::string& DataFileName() const { return fileName_; }

private:
  tLimits_item limits_ = tLimits_item::TwoSided;
  int controls_ = 0;
  int covariates_ = 0;
  tDeficitAnalysis analysis_;
  std::string fileName_;
};

// Caltharn as the request without a window runs it: its title and a fresh request.
tHeadlessProgram CaltharnHeadlessProgram();
