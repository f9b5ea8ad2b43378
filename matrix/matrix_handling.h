// Fixed-size matrix algebra in extended precision.
//
// Matrices and vectors are numbered from 1. Routines work on a leading block
// of a given order, take their inputs by value (an output may be the same
// object as an input) and write their outputs into the caller's object.
#pragma once

constexpr int MaxMatrixOrder = 20;

// 20 x 20 extended reals, rows and columns 1..20, stored row by row.
struct tMatrix {
  long double e[MaxMatrixOrder][MaxMatrixOrder]{};
  long double& operator()(int i, int j) { return e[i - 1][j - 1]; }
  const long double& operator()(int i, int j) const { return e[i - 1][j - 1]; }
};

// 20 extended reals, 1..20.
struct tVector {
  long double e[MaxMatrixOrder]{};
  long double& operator[](int i) { return e[i - 1]; }
  const long double& operator[](int i) const { return e[i - 1]; }
};

// 20 Booleans, 1..20: True selects that row and column.
struct tSelection_mask {
  bool e[MaxMatrixOrder]{};
  bool& operator[](int i) { return e[i - 1]; }
  const bool& operator[](int i) const { return e[i - 1]; }
};
