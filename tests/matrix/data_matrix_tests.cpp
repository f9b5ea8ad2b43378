// Raw data matrix: missing cells, rows, means, centring and the statistics
// of the first rows.
#include <cmath>
#include <memory>
#include <random>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace {

// Data matrices are large; the tests keep them on the heap.
class DataMatrix : public ::testing::Test {
protected:
  void SetUp() override { platform::ClearFloatingPointFaults(); }

  static std::unique_ptr<tData_matrix> Columns(std::initializer_list<std::initializer_list<long double>> columns) {
    auto X = std::make_unique<tData_matrix>();
    FillMissingData(*X);
    int j = 1;
    for (const auto& column : columns) {
      int i = 1;
      for (long double x : column) (*X)(i++, j) = x;
      ++j;
    }
    return X;
  }

  std::unique_ptr<tData_matrix> Random(int rows, int cols) {
    auto X = std::make_unique<tData_matrix>();
    FillMissingData(*X);
    std::normal_distribution<double> z(50, 10);
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) (*X)(i, j) = z(rng);
    return X;
  }

  std::mt19937_64 rng{3};
};

TEST_F(DataMatrix, MissingCellsAreFoundInTheBlockOnly) {
  auto X = std::make_unique<tData_matrix>();
  FillMissingData(*X);
  EXPECT_EQ((*X)(500, 20), MissingDataCode);
  EXPECT_FALSE(HasMissingData(0, 20, *X));
  EXPECT_FALSE(HasMissingData(500, 0, *X));
  EXPECT_TRUE(HasMissingData(500, 20, *X));

  X = Columns({{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(HasMissingData(3, 2, *X));
  EXPECT_TRUE(HasMissingData(4, 2, *X));
  EXPECT_TRUE(HasMissingData(3, 3, *X));
  // A value of exactly the code cannot be told from a missing cell.
  (*X)(2, 2) = -99999.999L;
  EXPECT_TRUE(HasMissingData(3, 2, *X));
  (*X)(2, 2) = -99999.998L;
  EXPECT_FALSE(HasMissingData(3, 2, *X));
}

TEST_F(DataMatrix, GetDataRowCopiesCountValues) {
  auto X = Columns({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}});
  tVector v = MarkedVector();
  GetDataRow(*X, 3, 3, v);
  tVector want = MarkedVector();
  want[1] = 3, want[2] = 6, want[3] = 9;
  EXPECT_TRUE(SameBits(v, want));
}

TEST_F(DataMatrix, StatisticsOfTheFirstRows) {
  // Row 4 is the case: it must not enter the statistics of rows 1..3.
  auto X = Columns({{1, 2, 3, 1000}, {2, 4, 6, -1000}});
  tMatrix R = Marked();
  tVector means = MarkedVector(), sds = MarkedVector();
  CorrelationsFromData(*X, 3, 2, R, means, sds);
  EXPECT_EQ(means[1], 2);
  EXPECT_EQ(means[2], 4);
  EXPECT_EQ(means[3], MarkedVector()[3]);
  EXPECT_EQ(sds[1], 1);
  EXPECT_EQ(sds[2], 2);
  for (int i = 3; i <= MaxMatrixOrder; ++i) EXPECT_EQ(sds[i], 0);
  EXPECT_EQ(R(1, 2), 1);
  EXPECT_EQ(R(2, 1), 1);
  EXPECT_EQ(R(1, 1), 1);
  EXPECT_TRUE(OutsideUnchanged(R, Marked(), 2, 2));

  // The mean divides by n, the standard deviation by n - 1.
  X = Columns({{1, 2, 3, 4}});
  CorrelationsFromData(*X, 4, 1, R, means, sds);
  EXPECT_EQ(means[1], 2.5L);
  EXPECT_EQ(sds[1], std::sqrt(5 / 3.0L));
}

TEST_F(DataMatrix, SSCPIsTheProductOfTheCentredData) {
  const int rows = 37, cols = 6;
  auto X = Random(rows, cols);
  tMatrix A = Marked();
  SSCPFromData(*X, rows, cols, A);

  // The same sums built step by step from centred and transposed copies.
  auto D = std::make_unique<tData_matrix>();
  CentreData(*X, rows, cols, *D);
  auto T = std::make_unique<tTransposed_data_matrix>();
  TransposeDataMatrix(*D, rows, cols, *T);
  tMatrix B = Marked();
  MultiplyTransposedData(*T, *D, cols, rows, B);
  EXPECT_TRUE(SameBits(A, B));
  EXPECT_TRUE(OutsideUnchanged(A, Marked(), cols, cols));
  EXPECT_EQ((*T)(cols, rows), (*D)(rows, cols));
  EXPECT_EQ((*T)(cols + 1, rows), 0);
  EXPECT_EQ((*D)(rows + 1, 1), 0);

  // Centring in place gives the centred copy and leaves the rest.
  auto same = std::make_unique<tData_matrix>(*X);
  CentreData(*same, rows, cols, *same);
  for (int i = 1; i <= rows + 1; ++i)
    for (int j = 1; j <= cols + 1; ++j)
      ASSERT_EQ((*same)(i, j), i > rows || j > cols ? (*X)(i, j) : (*D)(i, j)) << i << "," << j;

  tVector m;
  ColumnMeans(*D, rows, cols, m);
  for (int j = 1; j <= cols; ++j) EXPECT_NEAR(static_cast<double>(m[j]), 0.0, 1e-12);
}

TEST_F(DataMatrix, ConstantVariableIsAFault) {
  auto X = Columns({{5, 5, 5}, {1, 2, 3}});
  tMatrix R;
  tVector means, sds;
  EXPECT_THROW(CorrelationsFromData(*X, 3, 2, R, means, sds), platform::EInvalidOp);
  platform::ClearFloatingPointFaults();
}

}  // namespace
