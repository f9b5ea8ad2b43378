// One analysis through the engines: the conditional statistics against their
// closed forms for one covariate, the kind of limits the items ask for, and
// for a large control sample the p value against the classical test on the
// conditional statistics.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/CovariateDifference.h"
#include "numerics/distrib.h"

namespace {

// Y1, Y2 and one covariate.
tDifference_inputs OneCovariate(int sampleSize, bool calibrated, tLimits_item limits) {
  tDifference_inputs in;
  in.CovariateCount = 1;
  in.SampleSize = sampleSize;
  in.Calibrated = calibrated;
  in.Limits = limits;
  const long double means[] = {100, 50, 30}, sds[] = {15, 10, 5}, scores[] = {72, 54, 33};
  for (int i = 1; i <= 3; ++i) {
    in.Means[i] = means[i - 1];
    in.SDs[i] = sds[i - 1];
    in.Scores[i] = scores[i - 1];
    in.Correlations(i, i) = 1;
  }
  in.Correlations(1, 2) = in.Correlations(2, 1) = 0.6L;
  in.Correlations(1, 3) = in.Correlations(3, 1) = 0.3L;
  in.Correlations(2, 3) = in.Correlations(3, 2) = 0.4L;
  return in;
}

// Each run draws a million samples: the two-sided run is shared.
const tDifference_outcome& TwoSidedRun() {
  static const tDifference_outcome out = [] {
    tDifference_outcome o;
    RunCovariateDifference(OneCovariate(30, false, tLimits_item::TwoSided), o);
    return o;
  }();
  return out;
}

TEST(CovariateDifferenceAnalysis, ConditionalStatisticsMatchClosedForms) {
  const tDifference_outcome& out = TwoSidedRun();
  const long double r12 = 0.6L, r13 = 0.3L, r23 = 0.4L;
  const long double x = 33;
  const long double m1 = 100 + r13 * (15.0L / 5) * (x - 30);
  const long double m2 = 50 + r23 * (10.0L / 5) * (x - 30);
  const long double s1 = 15 * std::sqrt(1 - r13 * r13), s2 = 10 * std::sqrt(1 - r23 * r23);
  const long double partial = (r12 - r13 * r23) / std::sqrt((1 - r13 * r13) * (1 - r23 * r23));
  EXPECT_NEAR(m1, out.CondMeans[1], 1e-12L);
  EXPECT_NEAR(m2, out.CondMeans[2], 1e-12L);
  EXPECT_NEAR(s1, out.CondSDs[1], 1e-12L);
  EXPECT_NEAR(s2, out.CondSDs[2], 1e-12L);
  EXPECT_NEAR(partial, out.CondCorrelation, 1e-12L);
  EXPECT_NEAR((72 - m1) / s1, out.CaseZ1, 1e-12L);
  EXPECT_NEAR((54 - m2) / s2, out.CaseZ2, 1e-12L);
  EXPECT_NEAR(std::sqrt(2 - 2 * partial), out.DifferenceSD, 1e-12L);
  EXPECT_NEAR((out.CaseZ1 - out.CaseZ2) / out.DifferenceSD, out.Results.EffectSize, 1e-12L);
  // Unconditioned z scores of all three variables.
  EXPECT_NEAR(-28.0L / 15, out.Z[1], 1e-15L);
  EXPECT_NEAR(0.4L, out.Z[2], 1e-15L);
  EXPECT_NEAR(0.6L, out.Z[3], 1e-15L);
  // The case lies well below: a small folded percentage with ordered limits.
  const tBayes_results& r = out.Results;
  EXPECT_LT(r.Percentage, 50);
  EXPECT_NEAR(r.OneTailedP, r.Percentage / 100, 1e-15L);
  EXPECT_LT(r.PercentageLower, r.Percentage);
  EXPECT_GT(r.PercentageUpper, r.Percentage);
  EXPECT_LT(r.EffectSizeLower, r.EffectSize);
  EXPECT_GT(r.EffectSizeUpper, r.EffectSize);
}

// A one-sided item takes its limits at the 5th and 95th percentiles, inside
// the two-sided 2.5th and 97.5th; the point estimates and p do not move.
TEST(CovariateDifferenceAnalysis, OneSidedItemNarrowsTheLimits) {
  const tDifference_outcome& two = TwoSidedRun();
  tDifference_outcome upper;
  RunCovariateDifference(OneCovariate(30, false, tLimits_item::OneSidedUpper), upper);
  EXPECT_GT(upper.Results.EffectSizeLower, two.Results.EffectSizeLower);
  EXPECT_LT(upper.Results.EffectSizeUpper, two.Results.EffectSizeUpper);
  EXPECT_EQ(two.Results.TwoTailedP, upper.Results.TwoTailedP);
  EXPECT_EQ(two.Results.Percentage, upper.Results.Percentage);
  EXPECT_EQ(two.Results.EffectSize, upper.Results.EffectSize);
}

// With many controls the sampling error of the statistics vanishes: either
// prior's p approaches the classical revised standardized difference test on
// the conditional z scores and partial correlation.
class LargeSample : public ::testing::TestWithParam<bool> {};

TEST_P(LargeSample, PValueApproachesClassicalTest) {
  const int n = 2000;
  tDifference_outcome out;
  RunCovariateDifference(OneCovariate(n, GetParam(), tLimits_item::TwoSided), out);
  long double psi = 0, pTwo = 0, pOne = 0;
  RevisedDifferenceTest(static_cast<double>(out.CaseZ1), static_cast<double>(out.CaseZ2), 0, 1, 0, 1, n,
                        static_cast<double>(out.CondCorrelation), psi, pTwo, pOne);
  EXPECT_NEAR(pTwo, out.Results.TwoTailedP, 0.003L);
  EXPECT_NEAR(pOne, out.Results.OneTailedP, 0.0015L);
  // The normal limit of both: the percentage is Phi of the effect size.
  EXPECT_NEAR(100 * 0.5L * std::erfc(-out.Results.EffectSize / std::sqrt(2.0L)), out.Results.Percentage, 0.3L);
}

INSTANTIATE_TEST_SUITE_P(BothPriors, LargeSample, ::testing::Values(true, false));

}  // namespace
