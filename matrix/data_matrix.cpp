// Statistics of the first rows of a raw data matrix.
//
// A data matrix is large (500 x 20 extended reals), so no routine copies
// one: the inputs are only read, and where an output may be the input
// (CentreData) every cell is read before it is written.
#include "matrix/block_copy.h"
#include "matrix/matrix_handling.h"
#include "platform/FloatingPoint.h"

void FillMissingData(tData_matrix& X) {
  for (auto& row : X.e)
    for (auto& x : row) matrix_detail::Move(x, MissingDataCode);
}

bool HasMissingData(int rows, int cols, const tData_matrix& X) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      if (X.e[i][j] == MissingDataCode) return true;
  return false;
}

void GetDataRow(const tData_matrix& X, int row, int count, tVector& v) {
  matrix_detail::MoveRun(v.e, X.e[row - 1], count);
}

void ColumnMeans(const tData_matrix& X, int rows, int cols, tVector& m) {
  for (int j = 0; j < cols; ++j) m.e[j] = 0;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m.e[j] = m.e[j] + X.e[i][j];
  const long double divisor = rows;
  for (int j = 0; j < cols; ++j) m.e[j] = m.e[j] / divisor;
  if (cols > 0) platform::CheckFloatingPointFaults();
}

void CentreData(const tData_matrix& X, int rows, int cols, tData_matrix& D) {
  tVector m;
  ColumnMeans(X, rows, cols, m);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) D.e[i][j] = X.e[i][j] - m.e[j];
  if (rows > 0 && cols > 0) platform::CheckFloatingPointFaults();
}

void TransposeDataMatrix(const tData_matrix& X, int rows, int cols, tTransposed_data_matrix& T) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) matrix_detail::Move(T.e[j][i], X.e[i][j]);
}

void MultiplyTransposedData(const tTransposed_data_matrix& T, const tData_matrix& X, int p, int n, tMatrix& C) {
  for (int i = 0; i < p; ++i)
    for (int j = 0; j < p; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k) s += T.e[i][k] * X.e[k][j];
      C.e[i][j] = s;
    }
  if (p > 0 && n > 0) platform::CheckFloatingPointFaults();
}

void SSCPFromData(const tData_matrix& X, int rows, int cols, tMatrix& A) {
  // The centred cells are formed as they are used (the same subtraction the
  // centred copy would hold), so neither a centred nor a transposed copy of
  // the data is kept.
  tVector m;
  ColumnMeans(X, rows, cols, m);
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < cols; ++j) {
      long double s = 0;
      for (int k = 0; k < rows; ++k) {
        const long double di = X.e[k][i] - m.e[i];
        const long double dj = X.e[k][j] - m.e[j];
        s += di * dj;
      }
      A.e[i][j] = s;
    }
  if (rows > 0 && cols > 0) platform::CheckFloatingPointFaults();
}

void CorrelationsFromData(const tData_matrix& X, int n, int p, tMatrix& R, tVector& means, tVector& sds) {
  tMatrix A, C;
  SSCPFromData(X, n, p, A);
  CovarianceFromSSCP(A, p, n, C);
  CorrelationFromCovariance(C, p, R, sds);
  ColumnMeans(X, n, p, means);
}
