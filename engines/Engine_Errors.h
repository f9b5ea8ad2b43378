// The argument errors of an engine run, told in the user's terms.
//
// Inside an engine a distribution check can fail for two reasons only: the
// degrees of freedom of a chi-square, which follow from the control sample
// size (and the number of covariates), are not positive, or the normal
// distribution function meets a z score of the case beyond the range it
// accepts. The engine knows which, so it raises the error again with a text
// that names the value and its limit; the identifier and the bound stay.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engines/Bayes_Engines.h"
#include "numerics/distrib.h"
#include "platform/Formatting.h"

namespace engines_detail {

inline const char* const CaseTooFarMessage =
    "The case lies too far from the controls for the computation: a z score of the case beyond "
    "65536 in size arose, the largest the normal distribution function accepts. Check the case's "
    "scores and the control sample's means and SDs.";

// The text for an engine that needs at least Minimum controls.
inline std::string SampleTooSmallMessage(std::int32_t SampleSize, std::int32_t Minimum,
                                         std::int32_t CovariateCount, bool Calibrated) {
  if (CovariateCount > 0) {
    return platform::Format("With %d covariate%s %s needs a control sample of at least %d; the sample size is %d.",
                            {CovariateCount, CovariateCount == 1 ? "" : "s",
                             Calibrated ? "the calibrated prior" : "the analysis", Minimum, SampleSize});
  }
  return platform::Format("%s needs a control sample of at least %d; the sample size is %d.",
                          {Calibrated ? "The calibrated prior" : "The analysis", Minimum, SampleSize});
}

// True when the normal distribution function would refuse z (z^2/2 above
// MaxBound, |z| above about 65536); the square is formed only where it
// cannot overflow.
inline bool BeyondNormalRange(long double z) {
  const long double a = std::fabs(z);
  return a > 65536 && (a > 1e100L || a * a / 2 > MaxBound);
}

// Runs the engine body; an argument error leaves it with the text above.
// Beyond +-MaxBound the normal distribution function answers 0 or 1 without
// a check, so a case yet farther away than the one refused runs to its end
// with credible limits of the effect size beyond 65536: it is refused in
// the same words (identifier 1361), the record keeping what the run wrote.
template <class Run>
void RunExplained(std::int32_t SampleSize, std::int32_t CovariateCount, bool Calibrated,
                  const tBayes_results& Results, Run run) {
  try {
    run();
  } catch (const EArgumentError& e) {
    if (e.Identifier() == ArgBeyondMaxBound) throw EArgumentError(CaseTooFarMessage, e.Identifier(), e.Bound());
    const std::int32_t minimum = MinimumSampleSize(CovariateCount, Calibrated);
    if (SampleSize < minimum)
      throw EArgumentError(SampleTooSmallMessage(SampleSize, minimum, CovariateCount, Calibrated),
                           e.Identifier(), e.Bound());
    throw;
  }
  if (BeyondNormalRange(Results.EffectSizeLower) || BeyondNormalRange(Results.EffectSizeUpper))
    throw EArgumentError(CaseTooFarMessage, ArgBeyondMaxBound);
}

}  // namespace engines_detail
