/*
 * Runs a Bayesian test of the difference between a case's two task scores with covariates held
 * constant, and words the result as report lines. RunCovariateDifference must come first, because
 * the report builders compute no statistics and read both the inputs and the outcome it fills. The
 * two reports go through the same two line builders and differ through a table of texts passed
 * along, plus a raw data listing in one of them. Variables are numbered from 1 throughout: the two
 * tasks, then the covariates.
 */
#include "analyses/CovariateDifference.h"

#include <cmath>

#include "numerics/distrib.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

using platform::Format;

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this text.
const char* const NotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check that you "
    "entered the correct values for the correlations (alternatively it may be that one variable is "
    "linearly dependent on other variables and should be dropped)";

// With 20 controls the limit is 16 under the calibrated prior and 18 under standard theory. The
// result is not clamped, so 3 controls under the calibrated prior give -1, which a comparison with
// a covariate count still handles as too many.
int MaxCovariateCount(int sampleSize, bool calibrated) {
  return calibrated ? sampleSize - 4 : sampleSize - 2;
}

// The maximum comes from MaxCovariateCount, so the text follows any change to the rule. The blanks
// at both ends belong to the message.
std::string BrenmoorCovariateLimitMessage(int sampleSize, bool calibrated) {
  return Format(
      " For this problem and using the prior you have selected, with a control sample size of %2d, "
      "the maximum number of covariates is %2d ",
      {sampleSize, MaxCovariateCount(sampleSize, calibrated)});
}

std::string QuistrelCovariateLimitMessage(int sampleSize, bool calibrated) {
  return Format(
      " For this problem, and with a control sample size of %2d, the maximum number of covariates "
      "is %2d ",
      {sampleSize, MaxCovariateCount(sampleSize, calibrated)});
}

void RunCovariateDifference(const tDifference_inputs& in, tDifference_outcome& out) {
  const int k = in.CovariateCount;
  // Two tasks come before the covariates, so vectors and matrix use elements 1 to k + 2. With 3
  // covariates the order is 5 and the first covariate sits at index 3.
  const int order = k + 2;
  StandardizeScores(in.Scores, in.Means, in.SDs, order, 0.0L, 1.0L, out.Z);
  // A matrix that cannot be inverted ends the request before any draw.
  CheckCovariateInversions(in.Correlations, in.SDs, in.Means, 2, k, in.SampleSize, in.Calibrated);
  // Both one-sided choices pass false here, so the engine call does not say which side was asked
  // for. The report picks the lower or the upper limit from the results afterwards.
  const bool twoSided = in.Limits == tLimits_item::TwoSided;
  // Both engines take the same arguments and write the same outcome fields, so the report code
  // need not know which one ran. A new argument has to go into both calls.
  if (in.Calibrated) {
    BayesDifferenceCovariatesCalibrated(k, in.SampleSize, DifferenceIterations, true, twoSided,
                                        DifferenceLevel, in.SDs, in.Means, in.Scores,
                                        in.Correlations, out.CondMeans, out.CondSDs,
                                        out.CondCorrelation, out.CaseZ1, out.CaseZ2, out.Results);
  } else {
    BayesDifferenceCovariatesStandard(k, in.SampleSize, DifferenceIterations, true, twoSided,
                                      DifferenceLevel, in.SDs, in.Means, in.Scores,
                                      in.Correlations, out.CondMeans, out.CondSDs,
                                      out.CondCorrelation, out.CaseZ1, out.CaseZ2, out.Results);
  }
  // Two z scores with variance 1 and correlation r have a difference with variance 1 + 1 - 2r. A
  // conditional correlation of 0.68 gives the root of 0.64, that is 0.8; a correlation of 1 gives
  // 0. The line has to follow the engine call, which sets the correlation.
  out.DifferenceSD = std::sqrt(2.0L - 2.0L * out.CondCorrelation);
}

namespace {

// The texts in which the two reports differ.
struct tReport_texts {
  // The limits texts and the summary title are added as they stand, so a single percent sign in
  // them prints as itself. The texts with number fields pass through Format, where a literal
  // percent sign has to be doubled.
  const char* limitsTwoSided;
  const char* limitsLower;
  const char* limitsUpper;
  const char* summaryTitle;
  const char* taskY1;
  const char* taskY2;
  // Takes five values, the covariate number and then mean, SD, score and z score; the two task
  // rows take the last four.
  const char* covariate;
  const char* correlationsTitle;
  const char* zY1;
  const char* zY2;
  const char* conditionedZY1;
  const char* conditionedZY2;
  const char* differenceSD;
  // Counts the empty lines between the SD of the difference and the OUTPUTS heading.
  int emptyLinesBeforeOutputs;
  bool closingBlank;  // one more " " after the limits block
};

// The values are matched to the members by position. Nearly all are plain strings, so two swapped
// entries would still compile and show up as wrong wording or as a format with the wrong number of
// values.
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

// Spacing and wording differ from the other table in small ways, such as the %6.3f of the last
// text against %5.3f there, so neither table can stand in for the other.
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

// One blank and 89 underscores, 90 characters in all. The round brackets matter: with braces the
// string would hold two characters instead of a repeated one. It is built during program start, so
// no report should be made from another file's static initializers.
const std::string kRule = " " + std::string(89, '_');

// The matrix printers write to a ReportLines object while this report is a plain vector, so their
// output is collected first and copied over here in order.
void AppendLines(std::vector<std::string>& lines, const platform::StringReportLines& more) {
  lines.insert(lines.end(), more.lines.begin(), more.lines.end());
}

void AppendOptionLines(std::vector<std::string>& lines, const tReport_texts& t,
                       const std::vector<std::string>& inputLines, const tDifference_inputs& in) {
  lines.insert(lines.end(), inputLines.begin(), inputLines.end());
  lines.push_back("");
  lines.push_back(in.Calibrated
                      ? " Prior selected: Analysis is to be performed using a prior CALIBRATED to "
                        "confer frequentist properties"
                      : " Prior selected: Analysis is to be performed using a prior derived from "
                        "STANDARD THEORY (Jeffreys prior)");
  // There is no default branch: a value outside the three items would add no limits line at all,
  // and the compiler can warn when a new item is left out.
  switch (in.Limits) {
    case tLimits_item::TwoSided: lines.push_back(t.limitsTwoSided); break;
    case tLimits_item::OneSidedLower: lines.push_back(t.limitsLower); break;
    case tLimits_item::OneSidedUpper: lines.push_back(t.limitsUpper); break;
  }
  lines.push_back("");
}

void AppendSummaryAndOutputs(std::vector<std::string>& lines, const tReport_texts& t,
                             const tDifference_inputs& in, const tDifference_outcome& out) {
  const int k = in.CovariateCount;
  lines.push_back(t.summaryTitle);
  lines.push_back(kRule);
  lines.push_back("  Task              Control        Control        Score for               z score  ");
  lines.push_back("   No.               Mean            SD             Case                  for case");
  lines.push_back(kRule);
  // Index 1 is Y1 and index 2 is Y2 in all four vectors; element 0 is not read by the report.
  lines.push_back(Format(t.taskY1, {in.Means[1], in.SDs[1], in.Scores[1], out.Z[1]}));
  lines.push_back(Format(t.taskY2, {in.Means[2], in.SDs[2], in.Scores[2], out.Z[2]}));
  lines.push_back("");
  // The label counts covariates from 1 while their data start at element 3. With two covariates
  // the rows are labelled 1 and 2 and read elements 3 and 4; with none the loop adds nothing.
  for (int i = 1; i <= k; ++i) {
    lines.push_back(Format(t.covariate, {i, in.Means[i + 2], in.SDs[i + 2], in.Scores[i + 2],
                                         out.Z[i + 2]}));
  }
  lines.push_back(kRule);
  // A line holding one blank and an empty line are different strings, so the mix here is part of
  // the exact report text and should not be evened out.
  lines.push_back(" ");
  lines.push_back(" ");
  lines.push_back("");

  // The size k + 2 limits the print to the part of the matrix in use. With 2 covariates that is
  // the leading 4 x 4 block.
  platform::StringReportLines matrixLines;
  PrintMatrix(in.Correlations, k + 2, t.correlationsTitle, matrixLines);
  AppendLines(lines, matrixLines);
  lines.push_back("");

  // The conditional vectors are numbered like the inputs, with Y1 at 1 and Y2 at 2. Their values
  // come from the engine and not from the summary table above.
  lines.push_back(Format(" Sample estimate of conditional mean for Task Y1 = %8.3f", {out.CondMeans[1]}));
  lines.push_back(Format(" Sample estimate of conditional SD for Task Y1   = %8.3f", {out.CondSDs[1]}));
  lines.push_back("");
  lines.push_back(Format(" Sample estimate of conditional mean for Task Y2 = %8.3f", {out.CondMeans[2]}));
  lines.push_back(Format(" Sample estimate of conditional SD for Task Y2   = %8.3f", {out.CondSDs[2]}));
  lines.push_back("");
  // A width of 2 is less than a number with three decimals needs, so it adds no padding: 0.5
  // prints as 0.500. The same holds for the other %2.3f fields below.
  lines.push_back(Format(
      " Sample estimate of conditional correlation (i.e., partial correlation) between Y1 and Y2  = "
      "%2.3f",
      {out.CondCorrelation}));
  lines.push_back("");
  lines.push_back(Format(t.zY1, {out.Z[1]}));
  lines.push_back(Format(t.zY2, {out.Z[2]}));
  lines.push_back("");
  // These are the engine's z scores, taken after conditioning on the covariates, while the pair
  // above comes from the plain standardization in out.Z.
  lines.push_back(Format(t.conditionedZY1, {out.CaseZ1}));
  lines.push_back(Format(t.conditionedZY2, {out.CaseZ2}));
  lines.push_back(Format(t.differenceSD, {out.DifferenceSD}));
  for (int i = 0; i < t.emptyLinesBeforeOutputs; ++i) lines.push_back("");

  lines.push_back(" OUTPUTS:");
  lines.push_back("");
  lines.push_back(
      " Bayesian hypothesis test - Probability that the absolute standardized difference for a "
      "member of the ");
  lines.push_back(
      " control population (with same values on covariate[s] as case) would be greater than that "
      "of the case :");
  const tBayes_results& r = out.Results;
  lines.push_back(Format(" Two-tailed probability = %2.5f ", {r.TwoTailedP}));
  lines.push_back(Format(" One-tailed probability = %2.5f ", {r.OneTailedP}));

  lines.push_back(" ");
  // The choice of limits changes the wording and which limits are printed; the point estimates are
  // the same fields in both branches.
  switch (in.Limits) {
    case tLimits_item::TwoSided:
      lines.push_back(
          " Effect size (Z-DCCC) for difference between case versus controls (plus 95% Credible "
          "Interval on the");
      lines.push_back(" effect size):");
      // The percent signs are doubled because this line goes through Format; the neighbouring
      // lines are added directly and keep single ones.
      lines.push_back(Format(" Effect size (Z-DCCC) = %2.3f (95%% CI on effect size = %3.3f  to  %3.3f)",
                             {r.EffectSize, r.EffectSizeLower, r.EffectSizeUpper}));
      lines.push_back("");
      lines.push_back(
          " Percentage of control population exhibiting a more extreme discrepancy in the same "
          "direction as the");
      lines.push_back(" case (plus 95% Credible Interval):");
      lines.push_back(Format(" Bayesian point estimate    = %2.3f%% (95%% CI = %3.3f%%  to  %3.3f%%)",
                             {r.Percentage, r.PercentageLower, r.PercentageUpper}));
      break;
    case tLimits_item::OneSidedLower:
    case tLimits_item::OneSidedUpper: {
      // This one flag drives the word in the headings, the format text and the limit value, so the
      // three cannot disagree. The other limit is left out of the report.
      const bool lower = in.Limits == tLimits_item::OneSidedLower;
      const char* side = lower ? "lower" : "upper";
      lines.push_back(
          " Effect size (Z-DCCC) for difference between score of case versus controls (plus 95% "
          "one-sided ");
      lines.push_back(std::string(" ") + side + " Credible Limit on the effect size):");
      lines.push_back(Format(lower ? " Effect size (Z-DCCC) = %2.3f (95%% lower Credible Limit on effect size = %3.3f)"
                                   : " Effect size (Z-DCCC) = %2.3f (95%% upper Credible Limit on effect size = %3.3f)",
                             {r.EffectSize, lower ? r.EffectSizeLower : r.EffectSizeUpper}));
      lines.push_back("");
      lines.push_back(
          " Percentage of control population exhibiting a more extreme discrepancy in the same "
          "direction as the ");
      lines.push_back(std::string(" case (plus 95% one-sided ") + side + " Credible Limit):");
      lines.push_back(Format(lower ? " Bayesian point estimate    = %2.3f%% (95%% lower Credible Limit = %3.3f%%)"
                                   : " Bayesian point estimate    = %2.3f%% (95%% upper Credible Limit = %3.3f%%)",
                             {r.Percentage, lower ? r.PercentageLower : r.PercentageUpper}));
      break;
    }
  }
  lines.push_back(" ");
  // Follows the blank line that ends both reports, so one report closes with two such lines and
  // the other with one.
  if (t.closingBlank) lines.push_back(" ");
}

}  // namespace

std::vector<std::string> BrenmoorReportLines(const std::vector<std::string>& inputLines,
                                             const tDifference_inputs& in,
                                             const tDifference_outcome& out) {
  std::vector<std::string> lines;
  AppendOptionLines(lines, kBrenmoorTexts, inputLines, in);
  // Follows the options block directly, since this report has no raw data to list.
  AppendSummaryAndOutputs(lines, kBrenmoorTexts, in, out);
  return lines;
}

std::vector<std::string> QuistrelReportLines(const std::vector<std::string>& inputLines,
                                             const tDifference_inputs& in,
                                             const tDifference_outcome& out,
                                             const tData_matrix& data, const std::string& path) {
  // The options and the summary are separate helpers so that the file name and the raw data can go
  // between them here.
  std::vector<std::string> lines;
  AppendOptionLines(lines, kQuistrelTexts, inputLines, in);
  lines.push_back(" Raw data were loaded from the following file: ");
  lines.push_back(" " + path);
  lines.push_back("");
  platform::StringReportLines dataLines;
  // SampleSize rows are requested, one for each control, and a column for each task and covariate.
  // With 20 controls and 2 covariates the listing is 20 rows by 4 columns.
  PrintDataMatrix(data, in.SampleSize, in.CovariateCount + 2, "Raw data for control cases:", dataLines);
  AppendLines(lines, dataLines);
  lines.push_back("");
  AppendSummaryAndOutputs(lines, kQuistrelTexts, in, out);
  return lines;
}
