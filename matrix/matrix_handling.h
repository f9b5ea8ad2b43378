// Fixed-size matrix algebra in extended precision.
//
// Matrices and vectors are numbered from 1. Routines work on a leading block
// of a given order, take their inputs by value (an output may be the same
// object as an input) and write their outputs into the caller's object.
//
// Inputs are passed as const references for speed; every routine gives the
// result that separate objects would give when an output is also an input.
// Every product sum starts from 0 in extended precision, takes its terms in
// ascending order of the summation index and is stored once.
//
// A routine whose arithmetic can fault (an overflow, a division by zero, an
// invalid operation) ends with the fault test, so the fault ends the request
// there; routines that only move, compare or clear elements need none.
#pragma once

#include <cmath>
#include <string>

#include "platform/FloatingPoint.h"

namespace platform {
class ReportLines;
}

constexpr int MaxMatrixOrder = 20;

// 20 x 20 extended reals, rows and columns 1..20, stored row by row.
struct tMatrix {
  long double e[MaxMatrixOrder][MaxMatrixOrder]{};
  long double& operator()(int i, int j) { return e[i - 1][j - 1]; }
  const long double& operator()(int i, int j) const { return e[i - 1][j - 1]; }
};

// 20 extended reals, 1..20.
struct tVector {
  long double e[MaxMatrixOrder]{};
  long double& operator[](int i) { return e[i - 1]; }
  const long double& operator[](int i) const { return e[i - 1]; }
};

// 20 Booleans, 1..20: True selects that row and column.
struct tSelection_mask {
  bool e[MaxMatrixOrder]{};
  bool& operator[](int i) { return e[i - 1]; }
  const bool& operator[](int i) const { return e[i - 1]; }
};

namespace matrix_detail {
// The fault test of the inlined vector operations, whose every fault (an
// overflow, or an invalid operation of the infinity it leaves) shows in a
// result that is not finite: reading the results costs far less in the
// engines' inner loops than reading the hardware flags. Raises the pending
// fault (EInvalidOp for a NaN, else EOverflow when none is pending).
[[noreturn]] void RaiseResultFault(long double value);
inline void CheckFiniteResult(long double value) {
  if (!std::isfinite(value)) RaiseResultFault(value);
}
}  // namespace matrix_detail

// ---------------------------------------------------------------------------
// Elementary operations. Only the named block of an output is written unless
// the routine says it clears the whole output. The vector operations of the
// engines' inner loops are defined here, so that they are inlined there.

// c[i] := a[i] + b[i], i = 1..n.
inline void AddVectors(int n, const tVector& a, const tVector& b, tVector& c) {
  for (int i = 0; i < n; ++i) c.e[i] = a.e[i] + b.e[i];
  for (int i = 0; i < n; ++i) matrix_detail::CheckFiniteResult(c.e[i]);
}
// v[i] := x, i = 1..n.
void FillVector(int n, tVector& v, long double x);
// All 400 elements := 0.
void ZeroMatrix(tMatrix& A);
// B := A on the n x n block.
void CopyMatrix(const tMatrix& A, int n, tMatrix& B);
// C := A + B on the n x n block.
void AddMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C);
// C := A - B on the n x n block.
void SubtractMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C);
// C := A B on the n x n block.
void MultiplyMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C);
// C (m x q) := A (m x p) B (p x q); only that block of C is written.
void MultiplyMatricesRect(const tMatrix& A, const tMatrix& B, int m, int p, int q, tMatrix& C);
// B := A / x on the n x n block.
void DivideMatrix(int n, const tMatrix& A, tMatrix& B, double x);
// A := A x on the n x n block.
void ScaleMatrixInPlace(int n, tMatrix& A, long double x);
// B := A x on the n x n block.
void ScaleMatrix(int n, const tMatrix& A, tMatrix& B, long double x);
// B := A x on the rows x cols block.
void ScaleMatrixRect(int rows, int cols, const tMatrix& A, long double x, tMatrix& B);
// B[j,i] := A[i,j] on the n x n block; the rest of B untouched.
void TransposeMatrix(const tMatrix& A, int n, tMatrix& B);
// B cleared in full, then B (cols x rows) := transpose of A (rows x cols).
void TransposeMatrixRect(const tMatrix& A, int rows, int cols, tMatrix& B);
// y[1..n] := A x on the n x n block.
void MultiplyMatrixVector(const tMatrix& A, int n, const tVector& x, tVector& y);
// y[1..rows] := A (rows x cols) x[1..cols].
void MultiplyMatrixVectorRect(const tMatrix& A, int rows, int cols, const tVector& x, tVector& y);
// v[i] := A[i,j] for all 20 rows.
void GetMatrixColumn(const tMatrix& A, int j, tVector& v);
// Sum of a[i] b[i], i = 1..n (0 when n <= 0).
inline long double DotProduct(int n, const tVector& a, const tVector& b) {
  long double s = 0;
  for (int i = 0; i < n; ++i) s += a.e[i] * b.e[i];
  matrix_detail::CheckFiniteResult(s);  // an infinite term leaves the sum infinite or NaN
  return s;
}
// w[i] := x v[i], i = 1..n.
inline void ScaleVector(int n, const tVector& v, tVector& w, long double x) {
  for (int i = 0; i < n; ++i) w.e[i] = x * v.e[i];
  for (int i = 0; i < n; ++i) matrix_detail::CheckFiniteResult(w.e[i]);
}

// ---------------------------------------------------------------------------
// Inversion, Cholesky factorisation, Kronecker product.

// The pivot limit of InvertMatrix. A pivot counts as zero only when it is
// below this limit and also below it scaled by the matrix's own size, the
// roots of the input's diagonal elements of the pivot's row and column: so a
// matrix of variables in small units inverts as it does in large ones.
constexpr long double PivotTolerance = 1e-10L;
// The limit under each square root of the Cholesky factor. A value counts as
// not positive only when it is below this limit and also below it times the
// input's diagonal element of its column (or is not above 0).
constexpr long double PosDefTolerance = 1e-12L;

// B := inverse of the n x n block of A by Gauss-Jordan elimination taking the
// first pivot of magnitude >= PivotTolerance; when no row reaches it, the
// first row that does not count as zero for the matrix's scale. B is 0
// outside the block. True when the inverse is complete; with no acceptable
// pivot in a column it stops, B as far as it got, and answers False.
bool InvertMatrix(const tMatrix& A, int n, tMatrix& B);
namespace matrix_detail {
// InvertMatrix; without scaledLimit the fixed pivot limit alone decides.
bool InvertMatrixWithLimit(const tMatrix& A, int n, tMatrix& B, bool scaledLimit);
}  // namespace matrix_detail
// In place: the lower triangle of the n x n block becomes L with L L' = A and
// the strict upper triangle 0. Reads only the lower triangle. A failing pivot
// shows one information box and returns, leaving the partial state.
void CholeskyDecompose(int n, tMatrix& A);
// CholeskyDecompose, telling whether it went through: True when the factor
// is complete (its strict upper triangle cleared), False after the box.
bool CholeskyFactor(int n, tMatrix& A);
// The same, showing the box only when ShowBox is True (a caller that
// factorises once per draw shows the first failure's box alone).
bool CholeskyFactor(int n, tMatrix& A, bool ShowBox);
// True when CholeskyDecompose of the same block would show no box.
bool IsPositiveDefinite(int n, const tMatrix& A);
// K := A (ra x ca) Kronecker B (rb x cb), rowsK = ra rb, colsK = ca cb, K is 0
// elsewhere. ok = False (K, rowsK, colsK untouched) when a size exceeds 20.
void KroneckerProduct(const tMatrix& A, const tMatrix& B, int ra, int ca, int rb, int cb, tMatrix& K,
                      int& rowsK, int& colsK, bool& ok);
// Lower 2 x 2 factor of A[1..2, 1..2] in closed form; writes only L[1..2, 1..2].
void Cholesky2x2(const tMatrix& A, tMatrix& L);

// ---------------------------------------------------------------------------
// Partitions, covariance conversions, conditional moments.

// Rows and columns i <= n with mask[i] packed into B's top-left corner; B is 0
// elsewhere.
void ExtractSubMatrix(const tMatrix& A, int n, const tSelection_mask& mask, tMatrix& B);
// Blocks of A split after row and column k; S21 is the transpose of S12. Each
// output is 0 outside its block.
void PartitionMatrix(const tMatrix& A, int n, int k, tMatrix& S11, tMatrix& S12, tMatrix& S21, tMatrix& S22);
// S[i,j] := R[i,j] sd[i] sd[j] on the n x n block.
void CovarianceFromCorrelation(const tMatrix& R, int n, const tVector& sd, tMatrix& S);
// R[i,j] := S[i,j] / (sqrt(S[j,j]) sqrt(S[i,i])); sd[i] := sqrt(S[i,i]),
// sd[n+1..20] := 0.
void CorrelationFromCovariance(const tMatrix& S, int n, tMatrix& R, tVector& sd);
// A[i,j] := (m - 1) R[i,j] sd[i] sd[j] on the n x n block.
void SSCPFromCorrelation(const tMatrix& R, int n, int m, const tVector& sd, tMatrix& A);
// C[i,j] := A[i,j] / (m - 1) on the n x n block.
void CovarianceFromSSCP(const tMatrix& A, int n, int m, tMatrix& C);
// Conditional covariance (d x d, 0 elsewhere) and means (condMean[1..d]) of
// the first d = n - k variables given that the last k take x[d+1..n]. True
// when its three inversions are complete; False leaves results that mean
// nothing, for the caller to refuse. The pivots are judged against the
// matrices' own scale only when the covariance matrix is positive definite:
// otherwise its diagonal says nothing about the size of its elements, and
// the fixed limit alone decides.
bool ConditionalMoments(int n, int k, const tMatrix& R, const tVector& sd, const tVector& mean, const tVector& x,
                        tMatrix& condCov, tVector& condMean);

// ---------------------------------------------------------------------------
// Raw data: rows are persons (controls 1..n, the case n + 1), columns are
// variables (tasks first, then covariates).

constexpr int MaxDataRows = 500;
// The value of a cell the data file did not supply.
constexpr long double MissingDataCode = -99999.999L;

// 500 x 20 extended reals, rows and columns from 1.
struct tData_matrix {
  long double e[MaxDataRows][MaxMatrixOrder]{};
  long double& operator()(int i, int j) { return e[i - 1][j - 1]; }
  const long double& operator()(int i, int j) const { return e[i - 1][j - 1]; }
};

// 20 x 500 extended reals, one row per variable.
struct tTransposed_data_matrix {
  long double e[MaxMatrixOrder][MaxDataRows]{};
  long double& operator()(int i, int j) { return e[i - 1][j - 1]; }
  const long double& operator()(int i, int j) const { return e[i - 1][j - 1]; }
};

// Every cell := MissingDataCode.
void FillMissingData(tData_matrix& X);
// True when a cell of the rows x cols block equals MissingDataCode exactly.
bool HasMissingData(int rows, int cols, const tData_matrix& X);
// v[j] := X[row, j], j = 1..count.
void GetDataRow(const tData_matrix& X, int row, int count, tVector& v);
// m[j] := mean of X[1..rows, j], j = 1..cols.
void ColumnMeans(const tData_matrix& X, int rows, int cols, tVector& m);
// D[i,j] := X[i,j] - mean of column j on the rows x cols block.
void CentreData(const tData_matrix& X, int rows, int cols, tData_matrix& D);
// T[j,i] := X[i,j] on the rows x cols block.
void TransposeDataMatrix(const tData_matrix& X, int rows, int cols, tTransposed_data_matrix& T);
// C[i,j] := sum over k = 1..n of T[i,k] X[k,j], i, j = 1..p.
void MultiplyTransposedData(const tTransposed_data_matrix& T, const tData_matrix& X, int p, int n, tMatrix& C);
// Sums of squares and cross-products about the column means, cols x cols.
void SSCPFromData(const tData_matrix& X, int rows, int cols, tMatrix& A);
// Correlations (p x p), means and standard deviations (divisor n - 1) of the
// first p variables over rows 1..n; sds[p+1..20] := 0.
void CorrelationsFromData(const tData_matrix& X, int n, int p, tMatrix& R, tVector& means, tVector& sds);

// ---------------------------------------------------------------------------
// In-place quicksorts of a[lo..hi] into ascending order. a[i] is element i of
// the caller's array (a sample array used at 1..I is allocated with I + 1
// elements and sorted with lo = 1, hi = I). Only a[lo..hi] is read or written.
void QuickSortExtended(int lo, int hi, long double a[]);
void QuickSortDouble(int lo, int hi, double a[]);

// ---------------------------------------------------------------------------
// Listings appended to a report, one line at a time.

// The title, one line per row ("   " then "%5.5f   " per element), an empty line.
void PrintMatrix(const tMatrix& A, int n, const std::string& title, platform::ReportLines& memo);
// The title, one line per row ("   [%4d]:  " then "%12.5f   " per cell), an
// empty line.
void PrintDataMatrix(const tData_matrix& X, int rows, int cols, const std::string& title,
                     platform::ReportLines& memo);
