/*
 * Runs the Bayesian deficit test of one task score against controls, allowing for covariates, and
 * writes its report. RunDeficitAnalysis reads the inputs from a tDeficitAnalysis and stores the
 * results in the same record, which AppendDeficitAnalysis then prints, so the run must come first.
 * The limit item acts twice: it tells the engine whether limits are two-sided, and later selects
 * the closing block of the report.
 */
#include "analyses/DeficitReport.h"

#include "analyses/RunSettings.h"
#include "numerics/distrib.h"
#include "platform/Formatting.h"

using platform::Format;

namespace {

const std::string kTableRule = " " + std::string(93, '_');

// Percentages are shown to four decimals, the effect size to three.
void AppendTwoSidedLimits(platform::ReportLines& report, const tBayes_results& r) {
  report.Append(" ");
  report.Append(" Effect size (Z-CCC) for difference between case versus controls (plus 95% Credible Interval on the");
  report.Append(" effect size):");
  report.Append(Format(" Effect size (Z-CCC) = %2.3f (95%% CI on effect size = %3.3f  to  %3.3f)",
                       {r.EffectSize, r.EffectSizeLower, r.EffectSizeUpper}));
  report.Append("");
  report.Append(" Percentage of control population exhibiting a lower score than the case (plus 95% Credible Interval):");
  report.Append(Format(" Bayesian point estimate    = %2.4f%% (95%% CI = %3.4f%%  to  %3.4f%%)",
                       {r.Percentage, r.PercentageLower, r.PercentageUpper}));
  report.Append(" ");
}

// The one-sided blocks differ only in the word and in which limit is shown.
void AppendOneSidedLimits(platform::ReportLines& report, const tBayes_results& r, bool lower) {
  // One flag sets the word and both limits, which keeps the label in step with the figures below
  // it.
  const std::string side = lower ? "lower" : "upper";
  const long double effectLimit = lower ? r.EffectSizeLower : r.EffectSizeUpper;
  const long double percentageLimit = lower ? r.PercentageLower : r.PercentageUpper;
  report.Append(" ");
  report.Append(" Effect size (Z-CCC) for difference between score of case versus controls (plus 95% one-sided ");
  report.Append(" " + side + " Credible Limit on the effect size):");
  // The word is joined into the format before Format reads it, so it must not contain a percent
  // sign. The doubled %% prints as one.
  report.Append(Format(" Effect size (Z-CCC) = %2.3f (95%% " + side + " Credible Limit on effect size = %3.3f)",
                       {r.EffectSize, effectLimit}));
  report.Append("");
  report.Append(" Percentage of control population exhibiting a lower score than the ");
  report.Append(" case (plus 95% one-sided " + side + " Credible Limit):");
  report.Append(Format(" Bayesian point estimate    = %2.4f%% (95%% " + side + " Credible Limit = %3.4f%%)",
                       {r.Percentage, percentageLimit}));
  report.Append(" ");
}

}  // namespace

// The prior argument of the inversion check is fixed at false because this analysis has the
// standard-theory prior only.
void RunDeficitAnalysis(tDeficitAnalysis& a) {
  // The task is element 1, so 3 covariates make 4 variables.
  const int m = a.CovariateCount + 1;
  StandardizeScores(a.Scores, a.Means, a.SDs, m, 0.0L, 1.0L, a.Z);
  // A matrix that cannot be inverted ends the request before any draw.
  CheckCovariateInversions(a.Correlations, a.SDs, a.Means, 1, a.CovariateCount, a.SampleSize, false);
  // Either one-sided item gives false; which of the two limits is shown is settled only when the
  // report is written.
  const bool twoSided = a.LimitItem == tLimits_item::TwoSided;
  BayesDeficitCovariates(a.CovariateCount, a.SampleSize, AnalysisIterations, true, twoSided, AnalysisConfidenceLevel,
                         a.SDs, a.Means, a.Scores, a.Correlations, a.CondMean, a.CondSD, a.Results);
}

std::string CovariateLimitMessage(int sampleSize) {
  // A sample of 10 prints a maximum of 8, since the limit is n - 2.
  return Format(" With a control sample size of %2d, the maximum number of covariates is %2d ",
                {sampleSize, MaxDeficitCovariates(sampleSize)});
}

std::string CredibleLimitLine(tLimits_item limitItem) {
  switch (limitItem) {
    case tLimits_item::OneSidedLower:
      return " Credible limit required: One-sided lower";
    case tLimits_item::OneSidedUpper:
      return " Credible limit required: One-sided upper";
    case tLimits_item::TwoSided:
      break;
  }
  // Two-sided leaves the switch and ends here, as would a value outside the enumeration, so a line
  // is returned in every case.
  return " Credible limit required: Two-sided";
}

void AppendDeficitAnalysis(platform::ReportLines& report, const tDeficitAnalysis& a) {
  const int k = a.CovariateCount;
  report.Append(kTableRule);
  report.Append("  Measure               Control        Control        Score for              z score  ");
  report.Append("                         Mean            SD             Case                 for case");
  report.Append(kTableRule);
  report.Append(Format("  Task of Interest: %11.3f  %13.3f   %13.3f         %13.3f",
                             {a.Means[1], a.SDs[1], a.Scores[1], a.Z[1]}));
  report.Append("");
  // Covariate c is stored at c + 1, behind the task: covariate 1 reads element 2. With no
  // covariates the loop adds no rows.
  for (int c = 1; c <= k; ++c) {
    report.Append(Format("  Covariate%2d:      %11.3f  %13.3f   %13.3f         %13.3f",
                               {c, a.Means[c + 1], a.SDs[c + 1], a.Scores[c + 1], a.Z[c + 1]}));
  }
  report.Append(kTableRule);
  report.Append(" ");
  report.Append(" ");
  report.Append("");
  // The order k + 1 covers the task and the covariates, the same variables as in the table above.
  PrintMatrix(a.Correlations, k + 1, " Correlation(s) between task and covariate(s) in control sample:", report);
  report.Append("");
  report.Append(Format(" Sample estimate of conditional mean for Task of Interest = %8.3f", {a.CondMean}));
  report.Append(Format(" Sample estimate of conditional SD for Task of Interest   = %8.3f", {a.CondSD}));
  report.Append("");
  report.Append("");
  report.Append(" OUTPUTS:");
  report.Append("");
  report.Append(" Bayesian hypothesis test - probability that the case's score is an observation from the control");
  report.Append(" population:");
  report.Append(Format(" One-tailed probability = %2.5f ", {a.Results.OneTailedP}));
  report.Append(Format(" Two-tailed probability = %2.5f ", {a.Results.TwoTailedP}));
  // Anything other than the two one-sided items gets the two-sided block, in agreement with
  // CredibleLimitLine.
  if (a.LimitItem == tLimits_item::OneSidedLower || a.LimitItem == tLimits_item::OneSidedUpper) {
    AppendOneSidedLimits(report, a.Results, a.LimitItem == tLimits_item::OneSidedLower);
  } else {
    AppendTwoSidedLimits(report, a.Results);
  }
  // The limits block already ends in a line of one blank, so the report closes with two of them.
  report.Append(" ");
}
