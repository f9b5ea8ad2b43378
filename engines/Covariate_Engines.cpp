// Engines with covariates: the standardized difference between two tasks
// conditioned on the covariates (standard-theory and calibrated prior) and the
// deficit on one task given the covariates. Both start from the regression of
// the tasks on the covariates rebuilt from summary statistics.
#include <cmath>

#include "engines/Bayes_Engines.h"
#include "engines/Monte_Carlo_Summary.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace {

enum class tPrior { Standard, Calibrated };

long double Rho(const tMatrix& S) { return S(1, 2) / std::sqrt(S(1, 1) * S(2, 2)); }

// S := ((chol (T'T)) chol_T)^-1.
struct tInverse_wishart_step {
  tMatrix TT, TTT, CTTT, W;

  void Finish(const tMatrix& T, const tMatrix& Chol, const tMatrix& CholT, tMatrix& S) {
    TransposeMatrix(T, 2, TT);
    MultiplyMatrices(TT, T, 2, TTT);
    MultiplyMatrices(Chol, TTT, 2, CTTT);
    MultiplyMatrices(CTTT, CholT, 2, W);
    InvertMatrix(W, 2, S);
  }
};

template <tPrior Prior>
void RunDifferenceCovariates(std::int32_t CovariateCount, std::int32_t SampleSize,
                             std::int32_t Iterations, bool Reseed, bool TwoSided,
                             std::int32_t ConfidenceLevel, const tVector& SDs, const tVector& Means,
                             const tVector& CaseScores, const tMatrix& Correlations,
                             tVector& CondMeans, tVector& CondSDs, long double& CondCorrelation,
                             long double& CaseZ1, long double& CaseZ2, tBayes_results& Results) {
  constexpr bool Calibrated = Prior == tPrior::Calibrated;
  const int m = CovariateCount;
  const int p = m + 1;      // regressors: intercept, covariates 1..m
  const int q = 2 * p;      // stacked coefficients of both tasks
  const std::int32_t N = SampleSize;

  FillVector(MaxMatrixOrder, CondMeans, 0);
  tVector x0;  // 1, then the case's covariate scores
  x0[1] = 1;
  for (int i = 1; i <= m; ++i) x0[1 + i] = CaseScores[2 + i];

  tMatrix Betas, Sigma, XTXInv;
  RegressionFromSummary(Correlations, SDs, Means, 2, m, N, Betas, Sigma, XTXInv);
  tVector BHat;
  for (int j = 1; j <= p; ++j) {
    BHat[j] = Betas(j, 1);
    BHat[p + j] = Betas(j, 2);
  }

  const tNormal_distribution Normal(0, 1);
  const tUniform_distribution Uniform(0, 1);  // drawn from by the calibrated prior only
  long double Sum = 0;
  if (Reseed) {
    RandomState1 = CovariateSeed1;
    RandomState2 = CovariateSeed2;
  }

  tMatrix C;
  tVector Moments;
  ConditionalMoments(m + 2, m, Correlations, SDs, Means, CaseScores, C, Moments);
  CondMeans[1] = Moments[1];
  CondMeans[2] = Moments[2];
  CondSDs[1] = std::sqrt(C(1, 1));
  CondSDs[2] = std::sqrt(C(2, 2));
  CaseZ1 = (CaseScores[1] - CondMeans[1]) / std::sqrt(C(1, 1));
  CaseZ2 = (CaseScores[2] - CondMeans[2]) / std::sqrt(C(2, 2));
  CondCorrelation = C(1, 2) / std::sqrt(C(1, 1) * C(2, 2));
  Results.EffectSize = (CaseZ1 - CaseZ2) / std::sqrt(2 - 2 * CondCorrelation);
  platform::CheckFloatingPointFaults();

  // The scale matrix: the residual SSCP matrix (times (N-m-2)/(N-m-1) for the
  // calibrated prior), inverted and factorised.
  tMatrix A, AInv, Chol, CholT;
  ScaleMatrix(2, Sigma, A, static_cast<long double>(N - m - 1));
  if (Calibrated)
    ScaleMatrixInPlace(2, A, static_cast<long double>(N - m - 2) / static_cast<long double>(N - m - 1));
  InvertMatrix(A, 2, AInv);
  CopyMatrix(AInv, 2, Chol);
  CholeskyDecompose(2, Chol);
  TransposeMatrix(Chol, 2, CholT);
  platform::CheckFloatingPointFaults();

  // Standard: chi-square N - m (row 1) and N - m - 1 (row 2) for every draw;
  // calibrated: N - m - 2 and N - m - 3, refused below 1 before any draw.
  const tChi_square_distribution Chi1(Calibrated ? N - m - 2 : N - m);
  const tChi_square_distribution Chi2(Calibrated ? N - m - 3 : N - m - 1);

  tSample_array<long double> zlist(Iterations);
  tMatrix T, S, F, BHatT;
  tVector g, Fg, b, mu;
  tInverse_wishart_step Step;
  int rowsK = 0, colsK = 0;
  bool ok = false;
  for (std::int32_t d = 1; d <= Iterations; ++d) {
    long double rho;
    if (Calibrated) {
      for (;;) {
        T(1, 1) = std::sqrt(Chi1.RandomValue());
        T(2, 2) = std::sqrt(Chi2.RandomValue());
        T(1, 2) = Normal.RandomValue();
        T(2, 1) = 0;
        Step.Finish(T, Chol, CholT, S);
        rho = Rho(S);
        const long double u = Uniform.RandomValue();
        platform::CheckFloatingPointFaults();
        if (u * u <= 1 - rho * rho) break;
      }
    } else {
      // Row by row: diagonal from its chi-square, above it a normal.
      T(1, 1) = std::sqrt(Chi1.RandomValue());
      T(1, 2) = Normal.RandomValue();
      T(2, 1) = 0;
      T(2, 2) = std::sqrt(Chi2.RandomValue());
      Step.Finish(T, Chol, CholT, S);
    }
    // Lambda = S kron (X'X)^-1, factorised in place (it is not needed after).
    KroneckerProduct(S, XTXInv, 2, 2, p, p, F, rowsK, colsK, ok);
    CholeskyDecompose(q, F);
    for (int j = 1; j <= q; ++j) g[j] = Normal.RandomValue();
    MultiplyMatrixVector(F, q, g, Fg);
    AddVectors(q, BHat, Fg, b);
    for (int j = 1; j <= p; ++j) {
      BHatT(1, j) = b[j];
      BHatT(2, j) = b[p + j];
    }
    MultiplyMatrixVectorRect(BHatT, 2, p, x0, mu);
    const long double z1 = (CaseScores[1] - mu[1]) / std::sqrt(S(1, 1));
    const long double z2 = (CaseScores[2] - mu[2]) / std::sqrt(S(2, 2));
    if (!Calibrated) rho = Rho(S);
    const long double zStar = (z1 - z2) / std::sqrt(2 - 2 * rho);
    platform::CheckFloatingPointFaults();
    zlist[d] = zStar;
    Sum += Normal.Cdf(zStar);
  }

  SummariseRun(zlist, Iterations, Sum, TwoSided, ConfidenceLevel,
               tFoldRule::DifferencePercentOfComplement, Normal, Results);
}

}  // namespace

void BayesDifferenceCovariatesStandard(std::int32_t CovariateCount, std::int32_t SampleSize,
                                       std::int32_t Iterations, bool Reseed, bool TwoSided,
                                       std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                                       tVector CaseScores, tMatrix Correlations, tVector& CondMeans,
                                       tVector& CondSDs, long double& CondCorrelation,
                                       long double& CaseZ1, long double& CaseZ2,
                                       tBayes_results& Results) {
  RunDifferenceCovariates<tPrior::Standard>(CovariateCount, SampleSize, Iterations, Reseed, TwoSided,
                                            ConfidenceLevel, SDs, Means, CaseScores, Correlations,
                                            CondMeans, CondSDs, CondCorrelation, CaseZ1, CaseZ2,
                                            Results);
}

void BayesDifferenceCovariatesCalibrated(std::int32_t CovariateCount, std::int32_t SampleSize,
                                         std::int32_t Iterations, bool Reseed, bool TwoSided,
                                         std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                                         tVector CaseScores, tMatrix Correlations,
                                         tVector& CondMeans, tVector& CondSDs,
                                         long double& CondCorrelation, long double& CaseZ1,
                                         long double& CaseZ2, tBayes_results& Results) {
  RunDifferenceCovariates<tPrior::Calibrated>(CovariateCount, SampleSize, Iterations, Reseed,
                                              TwoSided, ConfidenceLevel, SDs, Means, CaseScores,
                                              Correlations, CondMeans, CondSDs, CondCorrelation,
                                              CaseZ1, CaseZ2, Results);
}

void BayesDeficitCovariates(std::int32_t CovariateCount, std::int32_t SampleSize,
                            std::int32_t Iterations, bool Reseed, bool TwoSided,
                            std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                            tVector CaseScores, tMatrix Correlations, long double& CondMean,
                            long double& CondSD, tBayes_results& Results) {
  const int m = CovariateCount;
  const int p = m + 1;
  const std::int32_t N = SampleSize;

  tMatrix B, Sigma, XTXInv;
  RegressionFromSummary(Correlations, SDs, Means, 1, m, N, B, Sigma, XTXInv);
  const long double s2 = Sigma(1, 1);

  // The case's copy of the scores becomes its regressor vector (1, covariates).
  const long double y = CaseScores[1];
  CaseScores[1] = 1;
  const tVector& x0 = CaseScores;

  const tNormal_distribution Normal(0, 1);
  const std::int32_t df = N - m - 1;
  const tChi_square_distribution Chi(df);
  long double Sum = 0;
  if (Reseed) {
    RandomState1 = DefaultSeed1;
    RandomState2 = DefaultSeed2;
  }

  tMatrix V;
  tVector Moments;
  ConditionalMoments(p, m, Correlations, SDs, Means, x0, V, Moments);
  CondMean = Moments[1];
  CondSD = std::sqrt(V(1, 1));
  Results.EffectSize = (y - CondMean) / CondSD;
  platform::CheckFloatingPointFaults();

  tVector b;
  GetMatrixColumn(B, 1, b);
  tMatrix L;
  CopyMatrix(XTXInv, p, L);
  CholeskyDecompose(p, L);

  const long double RootS2 = std::sqrt(s2);
  const long double RootDF = std::sqrt(static_cast<long double>(df));
  tSample_array<double> zlist(Iterations);
  tVector g, w, sw, BStar;
  for (std::int32_t i = 1; i <= Iterations; ++i) {
    const long double c = Chi.RandomValue();
    const long double sigma = RootS2 * RootDF / std::sqrt(c);
    for (int j = 1; j <= p; ++j) g[j] = Normal.RandomValue();
    MultiplyMatrixVector(L, p, g, w);
    ScaleVector(p, w, sw, sigma);
    AddVectors(p, b, sw, BStar);
    const long double mu = DotProduct(p, BStar, x0);
    const long double z = (y - mu) / sigma;
    platform::CheckFloatingPointFaults();
    zlist[i] = static_cast<double>(z);
    Sum += Normal.Cdf(z);
  }

  SummariseRun(zlist, Iterations, Sum, TwoSided, ConfidenceLevel, tFoldRule::Deficit, Normal,
               Results);
}
