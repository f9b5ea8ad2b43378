// The deficit test controlling for covariates, shared by Delvaine (summary
// statistics) and Caltharn (raw data): the computation from the control
// sample's statistics and the case's scores, and the report lines that follow
// the inputs block. Everything here works without windows, so the report can
// be checked line by line.
#pragma once

#include <string>

#include "analyses/CredibleLimitsOption.h"
#include "engines/Bayes_Engines.h"
#include "matrix/matrix_handling.h"
#include "platform/ReportLines.h"

// One analysis: the inputs in variable order (the task first, then
// covariates 1 to k) and what the engine returned.
struct tDeficitAnalysis {
  int CovariateCount = 0;  // k
  int SampleSize = 0;      // number of controls
  tLimits_item LimitItem = tLimits_item::TwoSided;
  tVector Means, SDs, Scores, Z;
  tMatrix Correlations;
  long double CondMean = 0;
  long double CondSD = 0;
  tBayes_results Results{};
};

// Fills Z and runs the deficit engine (1,000,000 iterations, reset generator,
// level 95, two-sided limits for the first item only) on the analysis's
// inputs, writing CondMean, CondSD and Results. A matrix that cannot be
// inverted raises platform::Exception with InversionIncompleteMessage before
// any draw.
void RunDeficitAnalysis(tDeficitAnalysis& analysis);

// The deficit analysis has the standard-theory prior only: a sample of n
// controls takes at most MaxCovariateCount(n, false) = n - 2 covariates
// (engines/Bayes_Engines.h).
constexpr int MaxDeficitCovariates(int sampleSize) { return MaxCovariateCount(sampleSize, false); }

// " With a control sample size of NN, the maximum number of covariates is MM "
std::string CovariateLimitMessage(int sampleSize);

// " Credible limit required: ..." for the selected item.
std::string CredibleLimitLine(tLimits_item limitItem);

// The report from the summary table to the closing line: the table of the
// task and the covariates, the correlation matrix, the conditional mean and
// SD, the outputs and the limits block of the selected item.
void AppendDeficitAnalysis(platform::ReportLines& report, const tDeficitAnalysis& analysis);
