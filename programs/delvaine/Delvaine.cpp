#include "programs/delvaine/Delvaine.h"

#include <cmath>

#include <QLineEdit>

#include "shell/DeficitWorksheet.h"
#include "shell/Metrics_Papers.h"

const char* const DelvaineTitle =
    "Delvaine.exe: Bayesian test for a deficit in the single case controlling for covariate(s) (Summary data as "
    "input)";
const char* const DelvaineSavedInputsFile = "Delvaine.txt";

const char* const DelvaineDescription =
    "This program is one of six that accompany the paper by Pellinor, Morwick and Tessaly (2011) on testing a "
    "single case against a control sample for deficits and dissociations in the presence of covariates. "
    "It tests for a deficit on a task of interest in the single case while controlling for covariates; for "
    "example, a case's score on a task can be compared with the scores of controls while controlling for years "
    "of education. The null hypothesis is that the case's score, conditioned on the covariates, is an "
    "observation from the distribution of conditional scores in the control population. The program provides "
    "a significance test, point and interval estimates of the effect size, and point and interval estimates of "
    "the abnormality of the case's score (i.e. the percentage of controls that would exhibit a more extreme "
    "conditional score).\n"
    "This program takes summary data for the control sample (means, SDs and the correlation matrix); the "
    "companion program Caltharn takes raw data.\n"
    "To use it, fill in the number of covariates and the number of controls, then use the grid to enter the "
    "names of the variables (optional, defaults are supplied), the control means and SDs and, in the last "
    "column, the case's scores, with the task of interest in the first row followed by the covariates. The "
    "correlations are entered after clicking \"Continue\", again with the task as the first variable.\n"
    "The computations take some time (typically less than 30 seconds); the results can be viewed, printed or "
    "saved to a file.\n"
    "(Compiled 22/03/2011)";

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

  if (TooManyCovariates(covariates_, sampleSize_)) {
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
  platform::StringReportLines body = DeficitReportOpening(form, a.LimitItem);
  body.Append(" Summary statistics for control sample together with scores of the case:");
  AppendDeficitAnalysis(body, a);
  ReportBody = std::move(body.lines);
  analysis_ = a;
  return true;
}

std::unique_ptr<tWorksheetProgram> MakeDelvaineProgram() { return std::make_unique<tDelvaineProgram>(); }
