// Sub-matrices, partitions, covariance and cross-product conversions, and
// the conditional moments of some variables given the others.
#include <cmath>

#include "matrix/block_copy.h"
#include "matrix/matrix_handling.h"
#include "platform/FloatingPoint.h"

// These routines cut symmetric matrices into blocks, rescale them between correlation, covariance
// and cross-product form, and derive the conditional mean and covariance of the leading variables
// given the trailing ones. ConditionalMoments drives most of the others: it builds a covariance
// matrix, inverts it, then partitions it for the regression on the given variables. Extraction and
// partitioning copy a source that is also an output, because outputs are zeroed before they are
// filled.
void ExtractSubMatrix(const tMatrix& A, int n, const tSelection_mask& mask, tMatrix& B) {
  tMatrix copy;
  const tMatrix* src = &A;
  if (&A == &B) {
    CopyMatrix(A, n, copy);
    src = &copy;
  }
  ZeroMatrix(B);
  int r = 0;
  for (int i = 0; i < n; ++i) {
    if (!mask.e[i]) continue;
    int c = 0;
    for (int j = 0; j < n; ++j) {
      if (!mask.e[j]) continue;
      matrix_detail::Move(B.e[r][c], src->e[i][j]);
      ++c;
    }
    ++r;
  }
}

void PartitionMatrix(const tMatrix& A, int n, int k, tMatrix& S11, tMatrix& S12, tMatrix& S21, tMatrix& S22) {
  tMatrix copy;
  const tMatrix* src = &A;
  if (&A == &S11 || &A == &S12 || &A == &S21 || &A == &S22) {
    CopyMatrix(A, n, copy);
    src = &copy;
  }
  ZeroMatrix(S11);
  ZeroMatrix(S12);
  ZeroMatrix(S21);
  ZeroMatrix(S22);
  tSelection_mask first, last;
  for (int i = 1; i <= MaxMatrixOrder; ++i) {
    first[i] = i <= k;
    last[i] = i > k && i <= n;
  }
  ExtractSubMatrix(*src, n, first, S11);
  ExtractSubMatrix(*src, n, last, S22);
  // Column indices restart at 1 in S12: with n = 5 and k = 3, A(1, 4) lands in S12(1, 1).
  for (int i = 1; i <= k; ++i)
    for (int j = k + 1; j <= n; ++j) matrix_detail::Move(S12(i, j - k), (*src)(i, j));
  // S21 is the transpose of S12, not read from A, so A must be symmetric.
  TransposeMatrixRect(S12, k, n - k, S21);
}

void CovarianceFromCorrelation(const tMatrix& R, int n, const tVector& sd, tMatrix& S) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) S.e[i][j] = R.e[i][j] * sd.e[i] * sd.e[j];
  if (n > 0) platform::CheckFloatingPointFaults();
}

void CorrelationFromCovariance(const tMatrix& S, int n, tMatrix& R, tVector& sd) {
  // The square roots of the diagonal are taken first, so R may be S.
  long double root[MaxMatrixOrder];
  for (int i = 0; i < n; ++i) root[i] = std::sqrt(S.e[i][i]);
  FillVector(MaxMatrixOrder, sd, 0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Variances 4 and 9 with covariance 3 give 3 / (3 * 2) = 0.5.
      R.e[i][j] = S.e[i][j] / (root[j] * root[i]);
      if (i == j) sd.e[i] = root[i];
    }
  if (n > 0) platform::CheckFloatingPointFaults();
}

void SSCPFromCorrelation(const tMatrix& R, int n, int m, const tVector& sd, tMatrix& A) {
  const long double factor = m - 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) A.e[i][j] = R.e[i][j] * sd.e[i] * sd.e[j] * factor;
  if (n > 0) platform::CheckFloatingPointFaults();
}

void CovarianceFromSSCP(const tMatrix& A, int n, int m, tMatrix& C) {
  // m counts cases, n variables; m = 1 makes the divisor zero.
  const long double divisor = m - 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) C.e[i][j] = A.e[i][j] / divisor;
  if (n > 0) platform::CheckFloatingPointFaults();
}

bool ConditionalMoments(int n, int k, const tMatrix& R, const tVector& sd, const tVector& mean, const tVector& x,
                        tMatrix& condCov, tVector& condMean) {
  // The first d variables are predicted from the last k: n = 5 and k = 2 give d = 3, and dev reads
  // entries 4 and 5.
  const int d = n - k;
  tMatrix S, P;
  CovarianceFromCorrelation(R, n, sd, S);
  const bool scaled = IsPositiveDefinite(n, S);
  bool complete = matrix_detail::InvertMatrixWithLimit(S, n, P, scaled);

  // Inputs are read into locals before an output that may be one of them
  // is written.
  tVector dev;
  for (int i = 1; i <= k; ++i) dev[i] = x[d + i] - mean[d + i];

  // Inverting the leading d by d block of the inverse covariance gives the conditional covariance,
  // S11 - S12 * inverse(S22) * S21. The call stands left of && so that it runs even after an
  // earlier inversion reported failure.
  complete = matrix_detail::InvertMatrixWithLimit(P, d, condCov, scaled) && complete;

  tSelection_mask trailing;
  for (int i = d + 1 > 1 ? d + 1 : 1; i <= n && i <= MaxMatrixOrder; ++i) trailing[i] = true;
  tMatrix S22, Q;
  ExtractSubMatrix(S, n, trailing, S22);
  complete = matrix_detail::InvertMatrixWithLimit(S22, k, Q, scaled) && complete;

  tMatrix S11, S12, S21, S22part;
  PartitionMatrix(S, n, d, S11, S12, S21, S22part);

  tMatrix W;
  // W holds the regression weights S12 * inverse(S22); applied to dev, they give the shift added
  // to the leading means.
  MultiplyMatricesRect(S12, Q, d, k, k, W);
  tVector g;
  MultiplyMatrixVectorRect(W, d, k, dev, g);
  AddVectors(d, mean, g, condMean);
  if (d > 0) platform::CheckFloatingPointFaults();
  return complete;
}
