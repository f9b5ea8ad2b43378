/*
 * Runs the deficit test on summary statistics typed into a grid. CheckInputs turns the two fields
 * into counts and then has the grid checked at the size they imply; Compute reads that grid, tests
 * the correlation matrix, runs the analysis and builds the report body. SelectOptions supplies the
 * limits and, like CheckInputs, has to come before Compute. The stored analysis is replaced after
 * the report has been formatted.
 */
#include "programs/delvaine/DelvaineRequest.h"

#include <cmath>

#include "programs/delvaine/DelvaineTexts.h"
#include "request/DeficitRequest.h"
#include "request/InputParsing.h"

const char* const DelvaineNotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check that you entered the "
    "correct values for the correlations (alternatively it may be that one variable is linearly dependent on "
    "other variables and should be dropped)";

tWorksheetSettings tDelvaineRequest::Settings() const {
  // Starts from the shared settings of summary-grid worksheets; the assignments below override or
  // add to them, so they have to follow this line.
  tWorksheetSettings s = SummaryGridWorksheetSettings();
  s.Description = DelvaineDescription;
  s.LabelCaptions[0] = "Number of covariates : ";
  s.LabelCaptions[1] = "Sample size (N) of control sample:";
  s.GridRowOffset = 1;
  s.DefaultRowNames = {"Task", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5", "Cov 6"};
  s.ItemsCaption = "Test No.";
  s.GridPlacement = tGridPlacement::HalfOfSpace;
  s.ClearWritesDefaultNames = false;
  s.ResultsLayout = tResultsLayout::Inset;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 102;
  s.Citations = tCitationBlock::CovariatesPaper;
  return s;
}

std::vector<tOptionGroup> tDelvaineRequest::OptionGroups() const {
  return {{"95% credible limit required...", {"Two-sided", "One-sided  lower", "One-sided upper"}, 0}};
}

// Takes the item of the one option group; at() throws on an empty selection instead of reading
// past its end.
void tDelvaineRequest::SelectOptions(const std::vector<int>& selected) { limits_ = LimitsItemAt(selected.at(0)); }

// The covariates are field 1 and the sample size field 2, so the field numbers passed here must
// follow the order of the captions in Settings.
bool tDelvaineRequest::CheckInputs(tRequestInputs& in) {
  double value = 0;
  if (!in.CheckField(1, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));
  if (!in.CheckField(2, CheckSampleSize, value)) return false;
  sampleSize_ = static_cast<int>(std::trunc(value));

  // Needs both counts, since the number of covariates allowed depends on the sample size. The
  // covariates field, number 1, is the one reported.
  if (covariates_ > MaxDeficitCovariates(sampleSize_)) {
    in.RuleCheckFailed(CovariateLimitMessage(sampleSize_), 1);
    return false;
  }
  // MatrixOrder() reads covariates_, so the grid can be checked only after that member is set: 2
  // covariates mean 3 variables, the task and both covariates.
  return in.CheckSummaryGrid(MatrixOrder());
}

bool tDelvaineRequest::Compute(tRequestInputs& in) {
  tDeficitAnalysis a;
  a.CovariateCount = covariates_;
  a.SampleSize = sampleSize_;
  a.LimitItem = limits_;
  // The same value as MatrixOrder(), so the variables read are those that CheckInputs had checked.
  const int m = covariates_ + 1;
  in.ReadSummaryGrid(m, a.Means, a.SDs, a.Scores, a.Correlations);

  // Correlations typed one by one can each be possible and still contradict one another; such a
  // matrix is refused before the analysis uses it.
  if (!IsPositiveDefinite(m, a.Correlations)) {
    in.ComputeFailed(DelvaineNotPositiveDefiniteMessage, 1);
    return false;
  }

  RunDeficitAnalysis(a);

  // The whole body is built before anything is appended, so a value that
  // cannot be printed ends the request with the report untouched.
  platform::StringReportLines body;
  AppendDeficitReportOpening(body, in, a.LimitItem);
  body.Append(" Summary statistics for control sample together with scores of the case:");
  AppendDeficitAnalysis(body, a);
  ReportBody = std::move(body);
  // Reached after the report is complete, so a failed request leaves Analysis() with the earlier
  // result.
  analysis_ = a;
  return true;
}

tHeadlessProgram DelvaineHeadlessProgram() {
  return HeadlessProgramOf<tDelvaineRequest>(DelvaineTitle);
}
