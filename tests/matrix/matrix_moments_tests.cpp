// Sub-matrices, partitions, covariance conversions and conditional moments.
#include <cmath>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace {

// Checks the routines that pick, split and rescale matrices and those that condition one group of
// variables on another. Outputs often start filled with marked values, which shows whether a
// routine clears or keeps the elements outside its result. Moved elements are compared exactly,
// and results that depend on rounding mostly within a tolerance. Several cases pass one object as
// both input and output and expect the same answer as with separate objects. Mask sets the listed
// one-based positions and relies on a new mask selecting nothing.
tSelection_mask Mask(std::initializer_list<int> selected) {
  tSelection_mask m;
  for (int i : selected) m[i] = true;
  return m;
}

TEST(ExtractSubMatrix, PacksTheSelectedRowsAndColumns) {
  const tMatrix A = Marked();
  // The different base keeps an old element of B from passing for the element of A at the same
  // position.
  tMatrix B = Marked(5);
  ExtractSubMatrix(A, 4, Mask({2, 4, 5}), B);  // 5 lies beyond n
  EXPECT_EQ(B(1, 1), A(2, 2));
  EXPECT_EQ(B(1, 2), A(2, 4));
  EXPECT_EQ(B(2, 1), A(4, 2));
  EXPECT_EQ(B(2, 2), A(4, 4));
  EXPECT_TRUE(OutsideZero(B, 2, 2));

  // Both positions lie beyond n = 4, so nothing is selected and the block left by the previous
  // call must be cleared too.
  ExtractSubMatrix(A, 4, Mask({6, 7}), B);
  EXPECT_TRUE(OutsideZero(B, 0, 0));

  tMatrix same = A;
  ExtractSubMatrix(same, 4, Mask({1, 3, 4}), same);
  tMatrix separate;
  ExtractSubMatrix(A, 4, Mask({1, 3, 4}), separate);
  EXPECT_TRUE(SameBits(same, separate));
  // The two runs could agree and both be wrong, so one element is tied to the source: rows 1, 3, 4
  // pack to 1, 2, 3, and the value is 1000 + 300 + 4 = 1304.
  EXPECT_EQ(same(2, 3), A(3, 4));
}

TEST(PartitionMatrix, SplitsAfterK) {
  const tMatrix A = MakeMatrix({{1, 2, 3}, {2, 5, 6}, {3, 6, 9}});
  tMatrix S11 = Marked(), S12 = Marked(), S21 = Marked(), S22 = Marked();
  // SameBits compares whole matrices, so each part must also have its marked values outside the
  // block replaced by 0.
  PartitionMatrix(A, 3, 1, S11, S12, S21, S22);
  EXPECT_TRUE(SameBits(S11, MakeMatrix({{1}})));
  EXPECT_TRUE(SameBits(S12, MakeMatrix({{2, 3}})));
  EXPECT_TRUE(SameBits(S21, MakeMatrix({{2}, {3}})));
  EXPECT_TRUE(SameBits(S22, MakeMatrix({{5, 6}, {6, 9}})));

  // S21 is the transpose of S12, not A's lower-left block.
  const tMatrix U = MakeMatrix({{1, 2, 3}, {20, 5, 6}, {30, 6, 9}});
  PartitionMatrix(U, 3, 1, S11, S12, S21, S22);
  EXPECT_TRUE(SameBits(S21, MakeMatrix({{2}, {3}})));

  // With k = n the other three parts have no rows or no columns, and must lose what the earlier
  // split left in them.
  PartitionMatrix(A, 3, 3, S11, S12, S21, S22);
  EXPECT_TRUE(SameBits(S11, A));
  EXPECT_TRUE(OutsideZero(S12, 0, 0));
  EXPECT_TRUE(OutsideZero(S21, 0, 0));
  EXPECT_TRUE(OutsideZero(S22, 0, 0));

  // An output may be the input itself.
  tMatrix same = A;
  // S22 overwrites the input here, so S12 is right only if it does not depend on elements already
  // replaced.
  PartitionMatrix(same, 3, 1, S11, S12, S21, same);
  EXPECT_TRUE(SameBits(same, MakeMatrix({{5, 6}, {6, 9}})));
  EXPECT_TRUE(SameBits(S12, MakeMatrix({{2, 3}})));
}

TEST(CovarianceConversions, BetweenCorrelationsCovariancesAndCrossProducts) {
  const tMatrix S = MakeMatrix({{4, 2}, {2, 9}});
  tMatrix R = Marked();
  tVector sd = MarkedVector();
  CorrelationFromCovariance(S, 2, R, sd);
  EXPECT_EQ(R(1, 1), 1);
  EXPECT_EQ(R(2, 2), 1);
  EXPECT_EQ(R(1, 2), 2 / 6.0L);
  EXPECT_EQ(R(2, 1), 2 / 6.0L);
  // Outside the n x n block the matrix keeps its old values. The vector differs: the next check
  // needs its entries after the second to be 0.
  EXPECT_TRUE(OutsideUnchanged(R, Marked(), 2, 2));
  EXPECT_TRUE(SameBits(sd, MakeVector({2, 3})));

  // In place: the diagonal is read before it is overwritten.
  tMatrix same = S;
  tVector sd2;
  CorrelationFromCovariance(same, 2, same, sd2);
  EXPECT_EQ(same(1, 2), R(1, 2));
  EXPECT_EQ(same(2, 1), R(2, 1));
  EXPECT_EQ(same(2, 2), R(2, 2));

  tMatrix C = Marked();
  CovarianceFromCorrelation(R, 2, sd, C);
  EXPECT_EQ(C(1, 1), 4);
  EXPECT_EQ(C(2, 2), 9);
  // R(1,2) is a rounded 1/3, so the product may miss 2 in the last bits. The tolerance is smaller
  // than the spacing of doubles near 2, so the value must still round to exactly 2.
  EXPECT_NEAR(static_cast<double>(C(1, 2)), 2.0, 1e-18);
  EXPECT_TRUE(OutsideUnchanged(C, Marked(), 2, 2));

  // m = 11: times 10 and back.
  tMatrix A, back;
  SSCPFromCorrelation(R, 2, 11, sd, A);
  EXPECT_EQ(A(1, 1), 40);
  EXPECT_EQ(A(2, 2), 90);
  // The exact comparison depends on this left-to-right order of factors; regrouping them can
  // change the last bit.
  EXPECT_EQ(A(1, 2), R(1, 2) * 2 * 3 * 10);
  CovarianceFromSSCP(A, 2, 11, back);
  EXPECT_EQ(back(1, 1), 4);
  EXPECT_EQ(back(2, 2), 9);
  EXPECT_EQ(back(2, 1), A(2, 1) / 10);
}

TEST(CovarianceConversions, ZeroVarianceAndSampleOfOneAreFaults) {
  platform::ClearFloatingPointFaults();
  tMatrix R;
  tVector sd;
  // A zero variance leads to 0 / 0, an invalid operation. In the second case m - 1 is 0 under a
  // nonzero element, which is a division by zero.
  EXPECT_THROW(CorrelationFromCovariance(MakeMatrix({{0, 0}, {0, 1}}), 2, R, sd), platform::EInvalidOp);
  tMatrix C;
  EXPECT_THROW(CovarianceFromSSCP(MakeMatrix({{1}}), 1, 1, C), platform::EZeroDivide);
  platform::ClearFloatingPointFaults();
}

// One task given one covariate: var = s1^2 (1 - r^2) and
// mean = m1 + r (s1 / s2) (x2 - m2).
struct TwoVariableCase {
  // s1 and m1 belong to the task, s2, m2 and x2 to the covariate, and r is their correlation.
  long double r, s1, s2, m1, m2, x2;
};

class ConditionalMomentsTwoVariables : public ::testing::TestWithParam<TwoVariableCase> {};

TEST_P(ConditionalMomentsTwoVariables, MatchTheClosedForm) {
  const TwoVariableCase& c = GetParam();
  const tMatrix R = MakeMatrix({{1, c.r}, {c.r, 1}});
  const tVector sd = MakeVector({c.s1, c.s2}), mean = MakeVector({c.m1, c.m2});
  tMatrix cov = Marked();
  tVector cm = MarkedVector();
  EXPECT_TRUE(ConditionalMoments(2, 1, R, sd, mean, MakeVector({12345, c.x2}), cov, cm));
  // For the first row of the table this is 4 * (1 - 0.36) = 2.56, and the mean is 10 + 0.6 * (2 /
  // 3) * 6 = 12.4.
  const double var = static_cast<double>(c.s1 * c.s1 * (1 - c.r * c.r));
  const double mu = static_cast<double>(c.m1 + c.r * (c.s1 / c.s2) * (c.x2 - c.m2));
  // The tolerance is relative because the variances in the table span many orders of magnitude.
  EXPECT_NEAR(static_cast<double>(cov(1, 1)), var, 1e-15 * var);
  EXPECT_NEAR(static_cast<double>(cm[1]), mu, 1e-14 * (1 + std::fabs(mu)));
  EXPECT_TRUE(OutsideZero(cov, 1, 1));
  // Unlike cov, which is cleared outside its block, cm keeps its old entries after the first.
  for (int i = 2; i <= MaxMatrixOrder; ++i) EXPECT_EQ(cm[i], MarkedVector()[i]);

  // The task's own value in x has no effect.
  tMatrix cov2;
  tVector cm2;
  ConditionalMoments(2, 1, R, sd, mean, MakeVector({-7, c.x2}), cov2, cm2);
  EXPECT_TRUE(SameBits(cov2, cov));
  EXPECT_EQ(cm2[1], cm[1]);
}

INSTANTIATE_TEST_SUITE_P(Table, ConditionalMomentsTwoVariables,
                         ::testing::Values(TwoVariableCase{0.6L, 2, 3, 10, 20, 26},
                                           TwoVariableCase{-0.3L, 1.5L, 0.5L, 0, 5, 4},
                                           TwoVariableCase{0, 4, 1, 7, 0, 100},
                                           TwoVariableCase{0.95L, 10, 15, 100, 100, 100},
                                           TwoVariableCase{-0.8L, 0.1L, 20, -3, 50, -10},
                                           // Units far from 1, for the task or the covariate
                                           // alone: the pivots fall below the fixed limits.
                                           TwoVariableCase{0.5L, 15, 1e-5L, 100, 0, -1e-5L},
                                           TwoVariableCase{0.5L, 15, 1e7L, 100, 0, -1e7L},
                                           TwoVariableCase{0.5L, 15e-6L, 10, 1e-4L, 0, -10},
                                           TwoVariableCase{0.5L, 15e6L, 10, 1e8L, 0, -10}));

// The same analysis in other units gives the same conditional moments in
// those units; a covariance matrix singular for its own scale is refused.
TEST(ConditionalMoments, FollowTheUnitsAndRefuseASingularMatrix) {
  const tMatrix R =
      MakeMatrix({{1, 0.5L, 0.3L, 0.2L}, {0.5L, 1, 0.4L, 0.1L}, {0.3L, 0.4L, 1, 0.25L}, {0.2L, 0.1L, 0.25L, 1}});
  const tVector sd = MakeVector({2, 3, 1.5L, 4}), mean = MakeVector({10, 20, 30, 40});
  const tVector x = MakeVector({0, 0, 33, 36});
  tMatrix cov;
  tVector cm;
  // The loops below compare against these results, so there is no point in going on without them.
  ASSERT_TRUE(ConditionalMoments(4, 2, R, sd, mean, x, cov, cm));
  for (const long double tasks : {1e-6L, 1.0L, 1e6L})
    for (const long double covariates : {1e-6L, 1.0L, 1e6L}) {
      SCOPED_TRACE(static_cast<double>(tasks));
      SCOPED_TRACE(static_cast<double>(covariates));
      tVector sdU, meanU, xU;
      for (int i = 1; i <= 4; ++i) {
        // Variables 1 and 2 are the tasks and 3 and 4 the covariates, so each group changes units
        // on its own.
        const long double u = i <= 2 ? tasks : covariates;
        sdU[i] = sd[i] * u;
        meanU[i] = mean[i] * u;
        xU[i] = x[i] * u;
      }
      tMatrix covU;
      tVector cmU;
      EXPECT_TRUE(ConditionalMoments(4, 2, R, sdU, meanU, xU, covU, cmU));
      for (int i = 1; i <= 2; ++i) {
        // The covariate unit cancels out: a mean scales with the task unit and a covariance with
        // its square.
        EXPECT_NEAR(static_cast<double>(cmU[i] / tasks), static_cast<double>(cm[i]), 1e-12);
        for (int j = 1; j <= 2; ++j)
          EXPECT_NEAR(static_cast<double>(covU(i, j) / (tasks * tasks)), static_cast<double>(cov(i, j)), 1e-12);
      }
    }
  // Positive definite, but the task is the covariate for its own scale.
  const long double r = std::sqrt(1 - 5e-11L);
  EXPECT_FALSE(ConditionalMoments(2, 1, MakeMatrix({{1, r}, {r, 1}}), MakeVector({1, 1}), MakeVector({0, 0}),
                                  MakeVector({0, 1}), cov, cm));
}

// Two tasks given two covariates, against the Schur complement computed
// directly: cov = S11 - S12 S22^-1 S21, mean = m1 + S12 S22^-1 (x2 - m2).
TEST(ConditionalMoments, TwoTasksGivenTwoCovariates) {
  const tMatrix R =
      MakeMatrix({{1, 0.5L, 0.3L, 0.2L}, {0.5L, 1, 0.4L, 0.1L}, {0.3L, 0.4L, 1, 0.25L}, {0.2L, 0.1L, 0.25L, 1}});
  const tVector sd = MakeVector({2, 3, 1.5L, 4}), mean = MakeVector({10, 20, 30, 40});
  const tVector x = MakeVector({0, 0, 33, 36});
  tMatrix cov;
  tVector cm;
  ConditionalMoments(4, 2, R, sd, mean, x, cov, cm);

  // S is zero-based, unlike the matrices under test: indices 0 and 1 are the tasks, 2 and 3 the
  // covariates.
  double S[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) S[i][j] = static_cast<double>(R(i + 1, j + 1) * sd[i + 1] * sd[j + 1]);
  // S22 is {{2.25, 1.5}, {1.5, 16}}, so det = 36 - 2.25 = 33.75, and Q is its inverse.
  const double det = S[2][2] * S[3][3] - S[2][3] * S[3][2];
  const double Q[2][2] = {{S[3][3] / det, -S[2][3] / det}, {-S[3][2] / det, S[2][2] / det}};
  const double dev[2] = {33 - 30, 36 - 40};
  for (int i = 0; i < 2; ++i) {
    double w[2];
    // w is row i of S12 S22^-1, the weights of the two covariates. For the first task they are
    // 16/45 and 1/15, so its mean is 10 + 3 * 16/45 - 4/15 = 10.8.
    for (int j = 0; j < 2; ++j) w[j] = S[i][2] * Q[0][j] + S[i][3] * Q[1][j];
    EXPECT_NEAR(static_cast<double>(cm[i + 1]), static_cast<double>(mean[i + 1]) + w[0] * dev[0] + w[1] * dev[1],
                1e-12);
    for (int j = 0; j < 2; ++j)
      EXPECT_NEAR(static_cast<double>(cov(i + 1, j + 1)), S[i][j] - (w[0] * S[2][j] + w[1] * S[3][j]), 1e-12);
  }
  EXPECT_TRUE(OutsideZero(cov, 2, 2));

  // Outputs that are inputs give what separate objects give.
  tMatrix Rsame = R;
  tVector meanSame = mean;
  ConditionalMoments(4, 2, Rsame, sd, meanSame, x, Rsame, meanSame);
  // The whole matrix is compared, so the rest of the old correlations must be cleared as well.
  EXPECT_TRUE(SameBits(Rsame, cov));
  EXPECT_EQ(meanSame[1], cm[1]);
  EXPECT_EQ(meanSame[2], cm[2]);
  // Only the first k = 2 entries are written, so the covariate's mean is still there.
  EXPECT_EQ(meanSame[3], 30);
  tVector xSame = x;
  ConditionalMoments(4, 2, R, sd, mean, xSame, cov, xSame);
  EXPECT_EQ(xSame[1], cm[1]);
  EXPECT_EQ(xSame[4], 36);
}

}  // namespace
