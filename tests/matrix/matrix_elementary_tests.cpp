// Elementary operations: values, the leading-block rule, aliasing of an
// output with an input, and the order and width of product sums.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace {

// A matrix-valued operation on inputs A and B at order n, writing C. The
// block it writes is (n + extraRows) x (n + extraCols); `clears` means C is
// 0 elsewhere, otherwise the rest of C must keep its values.
struct MatrixOp {
  // Also the suffix of the generated test name, so it must be unique in the table and made of
  // letters and digits only.
  std::string name;
  // Brings operations with different argument lists to one form; an operation with a single input
  // ignores B.
  std::function<void(const tMatrix& A, const tMatrix& B, int n, tMatrix& C)> run;
  // Computes one element from the untouched inputs. Results are compared for exact equality, so
  // this must use the same order and width of arithmetic as the operation.
  std::function<long double(const tMatrix& A, const tMatrix& B, int n, int i, int j)> expected;
  int extraRows = 0;
  int extraCols = 0;
  bool clears = false;
};

// Adds in ascending order from 0 in long double, as the product routines must. A count of 0 or
// less gives 0.
long double Sum(int count, const std::function<long double(int)>& term) {
  long double s = 0;
  for (int k = 1; k <= count; ++k) s += term(k);
  return s;
}

const long double kFactor = 1.75L;
// A double, unlike kFactor. Dividing by 3 rarely comes out even, so a quotient rounded to double
// would differ from the expected one.
const double kDivisor = 3.0;

// One entry per operation. The three tests below run each entry at orders from 0 to 12, so the
// rectangular shapes are derived from n and have to stay within the matrix: at n = 12 the longest
// inner dimension is 14.
std::vector<MatrixOp> MatrixOps() {
  return {
      {"CopyMatrix", [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { CopyMatrix(A, n, C); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) { return A(i, j); }},
      {"AddMatrices", [](const tMatrix& A, const tMatrix& B, int n, tMatrix& C) { AddMatrices(A, B, n, C); },
       [](const tMatrix& A, const tMatrix& B, int, int i, int j) { return A(i, j) + B(i, j); }},
      {"SubtractMatrices",
       [](const tMatrix& A, const tMatrix& B, int n, tMatrix& C) { SubtractMatrices(A, B, n, C); },
       [](const tMatrix& A, const tMatrix& B, int, int i, int j) { return A(i, j) - B(i, j); }},
      {"MultiplyMatrices",
       [](const tMatrix& A, const tMatrix& B, int n, tMatrix& C) { MultiplyMatrices(A, B, n, C); },
       [](const tMatrix& A, const tMatrix& B, int n, int i, int j) {
         return Sum(n, [&](int k) { return A(i, k) * B(k, j); });
       }},
      // m = n, p = n + 2, q = n - 1
      {"MultiplyMatricesRect",
       [](const tMatrix& A, const tMatrix& B, int n, tMatrix& C) { MultiplyMatricesRect(A, B, n, n + 2, n - 1, C); },
       [](const tMatrix& A, const tMatrix& B, int n, int i, int j) {
         // At n = 3 this sums five products for each element of a 3 x 2 block. At n = 1 the block
         // has no columns and nothing may be written.
         return Sum(n + 2, [&](int k) { return A(i, k) * B(k, j); });
       },
       0, -1},
      {"DivideMatrix", [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { DivideMatrix(n, A, C, kDivisor); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) {
         // The divisor is widened first, so the expected quotient is formed in extended precision.
         return A(i, j) / static_cast<long double>(kDivisor);
       }},
      {"ScaleMatrix", [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { ScaleMatrix(n, A, C, kFactor); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) { return A(i, j) * kFactor; }},
      // rows = n, cols = n + 1
      {"ScaleMatrixRect",
       [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { ScaleMatrixRect(n, n + 1, A, kFactor, C); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) { return A(i, j) * kFactor; }, 0, 1},
      {"TransposeMatrix", [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { TransposeMatrix(A, n, C); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) { return A(j, i); }},
      // A is n x (n + 1), so C is (n + 1) x n
      {"TransposeMatrixRect",
       [](const tMatrix& A, const tMatrix&, int n, tMatrix& C) { TransposeMatrixRect(A, n, n + 1, C); },
       [](const tMatrix& A, const tMatrix&, int, int i, int j) { return A(j, i); }, 1, 0, true},
  };
}

class MatrixOpTest : public ::testing::TestWithParam<MatrixOp> {
protected:
  // Each test starts with no floating-point fault pending from earlier work.
  void SetUp() override { platform::ClearFloatingPointFaults(); }
  // The seed is fixed and the fixture is built anew for each test, so a failure repeats with the
  // same matrices.
  std::mt19937_64 rng{7};
};

TEST_P(MatrixOpTest, WritesItsBlockAndNothingElse) {
  const MatrixOp& op = GetParam();
  for (int n : {1, 3, 12}) {
    SCOPED_TRACE("order " + std::to_string(n));
    const tMatrix A = RandomMatrix(rng), B = RandomMatrix(rng);
    // C starts from known marks, so a write outside the block shows up.
    const tMatrix before = Marked();
    tMatrix C = before;
    op.run(A, B, n, C);
    // At n = 3 this gives 3 x 2 for MultiplyMatricesRect and 4 x 3 for TransposeMatrixRect.
    const int rows = n + op.extraRows, cols = n + op.extraCols;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) ASSERT_EQ(C(i, j), op.expected(A, B, n, i, j)) << i << "," << j;
    if (op.clears)
      EXPECT_TRUE(OutsideZero(C, rows, cols));
    else
      EXPECT_TRUE(OutsideUnchanged(C, before, rows, cols));
  }
}

TEST_P(MatrixOpTest, OrderZeroWritesNothing) {
  const MatrixOp& op = GetParam();
  const tMatrix A = RandomMatrix(rng), B = RandomMatrix(rng);
  tMatrix C = Marked();
  // The derived sizes can be odd here: MultiplyMatricesRect gets 0 rows and -1 columns and must
  // still write nothing. An operation that clears does so even at order 0.
  op.run(A, B, 0, C);
  if (op.clears)
    EXPECT_TRUE(OutsideZero(C, 0, 0));
  else
    EXPECT_TRUE(SameBits(C, Marked()));
}

TEST_P(MatrixOpTest, OutputMayBeEitherInput) {
  const MatrixOp& op = GetParam();
  for (int n : {2, 5, 12}) {
    SCOPED_TRACE("order " + std::to_string(n));
    const tMatrix A = RandomMatrix(rng), B = RandomMatrix(rng);
    // Output same as the first input.
    tMatrix separate = A;
    op.run(A, B, n, separate);
    tMatrix aliased = A;
    op.run(aliased, B, n, aliased);
    EXPECT_TRUE(SameBits(aliased, separate));
    // Output same as the second input.
    separate = B;
    op.run(A, B, n, separate);
    aliased = B;
    op.run(A, aliased, n, aliased);
    EXPECT_TRUE(SameBits(aliased, separate));
    // Both inputs and the output one object: C := A A.
    separate = A;
    op.run(A, A, n, separate);
    aliased = A;
    op.run(aliased, aliased, n, aliased);
    EXPECT_TRUE(SameBits(aliased, separate));
  }
}

// The third argument names each test after its entry instead of a running number.
INSTANTIATE_TEST_SUITE_P(All, MatrixOpTest, ::testing::ValuesIn(MatrixOps()),
                         [](const auto& info) { return info.param.name; });

TEST(ScaleMatrixInPlace, ScalesTheBlockOnly) {
  const tMatrix before = Marked();
  tMatrix A = before;
  ScaleMatrixInPlace(2, A, -0.5L);
  EXPECT_EQ(A(1, 1), before(1, 1) * -0.5L);
  EXPECT_EQ(A(2, 2), before(2, 2) * -0.5L);
  EXPECT_TRUE(OutsideUnchanged(A, before, 2, 2));
  // A factor of 0 would wipe out any element touched, so an unchanged value proves that order 0
  // does nothing.
  ScaleMatrixInPlace(0, A, 0);
  EXPECT_EQ(A(1, 1), before(1, 1) * -0.5L);
}

TEST(ZeroMatrix, ClearsAllElements) {
  tMatrix A = Marked();
  ZeroMatrix(A);
  // With a 0 x 0 block the whole matrix counts as outside.
  EXPECT_TRUE(OutsideZero(A, 0, 0));
}

TEST(TransposeMatrixRect, TwoByThreeGivesThreeByTwoAndZerosElsewhere) {
  tMatrix A = Marked();
  A(1, 1) = 1, A(1, 2) = 2, A(1, 3) = 3, A(2, 1) = 4, A(2, 2) = 5, A(2, 3) = 6;
  tMatrix B = Marked();
  TransposeMatrixRect(A, 2, 3, B);
  // The comparison covers the whole matrix, so the marks B began with must have become zeros
  // beyond the 3 x 2 block.
  EXPECT_TRUE(SameBits(B, MakeMatrix({{1, 4}, {2, 5}, {3, 6}})));
}

TEST(MultiplyMatricesRect, TwoByThreeTimesThreeByOneWritesOneColumn) {
  const tMatrix A = MakeMatrix({{1, 2, 3}, {4, 5, 6}});
  const tMatrix B = MakeMatrix({{1}, {10}, {100}});
  const tMatrix before = Marked();
  tMatrix C = before;
  MultiplyMatricesRect(A, B, 2, 3, 1, C);
  // 1 * 1 + 2 * 10 + 3 * 100 = 321, and likewise 4 + 50 + 600 = 654; each digit shows which
  // product it came from.
  EXPECT_EQ(C(1, 1), 321);
  EXPECT_EQ(C(2, 1), 654);
  EXPECT_TRUE(OutsideUnchanged(C, before, 2, 1));
}

// Products sum from 0 in ascending index order in extended precision:
// 1 + 1e20 - 1e20 is 0 that way and 1 in the reverse order; 1 + 2^-60
// survives only in extended precision.
TEST(ProductSums, AscendingOrderInExtendedPrecision) {
  const tVector ones = MakeVector({1, 1, 1});
  const tVector cancel = MakeVector({1, 1e20L, -1e20L});
  // 1 + 2^-60 needs 61 significant bits: more than the 53 of a double, within the 64 of the
  // extended format.
  const tVector fine = MakeVector({1, 0x1p-60L});
  EXPECT_EQ(DotProduct(3, cancel, ones), 0);
  EXPECT_EQ(DotProduct(2, fine, ones), 1 + 0x1p-60L);

  tMatrix A;
  A(1, 1) = 1, A(1, 2) = 1e20L, A(1, 3) = -1e20L;
  tMatrix B;
  B(1, 1) = B(2, 1) = B(3, 1) = 1;
  tMatrix C;
  // The same cancelling sum, now through the rectangular product and then the matrix-vector
  // product.
  MultiplyMatricesRect(A, B, 1, 3, 1, C);
  EXPECT_EQ(C(1, 1), 0);
  tVector y;
  MultiplyMatrixVectorRect(A, 1, 3, ones, y);
  EXPECT_EQ(y[1], 0);
  // Row 1 becomes 1, 2^-60, 0, which puts the fine sum through the square product as well.
  A(1, 2) = 0x1p-60L;
  A(1, 3) = 0;
  MultiplyMatrices(A, B, 3, C);
  EXPECT_EQ(C(1, 1), 1 + 0x1p-60L);
}

TEST(DotProduct, EmptySumIsZero) {
  const tVector a = MarkedVector(), b = MarkedVector();
  EXPECT_EQ(DotProduct(0, a, b), 0);
  // A negative count is an empty sum too, and no element is read.
  EXPECT_EQ(DotProduct(-3, a, b), 0);
}

TEST(VectorOps, WriteTheirElementsOnly) {
  const tVector a = MakeVector({1, 2, 3}), b = MakeVector({10, 20, 30});
  tVector c = MarkedVector();
  AddVectors(2, a, b, c);
  EXPECT_EQ(c[1], 11);
  EXPECT_EQ(c[2], 22);
  EXPECT_EQ(c[3], MarkedVector()[3]);

  tVector v = MarkedVector();
  FillVector(3, v, -4);
  EXPECT_EQ(v[3], -4);
  EXPECT_EQ(v[4], MarkedVector()[4]);
  // Twenty is the full length, so the result equals a zero vector in every element.
  FillVector(20, v, 0);
  EXPECT_TRUE(SameBits(v, tVector{}));

  tVector w = MarkedVector();
  ScaleVector(2, a, w, 0.5L);
  EXPECT_EQ(w[1], 0.5L);
  EXPECT_EQ(w[2], 1);
  EXPECT_EQ(w[3], MarkedVector()[3]);

  // Aliased output, then order 0 changes nothing.
  tVector s = a;
  // Both inputs and the output are one vector, which doubles each element.
  AddVectors(3, s, s, s);
  EXPECT_TRUE(SameBits(s, MakeVector({2, 4, 6})));
  // The 9 would be visible in s if any of these three calls wrote something.
  ScaleVector(0, a, s, 9);
  AddVectors(0, a, b, s);
  FillVector(0, s, 9);
  EXPECT_TRUE(SameBits(s, MakeVector({2, 4, 6})));
}

TEST(MultiplyMatrixVector, ValuesBlockAndAliasing) {
  const tMatrix A = MakeMatrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  tVector x = MakeVector({1, 10, 100});
  x[4] = 5;  // outside the block: must not enter
  tVector y = MarkedVector();
  MultiplyMatrixVector(A, 2, x, y);
  // 1 * 1 + 2 * 10 = 21 and 4 + 50 = 54; the third element, 100, lies outside order 2 and must not
  // enter.
  EXPECT_EQ(y[1], 21);
  EXPECT_EQ(y[2], 54);
  EXPECT_EQ(y[3], MarkedVector()[3]);

  MultiplyMatrixVectorRect(A, 3, 2, x, y);  // 3 x 2 block
  // Row 3 with two columns gives 7 * 1 + 8 * 10 = 87.
  EXPECT_EQ(y[3], 87);

  tVector z = x;
  // Each result needs the three old elements, so storing z[1] before row 2 is formed would spoil
  // z[2] and z[3].
  MultiplyMatrixVector(A, 3, z, z);  // output same as input
  EXPECT_EQ(z[1], 321);
  EXPECT_EQ(z[2], 654);
  EXPECT_EQ(z[3], 987);
  EXPECT_EQ(z[4], 5);

  tVector untouched = MarkedVector();
  // No rows but three columns: the row count alone decides that nothing is written.
  MultiplyMatrixVectorRect(A, 0, 3, x, untouched);
  MultiplyMatrixVector(A, 0, x, untouched);
  EXPECT_TRUE(SameBits(untouched, MarkedVector()));
}

TEST(GetMatrixColumn, CopiesAllTwentyRows) {
  const tMatrix A = Marked();
  tVector v;
  // There is no order argument, so the full column is copied whatever block is in use. Columns 1
  // and 20 are the two ends of the range.
  GetMatrixColumn(A, 1, v);
  for (int i = 1; i <= MaxMatrixOrder; ++i) EXPECT_EQ(v[i], A(i, 1));
  GetMatrixColumn(A, 20, v);
  EXPECT_EQ(v[20], A(20, 20));
}

TEST(DivideMatrix, DivisionByZeroIsAFault) {
  platform::ClearFloatingPointFaults();
  const tMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  tMatrix B;
  EXPECT_THROW(DivideMatrix(2, A, B, 0.0), platform::EZeroDivide);
  // The fault is cleared again so that it cannot surface in a later test.
  platform::ClearFloatingPointFaults();
}

}  // namespace
