// Builders and comparisons shared by the matrix tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>

#include "matrix/matrix_handling.h"
#include "tests/support/RandomMatrices.h"

// A matrix whose leading block holds the rows given; the rest holds 0.
inline tMatrix MakeMatrix(std::initializer_list<std::initializer_list<long double>> rows) {
  tMatrix A;
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (long double x : row) A(i, j++) = x;
    ++i;
  }
  return A;
}

inline tVector MakeVector(std::initializer_list<long double> values) {
  tVector v;
  int i = 1;
  for (long double x : values) v[i++] = x;
  return v;
}

// Every element distinct and recognisable, so a stray write shows.
inline tMatrix Marked(long double base = 1000) {
  tMatrix A;
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    for (int j = 1; j <= MaxMatrixOrder; ++j) A(i, j) = base + i * 100 + j;
  return A;
}

inline tVector MarkedVector(long double base = 1000) {
  tVector v;
  for (int i = 1; i <= MaxMatrixOrder; ++i) v[i] = base + i;
  return v;
}

inline tMatrix RandomMatrix(std::mt19937_64& rng, long double lo = -3, long double hi = 3) {
  std::uniform_real_distribution<double> u(static_cast<double>(lo), static_cast<double>(hi));
  tMatrix A;
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    for (int j = 1; j <= MaxMatrixOrder; ++j) A(i, j) = u(rng);
  return A;
}

// Bitwise equality of all 400 elements (the 80 value bits of each).
inline bool SameBits(const tMatrix& A, const tMatrix& B) {
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    for (int j = 1; j <= MaxMatrixOrder; ++j)
      if (std::memcmp(&A(i, j), &B(i, j), 10) != 0) return false;
  return true;
}

inline bool SameBits(const tVector& a, const tVector& b) {
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    if (std::memcmp(&a[i], &b[i], 10) != 0) return false;
  return true;
}

// Elements outside the rows x cols block equal those of `before`.
inline ::testing::AssertionResult OutsideUnchanged(const tMatrix& after, const tMatrix& before, int rows,
                                                   int cols) {
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    for (int j = 1; j <= MaxMatrixOrder; ++j)
      if ((i > rows || j > cols) && after(i, j) != before(i, j))
        return ::testing::AssertionFailure() << "element [" << i << "," << j << "] changed";
  return ::testing::AssertionSuccess();
}

// Elements outside the rows x cols block are 0.
inline ::testing::AssertionResult OutsideZero(const tMatrix& A, int rows, int cols) {
  for (int i = 1; i <= MaxMatrixOrder; ++i)
    for (int j = 1; j <= MaxMatrixOrder; ++j)
      if ((i > rows || j > cols) && A(i, j) != 0)
        return ::testing::AssertionFailure() << "element [" << i << "," << j << "] is "
                                             << static_cast<double>(A(i, j));
  return ::testing::AssertionSuccess();
}
