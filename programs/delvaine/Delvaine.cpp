#include "programs/delvaine/Delvaine.h"

#include <cmath>

#include <QLineEdit>

#include "programs/delvaine/DelvaineTexts.h"
#include "shell/DeficitWorksheet.h"
#include "shell/Metrics_Papers.h"

const char* const DelvaineNotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check that you entered the "
    "correct values for the correlations (alternatively it may be that one variable is linearly dependent on "
    "other variables and should be dropped)";

tWorksheetSettings tDelvaineProgram::Settings() const {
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

void tDelvaineProgram::CreateOptions(TfrmTemplate& form) {
  RadioGroup1 = new TRadioGroup(form.Panel1, "95% credible limit required...",
                                {"Two-sided", "One-sided  lower", "One-sided upper"}, 8, 16, 201, 105);
  RadioGroup1->SetItemIndex(0);
  // One blank in the Mean cells of rows 1 to 3; the restore overwrites the
  // rows it fills, and a start without saved inputs clears them.
  for (int row = 1; row <= 3; ++row) form.grdData->SetCells(2, row, " ");
}

bool tDelvaineProgram::CheckInputs(TfrmTemplate& form) {
  double value = 0;
  if (!form.CheckField(1, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));
  if (!form.CheckField(2, CheckSampleSize, value)) return false;
  sampleSize_ = static_cast<int>(std::trunc(value));

  if (covariates_ > MaxDeficitCovariates(sampleSize_)) {
    form.RuleCheckFailed(CovariateLimitMessage(sampleSize_), form.txtInput1);
    return false;
  }
  return form.CheckSummaryGrid();
}

int tDelvaineProgram::MatrixOrder(const TfrmTemplate& form) const {
  (void)form;
  return covariates_ + 1;
}

bool tDelvaineProgram::Compute(TfrmTemplate& form) {
  tDeficitAnalysis a;
  a.CovariateCount = covariates_;
  a.SampleSize = sampleSize_;
  a.LimitItem = SelectedLimitItem(*RadioGroup1);
  const int m = covariates_ + 1;
  form.ReadSummaryGrid(m, a.Means, a.SDs, a.Scores, a.Correlations);

  if (!IsPositiveDefinite(m, a.Correlations)) {
    form.ComputeFailed(DelvaineNotPositiveDefiniteMessage, form.txtInput1);
    return false;
  }

  RunDeficitAnalysis(a);

  // The whole body is built before anything is appended, so a value that
  // cannot be printed ends the request with the report untouched.
  platform::StringReportLines body;
  AppendDeficitReportOpening(body, form, a.LimitItem);
  body.Append(" Summary statistics for control sample together with scores of the case:");
  AppendDeficitAnalysis(body, a);
  ReportBody = std::move(body);
  analysis_ = a;
  return true;
}

std::unique_ptr<tWorksheetProgram> MakeDelvaineProgram() { return std::make_unique<tDelvaineProgram>(); }
