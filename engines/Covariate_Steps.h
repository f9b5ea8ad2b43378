// Steps of the covariate engines with a contract of their own: the most
// covariates the engines are built for, the scale matrix of the two-task
// engines (which their callers' pre-check inverts too) and the order in which
// a draw's Kronecker factor is tried on the fixed-size routes.
#pragma once

#include <cstdint>

#include "matrix/matrix_handling.h"

namespace engines_detail {

// The most covariates an analysis passes to a covariate engine (the
// programs' covariate-count rule). The fixed-size routines of the draws are
// built for 0 to this many covariates; a run with more goes on the general
// routines, with the same results.
constexpr int MaxEngineCovariates = 5;

// The largest order of a fixed-size Kronecker factor: both tasks'
// coefficients, the intercept and MaxEngineCovariates covariates each.
constexpr int MaxFixedKroneckerOrder = 2 * (MaxEngineCovariates + 1);

// The scale matrix of a two-task engine, in A: the residual SSCP matrix
// (N - m - 1) Sigma of the k tasks on m covariates (Sigma as
// RegressionFromSummary gives it), for the calibrated prior then times
// (N - m - 2) / (N - m - 1), the ratio formed in extended precision.
void ResidualScaleMatrix(int k, const tMatrix& Sigma, std::int32_t m, std::int32_t N, bool Calibrated,
                         tMatrix& A);

// The routes of the factorisation of a draw's Lambda = S kron (X'X)^-1, in
// the order they are tried: the fixed-size routine on split elements, on
// extended ones, then the general routine on the whole matrix (which shows
// the box of a failure). Each gives the general routine's bits where it
// completes; a route that cannot complete declines and the next is tried.
enum class tLambdaRoute { Split, Fixed, General };

// The split route from this order up: below it, splitting S and watching
// the flags cost more than the faster loads save (measured on Zen 3: at
// Q = 6 about even, at Q = 4 a third slower, at Q = 8 a fifth faster).
constexpr int MinSplitOrder = 8;

// The first route tried in a run with p regressors (the intercept and
// p - 1 covariates), Lambda of order 2 p.
constexpr tLambdaRoute FirstLambdaRoute(int p) {
  if (p < 1 || 2 * p > MaxFixedKroneckerOrder) return tLambdaRoute::General;
  return 2 * p >= MinSplitOrder ? tLambdaRoute::Split : tLambdaRoute::Fixed;
}

}  // namespace engines_detail
