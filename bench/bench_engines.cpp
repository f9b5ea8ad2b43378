// One full run (1,000,000 iterations) per engine on realistic inputs: 20
// controls; the covariate engines with one and with five covariates.
#include <benchmark/benchmark.h>

#include "engines/Bayes_Engines.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr std::int32_t kIterations = 1000000;
constexpr std::int32_t kControls = 20;

void DifferenceRun(benchmark::State& state, bool calibrated) {
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tBayes_results r;
    (calibrated ? BayesDifferenceCalibrated : BayesDifferenceStandard)(
        kControls, kIterations, true, 100, 15, 50, 10, 0.6, 85, 60, true, 95, r);
    benchmark::DoNotOptimize(r);
  }
}

// Tasks first, then the covariates; moderate positive correlations.
struct Inputs {
  tVector sd, mean, scores;
  tMatrix R;
  Inputs(int tasks, int m) {
    const int n = tasks + m;
    for (int i = 1; i <= n; ++i) {
      sd[i] = 5 + i;
      mean[i] = 40 + 3 * i;
      scores[i] = mean[i] + (i == 1 ? -1.5L : 0.3L) * sd[i];
      for (int j = 1; j <= n; ++j) R(i, j) = i == j ? 1 : 0.3L;
    }
    if (tasks == 2) R(1, 2) = R(2, 1) = 0.6L;
  }
};

void CovariateDifferenceRun(benchmark::State& state, bool calibrated) {
  const int m = static_cast<int>(state.range(0));
  const Inputs in(2, m);
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tVector condMeans, condSDs;
    long double rho = 0, z1 = 0, z2 = 0;
    tBayes_results r;
    (calibrated ? BayesDifferenceCovariatesCalibrated : BayesDifferenceCovariatesStandard)(
        m, kControls, kIterations, true, true, 95, in.sd, in.mean, in.scores, in.R, condMeans,
        condSDs, rho, z1, z2, r);
    benchmark::DoNotOptimize(r);
  }
}

void DeficitRun(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const Inputs in(1, m);
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    long double condMean = 0, condSD = 0;
    tBayes_results r;
    BayesDeficitCovariates(m, kControls, kIterations, true, true, 95, in.sd, in.mean, in.scores,
                           in.R, condMean, condSD, r);
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

BENCHMARK_CAPTURE(DifferenceRun, Standard, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DifferenceRun, Calibrated, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CovariateDifferenceRun, Standard, false)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CovariateDifferenceRun, Calibrated, true)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(DeficitRun)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
