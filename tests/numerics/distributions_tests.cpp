// The distribution framework and the normal, gamma, chi-square and uniform
// distributions: values, argument errors, the generic quantile, and the order
// and count of uniform draws of each sampler.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/numerics/numerics_test_support.h"

namespace {

using Distributions = NumericsTest;

// A logistic distribution that counts and records its Cdf evaluations, to see
// which points the framework evaluates.
class tProbe_distribution final : public tContinuous_distribution {
public:
  tProbe_distribution() {
    ParameterCount = 0;
    SetParameters(0, 0, 0);
  }
  long double Density(long double x) const override {
    const long double e = std::exp(-x);
    return e / ((1 + e) * (1 + e));
  }
  long double Cdf(long double x) const override {
    // The point is recorded before the support check, so requests outside the support are counted
    // as well.
    evaluated.push_back(x);
    // Outside the support the answer is left to the base class.
    if (!InSupport(x)) return tDistribution::Cdf(x);
    return 1 / (1 + std::exp(-x));
  }
  long double Mean() const override { return 0; }
  long double Variance() const override {
    return std::numbers::pi_v<long double> * std::numbers::pi_v<long double> / 3;
  }
  // Mutable because Cdf is const, yet has to add to the record.
  mutable std::vector<long double> evaluated;
};

TEST_F(Distributions, QuantileAnswersTheEndsWithoutEvaluating) {
  tProbe_distribution d;
  // The ends of the support stand in for infinity: p = 0 and p = 1 give -MaxBound and MaxBound. A
  // p as small as 3e-12 is treated like 0, so no search is started for it.
  EXPECT_EQ(d.Quantile(0), -MaxBound);
  EXPECT_EQ(d.Quantile(3e-12L), -MaxBound);
  EXPECT_EQ(d.Quantile(1), MaxBound);
  EXPECT_TRUE(d.evaluated.empty());
  // The message ends with the bound that was broken: 0 for a p that is too small, 1 for one that
  // is too large.
  EXPECT_EQ(ArgumentErrorMessage([&] { d.Quantile(-0.1L); }), "0");
  EXPECT_EQ(ArgumentErrorMessage([&] { d.Quantile(1.5L); }), "1");
  // The logistic quantile is ln(p / (1 - p)), so p = 0.9 gives ln 9 = 2.197.
  EXPECT_NEAR(d.Quantile(0.9L), std::log(9.0L), 1e-11);
  EXPECT_NEAR(d.Quantile(1e-6L), -std::log(1e6L - 1), 1e-10);  // downward search
}

TEST_F(Distributions, IntervalProbability) {
  tProbe_distribution d;
  EXPECT_EQ(d.IntervalProbability(1, -1), 0);  // negative difference, clamped
  // By symmetry the probability is 2 * F(1) - 1 = 2 * 0.73106 - 1 = 0.46212.
  EXPECT_NEAR(d.IntervalProbability(-1, 1), 2 / (1 + std::exp(-1.0L)) - 1, 1e-18);
  // The record is emptied first, so that the comparison below sees just the points of the next
  // call.
  d.evaluated.clear();
  EXPECT_NEAR(d.IntervalProbability(0, MaxBound), 0.5L, 1e-18);
  EXPECT_EQ(d.evaluated, std::vector<long double>{0});  // upper end not evaluated
  d.evaluated.clear();
  // An end beyond -MaxBound counts as probability 0 without a Cdf call, just as the upper end
  // above counted as 1.
  EXPECT_NEAR(d.IntervalProbability(-1e12L, 0), 0.5L, 1e-18);
  EXPECT_EQ(d.evaluated, std::vector<long double>{0});
}

TEST_F(Distributions, QuantileInvertsTheCdf) {
  // scipy.stats ppf values, pasted.
  tNormal_distribution normal(0, 1);
  EXPECT_NEAR(normal.Quantile(0.975L), 1.959963984540054L, 1e-11);
  tGamma_distribution gamma(3.7L, 2);
  EXPECT_NEAR(gamma.Quantile(0.3L), 1.2531130718433359L, 1e-10);
  // The second parameter is the variance, so this normal has a standard deviation of 15.
  tNormal_distribution shifted(100, 225);
  tUniform_distribution uniform(-2, 6);
  tChi_square_distribution chi(7);
  for (long double p : {0.001L, 0.2L, 0.5L, 0.95L}) {
    for (const tDistribution* d :
         std::initializer_list<const tDistribution*>{&normal, &gamma, &shifted, &uniform, &chi}) {
      // Calling through the base pointer puts each distribution through the same round trip p -> x
      // -> p, whichever way it finds its quantile.
      const long double x = d->Quantile(p);
      EXPECT_NEAR(d->Cdf(x), p, 1e-11) << p;
    }
  }
}

TEST_F(Distributions, RejectedSetParametersLeavesTheBehaviourUnchanged) {
  tNormal_distribution d(0, 1);
  EXPECT_EQ(ArgumentErrorMessage([&] { d.SetParameters(5, 0, 0); }), "0");
  // After a rejected call the raw Parameters entry and the working fields disagree: the entry
  // holds 5 while Mu is still 0. Calculations go by the working fields, as the Cdf below shows.
  EXPECT_EQ(d.Parameters[1].Value, 5);  // stored before the check
  EXPECT_EQ(d.Mu, 0);
  EXPECT_EQ(d.Cdf(0), 0.5L);
  // The upper bound is exclusive: a variance equal to MaxBound is refused, and the message quotes
  // the bound.
  EXPECT_EQ(ArgumentErrorMessage([&] { d.SetParameters(5, MaxBound, 0); }), "2147483647");
  EXPECT_EQ(d.Sigma2, 1);
  // An accepted call returns true and replaces both fields, which moves the median to 5 and makes
  // the standard deviation sqrt(4) = 2.
  EXPECT_TRUE(d.SetParameters(5, 4, 0));
  EXPECT_EQ(d.Cdf(5), 0.5L);
  EXPECT_EQ(d.StandardDeviation(), 2);
}

TEST_F(Distributions, ConstructorArgumentErrors) {
  const struct {
    const char* what;
    // Building the distribution is wrapped in a function so that the constructor runs inside the
    // try block of the helper. For the uniform, the bound quoted is the second end, and equal ends
    // are refused too.
    std::function<void()> make;
    const char* message;
  } cases[] = {
      {"normal variance 0", [] { tNormal_distribution(0, 0); }, "0"},
      {"normal mean at MaxBound", [] { tNormal_distribution(MaxBound, 1); }, "2147483647"},
      {"gamma shape 0", [] { tGamma_distribution(0, 1); }, "0"},
      {"gamma rate -1", [] { tGamma_distribution(1, -1); }, "0"},
      {"chi-square 0", [] { tChi_square_distribution(0); }, "0"},
      {"uniform 2, 1", [] { tUniform_distribution(2, 1); }, "1"},
      {"uniform 1, 1", [] { tUniform_distribution(1, 1); }, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ArgumentErrorMessage(c.make), c.message) << c.what;
}

TEST_F(Distributions, NaNArgumentsRaiseInsteadOfHanging) {
  // Every ordered comparison with NaN is false, so a range check may let it pass and a search that
  // waits for convergence may never stop. These calls must raise instead.
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  tNormal_distribution normal(0, 1);
  tGamma_distribution gamma(0.5L, 1);
  tNon_central_t_distribution nct(5, 1);
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"normal Cdf", [&] { normal.Cdf(nan); }},
      {"normal Quantile", [&] { normal.Quantile(nan); }},
      {"gamma Cdf", [&] { gamma.Cdf(nan); }},
      {"non-central t Cdf", [&] { nct.Cdf(nan); }},
      {"non-central t Quantile", [&] { nct.Quantile(nan); }},
      {"FindNoncentrality", [&] { FindNoncentrality(9, nan, 0.5L); }},
  };
  for (const auto& c : cases) {
    // Pending faults are cleared before each call, so a case can't pass or fail because of a fault
    // left by the previous one.
    platform::ClearFloatingPointFaults();
    EXPECT_THROW(c.call(), platform::EInvalidOp) << c.what;
  }
  // Leaves no pending fault for the next test.
  platform::ClearFloatingPointFaults();
}

TEST_F(Distributions, Normal) {
  tNormal_distribution d(0, 1);
  EXPECT_EQ(d.Cdf(0), 0.5L);
  // scipy.stats.norm.cdf; the log-gamma series limits the agreement.
  EXPECT_NEAR(d.Cdf(1.96L), 0.9750021048517795L, 1e-11);
  EXPECT_NEAR(d.Cdf(-1.96L), 1 - 0.9750021048517795L, 1e-11);
  EXPECT_NEAR(d.Density(0), 1 / std::sqrt(2 * std::numbers::pi_v<long double>), 1e-18);
  // The true tail is far below 1e-300, so the tolerance only asks for a vanishing value.
  EXPECT_NEAR(d.Cdf(-40), 0, 1e-300);
  // The missing tail is much smaller than the spacing of long double near 1, so the result is
  // exactly 1.
  EXPECT_EQ(d.Cdf(40), 1);
  // This point is inside the support but too large for the calculation, which raises an error
  // without a bound, hence the empty string. The next check goes beyond -MaxBound and gets a plain
  // 0 instead.
  EXPECT_EQ(ArgumentErrorMessage([&] { d.Cdf(70000); }), "");
  EXPECT_EQ(d.Cdf(-3e9L), 0);  // outside the support
  tNormal_distribution wide(10, 4);
  // Standardizing 10 + 2 * 1.96 with mean 10 and sigma 2 gives 1.96 again, so both calls must
  // agree exactly.
  EXPECT_EQ(wide.Cdf(10 + 2 * 1.96L), d.Cdf(1.96L));
  EXPECT_EQ(wide.Mean(), 10);
  EXPECT_EQ(wide.Variance(), 4);
  EXPECT_EQ(wide.Sigma, 2);
  // sqrt(2 / e), about 0.858, bounds one coordinate of the ratio-of-uniforms method for normal
  // draws.
  EXPECT_NEAR(wide.RatioBound, std::sqrt(2 / std::exp(1.0L)), 1e-18);
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Values around v: v itself and its neighbours up to four steps each way.
void AddNeighbours(std::vector<long double>& x, long double v) {
  long double down = v, up = v;
  x.push_back(v);
  for (int i = 0; i < 4; ++i) {
    down = std::nextafter(down, -std::numeric_limits<long double>::infinity());
    up = std::nextafter(up, std::numeric_limits<long double>::infinity());
    x.push_back(down);
    x.push_back(up);
  }
}

// CdfBlock gives Cdf's bits, in blocks of 64 and alone, over both branches
// of the incomplete gamma (z * z / 2 below and above 1.5, z = +-sqrt(3) the
// boundary), where its series gives 0 (z * z / 2 below the tolerance, z near
// +-sqrt(1e-11)), zeros, denormals, the tail where the result is 0 or 1 and
// the largest |z| within the incomplete gamma's bound; for the standard
// normal and for a shifted and scaled one.
TEST_F(Distributions, NormalCdfBlockHasTheBitsOfCdf) {
  std::vector<long double> x = {0.0L, -0.0L, 1e-4940L, -1e-4940L, 1e-300L, -1e-20L, 40, -40, 100,
                                -1000, 65535, -65535};
  for (long double v : {std::sqrt(3.0L), std::sqrt(1e-11L), 0.5L, 38.5L}) {
    AddNeighbours(x, v);
    AddNeighbours(x, -v);
  }
  std::mt19937_64 rng(20261231);
  std::uniform_real_distribution<double> wide(-12, 12);
  std::normal_distribution<double> effect(-1.5, 1.2);
  for (int i = 0; i < 20000; ++i) {
    x.push_back(wide(rng));
    x.push_back(effect(rng));
  }
  const tNormal_distribution standard(0, 1);
  const tNormal_distribution shifted(100, 225);
  std::vector<long double> shiftedX;
  for (long double v : x) shiftedX.push_back(100 + 15 * v);
  const struct {
    const char* name;
    const tNormal_distribution& d;
    const std::vector<long double>& x;
  } cases[] = {{"standard", standard, x}, {"shifted", shifted, shiftedX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int size = static_cast<int>(c.x.size());
    std::vector<long double> block(c.x.size()), alone(c.x.size()), plain(c.x.size());
    for (int b = 0; b < size; b += 64)
      ASSERT_TRUE(c.d.CdfBlock(&c.x[b], &block[b], std::min(64, size - b))) << b;
    for (int i = 0; i < size; ++i) {
      ASSERT_TRUE(c.d.CdfBlock(&c.x[i], &alone[i], 1)) << static_cast<double>(c.x[i]);
      plain[i] = c.d.Cdf(c.x[i]);
    }
    int differ = 0;
    for (int i = 0; i < size; ++i)
      if (!SameBits(block[i], plain[i]) || !SameBits(alone[i], plain[i])) ++differ;
    EXPECT_EQ(differ, 0);
  }
  // Both branches and both results of the tail were taken.
  EXPECT_EQ(standard.Cdf(100), 1);
  EXPECT_EQ(standard.Cdf(-1000), 0);
}

// Where Cdf raises (a NaN, an overflowing z * z / 2, an argument beyond the
// incomplete gamma's bound) or leaves the support, or where a fault is
// pending in either unit's flags, CdfBlock answers false, wherever in the
// block the value stands.
TEST_F(Distributions, NormalCdfBlockFailsWhereCdfIsNotPlain) {
  const tNormal_distribution standard(0, 1);
  const tNormal_distribution narrow(0, 1e-4900L);  // z = x / 1e-2450
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const struct {
    const char* what;
    const tNormal_distribution& d;
    long double x;
    bool cdfThrows;
  } values[] = {{"NaN", standard, nan, true},
                {"+inf", standard, inf, false},
                {"-inf", standard, -inf, false},
                {"outside the support", standard, -3e9L, false},
                {"beyond the bound", standard, 70000, true},
                {"beyond the bound, negative", standard, -65536, true},
                {"z * z / 2 overflows", narrow, 1, true}};
  for (const auto& c : values) {
    SCOPED_TRACE(c.what);
    bool threw = false;
    try {
      c.d.Cdf(c.x);
    } catch (...) {
      threw = true;
    }
    platform::ClearFloatingPointFaults();
    EXPECT_EQ(threw, c.cdfThrows);
    for (const int at : {0, 31, 63}) {
      long double x[64], out[64];
      for (int i = 0; i < 64; ++i) x[i] = c.d.Sigma * (-2 + i / 16.0L);
      x[at] = c.x;
      EXPECT_FALSE(c.d.CdfBlock(x, out, 64)) << at;
      platform::ClearFloatingPointFaults();
    }
  }
  // Flags pending before the block: the x87 unit's (read inside the
  // continued fraction and at the end) and the SSE unit's (at the end).
  volatile long double extendedZero = 0;
  volatile double doubleZero = 0, doubleHuge = 1e308;
  const struct {
    const char* what;
    std::function<void()> raise;
  } flags[] = {{"x87 invalid", [&] { extendedZero = extendedZero / extendedZero; }},
               {"SSE division by zero", [&] { doubleZero = 1 / doubleZero; }},
               {"SSE overflow", [&] { doubleHuge = doubleHuge * doubleHuge; }}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.what);
    // The series, and the continued fraction (19 steps, so the x87 flag
    // ends it at the sixteenth).
    for (const long double z : {-0.5L, -2.5L}) {
      long double out[1];
      extendedZero = 0;
      doubleZero = 0;
      doubleHuge = 1e308;
      f.raise();
      ASSERT_TRUE(platform::FloatingPointFaultPending());
      EXPECT_FALSE(standard.CdfBlock(&z, out, 1)) << static_cast<double>(z);
      platform::ClearFloatingPointFaults();
    }
  }
}

TEST_F(Distributions, Gamma) {
  // Shape 1 is the exponential distribution, so closed forms are at hand: density 2 at zero, mean
  // 1/2 and variance 1/4 for rate 2.
  tGamma_distribution exp2(1, 2);
  EXPECT_EQ(exp2.Density(0), 2);
  for (long double x : {0.1L, 1.0L, 3.0L})
    EXPECT_NEAR(exp2.Cdf(x), 1 - std::exp(-2 * x), 1e-11) << x;
  EXPECT_NEAR(exp2.Mean(), 0.5L, 1e-18);
  EXPECT_NEAR(exp2.Variance(), 0.25L, 1e-18);

  tGamma_distribution half(0.5L, 1);
  // Below shape 1 the density grows without limit towards 0, so 0 is left out of the support and
  // the density there is given as 0.
  EXPECT_FALSE(half.InSupport(0));
  EXPECT_TRUE(half.InSupport(1e-30L));
  EXPECT_EQ(half.Density(0), 0);
  EXPECT_EQ(half.Cdf(0), 0);
  EXPECT_EQ(half.Cdf(-1), 0);

  tGamma_distribution g(3.7L, 1);
  EXPECT_NEAR(g.Cdf(2.1L), 0.2077099796776411L, 2e-11);  // scipy.special.gammainc
  EXPECT_EQ(g.SupportLow, 0);
}

TEST_F(Distributions, GammaAboveShape500UsesTheCubeRootApproximation) {
  tGamma_distribution g(600, 1);
  // At x = shape the cube-root formula reduces to z = sqrt(1 / (9 * 600)) = 0.0136, whose normal
  // probability is 0.5054.
  EXPECT_NEAR(g.Cdf(600), 0.5054L, 1e-4);
  EXPECT_LT(g.Cdf(500), 1e-4);
  EXPECT_GT(g.Cdf(700), 0.9999L);
  long double previous = 0;
  // The range reaches about six standard deviations (sqrt(600) = 24.5) to each side, and the Cdf
  // must rise strictly at each step.
  for (long double x = 450; x <= 750; x += 10) {
    const long double c = g.Cdf(x);
    EXPECT_GT(c, previous) << x;
    previous = c;
  }
}

TEST_F(Distributions, ChiSquareAndUniform) {
  // Chi-square with v degrees of freedom is a gamma with shape v / 2 and rate 1/2, so the mean is
  // v and the variance 2v.
  tChi_square_distribution chi(5);
  EXPECT_EQ(chi.DF, 5);
  EXPECT_EQ(chi.Shape, 2.5L);
  EXPECT_EQ(chi.Rate, 0.5L);
  EXPECT_EQ(chi.Mean(), 5);
  EXPECT_EQ(chi.Variance(), 10);
  chi.SetParameters(2, 99, 99);  // p2 and p3 ignored
  EXPECT_EQ(chi.DF, 2);
  EXPECT_EQ(chi.Rate, 0.5L);

  tUniform_distribution u(0, 1);
  EXPECT_EQ(u.Cdf(-1), 0);
  EXPECT_EQ(u.Cdf(2), 1);
  EXPECT_EQ(u.Cdf(0.25L), 0.25L);
  EXPECT_EQ(u.Density(0.5L), 1);
  EXPECT_EQ(u.Density(1.5L), 0);
  EXPECT_EQ(u.Mean(), 0.5L);
  EXPECT_NEAR(u.Variance(), 1.0L / 12, 1e-18);
  // The bounds follow the ends, so a later call may move past the old ones.
  u.SetParameters(5, 9, 0);
  EXPECT_EQ(u.SupportLow, 5);
  EXPECT_EQ(u.SupportHigh, 9);
  // (6 - 5) / (9 - 5) = 0.25. With the old upper end of 1 still in force, 6 would have counted as
  // past the support.
  EXPECT_EQ(u.Cdf(6), 0.25L);
}

// Draws of each sampler from the start-up state, as an independent
// reimplementation of the samplers (Python, in double) gives them.
struct StreamCase {
  const char* what;
  std::function<long double()> draw;
  // The values are in draw order, so an extra or missing uniform shifts all later ones and shows
  // up as a mismatch.
  std::vector<long double> expected;
};

TEST_F(Distributions, SamplersGiveTheStreamOfTheirDrawOrder) {
  tNormal_distribution normal(0, 1);
  tGamma_distribution gamma(2.5L, 2);
  tGamma_distribution small(0.3L, 1.5L);
  // Chi-square 5 has the shape of the gamma 2.5 above with a rate of 0.5 instead of 2, so its
  // expected draws are four times as large: 0.43474 * 4 = 1.73895.
  tChi_square_distribution chi(5);
  const StreamCase cases[] = {
      {"normal",
       [&] { return normal.RandomValue(); },
       {-1.06743403125374L, -1.14791773991681L, -1.0376897801037L, -1.5909945313132L,
        -0.419486639904472L}},
      {"gamma 2.5, rate 2",
       [&] { return gamma.RandomValue(); },
       {0.434738252333696L, 0.542925407684697L, 0.57341519319906L, 0.207332468030014L,
        0.794722853252741L}},
      {"gamma 0.3, rate 1.5",
       [&] { return small.RandomValue(); },
       {0.108152662396724L, 0.000713066305937872L, 0.0337148452791803L, 0.0439699561570062L,
        0.0449664855842535L}},
      {"chi-square 5",
       [&] { return chi.RandomValue(); },
       {1.73895300933478L, 2.17170163073879L, 2.29366077279624L, 0.829329872120058L,
        3.17889141301096L}},
  };
  for (const StreamCase& c : cases) {
    // Every sampler starts from the same state, so the expected values don't depend on the order
    // of the cases.
    ResetGenerator();
    // The tolerance is relative because the draws go down to about 0.0007.
    for (long double e : c.expected) EXPECT_NEAR(c.draw(), e, 1e-12 * std::fabs(e)) << c.what;
  }
}

struct DrawCountCase {
  const char* what;
  std::function<void()> draw;
  int per_attempt;  // uniforms per attempt; 1 means exactly one per draw
};

TEST_F(Distributions, EachDrawUsesAWholeNumberOfAttempts) {
  tNormal_distribution normal(0, 1);
  tGamma_distribution big(7.5L, 3);
  tGamma_distribution one(1, 2);
  tGamma_distribution small(0.4L, 1);
  tChi_square_distribution chi1(1), chi2(2), chi9(9);
  tUniform_distribution uniform(-1, 3);
  const DrawCountCase cases[] = {
      {"normal", [&] { normal.RandomValue(); }, 2},
      {"gamma 7.5", [&] { big.RandomValue(); }, 2},
      {"gamma 1", [&] { one.RandomValue(); }, 1},
      {"gamma 0.4", [&] { small.RandomValue(); }, 2},
      {"chi-square 1", [&] { chi1.RandomValue(); }, 2},
      {"chi-square 2", [&] { chi2.RandomValue(); }, 1},
      {"chi-square 9", [&] { chi9.RandomValue(); }, 2},
      {"uniform", [&] { uniform.RandomValue(); }, 1},
  };
  for (const DrawCountCase& c : cases) {
    ResetGenerator();
    // A single draw would seldom show a rejected attempt; 300 in a row make it likely that the
    // longer counts occur too.
    for (int i = 0; i < 300; ++i) {
      const int used = UniformsUsed(c.draw);
      // Shape 1 and chi-square 2 are exponential and need a single uniform, as does the uniform
      // itself. The others reject in pairs, so the count must be even and at least 2.
      if (c.per_attempt == 1)
        ASSERT_EQ(used, 1) << c.what;
      else
        ASSERT_TRUE(used >= 2 && used % 2 == 0) << c.what << " used " << used;
    }
  }
}

TEST_F(Distributions, SingleUniformSamplersReturnTheirTransform) {
  tGamma_distribution one(1, 2);
  tChi_square_distribution chi2(2);
  tUniform_distribution unit(0, 1);
  tUniform_distribution wide(-1, 3);
  ResetGenerator();
  for (int i = 0; i < 50; ++i) {
    // The state is saved, one uniform is read ahead, and the state is put back before each
    // sampler, so each one consumes this same u.
    const std::int32_t s1 = RandomState1, s2 = RandomState2;
    const long double u = UniformRandom();
    SetGeneratorState(s1, s2);
    // Inverse transform of the exponential, -ln(u) / rate: u = 0.5 gives 0.3466 for rate 2 and
    // 1.3863 for rate 0.5.
    EXPECT_EQ(one.RandomValue(), -std::log(u) / 2);
    SetGeneratorState(s1, s2);
    EXPECT_EQ(chi2.RandomValue(), -std::log(u) / 0.5L);
    SetGeneratorState(s1, s2);
    EXPECT_EQ(unit.RandomValue(), u);
    SetGeneratorState(s1, s2);
    // The unit draw is stretched over the width of 4: u = 0.25 gives 0.
    EXPECT_EQ(wide.RandomValue(), -1 + u * 4);
  }
}

TEST_F(Distributions, ThousandNormalDrawsRepeatFromTheSameState) {
  tNormal_distribution d(0, 1);
  std::vector<long double> first, second;
  int used = 0;
  SetGeneratorState(12345, 67890);
  // The count is taken on the first pass only; the second pass just has to repeat the values
  // exactly.
  for (int i = 0; i < 1000; ++i) used += UniformsUsed([&] { first.push_back(d.RandomValue()); });
  SetGeneratorState(12345, 67890);
  for (int i = 0; i < 1000; ++i) second.push_back(d.RandomValue());
  EXPECT_EQ(first, second);
  // Each of the 1000 draws needs at least one attempt of two uniforms, hence the floor of 2000.
  EXPECT_GE(used, 2000);
  EXPECT_EQ(used % 2, 0);
  // At that acceptance rate about 2000 / 0.73 = 2740 uniforms are expected, so the limit of 3000
  // leaves room for chance but not for a much poorer sampler.
  EXPECT_LT(used, 2000 * 1.5);  // about 73% of the attempts are accepted
}

}  // namespace
