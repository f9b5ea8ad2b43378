// The Bayesian standardized difference test controlling for covariates,
// without the windows: the checks both covariate difference programs share,
// one analysis (z scores, the engine of the chosen prior, the SD of the
// conditional difference) and the report lines that follow " INPUTS:".
//
// Brenmoor takes the summary statistics from its grid and the matrix entry
// dialog, Quistrel computes them from a raw data file; both fill
// tDifference_inputs and call RunCovariateDifference, then AppendBrenmoorReport
// or AppendQuistrelReport writes the lines after the report head.
#pragma once

#include <string>
#include <vector>

#include "analyses/CredibleLimitsOption.h"
#include "engines/Bayes_Engines.h"
#include "matrix/matrix_handling.h"
#include "platform/ReportLines.h"

// Message of the refused correlation matrix (entered or computed from data).
extern const char* const NotPositiveDefiniteMessage;

// The error-box texts naming N and the most covariates the chosen prior
// allows (MaxCovariateCount, engines/Bayes_Engines.h); the two programs word
// it differently.
std::string BrenmoorCovariateLimitMessage(int sampleSize, bool calibrated);
std::string QuistrelCovariateLimitMessage(int sampleSize, bool calibrated);

// One request's inputs, variables in the order Y1, Y2, covariate 1 .. k.
struct tDifference_inputs {
  int CovariateCount = 0;  // k, 1 to CovariateCountLimit (request/CovariateCountLimits.h)
  int SampleSize = 0;      // N
  bool Calibrated = true;  // item 0 of the prior group, else standard theory
  tLimits_item Limits = tLimits_item::TwoSided;
  tVector Means, SDs, Scores;  // elements 1..k + 2
  tMatrix Correlations;        // leading (k + 2) x (k + 2) block
};

// What one analysis computes and the report shows.
struct tDifference_outcome {
  tVector Z;  // the case's z scores, 1..k + 2
  tVector CondMeans, CondSDs;
  long double CondCorrelation = 0;
  long double CaseZ1 = 0, CaseZ2 = 0;
  tBayes_results Results{};
  long double DifferenceSD = 0;  // sqrt(2 - 2 x conditional correlation)
};

// z scores, then the engine of the chosen prior (1,000,000 draws, reseeded,
// two-sided limits only for the first limits item, level 95), then the SD of
// the difference. The caller has checked the matrix is positive definite; a
// matrix that still cannot be inverted raises platform::Exception with
// InversionIncompleteMessage before any draw.
// Errors of the distributions and floating-point faults pass to the caller.
void RunCovariateDifference(const tDifference_inputs& in, tDifference_outcome& out);

// Appends Brenmoor's report lines after " INPUTS:"; inputLines are the
// FormatInputLine texts of the visible fields. A value that cannot be
// formatted raises platform::EInvalidOp with the lines before it appended, so
// the caller builds them into a record of its own before they reach the
// results memo.
void AppendBrenmoorReport(platform::ReportLines& lines, const std::vector<std::string>& inputLines,
                          const tDifference_inputs& in, const tDifference_outcome& out);

// Quistrel's report lines after " INPUTS:": as Brenmoor's, with the file name
// and the controls' raw data listed before the summary table.
void AppendQuistrelReport(platform::ReportLines& lines, const std::vector<std::string>& inputLines,
                          const tDifference_inputs& in, const tDifference_outcome& out,
                          const tData_matrix& data, const std::string& path);
