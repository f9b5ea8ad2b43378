// Orvandel's decisions and report lines, without the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "programs/orvandel/OrvandelAnalysis.h"

namespace {

// The lines AppendOrvandelReport writes.
std::vector<std::string> OrvandelReportLines(const tOrvandel_inputs& in, const tOrvandel_options& opt,
                                             const tOrvandel_outcome& out) {
  // Collects the report in memory so that tests can address a line by its index. An exception from
  // AppendOrvandelReport passes straight through to the caller, which the test of non-finite
  // values relies on; the lines gathered up to then are lost with the local object.
  platform::StringReportLines report;
  AppendOrvandelReport(report, in, opt, out);
  return report.lines;
}

using platform::Format;

// ---------------------------------------------------------------------------
// Deficit decision: strict p < 0.05 and strict t < 0.

struct DeficitCase {
  // The L suffix matters at the boundary. Where long double is wider than double, the double
  // nearest to 0.05 lies slightly above 0.05L, so 0.05L < 0.05 is true there. The row with p =
  // 0.05L passes only if the limit is held to long double precision.
  long double t, p;
  bool deficit;
};

class DeficitCriterion : public ::testing::TestWithParam<DeficitCase> {};

// Both conditions must hold: t = 3.5 with p = 0.001 is rare but on the wrong side of the mean, and
// t = -0.2 with p = 0.43 is on the right side but not rare. Neither is a deficit.
TEST_P(DeficitCriterion, StrictOnBothComparisons) {
  const DeficitCase& c = GetParam();
  EXPECT_EQ(MeetsDeficitCriterion(c.t, c.p), c.deficit) << "t=" << (double)c.t << " p=" << (double)c.p;
}

INSTANTIATE_TEST_SUITE_P(Table, DeficitCriterion,
                         ::testing::Values(DeficitCase{-2.6L, 0.0076L, true},
                                           DeficitCase{-1.9L, 0.05L, false},      // p exactly 0.05
                                           DeficitCase{-1.9L, 0.0499999L, true},
                                           DeficitCase{0.0L, 0.01L, false},       // t exactly 0
                                           DeficitCase{3.5L, 0.001L, false},      // far above the mean
                                           DeficitCase{-0.2L, 0.43L, false}));

// ---------------------------------------------------------------------------
// Significance of the difference under the two kinds of criteria.

struct SignificanceCase {
  // 1 asks for pB alone, 2 asks for pB and pR together. The same pB = 0.01 is therefore
  // significant in mode 1 with pR = 0.9, but not in mode 2 with pR = 0.05.
  int mode;
  long double pB, pR;
  bool significant;
};

class DifferenceSignificance : public ::testing::TestWithParam<SignificanceCase> {};

TEST_P(DifferenceSignificance, StrictComparisons) {
  const SignificanceCase& c = GetParam();
  EXPECT_EQ(DifferenceIsSignificant(c.mode, c.pB, c.pR), c.significant);
}

// In the second row pR = 0 cannot rescue pB = 0.05, so mode 1 really decides on pB. The last two
// rows put each p in turn on the limit in mode 2, which catches a comparison that has become <= on
// either side.
INSTANTIATE_TEST_SUITE_P(Table, DifferenceSignificance,
                         ::testing::Values(SignificanceCase{1, 0.01L, 0.9L, true},  // pR ignored
                                           SignificanceCase{1, 0.05L, 0.0L, false},
                                           SignificanceCase{2, 0.01L, 0.01L, true},
                                           SignificanceCase{2, 0.01L, 0.05L, false},
                                           SignificanceCase{2, 0.05L, 0.01L, false}));

// ---------------------------------------------------------------------------
// Verdict table: exactly one outcome for every combination.

TEST(DissociationCriteria, EveryCombination) {
  // All eight combinations of the three flags. Without a significant difference the verdict is
  // None, even with two deficits. With one, two deficits give Strong, exactly one gives Classical
  // whichever task it is on, and no deficit gives None.
  struct Row {
    bool x, y, sig;
    tDissociation verdict;
  } rows[] = {
      {true, true, true, tDissociation::Strong},     {true, false, true, tDissociation::Classical},
      {false, true, true, tDissociation::Classical}, {false, false, true, tDissociation::None},
      {true, true, false, tDissociation::None},      {true, false, false, tDissociation::None},
      {false, true, false, tDissociation::None},     {false, false, false, tDissociation::None},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ApplyDissociationCriteria(r.x, r.y, r.sig), r.verdict) << r.x << r.y << r.sig;
}

// ---------------------------------------------------------------------------
// Report lines from a hand-made outcome: every fixed line and each pattern.

tOrvandel_inputs SampleInputs() {
  // These values give z = (60 - 100) / 15 = -2.667 on X and (88 - 90) / 12 = -0.167 on Y. The
  // expected texts depend on them, so a change here must be carried into ZX and ZY of
  // SampleOutcome and into the report lines.
  tOrvandel_inputs in;
  in.MeanX = 100;
  in.SDX = 15;
  in.MeanY = 90;
  in.SDY = 12;
  in.Correlation = 0.6;
  // SampleSize and n hold the same count and are set together, here and in the large-sample tests.
  // With 20 controls the report shows df = 19.
  in.SampleSize = 20;
  in.n = 20;
  in.CaseX = 60;
  in.CaseY = 88;
  return in;
}

// Filled by hand, so the report tests check wording and formatting without running the analysis.
// Probabilities are on a 0 to 1 scale and percentages on 0 to 100: POneY = 0.4363 prints as
// 0.43630, PercentBelowY = 43.63 as 43.6300%. Tests copy this outcome and change single fields,
// which need not stay consistent with the rest.
tOrvandel_outcome SampleOutcome() {
  tOrvandel_outcome o;
  o.TX = -2.60317L, o.POneX = 0.00877L, o.PTwoX = 0.01753L, o.PercentBelowX = 0.8765L;
  o.TY = -0.16263L, o.POneY = 0.4363L, o.PTwoY = 0.8726L, o.PercentBelowY = 43.63L;
  o.PercentLowerX = 0.0345L, o.PercentUpperX = 3.9012L;
  o.PercentLowerY = 27.5L, o.PercentUpperY = 60.25L;
  o.FullX.ZCC = -2.6667L, o.FullX.ZCCLower = -3.5L, o.FullX.ZCCUpper = -1.8L;
  o.FullY.ZCC = -0.1667L, o.FullY.ZCCLower = -0.6L, o.FullY.ZCCUpper = 0.25L;
  // These three show up only in a report with combined criteria. The chosen tail decides which of
  // the two p values is printed.
  o.KqrvT = 2.5L, o.KqrvPTwo = 0.0214L, o.KqrvPOne = 0.0107L;
  o.Bayes.OneTailedP = 0.0123L, o.Bayes.TwoTailedP = 0.0246L, o.Bayes.Percentage = 1.23L;
  o.Bayes.PercentageLower = 0.0456L, o.Bayes.PercentageUpper = 5.678L;
  o.Bayes.EffectSize = -2.2767L, o.Bayes.EffectSizeLower = -3.1L, o.Bayes.EffectSizeUpper = -1.6L;
  o.ZX = -2.6666666666666665, o.ZY = -0.16666666666666666;
  o.DeficitX = true, o.DeficitY = false, o.Significant = true;
  o.Verdict = tDissociation::Classical;
  return o;
}

// Each criterion sentence runs over two report lines, and kIs and kIsNot are the first of them.
// The word "not" sits in that first line, so comparing it settles the decision; the second line
// names only the tail and the test.
const std::string kKqwe = " BAYESIAN TEST (KQWE) ON THE DIFFERENCE BETWEEN THE CASE'S STANDARDIZED SCORES ON X AND Y: ";
const std::string kKqrv = " FREQUENTIST TEST (KQRV) ON THE DIFFERENCE BETWEEN THE CASE'S STANDARDIZED SCORES ON X AND Y: ";
const std::string kIs = " Dissociations criterion: The difference between the case's standardized scores is statistically";
const std::string kIsNot = " Dissociations criterion: The difference between the case's standardized scores is not statistically";

TEST(OrvandelReport, BayesianCriteriaTwoTailedEveryLine) {
  // The expected texts contain decimal points, so the separator is set before any line is
  // formatted. Each test that compares numbers as text does this itself and does not depend on the
  // order in which tests run.
  platform::SetDecimalSeparator('.');
  tOrvandel_options opt;  // Bayesian criteria, two-tailed, calibrated
  const auto lines = OrvandelReportLines(SampleInputs(), opt, SampleOutcome());
  // Blank lines count, since other tests address lines by their index in this layout. The line
  // after the Task X decision holds one space and is not empty, unlike its counterpart after Task
  // Y. The two-tailed option affects the difference test; the deficit lines stay one-tailed.
  const std::vector<std::string> expected = {
      " Option selected: Apply Bayesian criteria for dissociations",
      " Option selected: Use a TWO-tailed test when testing for a difference between standardized scores",
      " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties",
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
      " OUTPUTS:",
      " Case's score on Task X expressed as z score =   -2.667",
      " Case's score on Task Y expressed as z score =   -0.167",
      "",
      "",
      " PELLINOR & BRISCO'S (1998) TEST FOR A DEFICIT ON TASK X:",
      " Significance test: t = -2.603, df = 19, p(one-tailed) = 0.00877",
      "",
      " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = -2.667  (-3.500  to -1.800 )",
      "",
      " Estimated percentage of control population (plus 95% CI) obtaining a lower score than the ",
      " case on Task X = 0.8765% (95% CI = 0.0345% to 3.9012%)",
      "",
      " Dissociations criterion: The case meets the criterion for a deficit on Task X",
      " ",
      "",
      "",
      " PELLINOR & BRISCO'S (1998) TEST FOR A DEFICIT ON TASK Y:",
      " Significance test: t = -0.163, df = 19, p(one-tailed) = 0.43630",
      "",
      " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = -0.167  (-0.600 to 0.250 )",
      "",
      " Estimated percentage of control population (plus 95% CI) obtaining a lower score than the ",
      " case on Task Y = 43.6300% (95% CI = 27.5000% to 60.2500%)",
      "",
      " Dissociations criterion: The case does not meet the criterion for a deficit on Task Y",
      "",
      "",
      "",
      "",
      kKqwe,
      " Bayesian hypothesis test - Probability that the standardized difference for a member of the control",
      " population would be greater than that of the case:",
      " Two-tailed probability = 0.02460",
      "",
      " Effect size (Z-DCC) for the difference between case and controls (plus 95% Credible Interval):",
      " Z-DCC = -2.277 (95% CI = -3.100 to -1.600 )",
      "",
      " Percentage of control population exhibiting a more extreme discrepancy in same direction as case:",
      " Bayesian point estimate (plus 95% CI) = 1.230% (95% CI = 0.0456% to 5.6780%)",
      "",
      kIs,
      "                          significant (two-tailed) on the KQWE",
      "",
      "",
      "",
      " OVERALL RESULT OF APPLYING BAYESIAN CRITERIA FOR A DISSOCIATION:",
      " The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL",
  };
  // Checked with ASSERT because the loop indexes lines without a bounds check and a shorter report
  // would be read past its end.
  ASSERT_EQ(lines.size(), 62u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// Each task's deficit block names its own task and its own decision.
TEST(OrvandelReport, DeficitBlocksFollowTheirTask) {
  platform::SetDecimalSeparator('.');
  tOrvandel_outcome o = SampleOutcome();
  // Only the flags are swapped; t and p keep their values. Task X still has t = -2.603 and p =
  // 0.00877, yet its line must say that the criterion is not met, so the report has to take the
  // decision from the flag. The Task Y block lies 12 lines after that of Task X: 19 and 31, 27 and
  // 39.
  o.DeficitX = false, o.DeficitY = true;
  const auto lines = OrvandelReportLines(SampleInputs(), tOrvandel_options{}, o);
  EXPECT_EQ(lines[19], " PELLINOR & BRISCO'S (1998) TEST FOR A DEFICIT ON TASK X:");
  EXPECT_EQ(lines[27], " Dissociations criterion: The case does not meet the criterion for a deficit on Task X");
  EXPECT_EQ(lines[31], " PELLINOR & BRISCO'S (1998) TEST FOR A DEFICIT ON TASK Y:");
  EXPECT_EQ(lines[39], " Dissociations criterion: The case meets the criterion for a deficit on Task Y");
}

TEST(OrvandelReport, CombinedOneTailedBlockAndVerdicts) {
  platform::SetDecimalSeparator('.');
  tOrvandel_options opt;
  opt.Combined = true;
  opt.OneTailed = true;
  opt.Calibrated = false;
  tOrvandel_outcome o = SampleOutcome();
  o.KqrvPOne = 0.05L;  // the frequentist p of the chosen tail at the boundary
  // Set by hand against the other fields: a deficit on X only with Significant true would be
  // Classical in the verdict table. The closing line must follow Verdict and not work it out
  // again.
  o.Verdict = tDissociation::None;
  const auto lines = OrvandelReportLines(SampleInputs(), opt, o);
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines[0], " Option selected: Apply combined Bayesian / frequentist criteria for dissociations");
  EXPECT_EQ(lines[1], " Option selected: Use a ONE-tailed test when testing for a difference between standardized scores");
  EXPECT_EQ(lines[2], " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY (Jeffreys prior)");
  EXPECT_EQ(lines[47], " One-tailed probability = 0.01230");
  // The two tests are worded separately, each from its own p. OneTailedP = 0.0123 gives kIs here,
  // while KqrvPOne = 0.05 gives kIsNot in the block below, although Significant is still true.
  EXPECT_EQ(lines[55], kIs);
  EXPECT_EQ(lines[56], "                          significant (one-tailed) on the KQWE");
  // The frequentist block goes in at index 57, after the Bayesian decision, and moves the ending
  // down by seven lines: 62 become 69, and the verdict moves from index 61 to 68.
  const std::vector<std::string> block = {
      "", "", kKqrv, " KQRV t value = 2.500, df =  19, p (one-tailed) = 0.05000", "", kIsNot,
      "                          significant (one-tailed) on the frequentist KQRV",
      "", "", "",
      " OVERALL RESULT OF APPLYING COMBINED BAYESIAN/FREQUENTIST CRITERIA FOR A DISSOCIATION:",
      " The case does not fulfil the criteria for either a strong or classical dissociation"};
  for (size_t i = 0; i < block.size(); ++i) EXPECT_EQ(lines[57 + i], block[i]) << "line " << 58 + i;

  // Back to two tails, so KqrvPTwo = 0.0214 now counts and the KqrvPOne of 0.05 set above no
  // longer does. The decision at index 62 turns from kIsNot to kIs.
  opt.OneTailed = false;
  o.Verdict = tDissociation::Strong;
  const auto two = OrvandelReportLines(SampleInputs(), opt, o);
  EXPECT_EQ(two[60], " KQRV t value = 2.500, df =  19, p (two-tailed) = 0.02140");
  EXPECT_EQ(two[62], kIs);
  EXPECT_EQ(two[63], "                          significant (two-tailed) on the frequentist KQRV");
  EXPECT_EQ(two[68], " The case's pattern of performance fulfils the criteria for a STRONG dissociation");
}

TEST(OrvandelReport, BayesianProbabilityOfExactlyPointZeroFiveIsNotSignificant) {
  platform::SetDecimalSeparator('.');
  tOrvandel_outcome o = SampleOutcome();
  // Significant stays true in this outcome, so the expected kIsNot can come only from the
  // probability itself.
  o.Bayes.TwoTailedP = 0.05L;
  const auto lines = OrvandelReportLines(SampleInputs(), tOrvandel_options{}, o);
  EXPECT_EQ(lines[47], " Two-tailed probability = 0.05000");
  EXPECT_EQ(lines[55], kIsNot);
}

TEST(OrvandelReport, ValueThatIsNotFiniteRaisesInsteadOfPrinting) {
  tOrvandel_outcome o = SampleOutcome();
  o.Bayes.EffectSizeUpper = std::nan("");
  EXPECT_THROW(OrvandelReportLines(SampleInputs(), tOrvandel_options{}, o), platform::EInvalidOp);
  // Starts again from a finite outcome. Otherwise the NaN would still be in place and could raise
  // by itself, and the check would say nothing about infinity.
  o = SampleOutcome();
  o.FullY.ZCCUpper = INFINITY;
  EXPECT_THROW(OrvandelReportLines(SampleInputs(), tOrvandel_options{}, o), platform::EInvalidOp);
}

// ---------------------------------------------------------------------------
// Large normative samples: the whole analysis gives a report. The lines of
// the case three SDs below the mean on X are printed by
// tests/reference/noncentral_t_large_df.py (scipy.stats.nct and t).

struct LargeSampleCase {
  int n;
  std::string sampleLine, effectLineX, percentLineX;
};

// The parameterised cases run under the suite name Table/OrvandelLargeSample. The plain TEST
// further down shares the second part of that name but does not use this fixture.
class OrvandelLargeSample : public ::testing::TestWithParam<LargeSampleCase> {};

TEST_P(OrvandelLargeSample, GivesAReport) {
  platform::SetDecimalSeparator('.');
  const LargeSampleCase& c = GetParam();
  tOrvandel_inputs in = SampleInputs();
  in.SampleSize = c.n;
  in.n = c.n;
  in.CaseX = 55;  // z = -3: t = -3 sqrt(n), up to -3000
  tOrvandel_options opt;
  opt.Combined = true;  // the revised difference test as well
  tOrvandel_outcome out;
  // Stops the test on an exception, because out would then not hold a complete result for the
  // report and the checks below.
  ASSERT_NO_THROW(RunOrvandelAnalysis(in, opt, out));
  const auto lines = OrvandelReportLines(in, opt, out);
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines[9], c.sampleLine);
  EXPECT_EQ(lines[22], c.effectLineX);
  EXPECT_EQ(lines[25], c.percentLineX);
  EXPECT_TRUE(out.DeficitX);
  EXPECT_FALSE(out.DeficitY);
  // Task Y keeps z = -0.167 and has no reference lines here, so its limits are checked only for
  // strict order around the estimate. Limits that collapsed onto the estimate would fail.
  EXPECT_LT(out.FullY.ZCCLower, out.FullY.ZCC);
  EXPECT_LT(out.FullY.ZCC, out.FullY.ZCCUpper);
  EXPECT_LT(out.PercentLowerY, out.PercentBelowY);
  EXPECT_LT(out.PercentBelowY, out.PercentUpperY);
}

// The interval narrows with the square root of n: its width is 0.092 at 10,000, 0.030 at 100,000
// and 0.010 at 1,000,000. The percentage settles at 0.1350%, the normal distribution's share below
// z = -3.
INSTANTIATE_TEST_SUITE_P(
    Table, OrvandelLargeSample,
    ::testing::Values(
        LargeSampleCase{10000,
                        " Sample size of the normative sample =                      10000",
                        " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = -3.000  (-3.046  to -2.954 )",
                        " case on Task X = 0.1354% (95% CI = 0.1160% to 0.1568%)"},
        LargeSampleCase{100000,
                        " Sample size of the normative sample =                     100000",
                        " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = -3.000  (-3.015  to -2.985 )",
                        " case on Task X = 0.1350% (95% CI = 0.1287% to 0.1416%)"},
        LargeSampleCase{1000000,
                        " Sample size of the normative sample =                    1000000",
                        " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = -3.000  (-3.005  to -2.995 )",
                        " case on Task X = 0.1350% (95% CI = 0.1330% to 0.1370%)"}));

// The case exactly twenty SDs above the mean of 100,000 controls, the
// largest distance whose limits are computed.
TEST(OrvandelLargeSample, CaseExactlyTwentySDsFromTheMeanGivesAReport) {
  platform::SetDecimalSeparator('.');
  tOrvandel_inputs in = SampleInputs();
  in.SampleSize = 100000;
  in.n = 100000;
  in.CaseX = 400;
  tOrvandel_options opt;
  tOrvandel_outcome out;
  ASSERT_NO_THROW(RunOrvandelAnalysis(in, opt, out));
  const auto lines = OrvandelReportLines(in, opt, out);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[15], " Case's score on Task X expressed as z score =   20.000");
  // The first 83 characters end right after the estimate, so the limits that follow are left out
  // of the comparison.
  EXPECT_EQ(lines[22].substr(0, 83),
            " Effect size (Z-CC) for difference between case and controls (plus 95% CI) = 20.000");
  // Exact equality is possible because (400 - 100) / 15 is 20 without rounding.
  EXPECT_EQ(out.FullX.ZCC, 20);
  // The outcome carries the X limits twice, directly and inside FullX. The two must agree to 1e-9
  // percentage points even this far out.
  EXPECT_NEAR(out.PercentLowerX, out.FullX.PercentLower, 1e-9);
  EXPECT_NEAR(out.PercentUpperX, out.FullX.PercentUpper, 1e-9);
}

}  // namespace
