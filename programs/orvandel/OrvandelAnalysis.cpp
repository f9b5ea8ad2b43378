/*
 * Runs the tests on one case's two task scores and turns their results into report lines.
 * RunOrvandelAnalysis fills the outcome in stages: the classical tests per task, the frequentist
 * difference test if the criteria are combined, the Bayesian difference test, then the deficit
 * flags, the significance decision and the verdict. AppendOrvandelReport comes second and reads
 * that outcome without changing it, so it needs the same inputs and options as the run. The
 * decisions sit in three small functions without state, while CriteriaMode is a global that each
 * run overwrites.
 */
#include "programs/orvandel/OrvandelAnalysis.h"

#include "analyses/RunSettings.h"
#include "analyses/TwoTaskSummaryInputs.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

using platform::Format;

int CriteriaMode = 1;

namespace {

constexpr long double kLevelReal = AnalysisConfidenceLevel;
constexpr long double kAlpha = 0.05L;

// The sentence runs over two report lines: these constants stop at "statistically" and the line
// appended next goes on with "significant (...)", so the two must stay adjacent.
const char* const kCriterionIs =
    " Dissociations criterion: The difference between the case's standardized scores is statistically";
const char* const kCriterionIsNot =
    " Dissociations criterion: The difference between the case's standardized scores is not statistically";

// One task's classical test for a deficit, as the report shows it.
struct tDeficit_lines {
  const char* Task;         // "X" or "Y"
  const char* GapBeforeTo;  // blanks between the effect size's lower limit and "to"
  int DF;
  long double T, POne;
  // A reference into the outcome, not a copy, so the outcome must outlive this struct; it does, as
  // the struct is a temporary built for one call.
  const tCase_score_result& Full;
  long double PercentBelow, PercentLower, PercentUpper;
  bool Deficit;
};

// The lines from the test's heading to its dissociations criterion.
void AppendDeficitLines(platform::ReportLines& r, const tDeficit_lines& d) {
  // A std::string, so that + joins it to the literals around it.
  const std::string task = d.Task;
  r.Append(" PELLINOR & BRISCO'S (1998) TEST FOR A DEFICIT ON TASK " + task + ":");
  r.Append(Format(" Significance test: t = %1.3f, df = %2d, p(one-tailed) = %1.5f", {d.T, d.DF, d.POne}));
  r.Append("");
  // The gap is spliced into the format string before formatting, so it must not contain a percent
  // sign.
  r.Append(Format(" Effect size (Z-CC) for difference between case and controls (plus 95%% CI) = %2.3f  (%2.3f" +
                      std::string(d.GapBeforeTo) + "to %2.3f )",
                  {d.Full.ZCC, d.Full.ZCCLower, d.Full.ZCCUpper}));
  r.Append("");
  // Appended without Format, so the percent sign is single here and doubled in the formatted
  // lines.
  r.Append(" Estimated percentage of control population (plus 95% CI) obtaining a lower score than the ");
  r.Append(Format(" case on Task " + task + " = %1.4f%% (95%% CI = %1.4f%% to %1.4f%%)",
                  {d.PercentBelow, d.PercentLower, d.PercentUpper}));
  r.Append("");
  r.Append(d.Deficit ? " Dissociations criterion: The case meets the criterion for a deficit on Task " + task
                     : " Dissociations criterion: The case does not meet the criterion for a deficit on Task " + task);
}

}  // namespace

bool MeetsDeficitCriterion(long double t, long double pOneTailed) {
  // The sign test keeps a case above the controls from counting as a deficit however small its p:
  // t = -2.1 with p = 0.02 passes, t = 2.1 with p = 0.02 does not. A p equal to kAlpha fails too.
  return pOneTailed < kAlpha && t < 0;
}

bool DifferenceIsSignificant(int criteriaMode, long double pBayes, long double pRevised) {
  // Mode 2 needs both p values: 0.03 and 0.08 are not significant here, but are in mode 1, which
  // ignores pRevised. Any mode other than 2 is treated as Bayesian alone.
  if (criteriaMode == 2) return pBayes < kAlpha && pRevised < kAlpha;
  return pBayes < kAlpha;
}

tDissociation ApplyDissociationCriteria(bool deficitX, bool deficitY, bool significant) {
  // A significant difference is necessary but not enough: without a deficit on at least one task
  // the verdict stays None. Past this line one or both flags are set, so both give Strong and
  // exactly one gives Classical.
  if (!significant || (!deficitX && !deficitY)) return tDissociation::None;
  if (deficitX && deficitY) return tDissociation::Strong;
  return tDissociation::Classical;
}

// Expects a fresh outcome: the Kqrv fields are written only under the combined criteria and
// otherwise keep what the caller left in them.
void RunOrvandelAnalysis(const tOrvandel_inputs& in, const tOrvandel_options& opt,
                         tOrvandel_outcome& out) {
  CriteriaMode = opt.Combined ? 2 : 1;
  const long double n = in.n;

  // Classical tests, in the order the report's values are produced.
  CaseScoreTest(in.CaseX, in.MeanX, in.SDX, n, out.TX, out.PTwoX, out.POneX, out.PercentBelowX);
  CaseScoreLimits(true, in.CaseX, in.MeanX, in.SDX, n, kLevelReal, out.PercentLowerX,
                  out.PercentUpperX);
  CaseScoreTest(in.CaseY, in.MeanY, in.SDY, n, out.TY, out.PTwoY, out.POneY, out.PercentBelowY);
  CaseScoreLimits(true, in.CaseY, in.MeanY, in.SDY, n, kLevelReal, out.PercentLowerY,
                  out.PercentUpperY);
  // The report takes the effect size Z-CC and its two limits from these results; its t, p and
  // percentages come from the calls above.
  CaseScoreFullTest(true, in.CaseX, in.MeanX, in.SDX, n, kLevelReal, out.FullX);
  CaseScoreFullTest(true, in.CaseY, in.MeanY, in.SDY, n, kLevelReal, out.FullY);
  if (opt.Combined) {
    RevisedDifferenceTest(in.CaseX, in.CaseY, in.MeanX, in.SDX, in.MeanY, in.SDY, in.n,
                          in.Correlation, out.KqrvT, out.KqrvPTwo, out.KqrvPOne);
  }

  // Bayesian standardized difference test under the chosen prior.
  if (opt.Calibrated) {
    BayesDifferenceCalibrated(in.n, AnalysisIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                              in.Correlation, in.CaseX, in.CaseY, true, AnalysisConfidenceLevel, out.Bayes);
  } else {
    BayesDifferenceStandard(in.n, AnalysisIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                            in.Correlation, in.CaseX, in.CaseY, true, AnalysisConfidenceLevel, out.Bayes);
  }
  // Each z is the case's distance from the control mean in control SDs: a score of 70 against mean
  // 100 and SD 15 gives -2. The SDs must not be zero.
  out.ZX = (in.CaseX - in.MeanX) / in.SDX;
  out.ZY = (in.CaseY - in.MeanY) / in.SDY;

  // Deficits always from the one-tailed classical tests; the tail option
  // chooses only which difference p values decide.
  out.DeficitX = MeetsDeficitCriterion(out.TX, out.POneX);
  out.DeficitY = MeetsDeficitCriterion(out.TY, out.POneY);
  // The tail can change the verdict: a one-tailed p of 0.03 beside a two-tailed p of 0.06 is
  // significant only when OneTailed is set. The deficit flags above stay the same.
  const long double pB = opt.OneTailed ? out.Bayes.OneTailedP : out.Bayes.TwoTailedP;
  const long double pR = opt.OneTailed ? out.KqrvPOne : out.KqrvPTwo;
  // Without the combined criteria pR is not a computed p, which does no harm because mode 1 never
  // reads it.
  out.Significant = DifferenceIsSignificant(CriteriaMode, pB, pR);
  out.Verdict = ApplyDissociationCriteria(out.DeficitX, out.DeficitY, out.Significant);
}

void AppendOrvandelReport(platform::ReportLines& r, const tOrvandel_inputs& in, const tOrvandel_options& opt,
                          const tOrvandel_outcome& out) {
  // Taken from the options, not from CriteriaMode; if they differed from those of the run, the
  // frequentist block could show values that were never computed.
  const bool combined = opt.Combined;
  const bool one = opt.OneTailed;
  // The same degrees of freedom serve both deficit tests and the KQRV line: 20 controls give 19.
  const int df = in.n - 1;

  // Options and inputs.
  r.Append(combined
               ? " Option selected: Apply combined Bayesian / frequentist criteria for dissociations"
               : " Option selected: Apply Bayesian criteria for dissociations");
  r.Append(one ? " Option selected: Use a ONE-tailed test when testing for a difference between standardized scores"
               : " Option selected: Use a TWO-tailed test when testing for a difference between standardized scores");
  r.Append(opt.Calibrated
               ? " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties"
               : " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY (Jeffreys prior)");
  r.Append("");
  AppendTwoTaskInputLines(r, in);
  r.Append("");

  // z scores.
  r.Append(" OUTPUTS:");
  r.Append(Format(" Case's score on Task X expressed as z score = %8.3f", {out.ZX}));
  r.Append(Format(" Case's score on Task Y expressed as z score = %8.3f", {out.ZY}));
  r.Append("");
  r.Append("");

  // Deficit on each task (two blanks before "to" in Task X's effect-size
  // line, one in Task Y's), Task X's block followed by " " and two empty
  // lines, Task Y's by four empty lines.
  AppendDeficitLines(r, {"X", "  ", df, out.TX, out.POneX, out.FullX, out.PercentBelowX, out.PercentLowerX,
                         out.PercentUpperX, out.DeficitX});
  r.Append(" ");
  r.Append("");
  r.Append("");
  // The braces fill tDeficit_lines by position, so swapping two of its long double fields would
  // still compile and print values under the wrong words.
  AppendDeficitLines(r, {"Y", " ", df, out.TY, out.POneY, out.FullY, out.PercentBelowY, out.PercentLowerY,
                         out.PercentUpperY, out.DeficitY});
  for (int i = 0; i < 4; ++i) r.Append("");

  // Bayesian test on the difference.
  const tBayes_results& b = out.Bayes;
  // The same tail choice as in RunOrvandelAnalysis, so the sentence below agrees with the p that
  // was used for the verdict.
  const long double pB = one ? b.OneTailedP : b.TwoTailedP;
  r.Append(" BAYESIAN TEST (KQWE) ON THE DIFFERENCE BETWEEN THE CASE'S STANDARDIZED SCORES ON X AND Y: ");
  r.Append(" Bayesian hypothesis test - Probability that the standardized difference for a member of the control");
  r.Append(" population would be greater than that of the case:");
  r.Append(one ? Format(" One-tailed probability = %2.5f", {b.OneTailedP})
               : Format(" Two-tailed probability = %2.5f", {b.TwoTailedP}));
  r.Append("");
  r.Append(" Effect size (Z-DCC) for the difference between case and controls (plus 95% Credible Interval):");
  r.Append(Format(" Z-DCC = %2.3f (95%% CI = %2.3f to %2.3f )",
                  {b.EffectSize, b.EffectSizeLower, b.EffectSizeUpper}));
  r.Append("");
  r.Append(" Percentage of control population exhibiting a more extreme discrepancy in same direction as case:");
  r.Append(Format(" Bayesian point estimate (plus 95%% CI) = %2.3f%% (95%% CI = %2.4f%% to %2.4f%%)",
                  {b.Percentage, b.PercentageLower, b.PercentageUpper}));
  r.Append("");
  r.Append(pB < kAlpha ? kCriterionIs : kCriterionIsNot);
  r.Append(one ? "                          significant (one-tailed) on the KQWE"
               : "                          significant (two-tailed) on the KQWE");

  // Frequentist test on the difference, under the combined criteria only.
  if (combined) {
    // Each test gets its own sentence, while the verdict needs both. With Bayesian p = 0.03 and
    // frequentist p = 0.08 the report says significant above, not significant here, and ends with
    // no dissociation.
    const long double pR = one ? out.KqrvPOne : out.KqrvPTwo;
    // The seven lines appended from here to the end of the block are the whole difference in
    // length between the two kinds of report.
    r.Append("");
    r.Append("");
    r.Append(" FREQUENTIST TEST (KQRV) ON THE DIFFERENCE BETWEEN THE CASE'S STANDARDIZED SCORES ON X AND Y: ");
    r.Append(one ? Format(" KQRV t value = %2.3f, df = %3d, p (one-tailed) = %2.5f", {out.KqrvT, df, out.KqrvPOne})
                 : Format(" KQRV t value = %2.3f, df = %3d, p (two-tailed) = %2.5f", {out.KqrvT, df, out.KqrvPTwo}));
    r.Append("");
    r.Append(pR < kAlpha ? kCriterionIs : kCriterionIsNot);
    r.Append(one ? "                          significant (one-tailed) on the frequentist KQRV"
                 : "                          significant (two-tailed) on the frequentist KQRV");
  }

  // Verdict.
  for (int i = 0; i < 3; ++i) r.Append("");
  r.Append(combined
               ? " OVERALL RESULT OF APPLYING COMBINED BAYESIAN/FREQUENTIST CRITERIA FOR A DISSOCIATION:"
               : " OVERALL RESULT OF APPLYING BAYESIAN CRITERIA FOR A DISSOCIATION:");
  // Each case appends exactly one line, so the report's length does not depend on the verdict.
  // There is no default: a new enumerator needs its own case, or its verdict line would be absent.
  switch (out.Verdict) {
    case tDissociation::Strong:
      r.Append(" The case's pattern of performance fulfils the criteria for a STRONG dissociation");
      break;
    case tDissociation::Classical:
      r.Append(" The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL");
      break;
    case tDissociation::None:
      r.Append(" The case does not fulfil the criteria for either a strong or classical dissociation");
      break;
  }
}
