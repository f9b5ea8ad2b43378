// The two quicksorts: small ranges with sentinels around them, a million
// random values against std::sort, and bounded recursion on the orders that
// unbalance the partitions most.
#include <pthread.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/matrix/matrix_test_support.h"

namespace {

void Sort(int lo, int hi, double a[]) { QuickSortDouble(lo, hi, a); }
void Sort(int lo, int hi, long double a[]) { QuickSortExtended(lo, hi, a); }

struct SortCase {
  std::string name;
  std::vector<double> values;  // stored as a[1..size]
  int lo, hi;                  // the range given to the sort
};

const std::vector<SortCase>& SortCases() {
  static const std::vector<SortCase> cases = {
      {"Single", {3, 1, 2}, 2, 2},
      {"Empty", {3, 1, 2}, 3, 2},
      {"TwoDescending", {2, 1}, 1, 2},
      {"TwoEqual", {1, 1}, 1, 2},
      {"LastIsSmallest", {5, 4, 9, 7, 1}, 1, 5},
      {"LastIsSmallestInsideSentinels", {-100, 5, 4, 9, 7, 1, -200}, 2, 6},
      {"AscendingTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 10},
      {"DescendingTen", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 10},
      {"AllEqual", std::vector<double>(17, 2.5), 1, 17},
      {"Duplicates", {3, 1, 3, 2, 1, 3, 2, -1, 0, 3, 1}, 1, 11},
      {"SubRange", {9, 8, 7, 6, 5, 4, 3, 2, 1}, 3, 7},
  };
  return cases;
}

template <typename Real>
class QuickSort : public ::testing::Test {};
using Reals = ::testing::Types<double, long double>;
TYPED_TEST_SUITE(QuickSort, Reals);

TYPED_TEST(QuickSort, SortsTheRangeAndTouchesNothingElse) {
  for (const SortCase& c : SortCases()) {
    SCOPED_TRACE(c.name);
    // Element 0 and the one past the end are sentinels that must survive.
    std::vector<TypeParam> a(c.values.size() + 2, TypeParam(777));
    for (size_t i = 0; i < c.values.size(); ++i) a[i + 1] = c.values[i];
    std::vector<TypeParam> want = a;
    if (c.hi > c.lo) std::sort(want.begin() + c.lo, want.begin() + c.hi + 1);
    Sort(c.lo, c.hi, a.data());
    EXPECT_EQ(a, want);
  }
}

TYPED_TEST(QuickSort, MillionRandomValuesAsStdSort) {
  const int n = 1000000;
  std::mt19937_64 rng(42);
  std::normal_distribution<double> z;
  std::vector<TypeParam> a(n + 1);
  for (int i = 1; i <= n; ++i) a[i] = static_cast<TypeParam>(z(rng)) / 3;
  a[0] = 1e9;  // element 0 is outside the range
  std::vector<TypeParam> want = a;
  std::sort(want.begin() + 1, want.end());
  Sort(1, n, a.data());
  EXPECT_EQ(a, want);
}

// Sorts a[1..size-1] on a thread whose stack holds a few thousand small
// frames at most, so a recursion as deep as the range is long crashes.
template <typename Real>
void SortOnSmallStack(std::vector<Real>& a) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  const int rc = pthread_create(
      &thread, &attr,
      [](void* p) -> void* {
        auto* v = static_cast<std::vector<Real>*>(p);
        Sort(1, static_cast<int>(v->size()) - 1, v->data());
        return nullptr;
      },
      &a);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(rc, 0);
  pthread_join(thread, nullptr);
}

TYPED_TEST(QuickSort, RecursionStaysShallowOnUnbalancedOrders) {
  // Ascending and descending input split off one element per step (quadratic
  // time, so these ranges are moderate); equal values halve the range.
  const int n = 20000;
  std::vector<TypeParam> up(n + 1), down(n + 1);
  for (int i = 1; i <= n; ++i) {
    up[i] = i;
    down[i] = n - i;
  }
  const std::vector<TypeParam> sortedUp = up;
  std::vector<TypeParam> sortedDown = down;
  std::sort(sortedDown.begin() + 1, sortedDown.end());
  SortOnSmallStack(up);
  SortOnSmallStack(down);
  EXPECT_EQ(up, sortedUp);
  EXPECT_EQ(down, sortedDown);

  std::vector<TypeParam> equal(1000001, TypeParam(0.25));
  SortOnSmallStack(equal);
  EXPECT_TRUE(std::all_of(equal.begin(), equal.end(), [](TypeParam x) { return x == TypeParam(0.25); }));
}

}  // namespace
