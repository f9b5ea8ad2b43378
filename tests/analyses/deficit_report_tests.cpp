// The deficit analysis shared by Delvaine and Caltharn: the report lines as a
// function of the inputs and results, the messages, and the engine's numbers
// against the closed form they approach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/DeficitReport.h"
#include "numerics/distrib.h"
#include "platform/ReportLines.h"

namespace {

using Lines = std::vector<std::string>;

// Gives the report tests a complete analysis without running the engine: inputs and results are
// both set by hand, and only the limit item varies. Index 1 is the task and indexes 2 and 3 are
// the two covariates, so the 0-based arrays are read with i - 1.
tDeficitAnalysis SampleAnalysis(tLimits_item limitItem) {
  tDeficitAnalysis a;
  a.CovariateCount = 2;
  a.SampleSize = 20;
  a.LimitItem = limitItem;
  const long double means[] = {50, 12, 100}, sds[] = {10, 3, 15}, scores[] = {30.5L, 14, 95};
  const long double r[3][3] = {{1, 0.5L, 0.3L}, {0.5L, 1, 0.2L}, {0.3L, 0.2L, 1}};
  for (int i = 1; i <= 3; ++i) {
    a.Means[i] = means[i - 1];
    a.SDs[i] = sds[i - 1];
    a.Scores[i] = scores[i - 1];
    // Gives the z scores of the expected table: (30.5 - 50) / 10 = -1.950, (14 - 12) / 3 = 0.667
    // and (95 - 100) / 15 = -0.333.
    a.Z[i] = (scores[i - 1] - means[i - 1]) / sds[i - 1];
    for (int j = 1; j <= 3; ++j) a.Correlations(i, j) = r[i - 1][j - 1];
  }
  a.Correlations(4, 4) = 7;  // outside the order: never printed
  a.CondMean = 52.123L;
  a.CondSD = 8.5L;
  // Filled by position, so the order of the fields matters: one- and two-tailed p, percentage with
  // its lower and upper limit, then effect size with its lower and upper limit.
  a.Results = {0.01234L, 0.02468L, 1.234L, 0.1L, 5.5L, -2.345L, -3.1L, -1.6L};
  return a;
}

// The part of the report that is the same for every limit item. Lines are compared exactly, so
// trailing spaces count and an empty line differs from one holding a single space. Other tests
// index into it: element 8 is the rule that closes the covariate rows.
const Lines SummaryAndMatrix = {
    " _____________________________________________________________________________________________",
    "  Measure               Control        Control        Score for              z score  ",
    "                         Mean            SD             Case                 for case",
    " _____________________________________________________________________________________________",
    "  Task of Interest:      50.000         10.000          30.500                -1.950",
    "",
    "  Covariate 1:           12.000          3.000          14.000                 0.667",
    "  Covariate 2:          100.000         15.000          95.000                -0.333",
    " _____________________________________________________________________________________________",
    " ",
    " ",
    "",
    " Correlation(s) between task and covariate(s) in control sample:",
    "   1.00000   0.50000   0.30000   ",
    "   0.50000   1.00000   0.20000   ",
    "   0.30000   0.20000   1.00000   ",
    "",
    "",
    " Sample estimate of conditional mean for Task of Interest =   52.123",
    " Sample estimate of conditional SD for Task of Interest   =    8.500",
    "",
    "",
    " OUTPUTS:",
    "",
    " Bayesian hypothesis test - probability that the case's score is an observation from the control",
    " population:",
    " One-tailed probability = 0.01234 ",
    " Two-tailed probability = 0.02468 ",
};

// One limit item with the heading line it selects and the report lines that depend on it.
struct LimitsCase {
  tLimits_item item;
  const char* limitLine;
  Lines block;
};

class DeficitReportTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(DeficitReportTest, LinesFromTheSummaryTableToTheEnd) {
  const LimitsCase& c = GetParam();
  platform::StringReportLines report;
  AppendDeficitAnalysis(report, SampleAnalysis(c.item));
  // The full report is the common part, the block for this limit item and one closing line with a
  // single space.
  Lines expected = SummaryAndMatrix;
  expected.insert(expected.end(), c.block.begin(), c.block.end());
  expected.push_back(" ");
  EXPECT_EQ(report.lines, expected);
  // The heading line comes from a separate function and is not among the lines appended above, so
  // it is checked by itself.
  EXPECT_EQ(CredibleLimitLine(c.item), c.limitLine);
}

// All three cases print the same sample results, so the blocks differ only through the limit item:
// two-sided shows both limits (-3.100 and -1.600), lower only -3.100 and upper only -1.600. The
// percentage limits follow the same pattern. Test names use the enumerator's number because
// googletest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    LimitItems, DeficitReportTest,
    ::testing::Values(
        LimitsCase{tLimits_item::TwoSided,
                   " Credible limit required: Two-sided",
                   {" ",
                    " Effect size (Z-CCC) for difference between case versus controls (plus 95% Credible Interval on the",
                    " effect size):",
                    " Effect size (Z-CCC) = -2.345 (95% CI on effect size = -3.100  to  -1.600)",
                    "",
                    " Percentage of control population exhibiting a lower score than the case (plus 95% Credible Interval):",
                    " Bayesian point estimate    = 1.2340% (95% CI = 0.1000%  to  5.5000%)",
                    " "}},
        LimitsCase{tLimits_item::OneSidedLower,
                   " Credible limit required: One-sided lower",
                   {" ",
                    " Effect size (Z-CCC) for difference between score of case versus controls (plus 95% one-sided ",
                    " lower Credible Limit on the effect size):",
                    " Effect size (Z-CCC) = -2.345 (95% lower Credible Limit on effect size = -3.100)",
                    "",
                    " Percentage of control population exhibiting a lower score than the ",
                    " case (plus 95% one-sided lower Credible Limit):",
                    " Bayesian point estimate    = 1.2340% (95% lower Credible Limit = 0.1000%)",
                    " "}},
        LimitsCase{tLimits_item::OneSidedUpper,
                   " Credible limit required: One-sided upper",
                   {" ",
                    " Effect size (Z-CCC) for difference between score of case versus controls (plus 95% one-sided ",
                    " upper Credible Limit on the effect size):",
                    " Effect size (Z-CCC) = -2.345 (95% upper Credible Limit on effect size = -1.600)",
                    "",
                    " Percentage of control population exhibiting a lower score than the ",
                    " case (plus 95% one-sided upper Credible Limit):",
                    " Bayesian point estimate    = 1.2340% (95% upper Credible Limit = 5.5000%)",
                    " "}}),
    [](const auto& info) { return "Item" + std::to_string(static_cast<int>(info.param.item)); });

TEST(DeficitReport, CovariateLinesFollowTheCountRightAligned) {
  tDeficitAnalysis a = SampleAnalysis(tLimits_item::TwoSided);
  a.CovariateCount = 1;
  platform::StringReportLines one;
  AppendDeficitAnalysis(one, a);
  EXPECT_EQ(one.lines[5], "");
  EXPECT_EQ(one.lines[6].substr(0, 14), "  Covariate 1:");
  EXPECT_EQ(one.lines[7], SummaryAndMatrix[8]);  // the rule right after the single covariate
  EXPECT_EQ(one.lines[11], " Correlation(s) between task and covariate(s) in control sample:");
  EXPECT_EQ(one.lines[12], "   1.00000   0.50000   ");
  EXPECT_EQ(one.lines[14], "");

  a.CovariateCount = 5;
  platform::StringReportLines five;
  AppendDeficitAnalysis(five, a);
  for (int c = 1; c <= 5; ++c)
    EXPECT_EQ(five.lines[static_cast<std::size_t>(5 + c)].substr(0, 14), "  Covariate " + std::to_string(c) + ":");
  EXPECT_EQ(five.lines[11], SummaryAndMatrix[8]);
}

// The limit in these cases is the sample size less two, for example 120 - 2 = 118. The message
// depends on the sample size alone, so rows with equal n share it. Numbers are padded to two
// characters, and 120 simply takes three.
TEST(DeficitReport, CovariateLimit) {
  struct {
    int n, k;
    bool tooMany;
    const char* message;
  } cases[] = {
      {3, 1, false, " With a control sample size of  3, the maximum number of covariates is  1 "},
      {3, 2, true, " With a control sample size of  3, the maximum number of covariates is  1 "},
      {4, 2, false, " With a control sample size of  4, the maximum number of covariates is  2 "},
      {4, 3, true, " With a control sample size of  4, the maximum number of covariates is  2 "},
      {5, 4, true, " With a control sample size of  5, the maximum number of covariates is  3 "},
      {7, 5, false, " With a control sample size of  7, the maximum number of covariates is  5 "},
      {120, 5, false, " With a control sample size of 120, the maximum number of covariates is 118 "},
  };
  for (const auto& c : cases) {
    // A count equal to the limit is still allowed: with n = 4, two covariates pass and three are
    // too many.
    EXPECT_EQ(c.k > MaxDeficitCovariates(c.n), c.tooMany) << c.n << " " << c.k;
    EXPECT_EQ(CovariateLimitMessage(c.n), c.message);
  }
}

// With one covariate the posterior predictive probability that a control
// scores below the case is T_{N-2}((y - yhat) / (s sqrt(1 + h))), where yhat
// and s come from the regression and h = x0'(X'X)^-1 x0. The engine's mean of
// Phi over its draws approaches it within Monte Carlo error.
struct ClosedFormCase {
  // Control sample size, correlation between task and covariate, and the case's two scores. The
  // control means and SDs are fixed in the test.
  int n;
  long double r, caseTask, caseCovariate;
};

class DeficitClosedFormTest : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(DeficitClosedFormTest, PercentageApproachesThePredictiveT) {
  const ClosedFormCase& c = GetParam();
  const long double my = 100, sy = 15, mx = 40, sx = 8;
  tDeficitAnalysis a;
  a.CovariateCount = 1;
  a.SampleSize = c.n;
  a.Means[1] = my, a.Means[2] = mx;
  a.SDs[1] = sy, a.SDs[2] = sx;
  a.Scores[1] = c.caseTask, a.Scores[2] = c.caseCovariate;
  // With one covariate the matrix has order 2, and both halves are filled so that it is symmetric.
  a.Correlations(1, 1) = a.Correlations(2, 2) = 1;
  a.Correlations(1, 2) = a.Correlations(2, 1) = c.r;
  // The run writes its results into the same object, including the z scores and conditional
  // values, which this test has not set beforehand.
  RunDeficitAnalysis(a);

  const long double n = c.n;
  // Traced for the first case: the slope is 0.6 * 15 / 8 = 1.125, so a covariate score 5 above its
  // mean predicts 100 + 1.125 * 5 = 105.625.
  const long double slope = c.r * sy / sx;
  const long double predicted = my + slope * (c.caseCovariate - mx);
  // The factor n - 1 turns the sample variance back into a sum of squares, and n - 2 are the
  // degrees of freedom left after fitting intercept and slope. The first case gives sqrt(19 * 225
  // * 0.64 / 18), about 12.33.
  const long double s = std::sqrt((n - 1) * sy * sy * (1 - c.r * c.r) / (n - 2));
  const long double d = c.caseCovariate - mx;
  // Grows as the case's covariate moves away from the control mean, which widens the predictive
  // distribution. In the first case it is 0.05 + 25 / 1216, about 0.0706, and t comes to about
  // -2.79.
  const long double h = 1 / n + d * d / ((n - 1) * sx * sx);
  const long double t = (c.caseTask - predicted) / (s * std::sqrt(1 + h));
  const long double expected = 100 * StudentTCdf(c.n - 2, static_cast<double>(t));
  // Both sides are percentages from 0 to 100, so the tolerance is 0.05 percentage points. It
  // leaves room for simulation error, unlike the tight bounds below.
  EXPECT_NEAR(a.Results.Percentage, expected, 0.05L);

  // The point estimates come from the sample statistics alone.
  const long double condSD = sy * std::sqrt(1 - c.r * c.r);
  // No correction for degrees of freedom here, unlike s above: the first case gives 15 * 0.8 = 12,
  // and so an effect size of -35.625 / 12, about -2.969.
  EXPECT_NEAR(a.CondMean, predicted, 1e-9L);
  EXPECT_NEAR(a.CondSD, condSD, 1e-9L);
  EXPECT_NEAR(a.Results.EffectSize, (c.caseTask - predicted) / condSD, 1e-9L);
  for (int i = 1; i <= 2; ++i) EXPECT_NEAR(a.Z[i], (a.Scores[i] - a.Means[i]) / a.SDs[i], 1e-15L);
  // Limits bracket the estimates; the p values come from the folded percentage.
  EXPECT_LT(a.Results.PercentageLower, a.Results.Percentage);
  EXPECT_GT(a.Results.PercentageUpper, a.Results.Percentage);
  EXPECT_LT(a.Results.EffectSizeLower, a.Results.EffectSize);
  EXPECT_GT(a.Results.EffectSizeUpper, a.Results.EffectSize);
  // Folding takes the smaller tail, which matters for the second case: its score of 110 lies above
  // the predicted 105.625, so the percentage is over 50. Dividing by 50 instead of 100 doubles the
  // tail: 1.234% would give 0.01234 and 0.02468.
  const long double folded = std::min(a.Results.Percentage, 100 - a.Results.Percentage);
  EXPECT_NEAR(a.Results.OneTailedP, folded / 100, 1e-15L);
  EXPECT_NEAR(a.Results.TwoTailedP, folded / 50, 1e-15L);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeficitClosedFormTest,
                         ::testing::Values(ClosedFormCase{20, 0.6L, 70, 45},   // deficit
                                           ClosedFormCase{8, -0.3L, 110, 30},  // above, few controls
                                           ClosedFormCase{4, 0.8L, 90, 38}));  // df = 2

TEST(DeficitAnalysis, OneSidedRunDiffersOnlyInTheLimits) {
  tDeficitAnalysis two = SampleAnalysis(tLimits_item::TwoSided);
  tDeficitAnalysis lower = SampleAnalysis(tLimits_item::OneSidedLower);
  RunDeficitAnalysis(two);
  RunDeficitAnalysis(lower);
  // Exact equality is intended: both runs use the same inputs and the same random draws, so the
  // limit item must not influence the estimates.
  EXPECT_EQ(two.Results.Percentage, lower.Results.Percentage);
  EXPECT_EQ(two.Results.EffectSize, lower.Results.EffectSize);
  EXPECT_LT(two.Results.EffectSizeLower, lower.Results.EffectSizeLower);  // 2.5% below 5%
  // The upper limit is filled in even when only the lower one is requested, and it lies inside the
  // two-sided one.
  EXPECT_GT(two.Results.EffectSizeUpper, lower.Results.EffectSizeUpper);
  // A third run, made after two others in the same process, must repeat the first exactly. This
  // would fail if the generator carried its state from one run to the next.
  tDeficitAnalysis again = SampleAnalysis(tLimits_item::TwoSided);
  RunDeficitAnalysis(again);
  EXPECT_EQ(again.Results.Percentage, two.Results.Percentage);  // the generator is reset
  EXPECT_EQ(again.Results.PercentageLower, two.Results.PercentageLower);
}

}  // namespace
