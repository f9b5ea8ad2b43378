// Fixed-size blocks for the engines' inner loops.
//
// Each routine here does the very operations, in the same order, of the
// general matrix routine it stands for (named with it), on the leading
// block alone. The general routines work on whole 20 x 20 matrices (clearing
// them, testing for aliased arguments, moving rows through memory), which
// in a loop of a million draws costs far more than the arithmetic itself;
// these give the same bits without that.
#pragma once

#include <cfenv>
#include <cmath>
#include <utility>

#include "engines/Engine_Threads.h"
#include "matrix/cholesky_recurrence.h"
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
  tBlock2 L;
  auto input = [&A](int i, int j) { return A.e[i][j]; };
  matrix_detail::CholeskyRecurrence<matrix_detail::tPivotTest::Untested, 1>(L.e, input, matrix_detail::tFixedOrder<2>{});
  L.e[0][1] = 0;
  platform::CheckFloatingPointFaults();
  return L;
}

// Sigma(1,2) / sqrt(Sigma(1,1) Sigma(2,2)).
inline long double Rho(const tBlock2& S) { return S.e[0][1] / std::sqrt(S.e[0][0] * S.e[1][1]); }

// The inverse of L (T'T) L' for the upper triangular T of one Bartlett draw,
// as TransposeMatrix, three MultiplyMatrices and InvertMatrix on 2 x 2 blocks.
inline tBlock2 InverseOfScaledCrossProduct(const tBlock2& T, const tBlock2& L, const tBlock2& LT) {
  const tBlock2 TTT = Product(Transpose(T), T);
  return Inverse(Product(Product(L, TTT), LT));
}

// y[1..n] := L x for the n x n block of a complete Cholesky factor L, as
// MultiplyMatrixVector but without the terms of the strict upper triangle
// (see LowerTriangleTimesVector), two rows at a time.
inline void MultiplyLowerTriangleVector(const tMatrix& L, int n, const tVector& x, tVector& y) {
  matrix_detail::LowerTriangleTimesVector<2, 1>(L.e, n, x, y);
}

// An extended value v held exactly in two doubles as v = hi - nlo, hi being
// v rounded to double. Loading it is two simple loads (fldl, fsubl) where an
// 80-bit load is a slow microcoded one. For a finite v the x87 difference
// hi - v is exact (a multiple of v's last bit, at most 2^10 of them: 11
// bits), and so is hi - nlo, its result v being an extended value. The two
// conversions to double are exact, with no flag raised, unless hi overflows
// (the overflow flag) or a half is too small for a double to hold exactly
// (the underflow flag: with underflow masked it is raised exactly when a
// tiny result is inexact). A zero gives hi = v and nlo = +0, and hi - (+0)
// keeps the sign of v's zero.
struct tSplit {
  double hi, nlo;
  long double Value() const { return static_cast<long double>(hi) - nlo; }
};
static_assert(sizeof(tSplit) == sizeof(long double), "a split value takes an extended one's place");

// v split into out whatever it is: exact where no overflow, underflow or
// invalid operation flag was raised (an infinite v makes nlo a NaN).
inline void SplitUnchecked(long double v, tSplit& out) {
  out.hi = static_cast<double>(v);
  // Each half stored on its own (the compiler would otherwise build the
  // pair on the stack and copy it in one 16-byte move, whose load waits on
  // the two 8-byte stores).
  asm("" : "+m"(out.hi));
  out.nlo = static_cast<double>(out.hi - v);
}

// v split into out, or false (nothing converted, no flag raised) where v is
// not within 2^-960 <= |v| <= 2^960 nor a zero, the range where the split
// is exact and both halves are normal doubles (an infinity or a NaN out).
inline bool Split(long double v, tSplit& out) {
  const long double a = std::fabs(v);  // compared quietly: a NaN raises no flag
  if (!(std::isgreaterequal(a, 0x1p-960L) && std::islessequal(a, 0x1p960L)) && v != 0) return false;
  SplitUnchecked(v, out);
  return true;
}

// The element types of CholeskyLower's factor: an extended value stored as
// it is, or split (exact only where CholeskyLowerSplit finds no flag).
using matrix_detail::Load;
using matrix_detail::Store;
inline long double Load(const tSplit& x) { return x.Value(); }
inline void Store(tSplit& x, long double v) { SplitUnchecked(v, x); }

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

// The same elements from split copies of B (rows of MaxMatrixOrder / 2) and
// S: each factor the same value, so each product the same.
template <int Q>
struct tSplitKroneckerElements {
  const tSplit (&S)[2][2];
  const tSplit (*B)[MaxMatrixOrder / 2];
  long double operator()(int i, int j) const {
    constexpr int p = Q / 2;
    const int bi = i < p ? 0 : 1, bj = j < p ? 0 : 1;
    return B[i - bi * p][j - bj * p].Value() * S[bi][bj].Value();
  }
};

// As CholeskyFactor(Q, A) where it completes, for the matrix whose element
// (i, j), i >= j, is input(i, j): the same recurrence (the same operations in
// the same order) on the lower triangle, then (in CholeskyLower) the fault
// test; the factor is left in A (its lower triangle), each element as Store
// keeps it. Each input element is taken once, when its sum starts, instead of
// being stored first and loaded back. Where CholeskyFactor would stop at a
// pivot that is not positive it returns false at once (before that routine's
// fault test and box), A half done: the caller then repeats the
// factorisation with CholeskyFactor itself. Up to there it made a part of
// that routine's operations, so it raised no flag that the repetition does
// not raise again. The rows below a pivot go six at a time (six sums, A[j][k]
// and the term fill the x87's eight registers), then four, two, one.
template <int Q, class Element, class Input>
bool CholeskyLowerSteps(Element (&A)[Q][Q], const Input& input) {
  return matrix_detail::CholeskyRecurrence<matrix_detail::tPivotTest::Tested, 6, 4, 2, 1>(
             A, input, matrix_detail::tFixedOrder<Q>{})
      .Complete();
}

template <int Q, class Input>
bool CholeskyLower(long double (&A)[Q][Q], const Input& input) {
  if (!CholeskyLowerSteps(A, input)) return false;
  platform::CheckFloatingPointFaults();
  return true;
}

// Clears the underflow flag where status (as StatusFlags gives it, with no
// fault flag) shows it: in the x87 unit with fnclex, which clears its other
// flags too, in SSE alone (feclearexcept would store and load the whole x87
// environment).
inline void ClearUnderflowFlag(unsigned status) noexcept {
  if (status & FE_UNDERFLOW) asm volatile("fnclex" : : : "memory");
  if (status >> 8 & FE_UNDERFLOW) {
    unsigned sse;
    asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    sse &= ~static_cast<unsigned>(FE_UNDERFLOW);
    asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
  }
}

// As CholeskyLower on split elements: true with the same factor (each
// element split exactly), or false, for the caller to repeat the
// factorisation on extended elements. It declines where a fault flag is
// pending on entry, and where its own operations raised an invalid
// operation, division by zero, overflow or underflow flag: the
// factorisation's own (an underflow alone is no fault, but a split element
// that underflowed may be inexact) or a split's. With none raised every
// element is exact and the fault test would find nothing. Those flags of its
// own are cleared where it declines (the repetition raises the
// factorisation's again). An underflow flag pending on entry is cleared
// first, so that its own show, and raised again after the test: the sticky
// flags that are no fault (underflow, inexact, denormal operand) raised
// before the call stay raised, each in its unit, so that a run's flags only
// accumulate.
template <int Q, class Input>
bool CholeskyLowerSplit(tSplit (&A)[Q][Q], const Input& input) {
  constexpr int faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  const unsigned entry = StatusFlags();
  const int before = static_cast<int>((entry | entry >> 8) & (faults | FE_UNDERFLOW));
  if (before & faults) return false;
  if (before & FE_UNDERFLOW) ClearUnderflowFlag(entry);
  const bool done = CholeskyLowerSteps(A, input);
  const int raised = std::fetestexcept(faults | FE_UNDERFLOW);
  if (raised != 0) std::feclearexcept(raised);
  // (Each clear takes other x87 flags with it.)
  if ((before & FE_UNDERFLOW) || raised != 0) RaiseStickyFlags(entry & kStickyFlags);
  return raised == 0 && done;
}

// y[1..Q] := L x for the lower triangle L (its elements as Load gives
// them), as MultiplyLowerTriangleVector, four rows at a time.
template <int Q, class Element>
void LowerTimesVector(const Element (&L)[Q][Q], const tVector& x, tVector& y) {
  matrix_detail::LowerTriangleTimesVector<4, 2, 1>(L, matrix_detail::tFixedOrder<Q>{}, x, y);
}

}  // namespace engines_detail
