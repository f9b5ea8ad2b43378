// Standardized difference between a case's two task scores, from the control
// sample's summary statistics, under the standard-theory and the calibrated
// prior. Each draw takes a covariance matrix from a Wishart by the Bartlett
// decomposition (the calibrated prior keeps a draw with probability
// sqrt(1 - rho^2)), then the means, and standardizes the case's difference.
#include <cmath>

#include "engines/Bayes_Engines.h"
#include "engines/Engine_Errors.h"
#include "engines/Monte_Carlo_Summary.h"
#include "engines/Segmented_Run.h"
#include "engines/Small_Blocks.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace {

using engines_detail::tBlock2;

// One Bartlett draw of the upper triangular T (the diagonal from the two
// chi-squares, above it a normal, in this order), then Sigma, the inverse of
// L (T'T) L'.
template <class Generator>
tBlock2 DrawSigma(const tChi_square_distribution& ChiA, const tChi_square_distribution& ChiB,
                  const tNormal_distribution& Normal, const tBlock2& L, const tBlock2& LT,
                  Generator& Random) {
  tBlock2 T;
  T.e[0][0] = std::sqrt(ChiA.RandomValue(Random));
  T.e[1][1] = std::sqrt(ChiB.RandomValue(Random));
  T.e[0][1] = Normal.RandomValue(Random);
  T.e[1][0] = 0;
  return engines_detail::InverseOfScaledCrossProduct(T, L, LT);
}

enum class tPrior { Standard, Calibrated };

template <tPrior Prior>
void RunDifference(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed, long double MeanX,
                   long double SDX, long double MeanY, long double SDY, long double Correlation,
                   long double CaseX, long double CaseY, bool TwoSided, std::int32_t ConfidenceLevel,
                   tBayes_results& Results) {
  constexpr bool Calibrated = Prior == tPrior::Calibrated;
  const std::int32_t N = SampleSize;

  if (Reseed) {
    RandomState1 = DefaultSeed1;
    RandomState2 = DefaultSeed2;
  }
  // Standard: chi-square N and N - 1; calibrated: N - 2 and N - 3 (N = 3 is
  // refused here, before any draw, with Results untouched).
  const tChi_square_distribution ChiA(Calibrated ? N - 2 : N);
  const tChi_square_distribution ChiB(Calibrated ? N - 3 : N - 1);
  const tNormal_distribution Normal(0, 1);
  const tUniform_distribution Uniform(0, 1);  // drawn from by the calibrated prior only

  tMatrix M, MInv, LMatrix;

  const long double N1 = static_cast<long double>(N - 1);
  const long double A11 = SDX * SDX * N1;
  const long double A22 = SDY * SDY * N1;
  const long double A12 = SDX * SDY * Correlation * N1;
  if (Calibrated) {
    const long double f = static_cast<long double>(N - 2) / N1;
    M(1, 1) = f * A11;
    M(1, 2) = f * A12;
    M(2, 1) = f * A12;
    M(2, 2) = f * A22;
  } else {
    M(1, 1) = A11;
    M(1, 2) = A12;
    M(2, 1) = A12;
    M(2, 2) = A22;
  }
  InvertMatrix(M, 2, MInv);
  Cholesky2x2(MInv, LMatrix);
  const tBlock2 L = engines_detail::LeadingBlock<2>(LMatrix);
  const tBlock2 LT = engines_detail::Transpose(L);

  const long double RootN = std::sqrt(static_cast<long double>(N));
  tSample_array<double> zlist(Iterations);
  const long double Sum = engines_detail::RunDraws(Iterations, zlist, Normal, [&](auto& draws) {
    auto& Random = draws.Random;
    long double rho;
    tBlock2 Sigma;
    if (Calibrated) {
      for (;;) {
        Sigma = DrawSigma(ChiA, ChiB, Normal, L, LT, Random);
        rho = engines_detail::Rho(Sigma);
        const long double u = Uniform.RandomValue(Random);
        platform::CheckFloatingPointFaults();
        if (u * u <= 1 - rho * rho) break;
      }
    } else {
      Sigma = DrawSigma(ChiA, ChiB, Normal, L, LT, Random);
    }
    const tBlock2 C = engines_detail::Cholesky(Sigma);
    const long double g1 = Normal.RandomValue(Random);
    const long double g2 = Normal.RandomValue(Random);
    const long double MuX = g1 * C.e[0][0] / RootN + MeanX;
    const long double MuY = (g1 * C.e[1][0] + g2 * C.e[1][1]) / RootN + MeanY;
    const long double zX = (CaseX - MuX) / std::sqrt(Sigma.e[0][0]);
    const long double zY = (CaseY - MuY) / std::sqrt(Sigma.e[1][1]);
    if (!Calibrated) rho = engines_detail::Rho(Sigma);
    const long double z = (zX - zY) / std::sqrt(2 - rho * 2);
    return z;
  });

  SummariseRun(zlist, Iterations, Sum, TwoSided, ConfidenceLevel,
               tFoldRule::DifferenceComplementOfPercent, Normal, Results);
  Results.EffectSize =
      ((CaseX - MeanX) / SDX - (CaseY - MeanY) / SDY) / DifferenceSD(1, 1, Correlation);
  platform::CheckFloatingPointFaults();
}

}  // namespace

void BayesDifferenceStandard(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed,
                             long double MeanX, long double SDX, long double MeanY, long double SDY,
                             long double Correlation, long double CaseX, long double CaseY,
                             bool TwoSided, std::int32_t ConfidenceLevel, tBayes_results& Results) {
  engines_detail::RunExplained(SampleSize, 0, false, Results, [&] {
    RunDifference<tPrior::Standard>(SampleSize, Iterations, Reseed, MeanX, SDX, MeanY, SDY,
                                    Correlation, CaseX, CaseY, TwoSided, ConfidenceLevel, Results);
  });
}

void BayesDifferenceCalibrated(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed,
                               long double MeanX, long double SDX, long double MeanY,
                               long double SDY, long double Correlation, long double CaseX,
                               long double CaseY, bool TwoSided, std::int32_t ConfidenceLevel,
                               tBayes_results& Results) {
  engines_detail::RunExplained(SampleSize, 0, true, Results, [&] {
    RunDifference<tPrior::Calibrated>(SampleSize, Iterations, Reseed, MeanX, SDX, MeanY, SDY,
                                      Correlation, CaseX, CaseY, TwoSided, ConfidenceLevel, Results);
  });
}
