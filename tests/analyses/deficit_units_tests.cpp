// The deficit analysis does not depend on the units of the scores: the same
// data with the task or the covariate in other units (scores, means and SDs
// times 1e-6 or 1e6) prints the same z scores, correlations, p values,
// percentages, effect size and limits, digit for digit, and the conditional
// mean and SD in the new units.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/ReportLines.h"
#include "analyses/DeficitReport.h"

namespace {

using Lines = std::vector<std::string>;

// One covariate, N = 20, r = .5: task 100 / 15 with the case at 80,
// covariate 0 / 10 with the case at -10; each variable times its unit.
tDeficitAnalysis Analysis(long double taskUnit, long double covariateUnit) {
  tDeficitAnalysis a;
  a.CovariateCount = 1;
  a.SampleSize = 20;
  a.Means[1] = 100 * taskUnit, a.SDs[1] = 15 * taskUnit, a.Scores[1] = 80 * taskUnit;
  a.Means[2] = 0, a.SDs[2] = 10 * covariateUnit, a.Scores[2] = -10 * covariateUnit;
  a.Correlations(1, 1) = a.Correlations(2, 2) = 1;
  a.Correlations(1, 2) = a.Correlations(2, 1) = 0.5L;
  return a;
}

// The report without the numbers that carry units: of the summary table
// only the case's z score, and the conditional mean and SD divided by the
// task's unit.
Lines UnitFreeReport(const tDeficitAnalysis& a, long double taskUnit) {
  platform::StringReportLines report;
  AppendDeficitAnalysis(report, a);
  Lines kept;
  for (const std::string& line : report.lines) {
    if (line.rfind("  Task of Interest:", 0) == 0 || line.rfind("  Covariate", 0) == 0)
      kept.push_back(line.substr(line.find_last_of(' ') + 1));
    else if (line.find("conditional mean") == std::string::npos && line.find("conditional SD") == std::string::npos)
      kept.push_back(line);
  }
  kept.push_back(platform::Format("%8.3f %8.3f", {a.CondMean / taskUnit, a.CondSD / taskUnit}));
  return kept;
}

class DeficitUnits : public ::testing::Test {
protected:
  void SetUp() override { platform::SetDecimalSeparator('.'); }
  void TearDown() override { platform::SetDecimalSeparator('\0'); }
};

TEST_F(DeficitUnits, TheReportIsTheSameInEveryUnit) {
  platform::ScriptedMessages messages;
  tDeficitAnalysis base = Analysis(1, 1);
  RunDeficitAnalysis(base);
  const Lines expected = UnitFreeReport(base, 1);
  EXPECT_EQ(expected.back(), "  92.500   12.990");
  const auto has = [&](const char* line) { return std::find(expected.begin(), expected.end(), line) != expected.end(); };
  EXPECT_TRUE(has(" One-tailed probability = 0.19204 "));
  EXPECT_TRUE(has(" Effect size (Z-CCC) = -0.962 (95% CI on effect size = -1.623  to  -0.230)"));
  // The covariate's SD 1e-5, 999999 and 1e7; the task's 1.5e-5 and 1.5e7.
  const struct {
    long double task, covariate;
  } units[] = {{1, 1e-6L}, {1, 99999.9L}, {1, 1e6L}, {1e-6L, 1}, {1e6L, 1}};
  for (const auto& u : units) {
    SCOPED_TRACE(std::to_string(static_cast<double>(u.task)) + " " + std::to_string(static_cast<double>(u.covariate)));
    tDeficitAnalysis a = Analysis(u.task, u.covariate);
    RunDeficitAnalysis(a);
    EXPECT_EQ(UnitFreeReport(a, u.task), expected);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Positive definite for the test before the computation, but the task is
// the covariate for the matrix's own scale: the request ends with the
// message before any draw.
TEST_F(DeficitUnits, AMatrixThatCannotBeInvertedEndsWithAMessage) {
  tDeficitAnalysis a = Analysis(1e-1L, 1e-1L);
  const long double r = std::sqrt(1 - 5e-11L);
  a.Correlations(1, 2) = a.Correlations(2, 1) = r;
  ASSERT_TRUE(IsPositiveDefinite(2, a.Correlations));
  try {
    RunDeficitAnalysis(a);
    ADD_FAILURE() << "no error";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), InversionIncompleteMessage);
  }
  EXPECT_EQ(a.Results.Percentage, 0);
}

// Normative samples of 10,000 to 1,000,000 controls give a report, with
// credible limits that close in on the point estimate as N grows.
TEST_F(DeficitUnits, LargeNormativeSamplesGiveAReport) {
  platform::ScriptedMessages messages;
  for (const int n : {10000, 100000, 1000000}) {
    SCOPED_TRACE(n);
    tDeficitAnalysis a = Analysis(1, 1);
    a.SampleSize = n;
    RunDeficitAnalysis(a);
    const tBayes_results& r = a.Results;
    EXPECT_NEAR(static_cast<double>(r.EffectSize), -0.962, 5e-4);
    EXPECT_LT(r.EffectSizeLower, r.EffectSize);
    EXPECT_GT(r.EffectSizeUpper, r.EffectSize);
    EXPECT_LT(r.EffectSizeUpper - r.EffectSizeLower, n == 1000000 ? 0.01L : 0.1L);
    platform::StringReportLines report;
    AppendDeficitAnalysis(report, a);
    ASSERT_EQ(report.lines.size(), 35u);
    EXPECT_EQ(report.lines[29].substr(0, 56), " Effect size (Z-CCC) = -0.962 (95% CI on effect size = -");
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
