// Fennaway from start-up to report, headless, with scripted message messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "programs/fennaway/FennawayAnalysis.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

using platform::Format;
using platform::tMessageKind;
using Fields = std::array<const char*, 8>;

// Controls 50 (10) and 40 (8), r = .5, N = 20; the case 30 and 41.
const Fields kCase = {"50", "10", "40", "8", ".5", "20", "30", "41"};

// The engine's record for that case, run once per prior and kind of limits.
const tBayes_results& EngineRecord(bool calibrated, bool twoSided) {
  // The map lives as long as the process, so limits cases with the same key share one run.
  // References into a std::map stay valid when more records are added, so a caller may keep the
  // one returned here.
  static std::map<std::pair<bool, bool>, tBayes_results> records;
  const auto key = std::make_pair(calibrated, twoSided);
  auto it = records.find(key);
  if (it == records.end()) {
    // The numbers in the call below repeat kCase by hand. A change to either must be made in both,
    // or the report tests would compare two different cases. The comparisons also need a rerun
    // with equal arguments to agree to the printed digits.
    tBayes_results r;
    (calibrated ? BayesDifferenceCalibrated : BayesDifferenceStandard)(20, 1000000, true, 50, 10, 40, 8, 0.5L, 30,
                                                                       41, twoSided, 95, r);
    it = records.emplace(key, r).first;
  }
  return it->second;
}

// Starts the program anew for each test. Tests set options through program and fields through
// form, then call Compute and read the outcome from messages, Report or Body.
class FennawayWorksheet : public ProgramWindowsTest {
protected:
  void SetUp() override {
    // The expected texts are written with a point, such as -2.000 and 10.5, so the separator is
    // fixed before the program starts.
    platform::SetDecimalSeparator('.');
    UseProgram(FennawayTitle, FennawaySavedInputsFile);
    Start();
  }

  // One program start: the two windows, the worksheet shown.
  void Start() {
    // Ownership of the program passes to Launch, so the fixture takes its plain pointer back from
    // the form. The cast holds because the program launched one line earlier is a
    // tFennawayProgram.
    Launch(std::make_unique<tFennawayProgram>());
    form = frmTemplate;
    program = static_cast<tFennawayProgram*>(&form->Program());
  }

  void Enter(const Fields& texts) {
    // Fields count from 1 and the array from 0, so field 6, the sample size, takes texts[5].
    for (int k = 1; k <= 8; ++k) form->Field(k)->setText(texts[k - 1]);
  }
  // Compute, then back to the worksheet for the next request.
  void Compute() {
    form->cmdCompute->click();
    // The return button is clicked only while the results window shows, so the helper also serves
    // requests that end in a message.
    if (frmTemplateResults->isVisible()) frmTemplateResults->cmdReturn->click();
  }
  // Neither pointer owns its object. Both go stale once the worksheet windows are destroyed and
  // are good again after the next Start.
  TfrmTemplate* form = nullptr;
  tFennawayProgram* program = nullptr;
};

TEST_F(FennawayWorksheet, StartsWithItsSettingsAndTheDefaults) {
  EXPECT_EQ(form->windowTitle().toStdString(), FennawayTitle);
  const std::string description = form->DescripFld->toPlainText().toStdString();
  // The length may be off by 150 characters either way, from 2382 to 2682; only the closing 12
  // characters are compared exactly.
  EXPECT_NEAR(static_cast<double>(description.size()), 2532.0, 150.0);
  EXPECT_EQ(description.substr(description.size() - 12), "(10/02/2011)");
  EXPECT_EQ(form->LabelCaption(5), "Correlation between Tests X and Y in normative sample:");
  for (int k = 1; k <= 8; ++k) {
    EXPECT_TRUE(form->Field(k)->isVisible());
    // Rows are 32 pixels apart: field 1 has its top at 88 and field 8 at 88 + 32 * 7 = 312. A
    // label sits 4 pixels lower than its field.
    EXPECT_EQ(form->Field(k)->geometry(), QRect(696, 88 + 32 * (k - 1), 56, 24));
    EXPECT_EQ(form->FieldLabel(k)->geometry().topLeft(), QPoint(272, 92 + 32 * (k - 1)));
  }
  EXPECT_TRUE(program->Standardized_Radio->isChecked());
  EXPECT_EQ(program->UNstandardized_Radio->text(), "Bayesian UNSTANDARDIZED difference test");
  EXPECT_EQ(program->GroupBox1->geometry(), QRect(8, 16, 745, 57));
  // Item 0 is the calibrated prior and item 1 the standard-theory one.
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 0);
  EXPECT_TRUE(program->Prior_Form->isEnabled());
  EXPECT_EQ(program->Prior_Form->geometry(), QRect(8, 80, 241, 105));
  EXPECT_EQ(program->Limits_Radio->title(), "Required 95% limits...");
  EXPECT_EQ(program->Limits_Radio->ItemIndex(), 0);
  EXPECT_EQ(program->Limits_Radio->Item(2)->text(), "one-sided upper");
  // With the form itself as parent, the position below is in the same coordinates as the fields:
  // the top at 336 is where field 8 ends, 312 + 24.
  EXPECT_EQ(program->Limits_Radio->parentWidget(), form);
  EXPECT_EQ(program->Limits_Radio->geometry(), QRect(24, 336, 241, 105));
}

TEST_F(FennawayWorksheet, DifferenceChoiceTiesThePrior) {
  // The unstandardized test allows only the standard-theory prior, so the choice is made for the
  // user and the group locked.
  program->UNstandardized_Radio->click();
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 1);
  EXPECT_FALSE(program->Prior_Form->isEnabled());
  program->Standardized_Radio->click();
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 0);
  EXPECT_TRUE(program->Prior_Form->isEnabled());

  // Standard theory chosen by hand, then the unstandardized test and back:
  // the standardized choice selects the calibrated prior again.
  program->Prior_Form->Item(1)->click();
  program->UNstandardized_Radio->click();
  program->Standardized_Radio->click();
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 0);

  // Selecting the button that is already selected runs neither handler.
  program->Prior_Form->Item(1)->click();
  program->Standardized_Radio->click();
  // Item 1 still being selected is the evidence: had the handler run, it would have put the prior
  // back to item 0.
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 1);
  EXPECT_TRUE(program->Prior_Form->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

// Each kind of limits: its option line, its line count and the side it prints.
struct LimitsCase {
  // Index in Limits_Radio: 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  int item;
  // Two-sided reports have 34 lines because both percentage limits are printed; a one-sided report
  // drops one of them and has 33.
  size_t lines;
};

class FennawayLimits : public FennawayWorksheet, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(FennawayLimits, ReportFollowsTheLimitsOption) {
  const LimitsCase& c = GetParam();
  program->Limits_Radio->SetItemIndex(c.item);
  Enter(kCase);
  Compute();
  // The text after << is evaluated only when the assertion fails, so shown[0] is not read from an
  // empty list.
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  EXPECT_FALSE(platform::HourglassShown());
  // Fields are saved as typed, .5 and not 0.5, with a space after each one, the last included.
  EXPECT_EQ(platform::ReadTextFile(GetSavedInputsPath()), "50 10 40 8 .5 20 30 41 ");
  const auto body = Body();
  // A wrong line count must stop the test here, since the checks below index into body.
  ASSERT_EQ(body.size(), c.lines);
  // Both one-sided items use the same engine record; they differ only in which of its limits the
  // report prints.
  const tBayes_results& b = EngineRecord(true, c.item == 0);

  EXPECT_EQ(body[0], " Option selected: Analysis is to be performed on the patient's STANDARDIZED difference");
  EXPECT_EQ(body[1], " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties");
  const char* options[3] = {" Option selected: 95% two-sided limit requested",
                            " Option selected: 95% one-sided lower limit requested",
                            " Option selected: 95% one-sided upper limit requested"};
  EXPECT_EQ(body[3], options[c.item]);
  EXPECT_EQ(body[10], " Sample size of the normative sample =                         20");
  // The z scores follow from kCase: (30 - 50) / 10 = -2.000 and (41 - 40) / 8 = 0.125.
  EXPECT_EQ(body[17], " Individual's score on Test X expressed as a z score =   -2.000");
  EXPECT_EQ(body[18], " Individual's score on Test Y expressed as a z score =    0.125");
  EXPECT_EQ(body[20], " Bayesian hypothesis test - Probability that the standardized difference for a member of the control");
  EXPECT_EQ(body[22], Format(" Two-tailed probability = %2.5f ", {b.TwoTailedP}));
  EXPECT_EQ(body[23], Format(" One-tailed probability = %2.5f ", {b.OneTailedP}));
  // The layout is shared up to the effect size at index 27. From there the wording and the
  // decimals depend on the option: percentages have three decimals when two-sided and four when
  // one-sided.
  switch (c.item) {
    case 0:
      EXPECT_EQ(body[27], Format(" Z-DCC = %1.3f (95%% Credible Interval = %2.3f to %2.3f)",
                                 {b.EffectSize, b.EffectSizeLower, b.EffectSizeUpper}));
      EXPECT_EQ(body[31], Format(" Bayesian point estimate    = %2.3f%%", {b.Percentage}));
      EXPECT_EQ(body[32], Format(" Bayesian 95%% lower limit   = %3.3f%%", {b.PercentageLower}));
      EXPECT_EQ(body[33], Format(" Bayesian 95%% upper limit   = %3.3f%%", {b.PercentageUpper}));
      break;
    case 1:
      EXPECT_EQ(body[27], Format(" Z-DCC = %1.3f (95%% one-sided lower credible limit = %2.3f)",
                                 {b.EffectSize, b.EffectSizeLower}));
      EXPECT_EQ(body[31], Format(" Bayesian point estimate    = %2.4f%%", {b.Percentage}));
      EXPECT_EQ(body[32], Format(" Bayesian 95%% lower limit (one-sided)  = %3.4f%%", {b.PercentageLower}));
      break;
    case 2:
      EXPECT_EQ(body[27], Format(" Z-DCC = %1.3f (95%% one-sided upper credible limit = %2.3f)",
                                 {b.EffectSize, b.EffectSizeUpper}));
      // The upper limit takes the line that holds the lower limit in the other two cases.
      EXPECT_EQ(body[32], Format(" Bayesian 95%% upper limit (one-sided)  = %3.4f%%", {b.PercentageUpper}));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Items, FennawayLimits,
                         ::testing::Values(LimitsCase{0, 34}, LimitsCase{1, 33}, LimitsCase{2, 33}));

TEST_F(FennawayWorksheet, UnstandardizedTestGivesTheNumbersOfTheStandardTheoryStandardizedTest) {
  Enter(kCase);
  // The standard-theory prior is chosen by hand for the first run, because the unstandardized
  // button will force the same prior in the second. Only the kind of difference then separates the
  // two reports.
  program->Prior_Form->SetItemIndex(1);
  Compute();
  // A plain auto makes a copy, so the first report survives the second Compute.
  const auto standardized = Body();
  program->UNstandardized_Radio->click();
  Compute();
  ASSERT_TRUE(messages.shown.empty());
  const auto unstandardized = Body();
  ASSERT_EQ(unstandardized.size(), 34u);
  ASSERT_EQ(standardized.size(), 34u);
  EXPECT_EQ(DifferenceMode, 1);
  EXPECT_EQ(unstandardized[0], " Option selected: Analysis is to be performed on the patient's UNSTANDARDIZED difference");
  EXPECT_EQ(unstandardized[1], " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY");
  EXPECT_EQ(unstandardized[20],
            " Bayesian hypothesis test - Probability that the unstandardized difference for a member of the control");
  for (size_t i = 1; i < 34; ++i) {
    if (i == 20) continue;
    EXPECT_EQ(unstandardized[i], standardized[i]) << "line " << i + 1;
  }
  const tBayes_results& b = EngineRecord(false, true);
  EXPECT_EQ(unstandardized[22], Format(" Two-tailed probability = %2.5f ", {b.TwoTailedP}));
}

TEST_F(FennawayWorksheet, ThreeControlsFailUnderTheCalibratedPriorAndRunUnderTheStandardOne) {
  Fields three = kCase;
  // Three passes the field check, which asks for more than 2, but is below the minimum of 4 for
  // the calibrated prior.
  three[5] = "3";
  Enter(three);
  Compute();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, "The calibrated prior needs a control sample of at least 4; the sample size is 3.");
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  // This error comes after the inputs are saved, unlike the field checks in the next test, which
  // leave no file.
  EXPECT_TRUE(platform::FileExists(GetSavedInputsPath()));

  program->UNstandardized_Radio->click();  // and so the standard-theory prior
  Compute();
  // The list was not cleared, so a count still at 1 means the second request added no message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Body().size(), 34u);
  for (const std::string& line : Report()) EXPECT_FALSE(ShowsNonFiniteNumber(line)) << line;
}

TEST_F(FennawayWorksheet, RejectedFieldsEndTheRequestBeforeAnythingIsSaved) {
  // The field number counts from 1. Each text is a value just outside what is allowed: 2 for a
  // minimum of 3, and 0 and 1 as bounds that are themselves excluded.
  struct Row {
    int field;
    const char* text;
    const char* ending;
  } rows[] = {{6, "2", "The value for sample size must be an integer greater than 2."},
              {4, "0", "Standard deviations must have a positive value."},
              {5, "1", "The correlation must lie between  -1.0 and 1.0. "}};
  for (const Row& r : rows) {
    // The rows share one started program, so the previous row's warning has to go before counting.
    messages.shown.clear();
    Fields texts = kCase;
    texts[r.field - 1] = r.text;
    Enter(texts);
    Compute();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, tMessageKind::Warning);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(text.substr(text.size() - std::string(r.ending).size()), r.ending);
    // The warning must also name the field by its caption, wherever in the text that stands.
    EXPECT_NE(text.find(form->LabelCaption(r.field)), std::string::npos);
    EXPECT_EQ(form->focusWidget(), form->Field(r.field));
    // This holds for later rows too, because no earlier row got as far as saving.
    EXPECT_FALSE(platform::FileExists(GetSavedInputsPath()));
    EXPECT_TRUE(Report().empty());
  }
}

TEST_F(FennawayWorksheet, RestoresTheSixControlStatisticsAtTheNextStart) {
  // Both options are moved off their defaults, so that the checks at the end can tell a reset from
  // a setting carried over.
  program->UNstandardized_Radio->click();
  program->Limits_Radio->SetItemIndex(2);
  // 10.50 and .5 come back as 10.5 and 0.5, which shows that the saved numbers are read and
  // formatted again rather than copied as text.
  platform::WriteTextFile(GetSavedInputsPath(), "50 10.50 40 8 .5 20 30 41 ");
  DestroyWorksheetWindows();
  Start();
  const char* restored[6] = {"50", "10.5", "40", "8", "0.5", "20"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(form->FieldText(k), restored[k - 1]) << "field " << k;
  // The file holds 30 and 41 for the case, but these two fields start empty and the cursor waits
  // in the first of them.
  EXPECT_TRUE(form->FieldText(7).empty());
  EXPECT_TRUE(form->FieldText(8).empty());
  EXPECT_EQ(form->focusWidget(), form->txtInput7);
  // The options start at their defaults again.
  EXPECT_TRUE(program->Standardized_Radio->isChecked());
  EXPECT_EQ(program->Prior_Form->ItemIndex(), 0);
  EXPECT_TRUE(program->Prior_Form->isEnabled());
  EXPECT_EQ(program->Limits_Radio->ItemIndex(), 0);
}

}  // namespace
