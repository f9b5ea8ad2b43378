// Student t and non-central t distributions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/distrib.h"
#include "numerics/numeric_faults.h"

using numerics_detail::LogGammaUnchecked;
using numerics_detail::LoopGuard;
using numerics_detail::RealPowerUnchecked;
using numerics_detail::RoundToInteger;

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
}

// ---------------------------------------------------------------------------
// tT_distribution

tT_distribution::tT_distribution(long double df) : OwnedNormal(0, 1), OwnedGamma(df / 2, 1) {
  ParameterCount = 1;
  Parameters[1].LowerBound = 0;
  Parameters[1].UpperBound = MaxBound;
  SetParameters(df, 0, 0);
}

bool tT_distribution::SetParameters(long double p1, long double p2, long double p3) {
  tDistribution::SetParameters(p1, p2, p3);
  const long double v = p1;
  DF = v;
  LogDensityConst =
      LogGammaUnchecked((v + 1) / 2) - LogGammaUnchecked(v / 2) - std::log(v * Pi) / 2;
  if (v >= 1) {
    // sqrt(2v) (v-1)^((v-1)/4) / (v+1)^((v+1)/4). The two powers overflow for
    // several thousand degrees of freedom although their ratio does not, so
    // there the ratio is taken through logarithms.
    if ((v + 1) / 4 * std::log(v + 1) < 11000)
      VBound = std::sqrt(2 * v) * RealPowerUnchecked(v - 1, (v - 1) / 4) /
               RealPowerUnchecked(v + 1, (v + 1) / 4);
    else
      VBound = std::sqrt(2 * v) *
               std::exp((v - 1) / 4 * std::log(v - 1) - (v + 1) / 4 * std::log(v + 1));
  } else {
    OwnedGamma.SetParameters(v / 2, 1, 0);
  }
  RatioExponent_ = -4 / (v + 1);
  platform::CheckFloatingPointFaults();
  return true;
}

long double tT_distribution::Density(long double x) const {
  if (!InSupport(x)) return numerics_detail::DensityOutsideSupport(x);
  return std::exp(LogDensityConst + ((DF + 1) / 2) * std::log(DF / (x * x + DF)));
}

long double tT_distribution::Cdf(long double x) const {
  if (!InSupport(x)) return tDistribution::Cdf(x);
  if (DF > 1000) {
    const long double g = IncompleteGammaP(x * x / 2, 0.5L);
    return x > 0 ? (1 + g) / 2 : (1 - g) / 2;
  }
  const long double w = DF / (DF + x * x);
  const long double ib = IncompleteBeta(w, DF / 2, 0.5L);
  return x >= 0 ? 1 - ib / 2 : ib / 2;
}

bool tT_distribution::HasMean() const { return DF > 1; }

bool tT_distribution::HasVariance() const { return DF > 2; }

long double tT_distribution::Mean() const {
  CheckArgument(!HasMean(), ArgMeanUndefined);
  return 0;
}

long double tT_distribution::Variance() const {
  CheckArgument(!HasVariance(), ArgVarianceUndefined);
  return DF / (DF - 2);
}

long double tT_distribution::RandomValue() const {
  tGlobalRandom random;
  return RandomValue(random);
}

template <class Generator>
long double tT_distribution::RandomValue(Generator& Random) const {
  LoopGuard guard;
  const long double v = DF;
  if (v == 1 || v == 3) {
    // Polar method; u is drawn before w.
    long double u, w;
    for (;;) {
      u = 2 * Random.Next() - 1;
      w = 2 * Random.Next() - 1;
      if (u * u + w * w <= 1) break;
      guard.Step(u);
    }
    if (v == 1) return w / u;
    return std::sqrt(3.0L) * w / (1 + u);
  }
  if (v > 1) {
    // Ratio of uniforms, two uniform numbers per attempt.
    for (;;) {
      const long double u = Random.Next();
      const long double w = (2 * Random.Next() - 1) * VBound;
      const long double x = w / u;
      if (x * x <= v * (RealPowerUnchecked(u, RatioExponent_) - 1)) return x;
      guard.Step(x);
    }
  }
  // v < 1: a normal over the root of a chi-square on v degrees of freedom.
  const long double z = OwnedNormal.RandomValue(Random);
  const long double g = OwnedGamma.RandomValue(Random);
  return z * std::sqrt(v / (2 * g));
}

template long double tT_distribution::RandomValue(tGlobalRandom&) const;
template long double tT_distribution::RandomValue(tRandomStream&) const;

// ---------------------------------------------------------------------------
// tNon_central_t_distribution

tNon_central_t_distribution::tNon_central_t_distribution(long double df, long double delta)
    : OwnedT(df) {
  ParameterCount = 2;
  Parameters[1].LowerBound = 0;
  Parameters[1].UpperBound = MaxBound;
  Parameters[2].LowerBound = -MaxBound;
  Parameters[2].UpperBound = MaxBound;
  SetParameters(df, delta, 0);
}

bool tNon_central_t_distribution::SetParameters(long double p1, long double p2, long double p3) {
  tDistribution::SetParameters(p1, p2, p3);
  DF = p1;
  Delta = p2;
  OwnedT.SetParameters(p1, 0, 0);
  return true;
}

bool tNon_central_t_distribution::HasMean() const { return DF > 1; }

bool tNon_central_t_distribution::HasVariance() const { return DF > 2; }

long double tNon_central_t_distribution::Mean() const {
  return numerics_detail::CheckedResult(
      Delta * std::sqrt(DF / 2) *
      std::exp(LogGammaUnchecked((DF - 1) / 2) - LogGammaUnchecked(DF / 2)));
}

long double tNon_central_t_distribution::Variance() const {
  const long double mean = Mean();
  return numerics_detail::CheckedResult((1 + Delta * Delta) * DF / (DF - 2) - mean * mean);
}

namespace {

// The largest argument whose exponential is finite in extended precision.
constexpr long double MaxExpArgument = 11356.5L;

// exp(logFactor) * y^a * (1 - y)^b: a beta term, the gamma ratio given by its
// logarithm. Where the factor exp(logFactor) alone would overflow although
// the term does not (many degrees of freedom with a large non-centrality),
// the term is one exponential of the summed logarithms.
long double BetaTerm(long double logFactor, long double y, long double a, long double b) {
  if (logFactor < MaxExpArgument)
    return std::exp(logFactor) * RealPowerUnchecked(y, a) * RealPowerUnchecked(1 - y, b);
  if (y == 0 || 1 - y == 0) return 0;  // a zero power (a, b > 0 at that size)
  return std::exp(logFactor + a * std::log(y) + b * std::log(1 - y));
}

// Lowest Poisson index summed (eight standard deviations below the mode, at
// least 0) and the starting index (the mode, halves to even).
void PoissonRange(long double lambda, std::int32_t& lo, std::int32_t& k) {
  lo = std::max<std::int32_t>(0, FloorToInteger(lambda - 8 * std::sqrt(lambda)));
  k = std::max<std::int32_t>(RoundToInteger(lambda), lo);
}

}  // namespace

long double tNon_central_t_distribution::Cdf(long double x) const {
  LoopGuard guard;
  if (NearlyEqual(Delta, 0)) return OwnedT.Cdf(x);
  if (!InSupport(x)) return tDistribution::Cdf(x);

  const long double v = DF;
  long double d = Delta;
  const bool reflected = Delta < 0;
  if (reflected) {
    x = -x;
    d = -Delta;
  }
  const long double lambda = d * d / 2;
  std::int32_t lo, k;
  PoissonRange(lambda, lo, k);
  const long double h = v / 2;
  const long double y = x * x / (x * x + v);
  const long double s = x < 0 ? -1 : 1;
  const long double lnLambda = std::log(lambda);

  // Weights, beta terms and the steps between neighbouring beta terms at k.
  const long double p = 0.5L * std::exp(k * lnLambda - lambda - LogGammaUnchecked(k + 1.0L));
  const long double q = (d / 2) * std::exp(k * lnLambda - lambda - 0.5L * std::log(2.0L) -
                                           LogGammaUnchecked(k + 1.5L));
  const long double ia = IncompleteBeta(y, k + 0.5L, h);
  const long double ib = IncompleteBeta(y, k + 1.0L, h);
  const long double logGa =
      LogGammaUnchecked(k + 0.5L + h) - LogGammaUnchecked(k + 1.5L) - LogGammaUnchecked(h);
  const long double logGb =
      LogGammaUnchecked(k + 1.0L + h) - LogGammaUnchecked(k + 2.0L) - LogGammaUnchecked(h);
  const long double ga = BetaTerm(logGa, y, k + 0.5L, h);
  const long double gb = BetaTerm(logGb, y, k + 1.0L, h);
  // The beta terms through logarithms: many degrees of freedom with a large
  // non-centrality, where the sums below run over millions of terms.
  const bool logTerms = logGa >= MaxExpArgument || logGb >= MaxExpArgument;
  long double rem = 0.5L - p;
  long double F = (1 - IncompleteGammaP(d * d / 2, 0.5L)) / 2 + s * p * ia + q * ib;

  // Backward: every term down to lo.
  long double P = p, Q = q, IA = ia, IB = ib, GA = ga, GB = gb;
  for (std::int32_t j = k - 1; j >= lo; --j) {
    P = P * (j + 1) / lambda;
    Q = Q * (j + 1.5L) / lambda;
    rem = rem - P;
    if (y > 0) {
      GA = GA * (j + 1.5L) / ((j + 0.5L + h) * y);
      GB = GB * (j + 2) / ((j + 1 + h) * y);
    }
    IA = IA + GA;
    IB = IB + GB;
    F = F + s * P * IA + Q * IB;
  }

  // Forward, until the Poisson mass left times the beta term is negligible.
  P = p;
  Q = q;
  IA = ia;
  IB = ib;
  GA = ga;
  GB = gb;
  for (std::int32_t j = k + 1;; ++j) {
    P = P * lambda / j;
    Q = Q * lambda / (j + 0.5L);
    rem = rem - P;
    IA = IA - GA;
    IB = IB - GB;
    F = F + s * P * IA + Q * IB;
    GA = GA * y * (j - 0.5L + h) / (j + 0.5L);
    GB = GB * y * (j + h) / (j + 1);
    const long double left = 2 * rem * (IA - GA);
    guard.Step(left);
    if (left < Tolerance) break;
    // rem is the Poisson mass less the weights summed, and each weight is
    // exact only to some units of the last place of k ln(lambda): with
    // millions of terms rem can stay above zero and the test above never
    // holds. There the steps end when a bound of all that later steps can
    // add is negligible: beyond the mode the weights fall at least by
    // r = lambda / (j + 1) per step, and IA and IB only fall.
    if (logTerms && j > lambda) {
      const long double r = lambda / (j + 1);
      if (2 * (P * std::fabs(IA) + Q * std::fabs(IB)) * r / (1 - r) < Tolerance) break;
    }
  }
  return numerics_detail::CheckedResult(reflected ? 1 - F : F);
}

long double tNon_central_t_distribution::Density(long double x) const {
  LoopGuard guard;
  if (NearlyEqual(Delta, 0)) return OwnedT.Density(x);
  if (!InSupport(x)) return numerics_detail::DensityOutsideSupport(x);

  const long double v = DF;
  long double d = Delta;
  if (Delta < 0) {
    x = -x;
    d = -Delta;
  }
  const long double lambda = Delta * Delta / 2;
  std::int32_t lo, k;
  PoissonRange(lambda, lo, k);
  if (x == 0) k = 0;
  const long double h = v / 2;
  const long double s = x < 0 ? -1 : 1;
  const long double y = x != 0 ? 1 / (v / (x * x) + 1) : 0;
  const long double lnLambda = std::log(lambda);

  const long double P0 = std::exp(k * lnLambda - lambda - LogGammaUnchecked(k + 1.0L));
  const long double Q0 =
      d * std::exp(k * lnLambda - lambda - 0.5L * std::log(2.0L) - LogGammaUnchecked(k + 1.5L));
  long double A0, B0;
  if (x == 0) {
    A0 = std::exp(LogGammaUnchecked(h + 0.5L) - LogGammaUnchecked(0.5L) - LogGammaUnchecked(h) -
                  0.5L * std::log(v));
    B0 = 0;
  } else {
    const long double outer = (x * x + v) * (x * x + v);
    A0 = BetaTerm(LogGammaUnchecked(k + 0.5L + h) - LogGammaUnchecked(k + 0.5L) -
                      LogGammaUnchecked(h),
                  y, k - 0.5L, h - 1) *
         v * x / outer;
    B0 = BetaTerm(LogGammaUnchecked(k + 1.0L + h) - LogGammaUnchecked(k + 1.0L) -
                      LogGammaUnchecked(h),
                  y, k, h - 1) *
         v * x / outer;
  }
  long double F = s * P0 * A0 + Q0 * B0;

  long double WP = P0, WQ = Q0, WA = A0, WB = B0;
  for (std::int32_t j = k - 1; j >= lo; --j) {
    WP = WP * (j + 1) / lambda;
    WQ = WQ * (j + 1.5L) / lambda;
    if (x != 0) {
      WA = WA * ((x * x + v) / (x * x)) * (j + 0.5L) / (j + 0.5L + h);
      WB = WB * ((x * x + v) / (x * x)) * (j + 1) / (j + 1 + h);
    }
    F = F + s * WP * WA + WQ * WB;
  }

  WP = P0;
  WQ = Q0;
  WA = A0;
  WB = B0;
  for (std::int32_t j = k + 1;; ++j) {
    WP = WP * lambda / j;
    WQ = WQ * lambda / (j + 0.5L);
    WA = WA * (x * x / (x * x + v)) * (j - 0.5L + h) / (j - 0.5L);
    WB = WB * (x * x / (x * x + v)) * (j + h) / j;
    F = F + s * WP * WA + WQ * WB;
    const long double last = std::fabs(WQ * WB);
    guard.Step(last);
    if (last < Tolerance) break;
  }
  return numerics_detail::CheckedResult(F);
}
