#include "programs/brenmoor/Brenmoor.h"

#include <cmath>
#include <utility>

#include <QLineEdit>

#include "programs/brenmoor/BrenmoorTexts.h"
#include "shell/CovariateDifferenceWorksheet.h"
#include "shell/Metrics_Papers.h"
#include "shell/RadioGroup.h"

tWorksheetSettings tBrenmoorProgram::Settings() const {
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

void tBrenmoorProgram::CreateOptions(TfrmTemplate& form) {
  // Rows the grid does not have yet keep their names for when it grows.
  form.WriteDefaultRowNames();
  Prior_radio = new TRadioGroup(form.Panel1, "Choose form of prior...",
                                {"Calibrated Prior (Recommended)", "Standard Theory (Jeffreys prior)"},
                                8, 8, 345, 97);
  Prior_radio->SetItemIndex(0);
  RadioGroup1 = new TRadioGroup(form.Panel1, "95% credible limit required...",
                                {"Two-sided", "One-sided  lower", "One-sided upper"}, 8, 120, 345, 105);
  RadioGroup1->SetItemIndex(0);
}

bool tBrenmoorProgram::CheckInputs(TfrmTemplate& form) {
  double value = 0;
  if (!form.CheckField(1, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));

  const bool calibrated = Prior_radio->ItemIndex() == 0;
  if (!form.CheckField(2, calibrated ? CheckSampleSizeOver4 : CheckSampleSize, value)) return false;
  sampleSize_ = static_cast<int>(std::trunc(value));

  if (covariates_ > MaxCovariateCount(sampleSize_, calibrated)) {
    form.RuleCheckFailed(BrenmoorCovariateLimitMessage(sampleSize_, calibrated), form.txtInput2);
    return false;
  }
  return form.CheckSummaryGrid();
}

int tBrenmoorProgram::MatrixOrder(const TfrmTemplate& form) const {
  (void)form;
  return covariates_ + 2;
}

bool tBrenmoorProgram::Compute(TfrmTemplate& form) {
  tDifference_inputs in;
  in.CovariateCount = covariates_;
  in.SampleSize = sampleSize_;
  ReadDifferenceOptions(*Prior_radio, *RadioGroup1, in);
  const int order = covariates_ + 2;
  form.ReadSummaryGrid(order, in.Means, in.SDs, in.Scores, in.Correlations);

  if (!IsPositiveDefinite(order, in.Correlations)) {
    form.ComputeFailed(NotPositiveDefiniteMessage, form.txtInput1);
    return false;
  }

  tDifference_outcome out;
  RunCovariateDifference(in, out);
  // Built in full before anything is appended: a value that cannot be
  // printed ends the request here, with the report untouched.
  platform::StringReportLines body;
  AppendBrenmoorReport(body, form.InputLines(), in, out);
  ReportBody = std::move(body);
  in_ = in;
  out_ = out;
  return true;
}

std::unique_ptr<tWorksheetProgram> MakeBrenmoorProgram() {
  return std::make_unique<tBrenmoorProgram>();
}
