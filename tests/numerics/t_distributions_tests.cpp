// Student t and non-central t distributions.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/numerics/numerics_test_support.h"

namespace {

using TDistributions = NumericsTest;

TEST_F(TDistributions, StudentTValues) {
  tT_distribution t1(1);
  EXPECT_NEAR(t1.Cdf(1), 0.75L, 1e-10);
  EXPECT_NEAR(t1.Cdf(-1), 0.25L, 1e-10);
  EXPECT_EQ(tT_distribution(5).Cdf(0), 0.5L);
  tT_distribution t2000(2000);
  EXPECT_NEAR(t2000.Cdf(1.96L), 0.9750L, 1e-4);
  EXPECT_EQ(t2000.Cdf(1.96L), tNormal_distribution(0, 1).Cdf(1.96L));  // normal branch
  // scipy.stats.t cdf and pdf, pasted.
  const struct {
    long double v, x, cdf, pdf;
  } reference[] = {{7.5L, -1.3L, 0.11606338940780428L, 0.16270280955398916L},
                   {0.5L, 2.0L, 0.7772425549084344L, 0.05189922824737263L},
                   {30, 2.5L, 0.9909421754659666L, 0.02105701922062161L},
                   {5, 0, 0.5L, 0.37960668982249446L}};
  for (const auto& r : reference) {
    tT_distribution d(r.v);
    EXPECT_NEAR(d.Cdf(r.x), r.cdf, 1e-11) << r.v;
    EXPECT_NEAR(d.Density(r.x), r.pdf, 1e-11) << r.v;
  }
}

TEST_F(TDistributions, StudentTMomentsAndErrors) {
  EXPECT_EQ(ArgumentErrorMessage([] { tT_distribution(2).Variance(); }), "");
  EXPECT_EQ(ArgumentErrorMessage([] { tT_distribution(2).StandardDeviation(); }), "");
  EXPECT_EQ(ArgumentErrorMessage([] { tT_distribution(1).Mean(); }), "");
  EXPECT_EQ(ArgumentErrorMessage([] { tT_distribution(0); }), "0");
  EXPECT_EQ(ArgumentErrorMessage([] { tT_distribution(-3); }), "0");
  EXPECT_EQ(ArgumentErrorMessage([] { tNon_central_t_distribution(0, 1); }), "0");
  EXPECT_EQ(ArgumentErrorMessage([] { tNon_central_t_distribution(5, -MaxBound); }), "-2147483647");
  tT_distribution t3(3);
  EXPECT_EQ(t3.Mean(), 0);
  EXPECT_EQ(t3.Variance(), 3);
  EXPECT_FALSE(tT_distribution(1).HasMean());
  EXPECT_TRUE(tT_distribution(1.5L).HasMean());
  EXPECT_FALSE(tT_distribution(1.5L).HasVariance());
}

TEST_F(TDistributions, VBoundStaysFiniteForLargeDegreesOfFreedom) {
  EXPECT_EQ(tT_distribution(1).VBound, 1);
  // |x| sqrt(f(x)) is largest at x^2 = 2v/(v-1); its value is the bound.
  for (long double v : {2.5L, 10.0L, 4000.0L}) {
    const long double x2 = 2 * v / (v - 1);
    const long double expected = std::sqrt(x2) * std::pow(1 + x2 / v, -(v + 1) / 4);
    EXPECT_NEAR(tT_distribution(v).VBound, expected, 1e-13) << v;
  }
  // Above several thousand the powers alone would overflow; the bound tends
  // to the normal's sqrt(2/e).
  for (long double v : {6000.0L, 1e5L, 1e8L}) {
    tT_distribution d(v);
    EXPECT_NEAR(d.VBound, std::sqrt(2 / std::exp(1.0L)), 2 / v) << v;
    ResetGenerator();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(std::isfinite(d.RandomValue()));
  }
}

TEST_F(TDistributions, SamplersGiveTheStreamOfTheirDrawOrder) {
  // An independent reimplementation of the samplers (Python, double), pasted.
  const struct {
    long double v;
    std::vector<long double> expected;
  } cases[] = {
      {5,
       {-1.07104175784022L, -1.15179748632561L, -1.04119697670657L, -1.59637179407746L,
        -0.420904425977566L}},
      {3,
       {-1.07771497977222L, -4.22830476618112L, -1.15897386408185L, -1.04768424804742L,
        -1.60631813201422L}},
      {1,
       {-14.8391028161897L, 0.734897191945187L, 1.86319847593448L, 2.37161389902927L,
        3.76016108593169L}},
      {0.7L,
       {-11.5710422449767L, -2.12710119666151L, -13.7776742831658L, -1.90449380443765L,
        -1.36375015252356L}},
  };
  for (const auto& c : cases) {
    tT_distribution d(c.v);
    ResetGenerator();
    for (long double e : c.expected) EXPECT_NEAR(d.RandomValue(), e, 1e-11 * std::fabs(e)) << c.v;
  }
}

TEST_F(TDistributions, DrawsUseTwoUniformsPerAttempt) {
  for (long double v : {1.0L, 3.0L, 4.5L, 12.0L}) {
    tT_distribution d(v);
    ResetGenerator();
    for (int i = 0; i < 300; ++i) {
      const int used = UniformsUsed([&] { d.RandomValue(); });
      ASSERT_TRUE(used >= 2 && used % 2 == 0) << v << " used " << used;
    }
  }
}

TEST_F(TDistributions, NonCentralWithZeroDeltaIsTheCentralT) {
  tNon_central_t_distribution nc(5, 0);
  tT_distribution t(5);
  for (long double x : {-3.0L, -0.5L, 0.0L, 1.0L, 7.0L}) {
    EXPECT_EQ(nc.Cdf(x), t.Cdf(x)) << x;
    EXPECT_EQ(nc.Density(x), t.Density(x)) << x;
  }
}

TEST_F(TDistributions, NonCentralValues) {
  // scipy.stats.nct cdf and pdf, pasted in full (tests/reference/t_distributions.py).
  const struct {
    long double v, delta, x, cdf, pdf;
  } cases[] = {
      {5, 1, 1, 0.4809261412421052L, 0.3623248392337186L},
      {5, 1, -1, 0.030807353260750237L, 0.053060120254577035L},
      {5, -1, 1, 0.9691926467392498L, 0.053060120254577035L},
      {5, 2, 0, 0.02275013194817922L, 0.0513741788856402L},
      {19, 10, 12, 0.7995193244340533L, 0.11517318210147809L},
      {9, -3, -2.5L, 0.6898828911750403L, 0.3113693245959839L},
      {30, 4, 5, 0.7896094247891845L, 0.22820849443144017L},
  };
  for (const auto& c : cases) {
    tNon_central_t_distribution d(c.v, c.delta);
    EXPECT_NEAR(d.Cdf(c.x), c.cdf, 1e-10) << c.v << " " << c.delta << " " << c.x;
    EXPECT_NEAR(d.Density(c.x), c.pdf, 1e-10) << c.v << " " << c.delta << " " << c.x;
  }
  EXPECT_EQ(tNon_central_t_distribution(5, -1).Density(1),
            tNon_central_t_distribution(5, 1).Density(-1));
  EXPECT_EQ(tNon_central_t_distribution(5, 3).Cdf(-3e9L), 0);
  EXPECT_EQ(tNon_central_t_distribution(5, 3).Density(3e9L), 0);
}

TEST_F(TDistributions, NonCentralAtTheDegreesOfFreedomOfLargeNormativeSamples) {
  // N = 10,000, 100,000 and 1,000,000 controls, the case three SDs below
  // their mean: v = N - 1, delta = -3 sqrt(N). The gamma ratios of the beta
  // terms at the Poisson mode overflow there although the terms do not. From
  // tests/reference/noncentral_t_large_df.py: the cdf is scipy.stats.nct.cdf,
  // the density an mpmath integral (scipy's nct.pdf gives nan at these v).
  const struct {
    long double v, delta, x, cdf, pdf;
  } cases[] = {
      {9999.0L, -300.0L, -300.0L, 0.5016238788131306L, 0.17009967055183342L},
      {9999.0L, -300.0L, -298.0L, 0.8053446081745113L, 0.1185450538056906L},
      {99999.0L, -948.6832980505139L, -948.6832980505139L, 0.5005134854747051L,
       0.17010857103059873L},
      {99999.0L, -948.6832980505139L, -946.6832980505139L, 0.8038235355851331L,
       0.11834461668379433L},
      {999999.0L, -3000.0L, -3000.0L, 0.5001623774128825L, 0.170109461042451L},
      {999999.0L, -3000.0L, -2998.0L, 0.803339827804092L, 0.11828043817818484L},
  };
  for (const auto& c : cases) {
    tNon_central_t_distribution d(c.v, c.delta);
    EXPECT_NEAR(d.Cdf(c.x), c.cdf, 1e-11) << c.v << " " << c.x;
    // The density's sum stops at a term below the tolerance, which leaves a
    // tail of a few 1e-9 when the Poisson weights spread over thousands of
    // terms; it only steers the quantile's Newton steps.
    EXPECT_NEAR(d.Density(c.x), c.pdf, 1e-8) << c.v << " " << c.x;
    // The same values with the sign of x and delta turned.
    tNon_central_t_distribution mirrored(c.v, -c.delta);
    EXPECT_NEAR(mirrored.Cdf(-c.x), 1 - c.cdf, 1e-11) << c.v << " " << c.x;
  }
}

TEST_F(TDistributions, NonCentralFarTailAtLargeDegreesOfFreedomEnds) {
  // 300 SDs below the mean with a million degrees of freedom: the Poisson
  // mass left over the summed weights stays above zero by its rounding, so
  // the forward sum used to run on until its index overflowed. The interval
  // search meets such points while it brackets the non-centrality.
  const long double v = 999999;
  for (const long double d : {5000.0L, 10000.0L}) {
    const long double x = -(d + 300 * std::sqrt(1 + d * d / (2 * v)));
    EXPECT_NEAR(tNon_central_t_distribution(v, -d).Cdf(x), 0, 1e-10) << d;
    EXPECT_NEAR(tNon_central_t_distribution(v, d).Cdf(-x), 1, 1e-10) << d;
  }
}

TEST_F(TDistributions, NonCentralMomentsQuantileAndReparameterisation) {
  tNon_central_t_distribution d(19, 10);
  EXPECT_NEAR(d.Mean(), 10.41763949053803L, 1e-10);     // scipy.stats.nct.mean
  EXPECT_NEAR(d.Variance(), 4.355140386359011L, 1e-9);  // scipy.stats.nct.var
  EXPECT_NEAR(d.Quantile(d.Cdf(12)), 12, 1e-9);
  // A live object takes new parameters completely, its owned t included.
  d.SetParameters(9, -3, 0);
  EXPECT_EQ(d.OwnedT.DF, 9);
  EXPECT_NEAR(d.Quantile(0.25L), -4.0468753656274545L, 1e-9);  // scipy.stats.nct.ppf
  // Drawing inverts the quantile at one uniform number.
  ResetGenerator();
  const std::int32_t s1 = RandomState1, s2 = RandomState2;
  const long double u = UniformRandom();
  SetGeneratorState(s1, s2);
  EXPECT_EQ(d.RandomValue(), d.Quantile(u));
}

TEST_F(TDistributions, QuantileOfAHeavyTailStopsAtTheSupport) {
  // The 0.99999 point of t with half a degree of freedom lies beyond the
  // support; the search ends there instead of running on.
  tT_distribution d(0.5L);
  const long double x = d.Quantile(0.99999L);
  EXPECT_GT(x, 1e8L);
  EXPECT_LE(x, MaxBound);
}

}  // namespace
