// The distribution framework (parameters, support, generic quantile) and the
// normal, gamma, chi-square and uniform distributions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/distrib.h"
#include "numerics/numeric_faults.h"

using numerics_detail::LogGammaUnchecked;
using numerics_detail::LoopGuard;
using numerics_detail::RealPowerUnchecked;

namespace {
// Evaluates densities, distribution functions, quantiles and random draws for a base class and its
// normal, gamma, chi-square and uniform descendants. A descendant's SetParameters calls the base
// version, directly or through its parent, to store and check the values and reset the support,
// and then derives the constants that Density, Cdf and the samplers read. Base Cdf and
// IntervalProbability are written in terms of each other, so a concrete class must override at
// least one of them. Quantile inverts a continuous distribution from its Cdf, Density, moments and
// support ends.
constexpr long double Pi = std::numbers::pi_v<long double>;

[[noreturn]] void RaiseInvalid() {
  platform::ClearFloatingPointFaults();
  throw platform::EInvalidOp();
}
}  // namespace

// ---------------------------------------------------------------------------
// tDistribution

bool tDistribution::SetParameters(long double p1, long double p2, long double p3) {
  Parameters[1].Value = p1;
  Parameters[2].Value = p2;
  Parameters[3].Value = p3;
  for (int i = 1; i <= ParameterCount; ++i) {
    // 1297 + 4 * i gives 1301, 1305 and 1309, the identifiers for which CheckBound demands a value
    // strictly above the bound. A variance of 0 therefore throws, and descendants may take its
    // logarithm after this call.
    CheckBound(1297 + 4 * i, Parameters[i].Value, Parameters[i].LowerBound);
    CheckBound(ArgNotBelowUpper, Parameters[i].Value, Parameters[i].UpperBound);
  }
  // This is the widest support. A descendant with a narrower one must set it after calling this
  // method, or it is overwritten here.
  SupportLow = -MaxBound;
  SupportHigh = MaxBound;
  return true;
}

bool tDistribution::InSupport(long double x) const { return SupportLow <= x && x <= SupportHigh; }

long double tDistribution::Density(long double) const { return 0; }

long double tDistribution::PointMass(long double) const { return 0; }

long double tDistribution::Cdf(long double x) const {
  if (x < SupportLow) return 0;
  if (x >= SupportHigh) return 1;
  // Comparing a NaN is an invalid operation; it must not reach the mutual
  // recursion with IntervalProbability.
  if (std::isnan(x)) RaiseInvalid();
  return IntervalProbability(SupportLow, x);
}

// Gives the probability of the closed interval from a to b, which is why the point mass at a is
// added back after Cdf(a) is subtracted. For a uniform distribution on 2 to 6, the interval 0 to 3
// is first cut to 2 to 3 and gives 0.25 - 0 = 0.25.
long double tDistribution::IntervalProbability(long double a, long double b) const {
  if (a < SupportLow) a = SupportLow;
  if (b > SupportHigh) b = SupportHigh;
  long double r;
  // An end at MaxBound or -MaxBound stands for infinity, so its Cdf is taken as 1 or 0 without a
  // call.
  if (b >= MaxBound)
    r = 1 - Cdf(a) + PointMass(a);
  else if (a <= -MaxBound)
    r = Cdf(b);
  else
    r = Cdf(b) - Cdf(a) + PointMass(a);
  // Rounding can push the difference slightly outside 0 to 1.
  if (r < 0) r = 0;
  if (r > 1) r = 1;
  // A NaN passes both clamps.
  return numerics_detail::CheckedResult(r);
}

bool tDistribution::HasMean() const { return true; }

// StandardDeviation and Quantile ask this before they use Variance, so a distribution whose
// variance can be undefined has to override it.
bool tDistribution::HasVariance() const { return true; }

long double tDistribution::StandardDeviation() const {
  CheckArgument(!HasVariance(), ArgVarianceUndefined);
  return numerics_detail::CheckedResult(std::sqrt(Variance()));
}

// Sampling by inversion: a uniform number taken as a probability is mapped to the value with that
// probability below it.
long double tDistribution::RandomValue() const { return Quantile(UniformRandom()); }

// ---------------------------------------------------------------------------
// tContinuous_distribution

long double tContinuous_distribution::Quantile(const long double& p) const {
  // Brackets the root of Cdf(x) = p, then narrows it by Newton steps backed by bisection. For a
  // standard normal and p = 0.99 the first bracket is -2 to 2; Cdf(2) is about 0.977, so the
  // bracket moves to 2 to 16 before the refinement starts.
  LoopGuard guard;
  CheckBound(ArgBelowLower, p, 0);
  // A p within Tolerance of 0 or 1 is answered with the end of the support, since the search would
  // have to run far into the tail.
  if (NearlyEqual(0, p)) return SupportLow;
  CheckBound(ArgAboveUpper, p, 1);
  if (NearlyEqual(1, p)) return SupportHigh;

  // Without a mean the search starts from the middle of the support, and without a variance it
  // uses a half-width of 8.
  const long double c = HasMean() ? Mean() : (SupportLow + SupportHigh) / 2;
  const long double s = HasVariance() ? 2 * StandardDeviation() : 8;
  long double hi = std::min(SupportHigh, c + s);
  long double lo = std::max(SupportLow, c - s);

  // Expand the bracket eightfold from the centre; the expansions stop at the
  // ends of the support (where a heavy tail may still lie below p).
  while (p > Cdf(hi)) {
    if (hi >= SupportHigh) break;
    lo = hi;
    hi = std::min(c + 8 * (hi - c), SupportHigh);
    guard.Step(hi);
  }
  // A width of 2 * s shows that the upper search did not move and that neither end was cut by the
  // support. After an upward move lo is already known to lie below p.
  if (NearlyEqual(hi - lo, 2 * s)) {
    while (p < Cdf(lo)) {
      if (lo <= SupportLow) break;
      hi = lo;
      lo = std::max(c + 8 * (lo - c), SupportLow);
      guard.Step(lo);
    }
  }

  long double x = (lo + hi) / 2;
  long double xold;
  do {
    xold = x;
    const long double d = Cdf(x) - p;
    const long double f = Density(x);
    // When d is exactly 0 both ends collapse onto x, the midpoint is x again and the loop ends.
    if (d <= 0) lo = x;
    if (d >= 0) hi = x;
    // A Newton step is taken only if it is shorter than half the bracket, which keeps x inside it.
    // A density of 0 fails this test, so the division by f is never reached with 0.
    if ((hi - lo) * f > std::fabs(2 * d))
      x = x - d / f;
    else
      x = (lo + hi) / 2;
    guard.Step(x);
  } while (!(std::fabs(x - xold) < Tolerance));
  return numerics_detail::CheckedResult(x);
}

// ---------------------------------------------------------------------------
// tNormal_distribution

tNormal_distribution::tNormal_distribution(long double mean, long double variance) {
  ParameterCount = 2;
  Parameters[1].LowerBound = -MaxBound;
  Parameters[1].UpperBound = MaxBound;
  Parameters[2].LowerBound = 0;
  Parameters[2].UpperBound = MaxBound;
  SetParameters(mean, variance, 0);
}

bool tNormal_distribution::SetParameters(long double p1, long double p2, long double p3) {
  tDistribution::SetParameters(p1, p2, p3);
  Mu = p1;
  // The base call above has already rejected a variance of 0 or less, so the root and the
  // logarithm below have valid arguments.
  Sigma2 = p2;
  Sigma = std::sqrt(p2);
  LogDensityConst = -(std::log(2 * Pi) + std::log(Sigma2)) / 2;
  // Half-width of the sampler's range for v, sqrt(2/e) or about 0.858; it is the largest size of x
  // * u over the acceptance region.
  RatioBound = std::sqrt(2 / std::exp(1.0L));
  return true;
}

long double tNormal_distribution::Density(long double x) const {
  if (!InSupport(x)) return numerics_detail::DensityOutsideSupport(x);
  // With a tiny variance the exponent overflows although exp gives 0.
  return numerics_detail::CheckedResult(
      std::exp(LogDensityConst - (x - Mu) * (x - Mu) / (2 * Sigma2)));
}

// Phi(z) = (1 + erf(z / sqrt 2)) / 2 with the error function as the
// incomplete gamma function of shape 1/2, erf(t) = P(1/2, t^2) (Abramowitz
// and Stegun 1964, sections 7.1 and 6.5; Numerical Recipes 1986, section
// 6.2): Phi(z) = 1/2 + P(1/2, z^2 / 2) / 2 for z >= 0, and 1/2 minus it for
// z < 0.
long double tNormal_distribution::Cdf(long double x) const {
  if (!InSupport(x)) return tDistribution::Cdf(x);
  // P(1/2, z * z / 2) is the probability of lying within |z| standard deviations, and half of it
  // is added to or taken from 0.5. For z = 1 it is about 0.6827, giving 0.8413; z = -1 gives
  // 0.1587.
  const long double z = (x - Mu) / Sigma;
  // An overflow of the argument is the fault, not an argument beyond the
  // incomplete gamma's bound.
  const long double half = z * z / 2;
  if (!std::isfinite(half)) numerics_detail::RaiseFault(half);
  const long double g = IncompleteGammaP(half, 0.5L);
  return z >= 0 ? 0.5L + 0.5L * g : 0.5L - 0.5L * g;
}

namespace {

// The block of tNormal_distribution::CdfBlock; Standard for mean +0 and
// standard deviation 1, where z = (x - Mu) / Sigma is x itself bit for bit:
// x - (+0) is x for every x that is not NaN (-0 - +0 is -0), and x / 1 is x
// exactly, without a flag, for every finite x. In the support, |z| is at
// most MaxBound, so z * z / 2 is finite; the bound test below still holds
// it for the general case.
template <bool Standard>
bool NormalCdfBlock(const tNormal_distribution& d, const long double* x, long double* out, int n) {
  for (int i = 0; i < n; ++i) {
    const long double v = x[i];
    if (!d.InSupport(v)) return false;
    const long double z = Standard ? v : (v - d.Mu) / d.Sigma;
    const long double half = z * z / 2;
    long double g;
    // A NaN or infinite half, and one beyond MaxBound, fail here.
    if (!numerics_detail::HalfShapeGammaPQuiet(half, g)) return false;
    out[i] = z >= 0 ? 0.5L + 0.5L * g : 0.5L - 0.5L * g;
  }
  return !platform::FloatingPointFaultPending();
}

}  // namespace

bool tNormal_distribution::CdfBlock(const long double* x, long double* out, int n) const noexcept {
  if (Mu == 0 && !std::signbit(Mu) && Sigma == 1) return NormalCdfBlock<true>(*this, x, out, n);
  return NormalCdfBlock<false>(*this, x, out, n);
}

long double tNormal_distribution::Mean() const { return Mu; }

long double tNormal_distribution::Variance() const { return Sigma2; }

long double tNormal_distribution::RandomValue() const {
  tGlobalRandom random;
  return RandomValue(random);
}

template <class Generator>
long double tNormal_distribution::RandomValue(Generator& Random) const {
  LoopGuard guard;
  // Ratio of uniforms with quadratic squeezes; u is drawn before v.
  long double x;
  for (;;) {
    const long double u = Random.Next();
    const long double v = Random.Next();
    x = (2 * v - 1) * RatioBound / u;
    const long double q = x * x;
    // The exact test is q <= -4 * log(u); this polynomial lies below that limit and accepts
    // without a logarithm. At u = 0.5 it accepts up to 2.5, the next line rejects from 3 on, and
    // only values between are compared with 2.7726.
    if (q <= 2 * (u * u) + (6 - 8 * u)) break;
    if (!(q >= 2 / u - 2 * u) && q <= -4 * std::log(u)) break;
    guard.Step(q);
  }
  return Mu + Sigma * x;
}

// ---------------------------------------------------------------------------
// tGamma_distribution

tGamma_distribution::tGamma_distribution(tBoundsOnly) {
  // Sets the bounds without any values, so that the chi-square constructor can reuse them and then
  // run its own SetParameters.
  ParameterCount = 2;
  Parameters[1].LowerBound = 0;
  Parameters[1].UpperBound = MaxBound;
  Parameters[2].LowerBound = 0;
  Parameters[2].UpperBound = MaxBound;
}

tGamma_distribution::tGamma_distribution(long double shape, long double rate)
    : tGamma_distribution(tBoundsOnly{}) {
  SetParameters(shape, rate, 0);
}

bool tGamma_distribution::SetParameters(long double p1, long double p2, long double p3) {
  tDistribution::SetParameters(p1, p2, p3);
  Shape = p1;
  Rate = p2;
  const long double a = Shape;
  LogDensityConst = a * std::log(Rate) - LogGammaUnchecked(a);
  SupportLow = 0;
  SupportHigh = MaxBound;
  if (a > 1) {
    // For a > 1, a exceeds h because (a - 1) squared is positive, so log(a - h) is defined. VLow
    // and VHigh limit v in the sampler: a = 5 gives h = 3, VLow about -1.36 and VHigh about 2.17.
    const long double h = std::sqrt(2 * a - 1);
    VLow = (1 - h) * std::sqrt(std::exp((a - 1) * (std::log(a - h) - std::log(a - 1)) + h - 1));
    VHigh = (1 + h) * std::sqrt(std::exp((a - 1) * (std::log(a + h) - std::log(a - 1)) - h - 1));
  } else if (a < 1) {
    const long double e = std::exp(1.0L);
    // The same two fields serve another purpose below shape 1: VLow is the total weight of the
    // two-part envelope and VHigh the exponent 1/a.
    VLow = (e + a) / e;
    VHigh = 1 / a;
  }
  // Called for its check alone; 1 / a can overflow for a tiny shape.
  numerics_detail::CheckedResult(VHigh);
  return true;
}

bool tGamma_distribution::InSupport(long double x) const {
  // Below shape 1 the density grows without bound towards 0, so 0 itself is left out.
  if (Shape < 1) return 0 < x && x <= MaxBound;
  return 0 <= x && x <= MaxBound;
}

long double tGamma_distribution::Density(long double x) const {
  if (InSupport(x) && x > 0)
    return numerics_detail::CheckedResult(
        std::exp((Shape - 1) * std::log(x) + LogDensityConst - Rate * x));
  // At x = 0 the logarithm above cannot be used; with shape 1 the density there is simply the
  // rate.
  if (NearlyEqual(Shape, 1) && x == 0) return Rate;
  return numerics_detail::DensityOutsideSupport(x);
}

long double tGamma_distribution::Cdf(long double x) const {
  if (InSupport(x)) {
    if (Shape <= 500) return IncompleteGammaP(Rate * x, Shape);
    // Wilson-Hilferty approximation for large shapes.
    const long double t = RealPowerUnchecked(Rate * x / Shape, 1.0L / 3) - 1 + 1 / (9 * Shape);
    // t * 3 * sqrt(Shape) is approximately standard normal, and w is half its square, so the lines
    // below repeat the method of the normal Cdf.
    const long double w = 4.5L * Shape * (t * t);
    const long double g = IncompleteGammaP(w, 0.5L);
    return numerics_detail::CheckedResult(t >= 0 ? (1 + g) / 2 : (1 - g) / 2);
  }
  if (std::isnan(x)) RaiseInvalid();
  // Answered here: the base would recurse at x = 0 for shapes below 1.
  return x <= 0 ? 0 : 1;
}

// A tiny rate overflows the quotient, or underflows its square to 0.
long double tGamma_distribution::Mean() const { return numerics_detail::CheckedResult(Shape / Rate); }

long double tGamma_distribution::Variance() const {
  return numerics_detail::CheckedResult(Shape / (Rate * Rate));
}

long double tGamma_distribution::RandomValue() const {
  tGlobalRandom random;
  return RandomValue(random);
}

template <class Generator>
long double tGamma_distribution::RandomValue(Generator& Random) const {
  LoopGuard guard;
  const long double a = Shape;
  // Shape 1 is the exponential distribution, drawn by inversion. This path divides by the rate
  // itself; the others produce a unit-rate value and divide at the end.
  if (a == 1) return -std::log(Random.Next()) / Rate;
  long double result;
  if (a > 1) {
    // Ratio of uniforms relocated to the mode; u is drawn first.
    for (;;) {
      const long double u = Random.Next();
      const long double v = VLow + Random.Next() * (VHigh - VLow);
      const long double t = v / u;
      const long double y = t + a - 1;
      const long double s = -2 * (u * u) + 8 * u - 6;
      bool accept = false;
      bool reject = false;
      // Both branches try a cheap accept and a cheap reject before the logarithms. With a = 5, u =
      // 0.5 and v = 0.5, t is 1, y is 5 and s is -2.5; -6 >= -62.5 accepts y at once.
      if (t >= 0) {
        if (-(t * t) * (t + y) >= s * (y * y))
          accept = true;
        else if (-u * (t * t) <= (2 * (u * u) - 2) * y)
          reject = true;
      } else {
        if (-(t * t) >= s * y)
          accept = true;
        else if (-u * (t * t) <= (2 * (u * u) - 2) * (a - 1))
          reject = true;
      }
      if (!accept && !reject) {
        // A y of 0 or less would hand the logarithm below an argument of 0 or less.
        if (y <= 0)
          reject = true;
        else
          accept = 2 * std::log(u) + t <= (a - 1) * std::log(t / (a - 1) + 1);
      }
      if (accept) {
        result = y;
        break;
      }
      guard.Step(y);
    }
  } else {
    // Shape below 1: the method GS with b = VLow; p's number is drawn first.
    const long double b = VLow;
    for (;;) {
      const long double p = b * Random.Next();
      const long double w = Random.Next();
      long double x;
      bool accept;
      // p picks the part of the envelope: up to 1 the power part with x from 0 to 1, beyond it the
      // exponential tail. For a = 0.5, p = 0.5 gives x = 0.25, kept when log(w) <= -0.25.
      if (p <= 1) {
        x = RealPowerUnchecked(p, VHigh);
        accept = std::log(w) <= -x;
      } else {
        x = -std::log((b - p) * VHigh);
        accept = w <= RealPowerUnchecked(x, a - 1);
      }
      if (accept) {
        result = x;
        break;
      }
      guard.Step(x);
    }
  }
  return result / Rate;
}

// ---------------------------------------------------------------------------
// tChi_square_distribution

tChi_square_distribution::tChi_square_distribution(long double df)
    : tGamma_distribution(tBoundsOnly{}) {
  SetParameters(df, 0, 0);
}

bool tChi_square_distribution::SetParameters(long double p1, long double, long double) {
  // A chi-square distribution is a gamma distribution with shape df / 2 and rate 1/2, so
  // Parameters holds the halved value and only DF keeps the original.
  tGamma_distribution::SetParameters(p1 / 2, 0.5L, 0);
  DF = p1;
  return true;
}

// ---------------------------------------------------------------------------
// tUniform_distribution

tUniform_distribution::tUniform_distribution(long double a, long double b) {
  ParameterCount = 2;
  Parameters[1].LowerBound = -MaxBound;
  Parameters[2].UpperBound = MaxBound;
  SetParameters(a, b, 0);
}

bool tUniform_distribution::SetParameters(long double p1, long double p2, long double p3) {
  // Each end bounds the other.
  Parameters[1].UpperBound = p2;
  // Both crossed bounds must be in place before the base call checks them. Equal ends such as 3
  // and 3 then throw, which keeps the width used as a divisor from being 0.
  Parameters[2].LowerBound = p1;
  tDistribution::SetParameters(p1, p2, p3);
  LowerEnd = p1;
  UpperEnd = p2;
  SupportLow = p1;
  SupportHigh = p2;
  return true;
}

long double tUniform_distribution::Density(long double x) const {
  if (!InSupport(x)) return numerics_detail::DensityOutsideSupport(x);
  // Ends a denormal apart overflow the reciprocal.
  return numerics_detail::CheckedResult(1 / (UpperEnd - LowerEnd));
}

long double tUniform_distribution::Cdf(long double x) const {
  // Outside the ends the base answers 0 or 1 and never reaches its recursion.
  if (!InSupport(x)) return tDistribution::Cdf(x);
  return (x - LowerEnd) / (UpperEnd - LowerEnd);
}

long double tUniform_distribution::Mean() const { return (LowerEnd + UpperEnd) / 2; }

long double tUniform_distribution::Variance() const {
  return (UpperEnd - LowerEnd) * (UpperEnd - LowerEnd) / 12;
}

long double tUniform_distribution::RandomValue() const {
  tGlobalRandom random;
  return RandomValue(random);
}

template <class Generator>
long double tUniform_distribution::RandomValue(Generator& Random) const {
  return LowerEnd + Random.Next() * (UpperEnd - LowerEnd);
}

// The samplers for the program-wide generator and for private streams.
template long double tNormal_distribution::RandomValue(tGlobalRandom&) const;
// The template bodies are defined in this source file, so a further generator type needs its own
// instantiations here before other sources can link to them.
template long double tNormal_distribution::RandomValue(tRandomStream&) const;
template long double tGamma_distribution::RandomValue(tGlobalRandom&) const;
template long double tGamma_distribution::RandomValue(tRandomStream&) const;
template long double tUniform_distribution::RandomValue(tGlobalRandom&) const;
template long double tUniform_distribution::RandomValue(tRandomStream&) const;
