// The report lines of the two covariate difference programs, from a fixed
// outcome (no engine run): every literal, format and blank line.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "platform/Exceptions.h"
#include "tests/support/DifferenceReportLines.h"

namespace {

using Lines = std::vector<std::string>;

// One blank and 89 underscores. Both reports draw this line above the column headings, below them
// and after the last covariate row.
const std::string kRule = " " + std::string(89, '_');

// One covariate; the numbers are chosen so every column shows its width.
struct ReportFixture : ::testing::Test {
  // Entries 1 and 2 are the tasks Y1 and Y2, and the covariates start at 3. The matrix and the
  // outcome's z scores use the same numbering.
  tDifference_inputs in;
  tDifference_outcome out;
  tData_matrix data;

  // GoogleTest builds a new fixture for every test, so a test may change in or out without
  // affecting the next one.
  void SetUp() override {
    in.CovariateCount = 1;
    // Two controls keep the raw data listing to two rows, which makes row 3 of data the case.
    in.SampleSize = 2;
    const long double means[] = {100, 50, 30}, sds[] = {15, 10, 5}, scores[] = {70, 55, 35};
    for (int i = 1; i <= 3; ++i) {
      in.Means[i] = means[i - 1];
      in.SDs[i] = sds[i - 1];
      in.Scores[i] = scores[i - 1];
      in.Correlations(i, i) = 1;
    }
    in.Correlations(1, 2) = in.Correlations(2, 1) = 0.6L;
    in.Correlations(1, 3) = in.Correlations(3, 1) = 0.3L;
    // The one negative correlation shows that matrix entries are set apart by three blanks and not
    // padded to a fixed width: the minus sign makes its row one character longer.
    in.Correlations(2, 3) = in.Correlations(3, 2) = -0.4L;
    // The z scores agree with the inputs above: (70 - 100) / 15 = -2, (55 - 50) / 10 = 0.5 and (35
    // - 30) / 5 = 1.
    out.Z[1] = -2;
    out.Z[2] = 0.5L;
    out.Z[3] = 1;
    out.CondMeans[1] = 101.5L;
    out.CondMeans[2] = 48;
    out.CondSDs[1] = 14.31L;
    out.CondSDs[2] = 9.165L;
    // More decimals than the report prints, so the expected text also checks rounding: 0.8123
    // appears as 0.812, 0.7637 as 0.764 and 0.61258 as 0.613.
    out.CondCorrelation = 0.8123L;
    out.CaseZ1 = -2.2013L;
    out.CaseZ2 = 0.7637L;
    out.DifferenceSD = 0.61258L;
    // Filled by position: one-tailed p, two-tailed p, percentage with its lower and upper limit,
    // then effect size with its lower and upper limit. Changing the order of the members of
    // tBayes_results would move these numbers to other lines of the report.
    out.Results = {0.01234L, 0.02468L, 1.234L, 0.1049L, 4.5L, -4.8403L, -6.4L, -3.25L};
    // Rows are participants; the columns are Y1, Y2 and the covariate.
    data(1, 1) = 12.5L;
    data(1, 2) = -3;
    data(1, 3) = 7;
    data(2, 1) = 100;
    data(2, 2) = 0.25L;
    data(2, 3) = 8;
    data(3, 1) = 999;  // the case: not listed
  }
};

// The report starts with these lines exactly as the caller passes them. Their N of 20 is plain
// text and is not compared with in.SampleSize, which is 2.
const Lines kInputLines = {" Number of covariates = 1", " Sample size (N) of control sample= 20"};

// Lines shared by both reports from the correlation matrix to " OUTPUTS:".
Lines MatrixAndConditional(const std::string& title, const std::string& zGap,
                           const std::string& condGap, const std::string& sd) {
  // The two programs differ here in the title and in the blanks before some equals signs and
  // before the last number, so those parts are parameters. The SD comes in as text because one
  // report prints 0.613 with an extra blank in front.
  return {title,
          "   1.00000   0.60000   0.30000   ",
          "   0.60000   1.00000   -0.40000   ",
          "   0.30000   -0.40000   1.00000   ",
          "",
          "",
          " Sample estimate of conditional mean for Task Y1 =  101.500",
          " Sample estimate of conditional SD for Task Y1   =   14.310",
          "",
          " Sample estimate of conditional mean for Task Y2 =   48.000",
          " Sample estimate of conditional SD for Task Y2   =    9.165",
          "",
          " Sample estimate of conditional correlation (i.e., partial correlation) between Y1 and Y2  = 0.812",
          "",
          " Case's z score for Task Y1" + zGap + "=   -2.000",
          " Case's z score for Task Y2" + zGap + "=    0.500",
          "",
          " Case's z score for Task Y1 after conditioning on covariate" + condGap + "=   -2.201",
          " Case's z score for Task Y2 after conditioning on covariate" + condGap + "=    0.764",
          " Sample estimate of SD of the difference between z scores after conditioning on covariate(s) = " + sd};
}

// Blanks at the end of a line belong to the expected text. The two-tailed p is printed first, the
// reverse of the order in which Results is filled.
const Lines kOutputsHead = {
    " OUTPUTS:",
    "",
    " Bayesian hypothesis test - Probability that the absolute standardized difference for a member of the ",
    " control population (with same values on covariate[s] as case) would be greater than that of the case :",
    " Two-tailed probability = 0.02468 ",
    " One-tailed probability = 0.01234 ",
};

// The first and last lines hold a single blank while the middle separator is empty; the comparison
// tells the two apart. The lower percentage limit 0.1049 prints as 0.105.
const Lines kTwoSidedBlock = {
    " ",
    " Effect size (Z-DCCC) for difference between case versus controls (plus 95% Credible Interval on the",
    " effect size):",
    " Effect size (Z-DCCC) = -4.840 (95% CI on effect size = -6.400  to  -3.250)",
    "",
    " Percentage of control population exhibiting a more extreme discrepancy in the same direction as the",
    " case (plus 95% Credible Interval):",
    " Bayesian point estimate    = 1.234% (95% CI = 0.105%  to  4.500%)",
    " ",
};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// ASSERT_EQ leaves this helper when the sizes differ, so the loop cannot index past the end of
// actual. It does not stop the calling test. The line number in a failure counts from 0.
void ExpectSameLines(const Lines& expected, const Lines& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], actual[i]) << "line " << i;
}

// The fixture sets neither the prior nor the limits item, so the expected option lines rest on the
// defaults of tDifference_inputs: calibrated and two-sided.
TEST_F(ReportFixture, BrenmoorReportLineForLine) {
  const Lines expected = Join({
      kInputLines,
      {"",
       " Prior selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties",
       " 95% Credible limit required: Two-sided",
       "",
       " Summary statistics for the control sample on tasks and covariate(s) together with scores of the case:",
       kRule,
       "  Task              Control        Control        Score for               z score  ",
       "   No.               Mean            SD             Case                  for case",
       kRule,
       " Task Y1            100.000         15.000          70.000                 -2.000",
       " Task Y2             50.000         10.000          55.000                  0.500",
       "",
       " Covariate 1         30.000          5.000          35.000                  1.000",
       kRule,
       " ",
       " ",
       ""},
      MatrixAndConditional(" Correlations between tasks and covariate(s) in the control sample:", "  ", "  ",
                           "0.613"),
      {"", "", ""},
      kOutputsHead,
      kTwoSidedBlock,
      {" "},
  });
  ExpectSameLines(expected, BrenmoorReportLines(kInputLines, in, out));
}

// Unlike the other report, this one names the data file and lists the controls' raw data, and its
// mean, SD and score columns start one character further left. The blank in the path shows that
// the name is printed whole.
TEST_F(ReportFixture, QuistrelReportLineForLine) {
  in.Calibrated = false;
  const Lines inputs = {" Number of control participants (N) = 2", " Number of covariates = 1"};
  const Lines expected = Join({
      inputs,
      {"",
       " Prior selected: Analysis is to be performed using a prior derived from STANDARD THEORY (Jeffreys prior)",
       " Credible limit required: Two-sided ",
       "",
       " Raw data were loaded from the following file: ",
       " /data/case 7.txt",
       "",
       "Raw data for control cases:",
       "   [   1]:      12.50000       -3.00000        7.00000   ",
       "   [   2]:     100.00000        0.25000        8.00000   ",
       "",
       "",
       " Summary statistics for control sample on tasks and covariates together with scores of the case:",
       kRule,
       "  Task              Control        Control        Score for               z score  ",
       "   No.               Mean            SD             Case                  for case",
       kRule,
       " Task Y1           100.000         15.000          70.000                 -2.000",
       " Task Y2            50.000         10.000          55.000                  0.500",
       "",
       " Covariate 1        30.000          5.000          35.000                  1.000",
       kRule,
       " ",
       " ",
       ""},
      MatrixAndConditional(" Correlations between tasks and covariate(s) in control sample:", "    ", "   ",
                           " 0.613"),
      {""},
      kOutputsHead,
      kTwoSidedBlock,
  });
  ExpectSameLines(expected, QuistrelReportLines(inputs, in, out, data, "/data/case 7.txt"));
}

// The limits line and block of each item; both programs share the block.
struct LimitsCase {
  tLimits_item item;
  // The option line in this program starts with 95%; the other program's line does not, and ends
  // in a blank for the two-sided item.
  const char* brenmoorLine;
  const char* quistrelLine;
  Lines block;
};

// ReportFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LimitsItems : public ReportFixture, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(LimitsItems, OptionLineAndClosingBlock) {
  const LimitsCase& c = GetParam();
  in.Limits = c.item;
  const Lines b = BrenmoorReportLines(kInputLines, in, out);
  const Lines q = QuistrelReportLines(kInputLines, in, out, data, "x.txt");
  // Two input lines, a blank line and the prior line come first in both reports, which puts the
  // option line at index 4.
  EXPECT_EQ(c.brenmoorLine, b[4]);
  EXPECT_EQ(c.quistrelLine, q[4]);
  // The range stops one line before the end to leave out the extra closing line. With a block of 9
  // lines it takes the tenth from last up to the second from last.
  const Lines bTail(b.end() - static_cast<long>(c.block.size()) - 1, b.end() - 1);
  const Lines qTail(q.end() - static_cast<long>(c.block.size()), q.end());
  ExpectSameLines(c.block, bTail);
  ExpectSameLines(c.block, qTail);
  EXPECT_EQ(" ", b.back());  // Brenmoor closes with one more blank line
}

// The same fixed outcome serves all three items, so they differ just in what is printed: the lower
// item shows -6.400 and 0.105%, the upper item -3.250 and 4.500%, and neither shows the other
// limit.
INSTANTIATE_TEST_SUITE_P(
    AllItems, LimitsItems,
    ::testing::Values(
        LimitsCase{tLimits_item::TwoSided, " 95% Credible limit required: Two-sided",
                   " Credible limit required: Two-sided ", kTwoSidedBlock},
        LimitsCase{tLimits_item::OneSidedLower, " 95% Credible limit required: One-sided lower",
                   " Credible limit required: One-sided lower",
                   {" ",
                    " Effect size (Z-DCCC) for difference between score of case versus controls (plus 95% one-sided ",
                    " lower Credible Limit on the effect size):",
                    " Effect size (Z-DCCC) = -4.840 (95% lower Credible Limit on effect size = -6.400)",
                    "",
                    " Percentage of control population exhibiting a more extreme discrepancy in the same direction as the ",
                    " case (plus 95% one-sided lower Credible Limit):",
                    " Bayesian point estimate    = 1.234% (95% lower Credible Limit = 0.105%)",
                    " "}},
        LimitsCase{tLimits_item::OneSidedUpper, " 95% Credible limit required: One-sided upper",
                   " Credible limit required: One-sided upper",
                   {" ",
                    " Effect size (Z-DCCC) for difference between score of case versus controls (plus 95% one-sided ",
                    " upper Credible Limit on the effect size):",
                    " Effect size (Z-DCCC) = -4.840 (95% upper Credible Limit on effect size = -3.250)",
                    "",
                    " Percentage of control population exhibiting a more extreme discrepancy in the same direction as the ",
                    " case (plus 95% one-sided upper Credible Limit):",
                    " Bayesian point estimate    = 1.234% (95% upper Credible Limit = 4.500%)",
                    " "}}));

TEST_F(ReportFixture, CovariateRowsFollowTheCount) {
  in.CovariateCount = 3;
  // Variables 4 and 5 are covariates 2 and 3. For i = 4 the mean is 40, the score 44 and the SD 2,
  // which gives the z score 2.
  for (int i = 4; i <= 5; ++i) {
    in.Means[i] = 10.0L * i;
    in.SDs[i] = 2;
    in.Scores[i] = 11.0L * i;
    out.Z[i] = 0.5L * i;
    in.Correlations(i, i) = 1;
  }
  const Lines b = BrenmoorReportLines(kInputLines, in, out);
  // The first covariate row has index 14: two input lines, four lines up to the blank before the
  // summary title, the title, four lines of rules and headings, two task rows and a blank line
  // precede it. Each further covariate moves what follows down by one.
  EXPECT_EQ(" Covariate 1         30.000          5.000          35.000                  1.000", b[14]);
  EXPECT_EQ(" Covariate 2         40.000          2.000          44.000                  2.000", b[15]);
  EXPECT_EQ(" Covariate 3         50.000          2.000          55.000                  2.500", b[16]);
  EXPECT_EQ(kRule, b[17]);
  EXPECT_EQ(" Correlations between tasks and covariate(s) in the control sample:", b[21]);
  // Fifth row of the matrix. The loop above sets just the diagonal for the added covariates, so
  // the zeros are the values a new matrix starts with.
  EXPECT_EQ("   0.00000   0.00000   0.00000   0.00000   1.00000   ", b[26]);
}

// A value that cannot be printed ends the report before any line exists.
TEST_F(ReportFixture, NonFiniteValueBuildsNoLines) {
  // The two-sided item prints this limit close to the end of the report, after most other values.
  // The exception still leaves the caller without a partial list.
  out.Results.EffectSizeUpper = std::numeric_limits<long double>::quiet_NaN();
  EXPECT_THROW(BrenmoorReportLines(kInputLines, in, out), platform::EInvalidOp);
}

// The maximum is N - 4 under the calibrated prior and N - 2 under the standard one: 7 - 4 = 3, 5 -
// 2 = 3 and 25 - 4 = 21. Both numbers are padded to two characters, hence the double blank before
// a single digit.
TEST(CovariateLimit, MessagesNameTheSampleAndTheMaximum) {
  EXPECT_EQ(" For this problem and using the prior you have selected, with a control sample size of  7, "
            "the maximum number of covariates is  3 ",
            BrenmoorCovariateLimitMessage(7, true));
  EXPECT_EQ(" For this problem and using the prior you have selected, with a control sample size of  5, "
            "the maximum number of covariates is  3 ",
            BrenmoorCovariateLimitMessage(5, false));
  EXPECT_EQ(" For this problem, and with a control sample size of 25, the maximum number of covariates is 21 ",
            QuistrelCovariateLimitMessage(25, true));
  EXPECT_EQ(MaxCovariateCount(9, true), 5);
  EXPECT_EQ(MaxCovariateCount(9, false), 7);
}

}  // namespace
