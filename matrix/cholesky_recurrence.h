// The Cholesky recurrence, its pivot rule, and the product of a lower
// triangle with a vector: one copy of each, for the general matrix routines
// (any order up to 20, on tMatrix) and the engines' fixed-size blocks (an
// order known at compile time, on their own element types).
//
// The recurrence is the column-by-column (Cholesky-Crout) form: for
// j = 0, 1, ..., the pivot is sqrt(A[j][j] - sum over k < j of L[j][k]^2),
// and each L[i][j], i > j, is (A[i][j] - sum over k < j of L[j][k] L[i][k])
// divided by it; every sum starts from its input element and takes k in
// ascending order. Rows below a pivot are done several at a time (their sums
// are independent, so the processor overlaps them, and each L[j][k] is loaded
// once for all of them); how many is a parameter, and changes no bit.
//
// Nothing here tests the floating-point flags: each caller makes its own
// fault test where its contract puts it.
#pragma once

#include <cmath>
#include <type_traits>

#include "matrix/matrix_handling.h"

namespace matrix_detail {

// True when a pivot counts as not positive: below the fixed limit and also
// below the limit scaled by the input's diagonal element of its column (or
// not above 0 at all).
inline bool NotPositivePivot(long double s, long double diagonal) {
  return s < PosDefTolerance && !(s > 0 && s >= PosDefTolerance * diagonal);
}

// An extended element is stored as it is. Another element type (the engines
// keep a factor split into two doubles) brings its own Load and Store, found
// by argument-dependent lookup.
inline long double Load(long double x) { return x; }
inline void Store(long double& x, long double v) { x = v; }

// An order known at compile time (the engines' blocks), so the loops over it
// are unrolled as for a constant.
template <int N>
using tFixedOrder = std::integral_constant<int, N>;

// Whether the recurrence tests each pivot against NotPositivePivot (and stops
// at the first that fails), or takes the square root of whatever it has (the
// closed-form 2 x 2 factor: a negative pivot is then an invalid operation,
// for the caller's fault test).
enum class tPivotTest { Tested, Untested };

// Where the recurrence stopped: column -1 when the factor is complete, else
// the 0-based column whose pivot is not positive and its sum.
struct tCholeskyStop {
  int column = -1;
  long double sum = 0;
  bool Complete() const { return column < 0; }
};

// Rows i..i+R-1 of column j: each sum from its input element, less the terms
// of ascending k (each L[j][k] loaded once for the R sums), then divided by
// the pivot.
template <int R, class Element, int Cols, class Input>
[[gnu::always_inline]] inline void CholeskyRows(Element (*A)[Cols], const Input& input, int i, int j,
                                                long double pivot) {
  long double s[R];
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) s[r] = input(i + r, j);
  for (int k = 0; k < j; ++k) {
    const long double ajk = Load(A[j][k]);
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) s[r] -= ajk * Load(A[i + r][k]);
  }
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) Store(A[i + r][j], s[r] / pivot);
}

// The rows from i on in groups of H: while H of them are left (Repeat), or
// once if H of them are left.
template <int H, bool Repeat, class Element, int Cols, class Input, class Order>
[[gnu::always_inline]] inline void CholeskyRowGroups(Element (*A)[Cols], const Input& input, int& i, int j,
                                                     long double pivot, Order n) {
  if constexpr (Repeat) {
    for (; i + H <= n; i += H) CholeskyRows<H>(A, input, i, j, pivot);
  } else if (i + H <= n) {
    CholeskyRows<H>(A, input, i, j, pivot);
    i += H;
  }
}

// True when after groups of First rows, as many as fit, one group of each
// following height is enough: the heights fall, each at most twice the
// next, down to 1.
template <int First, int... Rest>
constexpr bool OneGroupOfEachAfterTheFirst() {
  constexpr int h[] = {First, Rest...};
  constexpr int count = sizeof h / sizeof h[0];
  for (int k = 0; k + 1 < count; ++k)
    if (h[k + 1] >= h[k] || h[k] > 2 * h[k + 1]) return false;
  return h[count - 1] == 1;
}

// The Cholesky factor of the n x n matrix whose element (i, j), i >= j, is
// input(i, j) (read once, when its sum starts, and before A[i][j] is
// written: input may read A itself), into the lower triangle of A; the strict
// upper triangle is neither read nor written. The rows below each pivot go in
// groups of First rows while that many are left, then in at most one group of
// each height of Rest (the last 1). With tPivotTest::Tested it stops at the
// first pivot that is not positive, A done up to that column.
template <tPivotTest Test, int First, int... Rest, class Element, int Cols, class Input, class Order>
tCholeskyStop CholeskyRecurrence(Element (*A)[Cols], const Input& input, Order n) {
  static_assert(OneGroupOfEachAfterTheFirst<First, Rest...>(), "row heights falling, each at most twice the next, to 1");
  if (n <= 0) return {};
  // Column 0, whose sums have no terms to subtract.
  const long double a00 = input(0, 0);
  if (Test == tPivotTest::Tested && NotPositivePivot(a00, a00)) return {0, a00};
  // One variable holds each column's pivot in turn: with one per column the
  // compiler keeps the pivot in an x87 register through the six-row loops of
  // the engines' blocks and moves one of the six sums to memory instead.
  long double pivot = std::sqrt(a00);
  Store(A[0][0], pivot);
  for (int i = 1; i < n; ++i) Store(A[i][0], input(i, 0) / pivot);
  for (int j = 1; j < n; ++j) {
    const long double diagonal = input(j, j);
    long double s = diagonal;
    for (int k = 0; k < j; ++k) {
      const long double ajk = Load(A[j][k]);
      s -= ajk * ajk;
    }
    if (Test == tPivotTest::Tested && NotPositivePivot(s, diagonal)) return {j, s};
    pivot = std::sqrt(s);
    Store(A[j][j], pivot);
    int i = j + 1;
    CholeskyRowGroups<First, true>(A, input, i, j, pivot, n);
    (CholeskyRowGroups<Rest, false>(A, input, i, j, pivot, n), ...);
  }
  return {};
}

// Rows i..i+R-1 of y := L x: each sum L[i][0] x[0] + ... + L[i][i] x[i] from
// +0 in ascending k. Over the k that all R rows have, each x[k] is loaded once
// for the R sums; then the triangle's last terms of rows 2 to R.
template <int R, class Element, int Cols>
[[gnu::always_inline]] inline void LowerRowsTimesVector(const Element (*L)[Cols], int i, const tVector& x,
                                                        tVector& y) {
  long double s[R];
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) s[r] = 0;
  for (int k = 0; k <= i; ++k) {
    const long double xk = x.e[k];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) s[r] += Load(L[i + r][k]) * xk;
  }
#pragma GCC unroll 8
  for (int c = 1; c < R; ++c) {
    const long double xc = x.e[i + c];
#pragma GCC unroll 8
    for (int r = c; r < R; ++r) s[r] += Load(L[i + r][i + c]) * xc;
  }
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) y.e[i + r] = s[r];
}

// The rows from i on, H at a time while H of them are left.
template <int H, class Element, int Cols, class Order>
[[gnu::always_inline]] inline void LowerRowGroupsTimesVector(const Element (*L)[Cols], int& i, Order n,
                                                             const tVector& x, tVector& y) {
  for (; i + H <= n; i += H) LowerRowsTimesVector<H>(L, i, x, y);
}

// The same for an order N known at compile time, from the constant row
// First: each group's first row is a constant, so no group of a height that
// the order leaves no room for is compiled at all.
template <int First, int N, int H, int... Rest, class Element, int Cols>
[[gnu::always_inline]] inline void FixedLowerRowGroupsTimesVector(const Element (*L)[Cols], const tVector& x,
                                                                  tVector& y) {
  constexpr int groups = (N - First) / H;
  for (int g = 0; g < groups; ++g) LowerRowsTimesVector<H>(L, First + H * g, x, y);
  if constexpr (sizeof...(Rest) > 0) FixedLowerRowGroupsTimesVector<First + H * groups, N, Rest...>(L, x, y);
}

// The order N of a tFixedOrder<N>; 0 for an order known only at run time.
template <class Order>
struct tOrderValue {
  static constexpr int fixed = 0;
};
template <int N>
struct tOrderValue<tFixedOrder<N>> {
  static constexpr int fixed = N;
};

// y[0..n-1] := L x for the lower triangle of L (its elements as Load gives
// them), the rows in groups of Heights[0], then Heights[1], ... (the last 1).
// The strict upper triangle is not read: for a complete factor it is +0
// there, so with a finite x each of its terms is +-0, and adding +-0 to a sum
// that started from +0 leaves it as it is (such a sum never becomes -0).
template <int... Heights, class Element, int Cols, class Order>
void LowerTriangleTimesVector(const Element (*L)[Cols], Order n, const tVector& x, tVector& y) {
  if constexpr (tOrderValue<Order>::fixed > 0) {
    FixedLowerRowGroupsTimesVector<0, tOrderValue<Order>::fixed, Heights...>(L, x, y);
  } else {
    int i = 0;
    (LowerRowGroupsTimesVector<Heights>(L, i, n, x, y), ...);
  }
}

}  // namespace matrix_detail
