// Classical single-case statistics: the modified t test for a case against
// controls with interval estimates through the non-central t, the revised
// standardized difference test, and standardized scores.
//
// Where a routine works in double, its variables are doubles and each
// expression is evaluated in extended precision before it is stored.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "numerics/distrib.h"
#include "numerics/numeric_faults.h"
#include "platform/Messages.h"

using numerics_detail::CheckedResult;
using numerics_detail::LoopGuard;
using numerics_detail::RoundToInteger;

using ext = long double;

std::int32_t TrapezoidPointCount = 0;
double TrapezoidSum = 0;

namespace {

// No nan or inf leaves a routine, and a pending fault ends it.
void CheckResults(std::initializer_list<long double> values) {
  for (const long double v : values) CheckedResult(v);
}

}  // namespace

double StudentTCdf(std::int32_t df, double t) {
  const double theta = std::atan(static_cast<ext>(t) / std::sqrt(static_cast<ext>(df)));
  const double stheta = std::sin(static_cast<ext>(theta));
  const double ctheta = std::cos(static_cast<ext>(theta));
  double a = 0;
  if (df > 1) {
    double term;
    std::int32_t k;
    if (df % 2 != 0) {
      term = ctheta;
      k = 3;
    } else {
      term = 1;
      k = 2;
    }
    double sum = term;
    while (k < df) {
      term = static_cast<ext>(term) * ctheta * ctheta * (k - 1) / k;
      sum = static_cast<ext>(sum) + term;
      k = k + 2;
    }
    a = static_cast<ext>(stheta) * sum;
  }
  if (df % 2 != 0) a = (static_cast<ext>(theta) + a) * 0.636619772L;
  const double result = (1 + static_cast<ext>(a)) * 0.5L;
  CheckResults({result});
  return result;
}

double NormalDensity(double x) { return std::exp(-0.5L * x * x) * 0.39894228L; }

double TrapezoidStep(int n, double a, double b) {
  if (n == 1) {
    TrapezoidSum = (static_cast<ext>(NormalDensity(a)) + NormalDensity(b)) *
                   ((static_cast<ext>(b) - a) * 0.5L);
    TrapezoidPointCount = 1;
  } else {
    const double del = (static_cast<ext>(b) - a) / TrapezoidPointCount;
    double x = static_cast<ext>(a) + 0.5L * del;
    double sum = 0;
    for (std::int32_t j = 1; j <= TrapezoidPointCount; ++j) {
      sum = static_cast<ext>(sum) + NormalDensity(x);
      x = static_cast<ext>(x) + del;
    }
    TrapezoidSum =
        (static_cast<ext>(TrapezoidSum) + (static_cast<ext>(b) - a) * sum / TrapezoidPointCount) *
        0.5L;
    TrapezoidPointCount = 2 * TrapezoidPointCount;
  }
  // Storing a step or a sum in double can overflow.
  CheckResults({TrapezoidSum});
  return TrapezoidSum;
}

double SimpsonIntegral(double a, double b) {
  double os = -1e30;
  double st = -1e30;
  double s = 1;
  int j = 1;
  while (j <= 20 && std::fabs(static_cast<ext>(s) - os) >= 1e-6L * std::fabs(os)) {
    os = s;
    const double ost = st;
    st = TrapezoidStep(j, a, b);
    s = (4 * static_cast<ext>(st) - ost) / 3;
    j = j + 1;
  }
  if (j > 20) platform::ShowMessage(platform::tMessageKind::Warning, "Too many steps");
  CheckResults({s});
  return s;
}

double NormalCdf(double x) { return 0.5L + SimpsonIntegral(0, x); }

namespace {

// The sums of the non-central t take a number of terms that grows with the
// non-centrality, and the search evaluates them hundreds of times: far
// beyond any real case (t is sqrt(n) times the case's z score) it would run
// for hours with the window frozen. Such a request ends with a message. A
// large normative sample gives a large t for an ordinary z score, so there
// the bound is on the z score, t / sqrt(df + 1), up to the largest t whose
// search stays inside the range of the sums.
void CheckNoncentralitySearchRange(long double df, long double t) {
  const long double size = std::fabs(t);
  if (size > MaxSearchedNoncentrality &&
      (size > MaxSearchedZScore * std::sqrt(df + 1) || size > MaxLargeSampleNoncentrality))
    throw EArgumentError(NoncentralityOutOfRangeMessage);
}

long double SearchNoncentrality(long double df, long double t, long double p) {
  LoopGuard guard;
  long double lo = -1;
  long double hi = 1;
  tNon_central_t_distribution D(df, hi);
  // The sign of t - Q(delta), Q(delta) the p-quantile of the non-central t
  // with non-centrality delta. Beyond MaxSearchedNoncentrality (only large
  // normative samples) it is read from the distribution function at t, which
  // exceeds p exactly when t exceeds the quantile: one sum instead of the
  // dozen that the quantile's own search takes.
  const bool direct = std::fabs(t) > MaxSearchedNoncentrality;
  auto Side = [&](long double delta) {
    D.SetParameters(df, delta, 0);
    if (direct) {
      const long double F = D.Cdf(t);
      return F > p ? 1 : (F < p ? -1 : 0);
    }
    const long double q = D.Quantile(p);
    return t > q ? 1 : (t < q ? -1 : 0);
  };
  while (Side(hi) > 0) {
    lo = hi;
    hi = 2 * hi;
    guard.Step(hi);
  }
  if (lo < 0) {
    while (Side(lo) < 0) {
      hi = lo;
      lo = 2 * lo;
      guard.Step(lo);
    }
  }
  long double mid;
  do {
    mid = (lo + hi) / 2;
    if (Side(mid) > 0)
      lo = mid;
    else
      hi = mid;
    guard.Step(mid);
  } while (!(hi - lo < 1e-6L));
  return CheckedResult(mid);
}

}  // namespace

long double FindNoncentrality(long double df, long double t, long double p) {
  CheckNoncentralitySearchRange(df, t);
  return SearchNoncentrality(df, t, p);
}

void CaseScoreTest(long double x, long double m, long double s, long double n, long double& t,
                   long double& TwoTailedP, long double& OneTailedP, long double& PercentBelow) {
  t = (x - m) / (s * std::sqrt((n + 1) / n));
  const std::int32_t df = RoundToInteger(n) - 1;
  OneTailedP = 1 - StudentTCdf(df, std::fabs(t));
  TwoTailedP = 2 * (1 - StudentTCdf(df, std::fabs(t)));
  if (t >= 0)
    PercentBelow = 100 * (1 - OneTailedP);
  else
    PercentBelow = 100 * OneTailedP;
  CheckResults({t, TwoTailedP, OneTailedP, PercentBelow});
}

namespace {

// Probabilities of the two limits: the upper and lower tail of the level
// (two-sided), or the level and its complement (one-sided).
template <typename Real>
void LimitProbabilities(bool TwoSided, long double c, Real& q1, Real& q2) {
  if (TwoSided) {
    q1 = (1 - c) / 2 + c;
    q2 = (1 - c) / 2;
  } else {
    q1 = c;
    q2 = 1 - c;
  }
}

}  // namespace

void CaseScoreLimits(bool TwoSided, long double x, long double m, long double s, long double n,
                     long double level, long double& Lower, long double& Upper) {
  const long double dExtended = std::sqrt(n) * ((x - m) / s);
  const double d = dExtended;
  // A zero SD is the fault, not a case too far from the controls.
  platform::CheckFloatingPointFaults();
  // The range is that of CaseScoreFullTest, on the same extended value: the
  // double can round past the bound (N = 100,000, exactly twenty SDs).
  CheckNoncentralitySearchRange(n - 1, dExtended);
  const long double c = level / 100;
  double q1, q2;
  LimitProbabilities(TwoSided, c, q1, q2);
  const double delta1 = SearchNoncentrality(n - 1, d, q1);
  const double delta2 = SearchNoncentrality(n - 1, d, q2);
  Lower = 100 * static_cast<long double>(NormalCdf(delta1 / std::sqrt(n)));
  Upper = 100 * static_cast<long double>(NormalCdf(delta2 / std::sqrt(n)));
  CheckResults({Lower, Upper});
}

void CaseScoreFullTest(bool TwoSided, long double x, long double m, long double s, long double n,
                       long double level, tCase_score_result& Result) {
  const long double d = std::sqrt(n) * ((x - m) / s);
  Result.ZCC = (x - m) / s;
  Result.TValue = (x - m) / (s * std::sqrt((n + 1) / n));
  Result.DF = RoundToInteger(n) - 1;
  const std::int32_t df = static_cast<std::int32_t>(Result.DF);
  Result.PTwoTailed = 2 * (1 - StudentTCdf(df, std::fabs(Result.TValue)));
  Result.POneTailed = 1 - StudentTCdf(df, std::fabs(Result.TValue));
  if (Result.TValue >= 0)
    Result.PercentBelow = 100 * (1 - Result.POneTailed);
  else
    Result.PercentBelow = 100 * Result.POneTailed;
  long double q1, q2;
  LimitProbabilities(TwoSided, level / 100, q1, q2);
  const long double delta1 = FindNoncentrality(n - 1, d, q1);
  const long double delta2 = FindNoncentrality(n - 1, d, q2);
  Result.PercentLower = 100 * static_cast<long double>(NormalCdf(delta1 / std::sqrt(n)));
  Result.PercentUpper = 100 * static_cast<long double>(NormalCdf(delta2 / std::sqrt(n)));
  Result.ZCCLower = delta1 / std::sqrt(n);
  Result.ZCCUpper = delta2 / std::sqrt(n);
  CheckResults({Result.TValue, Result.DF, Result.POneTailed, Result.PTwoTailed, Result.PercentBelow,
                Result.PercentLower, Result.PercentUpper, Result.ZCC, Result.ZCCLower,
                Result.ZCCUpper});
}

void RevisedDifferenceTest(double xX, double xY, double mX, double sX, double mY, double sY,
                           double n, double r, long double& Psi, long double& TwoTailedP,
                           long double& OneTailedP) {
  const double zX = (static_cast<ext>(xX) - mX) / sX;
  const double zY = (static_cast<ext>(xY) - mY) / sY;
  const double y = static_cast<ext>(zX) - zY;
  const ext n1 = static_cast<ext>(n) - 1;
  const ext r1 = 1 + static_cast<ext>(r);
  const double A = (1 - static_cast<ext>(r) * r) * r1;
  const double B =
      (4 * (n1 * n1) + 4 * r1 * n1 + r1 * (5 + static_cast<ext>(r))) * (1 - static_cast<ext>(r));
  const double C = (n1 * n1) * n / (static_cast<ext>(n) + 1) * (-2 * (static_cast<ext>(y) * y));
  const ext root = std::sqrt(static_cast<ext>(B) * B - 4 * static_cast<ext>(A) * C);
  Psi = std::sqrt((root - B) / (2 * static_cast<ext>(A)));
  // root - B cancels: the rounding of root, about u*B for the unit roundoff
  // u, leaves an error of about u*B/(8*A*psi) in psi, and B grows with n^2.
  // Where that could reach 1e-9 (hundreds of thousands of controls, or a
  // small difference between the z scores of thousands), psi^2 is taken as
  // -2C / (root + B), the same root without the cancellation.
  constexpr ext u = std::numeric_limits<ext>::epsilon() / 2;
  if (C < 0 && u * B > 8e-9L * static_cast<ext>(A) * Psi)
    Psi = std::sqrt(-2 * static_cast<ext>(C) / (root + B));
  const std::int32_t df = RoundToInteger(n) - 1;
  TwoTailedP = 2 * (1 - StudentTCdf(df, std::fabs(Psi)));
  OneTailedP = 1 - StudentTCdf(df, std::fabs(Psi));
  CheckResults({Psi, TwoTailedP, OneTailedP});
}

long double DifferenceSD(long double s1, long double s2, long double r) {
  return CheckedResult(std::sqrt((s1 * s1 + s2 * s2) - (2 * s1) * s2 * r));
}

void StandardizeScores(tVector X, tVector Means, tVector SDs, int count, long double shift,
                       long double scale, tVector& Z) {
  for (int i = 1; i <= count; ++i) {
    const long double e = scale / SDs[i];
    Z[i] = e * X[i] - (e * Means[i] - shift);
  }
  platform::CheckFloatingPointFaults();
  for (int i = 1; i <= count; ++i) CheckedResult(Z[i]);
}
