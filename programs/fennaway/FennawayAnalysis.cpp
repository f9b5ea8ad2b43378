#include "programs/fennaway/FennawayAnalysis.h"

#include "analyses/TwoTaskInputs.h"
#include "platform/Formatting.h"

using platform::Format;

int DifferenceMode = 2;

namespace {
constexpr int kEngineIterations = 1000000;
constexpr int kEngineLevel = 95;
}  // namespace

void RunFennawayAnalysis(const tFennaway_inputs& in, const tFennaway_options& opt,
                         tFennaway_outcome& out) {
  const bool twoSided = opt.Limits == tLimits_item::TwoSided;
  DifferenceMode = opt.Unstandardized ? 1 : 2;
  if (opt.Calibrated) {
    BayesDifferenceCalibrated(in.n, kEngineIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                              in.Correlation, in.CaseX, in.CaseY, twoSided, kEngineLevel, out.Bayes);
  } else {
    BayesDifferenceStandard(in.n, kEngineIterations, true, in.MeanX, in.SDX, in.MeanY, in.SDY,
                            in.Correlation, in.CaseX, in.CaseY, twoSided, kEngineLevel, out.Bayes);
  }
  out.ZX = (in.CaseX - in.MeanX) / in.SDX;
  out.ZY = (in.CaseY - in.MeanY) / in.SDY;
}

std::vector<std::string> FennawayReportLines(const tFennaway_inputs& in,
                                             const tFennaway_options& opt,
                                             const tFennaway_outcome& out) {
  std::vector<std::string> r;
  r.reserve(34);
  const bool unstandardized = opt.Unstandardized;
  const tBayes_results& b = out.Bayes;

  r.push_back(unstandardized
                  ? " Option selected: Analysis is to be performed on the patient's UNSTANDARDIZED difference"
                  : " Option selected: Analysis is to be performed on the patient's STANDARDIZED difference");
  r.push_back(opt.Calibrated
                  ? " Option selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties"
                  : " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY");
  r.push_back("");
  switch (opt.Limits) {
    case tLimits_item::TwoSided: r.push_back(" Option selected: 95% two-sided limit requested"); break;
    case tLimits_item::OneSidedLower: r.push_back(" Option selected: 95% one-sided lower limit requested"); break;
    case tLimits_item::OneSidedUpper: r.push_back(" Option selected: 95% one-sided upper limit requested"); break;
  }
  r.push_back("");
  AppendTwoTaskInputLines(r, in);
  r.push_back("");
  r.push_back("");
  r.push_back(" OUTPUTS:");
  r.push_back(Format(" Individual's score on Test X expressed as a z score = %8.3f", {out.ZX}));
  r.push_back(Format(" Individual's score on Test Y expressed as a z score = %8.3f", {out.ZY}));
  r.push_back("");
  r.push_back(unstandardized
                  ? " Bayesian hypothesis test - Probability that the unstandardized difference for a member of the control"
                  : " Bayesian hypothesis test - Probability that the standardized difference for a member of the control");
  r.push_back(" population would be greater than that of the case:");
  r.push_back(Format(" Two-tailed probability = %2.5f ", {b.TwoTailedP}));
  r.push_back(Format(" One-tailed probability = %2.5f ", {b.OneTailedP}));
  r.push_back("");

  switch (opt.Limits) {
    case tLimits_item::TwoSided:
      r.push_back(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95% Credible");
      r.push_back(" Interval):");
      r.push_back(Format(" Z-DCC = %1.3f (95%% Credible Interval = %2.3f to %2.3f)",
                         {b.EffectSize, b.EffectSizeLower, b.EffectSizeUpper}));
      break;
    case tLimits_item::OneSidedLower:
      r.push_back(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%");
      r.push_back(" one-sided lower Credible Limit):");
      r.push_back(Format(" Z-DCC = %1.3f (95%% one-sided lower credible limit = %2.3f)",
                         {b.EffectSize, b.EffectSizeLower}));
      break;
    case tLimits_item::OneSidedUpper:
      r.push_back(" Effect size (Z-DCC) for the difference (Task X minus Task Y) between case and controls (plus 95%");
      r.push_back(" one-sided upper Credible Limit):");
      r.push_back(Format(" Z-DCC = %1.3f (95%% one-sided upper credible limit = %2.3f)",
                         {b.EffectSize, b.EffectSizeUpper}));
      break;
  }
  r.push_back("");
  r.push_back(" Percentage of control population exhibiting a discrepancy more extreme than the case and in the");
  r.push_back(" same direction:");
  switch (opt.Limits) {
    case tLimits_item::TwoSided:
      r.push_back(Format(" Bayesian point estimate    = %2.3f%%", {b.Percentage}));
      r.push_back(Format(" Bayesian 95%% lower limit   = %3.3f%%", {b.PercentageLower}));
      r.push_back(Format(" Bayesian 95%% upper limit   = %3.3f%%", {b.PercentageUpper}));
      break;
    case tLimits_item::OneSidedLower:
      r.push_back(Format(" Bayesian point estimate    = %2.4f%%", {b.Percentage}));
      r.push_back(Format(" Bayesian 95%% lower limit (one-sided)  = %3.4f%%", {b.PercentageLower}));
      break;
    case tLimits_item::OneSidedUpper:
      r.push_back(Format(" Bayesian point estimate    = %2.4f%%", {b.Percentage}));
      r.push_back(Format(" Bayesian 95%% upper limit (one-sided)  = %3.4f%%", {b.PercentageUpper}));
      break;
  }
  return r;
}
