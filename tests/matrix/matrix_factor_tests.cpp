// Inversion, Cholesky factorisation, positive-definiteness test, Kronecker
// product and the 2 x 2 factor.
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"

namespace {

// Each test gets a new fixture, so the generator restarts from the same seed and the random
// matrices do not depend on which tests ran before.
class Factorisation : public ::testing::Test {
protected:
  void SetUp() override {
    // A fault left over from an earlier test must not be raised in this one.
    platform::ClearFloatingPointFaults();
    platform::SetDecimalSeparator('.');
  }
  void TearDown() override { platform::SetDecimalSeparator('\0'); }
  std::mt19937_64 rng{11};
};

// --- InvertMatrix ------------------------------------------------------------

struct InversionCase {
  // Used as the test's name, so it has to be unique and made of letters and digits.
  std::string name;
  tMatrix A;
  int n;
  tMatrix expected;  // the whole matrix, zeros outside the block
  // The expected return value: false where the inversion stops for want of a pivot.
  bool complete = true;
};

class InvertMatrixCases : public ::testing::TestWithParam<InversionCase> {};

TEST_P(InvertMatrixCases, GivesTheExpectedMatrix) {
  const InversionCase& c = GetParam();
  platform::ScriptedMessages messages;
  // B starts full of marks, so an element that InvertMatrix fails to write, inside or outside the
  // block, differs from the expected matrix.
  tMatrix B = Marked();
  EXPECT_EQ(InvertMatrix(c.A, c.n, B), c.complete);
  // Compared by bits, which tells -0 from 0; the expected values have to carry the right sign of
  // zero.
  EXPECT_TRUE(SameBits(B, c.expected));
  EXPECT_TRUE(messages.shown.empty());
}

// A pivot is refused when it is below 1e-10 and also small for the matrix's own scale. In
// SingularStops, subtracting 2 x row 1 leaves 0 as the second pivot, and B keeps {1, 0}, {-2, 1}.
// In SingularForItsScaleStops the second pivot is 2^-40, about 9e-13, beside elements of 1. The
// single element 0.99e-10 is accepted, since it is itself the scale.
INSTANTIATE_TEST_SUITE_P(
    Pivots, InvertMatrixCases,
    ::testing::Values(
        // The first acceptable row is the pivot: row 2 for column 1.
        InversionCase{"Exchange", MakeMatrix({{0, 1}, {1, 0}}), 2, MakeMatrix({{0, 1}, {1, 0}})},
        // No pivot in column 2: B as column 1 left it, silently.
        InversionCase{"SingularStops", MakeMatrix({{1, 2}, {2, 4}}), 2, MakeMatrix({{1, 0}, {-2, 1}}), false},
        // Below the fixed limit and below it for the matrix's own scale.
        InversionCase{"SingularForItsScaleStops", MakeMatrix({{1, 1}, {1, 1 + 0x1p-40L}}), 2,
                      MakeMatrix({{1, 0}, {-1, 1}}), false},
        InversionCase{"ZeroStops", MakeMatrix({{0}}), 1, MakeMatrix({{1}}), false},
        // Below the fixed limit, but not for its own scale.
        InversionCase{"PivotBelowTolerance", MakeMatrix({{0.99e-10L}}), 1, MakeMatrix({{1 / 0.99e-10L}})},
        InversionCase{"PivotAtTolerance", MakeMatrix({{1e-10L}}), 1, MakeMatrix({{1 / 1e-10L}})},
        // A non-zero element below the tolerance is passed over.
        InversionCase{"SkipsRowBelowTolerance", MakeMatrix({{1e-11L, 1}, {1, 0}}), 2,
                      MakeMatrix({{0, 1}, {1, -1e-11L}})},
        InversionCase{"Diagonal", MakeMatrix({{2, 0, 0}, {0, 4, 0}, {0, 0, -8}}), 3,
                      // Row 3 is scaled by -1/8: its zeros become -0.
                      MakeMatrix({{0.5L, 0, 0}, {0, 0.25L, 0}, {-0.0L, -0.0L, -0.125L}})},
        InversionCase{"OrderZeroClears", Marked(), 0, tMatrix{}}),
    [](const auto& info) { return info.param.name; });

// D R D with a diagonal D of units far from 1 inverts to D^-1 R^-1 D^-1:
// the pivot test follows the scale of each row and column.
TEST_F(Factorisation, InversionFollowsTheUnitsOfEachVariable) {
  const int n = 4;
  const tMatrix R = RandomPositiveDefinite(rng, n);
  tMatrix RInv;
  ASSERT_TRUE(InvertMatrix(R, n, RInv));
  // Units enter the diagonal squared: 1e-7 multiplies a diagonal element by 1e-14, far below the
  // fixed limit of 1e-10, so a test against that limit alone would stop here.
  const long double units[][4] = {{1e-6L, 1, 1, 1}, {1, 1, 1e-7L, 1e-7L}, {1e6L, 1e-6L, 1, 1e-5L}};
  for (const auto& d : units) {
    tMatrix A;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) A(i, j) = d[i - 1] * R(i, j) * d[j - 1];
    tMatrix B;
    EXPECT_TRUE(InvertMatrix(A, n, B));
    // B(i, j) is RInv(i, j) / (d_i d_j), so multiplying by both units brings it back to the scale
    // of RInv. The tolerance is relative for large elements and absolute for small ones.
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        EXPECT_NEAR(static_cast<double>(B(i, j) * d[i - 1] * d[j - 1]), static_cast<double>(RInv(i, j)),
                    1e-12 * (1 + std::fabs(static_cast<double>(RInv(i, j)))));
  }
}

TEST_F(Factorisation, InvertsUpToOrderTwelveAndClearsOutside) {
  for (int n : {2, 7, 12}) {
    SCOPED_TRACE(n);
    const tMatrix A = RandomPositiveDefinite(rng, n);
    tMatrix B = Marked();
    InvertMatrix(A, n, B);
    // B was full of marks, so the zeros outside the block were written by InvertMatrix.
    EXPECT_TRUE(OutsideZero(B, n, n));
    tMatrix P;
    MultiplyMatrices(A, B, n, P);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) EXPECT_NEAR(static_cast<double>(P(i, j)), i == j ? 1.0 : 0.0, 1e-15);
    // Output the same object as the input.
    tMatrix same = A;
    // Input and output may be the same object, and the result must then have the same bits as with
    // a separate output.
    InvertMatrix(same, n, same);
    EXPECT_TRUE(SameBits(same, B));
  }
}

// --- CholeskyDecompose and IsPositiveDefinite --------------------------------

TEST_F(Factorisation, CholeskyFactorsInPlaceIgnoringTheUpperTriangle) {
  platform::ScriptedMessages messages;
  tMatrix A = Marked();
  // A(1, 2) = 9 contradicts A(2, 1) = 2 on purpose: a factorisation that read the upper triangle
  // would give other numbers. From the lower one: sqrt(4) = 2, 2 / 2 = 1, sqrt(5 - 1 x 1) = 2.
  A(1, 1) = 4, A(1, 2) = 9, A(2, 1) = 2, A(2, 2) = 5;
  const tMatrix before = A;
  CholeskyDecompose(2, A);
  EXPECT_EQ(A(1, 1), 2);
  // On success the upper triangle of the block is cleared, so A can be used as L directly.
  EXPECT_EQ(A(1, 2), 0);
  EXPECT_EQ(A(2, 1), 1);
  EXPECT_EQ(A(2, 2), 2);
  // Unlike InvertMatrix, the factorisation leaves the elements outside the block as they were.
  EXPECT_TRUE(OutsideUnchanged(A, before, 2, 2));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Factorisation, CholeskyOfOrderTwelveReproducesTheMatrix) {
  platform::ScriptedMessages messages;
  const int n = 12;
  const tMatrix S = RandomPositiveDefinite(rng, n);
  tMatrix L = S;
  CholeskyDecompose(n, L);
  // A box would mean a partial factor, for which the product below says nothing.
  ASSERT_TRUE(messages.shown.empty());
  tMatrix Lt, P;
  TransposeMatrix(L, n, Lt);
  MultiplyMatrices(L, Lt, n, P);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      // The zeros above the diagonal are exact, while the product is compared with a tolerance
      // that grows with the order.
      if (j > i) {
        EXPECT_EQ(L(i, j), 0);
      }
      EXPECT_NEAR(static_cast<double>(P(i, j)), static_cast<double>(S(i, j)), 1e-14 * n);
    }
}

// A matrix with every element marked and the given lower triangle.
tMatrix WithMarks(std::initializer_list<std::initializer_list<long double>> lower) {
  tMatrix A = Marked();
  int i = 1;
  for (const auto& row : lower) {
    int j = 1;
    for (long double x : row) A(i, j++) = x;
    ++i;
  }
  return A;
}

// A matrix that cannot be factored, with the box it must produce and the state it must be left in.
struct CholeskyFailure {
  std::string name;
  int n;
  tMatrix A;
  std::string text;  // of the information box
  tMatrix after;     // the whole matrix after the failure
};

class CholeskyFailures : public ::testing::TestWithParam<CholeskyFailure> {
protected:
  // The text of the box contains the failing pivot, so it depends on the decimal separator.
  void SetUp() override { platform::SetDecimalSeparator('.'); }
  void TearDown() override { platform::SetDecimalSeparator('\0'); }
};

TEST_P(CholeskyFailures, ShowOneBoxAndLeaveThePartialFactor) {
  const CholeskyFailure& c = GetParam();
  platform::ScriptedMessages messages;
  // Works on a copy, because c.A is needed again below as the untouched input of
  // IsPositiveDefinite.
  tMatrix A = c.A;
  CholeskyDecompose(c.n, A);
  // One box, because the factorisation stops at the first pivot it refuses.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Information);
  EXPECT_EQ(messages.shown[0].text, c.text);
  EXPECT_TRUE(SameBits(A, c.after));
  EXPECT_FALSE(IsPositiveDefinite(c.n, c.A));
}

// Columns 1 and 2 factored, column 3 as input, the upper triangle as it was.
tMatrix FailedAtColumnThree() {
  // The input is {4}, {2, 5}, {2, 1, 0.5}. Column 1 becomes 2, 1, 1; column 2 becomes sqrt(5 - 1)
  // = 2 and (1 - 1 x 1) / 2 = 0. The third pivot is 0.5 - 1 - 0 = -0.5, so the element 0.5 stays.
  // The upper triangle still has its marks: a failure leaves it uncleared.
  tMatrix A = WithMarks({{2}, {1, 2}, {1, 0, 0.5L}});
  return A;
}

// A first pivot that fails has its own text with three decimals; later ones are shown with nine,
// followed by their row and column. In SecondPivotSmallForItsScale the pivot is 2^-42, about
// 2e-13: positive, but shown as 0.000000000. Several matrices look the same afterwards because
// their first column is divided by sqrt(1) = 1 or was not reached.
INSTANTIATE_TEST_SUITE_P(
    Pivots, CholeskyFailures,
    ::testing::Values(
        CholeskyFailure{"FirstPivotNegative", 2, WithMarks({{-2}, {1, 1}}), "Not pos def 1st : sum=  -2.000 ",
                        WithMarks({{-2}, {1, 1}})},
        CholeskyFailure{"FirstPivotZero", 1, WithMarks({{0}}), "Not pos def 1st : sum=  0.000 ", WithMarks({{0}})},
        // Below the fixed limit and below it times the column's diagonal.
        CholeskyFailure{"SecondPivotSmallForItsScale", 2, WithMarks({{1}, {1, 1 + 0x1p-42L}}),
                        "Not pos def 2nd : sum=  0.000000000  i=  2  j=   2", WithMarks({{1}, {1, 1 + 0x1p-42L}})},
        CholeskyFailure{"SecondPivotZero", 2, MakeMatrix({{1, 1}, {1, 1}}),
                        "Not pos def 2nd : sum=  0.000000000  i=  2  j=   2", MakeMatrix({{1, 1}, {1, 1}})},
        CholeskyFailure{"ThirdPivotNegative", 3, WithMarks({{4}, {2, 5}, {2, 1, 0.5L}}),
                        "Not pos def 2nd : sum=  -0.500000000  i=  3  j=   3", FailedAtColumnThree()}),
    [](const auto& info) { return info.param.name; });

// Positive definite matrices in small units factorise as they do in large
// ones; a value below the fixed limit counts as not positive only when it is
// also below the limit times its column's diagonal.
TEST_F(Factorisation, FactorisationFollowsTheUnitsOfEachVariable) {
  platform::ScriptedMessages messages;
  const tMatrix R = RandomPositiveDefinite(rng, 3);
  tMatrix L = R;
  ASSERT_TRUE(CholeskyFactor(3, L));
  // The diagonal is multiplied by 1e-14, 1 and 1e-18, so two of the three pivots fall far below
  // the fixed limit of 1e-12.
  const long double d[] = {1e-7L, 1, 1e-9L};
  tMatrix A;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) A(i, j) = d[i - 1] * R(i, j) * d[j - 1];
  // Has to come before CholeskyFactor, which overwrites A with its factor.
  EXPECT_TRUE(IsPositiveDefinite(3, A));
  EXPECT_TRUE(CholeskyFactor(3, A));
  // The factor of D R D is D L, so dividing row i by its unit gives back the factor of R.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= i; ++j)
      EXPECT_NEAR(static_cast<double>(A(i, j) / d[i - 1]), static_cast<double>(L(i, j)),
                  1e-14);
  EXPECT_TRUE(messages.shown.empty());
  // At order 1 the pivot is the whole diagonal element, so it cannot be small for its own scale.
  EXPECT_TRUE(IsPositiveDefinite(1, MakeMatrix({{0.99e-12L}})));
}

// Covers the limit as a first pivot, in A, and as a second pivot, in B.
TEST_F(Factorisation, PivotEqualToTheToleranceIsAccepted) {
  platform::ScriptedMessages messages;
  tMatrix A = MakeMatrix({{1e-12L}});
  EXPECT_TRUE(IsPositiveDefinite(1, A));
  tMatrix B = MakeMatrix({{1, 0}, {0, 1e-12L}});
  EXPECT_TRUE(IsPositiveDefinite(2, B));
  CholeskyDecompose(1, A);
  CholeskyDecompose(2, B);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(A(1, 1), std::sqrt(1e-12L));
}

TEST_F(Factorisation, IsPositiveDefiniteAgreesWithTheFactorisation) {
  std::vector<std::pair<int, tMatrix>> cases;
  // The identities go in first, so that cases[n - 1] is the one of order n; the loop at the end of
  // the test relies on this.
  for (int n = 1; n <= MaxMatrixOrder; ++n) {
    tMatrix I;
    for (int i = 1; i <= n; ++i) I(i, i) = 1;
    cases.emplace_back(n, I);
  }
  const tMatrix spd = RandomPositiveDefinite(rng, 12);
  cases.emplace_back(12, spd);
  cases.emplace_back(2, MakeMatrix({{1, 1}, {1, 1}}));
  // Its 2 x 2 blocks are positive definite (1 - 0.81 = 0.19), but the determinant is 1 - 1.458 -
  // 2.43 = -2.888, so the failure appears at the third pivot. The next matrix has determinant 0.5
  // and passes.
  cases.emplace_back(3, MakeMatrix({{1, 0.9L, 0.9L}, {0.9L, 1, -0.9L}, {0.9L, -0.9L, 1}}));
  cases.emplace_back(3, MakeMatrix({{1, 0.5L, 0.5L}, {0.5L, 1, 0.5L}, {0.5L, 0.5L, 1}}));
  tMatrix upperJunk = RandomPositiveDefinite(rng, 4);  // only the lower triangle is read
  for (int i = 1; i <= 4; ++i)
    for (int j = i + 1; j <= 4; ++j) upperJunk(i, j) = -1e300L;
  cases.emplace_back(4, upperJunk);

  for (const auto& [n, A] : cases) {
    // A new recorder for each case, so that a box from one matrix is not counted for the next.
    platform::ScriptedMessages messages;
    tMatrix copy = A;
    const bool pd = IsPositiveDefinite(n, A);
    CholeskyDecompose(n, copy);
    // The two functions must give the same verdict: no box exactly when the matrix is positive
    // definite.
    EXPECT_EQ(pd, messages.shown.empty()) << "order " << n;
  }
  for (int n = 1; n <= MaxMatrixOrder; ++n) EXPECT_TRUE(IsPositiveDefinite(n, cases[n - 1].second));
  EXPECT_TRUE(IsPositiveDefinite(12, spd));
  EXPECT_TRUE(IsPositiveDefinite(4, upperJunk));
  EXPECT_FALSE(IsPositiveDefinite(2, MakeMatrix({{1, 1}, {1, 1}})));
}

// --- KroneckerProduct ----------------------------------------------------------

TEST_F(Factorisation, KroneckerTwoBySixGivesTwelve) {
  const tMatrix A = RandomMatrix(rng), B = RandomMatrix(rng);
  tMatrix K = Marked();
  // Start values that a successful call must replace.
  int rowsK = -1, colsK = -1;
  bool ok = false;
  KroneckerProduct(A, B, 2, 2, 6, 6, K, rowsK, colsK, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(rowsK, 12);
  EXPECT_EQ(colsK, 12);
  // Block (i, j) of the result is A(i, j) times B. For i = 2 and r = 3 the row is 6 + 3 = 9.
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) ASSERT_EQ(K((i - 1) * 6 + r, (j - 1) * 6 + c), A(i, j) * B(r, c));
  EXPECT_TRUE(OutsideZero(K, 12, 12));

  // Rectangular factors, and the output the same object as an input.
  tMatrix separate;
  // The sizes are passed as rows and columns of A, then rows and columns of B: 2 x 4 = 8 rows and
  // 3 x 5 = 15 columns.
  KroneckerProduct(A, B, 2, 3, 4, 5, separate, rowsK, colsK, ok);
  EXPECT_EQ(rowsK, 8);
  EXPECT_EQ(colsK, 15);
  EXPECT_TRUE(OutsideZero(separate, 8, 15));
  EXPECT_EQ(separate(8, 15), A(2, 3) * B(4, 5));
  // Either input may also be the output; the result must match the one written to a separate
  // matrix.
  tMatrix first = A, second = B;
  KroneckerProduct(first, B, 2, 3, 4, 5, first, rowsK, colsK, ok);
  KroneckerProduct(A, second, 2, 3, 4, 5, second, rowsK, colsK, ok);
  EXPECT_TRUE(SameBits(first, separate));
  EXPECT_TRUE(SameBits(second, separate));
}

struct KroneckerSize {
  int ra, ca, rb, cb;
  bool ok;
};

class KroneckerSizes : public ::testing::TestWithParam<KroneckerSize> {};

TEST_P(KroneckerSizes, RefusesResultsAboveTwenty) {
  const KroneckerSize& s = GetParam();
  const tMatrix A = Marked(1), B = Marked(2);
  tMatrix K = Marked(3);
  int rowsK = -7, colsK = -8;
  // Starts as the opposite of the expected answer, so a call that does not set ok fails the test.
  bool ok = !s.ok;
  KroneckerProduct(A, B, s.ra, s.ca, s.rb, s.cb, K, rowsK, colsK, ok);
  EXPECT_EQ(ok, s.ok);
  if (s.ok) {
    EXPECT_EQ(rowsK, s.ra * s.rb);
    EXPECT_EQ(colsK, s.ca * s.cb);
    EXPECT_TRUE(OutsideZero(K, rowsK, colsK));
  } else {
    // A refused product changes nothing but ok: the sizes and the whole of K keep their earlier
    // values.
    EXPECT_EQ(rowsK, -7);
    EXPECT_EQ(colsK, -8);
    EXPECT_TRUE(SameBits(K, Marked(3)));
  }
}

// Rows and columns are limited separately: 2 x 11 = 22 rows are refused, and so are 3 x 7 = 21
// columns, while 20 x 20 is still accepted.
INSTANTIATE_TEST_SUITE_P(Limits, KroneckerSizes,
                         ::testing::Values(KroneckerSize{2, 2, 11, 1, false}, KroneckerSize{1, 3, 1, 7, false},
                                           KroneckerSize{4, 4, 5, 5, true}, KroneckerSize{2, 2, 10, 10, true},
                                           KroneckerSize{21, 1, 1, 1, false}, KroneckerSize{1, 1, 1, 1, true}));

// --- Cholesky2x2 -------------------------------------------------------------------

TEST_F(Factorisation, Cholesky2x2ClosedForm) {
  const tMatrix A = MakeMatrix({{4, 7}, {2, 5}});  // A[1,2] is never read
  tMatrix L = Marked();
  Cholesky2x2(A, L);
  EXPECT_EQ(L(1, 1), 2);
  EXPECT_EQ(L(1, 2), 0);
  EXPECT_EQ(L(2, 1), 1);
  EXPECT_EQ(L(2, 2), 2);
  EXPECT_TRUE(OutsideUnchanged(L, Marked(), 2, 2));
  // In place, the old A(1, 1), A(2, 1) and A(2, 2) must be used before the factor replaces them.
  tMatrix same = A;
  Cholesky2x2(same, same);
  EXPECT_EQ(same(2, 1), 1);
  EXPECT_EQ(same(2, 2), 2);
}

// The closed form is the general recurrence at order 2 without its pivot
// test: the same bits wherever the general one completes.
TEST_F(Factorisation, Cholesky2x2HasTheGeneralFactorsBits) {
  std::vector<tMatrix> cases;
  for (int n = 0; n < 200; ++n) cases.push_back(RandomPositiveDefinite(rng, 2));
  // The outer scales lie far beyond the range of double, so they show that the calculation stays
  // in long double throughout.
  for (const long double scale : {1e-2000L, 1e-9L, 1e9L, 1e2000L}) {
    tMatrix A = RandomPositiveDefinite(rng, 2);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) A.e[i][j] *= scale;
    cases.push_back(A);
  }
  cases.push_back(MakeMatrix({{4, 0}, {0, 9}}));
  // The sign of a zero off-diagonal element must come through as in the general factorisation; the
  // comparison by bits sees it.
  cases.push_back(MakeMatrix({{4, 0}, {-0.0L, 9}}));
  for (const tMatrix& A : cases) {
    tMatrix general = A;
    ASSERT_TRUE(CholeskyFactor(2, general, false));
    tMatrix closed = Marked();
    Cholesky2x2(A, closed);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j)
        EXPECT_EQ(std::memcmp(&closed(i, j), &general(i, j), 10), 0)
            << i << "," << j << " of " << static_cast<double>(A(1, 1)) << " " << static_cast<double>(A(2, 1));
  }
}

TEST_F(Factorisation, Cholesky2x2OfANonPositiveMatrixIsAFault) {
  tMatrix L = Marked();
  EXPECT_THROW(Cholesky2x2(MakeMatrix({{-1, 0}, {0, 1}}), L), platform::EInvalidOp);
  // The first root succeeds here and L(2, 1) would be 2, but the second root is of 1 - 4 = -3. L
  // must still have all its marks afterwards, so no element may be stored before both roots have
  // succeeded.
  EXPECT_THROW(Cholesky2x2(MakeMatrix({{1, 0}, {2, 1}}), L), platform::EInvalidOp);
  EXPECT_TRUE(SameBits(L, Marked()));
  // The faults were raised on purpose and must not reach the code that runs next.
  platform::ClearFloatingPointFaults();
}

}  // namespace
