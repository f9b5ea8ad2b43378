/*
 * Turns the chosen option items and the summary statistics into a finished covariate difference
 * analysis. SelectOptions must run first, or the defaults (calibrated, two-sided) apply.
 * ComputeDifference then copies the options into the inputs, checks the matrix, runs the analysis
 * and stores report, inputs and outcome together.
 */
#include "request/CovariateDifferenceRequest.h"

#include <utility>

#include "matrix/matrix_handling.h"

// Only item 0 gives the calibrated prior; any other value, -1 included, gives standard theory.
void ReadDifferenceOptions(int priorItem, int limitsItem, tDifference_inputs& in) {
  in.Calibrated = priorItem == 0;
  in.Limits = LimitsItemAt(limitsItem);
}

// The entries follow the order of the option groups, prior before limits; at() throws when one is
// missing.
void tCovariateDifferenceRequest::SelectOptions(const std::vector<int>& selected) {
  priorItem_ = selected.at(0);
  limitsItem_ = selected.at(1);
}

bool tCovariateDifferenceRequest::ComputeDifference(tRequestInputs& in, tDifference_inputs& d,
                                                     const tAppendReport& appendReport) {
  ReadDifferenceOptions(priorItem_, limitsItem_, d);
  // The matrix covers the two tasks and the covariates, so 3 covariates give order 5. The test
  // comes before the analysis, so a refused matrix leaves the previous results in place.
  if (!IsPositiveDefinite(d.CovariateCount + 2, d.Correlations)) {
    in.ComputeFailed(NotPositiveDefiniteMessage, 1);
    return false;
  }

  tDifference_outcome out;
  RunCovariateDifference(d, out);
  // The body is built in a local first: if appendReport throws, ReportBody, in_ and out_ all still
  // belong to the previous request.
  platform::StringReportLines body;
  appendReport(body, in.InputLines(), d, out);
  ReportBody = std::move(body);
  in_ = d;
  out_ = out;
  return true;
}

// What the two covariate difference programs' descriptions share.
const char* const DifferenceDescriptionPurpose =
    " is one of six programs that accompany the 2011 paper by Pellinor, Morwick and Tessaly on comparing "
    "a single case with a control sample when testing for deficits and dissociations in the presence of "
    "covariates; the paper is cited in full at the head of every report. This program tests whether the "
    "standardized difference between a case's scores on two tasks (Y1 and Y2) differs significantly from "
    "the standardized differences observed in the controls while controlling for one or more covariates. "
    "For example, a researcher may wish to compare a case's standardized difference between two memory "
    "tasks while controlling for a measure of processing speed. The null hypothesis is that the case's "
    "standardized difference, conditioned on the covariates, is an observation from the distribution of "
    "conditional standardized differences in the control population. The program provides (a) a "
    "significance test, (b) point and interval estimates of the effect size for the difference between "
    "the case and the controls, and (c) point and interval estimates of the abnormality of the case's "
    "standardized difference, that is, the percentage of the control population expected to show a more "
    "extreme standardized difference than the case. ";
// Ends without a space, so text joined after it must begin with one.
const char* const DifferenceDescriptionRunning =
    "The analysis draws one million samples from the posterior distribution and can take a little while "
    "(typically under 30 seconds); the cursor shows an hourglass meanwhile. The results appear in a "
    "separate window, where they can be viewed, printed or saved to a text file, and later analyses are "
    "added below the earlier ones.";
