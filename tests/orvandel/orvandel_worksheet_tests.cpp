// Orvandel from start-up to report, headless, with scripted message messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "numerics/distrib.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "programs/orvandel/OrvandelAnalysis.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

using platform::Format;
using platform::tMessageKind;
using Fields = std::array<const char*, 8>;

// Controls 100 (15) and 90 (12), r = .6, N = 25; the case 60 and 88: a
// deficit on X only and a large standardized difference.
const Fields kCaseA = {"100", "15", "90", "12", ".6", "25", "60", "88"};

// The engine's record for that case under either prior, run once per prior.
const tBayes_results& EngineRecord(bool calibrated) {
  // The records live as long as the process, so the returned reference stays valid and all tests
  // share one run per prior. The arguments repeat kCaseA with N = 25; change one and the other
  // must follow. Comparing these numbers with the worksheet's printed ones also needs the engine
  // to give equal results for equal arguments.
  static tBayes_results records[2];
  static bool done[2] = {false, false};
  if (!done[calibrated]) {
    (calibrated ? BayesDifferenceCalibrated : BayesDifferenceStandard)(25, 1000000, true, 100, 15, 90, 12, 0.6L, 60,
                                                                       88, true, 95, records[calibrated]);
    // Set after the call, so an engine run that throws is not remembered as done.
    done[calibrated] = true;
  }
  return records[calibrated];
}

// Each test gets a freshly started program and drives it as a user would: fill the fields, press
// the button, then read the recorded messages and the results window. The two pointers are views
// into the running program and are renewed at each start.
class OrvandelWorksheet : public ProgramWindowsTest {
protected:
  void SetUp() override {
    platform::SetDecimalSeparator('.');
    // The title and the name of the saved-inputs file are set before the start, because a starting
    // program looks for inputs saved earlier.
    UseProgram(OrvandelTitle, OrvandelSavedInputsFile);
    Start();
  }

  // One program start: the two windows, the worksheet shown.
  void Start() {
    // Ownership of the program passes to Launch, so the test gets its pointer back through the
    // form. The static_cast holds because an object of exactly this type has just been handed
    // over.
    Launch(std::make_unique<tOrvandelProgram>());
    form = frmTemplate;
    program = static_cast<tOrvandelProgram*>(&form->Program());
  }
  // Both windows are destroyed, so form, program and any widget pointer taken from them dangle
  // until Start fetches new ones. The saved-inputs file is left alone, which is what makes this a
  // second start and not a first one.
  void Restart() {
    DestroyWorksheetWindows();
    Start();
  }

  void Enter(const Fields& texts) {
    // Fields are numbered from 1 and the array from 0. All eight are overwritten, so nothing
    // restored from a file survives an Enter.
    for (int k = 1; k <= 8; ++k) form->Field(k)->setText(texts[k - 1]);
  }
  // click() runs the button's handler before it returns, so the tests can check windows, files and
  // messages on the next line without waiting.
  void Compute() { form->cmdCompute->click(); }

  TfrmTemplate* form = nullptr;
  tOrvandelProgram* program = nullptr;
};

TEST_F(OrvandelWorksheet, StartsWithItsSettingsAndTheDefaults) {
  EXPECT_EQ(form->windowTitle().toStdString(), OrvandelTitle);
  const std::string description = form->DescripFld->toPlainText().toStdString();
  EXPECT_NEAR(static_cast<double>(description.size()), 4761.0, 200.0);
  // The end of the text is compared exactly, so a description cut short is noticed even when its
  // length falls within the tolerance of 200 characters above.
  EXPECT_EQ(description.substr(description.size() - 12), "(10/02/2011)");
  const char* captions[8] = {"Mean of the control or normative sample on Task X:",
                             "Standard deviation for the normative sample on Task X:",
                             "Mean of the control or normative sample on Task Y:",
                             "Standard deviation for the normative sample on Task Y:",
                             "Correlation between Tasks X and Y in normative sample:",
                             "Sample size of the normative sample:",
                             "Case's test score on Task X:",
                             "Case's test score on Task Y:"};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(form->LabelCaption(k), captions[k - 1]);
    EXPECT_TRUE(form->Field(k)->isVisible());
    EXPECT_TRUE(form->Field(k)->text().isEmpty());
    // The rows are 32 pixels apart: field 1 sits at y = 120 and field 8 at 120 + 32 * 7 = 344.
    EXPECT_EQ(form->Field(k)->geometry(), QRect(696, 120 + 32 * (k - 1), 56, 24));
  }
  EXPECT_EQ(form->focusWidget(), form->txtInput1);
  EXPECT_FALSE(form->grdData->isVisible());
  EXPECT_EQ(InputCount, 8);
  // Six of the eight fields come back at a later start: those describing the controls. The case's
  // two scores are written to the file as well but are not restored.
  EXPECT_EQ(SavedFieldCount, 6);

  EXPECT_TRUE(program->RadioButton1->isChecked());
  EXPECT_FALSE(program->RadioButton2->isChecked());
  EXPECT_TRUE(program->radio_two_tail->isChecked());
  EXPECT_EQ(program->Prior_Radio->ItemIndex(), 0);
  EXPECT_EQ(program->GroupBox1->title(), "Apply...");
  EXPECT_EQ(program->RadioButton2->text(), "Combined Bayesian / frequentist criteria for dissociations");
  EXPECT_EQ(program->GroupBox2->geometry(), QRect(8, 64, 745, 49));
  EXPECT_EQ(program->Prior_Radio->title(), "Form of prior...");
  EXPECT_EQ(program->Prior_Radio->Item(1)->text(), "Standard Theory (Jeffreys prior)");
  EXPECT_EQ(program->Prior_Radio->geometry(), QRect(8, 128, 249, 105));
}

TEST_F(OrvandelWorksheet, DefaultsGiveTheBayesianReport) {
  Enter(kCaseA);
  Compute();
  // The message is streamed only when the check fails, and then the list has a first element, so
  // shown[0] is never read from an empty list.
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  EXPECT_TRUE(frmTemplateResults->isVisible());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_EQ(frmTemplateResults->windowTitle().toStdString(), std::string("Results viewer: ") + OrvandelTitle);
  // The file keeps the texts as typed, ".6" and not "0.6", each followed by a space, including the
  // last.
  EXPECT_EQ(platform::ReadTextFile(GetSavedInputsPath()), "100 15 90 12 .6 25 60 88 ");

  const auto report = Report();
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[0], "");  // no separator before the first report
  EXPECT_EQ(report[1], OrvandelTitle);
  const auto body = Body();
  // Body has the same line positions as OrvandelReportLines, 62 lines for the default Bayesian
  // criteria. The check is fatal because everything below reads fixed indices.
  ASSERT_EQ(body.size(), 62u);

  // Every number against the routines that produce it.
  long double t, p2, p1, pct, lo, hi;
  // The expected lines are formatted from direct calls with the case's own numbers, so this test
  // proves that the worksheet passes its fields on in the right order and prints the right
  // results. Whether the routines themselves are right is left to the independent values of the
  // next test. The 24 in the first line is N - 1.
  CaseScoreTest(60, 100, 15, 25, t, p2, p1, pct);
  CaseScoreLimits(true, 60, 100, 15, 25, 95, lo, hi);
  tCase_score_result full;
  CaseScoreFullTest(true, 60, 100, 15, 25, 95, full);
  EXPECT_EQ(body[20], Format(" Significance test: t = %1.3f, df = %2d, p(one-tailed) = %1.5f", {t, 24, p1}));
  EXPECT_EQ(body[22], Format(" Effect size (Z-CC) for difference between case and controls (plus 95%% CI) = "
                             "%2.3f  (%2.3f  to %2.3f )", {full.ZCC, full.ZCCLower, full.ZCCUpper}));
  EXPECT_EQ(body[25], Format(" case on Task X = %1.4f%% (95%% CI = %1.4f%% to %1.4f%%)", {pct, lo, hi}));
  const tBayes_results& bayes = EngineRecord(true);
  EXPECT_EQ(body[47], Format(" Two-tailed probability = %2.5f", {bayes.TwoTailedP}));
  EXPECT_EQ(body[50], Format(" Z-DCC = %2.3f (95%% CI = %2.3f to %2.3f )",
                             {bayes.EffectSize, bayes.EffectSizeLower, bayes.EffectSizeUpper}));
  EXPECT_EQ(body[53], Format(" Bayesian point estimate (plus 95%% CI) = %2.3f%% (95%% CI = %2.4f%% to %2.4f%%)",
                             {bayes.Percentage, bayes.PercentageLower, bayes.PercentageUpper}));

  // The fixed texts and the decisions they show.
  EXPECT_EQ(body[0], " Option selected: Apply Bayesian criteria for dissociations");
  EXPECT_EQ(body[9], " Sample size of the normative sample =                         25");
  EXPECT_EQ(body[15], " Case's score on Task X expressed as z score =   -2.667");
  EXPECT_EQ(body[27], " Dissociations criterion: The case meets the criterion for a deficit on Task X");
  EXPECT_EQ(body[39], " Dissociations criterion: The case does not meet the criterion for a deficit on Task Y");
  // This ties the number to the wording: the "is" in the next check is right only while the
  // engine's two-tailed p stays below 0.05.
  EXPECT_LT(bayes.TwoTailedP, 0.05L);
  EXPECT_EQ(body[55], " Dissociations criterion: The difference between the case's standardized scores is statistically");
  EXPECT_EQ(body[60], " OVERALL RESULT OF APPLYING BAYESIAN CRITERIA FOR A DISSOCIATION:");
  EXPECT_EQ(body[61], " The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL");
}

// The classical values of the case above, computed independently with
// mpmath at 30 digits: the Student t distribution function through the
// regularized incomplete beta function, the non-central t distribution
// function by quadrature over the chi-square density, and its non-centrality
// solved with findroot; the revised difference test from its closed form.
TEST_F(OrvandelWorksheet, ClassicalValuesAgreeWithAnIndependentComputation) {
  tOrvandel_inputs in;
  in.MeanX = 100, in.SDX = 15, in.MeanY = 90, in.SDY = 12, in.Correlation = 0.6;
  in.SampleSize = 25, in.n = 25, in.CaseX = 60, in.CaseY = 88;
  tOrvandel_options opt;
  // The combined criteria bring in the revised difference test, whose t and p values are checked
  // below.
  opt.Combined = true;
  opt.Calibrated = false;
  tOrvandel_outcome o;
  RunOrvandelAnalysis(in, opt, o);
  // Worked through: z = -40 / 15 = -2.6667, and t = z / sqrt(26/25) = -2.61488. The tolerances
  // follow the method: tightest for t, wider for p, and widest for the limits. Those of the
  // percentages are a hundred times the scale of a probability.
  EXPECT_NEAR(o.TX, -2.61488180184, 1e-9);
  EXPECT_NEAR(o.POneX, 0.00759217336981, 1e-8);
  EXPECT_NEAR(o.PercentBelowX, 0.759217336981, 1e-6);
  // The percentage limits are the normal areas below the effect-size limits: the area below
  // -3.50615 is 0.0227 percent and the area below -1.81430 is 3.48 percent. An error in one pair
  // should therefore show in the other.
  EXPECT_NEAR(o.PercentLowerX, 0.0227320402805, 2e-4);
  EXPECT_NEAR(o.PercentUpperX, 3.48154988275, 2e-4);
  EXPECT_NEAR(o.FullX.ZCCLower, -3.50614890063, 1e-5);
  EXPECT_NEAR(o.FullX.ZCCUpper, -1.81430359988, 1e-5);
  EXPECT_NEAR(o.TY, -0.163430112615, 1e-9);
  EXPECT_NEAR(o.POneY, 0.435774113581, 1e-8);
  EXPECT_NEAR(o.PercentLowerY, 28.7824291355, 2e-4);
  EXPECT_NEAR(o.PercentUpperY, 59.0885944856, 2e-4);
  EXPECT_NEAR(o.FullY.ZCCLower, -0.559752037299, 1e-5);
  EXPECT_NEAR(o.FullY.ZCCUpper, 0.229824545958, 1e-5);
  EXPECT_NEAR(o.KqrvT, 2.63942491406, 1e-9);
  EXPECT_NEAR(o.KqrvPTwo, 0.0143617043445, 1e-8);
  EXPECT_NEAR(o.KqrvPOne, 0.00718085217224, 1e-8);
  // CriteriaMode is shared state that the analysis sets as it runs, so it describes the latest run
  // only.
  EXPECT_EQ(CriteriaMode, 2);
  EXPECT_TRUE(o.DeficitX);
  EXPECT_FALSE(o.DeficitY);
}

// Option combinations: criteria, tail and prior each change their lines and
// the numbers come from the engine the prior selects.
struct OptionCase {
  bool combined, oneTailed, calibrated;
};

// The worksheet fixture already is a gtest fixture, so the parameter is added through
// WithParamInterface. TestWithParam would bring in a second Test base class.
class OrvandelOptions : public OrvandelWorksheet, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OrvandelOptions, LinesFollowTheOptions) {
  const OptionCase& c = GetParam();
  // Setting a radio button to true clears its partner. Setting it to false changes nothing here,
  // because the button starts unchecked and the default stays selected.
  program->RadioButton2->setChecked(c.combined);
  program->radio_one_tail->setChecked(c.oneTailed);
  program->Prior_Radio->SetItemIndex(c.calibrated ? 0 : 1);
  Enter(kCaseA);
  Compute();
  ASSERT_TRUE(messages.shown.empty());
  const auto body = Body();
  ASSERT_EQ(body.size(), c.combined ? 69u : 62u);
  EXPECT_EQ(CriteriaMode, c.combined ? 2 : 1);

  // The record is taken for the same prior as the one chosen on the form, so a worksheet that
  // called the other engine would print numbers that differ from it.
  const tBayes_results& b = EngineRecord(c.calibrated);
  EXPECT_EQ(body[2], c.calibrated
                         ? " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties"
                         : " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY (Jeffreys prior)");
  EXPECT_EQ(body[1], c.oneTailed
                         ? " Option selected: Use a ONE-tailed test when testing for a difference between standardized scores"
                         : " Option selected: Use a TWO-tailed test when testing for a difference between standardized scores");
  EXPECT_EQ(body[47], c.oneTailed ? Format(" One-tailed probability = %2.5f", {b.OneTailedP})
                                  : Format(" Two-tailed probability = %2.5f", {b.TwoTailedP}));
  const std::string tail = c.oneTailed ? "(one-tailed)" : "(two-tailed)";
  EXPECT_EQ(body[56], "                          significant " + tail + " on the KQWE");
  if (c.combined) {
    // The psi returned here is what the report labels as the KQRV t value; q2 and q1 are its
    // two-tailed and one-tailed p. The degrees of freedom are again N - 1 = 24, padded to three
    // places.
    long double psi, q2, q1;
    RevisedDifferenceTest(60, 88, 100, 15, 90, 12, 25, 0.6, psi, q2, q1);
    EXPECT_EQ(body[59], " FREQUENTIST TEST (KQRV) ON THE DIFFERENCE BETWEEN THE CASE'S STANDARDIZED SCORES ON X AND Y: ");
    EXPECT_EQ(body[60], Format(c.oneTailed ? " KQRV t value = %2.3f, df = %3d, p (one-tailed) = %2.5f"
                                           : " KQRV t value = %2.3f, df = %3d, p (two-tailed) = %2.5f",
                               {psi, 24, c.oneTailed ? q1 : q2}));
    EXPECT_EQ(body[63], "                          significant " + tail + " on the frequentist KQRV");
    EXPECT_EQ(body[67], " OVERALL RESULT OF APPLYING COMBINED BAYESIAN/FREQUENTIST CRITERIA FOR A DISSOCIATION:");
  } else {
    EXPECT_EQ(body[60], " OVERALL RESULT OF APPLYING BAYESIAN CRITERIA FOR A DISSOCIATION:");
  }
  // Both tests are significant on either tail here, so the verdict holds.
  EXPECT_EQ(body.back(), " The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL");
}

// The defaults are Bayesian criteria, two tails and the calibrated prior. The first three rows
// each change one of these, so a failure points to one option; the last changes all three
// together.
INSTANTIATE_TEST_SUITE_P(Paths, OrvandelOptions,
                         ::testing::Values(OptionCase{true, false, true},    // combined criteria
                                           OptionCase{false, true, true},    // one-tailed
                                           OptionCase{false, false, false},  // standard-theory prior
                                           OptionCase{true, true, false}));

TEST_F(OrvandelWorksheet, ThreeControlsFailUnderTheCalibratedPriorAndRunUnderTheStandardOne) {
  Fields three = kCaseA;
  three[5] = "3";
  Enter(three);
  Compute();
  // The sample size of 3 passes the field checks, which ask for more than 2, and is refused only
  // by the calibrated prior. That is why the box is an Error and not the Warning of a rejected
  // field.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, "The calibrated prior needs a control sample of at least 4; the sample size is 3.");
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(frmTemplateResults->isVisible());
  // The inputs were saved before the engine ran.
  EXPECT_EQ(platform::ReadTextFile(GetSavedInputsPath()), "100 15 90 12 .6 3 60 88 ");

  // The entries are still in the fields after the failure, so switching the prior and pressing the
  // button again is enough.
  program->Prior_Radio->SetItemIndex(1);
  Compute();
  // Messages accumulate over the test, so a count that is still 1 means the second run showed
  // none.
  ASSERT_EQ(messages.shown.size(), 1u);
  const auto body = Body();
  ASSERT_EQ(body.size(), 62u);
  EXPECT_EQ(body[20].substr(0, 23), " Significance test: t =");
  // Three controls leave 3 - 1 = 2 degrees of freedom, padded to two places. With so few, the
  // numbers themselves are not pinned; the loop below only demands that they are all finite.
  EXPECT_NE(body[20].find("df =  2,"), std::string::npos) << body[20];
  for (const std::string& line : Report()) EXPECT_FALSE(ShowsNonFiniteNumber(line)) << line;
}

// A rejected field: its box, the focus on it, nothing saved, no report.
struct RejectedCase {
  // Counted from 1, as on the form. The other seven fields keep the valid entries of kCaseA, so
  // the message can only come from this one.
  int field;
  const char* text;
  std::string message;
};

class OrvandelRejectedField : public OrvandelWorksheet, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(OrvandelRejectedField, ShowsItsMessageAndEndsTheRequest) {
  const RejectedCase& c = GetParam();
  Fields texts = kCaseA;
  texts[c.field - 1] = c.text;
  Enter(texts);
  Compute();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(messages.shown[0].text, c.message);
  EXPECT_EQ(form->focusWidget(), form->Field(c.field));
  // The fields are all checked before anything is written. A refusal by the engine comes later and
  // does leave a file behind, as the test with three controls shows.
  EXPECT_FALSE(platform::FileExists(GetSavedInputsPath()));
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form->isVisible());
}

// The boxes break their lines with a bare carriage return, and the comparison is exact, so a
// newline in its place would fail.
const std::string kCR = "\r";
// The layout depends on the kind of refusal. A number that breaks a rule is shown with three
// decimals, so "0" becomes 0.000 and "3.5" becomes 3.500. Text that is not a number is quoted as
// typed, and an empty field shows its caption alone. A correlation of exactly 1 is outside the
// allowed range, and 3.5 is large enough for a sample size but not whole.
INSTANTIATE_TEST_SUITE_P(
    Fields, OrvandelRejectedField,
    ::testing::Values(
        RejectedCase{2, "0", "INPUT ERROR" + kCR + "(  Standard deviation for the normative sample on Task X:  0.000  )" +
                                 kCR + "Standard deviations must have a positive value."},
        RejectedCase{5, "1", "INPUT ERROR" + kCR + "(  Correlation between Tasks X and Y in normative sample:  1.000  )" +
                                 kCR + "The correlation must lie between  -1.0 and 1.0. "},
        RejectedCase{6, "3.5", "INPUT ERROR" + kCR + "(  Sample size of the normative sample:  3.500  )" + kCR +
                                   "The value for sample size must be an integer greater than 2."},
        RejectedCase{7, "", "INPUT ERROR" + kCR + kCR + "(  Case's test score on Task X:  )" + kCR + kCR +
                                "Data have not been entered in this field."},
        RejectedCase{8, "7a", "INPUT ERROR" + kCR + "(  Case's test score on Task Y:  7a  )" + kCR + kCR +
                                  "Enter numeric data only."},
        // A text without a digit is not taken as 0 (and so never saved, where
        // the next start could not read it back); blanks only are no entry.
        RejectedCase{3, "-", "INPUT ERROR" + kCR + "(  Mean of the control or normative sample on Task Y:  -  )" +
                                 kCR + kCR + "Enter numeric data only."},
        RejectedCase{5, ".", "INPUT ERROR" + kCR + "(  Correlation between Tasks X and Y in normative sample:  .  )" +
                                 kCR + kCR + "Enter numeric data only."},
        RejectedCase{1, "  ", "INPUT ERROR" + kCR + kCR + "(  Mean of the control or normative sample on Task X:  )" +
                                  kCR + kCR + "Data have not been entered in this field."}));

TEST_F(OrvandelWorksheet, SavedInputsComeBackAtTheNextStartWithTheDefaultOptions) {
  program->RadioButton2->setChecked(true);
  program->radio_one_tail->setChecked(true);
  // "12.50" and ".6" are chosen because they come back as "12.5" and "0.6": the restored fields
  // hold numbers that were read and written anew, not copies of the typed text.
  Fields texts = {"100", "15", "90", "12.50", ".6", "25", "60", "88"};
  Enter(texts);
  Compute();
  ASSERT_TRUE(messages.shown.empty());

  Restart();
  const char* restored[6] = {"100", "15", "90", "12.5", "0.6", "25"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(form->FieldText(k), restored[k - 1]) << "field " << k;
  EXPECT_TRUE(form->FieldText(7).empty());
  EXPECT_TRUE(form->FieldText(8).empty());
  // With the controls filled in, typing starts at the first empty field, the case's score on X.
  EXPECT_EQ(form->focusWidget(), form->txtInput7);
  EXPECT_TRUE(PreviousDataLoaded);
  // The first run used the combined criteria and one tail, so finding the defaults again shows
  // that options are not kept with the inputs.
  EXPECT_TRUE(program->RadioButton1->isChecked());
  EXPECT_TRUE(program->radio_two_tail->isChecked());
  EXPECT_EQ(program->Prior_Radio->ItemIndex(), 0);
}

// A case millions of SDs from the controls (valid six-character fields) ends
// at once with a message instead of freezing the window in the interval
// estimates.
TEST_F(OrvandelWorksheet, CaseFarBeyondTheControlsEndsInTheErrorBoxWithNoReport) {
  // The case lies 999999 / 0.0001, about ten thousand million SDs, above the mean on X. Each field
  // is valid by itself, so the refusal comes from the calculation and appears as an Error.
  Enter({"0", ".0001", "90", "12", ".6", "25", "999999", "88"});
  form->cmdCompute->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, NoncentralityOutOfRangeMessage);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_FALSE(frmTemplateResults->isVisible());
}

}  // namespace
