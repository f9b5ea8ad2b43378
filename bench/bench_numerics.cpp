// Inner loops of the Monte Carlo engines and the classical statistics.
#include <benchmark/benchmark.h>

#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"

namespace {

// Times the random draws, the distribution functions and a complete case score test, one call per
// pass. The uniform benchmark sets both generator state words first, so its sequence is the same
// each time. The others clear pending floating-point faults before their loops, so that a fault
// left by earlier work is not raised as theirs.
void BM_UniformRandom(benchmark::State& state) {
  RandomState1 = DefaultSeed1;
  RandomState2 = DefaultSeed2;
  for (auto _ : state) benchmark::DoNotOptimize(UniformRandom());
}
BENCHMARK(BM_UniformRandom);

void BM_NormalRandomValue(benchmark::State& state) {
  platform::ClearFloatingPointFaults();
  tNormal_distribution d(0, 1);
  for (auto _ : state) benchmark::DoNotOptimize(d.RandomValue());
}
BENCHMARK(BM_NormalRandomValue);

// Degrees of freedom as the engines use them: a control sample of 20 and of 2.
void BM_ChiSquareRandomValue(benchmark::State& state) {
  platform::ClearFloatingPointFaults();
  tChi_square_distribution d(static_cast<long double>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(d.RandomValue());
}
// The calibrated difference engine uses 2 and 1 degrees of freedom at N = 4, from N - 2 and N - 3.
BENCHMARK(BM_ChiSquareRandomValue)->Arg(19)->Arg(2)->Arg(1);

// Through the base pointer, as the engines hold their distributions.
void BM_NormalCdf(benchmark::State& state) {
  platform::ClearFloatingPointFaults();
  tNormal_distribution normal(0, 1);
  const tDistribution& d = normal;
  long double x = -3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.Cdf(x));
    x += 0.001L;
    // Sweeping -3 to 3 in steps of 0.001 spreads the timing over some 6000 arguments instead of a
    // single one.
    if (x > 3) x = -3;
  }
}
BENCHMARK(BM_NormalCdf);

void BM_IncompleteBeta(benchmark::State& state) {
  platform::ClearFloatingPointFaults();
  long double x = 0.05L;
  for (auto _ : state) {
    // Parameters 9.5 = 19/2 and 0.5 are those of a Student t tail with 19 degrees of freedom.
    benchmark::DoNotOptimize(IncompleteBeta(x, 9.5L, 0.5L));
    x += 0.0001L;
    if (x > 0.95L) x = 0.05L;
  }
}
BENCHMARK(BM_IncompleteBeta);

void BM_CaseScoreFullTest(benchmark::State& state) {
  platform::ClearFloatingPointFaults();
  platform::ScriptedMessages boxes;
  tCase_score_result r;
  for (auto _ : state) {
    // The case lies (70 - 100) / 15 = -2 standard deviations from the control mean.
    CaseScoreFullTest(true, 70, 100, 15, 20, 95, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_CaseScoreFullTest)->Unit(benchmark::kMillisecond);

}  // namespace
