// Classical single-case statistics.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "tests/numerics/numerics_test_support.h"
#include "platform/Messages.h"

namespace {

using Classical = NumericsTest;

TEST_F(Classical, StudentTCdfClosedSeries) {
  const long double pi = std::numbers::pi_v<long double>;
  // With one degree of freedom the CDF is (1 + atan(t) * 2/pi) / 2, and atan(1) is pi/4. The
  // nine-digit 2/pi makes the result 0.74999999986 instead of 0.75, so the reference must use the
  // same rounded constant.
  EXPECT_NEAR(StudentTCdf(1, 1), (1 + (pi / 4) * 0.636619772L) / 2, 1e-16);
  EXPECT_NEAR(StudentTCdf(1, 1), 0.74999999986, 1e-11);
  // At t = 0 the result must be exactly one half, for even and odd degrees of freedom alike, hence
  // no tolerance.
  EXPECT_EQ(StudentTCdf(2, 0), 0.5);
  EXPECT_EQ(StudentTCdf(7, 0), 0.5);
  EXPECT_NEAR(StudentTCdf(5, 2.015), 0.94999, 1e-5);
  for (double t : {-30.0, -1.0, 0.3, 4.0})
    EXPECT_NEAR(StudentTCdf(1, t), 0.5 + std::atan(t) * 0.636619772 / 2, 1e-15) << t;
  // scipy.stats.t.cdf, pasted. Even df is exact; odd df carries the
  // nine-digit constant for 2/pi.
  const struct {
    // The tolerance goes with the parity of df: 1e-15 for even values, 1e-9 for odd ones, where
    // the short constant limits the agreement.
    int df;
    double t, expected, tolerance;
  } reference[] = {{10, 1.5, 0.9177463367772799, 1e-15},
                   {4, -0.7, 0.261250082796725, 1e-15},
                   {5, 2.015, 0.9499969138365969, 1e-9},
                   {19, -1.9518001458970664, 0.03293011197431929, 1e-9}};
  for (const auto& r : reference)
    EXPECT_NEAR(StudentTCdf(r.df, r.t), r.expected, r.tolerance) << r.df << " " << r.t;
}

TEST_F(Classical, StudentTCdfWithoutDegreesOfFreedomIsAFault) {
  // The kinds of fault differ: a nonzero t with df = 0 is a division by zero, while t = 0 makes it
  // 0/0, an invalid operation. A negative df is invalid too.
  EXPECT_THROW(StudentTCdf(0, 1.5), platform::EZeroDivide);
  EXPECT_THROW(StudentTCdf(0, 0), platform::EInvalidOp);
  EXPECT_THROW(StudentTCdf(-2, 1), platform::EInvalidOp);
}

TEST_F(Classical, NormalCdfBySimpsonIntegration) {
  // Collects the messages shown during the test, so that the check at the end can prove that the
  // integration converged without a warning.
  platform::ScriptedMessages boxes;
  EXPECT_NEAR(NormalCdf(1.959964), 0.975, 1e-8);
  // The count is shared state that the next integration overwrites, so it has to be read before
  // the loop below. It is 1 after the first step and doubles with each further one: 1, 2, 4, 8,
  // 16, 32.
  EXPECT_EQ(TrapezoidPointCount, 32);  // six refinements
  // Symmetry check: the two tails must add up to 1, which exercises integration to a negative end
  // as well.
  for (double x : {0.3, 1.0, 2.5, 4.0}) EXPECT_NEAR(NormalCdf(-x), 1 - NormalCdf(x), 1e-9) << x;
  EXPECT_NEAR(NormalCdf(1.96), 0.9750021048517795, 1e-8);  // scipy.stats.norm.cdf
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_NEAR(NormalDensity(0), 0.39894228, 1e-17);
}

TEST_F(Classical, NormalCdfAtZeroRunsAllRefinementsAndWarns) {
  platform::ScriptedMessages boxes;
  // The integral from 0 to 0 is 0, so the result is exactly 0.5 even though the refinement runs to
  // its limit and warns.
  EXPECT_EQ(NormalCdf(0), 0.5);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, platform::tMessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].text, "Too many steps");
  EXPECT_EQ(TrapezoidPointCount, 1 << 19);  // doubled after each of 19 refinements
}

TEST_F(Classical, TrapezoidStepRefinesByDoubling) {
  // Step 1 is the plain trapezoid over the interval, half the sum of both end densities: (0.39894
  // + 0.24197) / 2 = 0.32046.
  const double first = TrapezoidStep(1, 0, 1);
  EXPECT_NEAR(first, (NormalDensity(0) + NormalDensity(1)) * 0.5, 1e-17);
  EXPECT_EQ(TrapezoidPointCount, 1);
  // Step 2 adds the midpoint and averages with the previous estimate: (0.32046 + 0.35207) / 2 =
  // 0.33626. The earlier estimate is not passed in but kept between calls, so the steps must be
  // run in order, beginning with 1.
  const double second = TrapezoidStep(2, 0, 1);
  EXPECT_NEAR(second, (first + NormalDensity(0.5)) * 0.5, 1e-17);
  EXPECT_EQ(TrapezoidPointCount, 2);
}

TEST_F(Classical, CaseScoreTest) {
  const struct {
    // The expected t is (x - m) / (s * sqrt((n + 1) / n)). For x = 70 that is -2 / sqrt(1.05) =
    // -1.9518 with 19 degrees of freedom. The last column is the tolerance for the one-tailed p;
    // the checks scale it for the other results.
    long double x, m, s, n, t, one, two, below, tolerance;
  } cases[] = {
      {100, 100, 15, 20, 0, 0.5L, 1, 50, 0},
      {70, 100, 15, 20, -2 / std::sqrt(21.0L / 20), 0.032930111974319325L,
       2 * 0.032930111974319325L, 3.2930111974319325L, 1e-9},
      {130, 100, 15, 20, 2 / std::sqrt(21.0L / 20), 0.032930111974319325L,
       2 * 0.032930111974319325L, 100 - 3.2930111974319325L, 1e-9},
  };
  for (const auto& c : cases) {
    long double t, two, one, below;
    // The outputs come in the order t, two-tailed, one-tailed, percentage below. All are long
    // double, so swapping two of them would still compile.
    CaseScoreTest(c.x, c.m, c.s, c.n, t, two, one, below);
    EXPECT_NEAR(t, c.t, 1e-18) << c.x;
    EXPECT_NEAR(one, c.one, c.tolerance) << c.x;
    EXPECT_NEAR(two, c.two, 2 * c.tolerance) << c.x;
    // The percentage follows the side of the case: 100 times the one-tailed p below the mean
    // (3.29), 100 minus that above it (96.71). Its tolerance is therefore 100 times as wide.
    EXPECT_NEAR(below, c.below, 100 * c.tolerance) << c.x;
  }
}

TEST_F(Classical, ZeroStandardDeviationIsAFault) {
  long double t, two, one, below;
  // With s = 0 the kind of fault depends on the numerator: 70 - 100 gives a division by zero, 100
  // - 100 gives 0/0 and so an invalid operation.
  EXPECT_THROW(CaseScoreTest(70, 100, 0, 20, t, two, one, below), platform::EZeroDivide);
  EXPECT_THROW(CaseScoreTest(100, 100, 0, 20, t, two, one, below), platform::EInvalidOp);
  tCase_score_result r;
  EXPECT_ANY_THROW(CaseScoreFullTest(true, 70, 100, 0, 20, 95, r));
  // A raised fault must not stay pending, or a later check could report it for an unrelated
  // calculation.
  EXPECT_FALSE(platform::FloatingPointFaultPending());
  long double psi;
  EXPECT_THROW(RevisedDifferenceTest(70, 90, 100, 0, 100, 15, 20, 0.5, psi, two, one),
               platform::EZeroDivide);
}

// Limits of the percentage below, and of the effect size, from inverting the
// non-central t in its non-centrality with scipy.stats.nct and brentq, pasted:
// {percent lower, percent upper, Z-CC lower, Z-CC upper}.
struct LimitCase {
  long double x, m, s, n;
  // The two pairs describe the same limits: a percentage is 100 times the normal CDF of its Z-CC
  // limit. In the first row -2.7595 corresponds to 0.289%.
  long double lower, upper, zlower, zupper;
};

// One case below the control mean and one above it, with different sample sizes, so that limits
// swapped by the sign of t would be noticed.
const LimitCase kLimits[] = {
    {70, 100, 15, 20, 0.28946880323892366L, 11.067502708914528L, -2.759478137815375L,
     -1.2229461021228132L},
    {130, 100, 15, 10, 81.16252557796379L, 99.89764547602822L, 0.8839013128977119L,
     3.083313978132567L},
};

TEST_F(Classical, CaseScoreLimitsInvertTheNonCentralT) {
  for (const LimitCase& c : kLimits) {
    long double lower, upper;
    // The leading true asks for two-sided limits and 95 is the level in percent, not a fraction.
    CaseScoreLimits(true, c.x, c.m, c.s, c.n, 95, lower, upper);
    EXPECT_NEAR(lower, c.lower, 2e-5) << c.x;
    EXPECT_NEAR(upper, c.upper, 2e-5) << c.x;
  }
}

TEST_F(Classical, CaseScoreFullTestMatchesItsParts) {
  platform::ScriptedMessages boxes;
  for (const LimitCase& c : kLimits) {
    tCase_score_result r;
    CaseScoreFullTest(true, c.x, c.m, c.s, c.n, 95, r);
    long double t, two, one, below;
    CaseScoreTest(c.x, c.m, c.s, c.n, t, two, one, below);
    // The values shared with CaseScoreTest are compared exactly: the full test must give the very
    // same numbers, not merely close ones.
    EXPECT_EQ(r.TValue, t);
    EXPECT_EQ(r.DF, c.n - 1);
    EXPECT_EQ(r.POneTailed, one);
    EXPECT_EQ(r.PTwoTailed, two);
    EXPECT_EQ(r.PercentBelow, below);
    // Z-CC is the plain standardized score, without the sample size correction that t has: (70 -
    // 100) / 15 = -2, against t = -1.9518.
    EXPECT_EQ(r.ZCC, (c.x - c.m) / c.s);
    EXPECT_NEAR(r.PercentLower, c.lower, 2e-5);
    EXPECT_NEAR(r.PercentUpper, c.upper, 2e-5);
    EXPECT_NEAR(r.ZCCLower, c.zlower, 1e-6);
    EXPECT_NEAR(r.ZCCUpper, c.zupper, 1e-6);
    // The order must hold for cases on both sides of the mean, and strictly, so neither limit may
    // collapse onto the estimate.
    EXPECT_LT(r.ZCCLower, r.ZCC);
    EXPECT_LT(r.ZCC, r.ZCCUpper);
    EXPECT_LT(r.PercentLower, r.PercentBelow);
    EXPECT_LT(r.PercentBelow, r.PercentUpper);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Classical, OneSidedLimitsUseTheLevelAndItsComplement) {
  tCase_score_result two_sided, one_sided;
  // Two-sided 95% limits cut off 2.5% at each end, one-sided ones 5%. The one-sided pair therefore
  // lies inside the two-sided pair, which the last two checks confirm.
  CaseScoreFullTest(true, 70, 100, 15, 20, 95, two_sided);
  CaseScoreFullTest(false, 70, 100, 15, 20, 95, one_sided);
  // The 95% one-sided limits are the 90% two-sided ones.
  tCase_score_result ninety;
  CaseScoreFullTest(true, 70, 100, 15, 20, 90, ninety);
  EXPECT_NEAR(one_sided.ZCCLower, ninety.ZCCLower, 1e-6);
  EXPECT_NEAR(one_sided.ZCCUpper, ninety.ZCCUpper, 1e-6);
  EXPECT_GT(one_sided.ZCCLower, two_sided.ZCCLower);
  EXPECT_LT(one_sided.ZCCUpper, two_sided.ZCCUpper);
}

TEST_F(Classical, FindNoncentrality) {
  // The delta whose 0.5 quantile is 0 is 0; at p = 0.975 and t = 2 with 9
  // degrees of freedom the quantile condition holds at the result.
  EXPECT_NEAR(FindNoncentrality(9, 0, 0.5L), 0, 1e-6);
  // The arguments are df, t and p, and the result is the delta for which the non-central t CDF at
  // t equals p. A p above one half puts delta below t, so 0.975 yields a lower limit.
  const long double delta = FindNoncentrality(9, 2, 0.975L);
  // Feeding delta back into the distribution checks the search by its defining condition instead
  // of a stored number.
  EXPECT_NEAR(tNon_central_t_distribution(9, delta).Cdf(2), 0.975L, 1e-6);
  try {
    FindNoncentrality(0, 1, 0.5L);
    FAIL();
  } catch (const EArgumentError& e) {
    // The message is the text of the identifier followed by the bound that was violated, here 0
    // for the degrees of freedom.
    EXPECT_EQ(e.Message(), ArgumentErrorText(ArgParameter1NotAboveLower) + "0");
  }
}

TEST_F(Classical, CaseFarBeyondTheControlsEndsWithAMessageInsteadOfRunningForHours) {
  // n = 25, mean 0, SD .0001, case 999999: t = 5e10. Without the bound the
  // non-central t sums would run for hours.
  for (const long double t : {5e10L, -5e10L, 2000.5L}) {
    try {
      // Both signs are tried because the bound applies to the size of t. The value 2000.5 shows
      // that moderately large values are refused as well, not just absurd ones.
      FindNoncentrality(24, t, 0.975L);
      FAIL() << static_cast<double>(t);
    } catch (const EArgumentError& e) {
      EXPECT_EQ(e.Message(), NoncentralityOutOfRangeMessage);
    }
  }
  long double lower, upper;
  // The refusal has to reach the callers as the same kind of error, so that neither routine
  // returns limits it did not find.
  EXPECT_THROW(CaseScoreLimits(true, 999999, 0, 0.0001L, 25, 95, lower, upper), EArgumentError);
  tCase_score_result result;
  EXPECT_THROW(CaseScoreFullTest(true, 999999, 0, 0.0001L, 25, 95, result), EArgumentError);
}

// The limits for normative samples of 10,000 to 1,000,000 controls, the case
// three SDs below or one SD above their mean. From
// tests/reference/noncentral_t_large_df.py (scipy.stats.nct.cdf inverted in
// delta with brentq).
const LimitCase kLargeSampleLimits[] = {
    {55, 100, 15, 10000, 0.1159733285821619L, 0.15683357768010195L, -3.045949670580021L,
     -2.954016577946632L},
    {115, 100, 15, 10000, 83.5462325907735L, 84.70794689232531L, 0.975978037229924L,
     1.023987747506441L},
    {55, 100, 15, 100000, 0.12868725063500594L, 0.1415747929310472L, -3.014533835677913L,
     -2.98546278854206L},
    {115, 100, 15, 100000, 83.95005778814266L, 84.31741436615128L, 0.9924073720331904L,
     1.0075892065435819L},
    {55, 100, 15, 1000000, 0.13296675525212256L, 0.13704109187092745L, -3.0045963555051807L,
     -2.9954033069104646L},
    {115, 100, 15, 1000000, 84.07631673250123L, 84.19248477440256L, 0.9975993727944402L,
     1.0024002850642761L},
};

TEST_F(Classical, LimitsForLargeNormativeSamples) {
  for (const LimitCase& c : kLargeSampleLimits) {
    long double lower, upper;
    // The percentage tolerance is the same as for small samples: a large n must not cost accuracy.
    CaseScoreLimits(true, c.x, c.m, c.s, c.n, 95, lower, upper);
    EXPECT_NEAR(lower, c.lower, 2e-5) << c.n << " " << c.x;
    EXPECT_NEAR(upper, c.upper, 2e-5) << c.n << " " << c.x;
    tCase_score_result r;
    CaseScoreFullTest(true, c.x, c.m, c.s, c.n, 95, r);
    EXPECT_NEAR(r.PercentLower, c.lower, 2e-5) << c.n << " " << c.x;
    EXPECT_NEAR(r.PercentUpper, c.upper, 2e-5) << c.n << " " << c.x;
    // The search ends within 1e-6 of delta, which is sqrt(n) times Z-CC.
    EXPECT_NEAR(r.ZCCLower, c.zlower, 2e-8) << c.n << " " << c.x;
    // The tightest case is n = 10,000: an error of 1e-6 in delta becomes 1e-6 / 100 = 1e-8 in
    // Z-CC, half of what is allowed here.
    EXPECT_NEAR(r.ZCCUpper, c.zupper, 2e-8) << c.n << " " << c.x;
    EXPECT_LT(r.PercentLower, r.PercentBelow);
    EXPECT_LT(r.PercentBelow, r.PercentUpper);
  }
}

TEST_F(Classical, LargeNormativeSampleBoundsTheZScoreInsteadOfT) {
  // With 1,000,000 controls a case at z = -3 has t = -3000 and gets its
  // limits; up to twenty SDs from the mean it is searched, beyond that (or
  // beyond t = 30000) refused.
  EXPECT_NEAR(FindNoncentrality(999999, -3000, 0.975L) / 1000, -3.0045963555051807L, 2e-8);
  // Exactly on the bound is still accepted: 20 * sqrt(1,000,000) = 20000. With p = 0.025 the delta
  // found lies above t.
  EXPECT_GT(FindNoncentrality(999999, 20000, 0.025L), 20000);
  // Here twenty SDs would allow t up to about 63,246, so the limit of 30000 applies instead, and
  // it is itself accepted.
  EXPECT_LT(FindNoncentrality(9999999, -30000, 0.975L), -30000);
  // Several pairs lie just past a bound: 20000.5 against 20 * 1000, 4000.5 against 20 * 200, and
  // 30000.5 against the fixed limit. They catch a bound that is a little too wide or applied to
  // one sign only.
  for (const auto& [df, t] :
       {std::pair{999999.0L, -20000.5L}, std::pair{999999.0L, 2e7L}, std::pair{24.0L, 2000.5L},
        std::pair{39999.0L, -4000.5L}, std::pair{9999999.0L, 30000.5L}}) {
    try {
      FindNoncentrality(df, t, 0.975L);
      FAIL() << static_cast<double>(df) << " " << static_cast<double>(t);
    } catch (const EArgumentError& e) {
      EXPECT_EQ(e.Message(), NoncentralityOutOfRangeMessage);
    }
  }
}

TEST_F(Classical, CaseExactlyTwentySDsFromTheMeanGetsItsLimitsFromBothRoutines) {
  // N = 100,000, mean 100, SD 15, case 400 (and 100 - 300): z is exactly
  // 20, the bound, though sqrt(N) * z held as a double lies just above it.
  for (const long double x : {400.0L, -200.0L}) {
    long double lower, upper;
    CaseScoreLimits(true, x, 100, 15, 100000, 95, lower, upper);
    tCase_score_result r;
    CaseScoreFullTest(true, x, 100, 15, 100000, 95, r);
    EXPECT_NEAR(lower, r.PercentLower, 1e-9) << static_cast<double>(x);
    EXPECT_NEAR(upper, r.PercentUpper, 1e-9) << static_cast<double>(x);
    EXPECT_NEAR(std::fabs(r.ZCCLower + r.ZCCUpper) / 2, 20, 0.05) << static_cast<double>(x);
  }
  // A hair beyond twenty SDs both refuse.
  long double lower, upper;
  EXPECT_THROW(CaseScoreLimits(true, 400.001L, 100, 15, 100000, 95, lower, upper), EArgumentError);
  tCase_score_result r;
  EXPECT_THROW(CaseScoreFullTest(true, 400.001L, 100, 15, 100000, 95, r), EArgumentError);
}

TEST_F(Classical, RevisedDifferenceTest) {
  long double psi, two, one;
  // The arguments are both scores, then mean and SD of the first task, mean and SD of the second,
  // n and the correlation. The outputs are psi, two-tailed p and one-tailed p.
  RevisedDifferenceTest(70, 95, 100, 15, 100, 15, 20, 0.6, psi, two, one);
  // Closed form evaluated in Python with scipy.stats.t.sf, pasted.
  EXPECT_NEAR(psi, 1.7372016982486436L, 1e-12);
  EXPECT_NEAR(two, 0.0985358363892384L, 1e-9);
  EXPECT_NEAR(one, 0.0492679181946192L, 1e-9);
  RevisedDifferenceTest(95, 70, 100, 15, 100, 15, 20, 0.6, psi, two, one);
  EXPECT_NEAR(psi, 1.7372016982486436L, 1e-12);  // the positive root either way
  // Equal z scores: no difference.
  RevisedDifferenceTest(85, 50, 100, 15, 60, 10, 20, 0.3, psi, two, one);
  // Both scores are one SD below their means, (85 - 100) / 15 and (50 - 60) / 10, so psi is
  // exactly 0 and the p values are exactly 1 and one half.
  EXPECT_EQ(psi, 0);
  EXPECT_EQ(two, 1);
  EXPECT_EQ(one, 0.5L);
}

TEST_F(Classical, RevisedDifferenceTestKeepsItsDigitsForLargeSamples) {
  // A small difference between the z scores with 100,000 or 1,000,000
  // controls: the root's cancellation would cost up to 1% of psi. From
  // tests/reference/revised_difference_large_n.py (mpmath, scipy.stats.t.sf):
  // {n, case X, psi, two-tailed p}.
  const struct {
    // For these sizes psi is close to the z difference over sqrt(2 - 2r). In the first row that is
    // 0.001 / sqrt(0.8) = 0.001118, a quick check for new rows.
    double n, x;
    long double psi, two;
  } cases[] = {
      {100000, 99.985, 0.0011180194542874L, 0.9991079519547329L},
      {1000000, 99.85, 0.01118032535305545L, 0.9910795790883906L},
      {1000000, 99.985, 0.001118032535305545L, 0.9991079395104655L},
  };
  for (const auto& c : cases) {
    long double psi, two, one;
    RevisedDifferenceTest(c.x, 100, 100, 15, 100, 15, c.n, 0.6, psi, two, one);
    // The tolerance is relative, because an absolute one could hide lost digits in a psi as small
    // as 0.001.
    EXPECT_NEAR(psi, c.psi, 1e-12 * c.psi) << c.n << " " << c.x;
    EXPECT_NEAR(two, c.two, 1e-9) << c.n << " " << c.x;
    // The one-tailed p is the upper tail at psi with n - 1 degrees of freedom, compared exactly.
    EXPECT_EQ(one, 1 - StudentTCdf(static_cast<std::int32_t>(c.n) - 1, static_cast<double>(psi)));
  }
}

TEST_F(Classical, DifferenceSD) {
  // These follow sqrt(s1^2 + s2^2 - 2 * r * s1 * s2). With r = 0 it is the hypotenuse, 3 and 4
  // giving 5; with r = 1 and equal SDs the difference has no spread.
  EXPECT_EQ(DifferenceSD(1, 1, 0.5L), 1);
  EXPECT_EQ(DifferenceSD(2.5L, 2.5L, 1), 0);
  EXPECT_EQ(DifferenceSD(3, 4, 0), 5);
  EXPECT_NEAR(DifferenceSD(1, 1, -1), 2, 1e-18);
}

TEST_F(Classical, StandardizeScoresWritesOnlyTheCountedElements) {
  tVector x, means, sds, z;
  x[1] = 130;
  means[1] = 100;
  sds[1] = 15;
  x[2] = 4;
  means[2] = 5;
  sds[2] = 2;
  z[2] = -7;
  z[3] = 42;
  // The count comes before the target mean and SD. With a count of 0 nothing may be written: z[1]
  // keeps the 0 that a new tVector holds, and z[2] its marker.
  StandardizeScores(x, means, sds, 0, 0, 1, z);
  EXPECT_EQ(z[1], 0);
  EXPECT_EQ(z[2], -7);
  StandardizeScores(x, means, sds, 2, 0, 1, z);
  EXPECT_NEAR(z[1], 2, 1e-18);
  EXPECT_NEAR(z[2], -0.5L, 1e-18);
  // Element 3 is the marker just past the count and must survive a call that fills two elements.
  EXPECT_EQ(z[3], 42);
  // Each result is mean + SD * z, so z = 2 becomes 50 + 10 * 2 = 70 and z = -0.5 becomes 45.
  StandardizeScores(x, means, sds, 2, 50, 10, z);  // T scores
  EXPECT_NEAR(z[1], 70, 1e-15);
  EXPECT_NEAR(z[2], 45, 1e-15);
  // The output may be one of the inputs.
  StandardizeScores(x, means, sds, 1, 0, 1, x);
  EXPECT_NEAR(x[1], 2, 1e-18);
}

}  // namespace
