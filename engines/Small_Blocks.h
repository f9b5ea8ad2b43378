// Fixed-size blocks for the engines' inner loops.
//
// Each routine here does the very operations, in the same order, of the
// general matrix routine it stands for (named with it), on the leading
// block alone. The general routines work on whole 20 x 20 matrices (clearing
// them, testing for aliased arguments, moving rows through memory), which
// in a loop of a million draws costs far more than the arithmetic itself;
// these give the same bits without that.
#pragma once

#include <cmath>
#include <utility>

#include "matrix/matrix_handling.h"
#include "platform/FloatingPoint.h"

namespace engines_detail {

template <int N>
struct tBlock {
  long double e[N][N];
};

using tBlock2 = tBlock<2>;

// The leading N x N block of a matrix.
template <int N>
tBlock<N> LeadingBlock(const tMatrix& A) {
  tBlock<N> B;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) B.e[i][j] = A.e[i][j];
  return B;
}

// As MultiplyMatrices: each sum starts from 0 and takes k in ascending order.
template <int N>
tBlock<N> Product(const tBlock<N>& A, const tBlock<N>& B) {
  tBlock<N> C;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      long double s = 0;
      for (int k = 0; k < N; ++k) s += A.e[i][k] * B.e[k][j];
      C.e[i][j] = s;
    }
  return C;
}

// As TransposeMatrix.
template <int N>
tBlock<N> Transpose(const tBlock<N>& A) {
  tBlock<N> B;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) B.e[j][i] = A.e[i][j];
  return B;
}

// As InvertMatrix: Gauss-Jordan elimination with the first pivot of
// magnitude >= PivotTolerance, or else the first that is not negligible for
// the scale of its row and column; without one it stops silently, B as far
// as it got (and, as there, without the closing fault test).
template <int N>
tBlock<N> Inverse(const tBlock<N>& A) {
  tBlock<N> W = A;
  tBlock<N> B;
  int row[N];  // the row of A that each row of W holds
  for (int i = 0; i < N; ++i) {
    row[i] = i;
    for (int j = 0; j < N; ++j) B.e[i][j] = i == j ? 1 : 0;
  }
  for (int c = 0; c < N; ++c) {
    int p = c;
    while (p < N && !(std::fabs(W.e[p][c]) >= PivotTolerance)) ++p;
    if (p == N) {
      const long double columnScale = std::sqrt(std::fabs(A.e[c][c]));
      for (p = c; p < N; ++p) {
        const long double limit = PivotTolerance * (std::sqrt(std::fabs(A.e[row[p]][row[p]])) * columnScale);
        if (limit > 0 && std::fabs(W.e[p][c]) >= limit) break;
      }
    }
    if (p == N) return B;
    if (p != c) {
      for (int k = c; k < N; ++k) std::swap(W.e[p][k], W.e[c][k]);
      for (int k = 0; k < N; ++k) std::swap(B.e[p][k], B.e[c][k]);
      std::swap(row[p], row[c]);
    }
    const long double t = 1 / W.e[c][c];
    for (int k = c + 1; k < N; ++k) W.e[c][k] = W.e[c][k] * t;
    for (int k = 0; k < N; ++k) B.e[c][k] = B.e[c][k] * t;
    for (int r = 0; r < N; ++r) {
      if (r == c) continue;
      const long double f = -W.e[r][c];
      for (int k = c + 1; k < N; ++k) W.e[r][k] = W.e[r][k] + f * W.e[c][k];
      for (int k = 0; k < N; ++k) B.e[r][k] = B.e[r][k] + f * B.e[c][k];
    }
  }
  platform::CheckFloatingPointFaults();
  return B;
}

// As Cholesky2x2, with the fault test before the factor is returned.
inline tBlock2 Cholesky(const tBlock2& A) {
  const long double l11 = std::sqrt(A.e[0][0]);
  const long double l21 = A.e[1][0] / l11;
  const long double l22 = std::sqrt(A.e[1][1] - l21 * l21);
  platform::CheckFloatingPointFaults();
  return {{{l11, 0}, {l21, l22}}};
}

// Sigma(1,2) / sqrt(Sigma(1,1) Sigma(2,2)).
inline long double Rho(const tBlock2& S) { return S.e[0][1] / std::sqrt(S.e[0][0] * S.e[1][1]); }

// The inverse of L (T'T) L' for the upper triangular T of one Bartlett draw,
// as TransposeMatrix, three MultiplyMatrices and InvertMatrix on 2 x 2 blocks.
inline tBlock2 InverseOfScaledCrossProduct(const tBlock2& T, const tBlock2& L, const tBlock2& LT) {
  const tBlock2 TTT = Product(Transpose(T), T);
  return Inverse(Product(Product(L, TTT), LT));
}

}  // namespace engines_detail

namespace engines_detail {

// y[1..n] := L x for the n x n block of a complete Cholesky factor L, as
// MultiplyMatrixVector but without the terms of the strict upper triangle:
// there L is +0, so with a finite x each such term is +-0, and adding +-0
// to a sum that started from +0 leaves it as it is (a sum that starts from
// +0 never becomes -0).
// Two rows at a time, each x[k] loaded once for both sums.
inline void MultiplyLowerTriangleVector(const tMatrix& L, int n, const tVector& x, tVector& y) {
  int i = 0;
  for (; i + 1 < n; i += 2) {
    long double s0 = 0, s1 = 0;
    for (int k = 0; k <= i; ++k) {
      const long double xk = x.e[k];
      s0 += L.e[i][k] * xk;
      s1 += L.e[i + 1][k] * xk;
    }
    s1 += L.e[i + 1][i + 1] * x.e[i + 1];
    y.e[i] = s0;
    y.e[i + 1] = s1;
  }
  if (i < n) {
    long double s = 0;
    for (int k = 0; k <= i; ++k) s += L.e[i][k] * x.e[k];
    y.e[i] = s;
  }
}

}  // namespace engines_detail

namespace engines_detail {

// Element (i, j) of S kron B for Q = 2 p, 0-based: the product
// B(r, c) S(bi, bj) that FillKronecker gives there.
template <int Q>
struct tKroneckerElements {
  const tBlock2& S;
  const tMatrix& B;
  long double operator()(int i, int j) const {
    constexpr int p = Q / 2;
    const int bi = i < p ? 0 : 1, bj = j < p ? 0 : 1;
    return B.e[i - bi * p][j - bj * p] * S.e[bi][bj];
  }
};

// As CholeskyFactor(Q, A) where it completes, for the matrix whose element
// (i, j), i >= j, is input(i, j): the same operations in the same order on
// the lower triangle, then the fault test; the factor is left in A (its
// lower triangle). Each input element is taken once, when its sum starts,
// instead of being stored first and loaded back. Where CholeskyFactor would
// stop at a pivot that is not positive it returns false at once (before that
// routine's fault test and box), A half done: the caller then repeats the
// factorisation with CholeskyFactor itself.
template <int Q, class Input>
bool CholeskyLower(long double (&A)[Q][Q], const Input& input) {
  auto notPositive = [](long double s, long double diagonal) {
    return s < PosDefTolerance && !(s > 0 && s >= PosDefTolerance * diagonal);
  };
  const long double a00 = input(0, 0);
  if (notPositive(a00, a00)) return false;
  long double pivot = std::sqrt(a00);
  A[0][0] = pivot;
  for (int i = 1; i < Q; ++i) A[i][0] = input(i, 0) / pivot;
  for (int j = 1; j < Q; ++j) {
    const long double diagonal = input(j, j);
    long double s = diagonal;
    for (int k = 0; k < j; ++k) s -= A[j][k] * A[j][k];
    if (notPositive(s, diagonal)) return false;
    pivot = std::sqrt(s);
    A[j][j] = pivot;
    // The rows below the pivot four at a time (then two, then one): each
    // sum's terms keep their order, the independent sums overlap.
    int i = j + 1;
    for (; i + 3 < Q; i += 4) {
      long double s0 = input(i, j);
      long double s1 = input(i + 1, j);
      long double s2 = input(i + 2, j);
      long double s3 = input(i + 3, j);
      for (int k = 0; k < j; ++k) {
        const long double ajk = A[j][k];
        s0 -= ajk * A[i][k];
        s1 -= ajk * A[i + 1][k];
        s2 -= ajk * A[i + 2][k];
        s3 -= ajk * A[i + 3][k];
      }
      A[i][j] = s0 / pivot;
      A[i + 1][j] = s1 / pivot;
      A[i + 2][j] = s2 / pivot;
      A[i + 3][j] = s3 / pivot;
    }
    for (; i + 1 < Q; i += 2) {
      long double s0 = input(i, j);
      long double s1 = input(i + 1, j);
      for (int k = 0; k < j; ++k) {
        const long double ajk = A[j][k];
        s0 -= ajk * A[i][k];
        s1 -= ajk * A[i + 1][k];
      }
      A[i][j] = s0 / pivot;
      A[i + 1][j] = s1 / pivot;
    }
    if (i < Q) {
      s = input(i, j);
      for (int k = 0; k < j; ++k) s -= A[j][k] * A[i][k];
      A[i][j] = s / pivot;
    }
  }
  platform::CheckFloatingPointFaults();
  return true;
}

// y[1..Q] := L x for the lower triangle L, as MultiplyLowerTriangleVector.
template <int Q>
void LowerTimesVector(const long double (&L)[Q][Q], const tVector& x, tVector& y) {
  int i = 0;
  for (; i + 1 < Q; i += 2) {
    long double s0 = 0, s1 = 0;
    for (int k = 0; k <= i; ++k) {
      const long double xk = x.e[k];
      s0 += L[i][k] * xk;
      s1 += L[i + 1][k] * xk;
    }
    s1 += L[i + 1][i + 1] * x.e[i + 1];
    y.e[i] = s0;
    y.e[i + 1] = s1;
  }
  if constexpr (Q % 2 == 1) {
    long double s = 0;
    for (int k = 0; k <= i; ++k) s += L[i][k] * x.e[k];
    y.e[i] = s;
  }
}

}  // namespace engines_detail
