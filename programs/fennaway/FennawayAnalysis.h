// Fennaway's analysis without the windows: the Bayesian test on the
// difference between the case's scores on two tasks, under the chosen prior
// and kind of limits, and the report lines that follow " INPUTS:".
//
// The worksheet's Compute handler reads and checks the eight fields, fills
// tFennaway_inputs and tFennaway_options from the worksheet and calls
// RunFennawayAnalysis, then AppendFennawayReport writes the lines after the
// report head.
#pragma once

#include <string>
#include <vector>

#include "analyses/CredibleLimitsOption.h"
#include "engines/Bayes_Engines.h"
#include "platform/ReportLines.h"

// 1 for the unstandardized test, 2 for the standardized test; set at every
// request. It selects two report lines and nothing else.
extern int DifferenceMode;

struct tFennaway_inputs {
  long double MeanX = 0, SDX = 0, MeanY = 0, SDY = 0, Correlation = 0;
  double SampleSize = 0;  // N, whole and above 2 after the field checks
  int n = 0;              // N with its fractional part cut off
  long double CaseX = 0, CaseY = 0;
};

struct tFennaway_options {
  bool Unstandardized = false;  // UNstandardized_Radio (else Standardized_Radio)
  bool Calibrated = true;       // item 0 of Prior_Form (else standard theory)
  tLimits_item Limits = tLimits_item::TwoSided;
};

struct tFennaway_outcome {
  tBayes_results Bayes{};
  long double ZX = 0, ZY = 0;
};

// Sets DifferenceMode and runs the engine chosen by the prior, with two-sided
// limits for the first limits item and one-sided ones for the others. Errors
// of the engine pass to the caller.
void RunFennawayAnalysis(const tFennaway_inputs& in, const tFennaway_options& opt,
                         tFennaway_outcome& out);

// Appends the report lines after " INPUTS:": 34 with two-sided limits, 33
// with a one-sided limit. A value that is not finite raises
// platform::EInvalidOp with the lines before it appended, so the caller
// builds them into a record of its own before they reach the results memo.
void AppendFennawayReport(platform::ReportLines& r, const tFennaway_inputs& in, const tFennaway_options& opt,
                          const tFennaway_outcome& out);
