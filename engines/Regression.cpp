// Multivariate least-squares regression of tasks on covariates, rebuilt from
// summary statistics: the cross-product matrices that the raw scores with an
// intercept column would give, then (X'X)^-1, B and the residual covariance.
#include "engines/Bayes_Engines.h"
#include "engines/Covariate_Steps.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace {

// RegressionFromSummary, telling whether the inversion of X'X is complete.
bool Regression(const tMatrix& Correlations, const tVector& SDs, const tVector& Means,
                std::int32_t TaskCount, std::int32_t CovariateCount, std::int32_t SampleSize,
                tMatrix& bayes_betas_out, tMatrix& bayes_sigma_out, tMatrix& XTX_Inv_out) {
  const int k = TaskCount;
  const int m = CovariateCount;
  const long double N = SampleSize;
  const long double N1 = static_cast<long double>(SampleSize - 1);

  ZeroMatrix(bayes_betas_out);
  ZeroMatrix(bayes_sigma_out);
  ZeroMatrix(XTX_Inv_out);
  tMatrix Ryy, Ryx, Rxy, Rxx, Ayy, Axx, C, XTX, YTY, XTY, Bt, P, D, Q, QB, E;
  tVector ybar, sy, xbar, sx;

  for (int v = 1; v <= k + m; ++v) {
    if (v <= k) {
      ybar[v] = Means[v];
      sy[v] = SDs[v];
    } else {
      xbar[v - k] = Means[v];
      sx[v - k] = SDs[v];
    }
  }

  // Ryx[t, i] = R[t, k+i]; Rxy (m x k) is its transpose, so the entries below
  // the diagonal of the task-covariate block are never read.
  PartitionMatrix(Correlations, k + m, k, Ryy, Ryx, Rxy, Rxx);
  SSCPFromCorrelation(Rxx, m, SampleSize, sx, Axx);
  SSCPFromCorrelation(Ryy, k, SampleSize, sy, Ayy);

  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= m; ++j) C(i, j) = N * xbar[i] * xbar[j] + Axx(i, j);

  XTX(1, 1) = N;
  for (int j = 1; j <= m; ++j) XTX(1, 1 + j) = N * xbar[j];
  for (int i = 1; i <= m; ++i) {
    XTX(1 + i, 1) = N * xbar[i];
    for (int j = 1; j <= m; ++j) XTX(1 + i, 1 + j) = C(i, j);
  }

  for (int s = 1; s <= k; ++s)
    for (int t = 1; t <= k; ++t) YTY(s, t) = N * ybar[s] * ybar[t] + Ayy(s, t);

  for (int t = 1; t <= k; ++t) {
    XTY(1, t) = N * ybar[t];
    for (int i = 1; i <= m; ++i)
      XTY(1 + i, t) = N1 * sx[i] * Rxy(i, t) * sy[t] + N * xbar[i] * ybar[t];
  }

  const bool complete = InvertMatrix(XTX, m + 1, XTX_Inv_out);
  MultiplyMatricesRect(XTX_Inv_out, XTY, m + 1, m + 1, k, bayes_betas_out);

  // E = Y'Y - 2 B'X'Y + B'X'X B, in this three-term form.
  TransposeMatrixRect(bayes_betas_out, m + 1, k, Bt);
  MultiplyMatricesRect(Bt, XTY, k, m + 1, k, P);
  ScaleMatrixInPlace(k, P, 2);
  SubtractMatrices(YTY, P, k, D);
  MultiplyMatricesRect(Bt, XTX, k, m + 1, m + 1, Q);
  MultiplyMatricesRect(Q, bayes_betas_out, k, m + 1, k, QB);
  AddMatrices(D, QB, k, E);
  DivideMatrix(k, E, bayes_sigma_out, static_cast<double>(SampleSize - m - 1));

  // Too few degrees of freedom end here as a division by zero.
  platform::CheckFloatingPointFaults();
  return complete;
}

}  // namespace

void engines_detail::ResidualScaleMatrix(int k, const tMatrix& Sigma, std::int32_t m, std::int32_t N,
                                         bool Calibrated, tMatrix& A) {
  ScaleMatrix(k, Sigma, A, static_cast<long double>(N - m - 1));
  if (Calibrated)
    ScaleMatrixInPlace(k, A, static_cast<long double>(N - m - 2) / static_cast<long double>(N - m - 1));
}

void RegressionFromSummary(tMatrix Correlations, tVector SDs, tVector Means, std::int32_t TaskCount,
                           std::int32_t CovariateCount, std::int32_t SampleSize,
                           tMatrix& bayes_betas_out, tMatrix& bayes_sigma_out, tMatrix& XTX_Inv_out) {
  Regression(Correlations, SDs, Means, TaskCount, CovariateCount, SampleSize, bayes_betas_out,
             bayes_sigma_out, XTX_Inv_out);
}

void CheckCovariateInversions(const tMatrix& Correlations, const tVector& SDs, const tVector& Means,
                              std::int32_t TaskCount, std::int32_t CovariateCount,
                              std::int32_t SampleSize, bool Calibrated) {
  const int k = TaskCount;
  const int m = CovariateCount;
  tMatrix B, Sigma, XTXInv;
  bool complete = Regression(Correlations, SDs, Means, k, m, SampleSize, B, Sigma, XTXInv);

  // The conditional moments' inversions do not depend on the case's scores.
  tMatrix condCov;
  tVector condMean;
  complete = ConditionalMoments(k + m, m, Correlations, SDs, Means, Means, condCov, condMean) && complete;

  // The scale matrix of the two-task engines.
  if (k >= 2) {
    tMatrix A, inverse;
    engines_detail::ResidualScaleMatrix(k, Sigma, m, SampleSize, Calibrated, A);
    complete = InvertMatrix(A, k, inverse) && complete;
  }
  if (!complete) throw platform::Exception(InversionIncompleteMessage);
}
