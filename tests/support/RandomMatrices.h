// Seeded random matrices for the tests and the benchmarks.
#pragma once

#include <random>

#include "matrix/matrix_handling.h"

// A well-conditioned symmetric positive definite n x n block, M M' + n I for
// an n x n matrix M of the next n * n uniform numbers in [-1, 1) of rng (row
// by row); 0 elsewhere.
inline tMatrix RandomPositiveDefinite(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> u(-1, 1);
  long double M[MaxMatrixOrder][MaxMatrixOrder];
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) M[i][k] = u(rng);
  tMatrix A;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      long double s = i == j ? n : 0;
      for (int k = 0; k < n; ++k) s += M[i][k] * M[j][k];
      A.e[i][j] = s;
    }
  return A;
}
