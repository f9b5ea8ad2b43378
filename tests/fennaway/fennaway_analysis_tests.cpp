// Fennaway's report lines, without the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "programs/fennaway/FennawayAnalysis.h"

namespace {

// The lines AppendFennawayReport writes.
std::vector<std::string> FennawayReportLines(const tFennaway_inputs& in, const tFennaway_options& opt,
                                             const tFennaway_outcome& out) {
  // The report goes to an in-memory sink, so a test can compare the lines as strings.
  platform::StringReportLines report;
  AppendFennawayReport(report, in, opt, out);
  return report.lines;
}

// These inputs give the z scores that SampleOutcome holds: (60 - 100) / 15 = -2.667 and (88 - 90)
// / 12 = -0.167. SampleSize and n are set to the same number; a test that changes the size sets
// both.
tFennaway_inputs SampleInputs() {
  tFennaway_inputs in;
  in.MeanX = 100, in.SDX = 15, in.MeanY = 90, in.SDY = 12, in.Correlation = 0.6L;
  in.SampleSize = 20, in.n = 20;
  in.CaseX = 60, in.CaseY = 88;
  return in;
}

// Set by hand, not computed, so the report tests check layout and rounding without running the
// analysis. The values carry more digits than the report prints, which makes the rounding visible:
// the percentage 1.23456 appears as 1.235 or 1.2346, depending on the kind of limits.
tFennaway_outcome SampleOutcome() {
  tFennaway_outcome o;
  o.Bayes.OneTailedP = 0.0123L, o.Bayes.TwoTailedP = 0.0246L, o.Bayes.Percentage = 1.23456L;
  o.Bayes.PercentageLower = 0.04567L, o.Bayes.PercentageUpper = 5.67891L;
  o.Bayes.EffectSize = -2.2767L, o.Bayes.EffectSizeLower = -3.1L, o.Bayes.EffectSizeUpper = -1.6L;
  o.ZX = -2.6666666666666667L, o.ZY = -0.16666666666666667L;
  return o;
}

const std::vector<std::string> kCommonHead = {
    "",
    " Mean of the control or normative sample on Task X =       100.00",
    " Standard deviation for the normative sample on Task X =    15.00",
    " Mean of the control or normative sample on Task Y =        90.00",
    " Standard deviation for the normative sample on Task Y =    12.00",
    " Correlation between Tests X and Y in normative sample =     0.60",
    " Sample size of the normative sample =                         20",
    "",
    " Case's test score on Task X =                              60.00",
    " Case's test score on Task Y =                              88.00",
    "",
    "",
    " OUTPUTS:",
    " Individual's score on Test X expressed as a z score =   -2.667",
    " Individual's score on Test Y expressed as a z score =   -0.167",
    "",
};

struct LimitsCase {
  tLimits_item limits;
  std::string optionLine;
  std::vector<std::string> tail;  // lines 26 to the end
};

class FennawayReport : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(FennawayReport, EveryLineForEachKindOfLimits) {
  // The separator is shared state outside the test, and the expected texts are written with a
  // point.
  platform::SetDecimalSeparator('.');
  const LimitsCase& c = GetParam();
  // Limits is the one option changed, so the first two expected lines also pin the defaults:
  // standardized difference and calibrated prior.
  tFennaway_options opt;
  opt.Limits = c.limits;
  const auto lines = FennawayReportLines(SampleInputs(), opt, SampleOutcome());

  std::vector<std::string> expected = {
      " Option selected: Analysis is to be performed on the patient's STANDARDIZED difference",
      " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties",
      "", c.optionLine};
  expected.insert(expected.end(), kCommonHead.begin(), kCommonHead.end());
  expected.insert(expected.end(),
                  {" Bayesian hypothesis test - Probability that the standardized difference for a member of the control",
                   " population would be greater than that of the case:",
                   " Two-tailed probability = 0.02460 ", " One-tailed probability = 0.01230 ", ""});
  expected.insert(expected.end(), c.tail.begin(), c.tail.end());

  // 4 option lines + 16 common + 5 for the hypothesis test + a tail of 9 make 34. A one-sided tail
  // has one limit line instead of two, hence 33. Both size checks are ASSERTs because the loop
  // below indexes lines up to expected.size().
  ASSERT_EQ(lines.size(), c.limits == tLimits_item::TwoSided ? 34u : 33u);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

const std::string kPctHead1 =
    " Percentage of control population exhibiting a discrepancy more extreme than the case and in the";
const std::string kPctHead2 = " same direction:";

// Two-sided limits print percentages with three decimals, one-sided limits with four: the lower
// limit 0.04567 becomes 0.046% or 0.0457%. A one-sided report shows its own limit and leaves out
// the other one.
INSTANTIATE_TEST_SUITE_P(
    Limits, FennawayReport,
    ::testing::Values(
        LimitsCase{tLimits_item::TwoSided,
                   " Option selected: 95% two-sided limit requested",
                   {" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95% Credible",
                    " Interval):", " Z-DCC = -2.277 (95% Credible Interval = -3.100 to -1.600)", "", kPctHead1,
                    kPctHead2, " Bayesian point estimate    = 1.235%", " Bayesian 95% lower limit   = 0.046%",
                    " Bayesian 95% upper limit   = 5.679%"}},
        LimitsCase{tLimits_item::OneSidedLower,
                   " Option selected: 95% one-sided lower limit requested",
                   {" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%",
                    " one-sided lower Credible Limit):", " Z-DCC = -2.277 (95% one-sided lower credible limit = -3.100)",
                    "", kPctHead1, kPctHead2, " Bayesian point estimate    = 1.2346%",
                    " Bayesian 95% lower limit (one-sided)  = 0.0457%"}},
        LimitsCase{tLimits_item::OneSidedUpper,
                   " Option selected: 95% one-sided upper limit requested",
                   {" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%",
                    " one-sided upper Credible Limit):", " Z-DCC = -2.277 (95% one-sided upper credible limit = -1.600)",
                    "", kPctHead1, kPctHead2, " Bayesian point estimate    = 1.2346%",
                    " Bayesian 95% upper limit (one-sided)  = 5.6789%"}}));

// Turns both defaults round; index 20 is the first line after the 4 option lines and the 16 common
// ones.
TEST(FennawayReportTexts, UnstandardizedAndStandardTheoryLines) {
  platform::SetDecimalSeparator('.');
  tFennaway_options opt;
  opt.Unstandardized = true;
  opt.Calibrated = false;
  const auto lines = FennawayReportLines(SampleInputs(), opt, SampleOutcome());
  EXPECT_EQ(lines[0], " Option selected: Analysis is to be performed on the patient's UNSTANDARDIZED difference");
  EXPECT_EQ(lines[1], " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY");
  EXPECT_EQ(lines[20], " Bayesian hypothesis test - Probability that the unstandardized difference for a member of the control");
}

// A NaN must stop the report with an exception rather than appear in it as text.
TEST(FennawayReportTexts, ValueThatIsNotFiniteRaisesInsteadOfPrinting) {
  tFennaway_outcome o = SampleOutcome();
  o.Bayes.Percentage = std::nanl("");
  EXPECT_THROW(FennawayReportLines(SampleInputs(), tFennaway_options{}, o), platform::EInvalidOp);
}

// Large normative samples give a report (no fault), and the posterior has
// gathered at the observed standardized difference, (zX - zY) / sqrt(2 - 2r).
class FennawayLargeSample : public ::testing::TestWithParam<int> {};

TEST_P(FennawayLargeSample, GivesAReport) {
  platform::SetDecimalSeparator('.');
  tFennaway_inputs in = SampleInputs();
  in.SampleSize = GetParam();
  in.n = GetParam();
  in.CaseX = 55;  // z = -3
  tFennaway_options opt;
  tFennaway_outcome out;
  // Here the outcome comes from the real analysis. ASSERT, because the checks below are
  // meaningless if it did not complete.
  ASSERT_NO_THROW(RunFennawayAnalysis(in, opt, out));
  // 34 lines, because the default options ask for two-sided limits.
  ASSERT_EQ(FennawayReportLines(in, opt, out).size(), 34u);
  // With these numbers: (-3 + 0.1667) / sqrt(0.8) = -3.168.
  const long double observed = (-3 - (88 - 90) / 12.0L) / std::sqrt(2 - 2 * 0.6L);
  const tBayes_results& b = out.Bayes;
  EXPECT_NEAR(b.EffectSize, observed, 0.01L);
  // The strict order shows that the interval has not collapsed to a point, even at the largest
  // size. A NaN fails these checks too, since a comparison with NaN is false.
  EXPECT_LT(b.EffectSizeLower, b.EffectSize);
  EXPECT_LT(b.EffectSize, b.EffectSizeUpper);
  EXPECT_LT(b.EffectSizeUpper - b.EffectSizeLower, 0.2L);
  EXPECT_LT(b.PercentageLower, b.Percentage);
  EXPECT_LT(b.Percentage, b.PercentageUpper);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FennawayLargeSample, ::testing::Values(10000, 100000, 1000000));

}  // namespace
