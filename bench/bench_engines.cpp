// One full run (1,000,000 iterations) per engine, on the inputs of the numpy
// peer's benchmark (../shared/peer/bench_peer.py): N = 20 for no and one
// covariate, N = 30 for five. The engines use SUITE_THREADS threads (all
// hardware threads when it is unset); scripts/bench-peer.sh runs these beside
// the peer and prints the ratios.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Monte_Carlo_Summary.h"
#include "engines/Small_Blocks.h"
#include "engines/Stage_Clock.h"
#include "platform/FloatingPoint.h"
#include "tests/support/RandomMatrices.h"

namespace {

// Shared by the engine runs and the sort, so all timings refer to the same number of draws or
// values.
constexpr std::int32_t kIterations = 1000000;

// The two engines have the same signature, so one call with a chosen function serves both. The
// correlation r is the one input that varies between registrations; the others are fixed in the
// call.
void DifferenceRun(benchmark::State& state, bool calibrated, long double r) {
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tBayes_results res;
    (calibrated ? BayesDifferenceCalibrated : BayesDifferenceStandard)(
        20, kIterations, true, 100, 15, 100, 15, r, 70, 95, true, 95, res);
    // Marks the result as used, so that the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(res);
  }
}

// Means, SDs, case scores and correlations, the tasks first.
struct Inputs {
  // The number of covariates. The constructor does not derive it from the lists, so whoever builds
  // an Inputs sets it afterwards.
  int m = 0;
  std::int32_t n = 20;
  tVector sd, mean, scores;
  tMatrix R;
  Inputs(std::initializer_list<long double> means, std::initializer_list<long double> sds,
         std::initializer_list<long double> cases,
         std::initializer_list<std::initializer_list<long double>> rows) {
    // The lists fill the vectors from element 1, the numbering the engines use. The counter
    // restarts for each list, and the matrix rows and columns count from 1 in the same way.
    int i = 1;
    for (long double x : means) mean[i++] = x;
    i = 1;
    for (long double x : sds) sd[i++] = x;
    i = 1;
    for (long double x : cases) scores[i++] = x;
    i = 1;
    for (const auto& row : rows) {
      int j = 1;
      for (long double x : row) R(i, j++) = x;
      ++i;
    }
  }
};

const Inputs& Cov1() {
  // Built once on the first call and then shared by reference. The benchmark fetches it before its
  // timed loop, so the construction is not measured.
  static const Inputs in = [] {
    Inputs x({100, 100, 50}, {15, 15, 10}, {70, 95, 45},
             {{1, 0.6, 0.4}, {0.6, 1, 0.3}, {0.4, 0.3, 1}});
    x.m = 1;
    return x;
  }();
  return in;
}

const Inputs& Def1() {
  static const Inputs in = [] {
    // Two variables but one covariate, since this test has a single task in front.
    Inputs x({100, 50}, {15, 10}, {70, 45}, {{1, 0.5}, {0.5, 1}});
    x.m = 1;
    return x;
  }();
  return in;
}

// Symmetric with ones on the diagonal, which an edit has to preserve. Indexes 0 and 1 are the
// tasks, 2 to 6 the covariates, in the same order as the arrays in Five.
constexpr long double R7[7][7] = {{1.00, 0.60, 0.40, 0.30, 0.20, 0.35, 0.25},
                                  {0.60, 1.00, 0.30, 0.25, 0.30, 0.20, 0.30},
                                  {0.40, 0.30, 1.00, 0.30, 0.20, 0.25, 0.15},
                                  {0.30, 0.25, 0.30, 1.00, 0.35, 0.20, 0.10},
                                  {0.20, 0.30, 0.20, 0.35, 1.00, 0.30, 0.20},
                                  {0.35, 0.20, 0.25, 0.20, 0.30, 1.00, 0.25},
                                  {0.25, 0.30, 0.15, 0.10, 0.20, 0.25, 1.00}};

// Five covariates: the tasks and covariates listed in keep, in that order.
Inputs Five(std::initializer_list<int> keep) {
  const long double means[7] = {100, 100, 50, 20, 10, 30, 60}, sds[7] = {15, 15, 10, 4, 3, 6, 12},
                    cases[7] = {70, 95, 45, 22, 9, 28, 55};
  // Empty lists leave the filling to the loop below, which writes each variable's figures together
  // with its row of the matrix.
  Inputs x({}, {}, {}, {});
  int i = 1;
  for (int a : keep) {
    x.mean[i] = means[a];
    x.sd[i] = sds[a];
    x.scores[i] = cases[a];
    int j = 1;
    // Rows and columns are picked through the same list, so the smaller matrix stays symmetric.
    // When the list starts 0, 2, element (1, 2) is R7[0][2], that is 0.40, and element (2, 2) is
    // 1.
    for (int b : keep) x.R(i, j++) = R7[a][b];
    ++i;
  }
  // Holds for both lists in use: seven entries are two tasks and five covariates, six entries are
  // one task and five covariates.
  x.m = 5;
  x.n = 30;
  return x;
}

void CovariateDifferenceRun(benchmark::State& state, bool calibrated) {
  static const Inputs cov5 = Five({0, 1, 2, 3, 4, 5, 6});
  // The benchmark argument selects the inputs: 1 takes the small set and any other value the
  // five-covariate set.
  const Inputs& in = state.range(0) == 1 ? Cov1() : cov5;
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tVector condMeans, condSDs;
    long double rho = 0, z1 = 0, z2 = 0;
    tBayes_results r;
    (calibrated ? BayesDifferenceCovariatesCalibrated : BayesDifferenceCovariatesStandard)(
        in.m, in.n, kIterations, true, true, 95, in.sd, in.mean, in.scores, in.R, condMeans,
        condSDs, rho, z1, z2, r);
    benchmark::DoNotOptimize(r);
  }
}

void DeficitRun(benchmark::State& state) {
  // Leaves out index 1, the second task, because the deficit test has one task followed by its
  // covariates.
  static const Inputs def5 = Five({0, 2, 3, 4, 5, 6});
  const Inputs& in = state.range(0) == 1 ? Def1() : def5;
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    long double condMean = 0, condSD = 0;
    tBayes_results r;
    BayesDeficitCovariates(in.m, in.n, kIterations, true, true, 95, in.sd, in.mean, in.scores,
                           in.R, condMean, condSD, r);
    benchmark::DoNotOptimize(r);
  }
}

// One run of each of the eight benchmark cases, in the order of the peer
// table.
void RunCase(int k) {
  static const Inputs cov5 = Five({0, 1, 2, 3, 4, 5, 6});
  static const Inputs def5 = Five({0, 2, 3, 4, 5, 6});
  platform::ClearFloatingPointFaults();
  tBayes_results r;
  tVector condMeans, condSDs;
  long double a = 0, b = 0, c = 0;
  switch (k) {
    case 0:
    case 1:
      (k == 1 ? BayesDifferenceCalibrated : BayesDifferenceStandard)(20, kIterations, true, 100, 15, 100,
                                                                     15, 0.6L, 70, 95, true, 95, r);
      break;
    case 2:
    case 3:
    case 4:
    case 5: {
      const Inputs& in = k < 4 ? Cov1() : cov5;
      (k % 2 ? BayesDifferenceCovariatesCalibrated : BayesDifferenceCovariatesStandard)(
          in.m, in.n, kIterations, true, true, 95, in.sd, in.mean, in.scores, in.R, condMeans, condSDs,
          a, b, c, r);
      break;
    }
    default: {
      const Inputs& in = k == 6 ? Def1() : def5;
      BayesDeficitCovariates(in.m, in.n, kIterations, true, true, 95, in.sd, in.mean, in.scores, in.R, a,
                             b, r);
    }
  }
  benchmark::DoNotOptimize(r);
}

// Where the time of a run goes, per stage, on range(1) threads: the pilot,
// the records' blocks, the thread start (until the last thread began), the
// parallel passes, the Phi terms of the true iterations with their copy
// into the sample array and the ordered Phi sum (which runs beside them,
// its own time shown apart) and the sort, in milliseconds per run; "other" is the rest of the run (the
// preparations, the plain-loop iterations). body_ns is the time of one
// iteration on one thread: the passes' thread time over the iterations they
// ran (on one thread, the run less its sort over the iterations), and
// extra_pct the iterations run beyond the true ones.
void StageRun(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const char* saved = std::getenv("SUITE_THREADS");
  const std::string keep = saved ? saved : "";
  setenv("SUITE_THREADS", std::to_string(threads).c_str(), 1);
  engines_detail::tRunStages sum;
  double total = 0;
  for (auto _ : state) {
    engines_detail::tRunStages stages;
    engines_detail::StageClock.store(&stages);
    const auto start = std::chrono::steady_clock::now();
    RunCase(k);
    total += engines_detail::SecondsSince(start);
    engines_detail::StageClock.store(nullptr);
    sum.Pilot += stages.Pilot, sum.Prepare += stages.Prepare, sum.Start += stages.Start;
    sum.Passes += stages.Passes, sum.PhiSum += stages.PhiSum, sum.Phi += stages.Phi;
    sum.Sort += stages.Sort, sum.PassCount += stages.PassCount, sum.Executed += stages.Executed;
  }
  if (saved)
    setenv("SUITE_THREADS", keep.c_str(), 1);
  else
    unsetenv("SUITE_THREADS");
  const double runs = static_cast<double>(state.iterations());
  auto ms = [&](double seconds) { return benchmark::Counter(seconds / runs * 1e3); };
  state.counters["pilot"] = ms(sum.Pilot);
  state.counters["prepare"] = ms(sum.Prepare);
  state.counters["start"] = ms(sum.Start);
  state.counters["passes"] = ms(sum.Passes);
  state.counters["phisum"] = ms(sum.PhiSum);
  state.counters["phi"] = ms(sum.Phi);
  state.counters["sort"] = ms(sum.Sort);
  state.counters["other"] = ms(total - sum.Pilot - sum.Prepare - sum.Passes - sum.Phi - sum.Sort);
  state.counters["npass"] = benchmark::Counter(static_cast<double>(sum.PassCount) / runs);
  const double executed = static_cast<double>(sum.Executed) / runs;
  state.counters["body_ns"] =
      threads == 1 ? (total - sum.Sort) / runs / kIterations * 1e9
                   : sum.Passes / runs * threads / (executed > 0 ? executed : 1) * 1e9;
  state.counters["extra_pct"] = executed > 0 ? (executed / kIterations - 1) * 100 : 0;
}

// The fan-out alone: one empty task per thread.
void ThreadStart(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  std::atomic<int> ran{0};
  for (auto _ : state)
    engines_detail::RunTasks(static_cast<std::size_t>(threads), threads, [&](std::size_t) { ++ran; });
  benchmark::DoNotOptimize(ran.load());
}

// The ordered extended sum of 1,000,000 Phi terms, as the run adds them.
void PhiSum(benchmark::State& state) {
  std::vector<long double> terms(kIterations);
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0, 1);
  for (long double& x : terms) x = static_cast<long double>(u(rng)) / 3;
  for (auto _ : state) {
    long double sum = 0;
    for (long double x : terms) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

// 1,000,000 effect values (from index 1, as in the sample array).
template <class Element>
std::vector<Element> EffectValues() {
  std::mt19937_64 rng(5);
  std::normal_distribution<double> z(0, 1.3);
  std::vector<Element> values(kIterations + 1);
  for (Element& x : values) x = static_cast<Element>(z(rng)) / 3;
  return values;
}

// The sort of the summary on them (the radix sort, on the calling thread).
template <class Element>
void SortRun(benchmark::State& state) {
  const std::vector<Element> values = EffectValues<Element>();
  std::vector<Element> a(values.size());
  for (auto _ : state) {
    state.PauseTiming();
    a = values;
    state.ResumeTiming();
    SortSamples(kIterations, a.data());
    benchmark::DoNotOptimize(a.data());
  }
}

// The limits of the summary on the same values: the two selected.
template <class Element>
void LimitsRun(benchmark::State& state) {
  std::vector<Element> a = EffectValues<Element>();
  std::int32_t lo, hi;
  LimitIndices(kIterations, 95, true, lo, hi);
  for (auto _ : state) {
    Element low, high;
    SampleLimits(kIterations, a.data(), lo, hi, low, high);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
}

// The factor of S kron B (Q = 2 p for p - 1 covariates), and its product
// with a vector where range(1) = 1, as the covariate difference engine makes
// them, on extended elements (range(0) = 0) or split ones (1): a fixed
// positive definite B and 64 positive definite S taken in turn.
template <int Q>
void KroneckerFactor(benchmark::State& state) {
  constexpr int p = Q / 2;
  const bool split = state.range(0) == 1, multiply = state.range(1) == 1;
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  tMatrix B = RandomPositiveDefinite(rng, p);
  for (int i = 0; i < p; ++i)
    for (int j = 0; j < p; ++j) B.e[i][j] /= 7;
  std::vector<engines_detail::tBlock2> S(64);
  for (auto& s : S) {
    const long double a = u(rng), b = u(rng), c = 1 + u(rng) / 2;
    s.e[0][0] = a * a + c;
    s.e[0][1] = s.e[1][0] = a * b;
    s.e[1][1] = b * b + c;
  }
  engines_detail::tSplit BSplit[MaxMatrixOrder / 2][MaxMatrixOrder / 2];
  for (int i = 0; i < p; ++i)
    for (int j = 0; j < p; ++j) engines_detail::Split(B.e[i][j], BSplit[i][j]);
  tVector x, y;
  for (int i = 0; i < Q; ++i) x.e[i] = u(rng);
  long double L[Q][Q];
  engines_detail::tSplit LSplit[Q][Q];
  std::size_t n = 0;
  bool ok = true;
  for (auto _ : state) {
    const engines_detail::tBlock2& s = S[n++ % S.size()];
    if (split) {
      engines_detail::tSplit SSplit[2][2];
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) engines_detail::Split(s.e[i][j], SSplit[i][j]);
      ok &= engines_detail::CholeskyLowerSplit<Q>(LSplit, engines_detail::tSplitKroneckerElements<Q>{SSplit, BSplit});
      if (multiply) engines_detail::LowerTimesVector<Q>(LSplit, x, y);
    } else {
      ok &= engines_detail::CholeskyLower<Q>(L, engines_detail::tKroneckerElements<Q>{s, B});
      if (multiply) engines_detail::LowerTimesVector<Q>(L, x, y);
    }
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(LSplit);
  }
  if (!ok) state.SkipWithError("not positive definite");
}

}  // namespace

BENCHMARK(StageRun)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 8, 15}})
    ->ArgNames({"case", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(KroneckerFactor<12>)->Name("KroneckerFactor/Q:12")->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"split", "multiply"});
BENCHMARK(KroneckerFactor<8>)->Name("KroneckerFactor/Q:8")->ArgsProduct({{0, 1}, {1}})->ArgNames({"split", "multiply"});
BENCHMARK(KroneckerFactor<6>)->Name("KroneckerFactor/Q:6")->ArgsProduct({{0, 1}, {1}})->ArgNames({"split", "multiply"});
BENCHMARK(KroneckerFactor<4>)->Name("KroneckerFactor/Q:4")->ArgsProduct({{0, 1}, {1}})->ArgNames({"split", "multiply"});
BENCHMARK(ThreadStart)->Arg(2)->Arg(8)->Arg(15)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PhiSum)->Unit(benchmark::kMillisecond);
BENCHMARK(SortRun<double>)->Name("SortRun/double")->Unit(benchmark::kMillisecond);
BENCHMARK(SortRun<long double>)->Name("SortRun/extended")->Unit(benchmark::kMillisecond);
BENCHMARK(LimitsRun<double>)->Name("LimitsRun/double")->Unit(benchmark::kMillisecond);
BENCHMARK(LimitsRun<long double>)->Name("LimitsRun/extended")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DifferenceRun, Standard, false, 0.6L)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DifferenceRun, Calibrated, true, 0.6L)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CovariateDifferenceRun, Standard, false)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CovariateDifferenceRun, Calibrated, true)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(DeficitRun)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// The calibrated prior near r = 1, where most attempts are rejected.
BENCHMARK_CAPTURE(DifferenceRun, CalibratedNearOne, true, 0.99999L)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
