// Every numerics routine that can fault ends with the fault test: one row
// per routine, with arguments that make it fault and the error it must raise
// (never a nan or an inf in its result).
//
// Routines without a row cannot fault for arguments their callers can pass:
// the argument checks and NearlyEqual give no number; IncompleteBeta turns
// every fault into 1; IncompleteGammaP is its series or fraction (rows); the
// means and variances of the normal, the uniform and the t are a stored
// parameter, 0, (a + b)/2, (b - a)^2/12 or v/(v - 2) with parameters inside
// their bounds; the uniform Cdf is a quotient of at most 1; the t density
// takes the logarithm of a value in (0, 1] and is at most 0.4, and the t Cdf
// is an incomplete beta or a checked incomplete gamma;
// NormalDensity's square fits in extended precision and NormalCdf adds 0.5
// to a checked integral. The samplers (RandomValue) are not part of this.
#include <functional>
#include <limits>
#include <string>

#include "tests/numerics/numerics_test_support.h"
#include "platform/Exceptions.h"

namespace {

constexpr const char* Invalid = "Invalid floating point operation";
constexpr const char* ZeroDivide = "Floating point division by zero";
constexpr const char* Overflow = "Floating point overflow";

const long double Tiniest = std::numeric_limits<long double>::denorm_min();
const long double NaN = std::numeric_limits<long double>::quiet_NaN();

// A distribution whose own operations return what the row needs, for the
// operations of the framework that build on them.
class tFixed_distribution final : public tContinuous_distribution {
public:
  tFixed_distribution(long double cdf, long double variance) : cdf_(cdf), variance_(variance) {
    SupportLow = 0;
    SupportHigh = 1;
  }
  long double Cdf(long double) const override { return cdf_; }
  long double Mean() const override { return 0.5L; }
  long double Variance() const override { return variance_; }

private:
  long double cdf_, variance_;
};

struct FaultRow {
  const char* routine;
  const char* arguments;
  std::function<long double()> call;
  const char* error;
};

TEST(NumericsFaultChecks, EveryRoutineThatCanFaultRaises) {
  const FaultRow rows[] = {
      {"tNon_central_t_distribution::Variance", "v = 2, delta = 1",
       [] { return tNon_central_t_distribution(2, 1).Variance(); }, ZeroDivide},
      {"tNon_central_t_distribution::Variance", "v = 0.5, delta = 1",
       [] { return tNon_central_t_distribution(0.5L, 1).Variance(); }, Invalid},
      {"tGamma_distribution::Variance", "a = 1, rate 1e-2500",
       [] { return tGamma_distribution(1, 1e-2500L).Variance(); }, ZeroDivide},
      {"tGamma_distribution::Mean", "a = 1e9, rate 1e-4930",
       [] { return tGamma_distribution(1e9L, 1e-4930L).Mean(); }, Overflow},
      {"tGamma_distribution::Density", "a = 1e-9, rate 1, x = denorm_min",
       [] { return tGamma_distribution(1e-9L, 1).Density(Tiniest); }, Overflow},
      {"tNormal_distribution::Density", "variance 1e-4920, x = 1e9",
       [] { return tNormal_distribution(0, 1e-4920L).Density(1e9L); }, Overflow},
      {"tNormal_distribution::Cdf", "variance 1e-4920, x = 1e9",
       [] { return tNormal_distribution(0, 1e-4920L).Cdf(1e9L); }, Overflow},
      {"tNormal_distribution::Density", "x = NaN",
       [] { return tNormal_distribution(0, 1).Density(NaN); }, Invalid},
      {"tGamma_distribution::Density", "x = NaN",
       [] { return tGamma_distribution(2, 1).Density(NaN); }, Invalid},
      {"tUniform_distribution::Density", "x = NaN",
       [] { return tUniform_distribution(0, 1).Density(NaN); }, Invalid},
      {"tT_distribution::Density", "x = NaN", [] { return tT_distribution(5).Density(NaN); },
       Invalid},
      {"tUniform_distribution::Density", "ends 0 and denorm_min, x = 0",
       [] { return tUniform_distribution(0, Tiniest).Density(0); }, Overflow},
      {"tDistribution::StandardDeviation", "Variance -1",
       [] { return tFixed_distribution(0.5L, -1).StandardDeviation(); }, Invalid},
      {"tDistribution::IntervalProbability", "a Cdf of NaN",
       [] { return tFixed_distribution(NaN, 1).IntervalProbability(0.25L, 0.75L); }, Invalid},
      {"tContinuous_distribution::Quantile", "p = NaN",
       [] { return tNormal_distribution(0, 1).Quantile(NaN); }, Invalid},
      {"tT_distribution::SetParameters", "v = 1e-4940",
       [] { return tT_distribution(1e-4940L).DF; }, ZeroDivide},
      {"tNon_central_t_distribution::Mean", "v = 0.5, delta = 1",
       [] { return tNon_central_t_distribution(0.5L, 1).Mean(); }, Invalid},
      {"tNon_central_t_distribution::Cdf", "v = 5, delta = 1, x = NaN",
       [] { return tNon_central_t_distribution(5, 1).Cdf(NaN); }, Invalid},
      {"tNon_central_t_distribution::Density", "v = 5, delta = 1, x = NaN",
       [] { return tNon_central_t_distribution(5, 1).Density(NaN); }, Invalid},
      {"BetaContinuedFraction", "x = NaN, a = 2, b = 3",
       [] { return BetaContinuedFraction(NaN, 2, 3); }, Invalid},
      {"LogGamma", "x = 0", [] { return LogGamma(0); }, ZeroDivide},
      {"GammaSeries", "x = 1, a = 0", [] { return GammaSeries(1, 0); }, Invalid},
      {"GammaContinuedFraction", "x = NaN, a = 1",
       [] { return GammaContinuedFraction(NaN, 1); }, Invalid},
      {"IntegerPower", "2^(1e3000 squared)", [] { return IntegerPower(2, 1e3000L); }, Overflow},
      {"RealPower", "(-8)^(1/3)", [] { return RealPower(-8, 1.0L / 3); }, Invalid},
      {"StudentTCdf", "df = 0, t = 1.5", [] { return StudentTCdf(0, 1.5); }, ZeroDivide},
      {"TrapezoidStep", "n = 2 over [-1e308, 1e308]",
       [] {
         TrapezoidStep(1, -1e308, 1e308);
         return TrapezoidStep(2, -1e308, 1e308);
       },
       Overflow},
      {"SimpsonIntegral", "[0, NaN]",
       [] { return SimpsonIntegral(0, std::numeric_limits<double>::quiet_NaN()); }, Invalid},
      {"FindNoncentrality", "df = 9, t = NaN", [] { return FindNoncentrality(9, NaN, 0.5L); },
       Invalid},
      {"CaseScoreTest", "s = 0",
       [] {
         long double t, two, one, below;
         CaseScoreTest(70, 100, 0, 20, t, two, one, below);
         return t;
       },
       ZeroDivide},
      {"CaseScoreLimits", "s = 0",
       [] {
         long double lower, upper;
         CaseScoreLimits(true, 70, 100, 0, 20, 95, lower, upper);
         return lower;
       },
       ZeroDivide},
      {"CaseScoreFullTest", "s = 0",
       [] {
         tCase_score_result r;
         CaseScoreFullTest(true, 70, 100, 0, 20, 95, r);
         return r.TValue;
       },
       ZeroDivide},
      {"RevisedDifferenceTest", "r = 1",
       [] {
         long double psi, two, one;
         RevisedDifferenceTest(1, 2, 0, 1, 0, 1, 20, 1, psi, two, one);
         return psi;
       },
       Invalid},
      {"DifferenceSD", "s1 = s2 = 1e3000", [] { return DifferenceSD(1e3000L, 1e3000L, 0.5L); }, Invalid},
      {"StandardizeScores", "SD 0",
       [] {
         tVector X, M, S, Z;
         X[1] = 1;
         StandardizeScores(X, M, S, 1, 0, 1, Z);
         return Z[1];
       },
       Invalid},
      {"StandardizeScores", "scale 1e4000, score 1e4000",
       [] {
         tVector X, M, S, Z;
         X[1] = 1e4000L;
         S[1] = 1;
         StandardizeScores(X, M, S, 1, 0, 1e4000L, Z);
         return Z[1];
       },
       Overflow},
  };
  for (const FaultRow& row : rows) {
    platform::ClearFloatingPointFaults();
    std::string raised = "nothing";
    try {
      const long double value = row.call();
      raised = "nothing, value " + std::to_string(static_cast<double>(value));
    } catch (const platform::EMathError& e) {
      raised = e.Message();
    } catch (const EArgumentError& e) {
      raised = "argument error '" + e.Message() + "'";
    }
    EXPECT_EQ(raised, row.error) << row.routine << " (" << row.arguments << ")";
    EXPECT_FALSE(platform::FloatingPointFaultPending()) << row.routine;
  }
  platform::ClearFloatingPointFaults();
}

}  // namespace
