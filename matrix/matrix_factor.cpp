// Gauss-Jordan inversion, Cholesky factorisation, positive-definiteness test,
// Kronecker product and the closed-form 2 x 2 factor.
#include <cmath>
#include <utility>

#include "matrix/block_copy.h"
#include "matrix/cholesky_recurrence.h"
#include "matrix/matrix_handling.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"

namespace {

using Block = long double[MaxMatrixOrder][MaxMatrixOrder];

// Copies the rows x cols block of A into t.
inline void CopyBlock(const tMatrix& A, int rows, int cols, Block& t) {
  for (int i = 0; i < rows; ++i) matrix_detail::MoveRun(t[i], A.e[i], cols);
}

// The first row p >= c of column c whose element is not negligible relative
// to the scale of its row and column: |W[p][c]| >= PivotTolerance
// sqrt(|diagonal of p's row|) sqrt(|diagonal of c|), taken from the input.
// An element there scales as its row's and its column's variable do, so the
// test gives the same answer in any units. n when there is none.
int ScaledPivotRow(const Block& W, int c, int n, const long double diagonal[], const int row[]) {
  const long double columnScale = std::sqrt(std::fabs(diagonal[c]));
  for (int p = c; p < n; ++p) {
    const long double limit = PivotTolerance * (std::sqrt(std::fabs(diagonal[row[p]])) * columnScale);
    if (limit > 0 && std::fabs(W[p][c]) >= limit) return p;
  }
  return n;
}

}  // namespace

bool InvertMatrix(const tMatrix& A, int n, tMatrix& B) {
  return matrix_detail::InvertMatrixWithLimit(A, n, B, true);
}

bool matrix_detail::InvertMatrixWithLimit(const tMatrix& A, int n, tMatrix& B, bool scaledLimit) {
  Block W;
  CopyBlock(A, n, n, W);
  // The input's diagonal (B may be A) and the input row each row of W holds.
  long double diagonal[MaxMatrixOrder];
  int row[MaxMatrixOrder];
  for (int i = 0; i < n; ++i) {
    matrix_detail::Move(diagonal[i], W[i][i]);
    row[i] = i;
  }
  ZeroMatrix(B);
  for (int i = 0; i < n; ++i) B.e[i][i] = 1;

  // Column c of W is never read again once it is eliminated, so the row
  // operations on W cover only the columns after c; B gets all n columns.
  for (int c = 0; c < n; ++c) {
    int p = c;
    while (p < n && !(std::fabs(W[p][c]) >= PivotTolerance)) ++p;
    // Below the fixed limit a pivot may still be large for the matrix's own
    // scale (variables in small units).
    if (p == n && scaledLimit) p = ScaledPivotRow(W, c, n, diagonal, row);
    if (p == n) {  // singular for its own scale: B as far as it got
      platform::CheckFloatingPointFaults();
      return false;
    }
    if (p != c) {
      matrix_detail::SwapRuns(&W[p][c], &W[c][c], n - c);
      matrix_detail::SwapRuns(B.e[p], B.e[c], n);
      std::swap(row[p], row[c]);
    }
    const long double t = 1 / W[c][c];
    for (int k = c + 1; k < n; ++k) W[c][k] = W[c][k] * t;
    for (int k = 0; k < n; ++k) B.e[c][k] = B.e[c][k] * t;
    for (int r = 0; r < n; ++r) {
      if (r == c) continue;
      const long double f = -W[r][c];
      for (int k = c + 1; k < n; ++k) W[r][k] = W[r][k] + f * W[c][k];
      for (int k = 0; k < n; ++k) B.e[r][k] = B.e[r][k] + f * B.e[c][k];
    }
  }
  platform::CheckFloatingPointFaults();
  return true;
}

bool CholeskyFactor(int n, tMatrix& A) { return CholeskyFactor(n, A, true); }

bool CholeskyFactor(int n, tMatrix& A, bool ShowBox) {
  if (n <= 0) return true;
  using matrix_detail::tPivotTest;
  auto input = [&A](int i, int j) { return A.e[i][j]; };
  const matrix_detail::tCholeskyStop stop = matrix_detail::CholeskyRecurrence<tPivotTest::Tested, 2, 1>(A.e, input, n);
  if (!stop.Complete()) {
    platform::CheckFloatingPointFaults();  // a fault is not shown as a sum
    if (ShowBox) {
      const int j = stop.column + 1;
      platform::ShowMessage(platform::tMessageKind::Information,
                            j == 1 ? platform::Format("Not pos def 1st : sum=  %2.3f ", {stop.sum})
                                   : platform::Format("Not pos def 2nd : sum=  %2.9f  i= %2d  j=  %2d", {stop.sum, j, j}));
    }
    return false;
  }
  for (int i = 0; i < n; ++i) matrix_detail::ClearRun(&A.e[i][i + 1], n - i - 1);
  platform::CheckFloatingPointFaults();
  return true;
}

void CholeskyDecompose(int n, tMatrix& A) { CholeskyFactor(n, A); }

bool IsPositiveDefinite(int n, const tMatrix& A) {
  if (n <= 0) return true;
  using matrix_detail::tPivotTest;
  Block L;  // lower triangle only
  auto input = [&A](int i, int j) { return A.e[i][j]; };
  const bool complete = matrix_detail::CholeskyRecurrence<tPivotTest::Tested, 2, 1>(L, input, n).Complete();
  // A fault on the way ends the request instead of answering.
  platform::CheckFloatingPointFaults();
  return complete;
}

void KroneckerProduct(const tMatrix& A, const tMatrix& B, int ra, int ca, int rb, int cb, tMatrix& K,
                      int& rowsK, int& colsK, bool& ok) {
  ok = true;
  if (static_cast<long long>(ra) * rb > MaxMatrixOrder || static_cast<long long>(ca) * cb > MaxMatrixOrder) {
    ok = false;
    return;
  }
  // Clearing K would destroy an input that is the same object: copy it first.
  Block a, b;
  const Block* pa = &A.e;
  const Block* pb = &B.e;
  if (&K == &A) {
    CopyBlock(A, ra, ca, a);
    pa = &a;
  }
  if (&K == &B) {
    CopyBlock(B, rb, cb, b);
    pb = &b;
  }
  rowsK = ra * rb;
  colsK = ca * cb;
  ZeroMatrix(K);
  for (int i = 0; i < ra; ++i)
    for (int j = 0; j < ca; ++j) {
      const long double x = (*pa)[i][j];
      for (int r = 0; r < rb; ++r)
        for (int c = 0; c < cb; ++c) K.e[i * rb + r][j * cb + c] = (*pb)[r][c] * x;
    }
  platform::CheckFloatingPointFaults();
}

void Cholesky2x2(const tMatrix& A, tMatrix& L) {
  long double F[2][2];
  auto input = [&A](int i, int j) { return A.e[i][j]; };
  matrix_detail::CholeskyRecurrence<matrix_detail::tPivotTest::Untested, 1>(F, input, matrix_detail::tFixedOrder<2>{});
  platform::CheckFloatingPointFaults();  // before L is touched
  L.e[0][0] = F[0][0];
  L.e[0][1] = 0;
  L.e[1][0] = F[1][0];
  L.e[1][1] = F[1][1];
}
