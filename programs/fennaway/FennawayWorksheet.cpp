#include "programs/fennaway/FennawayWorksheet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "analyses/TwoTaskSummaryInputs.h"
#include "platform/gui/ErrorGuard.h"
#include "programs/fennaway/FennawayTexts.h"
#include "shell/Metrics_Papers.h"

tWorksheetSettings tFennawayProgram::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 8;
  s.SavedFieldCount = 6;
  s.Description = FennawayDescription;
  s.LabelCaptions = {"Mean of the control or normative sample on Task X:",
                     "Standard deviation for the normative sample on Task X:",
                     "Mean of the control or normative sample on Task Y:",
                     "Standard deviation for the normative sample on Task Y:",
                     "Correlation between Tests X and Y in normative sample:",
                     "Sample size of the normative sample:",
                     "Case's test score on Task X:",
                     "Case's test score on Task Y:"};
  s.FieldPlaces = EightFieldPlaces(272, 92, 696, 88);
  s.ResultsLayout = tResultsLayout::Wide;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 96;
  s.Citations = tCitationBlock::ThreePapersTwoBlankLines;
  return s;
}

void tFennawayProgram::CreateOptions(TfrmTemplate& form) {
  GroupBox1 = new QGroupBox("Apply...", form.Panel1);
  GroupBox1->setGeometry(8, 16, 745, 57);
  Standardized_Radio = new QRadioButton("Bayesian STANDARDIZED difference test", GroupBox1);
  Standardized_Radio->setGeometry(64, 16, 289, 33);
  UNstandardized_Radio = new QRadioButton("Bayesian UNSTANDARDIZED difference test", GroupBox1);
  UNstandardized_Radio->setGeometry(408, 16, 321, 33);
  Standardized_Radio->setChecked(true);

  Prior_Form = new TRadioGroup(form.Panel1, "Form of prior...",
                               {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 8, 80, 241, 105);
  Prior_Form->SetItemIndex(0);

  // The limits group lies on the worksheet itself, over the panel, just
  // below the prior group.
  Limits_Radio = new TRadioGroup(&form, "Required 95% limits...",
                                 {"two-sided", "one-sided lower", "one-sided upper"}, 24, 336, 241, 105);
  Limits_Radio->SetItemIndex(0);
  Limits_Radio->raise();

  // Connected after the defaults are set, so only the user's choices run them.
  QObject::connect(UNstandardized_Radio, &QRadioButton::toggled, UNstandardized_Radio,
                   [this](bool checked) {
                     if (checked) platform::RunGuarded([this] { UNstandardized_RadioClick(); });
                   });
  QObject::connect(Standardized_Radio, &QRadioButton::toggled, Standardized_Radio, [this](bool checked) {
    if (checked) platform::RunGuarded([this] { Standardized_RadioClick(); });
  });
}

void tFennawayProgram::UNstandardized_RadioClick() {
  Prior_Form->SetItemIndex(1);
  Prior_Form->setEnabled(false);
}

void tFennawayProgram::Standardized_RadioClick() {
  Prior_Form->SetItemIndex(0);
  Prior_Form->setEnabled(true);
}

bool tFennawayProgram::CheckInputs(TfrmTemplate& form) {
  std::array<double, 8> values{};
  if (!CheckTwoTaskSummaryFields(form, values)) return false;
  SetTwoTaskInputs(values, Inputs);
  return true;
}

bool tFennawayProgram::Compute(TfrmTemplate& form) {
  Options.Unstandardized = UNstandardized_Radio->isChecked();
  Options.Calibrated = Prior_Form->ItemIndex() == 0;
  Options.Limits = LimitsItemAt(Limits_Radio->ItemIndex());
  form.txtInput1->setFocus();
  ReportBody.lines.clear();
  Outcome = tFennaway_outcome{};
  RunFennawayAnalysis(Inputs, Options, Outcome);
  // Formatted before anything is appended: a value that is not finite ends
  // the request with no report at all.
  platform::StringReportLines body;
  AppendFennawayReport(body, Inputs, Options, Outcome);
  ReportBody = std::move(body);
  return true;
}
