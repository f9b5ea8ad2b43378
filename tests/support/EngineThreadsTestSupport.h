// The engines' thread count in the tests, set through SUITE_THREADS.
#pragma once

#include <cstdlib>
#include <string>
#include <thread>

// The engine runs that follow use n threads (unsetenv("SUITE_THREADS") gives
// them every hardware thread again).
inline void SetThreads(int n) { setenv("SUITE_THREADS", std::to_string(n).c_str(), 1); }

// Every hardware thread, and at least three (so that a segmented run has at
// least three segments).
inline int AllThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n < 3 ? 3 : static_cast<int>(n);
}
