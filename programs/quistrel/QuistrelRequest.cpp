/*
 * Checks Quistrel's two fields, loads the raw data file they describe and computes the difference
 * test from its summary statistics. CheckInputs stores the control and covariate counts that
 * Compute uses to size the file, so it must succeed first.
 */
#include "programs/quistrel/QuistrelRequest.h"

#include <cmath>
#include <memory>

#include "platform/Messages.h"
#include "programs/quistrel/QuistrelRawDataTexts.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "request/CovariateDifferenceRequest.h"
#include "request/InputParsing.h"

tWorksheetSettings tQuistrelRequest::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 2;
  s.SavedFieldCount = 0;
  s.Description = QuistrelDescription;
  for (int i = 0; i < 8; ++i) s.LabelCaptions[static_cast<std::size_t>(i)] = QuistrelLabels[i];
  s.FieldPlaces = TwoFieldPlaces({424, 20, 297, 704, 16}, {426, 60, 327, 704, 56});
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 102;
  s.Citations = tCitationBlock::CovariatesPaper;
  return s;
}

std::vector<tOptionGroup> tQuistrelRequest::OptionGroups() const {
  return {{"Form of prior...", {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 0},
          {"95% credible limit required...", {"Two-sided", "One-sided lower", "One-sided upper"}, 0}};
}

bool tQuistrelRequest::CheckInputs(tRequestInputs& in) {
  const bool calibrated = Calibrated();
  double value = 0;
  // The calibrated prior has its own sample size check, so the options must be set before the
  // fields are checked.
  if (!in.CheckField(1, calibrated ? CheckSampleSizeOver4 : CheckSampleSize, value)) return false;
  controls_ = static_cast<int>(std::trunc(value));

  if (!in.CheckField(2, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));

  // Needs both counts, so it follows the two field checks; the limit depends on the sample size
  // and the prior.
  if (covariates_ > MaxCovariateCount(controls_, calibrated)) {
    in.RuleCheckFailed(QuistrelCovariateLimitMessage(controls_, calibrated), 2);
    return false;
  }
  if (controls_ > MaxRawDataControls) {
    in.RuleCheckFailed(QuistrelTooManyControlsMessage(), 1);
    return false;
  }
  return true;
}

bool tQuistrelRequest::Compute(tRequestInputs& in) {
  const int n = controls_;
  // Two task columns come before the covariates: 3 covariates make 5 columns.
  const int order = covariates_ + 2;
  auto data = std::make_unique<tData_matrix>();  // 160 KB: kept off the stack
  std::string path;
  // One row more than the controls, for the case. Any result but Loaded ends the request without a
  // computation.
  if (in.LoadRawData(n + 1, order, *data, path, QuistrelRawDataTexts) != tRawDataLoad::Loaded) {
    platform::ShowMessage(platform::tMessageKind::Information, QuistrelLoadCancelledMessage);
    return false;
  }

  tDifference_inputs d;
  d.CovariateCount = covariates_;
  d.SampleSize = n;
  SummariseRawData(*data, n, order, d.Correlations, d.Means, d.SDs, d.Scores);
  // The lambda holds references to the locals data and path, so it must not be called after
  // Compute returns.
  return ComputeDifference(in, d,
                           [&data, &path](platform::ReportLines& body, const std::vector<std::string>& inputLines,
                                          const tDifference_inputs& inputs, const tDifference_outcome& out) {
                             AppendQuistrelReport(body, inputLines, inputs, out, *data, path);
                           });
}

tHeadlessProgram QuistrelHeadlessProgram() {
  return HeadlessProgramOf<tQuistrelRequest>(QuistrelTitle);
}
