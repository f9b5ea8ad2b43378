// Full-length runs (1,000,000 iterations) checked against independent
// formulas, within Monte Carlo error.
#include <gtest/gtest.h>

#include <cmath>

#include "engines/Bayes_Engines.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr std::int32_t kIterations = 1000000;

// Deficit with one covariate: the percentage below the case is the Student t
// distribution function (N - 2 df) at (y - yhat) / (s sqrt(1 + h)), with yhat
// the regression prediction, s^2 the residual variance and
// h = 1/N + (x - xbar)^2 / ((N - 1) sx^2).
struct DeficitCase {
  long double caseTask;  // NaN: at the prediction
};

class DeficitAgainstStudentT : public ::testing::TestWithParam<DeficitCase> {};

TEST_P(DeficitAgainstStudentT, PercentageIsThePredictiveT) {
  platform::ClearFloatingPointFaults();
  const std::int32_t N = 20;
  const long double my = 50, sy = 10, mx = 100, sx = 15, r = 0.6, x = 120;
  const long double yhat = my + r * sy / sx * (x - mx);
  const long double y = std::isnan(GetParam().caseTask) ? yhat : GetParam().caseTask;
  const long double s = std::sqrt((N - 1.0L) / (N - 2) * sy * sy * (1 - r * r));
  const long double h = 1.0L / N + (x - mx) * (x - mx) / ((N - 1) * sx * sx);
  const double expected =
      100 * StudentTCdf(N - 2, static_cast<double>((y - yhat) / (s * std::sqrt(1 + h))));

  tVector sds, means, scores;
  sds[1] = sy;
  sds[2] = sx;
  means[1] = my;
  means[2] = mx;
  scores[1] = y;
  scores[2] = x;
  tMatrix R;
  R(1, 1) = R(2, 2) = 1;
  R(1, 2) = R(2, 1) = r;
  long double condMean = 0, condSD = 0;
  tBayes_results res;
  BayesDeficitCovariates(1, N, kIterations, true, true, 95, sds, means, scores, R, condMean, condSD,
                         res);
  EXPECT_NEAR(condMean, yhat, 1e-12);
  EXPECT_NEAR(res.Percentage, expected, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeficitAgainstStudentT,
                         ::testing::Values(DeficitCase{40}, DeficitCase{NAN}, DeficitCase{75}));

// Difference engines against the revised standardized difference test.
struct DifferenceCase {
  const char* name;
  bool calibrated;
  std::int32_t n;
  double belowMin, belowMax;  // allowed range of (test p - engine p)
};

class DifferenceAgainstRevisedTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferenceAgainstRevisedTest, TwoTailedP) {
  platform::ClearFloatingPointFaults();
  const DifferenceCase& c = GetParam();
  const double mX = 100, sX = 15, mY = 50, sY = 10, r = 0.6, xX = 85, xY = 60;
  long double psi = 0, pTwo = 0, pOne = 0;
  RevisedDifferenceTest(xX, xY, mX, sX, mY, sY, c.n, r, psi, pTwo, pOne);
  tBayes_results res;
  (c.calibrated ? BayesDifferenceCalibrated : BayesDifferenceStandard)(
      c.n, kIterations, true, mX, sX, mY, sY, r, xX, xY, true, 95, res);
  const long double below = pTwo - res.TwoTailedP;
  EXPECT_GE(below, c.belowMin) << "test p " << pTwo << ", engine p " << res.TwoTailedP;
  EXPECT_LE(below, c.belowMax) << "test p " << pTwo << ", engine p " << res.TwoTailedP;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DifferenceAgainstRevisedTest,
    ::testing::Values(DifferenceCase{"StandardLargeSample", false, 400, -0.002, 0.002},
                      DifferenceCase{"CalibratedLargeSample", true, 400, -0.002, 0.002},
                      DifferenceCase{"StandardSmallSample", false, 20, 0.01, 0.02}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
