// Standardized difference between a case's two task scores, from the control
// sample's summary statistics, under the standard-theory and the calibrated
// prior. Each draw takes a covariance matrix from a Wishart by the Bartlett
// decomposition (the calibrated prior keeps a draw with probability
// sqrt(1 - rho^2)), then the means, and standardizes the case's difference.
#include <cmath>

#include "engines/Bayes_Engines.h"
#include "engines/Monte_Carlo_Summary.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

namespace {

// W = L (T'T) L' for the upper triangular T of one Bartlett draw, then its
// inverse Sigma and rho of Sigma.
struct tWishart_step {
  tMatrix T, TT, TTT, LTTT, W;

  void Draw(const tChi_square_distribution& ChiA, const tChi_square_distribution& ChiB,
            const tNormal_distribution& Normal, const tMatrix& L, const tMatrix& LT, tMatrix& Sigma) {
    T(1, 1) = std::sqrt(ChiA.RandomValue());
    T(2, 2) = std::sqrt(ChiB.RandomValue());
    T(1, 2) = Normal.RandomValue();
    T(2, 1) = 0;
    TransposeMatrix(T, 2, TT);
    MultiplyMatrices(TT, T, 2, TTT);
    MultiplyMatrices(L, TTT, 2, LTTT);
    MultiplyMatrices(LTTT, LT, 2, W);
    InvertMatrix(W, 2, Sigma);
  }
};

long double Rho(const tMatrix& Sigma) { return Sigma(1, 2) / std::sqrt(Sigma(1, 1) * Sigma(2, 2)); }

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

  long double Sum = 0;
  tMatrix M, MInv, L, LT, Sigma, C;
  tWishart_step Step;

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
  Cholesky2x2(MInv, L);
  TransposeMatrix(L, 2, LT);

  const long double RootN = std::sqrt(static_cast<long double>(N));
  tSample_array<double> zlist(Iterations);
  for (std::int32_t i = 1; i <= Iterations; ++i) {
    long double rho;
    if (Calibrated) {
      for (;;) {
        Step.Draw(ChiA, ChiB, Normal, L, LT, Sigma);
        rho = Rho(Sigma);
        const long double u = Uniform.RandomValue();
        platform::CheckFloatingPointFaults();
        if (u * u <= 1 - rho * rho) break;
      }
    } else {
      Step.Draw(ChiA, ChiB, Normal, L, LT, Sigma);
    }
    Cholesky2x2(Sigma, C);
    const long double g1 = Normal.RandomValue();
    const long double g2 = Normal.RandomValue();
    const long double MuX = g1 * C(1, 1) / RootN + MeanX;
    const long double MuY = (g1 * C(2, 1) + g2 * C(2, 2)) / RootN + MeanY;
    const long double zX = (CaseX - MuX) / std::sqrt(Sigma(1, 1));
    const long double zY = (CaseY - MuY) / std::sqrt(Sigma(2, 2));
    if (!Calibrated) rho = Rho(Sigma);
    const long double z = (zX - zY) / std::sqrt(2 - rho * 2);
    platform::CheckFloatingPointFaults();
    zlist[i] = static_cast<double>(z);
    Sum += Normal.Cdf(z);
  }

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
  RunDifference<tPrior::Standard>(SampleSize, Iterations, Reseed, MeanX, SDX, MeanY, SDY,
                                  Correlation, CaseX, CaseY, TwoSided, ConfidenceLevel, Results);
}

void BayesDifferenceCalibrated(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed,
                               long double MeanX, long double SDX, long double MeanY,
                               long double SDY, long double Correlation, long double CaseX,
                               long double CaseY, bool TwoSided, std::int32_t ConfidenceLevel,
                               tBayes_results& Results) {
  RunDifference<tPrior::Calibrated>(SampleSize, Iterations, Reseed, MeanX, SDX, MeanY, SDY,
                                    Correlation, CaseX, CaseY, TwoSided, ConfidenceLevel, Results);
}
