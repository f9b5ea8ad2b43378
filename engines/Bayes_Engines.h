// Bayesian Monte Carlo engines for a single case against a control sample.
//
// Every engine is one synchronous call: it takes its inputs by value, optionally
// resets the random generator to its own fixed pair of state words, draws
// Iterations times from the posterior, and fills the caller's tBayes_results.
// The covariate engines also return the case's conditional statistics.
//
// Errors are not caught: an argument error of a distribution (EArgumentError)
// or a floating-point fault ends the run where it happens and passes to the
// caller; the record then keeps whatever the run had written before. An
// argument error leaves the engine with a text in the user's terms (a control
// sample too small for the prior, a case too far from the controls;
// Engine_Errors.h), its identifier and bound kept.
//
// One engine call at a time, for the whole program: the engines draw from
// the program-wide generator (RandomState1 and RandomState2), so two threads
// that call engines at the same time both get wrong results, and nothing
// tells them so. A single call may use every hardware thread on its own.
//
// A run leaves the sticky floating-point flags that are no fault (inexact,
// underflow, denormal operand) raised as the plain loop on one thread leaves
// them, whatever the thread count: it only adds to them. On several threads
// one of them may also come from a draw that a thread made and threw away,
// one that is not among the run's true iterations (which the plain loop
// never makes). No result depends on them.
#pragma once

#include <cstdint>

#include "matrix/matrix_handling.h"

// The eight values every engine returns, in this order.
struct tBayes_results {
  long double OneTailedP = 0;       // folded percentage / 100 (0 to 0.5)
  long double TwoTailedP = 0;       // folded percentage / 50 (0 to 1)
  long double Percentage = 0;       // point estimate of the percentage
  long double PercentageLower = 0;  // its lower limit
  long double PercentageUpper = 0;  // its upper limit
  long double EffectSize = 0;       // point estimate from the sample statistics
  long double EffectSizeLower = 0;  // sorted effect value at the lower index
  long double EffectSizeUpper = 0;  // sorted effect value at the upper index
};

// Capacity of the sample array of one run: Iterations must not exceed it.
constexpr std::int32_t MaxIterations = 1000000;

// The sample-size rule of the analyses: k covariates (0 for the difference
// engines without covariates) need at least k + 2 controls, k + 4 under the
// calibrated prior. The engines name this minimum when a sample is too small;
// the programs refuse more covariates than MaxCovariateCount before a run.
constexpr std::int32_t MinimumSampleSize(std::int32_t CovariateCount, bool Calibrated) {
  return CovariateCount + (Calibrated ? 4 : 2);
}
// The most covariates that rule allows for SampleSize controls.
constexpr std::int32_t MaxCovariateCount(std::int32_t SampleSize, bool Calibrated) {
  return SampleSize - MinimumSampleSize(0, Calibrated);
}

// Generator state words set by the covariate difference engines when Reseed is
// true (the other engines use DefaultSeed1 and DefaultSeed2 of the numerics).
constexpr std::int32_t CovariateSeed1 = 1111931815;
constexpr std::int32_t CovariateSeed2 = 2056071926;

// Standardized difference between the case's scores on tasks X and Y under
// the standard-theory prior. Needs SampleSize >= 3.
void BayesDifferenceStandard(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed,
                             long double MeanX, long double SDX, long double MeanY,
                             long double SDY, long double Correlation, long double CaseX,
                             long double CaseY, bool TwoSided, std::int32_t ConfidenceLevel,
                             tBayes_results& Results);

// The same under the calibrated prior (with an acceptance step per draw).
// Needs SampleSize >= 4: with 3 the argument error is raised before any draw
// and Results is left untouched.
void BayesDifferenceCalibrated(std::int32_t SampleSize, std::int32_t Iterations, bool Reseed,
                               long double MeanX, long double SDX, long double MeanY,
                               long double SDY, long double Correlation, long double CaseX,
                               long double CaseY, bool TwoSided, std::int32_t ConfidenceLevel,
                               tBayes_results& Results);

// Least-squares regression of TaskCount tasks (variables 1..k) on
// CovariateCount covariates (variables k+1..k+m) rebuilt from the sample's
// correlations, SDs and means. Outputs are cleared in full, then hold
// (X'X)^-1 ((m+1) x (m+1), intercept first), the coefficients B = (X'X)^-1 X'Y
// ((m+1) x k) and the residual SSCP matrix divided by N - m - 1 (k x k).
void RegressionFromSummary(tMatrix Correlations, tVector SDs, tVector Means,
                           std::int32_t TaskCount, std::int32_t CovariateCount,
                           std::int32_t SampleSize, tMatrix& bayes_betas_out,
                           tMatrix& bayes_sigma_out, tMatrix& XTX_Inv_out);

// The inversions that a covariate engine makes before its first draw, tried
// on the same inputs: X'X of RegressionFromSummary, the three of
// ConditionalMoments and, with two tasks, the residual SSCP matrix (scaled as
// the engine of the calibrated prior scales it when Calibrated). When one
// of them cannot be completed (the matrix is singular for its own scale) it
// raises platform::Exception with InversionIncompleteMessage, so that the
// request ends with a message instead of an engine going on with results
// that mean nothing. The covariate programs call it before the engine.
inline constexpr const char* InversionIncompleteMessage =
    "The computation cannot be completed: with these correlations and standard deviations the "
    "covariance matrix of the task(s) and covariate(s) cannot be inverted.";
void CheckCovariateInversions(const tMatrix& Correlations, const tVector& SDs, const tVector& Means,
                              std::int32_t TaskCount, std::int32_t CovariateCount,
                              std::int32_t SampleSize, bool Calibrated);

// Standardized difference between two tasks conditioned on m covariates
// (variables: task 1, task 2, covariates 1..m), standard-theory prior.
// CondMeans[1..2], CondSDs[1..2], CondCorrelation, CaseZ1, CaseZ2 and
// Results.EffectSize are written before the draws; CondMeans[3..20] become 0
// and CondSDs[3..20] are not written.
void BayesDifferenceCovariatesStandard(std::int32_t CovariateCount, std::int32_t SampleSize,
                                       std::int32_t Iterations, bool Reseed, bool TwoSided,
                                       std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                                       tVector CaseScores, tMatrix Correlations,
                                       tVector& CondMeans, tVector& CondSDs,
                                       long double& CondCorrelation, long double& CaseZ1,
                                       long double& CaseZ2, tBayes_results& Results);

// The same under the calibrated prior. Needs SampleSize - CovariateCount >= 4;
// with 2 or 3 the argument error is raised after the conditional outputs and
// EffectSize were written and before any draw.
void BayesDifferenceCovariatesCalibrated(std::int32_t CovariateCount, std::int32_t SampleSize,
                                         std::int32_t Iterations, bool Reseed, bool TwoSided,
                                         std::int32_t ConfidenceLevel, tVector SDs,
                                         tVector Means, tVector CaseScores,
                                         tMatrix Correlations, tVector& CondMeans,
                                         tVector& CondSDs, long double& CondCorrelation,
                                         long double& CaseZ1, long double& CaseZ2,
                                         tBayes_results& Results);

// Deficit on a task (variable 1) controlling for m covariates (variables
// 2..m+1). Percentage is the percentage of controls expected to score below
// the case and is never folded, nor are its limits; the p values come from
// the folded percentage. CondMean, CondSD and Results.EffectSize are written
// before the draws.
void BayesDeficitCovariates(std::int32_t CovariateCount, std::int32_t SampleSize,
                            std::int32_t Iterations, bool Reseed, bool TwoSided,
                            std::int32_t ConfidenceLevel, tVector SDs, tVector Means,
                            tVector CaseScores, tMatrix Correlations, long double& CondMean,
                            long double& CondSD, tBayes_results& Results);
