// Prints the exact bit patterns of what the engines and the numerical
// routines they use compute, so that two builds can be compared with diff:
// any change of a single bit of any result shows as a changed line.
//
//   engines_golden_output [quick]   ("quick" leaves out the full-length runs)
//
// golden_output.txt beside this file is the full output of the engines as
// they were before their inner loops were made faster and spread over the
// cores (the one change since: a run shows the box of its first failed
// factorisation only); every change to the numerics, the matrix routines or
// the engines must leave it unchanged (compiler, C library and processor as
// on the development machines). The test engines_golden_output_* compares
// it at 1, 2 and all threads (SUITE_THREADS).
//
// An extended real is printed as the 20 hex digits of its 10 significant
// bytes (most significant first). Long sweeps are printed as a 64-bit hash
// of all their bits, with every 1000th value in full.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "engines/Bayes_Engines.h"
#include "matrix/matrix_handling.h"
#include "numerics/distrib.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"

namespace {

std::string Hex(long double x) {
  unsigned char b[10];
  std::memcpy(b, &x, 10);
  char s[21];
  for (int i = 0; i < 10; ++i) std::snprintf(s + 2 * i, 3, "%02x", b[9 - i]);
  return s;
}

// FNV-1a over the significant bytes of a sequence of values.
class Hash {
public:
  void Add(long double x) { AddBytes(&x, 10); }
  void Add(std::int32_t x) { AddBytes(&x, 4); }
  void AddText(const std::string& s) { AddBytes(s.data(), s.size()); }
  std::uint64_t Value() const { return h_; }

private:
  void AddBytes(const void* p, std::size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= c[i];
      h_ *= 1099511628211ull;
    }
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

std::string State() {
  return std::to_string(RandomState1) + " " + std::to_string(RandomState2);
}

// Runs f, which yields one value per call, count times: the hash, every
// 1000th value and the generator state after the last.
void Sweep(const char* name, int count, const std::function<long double(int)>& f) {
  Hash h;
  std::printf("%s\n", name);
  for (int i = 0; i < count; ++i) {
    std::string text;
    try {
      platform::ClearFloatingPointFaults();
      const long double v = f(i);
      h.Add(v);
      text = Hex(v);
    } catch (const std::exception& e) {
      text = std::string("error ") + typeid(e).name() + " " + e.what();
      h.AddText(text);
    }
    if (i % 1000 == 0) std::printf("  [%d] %s\n", i, text.c_str());
  }
  std::printf("  hash %016llx state %s\n", static_cast<unsigned long long>(h.Value()),
              State().c_str());
}

void PrintResults(const tBayes_results& r) {
  std::printf("  OneTailedP      %s\n", Hex(r.OneTailedP).c_str());
  std::printf("  TwoTailedP      %s\n", Hex(r.TwoTailedP).c_str());
  std::printf("  Percentage      %s  (%.10Lg)\n", Hex(r.Percentage).c_str(), r.Percentage);
  std::printf("  PercentageLower %s\n", Hex(r.PercentageLower).c_str());
  std::printf("  PercentageUpper %s\n", Hex(r.PercentageUpper).c_str());
  std::printf("  EffectSize      %s\n", Hex(r.EffectSize).c_str());
  std::printf("  EffectSizeLower %s\n", Hex(r.EffectSizeLower).c_str());
  std::printf("  EffectSizeUpper %s\n", Hex(r.EffectSizeUpper).c_str());
}

// Runs one engine call and prints its outcome: the record or the error,
// then the generator state.
// The outputs are printed after an error too: an engine may have written
// some of them before it.
void Run(const std::string& title, const std::function<void()>& call,
         const std::function<void()>& print) {
  std::printf("%s\n", title.c_str());
  try {
    platform::ClearFloatingPointFaults();
    call();
  } catch (const std::exception& e) {
    std::printf("  error %s \"%s\"\n", typeid(e).name(), e.what());
  }
  print();
  std::printf("  state %s\n", State().c_str());
}

struct DifferenceCase {
  std::int32_t n;
  long double meanX, sdX, meanY, sdY, r, caseX, caseY;
  bool twoSided;
  std::int32_t level;
};

using DifferenceEngine = void (*)(std::int32_t, std::int32_t, bool, long double, long double,
                                  long double, long double, long double, long double, long double,
                                  bool, std::int32_t, tBayes_results&);

void RunDifference(const std::string& title, DifferenceEngine engine, const DifferenceCase& c,
                   std::int32_t iterations, bool reseed) {
  tBayes_results r;
  Run(
      title,
      [&] {
        engine(c.n, iterations, reseed, c.meanX, c.sdX, c.meanY, c.sdY, c.r, c.caseX, c.caseY,
               c.twoSided, c.level, r);
      },
      [&] { PrintResults(r); });
}

void DifferenceEngines(bool full) {
  const DifferenceCase cases[] = {
      {20, 100, 15, 50, 10, 0.6L, 85, 60, true, 95},    // X below, Y above
      {20, 100, 15, 50, 10, 0.6L, 120, 40, false, 95},  // the other side, one-sided
      {5, 10, 2, 20, 3, -0.3L, 4, 25, true, 90},
      {4, 0, 1, 0, 1, 0.9L, 1.5L, -0.2L, false, 99},
      {50, 7.5L, 1.25L, 3, 0.5L, 0.1L, 7.5L, 3, true, 95},  // equal scores
      {3, 100, 15, 100, 15, 0.5L, 70, 100, true, 95},       // calibrated refuses
  };
  const struct {
    const char* name;
    DifferenceEngine engine;
  } engines[] = {{"BayesDifferenceStandard", BayesDifferenceStandard},
                 {"BayesDifferenceCalibrated", BayesDifferenceCalibrated}};
  for (const auto& e : engines) {
    int index = 0;
    for (const DifferenceCase& c : cases) {
      for (const std::int32_t iterations : {1, 997, 20000})
        RunDifference(std::string(e.name) + " case " + std::to_string(index) + " iterations " +
                          std::to_string(iterations),
                      e.engine, c, iterations, true);
      ++index;
    }
    // Without reseeding: continues the generator where the last run left it.
    RunDifference(std::string(e.name) + " continued", e.engine,
                  {12, 1, 1, 2, 2, 0.4L, 0, 4, true, 95}, 3001, false);
    if (full)
      RunDifference(std::string(e.name) + " full run", e.engine, cases[0], 1000000, true);
  }
}

// Tasks first, then the covariates.
struct CovariateInputs {
  tVector sd, mean, scores;
  tMatrix R;
  CovariateInputs(int tasks, int m, int variant) {
    const int n = tasks + m;
    for (int i = 1; i <= n; ++i) {
      sd[i] = 5 + i + variant;
      mean[i] = 40 + 3 * i - variant;
      const long double shift = variant % 2 == 0 ? (i == 1 ? -1.5L : 0.3L) : (i == 2 ? -2.2L : 0.7L);
      scores[i] = mean[i] + shift * sd[i];
      for (int j = 1; j <= n; ++j)
        R(i, j) = i == j ? 1 : 0.3L + 0.05L * ((i * 7 + j * 7 + variant) % 5);
    }
    if (tasks == 2) R(1, 2) = R(2, 1) = variant % 2 == 0 ? 0.6L : -0.2L;
  }
};

using CovariateEngine = void (*)(std::int32_t, std::int32_t, std::int32_t, bool, bool,
                                 std::int32_t, tVector, tVector, tVector, tMatrix, tVector&,
                                 tVector&, long double&, long double&, long double&,
                                 tBayes_results&);

void RunCovariate(const std::string& title, CovariateEngine engine, int m, std::int32_t n,
                  std::int32_t iterations, bool reseed, bool twoSided, std::int32_t level,
                  const CovariateInputs& in) {
  tVector condMeans, condSDs;
  for (int i = 1; i <= MaxMatrixOrder; ++i) condMeans[i] = condSDs[i] = -7.5L;
  long double rho = -7.5L, z1 = -7.5L, z2 = -7.5L;
  tBayes_results r;
  Run(
      title,
      [&] {
        engine(m, n, iterations, reseed, twoSided, level, in.sd, in.mean, in.scores, in.R,
               condMeans, condSDs, rho, z1, z2, r);
      },
      [&] {
        PrintResults(r);
        for (int i = 1; i <= MaxMatrixOrder; ++i)
          std::printf("  CondMeans[%d] %s CondSDs[%d] %s\n", i, Hex(condMeans[i]).c_str(), i,
                      Hex(condSDs[i]).c_str());
        std::printf("  CondCorrelation %s CaseZ1 %s CaseZ2 %s\n", Hex(rho).c_str(),
                    Hex(z1).c_str(), Hex(z2).c_str());
      });
}

void RunDeficit(const std::string& title, int m, std::int32_t n, std::int32_t iterations,
                bool reseed, bool twoSided, const CovariateInputs& in) {
  long double condMean = -7.5L, condSD = -7.5L;
  tBayes_results r;
  Run(
      title,
      [&] {
        BayesDeficitCovariates(m, n, iterations, reseed, twoSided, 95, in.sd, in.mean, in.scores,
                               in.R, condMean, condSD, r);
      },
      [&] {
        PrintResults(r);
        std::printf("  CondMean %s CondSD %s\n", Hex(condMean).c_str(), Hex(condSD).c_str());
      });
}

void CovariateEngines(bool full) {
  const struct {
    const char* name;
    CovariateEngine engine;
  } engines[] = {{"BayesDifferenceCovariatesStandard", BayesDifferenceCovariatesStandard},
                 {"BayesDifferenceCovariatesCalibrated", BayesDifferenceCovariatesCalibrated}};
  for (const auto& e : engines) {
    for (int m = 0; m <= 5; ++m) {
      for (int variant = 0; variant < 2; ++variant) {
        const CovariateInputs in(2, m, variant);
        const std::int32_t n = variant == 0 ? 20 : 6 + m;
        const bool twoSided = (m + variant) % 2 == 0;
        const std::int32_t level = variant == 0 ? 95 : 90;
        for (const std::int32_t iterations : {1, 1499})
          RunCovariate(std::string(e.name) + " m " + std::to_string(m) + " variant " +
                           std::to_string(variant) + " iterations " + std::to_string(iterations),
                       e.engine, m, n, iterations, true, twoSided, level, in);
      }
    }
    // Too few controls for the calibrated prior; then a run that continues
    // the generator.
    const CovariateInputs small(2, 2, 0);
    RunCovariate(std::string(e.name) + " few controls", e.engine, 2, 5, 777, true, true, 95, small);
    RunCovariate(std::string(e.name) + " continued", e.engine, 2, 9, 777, false, false, 95, small);
    if (full)
      for (const int m : {1, 5})
        RunCovariate(std::string(e.name) + " full run m " + std::to_string(m), e.engine, m, 20,
                     1000000, true, true, 95, CovariateInputs(2, m, 0));
  }

  for (int m = 0; m <= 5; ++m) {
    for (int variant = 0; variant < 2; ++variant) {
      const CovariateInputs in(1, m, variant);
      const std::int32_t n = variant == 0 ? 20 : 4 + m;
      for (const std::int32_t iterations : {1, 2003})
        RunDeficit("BayesDeficitCovariates m " + std::to_string(m) + " variant " +
                       std::to_string(variant) + " iterations " + std::to_string(iterations),
                   m, n, iterations, variant == 0, variant == 1, in);
    }
  }
  if (full)
    for (const int m : {1, 5})
      RunDeficit("BayesDeficitCovariates full run m " + std::to_string(m), m, 20, 1000000, true,
                 true, CovariateInputs(1, m, 0));
}

// Degenerate inputs: perfectly correlated tasks, and covariates that are
// copies of each other, so that the factorisations fail (each failure shows
// a box) and the runs go on with what they left.
void DegenerateInputs() {
  for (const long double r : {1.0L, -1.0L})
    for (const DifferenceEngine engine : {BayesDifferenceStandard, BayesDifferenceCalibrated})
      RunDifference("degenerate difference r " + Hex(r), engine,
                    {20, 100, 15, 50, 10, r, 85, 60, true, 95}, 50, true);
  CovariateInputs twins(2, 2, 0);
  twins.R(3, 4) = twins.R(4, 3) = 1;
  twins.sd[4] = twins.sd[3];
  twins.mean[4] = twins.mean[3];
  twins.scores[4] = twins.scores[3];
  RunCovariate("degenerate covariates standard", BayesDifferenceCovariatesStandard, 2, 20, 40,
               true, true, 95, twins);
  RunCovariate("degenerate covariates calibrated", BayesDifferenceCovariatesCalibrated, 2, 20, 40,
               true, false, 95, twins);
  CovariateInputs deficitTwins(1, 2, 0);
  deficitTwins.R(2, 3) = deficitTwins.R(3, 2) = 1;
  deficitTwins.sd[3] = deficitTwins.sd[2];
  deficitTwins.mean[3] = deficitTwins.mean[2];
  deficitTwins.scores[3] = deficitTwins.scores[2];
  RunDeficit("degenerate deficit", 2, 20, 40, true, true, deficitTwins);
}

void Numerics() {
  const tNormal_distribution phi(0, 1);
  Sweep("Phi on [-8, 8]", 100001, [&](int i) { return phi.Cdf(-8 + 16.0L * i / 100000); });
  // The same with odd steps, and with a mean and variance.
  Sweep("Phi odd points", 20000,
        [&](int i) { return phi.Cdf(std::ldexp(static_cast<long double>(i * 2654435761u % 1000003u), -16) - 7.6L); });
  const tNormal_distribution shifted(1.5L, 4);
  Sweep("Normal(1.5, 4) Cdf", 10000, [&](int i) { return shifted.Cdf(-10 + i * 0.0023L); });
  for (const long double a : {0.5L, 1.0L, 2.5L, 9.5L, 10.0L, 37.0L}) {
    Sweep(("IncompleteGammaP a " + Hex(a)).c_str(), 5000,
          [&](int i) { return IncompleteGammaP(i * 0.013L * (1 + a / 4), a); });
  }
  for (const long double a : {0.5L, 3.0L, 9.5L}) {
    for (const long double b : {0.5L, 2.0L, 10.5L}) {
      Sweep(("IncompleteBeta a " + Hex(a) + " b " + Hex(b)).c_str(), 2001,
            [&](int i) { return IncompleteBeta(i / 2000.0L, a, b); });
    }
  }

  RandomState1 = DefaultSeed1;
  RandomState2 = DefaultSeed2;
  const tUniform_distribution uniform(0, 1);
  Sweep("Uniform draws", 10000, [&](int) { return uniform.RandomValue(); });
  Sweep("UniformRandom draws", 10000, [&](int) { return UniformRandom(); });
  Sweep("Normal draws", 10000, [&](int) { return phi.RandomValue(); });
  Sweep("Normal(1.5, 4) draws", 10000, [&](int) { return shifted.RandomValue(); });
  for (const long double a : {0.3L, 1.0L, 1.5L, 9.5L, 30.0L}) {
    const tGamma_distribution g(a, 1.7L);
    Sweep(("Gamma draws shape " + Hex(a)).c_str(), 10000, [&](int) { return g.RandomValue(); });
  }
  for (const long double df : {1.0L, 2.0L, 3.0L, 16.0L, 17.0L, 19.0L, 20.0L}) {
    const tChi_square_distribution c(df);
    Sweep(("Chi-square draws df " + Hex(df)).c_str(), 10000, [&](int) { return c.RandomValue(); });
  }
  for (const long double df : {0.7L, 1.0L, 3.0L, 7.5L, 19.0L}) {
    const tT_distribution t(df);
    Sweep(("t draws df " + Hex(df)).c_str(), 10000, [&](int) { return t.RandomValue(); });
  }
}

// The matrix routines on pseudo-random positive definite matrices of every
// order up to 12.
void Matrices() {
  Hash h;
  RandomState1 = DefaultSeed1;
  RandomState2 = DefaultSeed2;
  for (int n = 1; n <= 12; ++n) {
    tMatrix G, A, Inv, L, K, P;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) G(i, j) = UniformRandom() - 0.5L;
    tMatrix GT;
    TransposeMatrix(G, n, GT);
    MultiplyMatrices(G, GT, n, A);
    for (int i = 1; i <= n; ++i) A(i, i) = A(i, i) + 0.1L;
    InvertMatrix(A, n, Inv);
    CopyMatrix(A, n, L);
    CholeskyDecompose(n, L);
    int rows = 0, cols = 0;
    bool ok = false;
    tMatrix S;
    S(1, 1) = 1.25L;
    S(1, 2) = S(2, 1) = -0.3L;
    S(2, 2) = 0.8L;
    if (2 * n <= MaxMatrixOrder) {
      KroneckerProduct(S, Inv, 2, 2, n, n, K, rows, cols, ok);
      CholeskyDecompose(2 * n, K);
    }
    tVector x, y;
    for (int i = 1; i <= n; ++i) x[i] = UniformRandom();
    MultiplyMatrixVector(L, n, x, y);
    MultiplyMatrices(A, Inv, n, P);
    for (const tMatrix* M : {&A, &Inv, &L, &K, &P})
      for (int i = 0; i < MaxMatrixOrder; ++i)
        for (int j = 0; j < MaxMatrixOrder; ++j) h.Add(M->e[i][j]);
    for (int i = 0; i < MaxMatrixOrder; ++i) h.Add(y.e[i]);
    h.Add(rows);
    h.Add(cols);
    std::printf("matrices order %d: L(n,n) %s Inv(1,n) %s K(2n,2n) %s y(n) %s\n", n,
                Hex(L(n, n)).c_str(), Hex(Inv(1, n)).c_str(),
                Hex(2 * n <= MaxMatrixOrder ? K(2 * n, 2 * n) : 0.0L).c_str(), Hex(y[n]).c_str());
  }
  std::printf("matrices hash %016llx\n", static_cast<unsigned long long>(h.Value()));
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = !(argc > 1 && std::strcmp(argv[1], "quick") == 0);
  platform::ScriptedMessages messages;  // a Cholesky box is recorded, not shown
  Numerics();
  Matrices();
  DifferenceEngines(full);
  CovariateEngines(full);
  DegenerateInputs();
  std::printf("message boxes %zu\n", messages.shown.size());
  for (const auto& m : messages.shown) std::printf("  %s\n", m.text.c_str());
  return 0;
}
