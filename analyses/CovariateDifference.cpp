/*
 * Computes the standardized difference between a case's two task scores, allowing for covariates,
 * and turns the result into report lines. RunCovariateDifference fills a tDifference_outcome from
 * the inputs, and the two report functions then print it beside those same inputs without
 * computing any statistic again, so the run has to come first. Both reports go through the same
 * two helpers, AppendOptionLines and AppendSummaryAndOutputs, and hand them a table of texts that
 * holds their differences in wording and spacing. All vectors are indexed from 1, with the two
 * tasks ahead of the covariates.
 */
#include "analyses/CovariateDifference.h"

#include <cmath>

#include "analyses/RunSettings.h"
#include "numerics/distrib.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

using platform::Format;

// A const pointer at namespace scope is private to its source file by default; the extern
// declaration in the included header is what lets other sources link to this one.
const char* const NotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check that you "
    "entered the correct values for the correlations (alternatively it may be that one variable is "
    "linearly dependent on other variables and should be dropped)";

// The placeholders take the sample size first and the limit second. With 10 controls and the
// standard prior the limit is 10 - 2 = 8, which %2d pads to two places.
std::string BrenmoorCovariateLimitMessage(int sampleSize, bool calibrated) {
  return Format(
      " For this problem and using the prior you have selected, with a control sample size of %2d, "
      "the maximum number of covariates is %2d ",
      {sampleSize, MaxCovariateCount(sampleSize, calibrated)});
}

// This wording names no prior, but calibrated still goes into the limit, so the caller must pass
// the prior actually selected.
std::string QuistrelCovariateLimitMessage(int sampleSize, bool calibrated) {
  return Format(
      " For this problem, and with a control sample size of %2d, the maximum number of covariates "
      "is %2d ",
      {sampleSize, MaxCovariateCount(sampleSize, calibrated)});
}

void RunCovariateDifference(const tDifference_inputs& in, tDifference_outcome& out) {
  const int k = in.CovariateCount;
  // Both tasks count as variables: with 3 covariates the order is 5, and the covariates sit at
  // elements 3 to 5.
  const int order = k + 2;
  // Rescales to mean 0 and SD 1: a score of 35 against mean 50 and SD 10 gives -1.5. Covariates
  // are included because the summary table prints their z scores too.
  StandardizeScores(in.Scores, in.Means, in.SDs, order, 0.0L, 1.0L, out.Z);
  // A matrix that cannot be inverted ends the request before any draw.
  CheckCovariateInversions(in.Correlations, in.SDs, in.Means, 2, k, in.SampleSize, in.Calibrated);
  // Both one-sided items become false here. The engine is not told which side was asked for;
  // AppendSummaryAndOutputs picks the limit to show.
  const bool twoSided = in.Limits == tLimits_item::TwoSided;
  // The two engines take the same arguments and fill the same outcome fields, so nothing after
  // this branch depends on the prior. A change to one call's arguments normally belongs in the
  // other as well.
  if (in.Calibrated) {
    BayesDifferenceCovariatesCalibrated(k, in.SampleSize, AnalysisIterations, true, twoSided,
                                        AnalysisConfidenceLevel, in.SDs, in.Means, in.Scores,
                                        in.Correlations, out.CondMeans, out.CondSDs,
                                        out.CondCorrelation, out.CaseZ1, out.CaseZ2, out.Results);
  } else {
    BayesDifferenceCovariatesStandard(k, in.SampleSize, AnalysisIterations, true, twoSided,
                                      AnalysisConfidenceLevel, in.SDs, in.Means, in.Scores,
                                      in.Correlations, out.CondMeans, out.CondSDs,
                                      out.CondCorrelation, out.CaseZ1, out.CaseZ2, out.Results);
  }
  // Two variables of variance 1 with correlation r differ with variance 1 + 1 - 2r: r = 0.68 gives
  // 0.64 and an SD of 0.8. The engine writes CondCorrelation, so this must follow it, and a value
  // above 1 would put a negative number under the root.
  out.DifferenceSD = std::sqrt(2.0L - 2.0L * out.CondCorrelation);
}

namespace {

// The texts in which the two reports differ.
struct tReport_texts {
  // Entries with placeholders are used as formats with a fixed argument list, so both tables must
  // keep the same number, kind and order of placeholders in each entry.
  const char* limitsTwoSided;
  const char* limitsLower;
  const char* limitsUpper;
  const char* summaryTitle;
  const char* taskY1;
  const char* taskY2;
  // Takes the covariate's number as an integer before the four reals that the task rows also take:
  // mean, SD, score and z score.
  const char* covariate;
  const char* correlationsTitle;
  const char* zY1;
  const char* zY2;
  const char* conditionedZY1;
  const char* conditionedZY2;
  const char* differenceSD;
  int emptyLinesBeforeOutputs;
  bool closingBlank;  // one more " " after the limits block
};

// The values are matched to the fields by position. Two swapped texts would still compile, as both
// are const char*, and would only show up in the report.
const tReport_texts kBrenmoorTexts = {
    " 95% Credible limit required: Two-sided",
    " 95% Credible limit required: One-sided lower",
    " 95% Credible limit required: One-sided upper",
    " Summary statistics for the control sample on tasks and covariate(s) together with scores of "
    "the case:",
    " Task Y1        %11.3f  %13.3f   %13.3f          %13.3f",
    " Task Y2        %11.3f  %13.3f   %13.3f          %13.3f",
    " Covariate%2d    %11.3f  %13.3f   %13.3f          %13.3f",
    " Correlations between tasks and covariate(s) in the control sample:",
    " Case's z score for Task Y1  = %8.3f",
    " Case's z score for Task Y2  = %8.3f",
    " Case's z score for Task Y1 after conditioning on covariate  = %8.3f",
    " Case's z score for Task Y2 after conditioning on covariate  = %8.3f",
    " Sample estimate of SD of the difference between z scores after conditioning on "
    "covariate(s) = %5.3f",
    3,
    true,
};

// Blanks differ from the Brenmoor table as well as words: the task rows have one blank fewer
// before the mean, and the two-sided line ends in a blank. The last format is wider, so 0.8 prints
// with a leading blank here and without one there.
const tReport_texts kQuistrelTexts = {
    " Credible limit required: Two-sided ",
    " Credible limit required: One-sided lower",
    " Credible limit required: One-sided upper",
    " Summary statistics for control sample on tasks and covariates together with scores of the "
    "case:",
    " Task Y1       %11.3f  %13.3f   %13.3f          %13.3f",
    " Task Y2       %11.3f  %13.3f   %13.3f          %13.3f",
    " Covariate%2d   %11.3f  %13.3f   %13.3f          %13.3f",
    " Correlations between tasks and covariate(s) in control sample:",
    " Case's z score for Task Y1    = %8.3f",
    " Case's z score for Task Y2    = %8.3f",
    " Case's z score for Task Y1 after conditioning on covariate   = %8.3f",
    " Case's z score for Task Y2 after conditioning on covariate   = %8.3f",
    " Sample estimate of SD of the difference between z scores after conditioning on "
    "covariate(s) = %6.3f",
    1,
    false,
};

const std::string kRule = " " + std::string(89, '_');

void AppendOptionLines(platform::ReportLines& lines, const tReport_texts& t,
                       const std::vector<std::string>& inputLines, const tDifference_inputs& in) {
  for (const std::string& line : inputLines) lines.Append(line);
  lines.Append("");
  lines.Append(in.Calibrated
                   ? " Prior selected: Analysis is to be performed using a prior CALIBRATED to "
                     "confer frequentist properties"
                   : " Prior selected: Analysis is to be performed using a prior derived from "
                     "STANDARD THEORY (Jeffreys prior)");
  // Without a default case a compiler can warn when a new tLimits_item has no line here.
  switch (in.Limits) {
    case tLimits_item::TwoSided: lines.Append(t.limitsTwoSided); break;
    case tLimits_item::OneSidedLower: lines.Append(t.limitsLower); break;
    case tLimits_item::OneSidedUpper: lines.Append(t.limitsUpper); break;
  }
  lines.Append("");
}

// Elements 1 and 2 are read as the tasks, and the remaining elements as covariates.
void AppendSummaryAndOutputs(platform::ReportLines& lines, const tReport_texts& t,
                             const tDifference_inputs& in, const tDifference_outcome& out) {
  const int k = in.CovariateCount;
  lines.Append(t.summaryTitle);
  lines.Append(kRule);
  lines.Append("  Task              Control        Control        Score for               z score  ");
  lines.Append("   No.               Mean            SD             Case                  for case");
  lines.Append(kRule);
  lines.Append(Format(t.taskY1, {in.Means[1], in.SDs[1], in.Scores[1], out.Z[1]}));
  lines.Append(Format(t.taskY2, {in.Means[2], in.SDs[2], in.Scores[2], out.Z[2]}));
  lines.Append("");
  // Covariate i is stored after the two tasks: with k = 2 the loop prints elements 3 and 4 as
  // covariates 1 and 2. With k = 0 it prints no row.
  for (int i = 1; i <= k; ++i) {
    lines.Append(Format(t.covariate, {i, in.Means[i + 2], in.SDs[i + 2], in.Scores[i + 2],
                                      out.Z[i + 2]}));
  }
  lines.Append(kRule);
  // Lines of one blank and empty lines are different texts, so exchanging them changes the report
  // when it is compared exactly.
  lines.Append(" ");
  lines.Append(" ");
  lines.Append("");

  PrintMatrix(in.Correlations, k + 2, t.correlationsTitle, lines);
  lines.Append("");

  // The conditional vectors are read at 1 and 2 only, one element for each task.
  lines.Append(Format(" Sample estimate of conditional mean for Task Y1 = %8.3f", {out.CondMeans[1]}));
  lines.Append(Format(" Sample estimate of conditional SD for Task Y1   = %8.3f", {out.CondSDs[1]}));
  lines.Append("");
  lines.Append(Format(" Sample estimate of conditional mean for Task Y2 = %8.3f", {out.CondMeans[2]}));
  lines.Append(Format(" Sample estimate of conditional SD for Task Y2   = %8.3f", {out.CondSDs[2]}));
  lines.Append("");
  lines.Append(Format(
      " Sample estimate of conditional correlation (i.e., partial correlation) between Y1 and Y2  = "
      "%2.3f",
      {out.CondCorrelation}));
  lines.Append("");
  lines.Append(Format(t.zY1, {out.Z[1]}));
  lines.Append(Format(t.zY2, {out.Z[2]}));
  lines.Append("");
  // These z scores come from the engine and take the covariates into account; Z[1] and Z[2] above
  // compare the case with the plain control means and SDs.
  lines.Append(Format(t.conditionedZY1, {out.CaseZ1}));
  lines.Append(Format(t.conditionedZY2, {out.CaseZ2}));
  lines.Append(Format(t.differenceSD, {out.DifferenceSD}));
  for (int i = 0; i < t.emptyLinesBeforeOutputs; ++i) lines.Append("");

  lines.Append(" OUTPUTS:");
  lines.Append("");
  lines.Append(
      " Bayesian hypothesis test - Probability that the absolute standardized difference for a "
      "member of the ");
  lines.Append(
      " control population (with same values on covariate[s] as case) would be greater than that "
      "of the case :");
  const tBayes_results& r = out.Results;
  lines.Append(Format(" Two-tailed probability = %2.5f ", {r.TwoTailedP}));
  lines.Append(Format(" One-tailed probability = %2.5f ", {r.OneTailedP}));

  lines.Append(" ");
  switch (in.Limits) {
    case tLimits_item::TwoSided:
      // This text goes straight to Append, so its percent sign is written once. Texts passed
      // through Format need %% to print one.
      lines.Append(
          " Effect size (Z-DCCC) for difference between case versus controls (plus 95% Credible "
          "Interval on the");
      lines.Append(" effect size):");
      lines.Append(Format(" Effect size (Z-DCCC) = %2.3f (95%% CI on effect size = %3.3f  to  %3.3f)",
                          {r.EffectSize, r.EffectSizeLower, r.EffectSizeUpper}));
      lines.Append("");
      lines.Append(
          " Percentage of control population exhibiting a more extreme discrepancy in the same "
          "direction as the");
      lines.Append(" case (plus 95% Credible Interval):");
      lines.Append(Format(" Bayesian point estimate    = %2.3f%% (95%% CI = %3.3f%%  to  %3.3f%%)",
                          {r.Percentage, r.PercentageLower, r.PercentageUpper}));
      break;
    case tLimits_item::OneSidedLower:
    case tLimits_item::OneSidedUpper: {
      // Both one-sided items share this block; the flag selects the word and the matching limit
      // together, so the label and the figure cannot disagree.
      const bool lower = in.Limits == tLimits_item::OneSidedLower;
      const char* side = lower ? "lower" : "upper";
      lines.Append(
          " Effect size (Z-DCCC) for difference between score of case versus controls (plus 95% "
          "one-sided ");
      lines.Append(std::string(" ") + side + " Credible Limit on the effect size):");
      // The effect size is printed for either side, followed by only the limit that was asked for.
      lines.Append(Format(lower ? " Effect size (Z-DCCC) = %2.3f (95%% lower Credible Limit on effect size = %3.3f)"
                                : " Effect size (Z-DCCC) = %2.3f (95%% upper Credible Limit on effect size = %3.3f)",
                          {r.EffectSize, lower ? r.EffectSizeLower : r.EffectSizeUpper}));
      lines.Append("");
      lines.Append(
          " Percentage of control population exhibiting a more extreme discrepancy in the same "
          "direction as the ");
      lines.Append(std::string(" case (plus 95% one-sided ") + side + " Credible Limit):");
      lines.Append(Format(lower ? " Bayesian point estimate    = %2.3f%% (95%% lower Credible Limit = %3.3f%%)"
                                : " Bayesian point estimate    = %2.3f%% (95%% upper Credible Limit = %3.3f%%)",
                          {r.Percentage, lower ? r.PercentageLower : r.PercentageUpper}));
      break;
    }
  }
  lines.Append(" ");
  // Brenmoor's report therefore ends in two lines of one blank, Quistrel's in one.
  if (t.closingBlank) lines.Append(" ");
}

}  // namespace

// Nothing comes between the two helpers here, so the summary table directly follows the option
// lines.
void AppendBrenmoorReport(platform::ReportLines& lines, const std::vector<std::string>& inputLines,
                          const tDifference_inputs& in, const tDifference_outcome& out) {
  AppendOptionLines(lines, kBrenmoorTexts, inputLines, in);
  AppendSummaryAndOutputs(lines, kBrenmoorTexts, in, out);
}

void AppendQuistrelReport(platform::ReportLines& lines, const std::vector<std::string>& inputLines,
                          const tDifference_inputs& in, const tDifference_outcome& out,
                          const tData_matrix& data, const std::string& path) {
  AppendOptionLines(lines, kQuistrelTexts, inputLines, in);
  lines.Append(" Raw data were loaded from the following file: ");
  // The path is joined on rather than formatted, so a percent sign in a file name prints as it is.
  lines.Append(" " + path);
  lines.Append("");
  // Only the control rows are listed. With 10 controls and 1 covariate that is 10 rows of 3
  // columns; the case's scores appear in the summary table instead.
  PrintDataMatrix(data, in.SampleSize, in.CovariateCount + 2, "Raw data for control cases:", lines);
  lines.Append("");
  AppendSummaryAndOutputs(lines, kQuistrelTexts, in, out);
}
