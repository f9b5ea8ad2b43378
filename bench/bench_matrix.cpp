// Matrix routines at the sizes the Monte Carlo engines use them, and the
// sorts on a million values.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "matrix/matrix_handling.h"
#include "tests/support/RandomMatrices.h"

namespace {

// Times the matrix routines and the two sorts on inputs drawn from generators with fixed seeds, so
// that results of separate runs can be compared. Inputs are built before the timed loop, and each
// output object is declared outside it and reused by every iteration. DoNotOptimize makes the
// compiler treat each result as used, so the measured call is not dropped.
tMatrix RandomSPD(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  return RandomPositiveDefinite(rng, n);
}

void BM_InvertMatrix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const tMatrix A = RandomSPD(n, 1);
  tMatrix B;
  for (auto _ : state) {
    InvertMatrix(A, n, B);
    benchmark::DoNotOptimize(B);
  }
}
BENCHMARK(BM_InvertMatrix)->Arg(2)->Arg(12);

// Includes copying the 12 x 12 block back, since the factorisation is in place.
void BM_CholeskyDecompose(benchmark::State& state) {
  const int n = 12;
  const tMatrix A = RandomSPD(n, 2);
  tMatrix L;
  for (auto _ : state) {
    CopyMatrix(A, n, L);
    CholeskyDecompose(n, L);
    benchmark::DoNotOptimize(L);
  }
}
BENCHMARK(BM_CholeskyDecompose);

void BM_KroneckerProduct(benchmark::State& state) {
  const tMatrix A = RandomSPD(2, 3), B = RandomSPD(6, 4);
  tMatrix K;
  int rows = 0, cols = 0;
  bool ok = false;
  for (auto _ : state) {
    // A 2 x 2 block with a 6 x 6 block gives order 2 * 6 = 12, the larger order timed for
    // InvertMatrix.
    KroneckerProduct(A, B, 2, 2, 6, 6, K, rows, cols, ok);
    benchmark::DoNotOptimize(K);
  }
}
BENCHMARK(BM_KroneckerProduct);

void BM_MultiplyMatrices(benchmark::State& state) {
  const tMatrix A = RandomSPD(2, 5), B = RandomSPD(2, 6);
  tMatrix C;
  for (auto _ : state) {
    MultiplyMatrices(A, B, 2, C);
    benchmark::DoNotOptimize(C);
  }
}
BENCHMARK(BM_MultiplyMatrices);

// The same product with the output the same object as the first input.
void BM_MultiplyMatricesInPlace(benchmark::State& state) {
  const tMatrix B = RandomSPD(2, 6);
  tMatrix C = RandomSPD(2, 5);
  for (auto _ : state) {
    MultiplyMatrices(C, B, 2, C);
    // Without this reset each product would be the input of the next; the four stores count in the
    // measured time.
    C(1, 1) = 1, C(1, 2) = 0.5L, C(2, 1) = 0.5L, C(2, 2) = 1;  // keep the values bounded
    benchmark::DoNotOptimize(C);
  }
}
BENCHMARK(BM_MultiplyMatricesInPlace);

// The overloads let the template below choose the routine by element type.
void Sort(int lo, int hi, double a[]) { QuickSortDouble(lo, hi, a); }
void Sort(int lo, int hi, long double a[]) { QuickSortExtended(lo, hi, a); }

template <typename Real>
void BM_QuickSort(benchmark::State& state) {
  const int n = 1000000;
  std::mt19937_64 rng(7);
  std::normal_distribution<double> z;
  // The sort bounds are 1 and n, so element 0 is spare and n values need n + 1 elements.
  std::vector<Real> source(n + 1), a(n + 1);
  for (int i = 1; i <= n; ++i) source[i] = static_cast<Real>(z(rng));
  for (auto _ : state) {
    state.PauseTiming();
    // The sort works in place, so without this untimed copy every iteration after the first would
    // get sorted input.
    a = source;
    state.ResumeTiming();
    Sort(1, n, a.data());
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_QuickSort<double>)->Name("BM_QuickSortDouble")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSort<long double>)->Name("BM_QuickSortExtended")->Unit(benchmark::kMillisecond);

}  // namespace
