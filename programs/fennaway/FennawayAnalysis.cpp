/*
 * Computes the Bayesian test on a case's difference between two tasks and words its report.
 * RunFennawayAnalysis picks the engine by the prior, lets it fill the Bayes results and adds the
 * case's two z scores. AppendFennawayReport then turns inputs, options and outcome into lines
 * without computing anything further. Both must be given the same options, because the report
 * chooses which limits to print from them and the outcome does not record which kind was computed.
 */
#include "programs/fennaway/FennawayAnalysis.h"

#include "analyses/RunSettings.h"
#include "analyses/TwoTaskSummaryInputs.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

using platform::Format;

// The starting value 2 agrees with the default options, which select the standardized test. The
// report below takes its wording from opt.Unstandardized and not from this variable.
int DifferenceMode = 2;

void RunFennawayAnalysis(const tFennaway_inputs& in, const tFennaway_options& opt,
                         tFennaway_outcome& out) {
  // The engines are told two-sided or one-sided and nothing more. Lower and upper requests
  // therefore make the same call, and the report picks the matching limit: for OneSidedLower it
  // prints EffectSizeLower and PercentageLower.
  const bool twoSided = opt.Limits == tLimits_item::TwoSided;
  DifferenceMode = opt.Unstandardized ? 1 : 2;
  // Both branches pass the same arguments in the same order, so a change to one call normally
  // belongs in the other too.
  if (opt.Calibrated) {
    BayesDifferenceCalibrated(in.n, AnalysisIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                              in.Correlation, in.CaseX, in.CaseY, twoSided, AnalysisConfidenceLevel, out.Bayes);
  } else {
    BayesDifferenceStandard(in.n, AnalysisIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                            in.Correlation, in.CaseX, in.CaseY, twoSided, AnalysisConfidenceLevel, out.Bayes);
  }
  // The distance from the control mean in control SDs: a score of 35 against a mean of 50 and an
  // SD of 10 gives -1.5. Both SDs must be nonzero, as they are divisors.
  out.ZX = (in.CaseX - in.MeanX) / in.SDX;
  out.ZY = (in.CaseY - in.MeanY) / in.SDY;
}

void AppendFennawayReport(platform::ReportLines& r, const tFennaway_inputs& in, const tFennaway_options& opt,
                          const tFennaway_outcome& out) {
  const bool unstandardized = opt.Unstandardized;
  const tBayes_results& b = out.Bayes;

  r.Append(unstandardized
               ? " Option selected: Analysis is to be performed on the patient's UNSTANDARDIZED difference"
               : " Option selected: Analysis is to be performed on the patient's STANDARDIZED difference");
  r.Append(opt.Calibrated
               ? " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties"
               : " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY");
  r.Append("");
  // There is no default case: a new limits item would need its own branch in all three switches,
  // or its lines would be missing from the report.
  switch (opt.Limits) {
    case tLimits_item::TwoSided: r.Append(" Option selected: 95% two-sided limit requested"); break;
    case tLimits_item::OneSidedLower: r.Append(" Option selected: 95% one-sided lower limit requested"); break;
    case tLimits_item::OneSidedUpper: r.Append(" Option selected: 95% one-sided upper limit requested"); break;
  }
  r.Append("");
  AppendTwoTaskInputLines(r, in);
  r.Append("");
  r.Append("");
  r.Append(" OUTPUTS:");
  // The width of 8 lines up the two scores: -1.5 is printed as -1.500 after two extra blanks.
  r.Append(Format(" Individual's score on Test X expressed as a z score = %8.3f", {out.ZX}));
  r.Append(Format(" Individual's score on Test Y expressed as a z score = %8.3f", {out.ZY}));
  r.Append("");
  r.Append(unstandardized
               ? " Bayesian hypothesis test - Probability that the unstandardized difference for a member of the control"
               : " Bayesian hypothesis test - Probability that the standardized difference for a member of the control");
  r.Append(" population would be greater than that of the case:");
  // Five decimals as a proportion, not a percentage: 0.0312 appears as 0.03120.
  r.Append(Format(" Two-tailed probability = %2.5f ", {b.TwoTailedP}));
  r.Append(Format(" One-tailed probability = %2.5f ", {b.OneTailedP}));
  r.Append("");

  // Each branch appends three lines; the wording and the limits shown are what differ.
  switch (opt.Limits) {
    case tLimits_item::TwoSided:
      r.Append(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95% Credible");
      r.Append(" Interval):");
      // Text that goes through Format doubles a literal percent sign, while text appended
      // directly, as in the two lines above, has a single one.
      r.Append(Format(" Z-DCC = %1.3f (95%% Credible Interval = %2.3f to %2.3f)",
                      {b.EffectSize, b.EffectSizeLower, b.EffectSizeUpper}));
      break;
    case tLimits_item::OneSidedLower:
      r.Append(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%");
      r.Append(" one-sided lower Credible Limit):");
      r.Append(Format(" Z-DCC = %1.3f (95%% one-sided lower credible limit = %2.3f)",
                      {b.EffectSize, b.EffectSizeLower}));
      break;
    case tLimits_item::OneSidedUpper:
      r.Append(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%");
      r.Append(" one-sided upper Credible Limit):");
      r.Append(Format(" Z-DCC = %1.3f (95%% one-sided upper credible limit = %2.3f)",
                      {b.EffectSize, b.EffectSizeUpper}));
      break;
  }
  r.Append("");
  r.Append(" Percentage of control population exhibiting a discrepancy more extreme than the case and in the");
  r.Append(" same direction:");
  // The two-sided branch appends three lines and the one-sided branches two, which is why the
  // whole report is one line shorter with a one-sided limit.
  switch (opt.Limits) {
    case tLimits_item::TwoSided:
      // The engine's value is printed without scaling, so it is already a percentage. Two-sided
      // results show three decimals and one-sided ones four: 3.5 appears as 3.500% or as 3.5000%.
      r.Append(Format(" Bayesian point estimate    = %2.3f%%", {b.Percentage}));
      r.Append(Format(" Bayesian 95%% lower limit   = %3.3f%%", {b.PercentageLower}));
      r.Append(Format(" Bayesian 95%% upper limit   = %3.3f%%", {b.PercentageUpper}));
      break;
    case tLimits_item::OneSidedLower:
      r.Append(Format(" Bayesian point estimate    = %2.4f%%", {b.Percentage}));
      r.Append(Format(" Bayesian 95%% lower limit (one-sided)  = %3.4f%%", {b.PercentageLower}));
      break;
    case tLimits_item::OneSidedUpper:
      r.Append(Format(" Bayesian point estimate    = %2.4f%%", {b.Percentage}));
      r.Append(Format(" Bayesian 95%% upper limit (one-sided)  = %3.4f%%", {b.PercentageUpper}));
      break;
  }
}
