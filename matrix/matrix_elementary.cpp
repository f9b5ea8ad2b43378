// Elementary operations on the leading blocks of matrices and vectors.
//
// Element-wise operations are safe when an output is also an input, since
// each element is read before it is written. Products and transposes read
// elements that an aliased output would overwrite, so they compute into a
// local block first when (and only when) the output is one of the inputs.
#include "matrix/matrix_handling.h"

#include <cstring>


#include "matrix/block_copy.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

// The pending hardware fault is tested first, so the value is classified only when that test
// returns. The two throws then cover every remaining case, which the noreturn declaration
// requires: a NaN leaves by the first, an infinity by the second.
void matrix_detail::RaiseResultFault(long double value) {
  platform::CheckFloatingPointFaults();
  if (std::isnan(value)) throw platform::EInvalidOp();
  throw platform::EOverflow();
}

namespace {

using matrix_detail::Move;
using matrix_detail::MoveRun;
using Block = long double[MaxMatrixOrder][MaxMatrixOrder];

// C[i,j] := sum over k < p of A[i,k] B[k,j], for i < m, j < q.
inline void Product(const tMatrix& A, const tMatrix& B, int m, int p, int q, Block& C) {
  // C is written while A and B are still being read, so it must not be the storage of either;
  // MultiplyMatricesRect sees to that. With p = 0 each sum is empty and the m x q block becomes 0.
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < q; ++j) {
      long double s = 0;
      for (int k = 0; k < p; ++k) s += A.e[i][k] * B.e[k][j];
      C[i][j] = s;
    }
  }
}

}  // namespace

void FillVector(int n, tVector& v, long double x) {
  for (int i = 0; i < n; ++i) v.e[i] = x;
}

// An extended real with all bits clear is +0, so a byte fill is enough.
void ZeroMatrix(tMatrix& A) { std::memset(A.e, 0, sizeof A.e); }

void CopyMatrix(const tMatrix& A, int n, tMatrix& B) {
  // Besides saving work, this keeps MoveRun from calling memcpy on overlapping storage, which is
  // undefined.
  if (&A == &B) return;
  for (int i = 0; i < n; ++i) MoveRun(B.e[i], A.e[i], n);
}

void AddMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) C.e[i][j] = A.e[i][j] + B.e[i][j];
  // An empty block did no arithmetic, so a fault still pending from earlier work is not raised
  // here.
  if (n > 0) platform::CheckFloatingPointFaults();
}

void SubtractMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) C.e[i][j] = A.e[i][j] - B.e[i][j];
  if (n > 0) platform::CheckFloatingPointFaults();
}

void MultiplyMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {
  MultiplyMatricesRect(A, B, n, n, n, C);
}

void MultiplyMatricesRect(const tMatrix& A, const tMatrix& B, int m, int p, int q, tMatrix& C) {
  if (&C != &A && &C != &B) {
    Product(A, B, m, p, q, C.e);
  } else {
    // Only the m x q part of t is ever set, and only that part is copied back, after the last read
    // of A and B.
    Block t;
    Product(A, B, m, p, q, t);
    for (int i = 0; i < m; ++i) MoveRun(C.e[i], t[i], q);
  }
  if (m > 0 && p > 0 && q > 0) platform::CheckFloatingPointFaults();
}

void DivideMatrix(int n, const tMatrix& A, tMatrix& B, double x) {
  // Widening the double is exact. Each element is then divided directly, rounding once;
  // multiplying by 1 / x would round twice and could change the last bits.
  const long double divisor = x;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) B.e[i][j] = A.e[i][j] / divisor;
  if (n > 0) platform::CheckFloatingPointFaults();
}

void ScaleMatrixInPlace(int n, tMatrix& A, long double x) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) A.e[i][j] = A.e[i][j] * x;
  if (n > 0) platform::CheckFloatingPointFaults();
}

void ScaleMatrix(int n, const tMatrix& A, tMatrix& B, long double x) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) B.e[i][j] = A.e[i][j] * x;
  if (n > 0) platform::CheckFloatingPointFaults();
}

void ScaleMatrixRect(int rows, int cols, const tMatrix& A, long double x, tMatrix& B) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) B.e[i][j] = A.e[i][j] * x;
  if (rows > 0 && cols > 0) platform::CheckFloatingPointFaults();
}

void TransposeMatrix(const tMatrix& A, int n, tMatrix& B) {
  if (&A == &B) {
    // Starting j at i + 1 swaps each pair once; a full range would swap it back. For n = 3 the
    // pairs are (0,1), (0,2) and (1,2).
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) matrix_detail::SwapRuns(&B.e[i][j], &B.e[j][i], 1);
    return;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) Move(B.e[j][i], A.e[i][j]);
}

void TransposeMatrixRect(const tMatrix& A, int rows, int cols, tMatrix& B) {
  Block t;
  const Block* src = &A.e;
  // This copy must come before ZeroMatrix, which would otherwise erase the input when B is A. For
  // a 2 x 3 block, element [0][2] ends at [2][0].
  if (&A == &B) {
    for (int i = 0; i < rows; ++i) MoveRun(t[i], A.e[i], cols);
    src = &t;
  }
  ZeroMatrix(B);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) Move(B.e[j][i], (*src)[i][j]);
}

void MultiplyMatrixVector(const tMatrix& A, int n, const tVector& x, tVector& y) {
  MultiplyMatrixVectorRect(A, n, n, x, y);
}

void MultiplyMatrixVectorRect(const tMatrix& A, int rows, int cols, const tVector& x, tVector& y) {
  // When y is x, storing y[0] at once would change the x[0] that row 1 still needs, so the sums
  // wait here until all rows are done.
  long double t[MaxMatrixOrder];
  for (int i = 0; i < rows; ++i) {
    long double s = 0;
    for (int k = 0; k < cols; ++k) s += A.e[i][k] * x.e[k];
    t[i] = s;
  }
  MoveRun(y.e, t, rows);
  if (rows > 0 && cols > 0) platform::CheckFloatingPointFaults();
}

void GetMatrixColumn(const tMatrix& A, int j, tVector& v) {
  // j counts from 1, so j = 1 reads e[i][0]; it is not range-checked.
  for (int i = 0; i < MaxMatrixOrder; ++i) Move(v.e[i], A.e[i][j - 1]);
}

