// Argument checks, powers, floor, log-gamma and the incomplete gamma and beta
// functions, including the floating-point faults they must raise.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/numerics/numerics_test_support.h"
#include "numerics/numeric_faults.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"

namespace {

using Kernels = NumericsTest;

// In a row with raises set, bound_text is the tail expected after the identifier's own text. In
// the other rows it is empty and never read.
struct BoundCase {
  int identifier;
  long double value, bound;
  bool raises;
  const char* bound_text;
};

// NumericsTest gives the common fixture and WithParamInterface supplies GetParam, so each
// BoundCase runs and is reported as a test of its own.
class CheckBoundTable : public NumericsTest, public ::testing::WithParamInterface<BoundCase> {};

// A violation raises the error with the identifier's text and then the bound;
// the error keeps identifier and bound.
TEST_P(CheckBoundTable, RaisesByIdentifierWithItsTextAndTheBound) {
  const BoundCase& c = GetParam();
  // CheckBound answers true when the bound holds, so a passing row is finished here and the code
  // below can insist on an error.
  if (!c.raises) {
    EXPECT_TRUE(CheckBound(c.identifier, c.value, c.bound));
    return;
  }
  try {
    CheckBound(c.identifier, c.value, c.bound);
    // FAIL returns from the test body, so a CheckBound that comes back without throwing is
    // reported here and cannot pass silently.
    FAIL() << "no error for identifier " << c.identifier;
  } catch (const EArgumentError& e) {
    // For the row {1309, -3, 0.5} the message must be the text of 1309 followed directly by "0.5",
    // with nothing after it.
    EXPECT_EQ(e.Message(), ArgumentErrorText(c.identifier) + c.bound_text);
    EXPECT_EQ(e.Identifier(), c.identifier);
    EXPECT_EQ(e.Bound(), c.bound);
  }
}

// Rows with value equal to bound pin down which comparisons are strict: 0 against 0 raises for
// 1301 but passes for 1302, and 1 against 1 raises for 1305 but passes for 1310 and 1315. The rows
// for 1304, 1361 and 0 show identifiers for which CheckBound lets the value through.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, CheckBoundTable,
    ::testing::Values(BoundCase{1302, -0.5L, 0, true, "0"}, BoundCase{1302, 0, 0, false, ""},
                      BoundCase{1301, 0, 0, true, "0"}, BoundCase{1301, 1e-20L, 0, false, ""},
                      BoundCase{1305, 1, 1, true, "1"}, BoundCase{1309, -3, 0.5L, true, "0.5"},
                      BoundCase{1306, 0.5L, 1, true, "1"}, BoundCase{1310, 1, 1, false, ""},
                      BoundCase{1303, 5, 5, true, "5"}, BoundCase{1307, 6, 5, true, "5"},
                      BoundCase{1311, 4.9L, 5, false, ""},
                      BoundCase{1303, MaxBound, MaxBound, true, "2147483647"},
                      BoundCase{1315, 1.5L, 1, true, "1"}, BoundCase{1315, 1, 1, false, ""},
                      BoundCase{1304, -1e9L, 1e9L, false, ""}, BoundCase{1361, 1e9L, 0, false, ""},
                      BoundCase{0, 0, 0, false, ""}));

// Every identifier's message says in words what must hold: never empty,
// never the bound alone, and the words name the limit (the bound follows the
// text of a CheckBound message; a CheckArgument text holds its limit).
TEST_F(Kernels, EveryIdentifierHasAPlainText) {
  // The words end in a space where a bound follows, because the number is appended with no
  // separator. The row 1999 covers an identifier without a text of its own: the fallback must
  // quote the number.
  const struct {
    int identifier;
    const char* words;
  } texts[] = {{1301, "must be greater than "}, {1305, "must be greater than "}, {1309, "must be greater than "},
               {1302, "must not be less than "}, {1306, "must not be less than "}, {1310, "must not be less than "},
               {1303, "must be less than "},     {1307, "must be less than "},     {1311, "must be less than "},
               {1315, "must not be greater than "}, {1361, "2147483647"},        {1362, "more than 1 degree"},
               {1363, "more than 2 degrees"},    {1999, "out of range (check 1999)"}};
  for (const auto& t : texts) {
    const std::string text = ArgumentErrorText(t.identifier);
    // A substring is enough here, so the rest of a message can be reworded without touching the
    // table.
    EXPECT_NE(text.find(t.words), std::string::npos) << t.identifier << ": " << text;
    EXPECT_GT(text.size(), 30u) << t.identifier;
    // The "0" stands in for an appended bound; ErrorBoxText must hand the complete message back
    // unchanged.
    EXPECT_EQ(platform::ErrorBoxText(text + "0"), text + "0") << t.identifier;
  }
}

// The flag has the opposite sense to a bound that holds: true means the argument is bad and
// raises, false returns true. The message is the identifier's text alone, with no bound behind it.
TEST_F(Kernels, CheckArgumentRaisesWithTheIdentifiersText) {
  EXPECT_TRUE(CheckArgument(false, ArgBeyondMaxBound));
  for (const int identifier : {ArgBeyondMaxBound, ArgMeanUndefined, ArgVarianceUndefined}) {
    try {
      CheckArgument(true, identifier);
      FAIL();
    } catch (const EArgumentError& e) {
      EXPECT_EQ(e.Message(), ArgumentErrorText(identifier));
      EXPECT_EQ(e.Identifier(), identifier);
    }
  }
}

// Trailing zeros are dropped, so 0.5 stays "0.5", while 1/3 stops after twelve digits.
TEST_F(Kernels, FormatBoundShowsUpToTwelveDecimalsInTheLocalesSeparator) {
  EXPECT_EQ(FormatBound(2147483647), "2147483647");
  EXPECT_EQ(FormatBound(0.5L), "0.5");
  EXPECT_EQ(FormatBound(0), "0");
  EXPECT_EQ(FormatBound(-2.25L), "-2.25");
  EXPECT_EQ(FormatBound(1.0L / 3), "0.333333333333");
  // The separator is shared state that FormatBound picks up without being passed it. It is set
  // again at the end because other tests expect "0.5" with a point; the EXPECT in between does not
  // return on failure, so that last call is still reached.
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(FormatBound(0.5L), "0,5");
  platform::SetDecimalSeparator('\0');
}

// The tolerance is absolute, and 0 demands the exact value.
struct PowerCase {
  long double base, exponent, expected, tolerance;
};

TEST_F(Kernels, RealPowerRules) {
  // Whole exponents must be exact, also for a negative base, as in (-2)^3 = -8, and 0^0 counts as
  // 1. Fractional exponents get a relative error of about 1e-18: the root of 1e300 is 1e150, hence
  // the tolerance 1e132.
  const PowerCase cases[] = {
      {0, 0, 1, 0},
      {0, 3, 0, 0},
      {2, -2, 0.25L, 0},
      {2, 10, 1024, 0},
      {-2, 3, -8, 0},
      {8, 1.0L / 3, 2, 1e-18L},
      {2, 0.5L, std::numbers::sqrt2_v<long double>, 1e-18L},
      {1e300L, 0.5L, 1e150L, 1e132L},
  };
  for (const PowerCase& c : cases)
    EXPECT_NEAR(RealPower(c.base, c.exponent), c.expected, c.tolerance)
        << c.base << "^" << c.exponent;
  // The exponent comes first and the base second, the reverse of RealPower: (-3, 2) is 2^-3 =
  // 0.125. For (13, 3) the bits of 13 are 1101, so the result is 3 * 3^4 * 3^8 = 3 * 81 * 6561 =
  // 1594323.
  EXPECT_EQ(IntegerPower(0, 7.5L), 1);
  EXPECT_EQ(IntegerPower(-3, 2), 0.125L);
  EXPECT_EQ(IntegerPower(5, -2), -32);
  EXPECT_EQ(IntegerPower(13, 3), 1594323);
  // The square after the last bit is not taken: no overflow for a huge base.
  EXPECT_EQ(IntegerPower(1, 1e4000L), 1e4000L);
}

TEST_F(Kernels, FloorToInteger) {
  // Rounding goes toward minus infinity, not toward zero: -0.1 gives -1. The last two rows reach
  // both ends of the 32-bit range; the lowest value is written as -2147483647 - 1 because
  // 2147483648 does not fit in a 32-bit int.
  const std::pair<long double, std::int32_t> cases[] = {{-2.5L, -3},
                                                        {2.5L, 2},
                                                        {-2, -2},
                                                        {0, 0},
                                                        {-0.1L, -1},
                                                        {0.999L, 0},
                                                        {2147483647.0L, 2147483647},
                                                        {-2147483647.5L, -2147483647 - 1}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(FloorToInteger(x), expected) << x;
}

TEST_F(Kernels, LogGammaAgainstKnownValues) {
  // Gamma is 1 at both 1 and 2, so the logarithm is 0 and only an absolute tolerance makes sense.
  // The larger reference values below use a relative one.
  EXPECT_NEAR(LogGamma(1), 0, 1e-10);
  EXPECT_NEAR(LogGamma(2), 0, 1e-10);
  EXPECT_NEAR(LogGamma(0.5L), std::log(std::sqrt(std::numbers::pi_v<long double>)), 1e-10);
  // math.lgamma of Python 3, pasted.
  const std::pair<long double, long double> reference[] = {
      {3.3L, 0.9870985778947339L}, {10, 12.801827480081467L}, {123.4L, 469.3360974421906L}};
  for (const auto& [x, expected] : reference)
    EXPECT_NEAR(LogGamma(x), expected, 1e-10 * std::fabs(expected)) << x;
}

TEST_F(Kernels, IncompleteGammaP) {
  for (long double a : {0.5L, 1.0L, 3.0L, 1e6L}) EXPECT_EQ(IncompleteGammaP(0, a), 0) << a;
  // With a = 1 the function has the closed form 1 - e^-x, which gives a check independent of
  // pasted values.
  for (long double x : {0.1L, 1.0L, 5.0L, 30.0L})
    EXPECT_NEAR(IncompleteGammaP(x, 1), 1 - std::exp(-x), 1e-11) << x;
  // scipy.special.gammainc(a, x) (python3-scipy 1.10), pasted. The six-term
  // log-gamma series limits the agreement to about 1e-11.
  const struct {
    // The order here is x, then a, as IncompleteGammaP takes them, whereas scipy takes a first.
    long double x, a, expected;
  } reference[] = {{0.3L, 0.5L, 0.5614219739190003L},
                   {2.1L, 3.7L, 0.2077099796776411L},
                   {60, 50, 0.9155933189063082L}};
  for (const auto& r : reference)
    EXPECT_NEAR(IncompleteGammaP(r.x, r.a), r.expected, 2e-11) << r.x << " " << r.a;
}

// The quiet form of P(1/2, x) is the checked one with the other fault
// policy: the same bits wherever the checked one answers (over the series,
// the continued fraction and the switch between them, and at the tolerance
// of the series' zero test), and false, with no error, where that one
// refuses the argument.
TEST_F(Kernels, QuietHalfShapeGammaPHasTheCheckedBits) {
  // The neighbours of 5e-12 and of 1.5 straddle the zero test and the switch to the continued
  // fraction, where the two forms would most easily part.
  std::vector<long double> xs = {0.0L, -0.0L, 4.9e-12L, 5e-12L, 5.1e-12L, 1e-300L, 0.5L, 1.0L,
                                 std::nextafter(1.5L, 0.0L), 1.5L, std::nextafter(1.5L, 2.0L), 2.0L, 40.0L,
                                 1e4L, 2147483647.0L};
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> exponent(-14, 9.3);
  // Drawing the exponent uniformly spreads the samples evenly over the decades instead of crowding
  // them near the top. The largest, 10^9.3, is about 2.0e9 and stays below the limit 2147483647.
  for (int n = 0; n < 4000; ++n) xs.push_back(std::pow(10.0L, static_cast<long double>(exponent(rng))));
  for (const long double x : xs) {
    // No probability is -1, so a call that answered true without storing a result would fail the
    // comparison.
    long double quiet = -1;
    ASSERT_TRUE(numerics_detail::HalfShapeGammaPQuiet(x, quiet)) << static_cast<double>(x);
    const long double checked = IncompleteGammaP(x, 0.5L);
    // An x87 long double holds its value in 10 bytes; the rest of its storage is padding that may
    // differ between equal values. Comparing bytes also tells 0 from -0, which == does not.
    ASSERT_EQ(std::memcmp(&quiet, &checked, 10), 0) << static_cast<double>(x);
  }
  // The nextafter value is the first long double above the accepted maximum, so the limit itself
  // passes in the list above and its neighbour is refused here.
  for (const long double x : {-1e-300L, -1.0L, std::nextafter(2147483647.0L, 3e9L),
                              std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()}) {
    long double p;
    EXPECT_FALSE(numerics_detail::HalfShapeGammaPQuiet(x, p)) << static_cast<double>(x);
  }
  platform::ClearFloatingPointFaults();  // comparing the NaN may raise a flag, left for the caller
}

TEST_F(Kernels, IncompleteGammaPArgumentChecks) {
  const struct {
    long double x, a;
    int identifier;
    // Zero is allowed for x (1302) but not for a (1301). The rows for 1361 have an empty bound
    // because that text already holds its limit.
    const char* bound;
  } cases[] = {{-1, 1, 1302, "0"}, {2147483648.0L, 1, 1361, ""}, {1, 0, 1301, "0"}, {1, 2147483648.0L, 1361, ""}};
  for (const auto& c : cases) {
    try {
      IncompleteGammaP(c.x, c.a);
      ADD_FAILURE() << c.x << " " << c.a;
    } catch (const EArgumentError& e) {
      EXPECT_EQ(e.Identifier(), c.identifier);
      EXPECT_EQ(e.Message(), ArgumentErrorText(c.identifier) + c.bound);
    }
  }
}

TEST_F(Kernels, IncompleteBeta) {
  // With equal parameters the distribution is symmetric about 0.5, so half the mass lies below it
  // for whatever a.
  for (long double a : {0.5L, 1.0L, 3.5L, 40.0L})
    EXPECT_NEAR(IncompleteBeta(0.5L, a, a), 0.5L, 1e-10) << a;
  // At the ends nothing is evaluated, not even with parameters that would fault.
  EXPECT_EQ(IncompleteBeta(0, -1, -1), 0);
  EXPECT_EQ(IncompleteBeta(-3, 2, 2), 0);
  EXPECT_EQ(IncompleteBeta(1, -1, -1), 1);
  EXPECT_EQ(IncompleteBeta(1.5L, 2, 2), 1);
  // scipy.special.betainc(a, b, x), pasted.
  const struct {
    long double x, a, b, expected;
  } reference[] = {{0.3L, 2.5L, 4, 0.3521975859067672L},
                   {0.9L, 0.5L, 7, 0.9999999780702158L},
                   {0.01L, 30, 0.5L, 1.0307815466209132e-61L}};
  for (const auto& r : reference)
    EXPECT_NEAR(IncompleteBeta(r.x, r.a, r.b), r.expected, 1e-10 * r.expected) << r.x;
}

TEST_F(Kernels, IncompleteBetaTurnsAnyFaultIntoOneAndKeepsTheCallersFlags) {
  EXPECT_EQ(IncompleteBeta(0.5L, -1, 2), 1);  // LogGamma divides by zero
  EXPECT_FALSE(platform::FloatingPointFaultPending());
  EXPECT_EQ(IncompleteBeta(std::numeric_limits<long double>::quiet_NaN(), 2, 3), 1);
  EXPECT_FALSE(platform::FloatingPointFaultPending());

  // This plays a caller that already has a fault pending. The flag must outlive the call, while
  // the flags raised inside the call must not leak out.
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(IncompleteBeta(0.5L, -1, 2), 1);
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
  // If the pending overflow were taken for a fault of this computation, the result would be 1
  // instead of 0.5.
  EXPECT_NEAR(IncompleteBeta(0.5L, 3, 3), 0.5L, 1e-10);  // computes under a pending flag
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  // The flags belong to the thread, not to the test, so the overflow raised above would otherwise
  // still be set for later code.
  platform::ClearFloatingPointFaults();
}

// The call returns nothing, since only the error it raises matters.
struct FaultCase {
  const char* what;
  std::function<void()> call;
  const char* message;
};

TEST_F(Kernels, DegenerateArgumentsRaiseThePlatformsFaultsAndNeverHang) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  // The NaN rows guard the iterations: every ordered comparison with NaN is false, so a loop that
  // waits for a small enough change would never see one. The overflow row squares 1e3000, and
  // 1e6000 is beyond the extended range of about 1.2e4932.
  const FaultCase cases[] = {
      {"LogGamma(0)", [] { LogGamma(0); }, "Floating point division by zero"},
      {"LogGamma(-1)", [] { LogGamma(-1); }, "Invalid floating point operation"},
      {"IntegerPower(-1, 0)", [] { IntegerPower(-1, 0); }, "Floating point division by zero"},
      {"RealPower(-8, 1/3)", [] { RealPower(-8, 1.0L / 3); }, "Invalid floating point operation"},
      {"RealPower(0, -0.5)", [] { RealPower(0, -0.5L); }, "Floating point division by zero"},
      {"IntegerPower overflow", [] { IntegerPower(2, 1e3000L); }, "Floating point overflow"},
      {"GammaContinuedFraction(NaN, 1)", [&] { GammaContinuedFraction(nan, 1); },
       "Invalid floating point operation"},
      {"GammaContinuedFraction(2, NaN)", [&] { GammaContinuedFraction(2, nan); },
       "Invalid floating point operation"},
      {"BetaContinuedFraction(NaN, 2, 3)", [&] { BetaContinuedFraction(nan, 2, 3); },
       "Invalid floating point operation"},
      {"BetaContinuedFraction(0.5, -1, 2)", [] { BetaContinuedFraction(0.5L, -1, 2); },
       "Invalid floating point operation"},
      {"GammaSeries(1, 0)", [] { GammaSeries(1, 0); }, "Invalid floating point operation"},
      {"FloorToInteger(1e10)", [] { FloorToInteger(1e10L); }, "Invalid floating point operation"},
  };
  for (const FaultCase& c : cases) {
    // A flag left from earlier could be reported as the fault of this row, so each row starts with
    // none set.
    platform::ClearFloatingPointFaults();
    try {
      c.call();
      ADD_FAILURE() << c.what << " raised nothing";
    } catch (const platform::EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
    // Raising the error must also consume the flag; otherwise the next check would report the same
    // fault again.
    EXPECT_FALSE(platform::FloatingPointFaultPending()) << c.what;
  }
}

}  // namespace
