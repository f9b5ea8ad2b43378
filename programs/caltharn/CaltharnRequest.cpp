/*
 * Runs the deficit test on a raw data file, from the two counts to the finished report body.
 * SelectOptions and CheckInputs leave the limits and the two counts in members, and Compute relies
 * on them, so both come before it. Compute loads the file, reduces it to means, SDs, correlations
 * and case scores, tests the matrix, runs the analysis and formats the result. The members that
 * hold the latest result change at the very end, so a request that stops early leaves the previous
 * one in place.
 */
#include "programs/caltharn/CaltharnRequest.h"

#include <cmath>
#include <memory>

#include "analyses/RawDataFile.h"
#include "platform/Messages.h"
#include "programs/caltharn/CaltharnRawDataTexts.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "request/DeficitRequest.h"
#include "request/InputParsing.h"

const char* const CaltharnNotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check for errors in entry of "
    "the control sample data (alternatively it may be that one variable is linearly dependent on other "
    "variables and should be dropped)";

tWorksheetSettings tCaltharnRequest::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 2;
  s.SavedFieldCount = 0;
  s.Description = CaltharnDescription;
  s.LabelCaptions[0] = "Number of control participants (n) :";
  s.LabelCaptions[1] = "Number of covariates :";
  s.FieldPlaces = TwoFieldPlaces({328, 28, 345, 680, 24}, {328, 68, 385, 680, 64});
  s.ClientHeight = 573;
  s.ResultsLayout = tResultsLayout::Inset;
  s.SeparatorCharacter = '-';
  s.SeparatorLength = 36;
  s.Citations = tCitationBlock::CovariatesPaper;
  return s;
}

std::vector<tOptionGroup> tCaltharnRequest::OptionGroups() const {
  return {{"95% credible limit required...", {"Two-sided", "One-sided lower", "One-sided upper"}, 0}};
}

// The limits are the sole option group, hence index 0; at() throws if the selection is empty.
void tCaltharnRequest::SelectOptions(const std::vector<int>& selected) { limits_ = LimitsItemAt(selected.at(0)); }

// Both counts are stored before the rules that compare them, because the covariate limit depends
// on the number of controls.
bool tCaltharnRequest::CheckInputs(tRequestInputs& in) {
  double value = 0;
  if (!in.CheckField(1, CheckSampleSize, value)) return false;
  // The fraction is cut off, not rounded: a value of 20.7 that passes the check becomes 20.
  controls_ = static_cast<int>(std::trunc(value));
  if (!in.CheckField(2, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));

  if (covariates_ > MaxDeficitCovariates(controls_)) {
    // The last argument is the number of the field at fault: 2 for the covariates here, 1 for the
    // controls in the next rule.
    in.RuleCheckFailed(CovariateLimitMessage(controls_), 2);
    return false;
  }
  // Has to be settled before Compute, which reads the file into a matrix of limited size.
  if (controls_ > MaxRawDataControls) {
    in.RuleCheckFailed(CaltharnTooManyControlsMessage(), 1);
    return false;
  }
  return true;
}

bool tCaltharnRequest::Compute(tRequestInputs& in) {
  const int n = controls_;
  // The task counts as a variable beside the covariates, so 2 covariates give m = 3.
  const int m = covariates_ + 1;
  // Allocated on the heap, which keeps the matrix off the stack and frees it on each way out.
  auto data = std::make_unique<tData_matrix>();
  std::string fileName;
  // One row more than the controls is requested, for the case.
  const tRawDataLoad load = in.LoadRawData(n + 1, m, *data, fileName, CaltharnRawDataTexts);
  if (load != tRawDataLoad::Loaded) {
    // Just the cancelled dialog gets its message here; other unsuccessful loads return false
    // without a further one.
    if (load == tRawDataLoad::Cancelled)
      platform::ShowMessage(platform::tMessageKind::Information, CaltharnLoadCancelledMessage);
    return false;
  }

  tDeficitAnalysis a;
  a.CovariateCount = covariates_;
  a.SampleSize = n;
  a.LimitItem = limits_;
  // A variable on which all controls score alike ends the request here.
  SummariseRawData(*data, n, m, a.Correlations, a.Means, a.SDs, a.Scores);

  // Tested ahead of the analysis, so a matrix with linearly dependent variables never reaches it.
  if (!IsPositiveDefinite(m, a.Correlations)) {
    in.ComputeFailed(CaltharnNotPositiveDefiniteMessage, 1);
    return false;
  }

  RunDeficitAnalysis(a);

  // The whole body is built before anything is appended, so a value that
  // cannot be printed ends the request with the report untouched.
  platform::StringReportLines body;
  AppendDeficitReportOpening(body, in, a.LimitItem);
  body.Append(" Raw data were loaded from the following file: ");
  body.Append(" " + fileName);
  body.Append("");
  PrintDataMatrix(*data, n, m, " Raw data for controls:", body);
  body.Append("");
  body.Append(" Summary statistics for the control sample for task and covariates together with scores for the case:");
  AppendDeficitAnalysis(body, a);
  ReportBody = std::move(body);
  // Stored together with the file name, so Analysis() and DataFileName() describe the same run.
  analysis_ = a;
  fileName_ = fileName;
  return true;
}

tHeadlessProgram CaltharnHeadlessProgram() {
  return HeadlessProgramOf<tCaltharnRequest>(CaltharnTitle);
}
