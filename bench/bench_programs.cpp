// One Compute request of Orvandel and of Fennaway without the windows: the
// analysis (classical tests, the engine, the criteria) and the report lines,
// from the programs' analysis libraries.
#include <benchmark/benchmark.h>

#include "numerics/distrib.h"
#include "programs/fennaway/FennawayAnalysis.h"
#include "programs/orvandel/OrvandelAnalysis.h"

namespace {

tOrvandel_inputs OrvandelCase() {
  tOrvandel_inputs in;
  in.MeanX = 100, in.SDX = 15, in.MeanY = 90, in.SDY = 12, in.Correlation = 0.6;
  in.SampleSize = 25, in.n = 25, in.CaseX = 60, in.CaseY = 88;
  return in;
}

// Arguments: combined criteria (0/1), calibrated prior (0/1).
void BM_OrvandelRequest(benchmark::State& state) {
  const tOrvandel_inputs in = OrvandelCase();
  tOrvandel_options opt;
  opt.Combined = state.range(0) != 0;
  opt.Calibrated = state.range(1) != 0;
  for (auto _ : state) {
    tOrvandel_outcome out;
    RunOrvandelAnalysis(in, opt, out);
    auto lines = OrvandelReportLines(in, opt, out);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_OrvandelRequest)->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

// Orvandel's own work around the engine: the classical tests of both tasks
// (eight non-centrality searches) and the revised difference test.
void BM_OrvandelClassicalTests(benchmark::State& state) {
  for (auto _ : state) {
    long double t, p2, p1, pct, lo, hi, psi;
    tCase_score_result full;
    CaseScoreTest(60, 100, 15, 25, t, p2, p1, pct);
    CaseScoreLimits(true, 60, 100, 15, 25, 95, lo, hi);
    CaseScoreTest(88, 90, 12, 25, t, p2, p1, pct);
    CaseScoreLimits(true, 88, 90, 12, 25, 95, lo, hi);
    CaseScoreFullTest(true, 60, 100, 15, 25, 95, full);
    CaseScoreFullTest(true, 88, 90, 12, 25, 95, full);
    RevisedDifferenceTest(60, 88, 100, 15, 90, 12, 25, 0.6, psi, p2, p1);
    benchmark::DoNotOptimize(psi);
  }
}
BENCHMARK(BM_OrvandelClassicalTests)->Unit(benchmark::kMillisecond);

// Argument: the limits item (0 two-sided, 1 one-sided lower).
void BM_FennawayRequest(benchmark::State& state) {
  tFennaway_inputs in;
  in.MeanX = 50, in.SDX = 10, in.MeanY = 40, in.SDY = 8, in.Correlation = 0.5L;
  in.SampleSize = 20, in.n = 20, in.CaseX = 30, in.CaseY = 41;
  tFennaway_options opt;
  opt.Limits = static_cast<tLimits_item>(state.range(0));
  for (auto _ : state) {
    tFennaway_outcome out;
    RunFennawayAnalysis(in, opt, out);
    auto lines = FennawayReportLines(in, opt, out);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_FennawayRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
