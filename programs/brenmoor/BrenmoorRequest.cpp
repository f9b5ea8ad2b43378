/*
 * Describes the worksheet and its option groups, checks the entered numbers and computes the
 * difference with its report. CheckInputs stores the covariate count and sample size in members,
 * and Compute reads them from there, so it relies on a CheckInputs that succeeded before it.
 */
#include "programs/brenmoor/BrenmoorRequest.h"

#include <cmath>

#include "programs/brenmoor/BrenmoorTexts.h"
#include "request/CovariateDifferenceRequest.h"
#include "request/InputParsing.h"

tWorksheetSettings tBrenmoorRequest::Settings() const {
  tWorksheetSettings s = SummaryGridWorksheetSettings();
  s.Description = BrenmoorDescription;
  for (int i = 0; i < 8; ++i) s.LabelCaptions[static_cast<std::size_t>(i)] = BrenmoorLabels[i];
  s.GridRowOffset = 2;
  for (int i = 0; i < DefaultRowNameCount; ++i) s.DefaultRowNames[static_cast<std::size_t>(i)] = BrenmoorRowNames[i];
  s.ItemsCaption = "Var No.";
  s.GridPlacement = tGridPlacement::SpaceOver1_25;
  s.ClearWritesDefaultNames = true;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 102;
  s.Citations = tCitationBlock::CovariatesPaper;
  return s;
}

std::vector<tOptionGroup> tBrenmoorRequest::OptionGroups() const {
  // The order of the choices matters: their positions are the option indexes, 0 being the
  // calibrated prior and the two-sided limits.
  return {{"Choose form of prior...", {"Calibrated Prior (Recommended)", "Standard Theory (Jeffreys prior)"}, 0},
          {"95% credible limit required...", {"Two-sided", "One-sided  lower", "One-sided upper"}, 0}};
}

bool tBrenmoorRequest::CheckInputs(tRequestInputs& in) {
  double value = 0;
  if (!in.CheckField(1, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));

  // The prior chosen decides both which sample size check applies and how many covariates that
  // size allows, so the limit is tested only after both numbers are known.
  const bool calibrated = Calibrated();
  if (!in.CheckField(2, calibrated ? CheckSampleSizeOver4 : CheckSampleSize, value)) return false;
  sampleSize_ = static_cast<int>(std::trunc(value));

  if (covariates_ > MaxCovariateCount(sampleSize_, calibrated)) {
    in.RuleCheckFailed(BrenmoorCovariateLimitMessage(sampleSize_, calibrated), 2);
    return false;
  }
  return in.CheckSummaryGrid(MatrixOrder());
}

bool tBrenmoorRequest::Compute(tRequestInputs& in) {
  tDifference_inputs d;
  d.CovariateCount = covariates_;
  d.SampleSize = sampleSize_;
  // Two more than the covariates: 3 covariates read a grid of order 5.
  in.ReadSummaryGrid(covariates_ + 2, d.Means, d.SDs, d.Scores, d.Correlations);
  return ComputeDifference(in, d, AppendBrenmoorReport);
}

tHeadlessProgram BrenmoorHeadlessProgram() {
  return HeadlessProgramOf<tBrenmoorRequest>(BrenmoorTitle);
}
