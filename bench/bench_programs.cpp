// One Compute request of each program without the windows: the analysis
// (classical tests, the engine, the criteria) and the report lines, from the
// programs' analysis libraries; for the raw-data programs also the reading
// of the file's text and its summary statistics.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "analyses/DeficitReport.h"
#include "analyses/RawDataFile.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"
#include "platform/ReportLines.h"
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
    platform::StringReportLines lines;
    AppendOrvandelReport(lines, in, opt, out);
    benchmark::DoNotOptimize(lines.lines.data());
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
    platform::StringReportLines lines;
    AppendFennawayReport(lines, in, opt, out);
    benchmark::DoNotOptimize(lines.lines.data());
  }
}
BENCHMARK(BM_FennawayRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A task (or two) and one covariate: 20 controls.
void DeficitInputs(tDeficitAnalysis& a) {
  a.CovariateCount = 1;
  a.SampleSize = 20;
  a.Means[1] = 100, a.Means[2] = 50;
  a.SDs[1] = 15, a.SDs[2] = 10;
  a.Scores[1] = 70, a.Scores[2] = 45;
  a.Correlations(1, 1) = a.Correlations(2, 2) = 1;
  a.Correlations(1, 2) = a.Correlations(2, 1) = 0.5L;
}

void DifferenceInputs(tDifference_inputs& in) {
  in.CovariateCount = 1;
  in.SampleSize = 20;
  const long double means[3] = {100, 100, 50}, sds[3] = {15, 15, 10}, scores[3] = {70, 95, 45};
  const long double r[3][3] = {{1, 0.6L, 0.4L}, {0.6L, 1, 0.3L}, {0.4L, 0.3L, 1}};
  for (int i = 1; i <= 3; ++i) {
    in.Means[i] = means[i - 1], in.SDs[i] = sds[i - 1], in.Scores[i] = scores[i - 1];
    for (int j = 1; j <= 3; ++j) in.Correlations(i, j) = r[i - 1][j - 1];
  }
}

// A raw data file's text: rows of cols correlated scores, the case last.
std::string RawDataText(int rows, int cols) {
  std::mt19937_64 rng(11);
  std::normal_distribution<double> z(0, 1);
  std::ostringstream text;
  for (int r = 0; r < rows; ++r) {
    const double common = z(rng);
    for (int c = 0; c < cols; ++c) text << (c ? " " : "") << 50 + 10 * (0.6 * common + 0.8 * z(rng));
    text << "\n";
  }
  return text.str();
}

// Delvaine: the deficit analysis from summary statistics and its report.
void BM_DelvaineRequest(benchmark::State& state) {
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tDeficitAnalysis a;
    DeficitInputs(a);
    RunDeficitAnalysis(a);
    platform::StringReportLines report;
    AppendDeficitAnalysis(report, a);
    benchmark::DoNotOptimize(report.lines.data());
  }
}
BENCHMARK(BM_DelvaineRequest)->Unit(benchmark::kMillisecond);

// Caltharn: the same from the text of a raw data file (20 controls).
void BM_CaltharnRequest(benchmark::State& state) {
  const std::string text = RawDataText(21, 2);
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    auto data = std::make_unique<tData_matrix>();
    FillMissingData(*data);
    ReadRawData(text, 21, 2, *data);
    tDeficitAnalysis a;
    a.CovariateCount = 1;
    a.SampleSize = 20;
    SummariseRawData(*data, 20, 2, a.Correlations, a.Means, a.SDs, a.Scores);
    RunDeficitAnalysis(a);
    platform::StringReportLines report;
    AppendDeficitAnalysis(report, a);
    benchmark::DoNotOptimize(report.lines.data());
  }
}
BENCHMARK(BM_CaltharnRequest)->Unit(benchmark::kMillisecond);

// Brenmoor: the covariate difference analysis and its report. Argument:
// calibrated prior (0/1).
void BM_BrenmoorRequest(benchmark::State& state) {
  const std::vector<std::string> inputLines = {" Number of controls:  20", " Number of covariates:  1"};
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    tDifference_inputs in;
    DifferenceInputs(in);
    in.Calibrated = state.range(0) != 0;
    tDifference_outcome out;
    RunCovariateDifference(in, out);
    platform::StringReportLines lines;
    AppendBrenmoorReport(lines, inputLines, in, out);
    benchmark::DoNotOptimize(lines.lines.data());
  }
}
BENCHMARK(BM_BrenmoorRequest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Quistrel: the same from the text of a raw data file (20 controls).
void BM_QuistrelRequest(benchmark::State& state) {
  const std::string text = RawDataText(21, 3);
  const std::vector<std::string> inputLines = {" Number of controls:  20", " Number of covariates:  1"};
  for (auto _ : state) {
    platform::ClearFloatingPointFaults();
    auto data = std::make_unique<tData_matrix>();
    FillMissingData(*data);
    ReadRawData(text, 21, 3, *data);
    tDifference_inputs in;
    in.CovariateCount = 1;
    in.SampleSize = 20;
    SummariseRawData(*data, 20, 3, in.Correlations, in.Means, in.SDs, in.Scores);
    tDifference_outcome out;
    RunCovariateDifference(in, out);
    platform::StringReportLines lines;
    AppendQuistrelReport(lines, inputLines, in, out, *data, "controls.txt");
    benchmark::DoNotOptimize(lines.lines.data());
  }
}
BENCHMARK(BM_QuistrelRequest)->Unit(benchmark::kMillisecond);

}  // namespace
