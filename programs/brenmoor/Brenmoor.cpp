#include "programs/brenmoor/Brenmoor.h"

#include <cmath>

#include <QLineEdit>

#include "programs/brenmoor/BrenmoorTexts.h"
#include "shell/RadioGroup.h"
#include "shell/Metrics_Papers.h"

std::vector<std::string> VisibleInputLines(const TfrmTemplate& form) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 8; ++k) {
    // The worksheet itself is hidden while the report is written.
    if (form.Field(k)->isVisibleTo(&form)) {
      lines.push_back(FormatInputLine(form.LabelCaption(k), form.FieldText(k)));
    }
  }
  return lines;
}

tWorksheetSettings tBrenmoorProgram::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 2;
  s.SavedFieldCount = 2;
  s.UseMatrixInput = true;
  s.UseDataGrid = true;
  s.GridColumnCount = 5;
  s.GridRowCount = 4;
  s.IdentityMatrix = true;
  s.Description = BrenmoorDescription;
  for (int i = 0; i < 8; ++i) s.LabelCaptions[static_cast<std::size_t>(i)] = BrenmoorLabels[i];
  s.FieldPlaces = EightFieldPlaces(384, 28, 688, 24, 345);
  s.FieldPlaces[0] = {384, 28, 345, 688, 24};
  s.FieldPlaces[1] = {384, 68, 345, 688, 64};
  s.ClientHeight = 585;
  s.GridRowOffset = 2;
  for (int i = 0; i < 7; ++i) s.DefaultRowNames[static_cast<std::size_t>(i)] = BrenmoorRowNames[i];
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

  // Columns before rows: every Mean, then every SD, then every Score.
  const int rows = form.grdData->RowCount();
  for (int col = 2; col <= GridColumnCount - 1; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (!form.CheckGridCell(col, row, col == 3 ? CheckStandardDeviation : nullptr, value)) return false;
    }
  }
  return true;
}

int tBrenmoorProgram::MatrixOrder(const TfrmTemplate& form) const {
  (void)form;
  return covariates_ + 2;
}

bool tBrenmoorProgram::Compute(TfrmTemplate& form) {
  tDifference_inputs in;
  in.CovariateCount = covariates_;
  in.SampleSize = sampleSize_;
  in.Calibrated = Prior_radio->ItemIndex() == 0;
  in.Limits = static_cast<tLimits_item>(RadioGroup1->ItemIndex() < 0 ? 0 : RadioGroup1->ItemIndex());
  const int order = covariates_ + 2;
  for (int r = 0; r < order; ++r) {
    in.Means[r + 1] = ParseNumber(form.grdData->Cells(2, r));
    in.SDs[r + 1] = ParseNumber(form.grdData->Cells(3, r));
    in.Scores[r + 1] = ParseNumber(form.grdData->Cells(4, r));
    for (int c = 1; c <= order; ++c) in.Correlations(r + 1, c) = StoredMatrix[r + 1][c];
  }

  if (!IsPositiveDefinite(order, in.Correlations)) {
    form.ComputeFailed(NotPositiveDefiniteMessage, form.txtInput1);
    return false;
  }

  tDifference_outcome out;
  RunCovariateDifference(in, out);
  // Built in full before anything is appended: a value that cannot be
  // printed ends the request here, with the report untouched.
  report_ = BrenmoorReportLines(VisibleInputLines(form), in, out);
  in_ = in;
  out_ = out;
  return true;
}

void tBrenmoorProgram::AppendReport(TfrmTemplate& form, platform::ReportLines& report) {
  (void)form;
  for (const std::string& line : report_) report.Append(line);
}

std::unique_ptr<tWorksheetProgram> MakeBrenmoorProgram() {
  return std::make_unique<tBrenmoorProgram>();
}
