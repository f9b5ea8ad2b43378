// The covariate difference analysis does not depend on the units of the
// scores: the same data with a task or the covariates in other units
// (scores, means and SDs times 1e-6 or 1e6) prints the same z scores,
// correlations, p values, percentages, effect sizes and limits, digit for
// digit, and the conditional means and SDs in the new units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "analyses/CovariateDifference.h"
#include "tests/support/DifferenceReportLines.h"

namespace {

using Lines = std::vector<std::string>;

// Y1, Y2 and two covariates of 30 controls, each variable times its unit.
tDifference_inputs Inputs(const long double (&unit)[4], bool calibrated) {
  tDifference_inputs in;
  in.CovariateCount = 2;
  in.SampleSize = 30;
  in.Calibrated = calibrated;
  const long double means[] = {100, 50, 30, 0}, sds[] = {15, 10, 5, 2}, scores[] = {72, 54, 33, -1.5L};
  const long double r[4][4] = {
      {1, 0.6L, 0.3L, 0.2L}, {0.6L, 1, 0.4L, 0.1L}, {0.3L, 0.4L, 1, 0.25L}, {0.2L, 0.1L, 0.25L, 1}};
  for (int i = 1; i <= 4; ++i) {
    in.Means[i] = means[i - 1] * unit[i - 1];
    in.SDs[i] = sds[i - 1] * unit[i - 1];
    in.Scores[i] = scores[i - 1] * unit[i - 1];
    for (int j = 1; j <= 4; ++j) in.Correlations(i, j) = r[i - 1][j - 1];
  }
  return in;
}

// The report without the numbers that carry units: of the summary table
// only the case's z scores, and the conditional means and SDs divided by
// their task's unit.
Lines UnitFreeReport(const long double (&unit)[4], bool calibrated) {
  const tDifference_inputs in = Inputs(unit, calibrated);
  tDifference_outcome out;
  RunCovariateDifference(in, out);
  Lines kept;
  for (const std::string& line : BrenmoorReportLines({}, in, out)) {
    if (line.rfind(" Task Y", 0) == 0 || line.rfind(" Covariate ", 0) == 0)
      kept.push_back(line.substr(line.find_last_of(' ') + 1));
    else if (line.find("conditional mean for") == std::string::npos &&
             line.find("conditional SD for") == std::string::npos)
      kept.push_back(line);
  }
  for (int t = 1; t <= 2; ++t)
    kept.push_back(platform::Format("%8.3f %8.3f", {out.CondMeans[t] / unit[t - 1], out.CondSDs[t] / unit[t - 1]}));
  return kept;
}

class DifferenceUnits : public ::testing::Test {
protected:
  void SetUp() override { platform::SetDecimalSeparator('.'); }
  void TearDown() override { platform::SetDecimalSeparator('\0'); }
};

TEST_F(DifferenceUnits, TheReportIsTheSameInEveryUnit) {
  platform::ScriptedMessages messages;
  const long double one[4] = {1, 1, 1, 1};
  const long double units[][4] = {{1, 1, 1e-6L, 1e-6L}, {1, 1, 1e6L, 1e6L}, {1e-6L, 1e-6L, 1, 1},
                                  {1e6L, 1e6L, 1, 1},   {1e6L, 1e-6L, 1, 1e6L}};
  for (const bool calibrated : {false, true}) {
    const Lines expected = UnitFreeReport(one, calibrated);
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(expected[expected.size() - 2], " 100.900   14.177");
    EXPECT_EQ(expected.back(), "  52.400    9.165");
    // Every unit under the standard prior, the covariates' under the calibrated.
    for (const auto& u : units) {
      if (calibrated && u[0] != 1) continue;
      SCOPED_TRACE(std::to_string(calibrated) + ": " + std::to_string(static_cast<double>(u[0])) + " " +
                   std::to_string(static_cast<double>(u[1])) + " " + std::to_string(static_cast<double>(u[2])));
      EXPECT_EQ(UnitFreeReport(u, calibrated), expected);
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Positive definite for the test before the computation, but the second
// task is the first for the matrix's own scale: the request ends with the
// message before any draw.
TEST_F(DifferenceUnits, AMatrixThatCannotBeInvertedEndsWithAMessage) {
  const long double small[4] = {0.1L, 0.1L, 1, 1};
  tDifference_inputs in = Inputs(small, false);
  const long double r = std::sqrt(1 - 5e-11L);
  in.Correlations(1, 2) = in.Correlations(2, 1) = r;
  in.Correlations(2, 3) = in.Correlations(3, 2) = in.Correlations(1, 3);
  in.Correlations(2, 4) = in.Correlations(4, 2) = in.Correlations(1, 4);
  ASSERT_TRUE(IsPositiveDefinite(4, in.Correlations));
  tDifference_outcome out;
  try {
    RunCovariateDifference(in, out);
    ADD_FAILURE() << "no error";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), InversionIncompleteMessage);
  }
  EXPECT_EQ(out.Results.Percentage, 0);
}

// Normative samples of 10,000 to 1,000,000 controls give a report under
// either prior, with credible limits around the point estimate.
TEST_F(DifferenceUnits, LargeNormativeSamplesGiveAReport) {
  platform::ScriptedMessages messages;
  const long double one[4] = {1, 1, 1, 1};
  for (const bool calibrated : {false, true}) {
    for (const int n : {10000, 100000, 1000000}) {
      SCOPED_TRACE(std::to_string(calibrated) + " " + std::to_string(n));
      tDifference_inputs in = Inputs(one, calibrated);
      in.SampleSize = n;
      tDifference_outcome out;
      RunCovariateDifference(in, out);
      const tBayes_results& r = out.Results;
      EXPECT_LT(r.EffectSizeLower, r.EffectSize);
      EXPECT_GT(r.EffectSizeUpper, r.EffectSize);
      EXPECT_LT(r.EffectSizeUpper - r.EffectSizeLower, n == 1000000 ? 0.02L : 0.2L);
      // In closed form the case's conditional difference is -2.3435 SDs, whose
      // normal tail, 0.00955, the one-tailed p approaches as N grows.
      EXPECT_NEAR(static_cast<double>(r.OneTailedP), 0.00955, 2e-4);
      const Lines lines = BrenmoorReportLines({}, in, out);
      ASSERT_EQ(lines.size(), 58u);
      EXPECT_EQ(lines[51].substr(0, 57), " Effect size (Z-DCCC) = -2.343 (95% CI on effect size = -");
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
