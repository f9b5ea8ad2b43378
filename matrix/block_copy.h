// Bit-exact moves of extended reals for the matrix routines.
//
// Copying an extended real through the FPU (load, then store of 80 bits) is
// many times slower than moving its 16 bytes of storage, and gives the same
// value, so the routines move elements that they only copy with these.
#pragma once

#include <cstring>

namespace matrix_detail {

inline void Move(long double& to, const long double& from) { std::memcpy(&to, &from, sizeof to); }

// Moves count consecutive elements.
inline void MoveRun(long double* to, const long double* from, int count) {
  if (count > 0) std::memcpy(to, from, sizeof(long double) * static_cast<unsigned>(count));
}

// Sets count consecutive elements to +0 (all bits clear). The runs are short
// (parts of a row), where an element at a time beats a call of memset.
inline void ClearRun(long double* to, int count) {
  static constexpr unsigned char zero[sizeof(long double)] = {};
  for (int k = 0; k < count; ++k) std::memcpy(to + k, zero, sizeof zero);
}

// Exchanges count consecutive elements of two non-overlapping runs.
inline void SwapRuns(long double* a, long double* b, int count) {
  for (int k = 0; k < count; ++k) {
    unsigned char t[sizeof(long double)];
    std::memcpy(t, a + k, sizeof t);
    std::memcpy(a + k, b + k, sizeof t);
    std::memcpy(b + k, t, sizeof t);
  }
}

}  // namespace matrix_detail
