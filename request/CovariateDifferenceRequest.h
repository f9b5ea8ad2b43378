// Request pieces shared by the two covariate difference programs (Brenmoor,
// Quistrel): the reading of their option groups, the end of their
// computation once the summary statistics are in, and the parts of the
// description both share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "platform/ReportLines.h"
#include "request/RequestProgram.h"

// The prior (item 0 calibrated, else standard theory) and the kind of limits
// (two-sided when no item is selected) from the selected items of the two
// option groups.
void ReadDifferenceOptions(int priorItem, int limitsItem, tDifference_inputs& in);

// A covariate difference request: two option groups, the prior (0
// calibrated, 1 standard theory) and the limits (0 two-sided, 1 one-sided
// lower, 2 one-sided upper), and the latest request's inputs and outcome.
class tCovariateDifferenceRequest : public tRequestProgram {
public:
  void SelectOptions(const std::vector<int>& selected) override;

  // The latest request's inputs and outcome.
  const tDifference_inputs& Inputs() const { return in_; }
  const tDifference_outcome& Outcome() const { return out_; }

protected:
  bool Calibrated() const { return priorItem_ == 0; }

  // The program's report body after " INPUTS:", from the report's input
  // lines, the inputs and the outcome.
  using tAppendReport = std::function<void(platform::ReportLines& body, const std::vector<std::string>& inputLines,
                                           const tDifference_inputs& d, const tDifference_outcome& out)>;
  // The computation once d holds the counts and the summary statistics: the
  // options go into d; a correlation matrix that is not positive definite
  // ends the request with its box (focus to field 1); else the analysis runs
  // and the report body is built in full before it replaces ReportBody (a
  // value that cannot be printed ends the request with the report
  // untouched), and d and the outcome are kept.
  bool ComputeDifference(tRequestInputs& in, tDifference_inputs& d, const tAppendReport& appendReport);

private:
  int priorItem_ = 0;
  int limitsItem_ = 0;
  tDifference_inputs in_;
  tDifference_outcome out_;
};

// The parts both descriptions share: what the test is for, and how the
// analysis runs and shows its results.
extern const char* const DifferenceDescriptionPurpose;
extern const char* const DifferenceDescriptionRunning;
