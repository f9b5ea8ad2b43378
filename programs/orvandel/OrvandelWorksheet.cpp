#include "programs/orvandel/OrvandelWorksheet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "analyses/TwoTaskSummaryInputs.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "shell/Metrics_Papers.h"

tWorksheetSettings tOrvandelProgram::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 8;
  s.SavedFieldCount = 6;
  s.Description = OrvandelDescription;
  s.LabelCaptions = {"Mean of the control or normative sample on Task X:",
                     "Standard deviation for the normative sample on Task X:",
                     "Mean of the control or normative sample on Task Y:",
                     "Standard deviation for the normative sample on Task Y:",
                     "Correlation between Tasks X and Y in normative sample:",
                     "Sample size of the normative sample:",
                     "Case's test score on Task X:",
                     "Case's test score on Task Y:"};
  s.FieldPlaces = EightFieldPlaces(280, 124, 696, 120);
  // Orvandel's panel is taller and its buttons lower and flatter.
  s.Panel1Rect = {12, 143, 768, 378};
  s.ButtonPanelRect = {12, 528, 768, 37};
  s.ComputeRect = {20, 536, 165, 23};
  s.ClearRect = {212, 536, 161, 23};
  s.ExitRect = {595, 536, 161, 23};
  s.ResultsLayout = tResultsLayout::Wide;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 106;
  s.Citations = tCitationBlock::ThreePapersThreeBlankLines;
  return s;
}

void tOrvandelProgram::CreateOptions(TfrmTemplate& form) {
  GroupBox1 = new QGroupBox("Apply...", form.Panel1);
  GroupBox1->setGeometry(8, 0, 745, 57);
  RadioButton1 = new QRadioButton("Bayesian criteria for dissociations", GroupBox1);
  RadioButton1->setGeometry(24, 16, 289, 33);
  RadioButton2 = new QRadioButton("Combined Bayesian / frequentist criteria for dissociations", GroupBox1);
  RadioButton2->setGeometry(344, 16, 393, 33);
  RadioButton1->setChecked(true);

  GroupBox2 = new QGroupBox(
      "When testing for a difference between the case's standardized scores on Tasks X and Y use a... ",
      form.Panel1);
  GroupBox2->setGeometry(8, 64, 745, 49);
  radio_two_tail = new QRadioButton("Two-tailed test", GroupBox2);
  radio_two_tail->setGeometry(24, 16, 289, 25);
  radio_one_tail = new QRadioButton("One-tailed test", GroupBox2);
  radio_one_tail->setGeometry(344, 16, 289, 25);
  radio_two_tail->setChecked(true);

  Prior_Radio = new TRadioGroup(form.Panel1, "Form of prior...",
                                {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 8, 128, 249, 105);
  Prior_Radio->SetItemIndex(0);
}

bool tOrvandelProgram::CheckInputs(TfrmTemplate& form) {
  std::array<double, 8> values{};
  if (!CheckTwoTaskSummaryFields(form, values)) return false;
  SetTwoTaskInputs(values, Inputs);
  return true;
}

bool tOrvandelProgram::Compute(TfrmTemplate& form) {
  Options.Combined = RadioButton2->isChecked();
  Options.OneTailed = radio_one_tail->isChecked();
  Options.Calibrated = Prior_Radio->ItemIndex() == 0;
  form.txtInput1->setFocus();
  ReportBody.lines.clear();
  Outcome = tOrvandel_outcome{};
  RunOrvandelAnalysis(Inputs, Options, Outcome);
  // Formatting happens here, before anything is appended: a value that is
  // not finite ends the request with no report at all.
  platform::StringReportLines body;
  AppendOrvandelReport(body, Inputs, Options, Outcome);
  ReportBody = std::move(body);
  return true;
}
