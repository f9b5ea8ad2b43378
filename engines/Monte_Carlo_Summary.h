// The part every engine run shares: the sample array, the limit indices and
// the summary that turns the running sum of Phi values and the sorted effect
// values into the result record.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engines/Bayes_Engines.h"
#include "matrix/matrix_handling.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

// How a mean Phi above one half is reported.
enum class tFoldRule {
  // Percentage folded; limits 100 - 100 Phi(other sorted value).
  DifferenceComplementOfPercent,
  // Percentage folded; limits 100 (1 - Phi(other sorted value)).
  DifferencePercentOfComplement,
  // Percentage and limits never folded; only the p values use the fold.
  Deficit,
};

// The effect values of one run, used at indices 1..Iterations. The block has
// the capacity of MaxIterations values (more when a caller asks for more
// iterations, so the array can never be overrun) and is taken for the call
// and given back with it.
template <class Element>
class tSample_array {
public:
  explicit tSample_array(std::int32_t iterations)
      : data_(std::make_unique_for_overwrite<Element[]>(
            static_cast<std::size_t>(iterations > MaxIterations ? iterations : MaxIterations) + 1)) {}
  Element& operator[](std::int32_t i) { return data_[static_cast<std::size_t>(i)]; }
  Element* Base() { return data_.get(); }  // element i at Base()[i]

private:
  std::unique_ptr<Element[]> data_;
};

// Indices of the limits among the I sorted values at level c: two-sided
// Round(((100 - c)/2/100) I) and Round(((c + (100 - c)/2)/100) I) + 1,
// one-sided Round(((100 - c)/100) I) and Round((c/100) I) + 1, rounding halves
// to even. Indices that would fall outside 1..I (a level or a count outside
// what the callers pass) are kept at the nearest end of the sorted values.
inline void LimitIndices(std::int32_t Iterations, std::int32_t ConfidenceLevel, bool TwoSided,
                         std::int32_t& lo, std::int32_t& hi) {
  const long double I = Iterations;
  const long double c = ConfidenceLevel;
  const long double tail = static_cast<long double>(100 - ConfidenceLevel);
  long long l, h;
  if (TwoSided) {
    l = std::llrint(tail / 2 / 100 * I);
    h = std::llrint((c + tail / 2) / 100 * I) + 1;
  } else {
    l = std::llrint(tail / 100 * I);
    h = std::llrint(c / 100 * I) + 1;
  }
  const long long top = Iterations < 1 ? 1 : Iterations;
  lo = static_cast<std::int32_t>(l < 1 ? 1 : (l > top ? top : l));
  hi = static_cast<std::int32_t>(h < 1 ? 1 : (h > top ? top : h));
}

inline void SortSamples(std::int32_t Iterations, double a[]) { QuickSortDouble(1, Iterations, a); }
inline void SortSamples(std::int32_t Iterations, long double a[]) { QuickSortExtended(1, Iterations, a); }

// The summary of a run: probabilities and percentage from the running sum,
// then the sort and the limits. Writes every field of Results but EffectSize.
template <class Element>
void SummariseRun(tSample_array<Element>& zlist, std::int32_t Iterations, long double Sum,
                  bool TwoSided, std::int32_t ConfidenceLevel, tFoldRule Rule,
                  const tNormal_distribution& Normal, tBayes_results& Results) {
  long double P = Sum / static_cast<long double>(Iterations) * 100;
  platform::CheckFloatingPointFaults();  // no iterations: 0/0
  const long double Unfolded = P;
  bool Folded = false;
  if (P > 50) {
    P = 100 - P;
    Folded = true;
  }
  Results.Percentage = Rule == tFoldRule::Deficit ? Unfolded : P;
  Results.OneTailedP = P / 100;
  Results.TwoTailedP = P / 50;

  std::int32_t lo, hi;
  LimitIndices(Iterations, ConfidenceLevel, TwoSided, lo, hi);
  if (Iterations >= 1) SortSamples(Iterations, zlist.Base());
  const long double Low = zlist[lo];
  const long double High = zlist[hi];
  Results.EffectSizeLower = Low;
  Results.EffectSizeUpper = High;
  const long double PhiLow = Normal.Cdf(Low);
  const long double PhiHigh = Normal.Cdf(High);
  Results.PercentageLower = 100 * PhiLow;
  Results.PercentageUpper = 100 * PhiHigh;
  if (Folded) {
    if (Rule == tFoldRule::DifferenceComplementOfPercent) {
      const long double NewLower = 100 - Results.PercentageUpper;
      Results.PercentageUpper = 100 - Results.PercentageLower;
      Results.PercentageLower = NewLower;
    } else if (Rule == tFoldRule::DifferencePercentOfComplement) {
      Results.PercentageLower = 100 * (1 - PhiHigh);
      Results.PercentageUpper = 100 * (1 - PhiLow);
    }
  }
  platform::CheckFloatingPointFaults();
}
