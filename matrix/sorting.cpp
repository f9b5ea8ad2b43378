// In-place quicksorts of sample arrays.
//
// The last element of a range is the pivot; both scans stop at elements equal
// to it, so runs of equal values are split near their middle. The smaller
// part is sorted by recursion and the larger one by the loop, which keeps the
// recursion depth below log2 of the range length whatever the input order
// (the parts are disjoint, so the order in which they are sorted does not
// change the result).
#include <utility>

#include "matrix/block_copy.h"
#include "matrix/matrix_handling.h"

namespace {

inline void Exchange(double& a, double& b) { std::swap(a, b); }
// Extended reals are exchanged as bytes: the same values, without a trip
// through the FPU.
inline void Exchange(long double& a, long double& b) { matrix_detail::SwapRuns(&a, &b, 1); }

template <typename Real>
void QuickSort(int lo, int hi, Real a[]) {
  while (hi > lo) {
    const Real pivot = a[hi];
    int i = lo - 1;
    int j = hi;
    do {
      do ++i;
      while (a[i] < pivot);  // stops at hi at the latest
      do --j;
      while (pivot < a[j] && j > lo);  // stops at lo at the latest
      if (j > i) Exchange(a[i], a[j]);
    } while (j > i);
    Exchange(a[i], a[hi]);
    if (i - lo < hi - i) {
      QuickSort(lo, i - 1, a);
      lo = i + 1;
    } else {
      QuickSort(i + 1, hi, a);
      hi = i - 1;
    }
  }
}

}  // namespace

void QuickSortExtended(int lo, int hi, long double a[]) { QuickSort(lo, hi, a); }

void QuickSortDouble(int lo, int hi, double a[]) { QuickSort(lo, hi, a); }
