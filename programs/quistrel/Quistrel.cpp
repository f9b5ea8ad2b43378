#include "programs/quistrel/Quistrel.h"

#include <cmath>
#include <utility>

#include <QLineEdit>

#include "platform/Messages.h"
#include "programs/quistrel/QuistrelRawDataTexts.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "shell/CovariateDifferenceWorksheet.h"
#include "shell/Metrics_Papers.h"
#include "shell/RadioGroup.h"
#include "shell/RawDataLoader.h"

tQuistrelProgram::tQuistrelProgram() : data_(std::make_unique<tData_matrix>()) {}
tQuistrelProgram::~tQuistrelProgram() = default;

tWorksheetSettings tQuistrelProgram::Settings() const {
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

void tQuistrelProgram::CreateOptions(TfrmTemplate& form) {
  Prior_Radio = new TRadioGroup(form.Panel1, "Form of prior...",
                                {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 8, 16,
                                241, 105);
  Prior_Radio->SetItemIndex(0);
  RadioGroup1 = new TRadioGroup(form.Panel1, "95% credible limit required...",
                                {"Two-sided", "One-sided lower", "One-sided upper"}, 8, 128, 241, 105);
  RadioGroup1->SetItemIndex(0);
}

bool tQuistrelProgram::CheckInputs(TfrmTemplate& form) {
  const bool calibrated = Prior_Radio->ItemIndex() == 0;
  double value = 0;
  if (!form.CheckField(1, calibrated ? CheckSampleSizeOver4 : CheckSampleSize, value)) return false;
  controls_ = static_cast<int>(std::trunc(value));

  if (!form.CheckField(2, CheckCovariateCount, value)) return false;
  covariates_ = static_cast<int>(std::trunc(value));

  if (covariates_ > MaxCovariateCount(controls_, calibrated)) {
    form.RuleCheckFailed(QuistrelCovariateLimitMessage(controls_, calibrated), form.txtInput2);
    return false;
  }
  if (controls_ > MaxRawDataControls) {
    form.RuleCheckFailed(QuistrelTooManyControlsMessage(), form.txtInput1);
    return false;
  }
  return true;
}

bool tQuistrelProgram::Compute(TfrmTemplate& form) {
  const int n = controls_;
  const int order = covariates_ + 2;
  tData_matrix& data = *data_;
  std::string path;
  if (LoadRawDataFile(n + 1, order, form.OpenDialog1, data, path, QuistrelRawDataTexts) != tRawDataLoad::Loaded) {
    platform::ShowMessage(platform::tMessageKind::Information, QuistrelLoadCancelledMessage);
    return false;
  }

  tDifference_inputs in;
  in.CovariateCount = covariates_;
  in.SampleSize = n;
  ReadDifferenceOptions(*Prior_Radio, *RadioGroup1, in);
  SummariseRawData(data, n, order, in.Correlations, in.Means, in.SDs, in.Scores);

  if (!IsPositiveDefinite(order, in.Correlations)) {
    form.ComputeFailed(NotPositiveDefiniteMessage, form.txtInput1);
    return false;
  }

  tDifference_outcome out;
  RunCovariateDifference(in, out);
  // Built in full before anything is appended: a value that cannot be
  // printed ends the request here, with the report untouched.
  platform::StringReportLines body;
  AppendQuistrelReport(body, form.InputLines(), in, out, data, path);
  ReportBody = std::move(body);
  path_ = path;
  in_ = in;
  out_ = out;
  return true;
}

std::unique_ptr<tWorksheetProgram> MakeQuistrelProgram() {
  return std::make_unique<tQuistrelProgram>();
}
