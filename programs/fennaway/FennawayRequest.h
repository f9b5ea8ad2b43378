// Fennaway's request without windows: the eight two-task fields, the three
// option groups (the difference test, the prior, the limits; the
// unstandardized test takes the standard-theory prior), the field checks,
// the computation (FennawayAnalysis.h) and the report body.
#pragma once

#include "programs/fennaway/FennawayAnalysis.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

class tFennawayRequest : public tRequestProgram {
public:
  tWorksheetSettings Settings() const override;
  // Test (0 standardized, 1 unstandardized), prior (0 calibrated, 1 standard
  // theory), limits (0 two-sided, 1 one-sided lower, 2 one-sided upper).
  std::vector<tOptionGroup> OptionGroups() const override;
  // Choosing the unstandardized test selects the standard-theory prior and
  // locks the prior group; choosing the standardized test selects the
  // calibrated prior and unlocks it. Each acts only when the test changes.
  void ChooseOption(std::vector<int>& selected, int group, int item) const override;
  // The prior group is locked (takes no choice) while the unstandardized
  // test is selected.
  bool PriorLocked(const std::vector<int>& selected) const { return selected.at(0) == 1; }
  void SelectOptions(const std::vector<int>& selected) override;
  bool CheckInputs(tRequestInputs& in) override;
  bool Compute(tRequestInputs& in) override;

  tFennaway_inputs Inputs;
  tFennaway_options Options;
  tFennaway_outcome Outcome;
};

// Fennaway as the request without a window runs it: its title and a fresh request.
tHeadlessProgram FennawayHeadlessProgram();
