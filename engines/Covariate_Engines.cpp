// Engines with covariates: the standardized difference between two tasks
// conditioned on the covariates (standard-theory and calibrated prior) and the
// deficit on one task given the covariates. Both start from the regression of
// the tasks on the covariates rebuilt from summary statistics.
#include <cmath>
#include <utility>

#include "engines/Bayes_Engines.h"
#include "engines/Covariate_Steps.h"
#include "engines/Engine_Errors.h"
#include "engines/Monte_Carlo_Summary.h"
#include "engines/Segmented_Run.h"
#include "engines/Small_Blocks.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace {

enum class tPrior { Standard, Calibrated };

using engines_detail::tBlock2;

// x, once no floating-point fault is pending (else the fault is raised).
long double Checked(long double x) {
  platform::CheckFloatingPointFaults();
  return x;
}

// The q x q block of K = S kron B (q = 2 p), every element the product
// K(i p + r, j p + c) = B(r, c) S(i, j) of KroneckerProduct. The rest of K
// is left as it is (KroneckerProduct clears it): nothing reads it.
// Each B(r, c) is loaded once for its four products.
void FillKronecker(const tBlock2& S, const tMatrix& B, int p, tMatrix& K) {
  const long double s11 = S.e[0][0], s12 = S.e[0][1], s21 = S.e[1][0], s22 = S.e[1][1];
  for (int r = 0; r < p; ++r)
    for (int c = 0; c < p; ++c) {
      const long double b = B.e[r][c];
      K.e[r][c] = b * s11;
      K.e[r][p + c] = b * s12;
      K.e[p + r][c] = b * s21;
      K.e[p + r][p + c] = b * s22;
    }
}

// The factor of S kron (X'X)^-1 for one size Q = 2 p, on a Q x Q array in
// the first elements of L: false where it would stop at a pivot that is not
// positive. Then its product with a vector. The same on split copies of S
// and (X'X)^-1, the factor kept split (false also where an element of it
// cannot be).
using engines_detail::tSplit;
using tSplitRows = const tSplit (*)[MaxMatrixOrder / 2];

template <int Q>
bool FactorFixed(const tBlock2& S, const tMatrix& B, long double* L) {
  auto& A = *reinterpret_cast<long double(*)[Q][Q]>(L);
  return engines_detail::CholeskyLower<Q>(A, engines_detail::tKroneckerElements<Q>{S, B});
}

template <int Q>
void MultiplyFixed(const long double* L, const tVector& x, tVector& y) {
  engines_detail::LowerTimesVector<Q>(*reinterpret_cast<const long double(*)[Q][Q]>(L), x, y);
}

template <int Q>
bool FactorSplit(const tSplit (&S)[2][2], tSplitRows B, tSplit* L) {
  auto& A = *reinterpret_cast<tSplit(*)[Q][Q]>(L);
  return engines_detail::CholeskyLowerSplit<Q>(A, engines_detail::tSplitKroneckerElements<Q>{S, B});
}

template <int Q>
void MultiplySplit(const tSplit* L, const tVector& x, tVector& y) {
  engines_detail::LowerTimesVector<Q>(*reinterpret_cast<const tSplit(*)[Q][Q]>(L), x, y);
}

// The fixed-size routines of one order, each where its route is taken.
struct tFixedFactor {
  bool (*Factor)(const tBlock2&, const tMatrix&, long double*) = nullptr;
  void (*Multiply)(const long double*, const tVector&, tVector&) = nullptr;
  bool (*FactorSplit)(const tSplit (&)[2][2], tSplitRows, tSplit*) = nullptr;
  void (*MultiplySplit)(const tSplit*, const tVector&, tVector&) = nullptr;
};

using engines_detail::FirstLambdaRoute;
using engines_detail::MaxEngineCovariates;
using engines_detail::MaxFixedKroneckerOrder;
using engines_detail::tLambdaRoute;

template <int Q>
tFixedFactor FixedFactor() {
  if constexpr (FirstLambdaRoute(Q / 2) == tLambdaRoute::Split)
    return {&FactorFixed<Q>, &MultiplyFixed<Q>, &FactorSplit<Q>, &MultiplySplit<Q>};
  else
    return {&FactorFixed<Q>, &MultiplyFixed<Q>};
}

// The routines for p regressors, built for the orders that the covariate
// rule lets occur (p = 1 to MaxEngineCovariates + 1); none for the others.
template <int... P>
tFixedFactor FixedFactorFor(int p, std::integer_sequence<int, P...>) {
  tFixedFactor f;
  ((p == P + 1 ? (f = FixedFactor<2 * (P + 1)>(), 0) : 0), ...);
  return f;
}

// The leading n x n block of A split into out: false where an element cannot
// be.
bool SplitBlock(const tMatrix& A, int n, tSplit (*out)[MaxMatrixOrder / 2]) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (!engines_detail::Split(A.e[i][j], out[i][j])) return false;
  return true;
}

// The work data of one draw's factor of Lambda, kept per thread: only the
// leading q x q blocks are read, each after it is written in the draw, so
// they are not cleared.
struct tLambdaWork {
  tMatrix F;  // the general route's matrix and factor
  alignas(64) long double LFixed[MaxFixedKroneckerOrder * MaxFixedKroneckerOrder]{};
  alignas(64) tSplit LSplit[MaxFixedKroneckerOrder * MaxFixedKroneckerOrder]{};
  bool Factorised = true;  // the general route's factor is complete
};

// The factor of the draws' Lambda = S kron (X'X)^-1 for a run with p
// regressors: each draw's Lambda factorised on the first route that
// completes (tLambdaRoute), then its product with a vector.
class tLambdaFactor {
public:
  tLambdaFactor(const tMatrix& XTXInv, int p)
      : XTXInv_(XTXInv), p_(p), fixed_(FixedFactorFor(p, std::make_integer_sequence<int, MaxEngineCovariates + 1>{})) {
    // (X'X)^-1 split once for the run (where it cannot be, the split route
    // is not taken).
    route_ = FirstLambdaRoute(p);
    if (route_ == tLambdaRoute::Split && !SplitBlock(XTXInv, p, XTXInvSplit_)) route_ = tLambdaRoute::Fixed;
  }

  // Factorises Lambda for the draw's S into w; returns the route that made
  // the factor. The general route shows the box of the run's first failure
  // (through draws) and leaves the partial factor in w.F.
  template <class Draws>
  tLambdaRoute Factorise(const tBlock2& S, tLambdaWork& w, Draws& draws) const {
    if (route_ == tLambdaRoute::Split) {
      tSplit SSplit[2][2];
      if (engines_detail::Split(S.e[0][0], SSplit[0][0]) && engines_detail::Split(S.e[0][1], SSplit[0][1]) &&
          engines_detail::Split(S.e[1][0], SSplit[1][0]) && engines_detail::Split(S.e[1][1], SSplit[1][1]) &&
          fixed_.FactorSplit(SSplit, XTXInvSplit_, w.LSplit))
        return tLambdaRoute::Split;
    }
    if (route_ != tLambdaRoute::General && fixed_.Factor(S, XTXInv_, w.LFixed)) return tLambdaRoute::Fixed;
    FillKronecker(S, XTXInv_, p_, w.F);
    w.Factorised = CholeskyFactor(2 * p_, w.F, draws.ShowBox());
    if (!w.Factorised) draws.FactorisationFailed();  // the run's first failure shows its box
    return tLambdaRoute::General;
  }

  // Fg = F g for the factor F that route made in w.
  void Multiply(tLambdaRoute route, const tLambdaWork& w, const tVector& g, tVector& Fg) const {
    if (route == tLambdaRoute::Split)
      fixed_.MultiplySplit(w.LSplit, g, Fg);
    else if (route == tLambdaRoute::Fixed)
      fixed_.Multiply(w.LFixed, g, Fg);
    else if (w.Factorised)
      engines_detail::MultiplyLowerTriangleVector(w.F, 2 * p_, g, Fg);
    else  // the product is left in the upper triangle
      MultiplyMatrixVector(w.F, 2 * p_, g, Fg);
  }

private:
  const tMatrix& XTXInv_;
  int p_;
  tFixedFactor fixed_;
  tLambdaRoute route_;
  tSplit XTXInvSplit_[MaxMatrixOrder / 2][MaxMatrixOrder / 2];
};

// The draw of the tasks' covariance matrix S by the Bartlett decomposition:
// T upper triangular, its diagonal from the chi-squares and above it a
// normal, then S = inverse of chol T'T chol'. The calibrated prior draws
// attempts until one is accepted (u^2 <= 1 - rho^2), drawing the
// chi-squares first; the standard one draws row by row. rho is S's
// correlation under the calibrated prior (the accepted attempt's); the
// standard prior leaves it to the caller.
template <tPrior Prior>
struct tCovarianceDraw {
  const tChi_square_distribution& Chi1;
  const tChi_square_distribution& Chi2;
  const tNormal_distribution& Normal;
  const tUniform_distribution& Uniform;
  const tBlock2& Chol;
  const tBlock2& CholT;

  template <class Generator>
  tBlock2 Draw(Generator& Random, long double& rho) const {
    tBlock2 T, S;
    if constexpr (Prior == tPrior::Calibrated) {
      for (;;) {
        T.e[0][0] = std::sqrt(Chi1.RandomValue(Random));
        T.e[1][1] = std::sqrt(Chi2.RandomValue(Random));
        T.e[0][1] = Normal.RandomValue(Random);
        T.e[1][0] = 0;
        S = engines_detail::InverseOfScaledCrossProduct(T, Chol, CholT);
        rho = engines_detail::Rho(S);
        const long double u = Uniform.RandomValue(Random);
        platform::CheckFloatingPointFaults();
        if (u * u <= 1 - rho * rho) return S;
      }
    } else {
      T.e[0][0] = std::sqrt(Chi1.RandomValue(Random));
      T.e[0][1] = Normal.RandomValue(Random);
      T.e[1][0] = 0;
      T.e[1][1] = std::sqrt(Chi2.RandomValue(Random));
      return engines_detail::InverseOfScaledCrossProduct(T, Chol, CholT);
    }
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
  if (Reseed) {
    RandomState1 = CovariateSeed1;
    RandomState2 = CovariateSeed2;
  }

  tMatrix C;
  tVector Moments;
  ConditionalMoments(m + 2, m, Correlations, SDs, Means, CaseScores, C, Moments);
  CondMeans[1] = Moments[1];
  CondMeans[2] = Moments[2];
  // Each output is written once it is computed without a fault, in this
  // order: a fault (say, the root of a negative conditional variance) ends
  // the run with the outputs after it untouched and no NaN in any of them.
  CondSDs[1] = Checked(std::sqrt(C(1, 1)));
  CondSDs[2] = Checked(std::sqrt(C(2, 2)));
  CaseZ1 = Checked((CaseScores[1] - CondMeans[1]) / std::sqrt(C(1, 1)));
  CaseZ2 = Checked((CaseScores[2] - CondMeans[2]) / std::sqrt(C(2, 2)));
  CondCorrelation = Checked(C(1, 2) / std::sqrt(C(1, 1) * C(2, 2)));
  Results.EffectSize = Checked((CaseZ1 - CaseZ2) / std::sqrt(2 - 2 * CondCorrelation));

  // The scale matrix, inverted and factorised.
  tMatrix A, AInv, CholMatrix;
  engines_detail::ResidualScaleMatrix(2, Sigma, m, N, Calibrated, A);
  InvertMatrix(A, 2, AInv);
  CopyMatrix(AInv, 2, CholMatrix);
  CholeskyDecompose(2, CholMatrix);
  const tBlock2 Chol = engines_detail::LeadingBlock<2>(CholMatrix);
  const tBlock2 CholT = engines_detail::Transpose(Chol);
  platform::CheckFloatingPointFaults();

  // Standard: chi-square N - m (row 1) and N - m - 1 (row 2) for every draw;
  // calibrated: N - m - 2 and N - m - 3, refused below 1 before any draw.
  const tChi_square_distribution Chi1(Calibrated ? N - m - 2 : N - m);
  const tChi_square_distribution Chi2(Calibrated ? N - m - 3 : N - m - 1);
  const tCovarianceDraw<Prior> covariance{Chi1, Chi2, Normal, Uniform, Chol, CholT};
  const tLambdaFactor lambda(XTXInv, p);
  tSample_array<long double> zlist(Iterations);
  const long double Sum = engines_detail::RunDraws(Iterations, zlist, Normal, [&](auto& draws) {
    auto& Random = draws.Random;
    long double rho;
    const tBlock2 S = covariance.Draw(Random, rho);
    // b = BHat + F g for the factor F of Lambda = S kron (X'X)^-1.
    thread_local tLambdaWork work;
    thread_local tVector g, Fg, b;
    const tLambdaRoute route = lambda.Factorise(S, work, draws);
    for (int j = 1; j <= q; ++j) g[j] = Normal.RandomValue(Random);
    lambda.Multiply(route, work, g, Fg);
    AddVectors(q, BHat, Fg, b);
    // mu = B* x0 for the 2 x p matrix B* of the stacked coefficients.
    long double mu1 = 0, mu2 = 0;
    for (int j = 0; j < p; ++j) mu1 += b.e[j] * x0.e[j];
    for (int j = 0; j < p; ++j) mu2 += b.e[p + j] * x0.e[j];
    const long double z1 = (CaseScores[1] - mu1) / std::sqrt(S.e[0][0]);
    const long double z2 = (CaseScores[2] - mu2) / std::sqrt(S.e[1][1]);
    if (!Calibrated) rho = engines_detail::Rho(S);
    const long double zStar = (z1 - z2) / std::sqrt(2 - 2 * rho);
    return zStar;
  });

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
  engines_detail::RunExplained(SampleSize, CovariateCount, false, Results, [&] {
    RunDifferenceCovariates<tPrior::Standard>(CovariateCount, SampleSize, Iterations, Reseed, TwoSided,
                                              ConfidenceLevel, SDs, Means, CaseScores, Correlations,
                                              CondMeans, CondSDs, CondCorrelation, CaseZ1, CaseZ2,
                                              Results);
  });
}

void BayesDifferenceCovariatesCalibrated(std::int32_t CovariateCount, std::int32_t SampleSize,
                                         std::int32_t Iterations, bool Reseed, bool TwoSided,
                                         std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                                         tVector CaseScores, tMatrix Correlations,
                                         tVector& CondMeans, tVector& CondSDs,
                                         long double& CondCorrelation, long double& CaseZ1,
                                         long double& CaseZ2, tBayes_results& Results) {
  engines_detail::RunExplained(SampleSize, CovariateCount, true, Results, [&] {
    RunDifferenceCovariates<tPrior::Calibrated>(CovariateCount, SampleSize, Iterations, Reseed,
                                                TwoSided, ConfidenceLevel, SDs, Means, CaseScores,
                                                Correlations, CondMeans, CondSDs, CondCorrelation,
                                                CaseZ1, CaseZ2, Results);
  });
}

namespace {

// One iteration of the deficit engine after its chi-square draw, for p
// regressors and a complete factor L: the p normal draws g, then the
// operations of MultiplyLowerTriangleVector (w = L g), ScaleVector
// (sw = sigma w), AddVectors (B* = b + sw) and DotProduct (mu = B* x0), each
// with its finiteness tests in the same order, on local blocks of p elements.
template <int P, class Generator>
long double DeficitMean(Generator& Random, const tNormal_distribution& Normal, const tMatrix& L,
                        const tVector& b, const tVector& x0, long double sigma) {
  long double g[P], sw[P], bStar[P];
  for (int j = 0; j < P; ++j) g[j] = Normal.RandomValue(Random);
  for (int i = 0; i < P; ++i) {
    long double s = 0;
    for (int k = 0; k <= i; ++k) s += L.e[i][k] * g[k];
    sw[i] = sigma * s;
  }
  for (int i = 0; i < P; ++i) matrix_detail::CheckFiniteResult(sw[i]);
  for (int i = 0; i < P; ++i) bStar[i] = b.e[i] + sw[i];
  for (int i = 0; i < P; ++i) matrix_detail::CheckFiniteResult(bStar[i]);
  long double mu = 0;
  for (int i = 0; i < P; ++i) mu += bStar[i] * x0.e[i];
  matrix_detail::CheckFiniteResult(mu);
  return mu;
}

void RunDeficitCovariates(std::int32_t CovariateCount, std::int32_t SampleSize,
                          std::int32_t Iterations, bool Reseed, bool TwoSided,
                          std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                          const tVector& CaseScores, tMatrix Correlations, long double& CondMean,
                          long double& CondSD, tBayes_results& Results) {
  const int m = CovariateCount;
  const int p = m + 1;
  const std::int32_t N = SampleSize;

  tMatrix B, Sigma, XTXInv;
  RegressionFromSummary(Correlations, SDs, Means, 1, m, N, B, Sigma, XTXInv);
  const long double s2 = Sigma(1, 1);

  // The case's regressor vector: 1, then the case's covariate scores.
  const long double y = CaseScores[1];
  tVector x0 = CaseScores;
  x0[1] = 1;

  const tNormal_distribution Normal(0, 1);
  const std::int32_t df = N - m - 1;
  const tChi_square_distribution Chi(df);
  if (Reseed) {
    RandomState1 = DefaultSeed1;
    RandomState2 = DefaultSeed2;
  }

  tMatrix V;
  tVector Moments;
  ConditionalMoments(p, m, Correlations, SDs, Means, x0, V, Moments);
  CondMean = Moments[1];
  CondSD = Checked(std::sqrt(V(1, 1)));
  Results.EffectSize = Checked((y - CondMean) / CondSD);

  tVector b;
  GetMatrixColumn(B, 1, b);
  tMatrix L;
  CopyMatrix(XTXInv, p, L);
  const bool factorised = CholeskyFactor(p, L);

  const long double RootS2 = std::sqrt(s2);
  const long double RootDF = std::sqrt(static_cast<long double>(df));
  tSample_array<double> zlist(Iterations);
  const long double Sum = engines_detail::RunDraws(Iterations, zlist, Normal, [&](auto& draws) {
    auto& Random = draws.Random;
    const long double c = Chi.RandomValue(Random);
    const long double sigma = RootS2 * RootDF / std::sqrt(c);
    if (factorised && p >= 1 && p <= MaxEngineCovariates + 1) {
      static_assert(MaxEngineCovariates + 1 == 6, "one case below for every p up to the limit");
      long double mu = 0;
      switch (p) {
        case 1: mu = DeficitMean<1>(Random, Normal, L, b, x0, sigma); break;
        case 2: mu = DeficitMean<2>(Random, Normal, L, b, x0, sigma); break;
        case 3: mu = DeficitMean<3>(Random, Normal, L, b, x0, sigma); break;
        case 4: mu = DeficitMean<4>(Random, Normal, L, b, x0, sigma); break;
        case 5: mu = DeficitMean<5>(Random, Normal, L, b, x0, sigma); break;
        default: mu = DeficitMean<6>(Random, Normal, L, b, x0, sigma); break;
      }
      const long double z = (y - mu) / sigma;
      return z;
    }
    // Only elements 1..p are read, each after it is written in this
    // iteration, so the vectors are kept per thread, not cleared.
    thread_local tVector g, w, sw, BStar;
    for (int j = 1; j <= p; ++j) g[j] = Normal.RandomValue(Random);
    if (factorised)
      engines_detail::MultiplyLowerTriangleVector(L, p, g, w);
    else
      MultiplyMatrixVector(L, p, g, w);
    ScaleVector(p, w, sw, sigma);
    AddVectors(p, b, sw, BStar);
    const long double mu = DotProduct(p, BStar, x0);
    const long double z = (y - mu) / sigma;
    return z;
  });

  SummariseRun(zlist, Iterations, Sum, TwoSided, ConfidenceLevel, tFoldRule::Deficit, Normal,
               Results);
}

}  // namespace

void BayesDeficitCovariates(std::int32_t CovariateCount, std::int32_t SampleSize,
                            std::int32_t Iterations, bool Reseed, bool TwoSided,
                            std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                            tVector CaseScores, tMatrix Correlations, long double& CondMean,
                            long double& CondSD, tBayes_results& Results) {
  engines_detail::RunExplained(SampleSize, CovariateCount, false, Results, [&] {
    RunDeficitCovariates(CovariateCount, SampleSize, Iterations, Reseed, TwoSided, ConfidenceLevel,
                         SDs, Means, CaseScores, Correlations, CondMean, CondSD, Results);
  });
}
