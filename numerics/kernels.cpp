// Argument checks and the numeric kernels: powers, floor, log-gamma and the
// incomplete gamma and beta functions.
#include <cmath>
#include <cstdint>

#include "numerics/distrib.h"
#include "numerics/numeric_faults.h"
#include "platform/Formatting.h"

using numerics_detail::CheckedResult;
using numerics_detail::LoopGuard;

// Turns failed argument tests into EArgumentError and evaluates the special functions behind the
// distributions. IncompleteGammaP checks its arguments and then chooses between a series and a
// continued fraction, while IncompleteBeta uses one continued fraction and swaps its arguments
// where needed. The Unchecked kernels return raw results for use inside larger expressions, and
// their public wrappers pass them through CheckedResult. Tolerance is shared by the stopping tests
// and by the absolute comparison here, which is strict and therefore false for a NaN.
bool NearlyEqual(long double a, long double b) { return std::fabs(b - a) < Tolerance; }

std::string FormatBound(long double x) { return platform::FormatFloat("0.############", x); }

// The texts for identifiers that CheckBound tests end in an open phrase, because it appends the
// bound. The others are complete sentences for CheckArgument.
std::string ArgumentErrorText(int identifier) {
  switch (identifier) {
    case 1301:
      return "The first parameter of a distribution (its mean, lower end, degrees of freedom or shape) "
             "must be greater than ";
    case 1305:
      return "The second parameter of a distribution (its variance, rate, upper end or non-centrality) "
             "must be greater than ";
    case 1309:
      return "The third parameter of a distribution must be greater than ";
    case 1302:
      return "A probability, or a value at which the gamma function is evaluated, must not be less than ";
    case 1306:
    case 1310:
      return "A parameter of a distribution must not be less than ";
    case 1303:
    case 1307:
    case 1311:
      return "A parameter of a distribution must be less than ";
    case 1315:
      return "A probability must not be greater than ";
    case 1361:
      return "A value given to the gamma function exceeds the largest it accepts, 2147483647 (for the "
             "normal distribution: a z score beyond 65536 in size)";
    case 1362:
      return "The mean of a Student t distribution is undefined: it needs more than 1 degree of freedom";
    case 1363:
      return "The variance of a distribution is undefined: a Student t distribution needs more than 2 "
             "degrees of freedom";
    default:
      return platform::Format("A value given to the computation is out of range (check %d)", {identifier});
  }
}

// Throws when the condition is true: callers pass the error case, not the requirement.
bool CheckArgument(bool condition, int identifier) {
  if (condition) throw EArgumentError(ArgumentErrorText(identifier), identifier);
  return true;
}

// The identifier selects the comparison as well as the text. A value equal to its bound fails for
// 1301 but passes for 1302, and an identifier without a case here tests nothing.
bool CheckBound(int identifier, long double value, long double bound) {
  bool violated = false;
  switch (identifier) {
    case 1301:
    case 1305:
    case 1309:
      violated = value <= bound;
      break;
    case 1302:
    case 1306:
    case 1310:
      violated = value < bound;
      break;
    case 1303:
    case 1307:
    case 1311:
      violated = value >= bound;
      break;
    case 1315:
      violated = value > bound;
      break;
    default:
      break;
  }
  if (violated) throw EArgumentError(ArgumentErrorText(identifier) + FormatBound(bound), identifier, bound);
  return true;
}

long double numerics_detail::IntegerPowerUnchecked(std::int32_t n, long double x) {
  // Subtracting in unsigned arithmetic gives the magnitude of -2147483648 too, which a signed
  // negation could not hold.
  std::uint32_t bits = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  long double result = 1;
  long double power = x;
  // Repeated squaring: each set bit multiplies in the matching power. For n = 13, binary 1101,
  // result passes through x, x^5 and x^13.
  while (bits != 0) {
    if (bits & 1u) result *= power;
    bits >>= 1;
    // The square after the last bit is never used; skipping it avoids an
    // overflow that the result does not have.
    if (bits != 0) power *= power;
  }
  if (n < 0) result = 1 / result;
  return result;
}

long double IntegerPower(std::int32_t n, long double x) {
  return CheckedResult(numerics_detail::IntegerPowerUnchecked(n, x));
}

long double numerics_detail::RealPowerUnchecked(long double base, long double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  // Whole exponents avoid the logarithm, so negative bases work: -2 to the power 3 is -8. The
  // MaxBound test keeps the cast within 32 bits.
  if (exponent == std::trunc(exponent) && std::fabs(exponent) <= MaxBound)
    return IntegerPowerUnchecked(static_cast<std::int32_t>(exponent), base);
  return std::exp(exponent * std::log(base));
}

long double RealPower(long double base, long double exponent) {
  return CheckedResult(numerics_detail::RealPowerUnchecked(base, exponent));
}

std::int32_t FloorToInteger(long double x) {
  // trunc rounds towards zero, so a negative fraction needs one less: -2.5 becomes -2 and then -3,
  // while -2 stays. The negated range test below also catches a NaN.
  const long double whole = std::trunc(x);
  const long double result = x - whole < 0 ? whole - 1 : whole;
  // Outside the 32-bit range the conversion is an invalid operation.
  if (!(result >= -2147483648.0L && result <= 2147483647.0L)) {
    platform::ClearFloatingPointFaults();
    throw platform::EInvalidOp();
  }
  return static_cast<std::int32_t>(result);
}

// ln Gamma(x) by the Lanczos approximation (C. Lanczos, "A precision
// approximation of the gamma function", SIAM J. Numer. Anal. Ser. B 1, 1964,
// 86-96) with gamma = 5 and six terms, written for Gamma(y + 1), y = x - 1,
// as in the routine gammln of Press, Flannery, Teukolsky and Vetterling,
// Numerical Recipes (1986), section 6.1: the series starts from 1 and is not
// divided by x. The six coefficients and sqrt(2 pi) are those of the second
// edition (Press, Teukolsky, Vetterling and Flannery, 1992, section 6.1).
long double numerics_detail::LogGammaUnchecked(long double x) {
  static constexpr long double c[6] = {76.18009172947146L,     -86.50532032941677L,
                                       24.01409824083091L,     -1.231739572450155L,
                                       0.1208650973866179e-2L, -0.5395239384953e-5L};
  // Lanczos approximation for x > 0, kept in logarithms because the gamma function itself soon
  // overflows. The loop divides the coefficients by x, x + 1 and so on up to x + 5; x = 5 gives
  // about 3.178, the logarithm of 24.
  long double y = x - 1;
  long double t = y + 5.5L;
  t = (y + 0.5L) * std::log(t) - t;
  long double s = 1;
  for (int j = 0; j < 6; ++j) {
    y = y + 1;
    s = s + c[j] / y;
  }
  return std::log(2.5066282746310005L * s) + t;
}

long double LogGamma(long double x) { return CheckedResult(numerics_detail::LogGammaUnchecked(x)); }

namespace {

// ln Gamma(1/2), computed once.
long double LogGammaOfHalf() {
  static const long double half = numerics_detail::LogGammaUnchecked(0.5L);
  return half;
}

// ln Gamma(a) for the incomplete gamma function. Shape 1/2 (every normal
// distribution function) is taken from a value computed once.
long double LogGammaOfShape(long double a) {
  return a == 0.5L ? LogGammaOfHalf() : numerics_detail::LogGammaUnchecked(a);
}

// The sum of the series of P(a, x), from its first term 1 / a, up to the
// first term below Tolerance of the sum (at most 101 terms). Inlined, so a
// shape given as a constant stays one.
inline long double SeriesSum(long double x, long double a) {
  long double ap = a;
  long double del = 1 / a;
  long double sum = del;
  for (int n = 1; n <= 100; ++n) {
    ap = ap + 1;
    del = del * x / ap;
    sum = sum + del;
    if (std::fabs(sum) * Tolerance > std::fabs(del)) break;
  }
  return sum;
}

// What a fault does in the incomplete gamma function. tRaiseFaults: each
// step of the continued fraction is watched by a LoopGuard and each result
// by CheckedResult, so a fault ends the request. tQuietFaults (a block of
// values tested once at its end): a result that is not finite, or a fault
// in the x87 status word read every sixteenth step of the continued
// fraction, makes the routine decline; other flags are left pending. That is
// enough to end the loop: its values come from the finite x through x87
// arithmetic alone, so a NaN or infinite value among them comes from a fault
// of that arithmetic, which shows in the status word (a NaN or infinite
// change never ends the loop by its comparison before that). A fault pending
// in MXCSR does not touch the values, which then run as without one, and the
// caller's closing test, which reads both, catches it.
struct tRaiseFaults {
  // Where a1, the convergent's denominator, is 0, g and its old value stay
  // as they are.
  static constexpr bool kZeroA1KeepsG = true;
  LoopGuard guard;
  bool Stopped(std::int64_t, long double change) {
    guard.Step(change);
    return false;
  }
  static bool Accepted(long double& value) {
    value = CheckedResult(value);
    return true;
  }
};

struct tQuietFaults {
  // a1 = 0 does not occur for finite x >= a + 1 with a = 1/2 (a0 and a1
  // stay positive); should it, 1 / a1 raises the division-by-zero flag,
  // which the status word shows, and the value is declined.
  static constexpr bool kZeroA1KeepsG = false;
  static bool Stopped(std::int64_t step, long double) {
    if ((step & 15) != 0) [[likely]]
      return false;
    return numerics_detail::X87FaultShown();
  }
  static bool Accepted(long double value) { return std::isfinite(value); }
};

// P(a, x) by its series, Abramowitz and Stegun (1964), formula 6.5.29:
// P(a, x) = e^-x x^a / Gamma(a) times the sum over n >= 0 of
// x^n / (a (a + 1) ... (a + n)), as the routine gser of Numerical Recipes
// (1986), section 6.2, sums it. Into p; false where Faults declines it.
template <class Faults>
[[gnu::always_inline]] inline bool GammaSeriesWith(long double x, long double a, long double& p) {
  if (NearlyEqual(0, x)) {
    p = 0;
    return true;
  }
  const long double sum = SeriesSum(x, a);
  p = sum * std::exp(a * std::log(x) - x - LogGammaOfShape(a));
  return Faults::Accepted(p);
}

// Q(a, x) = 1 - P(a, x) by the continued fraction of Gamma(a, x),
// Abramowitz and Stegun (1964), formula 6.5.31, evaluated as the routine gcf
// of Numerical Recipes (1986), section 6.2: the numerators and denominators
// of its convergents by their three-term recurrences, two steps of the
// fraction at a time, both renormalised at each step by the latest
// denominator (fac = 1 / a1) so that they stay in range (not by Lentz's
// method), until the relative change of the convergent g is below
// Tolerance. Into q; false where Faults declines it.
template <class Faults>
[[gnu::always_inline]] inline bool GammaContinuedFractionWith(long double x, long double a, long double& q) {
  Faults faults;
  long double g = 0, gold = 1, a0 = 1, a1 = x, b0 = 0, b1 = 1, fac = 1;
  // n = 1, 2, 3, ... is exact in either type; the integer keeps it out of
  // the few floating-point registers.
  for (std::int64_t step = 1;; ++step) {
    const long double n = step;
    const long double ana = n - a;
    a0 = (a1 + a0 * ana) * fac;
    b0 = (b1 + b0 * ana) * fac;
    const long double anf = n * fac;
    a1 = x * a0 + anf * a1;
    b1 = x * b0 + anf * b1;
    long double change;
    if constexpr (Faults::kZeroA1KeepsG) {
      if (a1 != 0) {
        gold = g;
        fac = 1 / a1;
        g = b1 * fac;
      }
      change = std::fabs((g - gold) / g);
    } else {
      // The old value of g lives for one step only, so g stays in an x87
      // register: kept across steps, as above, g is stored and loaded back
      // every step, which measured a tenth slower over a block of values
      // of the normal distribution function.
      const long double previous = g;
      fac = 1 / a1;
      g = b1 * fac;
      change = std::fabs((g - previous) / g);
    }
    if (faults.Stopped(step, change)) [[unlikely]]
      return false;
    if (change < Tolerance) break;
  }
  q = std::exp(a * std::log(x) - x - LogGammaOfShape(a)) * g;
  return Faults::Accepted(q);
}

}  // namespace

long double GammaSeries(long double x, long double a) {
  long double p;
  GammaSeriesWith<tRaiseFaults>(x, a, p);
  return p;
}

long double GammaContinuedFraction(long double x, long double a) {
  long double q;
  GammaContinuedFractionWith<tRaiseFaults>(x, a, q);
  return q;
}

long double IncompleteGammaP(long double x, long double a) {
  CheckBound(ArgBelowLower, x, 0);
  CheckArgument(x > MaxBound, ArgBeyondMaxBound);
  CheckBound(ArgParameter1NotAboveLower, a, 0);
  CheckArgument(a > MaxBound, ArgBeyondMaxBound);
  // The series converges quickly below a + 1 and the continued fraction above it. The fraction
  // yields the upper tail, hence the subtraction from 1.
  if (x < a + 1) return GammaSeries(x, a);
  return 1 - GammaContinuedFraction(x, a);
}

// IncompleteGammaP with a = 1/2 and quiet faults. The shape enters as the
// constant 0.5 instead of an 80-bit argument: 0.5, n - 0.5 and 1/a = 2 are the
// same extended values either way (0.5 is exact in every format; 1/0.5 = 2
// exactly, without a flag; n - 0.5 for whole n < 2^63 is exact), so every
// rounded result is the same.
bool numerics_detail::HalfShapeGammaPQuiet(long double x, long double& p) noexcept {
  if (!(x >= 0 && x <= MaxBound)) return false;
  if (x < 1.5L) return GammaSeriesWith<tQuietFaults>(x, 0.5L, p);  // a + 1
  long double q;
  if (!GammaContinuedFractionWith<tQuietFaults>(x, 0.5L, q)) return false;
  p = 1 - q;
  return true;
}

// The continued fraction of I_x(a, b), Abramowitz and Stegun (1964), formula
// 26.5.8, without its factor x^a (1 - x)^b / (a B(a, b)): its even and odd
// steps taken together, the numerators and denominators renormalised at
// each step by the latest denominator (bz = 1), as in the routine betacf of
// Numerical Recipes (1986), section 6.3 (not by Lentz's method).
long double BetaContinuedFraction(long double x, long double a, long double b) {
  LoopGuard guard;
  long double am = 1, bm = 1, az = 1;
  const long double qab = a + b;
  const long double qap = a + 1;
  const long double qam = a - 1;
  long double bz = 1 - qab * x / qap;
  long double m = 1;
  for (;;) {
    const long double tem = 2 * m;
    // Each pass applies two steps of the recurrence, an even one with this d and an odd one with
    // the next. For x = 0.25 and a = b = 1 the first d is 0, the second -0.125, and az becomes
    // 0.875 / 0.65625 = 4/3.
    long double d = m * (b - m) * x / ((qam + tem) * (a + tem));
    const long double ap = az + d * am;
    const long double bp = bz + d * bm;
    d = -(a + m) * (qab + m) * x / ((a + tem) * (qap + tem));
    const long double app = ap + d * az;
    const long double bpp = bp + d * bz;
    const long double aold = az;
    // Dividing by bpp brings the denominator back to 1, so az is the current value of the fraction
    // and the terms stay in range.
    am = ap / bpp;
    bm = bp / bpp;
    az = app / bpp;
    bz = 1;
    m = m + 1;
    const long double change = std::fabs(az - aold);
    guard.Step(change);
    if (Tolerance * std::fabs(az) > change) break;
  }
  return CheckedResult(az);
}

// I_x(a, b) from the continued fraction where it converges fast,
// x < (a + 1) / (a + b + 2), and otherwise as 1 - I_(1-x)(b, a) (Abramowitz
// and Stegun 1964, formula 26.5.2), as in the routine betai of Numerical
// Recipes (1986), section 6.3.
long double IncompleteBeta(long double x, long double a, long double b) {
  // Any fault of this computation (comparing a NaN included) gives 1; the
  // caller's flags stay as they were.
  platform::FloatingPointFlagsSaver saver;
  // The flags are cleared after the saver is built, so a fault found later can only come from this
  // computation.
  platform::ClearFloatingPointFaults();
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  if (platform::FloatingPointFaultPending()) return 1;
  try {
    using numerics_detail::LogGammaUnchecked;
    const long double bt =
        std::exp(LogGammaUnchecked(a + b) + a * std::log(x) + b * std::log(1 - x) -
                 LogGammaUnchecked(a) - LogGammaUnchecked(b));
    long double result;
    // The fraction converges quickly on this side; beyond it the symmetry 1 - I(1 - x, b, a) is
    // used. For a = b = 1, x = 0.25 gives 0.1875 * 4/3 = 0.25, and x = 0.75 gives 1 - 0.25.
    if (x < (a + 1) / (a + b + 2))
      result = bt * BetaContinuedFraction(x, a, b) / a;
    else
      result = 1 - bt * BetaContinuedFraction(1 - x, b, a) / b;
    // A fault may have set only a flag without throwing, so the flags are tested as well as the
    // result.
    if (platform::FloatingPointFaultPending() || !std::isfinite(result)) return 1;
    return result;
  } catch (const platform::EMathError&) {
    return 1;
  }
}
