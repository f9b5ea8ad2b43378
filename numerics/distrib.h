// Probability distributions, special functions, the suite's uniform random
// generator and the classical single-case statistics.
//
// All arithmetic is in extended precision (long double, 80-bit x87) unless a
// routine states double. Floating-point faults (invalid operation, division
// by zero, overflow) become platform errors: routines test the hardware flags
// inside every loop without a step cap and at the end of routines that can
// fault, so a fault never hangs a loop or leaves nan/inf in a result.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "matrix/matrix_handling.h"
#include "platform/Exceptions.h"

// The numerics rely on the 64-bit significand of the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit x87 extended format");

// ---------------------------------------------------------------------------
// Constants, argument checks and numeric kernels

// The one equality, convergence and stopping constant (comparisons are strict).
constexpr long double Tolerance = 5e-12L;
// Stands for an unbounded end of a parameter range or of a support; also the
// largest argument that IncompleteGammaP accepts.
constexpr long double MaxBound = 2147483647.0L;

// The only error the numerics raise themselves. It keeps the identifier of
// the violated check and its bound; its message says in plain words which
// value is out of range, followed by the bound (CheckBound), or gives the
// limit in the text itself (CheckArgument). Callers that know what the value
// stands for (an engine knows the control sample size behind its degrees of
// freedom) raise it again with their own text, keeping identifier and bound.
class EArgumentError : public platform::Exception {
public:
  explicit EArgumentError(std::string message, int identifier = 0, long double bound = 0)
      : platform::Exception(std::move(message)), identifier_(identifier), bound_(bound) {}
  // 0 for an error raised without a check identifier.
  int Identifier() const noexcept { return identifier_; }
  // The violated bound (CheckBound); 0 when the check has none.
  long double Bound() const noexcept { return bound_; }

private:
  int identifier_;
  long double bound_;
};

// Message identifiers of argument errors. For CheckBound the identifier also
// selects which comparison is a violation:
//   1301, 1305, 1309: value <= bound     1302, 1306, 1310: value < bound
//   1303, 1307, 1311: value >= bound     1315: value > bound
//   any other: never.
constexpr int ArgParameter1NotAboveLower = 1301;  // also: shape a <= 0
constexpr int ArgBelowLower = 1302;               // x < 0; probability p < 0
constexpr int ArgNotBelowUpper = 1303;            // any parameter at/above upper bound
constexpr int ArgParameter2NotAboveLower = 1305;
constexpr int ArgParameter3NotAboveLower = 1309;
constexpr int ArgAboveUpper = 1315;      // probability p > 1
constexpr int ArgBeyondMaxBound = 1361;  // incomplete gamma argument too large
constexpr int ArgMeanUndefined = 1362;
constexpr int ArgVarianceUndefined = 1363;

// |b - a| < Tolerance.
bool NearlyEqual(long double a, long double b);
// x by the picture "0.############" with the locale's decimal separator.
std::string FormatBound(long double x);
// The plain text of a message identifier: what must hold, in words. A
// CheckBound message is this text followed directly by the formatted bound;
// a CheckArgument message is the text alone. Never empty.
std::string ArgumentErrorText(int identifier);
// Raises EArgumentError with the text of identifier when condition holds;
// else True.
bool CheckArgument(bool condition, int identifier);
// Raises EArgumentError with the text of identifier followed by
// FormatBound(bound) when the comparison chosen by identifier is violated;
// else True.
bool CheckBound(int identifier, long double value, long double bound);

// x^n by repeated squaring (n < 0 gives the reciprocal).
long double IntegerPower(std::int32_t n, long double x);
// base^exponent: 1 for exponent 0, 0 for base 0 and exponent > 0,
// IntegerPower for whole exponents up to MaxBound, else exp(exponent*ln base).
long double RealPower(long double base, long double exponent);
// The largest integer not above x.
std::int32_t FloorToInteger(long double x);
// ln Gamma(x), x > 0 (six-term series).
long double LogGamma(long double x);
// P(a, x) by the series (at most 100 added terms). Note: x first, then a.
long double GammaSeries(long double x, long double a);
// Q(a, x) = 1 - P(a, x) by the continued fraction.
long double GammaContinuedFraction(long double x, long double a);
// Regularized lower incomplete gamma P(a, x) with argument checks
// (x < 0: 1302, x > MaxBound: 1361, a <= 0: 1301, a > MaxBound: 1361).
long double IncompleteGammaP(long double x, long double a);
// Continued fraction of the incomplete beta function.
long double BetaContinuedFraction(long double x, long double a, long double b);
// Regularized incomplete beta I_x(a, b); any floating-point fault inside
// yields 1 (the caller's flags are left as they were).
long double IncompleteBeta(long double x, long double a, long double b);

// ---------------------------------------------------------------------------
// Uniform random generator: two combined multiplicative congruential
// generators. The state words are program-wide and writable; they start at
// DefaultSeed1 and DefaultSeed2.

constexpr std::int32_t DefaultSeed1 = 897183450;
constexpr std::int32_t DefaultSeed2 = 1841323562;
extern std::int32_t RandomState1;  // modulus 2147483563
extern std::int32_t RandomState2;  // modulus 2147483399

// The step factor of the generator's output, the decimal constant in
// extended precision.
constexpr long double UniformRandomScale = 4.656613e-10L;

// One step of the generator on the state words s1 and s2; returns the value
// in (0, 1).
inline long double UniformRandomStep(std::int32_t& s1, std::int32_t& s2) {
  std::int32_t k = s1 / 53668;
  s1 = 40014 * (s1 - 53668 * k) - 12211 * k;
  if (s1 < 0) s1 += 2147483563;
  k = s2 / 52774;
  s2 = 40692 * (s2 - 52774 * k) - 3791 * k;
  if (s2 < 0) s2 += 2147483399;
  std::int32_t z = s1 - s2;
  if (z < 1) z += 2147483562;
  return static_cast<long double>(z) * UniformRandomScale;
}

// Advances both state words once and returns a value in (0, 1).
inline long double UniformRandom() { return UniformRandomStep(RandomState1, RandomState2); }

// The state words after k further steps from s1 and s2: each component is
// s a^k mod m, by modular powers, so no value in between is drawn.
void JumpRandomState(std::int32_t& s1, std::int32_t& s2, std::uint64_t k);

// The generators the samplers draw from (the RandomValue templates below).
// tGlobalRandom is the program-wide generator on RandomState1 and
// RandomState2; tRandomStream runs the same sequence on a private pair of
// state words and counts the values drawn, so that a thread can draw a
// stretch of the sequence from any position without touching shared state.
struct tGlobalRandom {
  long double Next() const { return UniformRandom(); }
};

class tRandomStream {
public:
  tRandomStream(std::int32_t s1, std::int32_t s2) : State1(s1), State2(s2) {}
  long double Next() {
    ++Position;
    return UniformRandomStep(State1, State2);
  }
  // Moves on k values without drawing them.
  void Skip(std::uint64_t k) {
    JumpRandomState(State1, State2, k);
    Position += k;
  }

  std::int32_t State1, State2;
  std::uint64_t Position = 0;  // values drawn (or skipped) since construction
};

// ---------------------------------------------------------------------------
// Distribution classes

// A parameter value and its exclusive bounds.
struct tParameter {
  long double Value = 0;
  long double LowerBound = -MaxBound;
  long double UpperBound = MaxBound;
};

// Parameters 1..3.
struct tParameters {
  tParameter e[3];
  tParameter& operator[](int i) { return e[i - 1]; }
  const tParameter& operator[](int i) const { return e[i - 1]; }
};

// Root of the hierarchy: up to three validated parameters and the support
// [SupportLow, SupportHigh]. Objects allocate nothing and are cheap to create
// on the stack; the operations other than SetParameters change nothing in the
// object (RandomValue only advances the program-wide generator).
class tDistribution {
public:
  virtual ~tDistribution() = default;

  // Stores p1..p3, validates the first ParameterCount values against their
  // bounds (EArgumentError on the first violation), resets the support to
  // [-MaxBound, MaxBound]; True whenever it returns.
  virtual bool SetParameters(long double p1, long double p2, long double p3);
  virtual bool InSupport(long double x) const;
  virtual long double Density(long double x) const;
  virtual long double PointMass(long double x) const;
  virtual long double Cdf(long double x) const;
  // Probability of [a, b], clamped to [0, 1].
  virtual long double IntervalProbability(long double a, long double b) const;
  virtual long double Quantile(const long double& p) const = 0;
  virtual bool HasMean() const;
  virtual bool HasVariance() const;
  virtual long double Mean() const = 0;
  virtual long double Variance() const = 0;
  // 1363 when there is no variance; else sqrt(Variance()).
  virtual long double StandardDeviation() const;
  // Quantile(UniformRandom()).
  virtual long double RandomValue() const;

  std::uint8_t ParameterCount = 0;
  tParameters Parameters;
  long double SupportLow = -MaxBound;
  long double SupportHigh = MaxBound;

protected:
  tDistribution() = default;
  tDistribution(const tDistribution&) = default;
  tDistribution& operator=(const tDistribution&) = default;
};

// Adds the generic quantile: bracket search from the mean, then safeguarded
// Newton steps.
class tContinuous_distribution : public tDistribution {
public:
  long double Quantile(const long double& p) const override;

protected:
  tContinuous_distribution() = default;
};

// Normal with the given mean and VARIANCE.
class tNormal_distribution final : public tContinuous_distribution {
public:
  tNormal_distribution(long double mean, long double variance);

  bool SetParameters(long double p1, long double p2, long double p3) override;
  long double Density(long double x) const override;
  long double Cdf(long double x) const override;
  // out[i] = Cdf(x[i]) for i < n, bit for bit, with one test of the
  // floating-point flags for the whole block instead of Cdf's tests per
  // value. False when anything unusual happens: a value outside the support
  // or not finite, an argument beyond the incomplete gamma's bounds, a value
  // that Cdf would raise on as not finite, or an invalid operation, division
  // by zero or overflow pending at the end (raised in the block or before
  // it). Then out is undefined, the flags are as they are, and the caller
  // takes the block again value by value through Cdf. Never throws.
  bool CdfBlock(const long double* x, long double* out, int n) const noexcept;
  long double Mean() const override;
  long double Variance() const override;
  long double RandomValue() const override;
  // The same draw from the given generator (tGlobalRandom or tRandomStream).
  template <class Generator>
  long double RandomValue(Generator& Random) const;

  long double Mu = 0;
  long double Sigma2 = 1;
  long double Sigma = 1;
  long double LogDensityConst = 0;
  long double RatioBound = 0;
};

// Gamma with shape a and rate lambda.
class tGamma_distribution : public tContinuous_distribution {
public:
  tGamma_distribution(long double shape, long double rate);

  bool SetParameters(long double p1, long double p2, long double p3) override;
  bool InSupport(long double x) const override;
  long double Density(long double x) const override;
  long double Cdf(long double x) const override;
  long double Mean() const override;
  long double Variance() const override;
  long double RandomValue() const override;
  template <class Generator>
  long double RandomValue(Generator& Random) const;

  long double Shape = 1;
  long double Rate = 1;
  long double LogDensityConst = 0;
  long double VLow = 0;
  long double VHigh = 0;

protected:
  // Sets the parameter bounds only; the derived class validates.
  struct tBoundsOnly {};
  explicit tGamma_distribution(tBoundsOnly);
};

// Chi-square with df degrees of freedom: the gamma with shape df/2, rate 1/2.
class tChi_square_distribution final : public tGamma_distribution {
public:
  explicit tChi_square_distribution(long double df);

  // p1 is the degrees of freedom; p2 and p3 are ignored.
  bool SetParameters(long double p1, long double p2, long double p3) override;

  long double DF = 0;
};

// Continuous uniform on [a, b].
class tUniform_distribution final : public tContinuous_distribution {
public:
  tUniform_distribution(long double a, long double b);

  bool SetParameters(long double p1, long double p2, long double p3) override;
  long double Density(long double x) const override;
  long double Cdf(long double x) const override;
  long double Mean() const override;
  long double Variance() const override;
  long double RandomValue() const override;
  template <class Generator>
  long double RandomValue(Generator& Random) const;

  long double LowerEnd = 0;
  long double UpperEnd = 1;
};

// Student t with real degrees of freedom v > 0. Owns a standard normal and a
// gamma (shape v/2, rate 1) for its sampler with v < 1.
class tT_distribution final : public tContinuous_distribution {
public:
  explicit tT_distribution(long double df);

  bool SetParameters(long double p1, long double p2, long double p3) override;
  long double Density(long double x) const override;
  long double Cdf(long double x) const override;
  bool HasMean() const override;          // v > 1
  bool HasVariance() const override;      // v > 2
  long double Mean() const override;      // 1362 when undefined; else 0
  long double Variance() const override;  // 1363 when undefined; else v/(v-2)
  long double RandomValue() const override;
  template <class Generator>
  long double RandomValue(Generator& Random) const;

  long double DF = 1;
  long double LogDensityConst = 0;
  // Bound of |x|*sqrt(f(x)) for the unnormalised density f (v >= 1).
  long double VBound = 1;
  tNormal_distribution OwnedNormal;
  tGamma_distribution OwnedGamma;

private:
  long double RatioExponent_ = 0;  // -4/(v+1), for the ratio-of-uniforms test
};

// Non-central t with v degrees of freedom and non-centrality delta.
class tNon_central_t_distribution final : public tContinuous_distribution {
public:
  tNon_central_t_distribution(long double df, long double delta);

  bool SetParameters(long double p1, long double p2, long double p3) override;
  long double Density(long double x) const override;
  long double Cdf(long double x) const override;
  bool HasMean() const override;      // v > 1
  bool HasVariance() const override;  // v > 2
  long double Mean() const override;
  long double Variance() const override;

  long double DF = 1;
  long double Delta = 0;
  tT_distribution OwnedT;
};

// ---------------------------------------------------------------------------
// Classical single-case statistics

struct tCase_score_result {
  long double TValue = 0;
  long double DF = 0;
  long double POneTailed = 0;
  long double PTwoTailed = 0;
  long double PercentBelow = 0;
  long double PercentLower = 0;
  long double PercentUpper = 0;
  long double ZCC = 0;
  long double ZCCLower = 0;
  long double ZCCUpper = 0;
};

// State of TrapezoidStep, kept from one refinement to the next.
extern std::int32_t TrapezoidPointCount;
extern double TrapezoidSum;

// P(T <= t) for Student's t with integer df >= 1 (closed series), in double.
double StudentTCdf(std::int32_t df, double t);
// exp(-x^2/2) * 0.39894228, in double.
double NormalDensity(double x);
// n-th trapezoid refinement of the integral of NormalDensity over [a, b];
// calls must come in the order n = 1, 2, 3, ...
double TrapezoidStep(int n, double a, double b);
// Simpson integral of NormalDensity over [a, b]; after twenty refinements it
// shows the warning "Too many steps" and returns its last estimate.
double SimpsonIntegral(double a, double b);
// 0.5 + SimpsonIntegral(0, x).
double NormalCdf(double x);
// The delta for which the p-quantile of the non-central t (df, delta) is t.
long double FindNoncentrality(long double df, long double t, long double p);
// FindNoncentrality refuses |t| above MaxSearchedNoncentrality that is also
// above MaxSearchedZScore * sqrt(df + 1) (a case more than twenty control SDs
// from the mean of 10,000 controls or more) or above
// MaxLargeSampleNoncentrality (EArgumentError with the message below): the
// non-central t sums would take hours, or leave their range, beyond these.
constexpr long double MaxSearchedNoncentrality = 2000;
constexpr long double MaxSearchedZScore = 20;
constexpr long double MaxLargeSampleNoncentrality = 30000;
inline constexpr const char* NoncentralityOutOfRangeMessage =
    "The case's score lies too far from the control sample for the interval estimates to be "
    "computed.";
// Test of a case score x against controls (mean m, SD s, size n).
void CaseScoreTest(long double x, long double m, long double s, long double n, long double& t,
                   long double& TwoTailedP, long double& OneTailedP, long double& PercentBelow);
// Interval limits of the percentage of controls below the case; level in percent.
// The range of FindNoncentrality applies to the extended sqrt(n) * z, as in
// CaseScoreFullTest; the search itself runs on its double.
void CaseScoreLimits(bool TwoSided, long double x, long double m, long double s, long double n,
                     long double level, long double& Lower, long double& Upper);
// The test, the percentage and the effect size with their limits, in extended.
void CaseScoreFullTest(bool TwoSided, long double x, long double m, long double s, long double n,
                       long double level, tCase_score_result& Result);
// Revised standardized difference test of the case's scores on tasks X and Y.
void RevisedDifferenceTest(double xX, double xY, double mX, double sX, double mY, double sY,
                           double n, double r, long double& Psi, long double& TwoTailedP,
                           long double& OneTailedP);
// sqrt(s1^2 + s2^2 - 2*r*s1*s2).
long double DifferenceSD(long double s1, long double s2, long double r);
// Z[i] = scale*(X[i] - Means[i])/SDs[i] + shift for i = 1..count.
void StandardizeScores(tVector X, tVector Means, tVector SDs, int count, long double shift,
                       long double scale, tVector& Z);
