// Orvandel's request without windows: the eight two-task fields, the three
// option groups (criteria, tails, prior), the field checks, the computation
// (OrvandelAnalysis.h) and the report body.
#pragma once

#include "programs/orvandel/OrvandelAnalysis.h"
#include "request/HeadlessRequest.h"
#include "request/RequestProgram.h"

class tOrvandelRequest : public tRequestProgram {
public:
  tWorksheetSettings Settings() const override;
  // Criteria (0 Bayesian, 1 combined), test (0 two-tailed, 1 one-tailed),
  // prior (0 calibrated, 1 standard theory).
  std::vector<tOptionGroup> OptionGroups() const override;
  void SelectOptions(const std::vector<int>& selected) override;
  bool CheckInputs(tRequestInputs& in) override;
  bool Compute(tRequestInputs& in) override;

  // The latest request's values.
  tOrvandel_inputs Inputs;
  tOrvandel_options Options;
  tOrvandel_outcome Outcome;
};

// Orvandel as the request without a window runs it: its title and a fresh request.
tHeadlessProgram OrvandelHeadlessProgram();
