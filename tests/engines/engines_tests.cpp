// The engines' frame, summary, regression and failure paths, with small
// iteration counts. The statistical checks at the full count live in
// engines_statistical_tests.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Covariate_Steps.h"
#include "engines/Monte_Carlo_Summary.h"
#include "matrix/matrix_handling.h"
#include "numerics/distrib.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "request/CovariateCountLimits.h"

namespace {

// Outputs are filled with this value before a call, so a field that still equals it was left
// alone. The number is an exact binary fraction, so it compares equal after any copy between
// double and extended. It is no possible p value or percentage, as those are not negative.
constexpr long double kSentinel = -777.25L;

// Passing the result of a failed run and a fresh SentinelRecord() to ExpectIdentical shows that
// the engine threw before it wrote any of the eight fields.
tBayes_results SentinelRecord() {
  tBayes_results r;
  r.OneTailedP = r.TwoTailedP = r.Percentage = r.PercentageLower = r.PercentageUpper =
      r.EffectSize = r.EffectSizeLower = r.EffectSizeUpper = kSentinel;
  return r;
}

// Bit for bit (the padding of long double is ignored).
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
// Comparing bits is stricter than ==, since +0 and -0 count as different and a NaN matches its own
// pattern. The checks are EXPECT, so one run reports each field that differs. A field added to
// tBayes_results needs a line here and in SentinelRecord.
void ExpectIdentical(const tBayes_results& a, const tBayes_results& b) {
  EXPECT_TRUE(SameBits(a.OneTailedP, b.OneTailedP));
  EXPECT_TRUE(SameBits(a.TwoTailedP, b.TwoTailedP));
  EXPECT_TRUE(SameBits(a.Percentage, b.Percentage));
  EXPECT_TRUE(SameBits(a.PercentageLower, b.PercentageLower));
  EXPECT_TRUE(SameBits(a.PercentageUpper, b.PercentageUpper));
  EXPECT_TRUE(SameBits(a.EffectSize, b.EffectSize));
  EXPECT_TRUE(SameBits(a.EffectSizeLower, b.EffectSizeLower));
  EXPECT_TRUE(SameBits(a.EffectSizeUpper, b.EffectSizeUpper));
}

// Expected percentages come from the library's own distribution function in extended precision.
// That is why the tests can demand equality with EXPECT_EQ, provided they also multiply and
// subtract in the same order as the code under test.
long double Phi(long double z) { return tNormal_distribution(0, 1).Cdf(z); }

// Base fixture of the engine tests. It isolates them from floating-point faults left by an earlier
// test and makes an unexpected message box a failure, also in tests that expect an exception. A
// derived fixture that overrides SetUp or TearDown has to call these versions.
class EnginesTest : public ::testing::Test {
protected:
  // Several tests expect EInvalidOp or EZeroDivide, so a fault still pending from a previous test
  // must not be taken for one of this test's own.
  void SetUp() override { platform::ClearFloatingPointFaults(); }
  void TearDown() override { EXPECT_TRUE(messages.shown.empty()); }
  platform::ScriptedMessages messages;  // a Cholesky box would be recorded here
};

// ---------------------------------------------------------------------------
// Limit indices: halves round to even, the upper index counts from the top.

struct IndexCase {
  // The level is a percentage. The two expected indices are 1-based positions in the sorted
  // samples.
  std::int32_t iterations, level;
  bool twoSided;
  std::int32_t lo, hi;
};

class LimitIndexTest : public ::testing::TestWithParam<IndexCase> {};

// The lower index is the rounded tail count and the upper one is the rounded upper count plus 1.
// For 1000000 iterations at 95 two-sided the tail is 2.5%, which gives 25000 and 975000 + 1 =
// 975001.
TEST_P(LimitIndexTest, RoundsHalvesToEven) {
  const IndexCase& c = GetParam();
  // Zero is no valid index, so an output that LimitIndices failed to set would fail the
  // comparison.
  std::int32_t lo = 0, hi = 0;
  LimitIndices(c.iterations, c.level, c.twoSided, lo, hi);
  EXPECT_EQ(lo, c.lo);
  EXPECT_EQ(hi, c.hi);
}

// The row with 5 iterations tells two formulas apart. The upper index is 2 + 1 = 3, whereas
// mirroring the lower one would give 5 - 2 + 1 = 4. In the last row 0.025 rounds to 0 and is
// raised to 1, while 0.975 rounds to 1, becomes 2 and is lowered to 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, LimitIndexTest,
    ::testing::Values(IndexCase{1000000, 95, true, 25000, 975001},
                      IndexCase{1000000, 95, false, 50000, 950001},
                      IndexCase{6, 50, true, 2, 5},    // 1.5 -> 2, 4.5 -> 4
                      IndexCase{10, 50, true, 2, 9},   // 2.5 -> 2, 7.5 -> 8
                      IndexCase{5, 50, false, 2, 3},   // 2.5 -> 2 for both
                      IndexCase{3, 50, false, 2, 3},   // 1.5 -> 2 for both
                      IndexCase{1, 95, true, 1, 1}));  // kept inside 1..I

// ---------------------------------------------------------------------------
// The summary on a crafted sample array.

struct SummaryCase {
  const char* name;
  tFoldRule rule;
  // The sum is given by hand and has no connection with the ten sample values, so the percentage
  // and the limits are checked independently of each other.
  long double sum;  // over 10 values
  // True when the percentage exceeds 50. It is also true for the deficit row, where the p values
  // fold but the percentage and its limits do not.
  bool folded;
};

class SummaryTest : public EnginesTest, public ::testing::WithParamInterface<SummaryCase> {};

// A sum of 6.5 over 10 values is 65%. The difference rules report it as 35, the deficit rule keeps
// 65, and under either the one-tailed p is 0.35 and the two-tailed p is 0.70.
TEST_P(SummaryTest, FoldsAsTheEngineSays) {
  const SummaryCase& c = GetParam();
  const tNormal_distribution normal(0, 1);
  tSample_array<double> z(10);
  const double values[10] = {0.9, -1.5, 0.3, 2.0, -0.2, 1.1, 0.0, -0.7, 1.6, 0.5};
  // Sample arrays count from 1, the C array from 0.
  for (int i = 1; i <= 10; ++i) z[i] = values[i - 1];
  tBayes_results r = SentinelRecord();
  SummariseRun(z, 10, c.sum, true, 50, c.rule, normal, r);

  // The operations are in the order the exact comparisons below need; multiplying by 100 before
  // dividing could change the last bit.
  const long double P = c.sum / 10 * 100;
  // The comparison is strict, so exactly 50 stays unfolded and the limits are then the plain ones.
  const long double folded = P > 50 ? 100 - P : P;
  EXPECT_EQ(r.Percentage, c.rule == tFoldRule::Deficit ? P : folded);
  EXPECT_EQ(r.OneTailedP, folded / 100);
  // Dividing by 50 doubles the tail and turns the percentage into a probability in one rounding.
  EXPECT_EQ(r.TwoTailedP, folded / 50);
  EXPECT_EQ(r.EffectSize, kSentinel);  // the engine's own point estimate
  // Sorted: -1.5 -0.7 -0.2 0.0 0.3 0.5 0.9 1.1 1.6 2.0; indices 2 and 9,
  // the stored doubles widened.
  const long double low = -0.7, high = 1.6;
  EXPECT_EQ(r.EffectSizeLower, low);
  EXPECT_EQ(r.EffectSizeUpper, high);
  const long double lo = 100 * Phi(low), hi = 100 * Phi(high);
  // Without folding, a larger effect means a larger percentage, so lower goes with lower. The
  // deficit rule takes this branch even at 65%.
  if (!c.folded || c.rule == tFoldRule::Deficit) {
    EXPECT_EQ(r.PercentageLower, lo);
    EXPECT_EQ(r.PercentageUpper, hi);
  } else if (c.rule == tFoldRule::DifferenceComplementOfPercent) {
    // Complementing reverses the order: the upper effect limit gives the lower percentage limit,
    // so the two change places.
    EXPECT_EQ(r.PercentageLower, 100 - hi);
    EXPECT_EQ(r.PercentageUpper, 100 - lo);
  } else {
    // The same quantity as 100 - 100 Phi on paper, but rounded at other steps. The last bits can
    // differ, and the exact comparison holds each rule to its own formula.
    EXPECT_EQ(r.PercentageLower, 100 * (1 - Phi(high)));
    EXPECT_EQ(r.PercentageUpper, 100 * (1 - Phi(low)));
  }
  // The summary leaves this short array sorted in place. Callers should not count on that for long
  // arrays, whose limits may be selected without a full sort.
  for (int i = 1; i < 10; ++i) EXPECT_LE(z[i], z[i + 1]);
}

// The sums give 65%, 32.5% and exactly 50%, so the fold is tested on both sides of its boundary
// and on it.
INSTANTIATE_TEST_SUITE_P(
    Rules, SummaryTest,
    ::testing::Values(
        SummaryCase{"DifferenceFolded", tFoldRule::DifferenceComplementOfPercent, 6.5L, true},
        SummaryCase{"CovariateFolded", tFoldRule::DifferencePercentOfComplement, 6.5L, true},
        SummaryCase{"DeficitAboveHalf", tFoldRule::Deficit, 6.5L, true},
        SummaryCase{"DifferenceBelowHalf", tFoldRule::DifferenceComplementOfPercent, 3.25L, false},
        SummaryCase{"ExactlyHalf", tFoldRule::DifferencePercentOfComplement, 5.0L, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The samples are -1.5, -0.5, 0.5 and 1.5 and the mean is 2 / 4. Since a folded percentage is at
// most 50, the two-tailed p reaches its maximum of 1 here, at 50 / 50.
TEST_F(EnginesTest, ExactlyHalfGivesTwoTailedOne) {
  const tNormal_distribution normal(0, 1);
  tSample_array<double> z(4);
  for (int i = 1; i <= 4; ++i) z[i] = i - 2.5;
  tBayes_results r;
  SummariseRun(z, 4, 2.0L, true, 50, tFoldRule::DifferenceComplementOfPercent, normal, r);
  EXPECT_EQ(r.Percentage, 50);
  EXPECT_EQ(r.TwoTailedP, 1);
  EXPECT_EQ(r.PercentageLower, 100 * Phi(-1.5L));  // index 1, not complemented
}

// ---------------------------------------------------------------------------
// Sorting the samples gives the quicksort's array bit for bit: a sort of its
// own without zeros, the quicksort itself with one.

struct SampleSortCase {
  const char* name;
  int count;
  // Size of the pool the nonzero values are drawn from, with replacement. Even a pool larger than
  // the array can therefore give some duplicates.
  int distinct;      // values drawn from this many (duplicates when small)
  // Split evenly between the two signs: with 0.01, a draw below 0.005 gives +0 and one from there
  // up to 0.01 gives -0.
  double zeroShare;  // share of +0 and -0 among the values
};

class SampleSortTest : public ::testing::TestWithParam<SampleSortCase> {};

// Overloads that let the templates below call the quicksort for either element type by one name.
// Both bounds are inclusive and the callers pass 1 and the count.
void QuickSort(int lo, int hi, double a[]) { QuickSortDouble(lo, hi, a); }
void QuickSort(int lo, int hi, long double a[]) { QuickSortExtended(lo, hi, a); }


// Sorts two copies of one array, one with SortSamples and one with the quicksort, and compares
// their bytes. Signed zeros make this more than a check of order: +0 and -0 compare equal, so
// where each ends up depends on the quicksort's own exchanges.
template <class Element>
void ExpectQuicksortOrder(const SampleSortCase& c) {
  // The fixed seed makes a failing array come back on the next run. The drawn values themselves
  // don't matter, because both sorts get the same ones.
  std::mt19937_64 rng(11);
  std::normal_distribution<double> z(0, 3);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<Element> pool(static_cast<size_t>(c.distinct));
  for (Element& x : pool) x = static_cast<Element>(z(rng)) / 7;  // extended values are not doubles
  // One extra element on each side, at 0 and count + 1, guards the range. Its value lies far below
  // the data, so a sort that reads past the end would pull it inwards, and the comparison below
  // covers the guards too.
  std::vector<Element> mine(static_cast<size_t>(c.count) + 2, Element(-5e300));
  for (int i = 1; i <= c.count; ++i) {
    const double r = u(rng);
    // The minus sign is applied to a floating zero, which gives -0; an integer zero would lose the
    // sign.
    mine[i] = r < c.zeroShare / 2 ? Element(0) : r < c.zeroShare ? -Element(0) : pool[rng() % pool.size()];
  }
  // The copy has to be taken before the first sort, since both sort in place and need the same
  // starting order.
  std::vector<Element> quick = mine;
  SortSamples(c.count, mine.data());
  QuickSort(1, c.count, quick.data());
  // An x87 long double has 10 bytes of value. The rest of its storage is padding that may differ
  // between equal values.
  const size_t bytes = sizeof(Element) == sizeof(double) ? sizeof(double) : 10;
  // ASSERT stops at the first difference, so a wrong sort does not print hundreds of thousands of
  // failures.
  for (size_t i = 0; i < mine.size(); ++i)
    ASSERT_EQ(std::memcmp(&mine[i], &quick[i], bytes), 0) << "element " << i;
}

TEST_P(SampleSortTest, GivesTheQuicksortsArray) {
  ExpectQuicksortOrder<double>(GetParam());
  ExpectQuicksortOrder<long double>(GetParam());
}

// The zero shares are chosen for the counts they give: 0.001 of 150000 is about 150 zeros, and
// 0.00002 of 250000 is about 5. One zero is enough to require the quicksort's own arrangement.
INSTANTIATE_TEST_SUITE_P(
    Arrays, SampleSortTest,
    ::testing::Values(SampleSortCase{"Random", 200000, 1000000, 0},
                      SampleSortCase{"FewDistinct", 50000, 7, 0},
                      // Long arrays: buckets of many values at every level.
                      SampleSortCase{"LongFewDistinct", 300000, 5, 0},
                      SampleSortCase{"LongOneValue", 150000, 1, 0},
                      SampleSortCase{"LongSignedZeros", 150000, 1000000, 0.001},
                      // A few zeros, most likely none among the splitters' sample.
                      SampleSortCase{"LongFewZeros", 250000, 1000000, 0.00002},
                      SampleSortCase{"OneValue", 1000, 1, 0},
                      SampleSortCase{"Small", 20, 1000, 0},
                      SampleSortCase{"SignedZeros", 30000, 1000000, 0.01},
                      SampleSortCase{"OneElement", 1, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The limits are the values the sorted array holds at their indices, whether
// they are selected (a long array without zeros) or the array is sorted.

struct LimitsCase {
  const char* name;
  // The number of samples, held at indices 1 to count.
  int count;
  int distinct;
  double zeroShare;
};

class SampleLimitsTest : public ::testing::TestWithParam<LimitsCase> {};

// Checks two levels against a fully sorted copy: SampleLimits, which chooses its method itself,
// and SelectTwo, which is called directly with one and with three threads. Both must return the
// sorted array's elements bit for bit.
template <class Element>
void ExpectSortedArraysValues(const LimitsCase& c) {
  std::mt19937_64 rng(23);
  std::normal_distribution<double> z(-1, 2);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<Element> pool(static_cast<size_t>(c.distinct));
  for (Element& x : pool) x = static_cast<Element>(z(rng)) / 7;
  // Element 0 is unused, to keep the 1-based indexing of the sample arrays.
  std::vector<Element> values(static_cast<size_t>(c.count) + 1);
  for (int i = 1; i <= c.count; ++i) {
    const double r = u(rng);
    values[i] = r < c.zeroShare / 2 ? Element(0) : r < c.zeroShare ? -Element(0) : pool[rng() % pool.size()];
  }
  std::vector<Element> sorted = values;
  QuickSort(1, c.count, sorted.data());
  const size_t bytes = sizeof(Element) == sizeof(double) ? sizeof(double) : 10;
  const int n = c.count;
  // The first pair is the two-sided 95% limits, 5000 and 195001 for 200000 samples. The others are
  // the two ends, the ends in reverse order, one index asked for twice, two neighbours, and the
  // second place from each end.
  const int pairs[][2] = {{n / 40, n - n / 40 + 1}, {1, n}, {n, 1}, {n / 2, n / 2}, {n / 3, n / 3 + 1}, {2, n - 1}};
  for (const auto& pair : pairs) {
    // With fewer than 40 samples n / 40 is 0, which is no valid index.
    const int lo = std::max(1, pair[0]), hi = std::max(1, pair[1]);
    // SampleLimits may rearrange the array it is given. A fresh copy for each pair keeps later
    // pairs from starting with data that is already sorted.
    std::vector<Element> a = values;
    Element low, high;
    SampleLimits(n, a.data(), lo, hi, low, high);
    EXPECT_EQ(std::memcmp(&low, &sorted[lo], bytes), 0) << "index " << lo;
    EXPECT_EQ(std::memcmp(&high, &sorted[hi], bytes), 0) << "index " << hi;
    for (const int threads : {1, 3}) {
      Element v1, v2;
      // SelectTwo counts from 0, so it gets the address of element 1 and both indices less one.
      // When it returns false, v1 and v2 hold no result and must not be read.
      if (!engines_detail::SelectTwo(values.data() + 1, static_cast<size_t>(n), static_cast<size_t>(lo - 1),
                                     static_cast<size_t>(hi - 1), threads, v1, v2))
        continue;  // a zero: the array is sorted instead
      EXPECT_EQ(std::memcmp(&v1, &sorted[lo], bytes), 0) << threads << " threads, index " << lo;
      EXPECT_EQ(std::memcmp(&v2, &sorted[hi], bytes), 0) << threads << " threads, index " << hi;
    }
  }
}

TEST_P(SampleLimitsTest, AreTheSortedArraysValues) {
  ExpectSortedArraysValues<double>(GetParam());
  ExpectSortedArraysValues<long double>(GetParam());
}

// A share of 0.00003 in 100000 values is about 3 zeros. They have to be noticed even so, because
// the selection can't reproduce which signed zero the quicksort would put at an index.
INSTANTIATE_TEST_SUITE_P(
    Arrays, SampleLimitsTest,
    ::testing::Values(LimitsCase{"Random", 200000, 1000000, 0}, LimitsCase{"FewDistinct", 60000, 7, 0},
                      LimitsCase{"OneValue", 40000, 1, 0},
                      // Zeros, most of them missed by the splitters' sample.
                      LimitsCase{"FewZeros", 100000, 1000000, 0.00003},
                      LimitsCase{"SignedZeros", 50000, 1000000, 0.01},
                      LimitsCase{"Short", 500, 1000000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Regression from summary statistics.

TEST_F(EnginesTest, RegressionOfIndependentVariables) {
  tMatrix R;
  tVector sd, mean;
  // The means and the other correlations are not set, so the expected values rest on the
  // containers starting out at zero.
  for (int i = 1; i <= 3; ++i) R(i, i) = sd[i] = 1;
  tMatrix B, S, X;
  // The outputs start out full of nines, so the zeros checked below, out to row and column 20,
  // must have been written by the routine.
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 20; ++j) B(i, j) = S(i, j) = X(i, j) = 9;  // stale contents
  // The three counts are 2 tasks, 1 covariate and 20 controls.
  RegressionFromSummary(R, sd, mean, 2, 1, 20, B, S, X);
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 20; ++j) {
      // With a covariate of mean 0 and SD 1 the inverse cross-product matrix is diagonal: 1 / N =
      // 1/20 for the intercept and 1 / ((N - 1) sd^2) = 1/19 for the covariate.
      const long double x = i == 1 && j == 1 ? 1.0L / 20 : (i == 2 && j == 2 ? 1.0L / 19 : 0);
      EXPECT_NEAR(X(i, j), x, 1e-18);
      EXPECT_NEAR(B(i, j), 0, 1e-18);
      // The covariate explains nothing, so the residual variance is the task variance 1 rescaled
      // from N - 1 = 19 to N - m - 1 = 18 degrees of freedom.
      EXPECT_NEAR(S(i, j), i == j && i <= 2 ? 19.0L / 18 : 0, 1e-17);
    }
}

// Closed form: slopes S_xx^-1 S_xy, intercept ybar - slopes' xbar, residual
// covariance (N-1)/(N-m-1) (S_yy - S_yx S_xx^-1 S_xy), with two tasks and two
// covariates and the 2 x 2 inverse written out.
TEST_F(EnginesTest, RegressionMatchesClosedForm) {
  // Variables 1 and 2 are the tasks, 3 and 4 the covariates. The routine expects that order, tasks
  // first, in the correlations, SDs and means alike.
  const long double r[4][4] = {
      {1, 0.5, 0.3, -0.2}, {0.5, 1, 0.4, 0.1}, {0.3, 0.4, 1, 0.25}, {-0.2, 0.1, 0.25, 1}};
  const long double sds[4] = {10, 4, 2.5, 15};
  const long double means[4] = {50, 20, 7, 100};
  const int N = 25;
  tMatrix R;
  tVector sd, mean;
  for (int i = 0; i < 4; ++i) {
    sd[i + 1] = sds[i];
    mean[i + 1] = means[i];
    for (int j = 0; j < 4; ++j) R(i + 1, j + 1) = r[i][j];
  }
  for (int t = 1; t <= 2; ++t)
    for (int i = 3; i <= 4; ++i) R(i, t) = 0.99;  // below the diagonal: not read
  tMatrix B, Sig, X;
  RegressionFromSummary(R, sd, mean, 2, 2, N, B, Sig, X);

  // Covariance of two variables numbered from 1, taken from the local table and so unaffected by
  // the 0.99 entries put into R. For example S(1, 3) = 0.3 * 10 * 2.5 = 7.5.
  auto S = [&](int v, int w) { return r[v - 1][w - 1] * sds[v - 1] * sds[w - 1]; };
  const long double det = S(3, 3) * S(4, 4) - S(3, 4) * S(4, 3);
  const long double inv[2][2] = {{S(4, 4) / det, -S(3, 4) / det}, {-S(4, 3) / det, S(3, 3) / det}};
  // Rows are covariates and columns are tasks, as in B, where the intercepts come first and push
  // the slopes down to rows 2 and 3.
  long double slope[2][2];  // [covariate][task]
  for (int i = 0; i < 2; ++i)
    for (int t = 0; t < 2; ++t) slope[i][t] = inv[i][0] * S(3, t + 1) + inv[i][1] * S(4, t + 1);
  for (int t = 0; t < 2; ++t) {
    EXPECT_NEAR(B(2, t + 1), slope[0][t], 1e-12);
    EXPECT_NEAR(B(3, t + 1), slope[1][t], 1e-12);
    // The intercept is the task mean less what the slopes contribute at the covariates' means.
    EXPECT_NEAR(B(1, t + 1), means[t] - slope[0][t] * means[2] - slope[1][t] * means[3], 1e-10);
  }
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 2; ++t) {
      // The part of the tasks' covariance that the covariates account for; what remains is scaled
      // by (N - 1) / (N - m - 1) = 24 / 22.
      const long double explained = S(s + 1, 3) * slope[0][t] + S(s + 1, 4) * slope[1][t];
      EXPECT_NEAR(Sig(s + 1, t + 1), (N - 1.0L) / (N - 3) * (S(s + 1, t + 1) - explained), 1e-9);
    }
  // B uses 3 rows here, Sig 2 and X 3. These are the first cells beyond the used blocks, which
  // must be zero.
  EXPECT_EQ(B(4, 1), 0);
  EXPECT_EQ(Sig(3, 3), 0);
  EXPECT_EQ(X(4, 4), 0);
}

// With 3 controls and 2 covariates N - m - 1 is 0, so the residual scaling divides by zero. The
// caller must see that as an exception and not as an infinite covariance.
TEST_F(EnginesTest, RegressionWithoutResidualDegreesOfFreedomFaults) {
  tMatrix R, B, S, X;
  tVector sd, mean;
  for (int i = 1; i <= 3; ++i) R(i, i) = sd[i] = 1;
  EXPECT_THROW(RegressionFromSummary(R, sd, mean, 1, 2, 3, B, S, X), platform::EZeroDivide);
}

// ---------------------------------------------------------------------------
// Difference engines without covariates.

struct DifferenceInputs {
  // By default the case has z = -2 on X and +0.5 on Y, a clear difference in the direction that
  // does not fold.
  std::int32_t n = 20;
  long double meanX = 100, sdX = 15, meanY = 50, sdY = 10, r = 0.6, caseX = 70, caseY = 55;
};

using DifferenceEngine = void (*)(std::int32_t, std::int32_t, bool, long double, long double,
                                  long double, long double, long double, long double, long double,
                                  bool, std::int32_t, tBayes_results&);

// Runs one engine from its own seeds at the 95% level. The record starts out as sentinels, so a
// caller can also tell which fields the run wrote.
tBayes_results RunDifference(DifferenceEngine engine, const DifferenceInputs& in,
                             std::int32_t iterations, bool twoSided = true) {
  tBayes_results r = SentinelRecord();
  engine(in.n, iterations, true, in.meanX, in.sdX, in.meanY, in.sdY, in.r, in.caseX, in.caseY,
         twoSided, 95, r);
  return r;
}

struct NamedEngine {
  const char* name;
  DifferenceEngine engine;
};

class DifferenceEngineTest : public EnginesTest, public ::testing::WithParamInterface<NamedEngine> {};

// A run that reseeds may depend on nothing but its arguments. The run in between uses another
// sample size and correlation, and the state words are then overwritten, so anything carried over
// from an earlier run would change the second record.
TEST_P(DifferenceEngineTest, ReproducibleWhateverRanBefore) {
  const DifferenceInputs in;
  const tBayes_results first = RunDifference(GetParam().engine, in, 2000);
  DifferenceInputs other;
  other.n = 7;
  other.r = -0.3;
  RunDifference(BayesDifferenceCalibrated, other, 500);
  RandomState1 = 12345;
  RandomState2 = 678;
  ExpectIdentical(first, RunDifference(GetParam().engine, in, 2000));
}

// The case far below on X relative to Y: the mean Phi is small, nothing
// folds. Far above: the percentage folds, its limits complement and swap.
TEST_P(DifferenceEngineTest, FoldsAHighCaseAndKeepsEffectLimitsSorted) {
  DifferenceInputs in;
  in.caseX = 60;  // z = -2.67 on X
  const tBayes_results low = RunDifference(GetParam().engine, in, 4000);
  EXPECT_LT(low.Percentage, 50);
  EXPECT_EQ(low.PercentageLower, 100 * Phi(low.EffectSizeLower));
  EXPECT_EQ(low.PercentageUpper, 100 * Phi(low.EffectSizeUpper));

  // Y stays at z = +0.5, so the case is now above on X and the raw percentage exceeds 50.
  in.caseX = 140;  // z = +2.67 on X
  const tBayes_results high = RunDifference(GetParam().engine, in, 4000);
  EXPECT_LT(high.Percentage, 50);
  EXPECT_EQ(high.OneTailedP, high.Percentage / 100);
  EXPECT_EQ(high.TwoTailedP, high.Percentage / 50);
  // Folding changes the percentages but not the effect size limits, which keep their positive sign
  // and ascending order.
  EXPECT_GT(high.EffectSizeLower, 0);
  EXPECT_LT(high.EffectSizeLower, high.EffectSizeUpper);
  // The expected value repeats the engine's formula, 100 minus the percentage. The form 100 * (1 -
  // Phi) belongs to the covariate engines and may differ in the last bit.
  EXPECT_EQ(high.PercentageLower, 100 - 100 * Phi(high.EffectSizeUpper));
  EXPECT_EQ(high.PercentageUpper, 100 - 100 * Phi(high.EffectSizeLower));
  EXPECT_LT(high.PercentageLower, high.Percentage);
  EXPECT_GT(high.PercentageUpper, high.Percentage);
}

// Both runs reseed and so take the same draws, which is why the percentage is equal exactly. Only
// the indices move: of 4000 samples, from 100 and 3901 two-sided to 200 and 3801 one-sided.
TEST_P(DifferenceEngineTest, OneSidedLimitsLieInsideTwoSided) {
  const DifferenceInputs in;
  const tBayes_results two = RunDifference(GetParam().engine, in, 4000, true);
  const tBayes_results one = RunDifference(GetParam().engine, in, 4000, false);
  EXPECT_EQ(one.Percentage, two.Percentage);
  EXPECT_GT(one.EffectSizeLower, two.EffectSizeLower);
  EXPECT_LT(one.EffectSizeUpper, two.EffectSizeUpper);
}

INSTANTIATE_TEST_SUITE_P(Priors, DifferenceEngineTest,
                         ::testing::Values(NamedEngine{"Standard", BayesDifferenceStandard},
                                           NamedEngine{"Calibrated", BayesDifferenceCalibrated}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EffectCase {
  long double caseX, caseY, r, expected;
};

class DifferenceEffectSizeTest : public EnginesTest, public ::testing::WithParamInterface<EffectCase> {};

// The estimate is (zX - zY) / sqrt(2 - 2r), computed from the sample statistics and not from the
// draws, so ten iterations are enough.
TEST_P(DifferenceEffectSizeTest, IsZDCCFromTheSampleStatistics) {
  const EffectCase& c = GetParam();
  DifferenceInputs in;
  in.caseX = c.caseX;
  in.caseY = c.caseY;
  in.r = c.r;
  EXPECT_NEAR(RunDifference(BayesDifferenceStandard, in, 10).EffectSize, c.expected, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceEffectSizeTest,
    ::testing::Values(EffectCase{130, 60, 0, (2.0L - 1.0L) / std::sqrt(2.0L)},  // r = 0: / sqrt 2
                      EffectCase{130, 70, 0.6, 0},                             // equal z scores
                      EffectCase{85, 60, 0.5, -2.0L}));                        // (-1 - 1) / 1

// Both scores have z = 2, so neither task stands out. Folding keeps the percentage at or below 50,
// and the tolerance allows for the sampling error of 20000 draws.
TEST_F(EnginesTest, EqualZScoresGiveAboutHalf) {
  DifferenceInputs in;
  in.caseX = 130;
  in.caseY = 70;
  const tBayes_results r = RunDifference(BayesDifferenceStandard, in, 20000);
  EXPECT_NEAR(r.Percentage, 50, 1.0);
  EXPECT_GT(r.TwoTailedP, 0.9);
}

TEST_F(EnginesTest, CalibratedRefusesThreeControlsBeforeAnyDraw) {
  DifferenceInputs in;
  in.n = 3;
  // Values other than the engine's seeds, so that the reset checked below can be seen.
  RandomState1 = 1;
  RandomState2 = 2;
  tBayes_results r = SentinelRecord();
  EXPECT_THROW(BayesDifferenceCalibrated(3, 100, true, in.meanX, in.sdX, in.meanY, in.sdY, in.r,
                                         in.caseX, in.caseY, true, 95, r),
               EArgumentError);
  // The size check comes before any output is written, the effect size included.
  ExpectIdentical(r, SentinelRecord());
  EXPECT_EQ(RandomState1, DefaultSeed1);  // reset, then nothing drawn
  EXPECT_EQ(RandomState2, DefaultSeed2);
  // The limit of 4 controls belongs to the calibrated prior; the standard one still runs with 3.
  const tBayes_results standard = RunDifference(BayesDifferenceStandard, in, 100);
  EXPECT_GE(standard.Percentage, 0);
  EXPECT_LE(standard.Percentage, 50);
}

// The same inputs and seeds give each prior its own record: the values are
// the engines' own for 500 draws from the default seeds (the plain loop),
// computed once and kept, so that either prior's draws or summary changing
// shows here.
TEST_F(EnginesTest, PriorsGiveDifferentRecords) {
  const DifferenceInputs in;
  const tBayes_results standard = RunDifference(BayesDifferenceStandard, in, 500);
  const tBayes_results calibrated = RunDifference(BayesDifferenceCalibrated, in, 500);
  // These literals have enough digits to identify one extended value, so equality means the exact
  // result. The L suffix is needed, because a double literal would lose the last bits.
  EXPECT_EQ(standard.Percentage, 0.606871834040706420682L);
  EXPECT_EQ(standard.EffectSizeLower, -3.82146097048195576562L);
  EXPECT_EQ(calibrated.Percentage, 0.83155746420982435454L);
  EXPECT_EQ(calibrated.EffectSizeLower, -3.83303086148701588343L);
}

// Without iterations the mean is 0 / 0, which is an invalid operation and not a division by zero.
// The exception must come before a NaN reaches the record.
TEST_F(EnginesTest, NoIterationsIsAnInvalidOperation) {
  tBayes_results r = SentinelRecord();
  EXPECT_THROW(BayesDifferenceStandard(20, 0, true, 100, 15, 50, 10, 0.6, 70, 55, true, 95, r),
               platform::EInvalidOp);
  EXPECT_EQ(r.Percentage, kSentinel);
}

// The case is ten million SDs away, so the first draws already exceed what the distribution
// function accepts. The record must stay untouched, with no partial results.
TEST_F(EnginesTest, ExtremeEffectValueEndsTheRunWithTheArgumentError) {
  tBayes_results r = SentinelRecord();
  EXPECT_THROW(BayesDifferenceStandard(20, 100, true, 0, 1, 0, 1, 0.5, 1e7, 0, true, 95, r),
               EArgumentError);
  ExpectIdentical(r, SentinelRecord());
}

// ---------------------------------------------------------------------------
// Difference engines with covariates.

struct CovariateInputs {
  // Elements 1 and 2 are the tasks and 3 and 4 the covariates. The case's plain z scores on the
  // tasks are (45 - 50) / 10 = -0.5 and (70 - 60) / 12 = 0.83.
  std::int32_t m = 2, n = 20;
  tVector sd, mean, scores;
  tMatrix R;
  // The argument is the correlation of task 1 with the first covariate; task 2 gets minus half of
  // it with the second. Zero cuts the tasks off from the covariates, so conditioning should change
  // nothing.
  explicit CovariateInputs(long double taskCovariate = 0.3) {
    const long double sds[4] = {10, 12, 5, 3}, means[4] = {50, 60, 20, 10},
                      cases[4] = {45, 70, 22, 9};
    for (int i = 1; i <= 4; ++i) {
      sd[i] = sds[i - 1];
      mean[i] = means[i - 1];
      scores[i] = cases[i - 1];
      R(i, i) = 1;
    }
    R(1, 2) = R(2, 1) = 0.55;
    R(3, 4) = R(4, 3) = 0.2;
    R(1, 3) = R(3, 1) = taskCovariate;
    R(2, 4) = R(4, 2) = -taskCovariate / 2;
  }
};

// Every output starts as the sentinel, including all 20 elements of both vectors, so the tests can
// see how far an engine got before it threw.
struct CovariateOutputs {
  tVector condMeans, condSDs;
  long double condCorrelation = kSentinel, z1 = kSentinel, z2 = kSentinel;
  tBayes_results results = SentinelRecord();
  CovariateOutputs() {
    for (int i = 1; i <= 20; ++i) condMeans[i] = condSDs[i] = kSentinel;
  }
};

using CovariateEngine = void (*)(std::int32_t, std::int32_t, std::int32_t, bool, bool,
                                 std::int32_t, tVector, tVector, tVector, tMatrix, tVector&,
                                 tVector&, long double&, long double&, long double&,
                                 tBayes_results&);

// The engines take the input vectors and the matrix by value, so one const input can serve several
// runs.
CovariateOutputs RunCovariates(CovariateEngine engine, const CovariateInputs& in,
                               std::int32_t iterations) {
  CovariateOutputs out;
  engine(in.m, in.n, iterations, true, true, 95, in.sd, in.mean, in.scores, in.R, out.condMeans,
         out.condSDs, out.condCorrelation, out.z1, out.z2, out.results);
  return out;
}

struct NamedCovariateEngine {
  const char* name;
  CovariateEngine engine;
};

class CovariateEngineTest : public EnginesTest,
                            public ::testing::WithParamInterface<NamedCovariateEngine> {};

// The conditional statistics must come out as the plain ones: means 50 and 60, SDs 10 and 12, and
// correlation 0.55.
TEST_P(CovariateEngineTest, UncorrelatedCovariatesLeaveTheTaskStatistics) {
  const CovariateInputs in(0);
  const CovariateOutputs out = RunCovariates(GetParam().engine, in, 50);
  EXPECT_NEAR(out.condMeans[1], 50, 1e-12);
  EXPECT_NEAR(out.condMeans[2], 60, 1e-12);
  EXPECT_NEAR(out.condSDs[1], 10, 1e-12);
  EXPECT_NEAR(out.condSDs[2], 12, 1e-12);
  EXPECT_NEAR(out.condCorrelation, 0.55, 1e-14);
  for (int i = 3; i <= 20; ++i) {
    // The two vectors are treated differently beyond the tasks: the unused means are set to zero,
    // while the unused SDs keep what the caller had in them.
    EXPECT_EQ(out.condMeans[i], 0);
    EXPECT_EQ(out.condSDs[i], kSentinel);
  }
  EXPECT_NEAR(out.z1, -0.5, 1e-13);
  EXPECT_NEAR(out.z2, 10.0L / 12, 1e-13);
}

TEST_P(CovariateEngineTest, EffectSizeIsZDCCCAndRunsRepeat) {
  const CovariateInputs in;
  const CovariateOutputs a = RunCovariates(GetParam().engine, in, 1500);
  // Exact equality holds because the test applies the same formula to the values the engine
  // returned.
  EXPECT_EQ(a.results.EffectSize, (a.z1 - a.z2) / std::sqrt(2 - 2 * a.condCorrelation));
  EXPECT_LT(a.results.EffectSizeLower, a.results.EffectSize);
  EXPECT_GT(a.results.EffectSizeUpper, a.results.EffectSize);
  // A run of another length on other inputs comes in between, to show that the repeat does not
  // depend on what ran before it.
  RunCovariates(BayesDifferenceCovariatesCalibrated, CovariateInputs(0.1), 300);
  const CovariateOutputs b = RunCovariates(GetParam().engine, in, 1500);
  ExpectIdentical(a.results, b.results);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(SameBits(a.condMeans[i], b.condMeans[i]));
    EXPECT_TRUE(SameBits(a.condSDs[i], b.condSDs[i]));
  }
  EXPECT_TRUE(SameBits(a.condCorrelation, b.condCorrelation));
}

// Task 1 far above task 2 after conditioning: folded, limits from 1 - Phi.
TEST_P(CovariateEngineTest, FoldsWithComplementedPhi) {
  CovariateInputs in;
  // Before conditioning, task 1 is now at z = 3 and task 2 at z = -1.25.
  in.scores[1] = 80;
  in.scores[2] = 45;
  const tBayes_results r = RunCovariates(GetParam().engine, in, 3000).results;
  EXPECT_LT(r.Percentage, 50);
  EXPECT_EQ(r.OneTailedP, r.Percentage / 100);
  EXPECT_EQ(r.TwoTailedP, r.Percentage / 50);
  EXPECT_GT(r.EffectSizeLower, 0);
  EXPECT_EQ(r.PercentageLower, 100 * (1 - Phi(r.EffectSizeUpper)));
  EXPECT_EQ(r.PercentageUpper, 100 * (1 - Phi(r.EffectSizeLower)));
}

INSTANTIATE_TEST_SUITE_P(
    Priors, CovariateEngineTest,
    ::testing::Values(NamedCovariateEngine{"Standard", BayesDifferenceCovariatesStandard},
                      NamedCovariateEngine{"Calibrated", BayesDifferenceCovariatesCalibrated}),
    [](const auto& info) { return std::string(info.param.name); });

// The calibrated prior needs N - m of at least 4. The check comes after the conditional statistics
// and the effect size, so those are filled in even though the call throws, while the fields that
// depend on draws stay as they were.
TEST_F(EnginesTest, CalibratedCovariatesStopAfterTheConditionalOutputs) {
  for (const std::int32_t n : {4, 5}) {  // N - m = 2 and 3
    CovariateInputs in;
    in.n = n;
    CovariateOutputs out;
    EXPECT_THROW(BayesDifferenceCovariatesCalibrated(in.m, in.n, 100, true, true, 95, in.sd,
                                                     in.mean, in.scores, in.R, out.condMeans,
                                                     out.condSDs, out.condCorrelation, out.z1,
                                                     out.z2, out.results),
                 EArgumentError);
    EXPECT_NE(out.condCorrelation, kSentinel);
    EXPECT_EQ(out.results.EffectSize, (out.z1 - out.z2) / std::sqrt(2 - 2 * out.condCorrelation));
    EXPECT_EQ(out.results.Percentage, kSentinel);
    EXPECT_EQ(out.results.EffectSizeLower, kSentinel);
    // The state words equal the covariate engines' own pair, so the generator had been reseeded
    // and no draw was taken.
    EXPECT_EQ(RandomState1, CovariateSeed1);
    EXPECT_EQ(RandomState2, CovariateSeed2);
  }
  // The standard prior needs only N - m - 1 >= 1.
  CovariateInputs in;
  in.n = 4;
  const CovariateOutputs out = RunCovariates(BayesDifferenceCovariatesStandard, in, 100);
  EXPECT_LE(out.results.Percentage, 50);
}

// The first factorisation route of a covariate difference run by its
// regressors p (the intercept and p - 1 covariates): a fixed-size route for
// every count of covariates the programs pass, on split elements from order
// 2 p = 8 up, and the general routine for any other p.
TEST(LambdaRouteTest, FixedSizeRoutesCoverEveryCovariateCountTheProgramsPass) {
  using engines_detail::FirstLambdaRoute;
  using engines_detail::tLambdaRoute;
  const struct {
    int p;
    tLambdaRoute route;
  } cases[] = {{1, tLambdaRoute::Fixed},   {2, tLambdaRoute::Fixed},   {3, tLambdaRoute::Fixed},
               {4, tLambdaRoute::Split},   {5, tLambdaRoute::Split},   {6, tLambdaRoute::Split},
               {7, tLambdaRoute::General}, {10, tLambdaRoute::General}, {0, tLambdaRoute::General}};
  for (const auto& c : cases) EXPECT_EQ(FirstLambdaRoute(c.p), c.route) << "p = " << c.p;
  // A run with m covariates has p = m + 1 regressors. The table above ends the fixed-size routes
  // at p = 6, so raising CovariateCountLimit beyond 5 fails here until a larger route exists.
  for (int m = 0; m <= CovariateCountLimit; ++m)
    EXPECT_NE(FirstLambdaRoute(m + 1), tLambdaRoute::General) << m << " covariates";
}

// A correlation matrix that is not positive definite (the callers refuse
// it): the covariates explain more than all of task 1's variance, so its
// conditional variance is negative. CondMeans is written, then the root of
// that variance faults and every output after it keeps what it held: no NaN
// reaches the caller.
TEST_F(EnginesTest, NegativeConditionalVarianceLeavesTheLaterOutputsUntouched) {
  // Both covariates get a weight of (0.9 + 0.45) / 0.75 = 1.8, so they explain 2 * 1.8 * 0.9 =
  // 3.24 of a variance of 1 and leave -2.24 for the root.
  CovariateInputs in;
  in.R(1, 3) = in.R(3, 1) = 0.9L;
  in.R(1, 4) = in.R(4, 1) = 0.9L;
  in.R(3, 4) = in.R(4, 3) = -0.5L;
  for (const auto engine : {BayesDifferenceCovariatesStandard, BayesDifferenceCovariatesCalibrated}) {
    CovariateOutputs out;
    EXPECT_THROW(engine(in.m, in.n, 100, true, true, 95, in.sd, in.mean, in.scores, in.R,
                        out.condMeans, out.condSDs, out.condCorrelation, out.z1, out.z2,
                        out.results),
                 platform::EInvalidOp);
    EXPECT_TRUE(std::isfinite(out.condMeans[1]));
    EXPECT_TRUE(std::isfinite(out.condMeans[2]));
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(out.condSDs[i], kSentinel) << i;
    EXPECT_EQ(out.condCorrelation, kSentinel);
    EXPECT_EQ(out.z1, kSentinel);
    EXPECT_EQ(out.z2, kSentinel);
    // The effect size needs the conditional SDs and correlation, so here, unlike after a refused
    // sample size, it stays unwritten too.
    ExpectIdentical(out.results, SentinelRecord());
  }
}

// ---------------------------------------------------------------------------
// Deficit engine with covariates.

struct DeficitInputs {
  // Element 1 is the single task and 2 and 3 are the covariates, one place lower than in
  // CovariateInputs. The case is 1.5 SDs above the task mean.
  std::int32_t m = 2, n = 20;
  tVector sd, mean, scores;
  tMatrix R;
  DeficitInputs() {
    const long double sds[3] = {10, 5, 3}, means[3] = {50, 20, 10}, cases[3] = {65, 22, 9};
    for (int i = 1; i <= 3; ++i) {
      sd[i] = sds[i - 1];
      mean[i] = means[i - 1];
      scores[i] = cases[i - 1];
      R(i, i) = 1;
    }
    R(1, 2) = R(2, 1) = 0.4;
    R(1, 3) = R(3, 1) = 0.3;
    R(2, 3) = R(3, 2) = 0.2;
  }
};

struct DeficitOutputs {
  long double condMean = kSentinel, condSD = kSentinel;
  tBayes_results results = SentinelRecord();
};

// Reseeds on each call, so two calls with the same arguments give the same bits.
DeficitOutputs RunDeficit(const DeficitInputs& in, std::int32_t iterations, bool twoSided = true) {
  DeficitOutputs out;
  BayesDeficitCovariates(in.m, in.n, iterations, true, twoSided, 95, in.sd, in.mean, in.scores,
                         in.R, out.condMean, out.condSD, out.results);
  return out;
}

TEST_F(EnginesTest, DeficitAboveTheConditionalMeanIsNotFolded) {
  const DeficitInputs in;
  const DeficitOutputs out = RunDeficit(in, 4000);
  // Conditional mean and SD given the two covariates, written out.
  const long double r12 = 0.4, r13 = 0.3, r23 = 0.2;
  // Standardised weights of the two covariates: 0.34 / 0.96 = 0.354 and 0.22 / 0.96 = 0.229. They
  // give a conditional mean of about 50.65, an SD of about 8.89 and an effect size of about 1.61.
  const long double b2 = (r12 - r13 * r23) / (1 - r23 * r23);
  const long double b3 = (r13 - r12 * r23) / (1 - r23 * r23);
  const long double condMean = 50 + 10 * (b2 * (22 - 20) / 5 + b3 * (9 - 10) / 3.0L);
  // The conditional SD is the control SD times the root of the unexplained share. It carries no
  // degrees-of-freedom factor, unlike the residual covariance from RegressionFromSummary.
  const long double condSD = 10 * std::sqrt(1 - (b2 * r12 + b3 * r13));
  EXPECT_NEAR(out.condMean, condMean, 1e-12);
  EXPECT_NEAR(out.condSD, condSD, 1e-12);
  EXPECT_NEAR(out.results.EffectSize, (65 - condMean) / condSD, 1e-12);

  const tBayes_results& r = out.results;
  EXPECT_GT(r.Percentage, 50);
  // The p values use the smaller tail although the percentage itself is reported above 50.
  EXPECT_EQ(r.OneTailedP, (100 - r.Percentage) / 100);
  EXPECT_EQ(r.TwoTailedP, (100 - r.Percentage) / 50);
  EXPECT_EQ(r.PercentageLower, 100 * Phi(r.EffectSizeLower));
  EXPECT_EQ(r.PercentageUpper, 100 * Phi(r.EffectSizeUpper));
  EXPECT_LT(r.PercentageLower, r.Percentage);
  EXPECT_GT(r.PercentageUpper, r.Percentage);

  const DeficitOutputs again = RunDeficit(in, 4000);
  ExpectIdentical(r, again.results);
  EXPECT_TRUE(SameBits(out.condMean, again.condMean));
  EXPECT_TRUE(SameBits(out.condSD, again.condSD));
  const DeficitOutputs oneSided = RunDeficit(in, 4000, false);
  // The one-sided lower limit is at index 200 of 4000, the two-sided one at index 100, so it lies
  // higher.
  EXPECT_GT(oneSided.results.EffectSizeLower, r.EffectSizeLower);
}

TEST_F(EnginesTest, DeficitAtTheConditionalMeanIsAboutHalf) {
  DeficitInputs in;
  // The conditional mean depends neither on the task score nor on the draws, so a run of one
  // iteration is enough to fetch it.
  in.scores[1] = RunDeficit(in, 1).condMean;
  const DeficitOutputs out = RunDeficit(in, 20000);
  EXPECT_NEAR(out.results.EffectSize, 0, 1e-12);
  EXPECT_NEAR(out.results.Percentage, 50, 1.0);
}

// N - m - 1 is 1, the smallest value that still gives a residual variance. The distribution is
// then very wide, so the test asks just for results inside their ranges.
TEST_F(EnginesTest, DeficitWithOneResidualDegreeOfFreedom) {
  DeficitInputs in;
  in.n = 4;  // m = N - 2
  const DeficitOutputs out = RunDeficit(in, 2000);
  EXPECT_GT(out.results.Percentage, 0);
  EXPECT_LT(out.results.Percentage, 100);
  EXPECT_LE(out.results.OneTailedP, 0.5);
}

// The same impossible correlations as in the difference test, moved to this engine's numbering.
// The conditional mean is written before the root of the negative variance faults; nothing after
// it is.
TEST_F(EnginesTest, DeficitWithNegativeConditionalVarianceWritesOnlyCondMean) {
  DeficitInputs in;
  in.R(1, 2) = in.R(2, 1) = 0.9L;
  in.R(1, 3) = in.R(3, 1) = 0.9L;
  in.R(2, 3) = in.R(3, 2) = -0.5L;
  DeficitOutputs out;
  EXPECT_THROW(BayesDeficitCovariates(in.m, in.n, 100, true, true, 95, in.sd, in.mean, in.scores,
                                      in.R, out.condMean, out.condSD, out.results),
               platform::EInvalidOp);
  EXPECT_TRUE(std::isfinite(out.condMean));
  EXPECT_EQ(out.condSD, kSentinel);
  ExpectIdentical(out.results, SentinelRecord());
}

// ---------------------------------------------------------------------------
// Order of the random draws of the engines without an acceptance step: with
// Reseed false the run continues from the generator's state, and replaying
// the draws in the documented order from the same state ends in the same
// state words.

struct DrawOrderCase {
  const char* name;
  void (*run)(std::int32_t iterations);     // the engine, Reseed false
  void (*replay)(std::int32_t iterations);  // the same draws by hand
};

// Start values passed to both the run and its replay, so that the two begin at the same point of
// the random sequence.
constexpr std::int32_t kStart1 = 20240607, kStart2 = 1357911;

class DrawOrderTest : public EnginesTest, public ::testing::WithParamInterface<DrawOrderCase> {};

// One iteration checks the order within a pass. Seven show whether the pass repeats unchanged,
// with no draw taken just once at the start or the end.
TEST_P(DrawOrderTest, ReplayEndsInTheSameState) {
  for (const std::int32_t iterations : {1, 7}) {
    RandomState1 = kStart1;
    RandomState2 = kStart2;
    GetParam().run(iterations);
    const std::int32_t end1 = RandomState1, end2 = RandomState2;
    RandomState1 = kStart1;
    RandomState2 = kStart2;
    GetParam().replay(iterations);
    EXPECT_EQ(RandomState1, end1);
    EXPECT_EQ(RandomState2, end2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Engines, DrawOrderTest,
    ::testing::Values(
        DrawOrderCase{"Difference",
                      [](std::int32_t iterations) {
                        tBayes_results r;
                        // Reseed has to be false here, or the engine would replace the start state
                        // and the replay would begin elsewhere.
                        BayesDifferenceStandard(12, iterations, false, 100, 15, 50, 10, 0.6, 85, 60,
                                                true, 95, r);
                      },
                      [](std::int32_t iterations) {
                        // With 12 controls the degrees of freedom are N and N - 1. The replay
                        // discards the values, because just the resulting generator state is
                        // compared.
                        const tChi_square_distribution a(12), b(11);
                        const tNormal_distribution g(0, 1);
                        for (int i = 0; i < iterations; ++i) {
                          a.RandomValue();
                          b.RandomValue();
                          for (int k = 0; k < 3; ++k) g.RandomValue();
                        }
                      }},
        DrawOrderCase{"DifferenceCovariates",
                      [](std::int32_t iterations) {
                        const CovariateInputs in;  // m = 2, N = 20
                        CovariateOutputs out;
                        BayesDifferenceCovariatesStandard(
                            in.m, in.n, iterations, false, true, 95, in.sd, in.mean, in.scores,
                            in.R, out.condMeans, out.condSDs, out.condCorrelation, out.z1, out.z2,
                            out.results);
                      },
                      [](std::int32_t iterations) {
                        // The degrees of freedom are N - m = 18 and N - m - 1 = 17. One normal is
                        // drawn between the two chi-squares, so grouping the chi-squares together
                        // would break the order.
                        const tChi_square_distribution row1(18), row2(17);
                        const tNormal_distribution g(0, 1);
                        for (int i = 0; i < iterations; ++i) {
                          row1.RandomValue();
                          g.RandomValue();
                          row2.RandomValue();
                          // Six normals: one for each of the 2 tasks' 3 coefficients, the
                          // intercept and two slopes.
                          for (int k = 0; k < 6; ++k) g.RandomValue();
                        }
                      }},
        DrawOrderCase{"Deficit",
                      [](std::int32_t iterations) {
                        const DeficitInputs in;  // m = 2, N = 20
                        long double mean = 0, sd = 0;
                        tBayes_results r;
                        BayesDeficitCovariates(in.m, in.n, iterations, false, true, 95, in.sd,
                                               in.mean, in.scores, in.R, mean, sd, r);
                      },
                      [](std::int32_t iterations) {
                        // A single task needs one chi-square with N - m - 1 = 17 degrees of
                        // freedom and then a normal for each of its 3 coefficients.
                        const tChi_square_distribution c(17);
                        const tNormal_distribution g(0, 1);
                        for (int i = 0; i < iterations; ++i) {
                          c.RandomValue();
                          for (int k = 0; k < 3; ++k) g.RandomValue();
                        }
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Each engine's reseed writes its own pair of state words: a run with Reseed
// true equals a run with Reseed false started from that pair.

struct SeedCase {
  const char* name;
  std::int32_t seed1, seed2;
  tBayes_results (*run)(bool reseed);
};

class SeedPairTest : public EnginesTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeedPairTest, ReseedWritesTheEnginesPair) {
  // These words match no engine's pair, so a run that ignored Reseed would start here and give a
  // different record.
  RandomState1 = 99;
  RandomState2 = 98;
  const tBayes_results reseeded = GetParam().run(true);
  RandomState1 = GetParam().seed1;
  RandomState2 = GetParam().seed2;
  ExpectIdentical(reseeded, GetParam().run(false));
}

tBayes_results DifferenceWith(DifferenceEngine engine, bool reseed) {
  tBayes_results r;
  engine(15, 300, reseed, 100, 15, 50, 10, 0.6, 85, 60, true, 95, r);
  return r;
}

tBayes_results CovariatesWith(CovariateEngine engine, bool reseed) {
  const CovariateInputs in;
  CovariateOutputs out;
  engine(in.m, in.n, 300, reseed, true, 95, in.sd, in.mean, in.scores, in.R, out.condMeans,
         out.condSDs, out.condCorrelation, out.z1, out.z2, out.results);
  return out.results;
}

// The covariate difference engines have a seed pair of their own, while the deficit engine shares
// the default pair with the plain difference engines.
INSTANTIATE_TEST_SUITE_P(
    Engines, SeedPairTest,
    ::testing::Values(
        SeedCase{"Standard", DefaultSeed1, DefaultSeed2,
                 [](bool reseed) { return DifferenceWith(BayesDifferenceStandard, reseed); }},
        SeedCase{"Calibrated", DefaultSeed1, DefaultSeed2,
                 [](bool reseed) { return DifferenceWith(BayesDifferenceCalibrated, reseed); }},
        SeedCase{"CovariatesStandard", CovariateSeed1, CovariateSeed2,
                 [](bool reseed) { return CovariatesWith(BayesDifferenceCovariatesStandard, reseed); }},
        SeedCase{"CovariatesCalibrated", CovariateSeed1, CovariateSeed2,
                 [](bool reseed) { return CovariatesWith(BayesDifferenceCovariatesCalibrated, reseed); }},
        SeedCase{"Deficit", DefaultSeed1, DefaultSeed2,
                 [](bool reseed) {
                   const DeficitInputs in;
                   long double mean = 0, sd = 0;
                   tBayes_results r;
                   BayesDeficitCovariates(in.m, in.n, 300, reseed, true, 95, in.sd, in.mean,
                                          in.scores, in.R, mean, sd, r);
                   return r;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Argument errors of every engine say what is wrong, keeping the identifier.

struct ArgumentErrorCase {
  const char* name;
  std::function<void()> run;
  int identifier;
  const char* message;
};

class EngineArgumentErrorTest : public EnginesTest, public ::testing::WithParamInterface<ArgumentErrorCase> {};

TEST_P(EngineArgumentErrorTest, NamesTheValueAndItsLimit) {
  try {
    GetParam().run();
    // Reached if the run returns normally. Any other exception type is not caught here and fails
    // the test as well.
    FAIL() << "no error";
  } catch (const EArgumentError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
    // The identifier is compared apart from the text, so rewording a message must not change the
    // number that goes with it.
    EXPECT_EQ(e.Identifier(), GetParam().identifier);
    // The default error box shows it as it is: it is neither empty nor a bare number.
    EXPECT_EQ(platform::ErrorBoxText(e.Message()), e.Message());
  }
}

// One text for every engine, whichever score caused the failure. It is repeated here word for
// word, so a change of wording in the engines has to be made here too.
const char* const kCaseTooFar =
    "The case lies too far from the controls for the computation: a z score of the case beyond 65536 in "
    "size arose, the largest the normal distribution function accepts. Check the case's scores and the "
    "control sample's means and SDs.";

void RunDifferenceWith(DifferenceEngine engine, std::int32_t n, long double caseX) {
  DifferenceInputs in;
  in.n = n;
  in.caseX = caseX;
  RunDifference(engine, in, 100);
}

// Moves the case on the first covariate while its task scores stay put. With 1e8 task 1's
// predicted mean shifts by about 6e7, so an extreme covariate alone puts the case out of reach.
void RunCovariatesWith(CovariateEngine engine, std::int32_t n, long double covariateScore) {
  CovariateInputs in;
  in.n = n;
  in.scores[3] = covariateScore;
  RunCovariates(engine, in, 100);
}

// With m = 1 the engine uses just the first covariate of the inputs. A score of 999999 is about
// 200000 SDs out, and at a correlation of 0.4 the case ends up some 80000 task SDs from its
// prediction, past the limit of 65536.
void RunDeficitWith(std::int32_t m, std::int32_t n, long double covariateScore) {
  DeficitInputs in;
  in.m = m;
  in.n = n;
  in.scores[2] = covariateScore;
  RunDeficit(in, 100);
}

// The refused sample sizes are the largest that fail: 3 without covariates, and 5 with two
// covariates, where the minimum is m + 4 = 6. The far cases lie on both sides of the controls,
// since the limit applies to the size of z and not to its sign.
INSTANTIATE_TEST_SUITE_P(
    Paths, EngineArgumentErrorTest,
    ::testing::Values(
        ArgumentErrorCase{"CalibratedDifferenceThreeControls", [] { RunDifferenceWith(BayesDifferenceCalibrated, 3, 70); },
                          ArgParameter1NotAboveLower,
                          "The calibrated prior needs a control sample of at least 4; the sample size is 3."},
        ArgumentErrorCase{"StandardDifferenceCaseFarAway", [] { RunDifferenceWith(BayesDifferenceStandard, 20, 1e8L); },
                          ArgBeyondMaxBound, kCaseTooFar},
        ArgumentErrorCase{"CalibratedDifferenceCaseFarAway",
                          [] { RunDifferenceWith(BayesDifferenceCalibrated, 20, -1e8L); }, ArgBeyondMaxBound,
                          kCaseTooFar},
        ArgumentErrorCase{"CalibratedCovariatesFiveControls",
                          [] { RunCovariatesWith(BayesDifferenceCovariatesCalibrated, 5, 22); },
                          ArgParameter1NotAboveLower,
                          "With 2 covariates the calibrated prior needs a control sample of at least 6; the sample "
                          "size is 5."},
        ArgumentErrorCase{"StandardCovariatesCaseFarAway",
                          [] { RunCovariatesWith(BayesDifferenceCovariatesStandard, 20, 1e8L); }, ArgBeyondMaxBound,
                          kCaseTooFar},
        ArgumentErrorCase{"CalibratedCovariatesCaseFarAway",
                          [] { RunCovariatesWith(BayesDifferenceCovariatesCalibrated, 20, 1e8L); },
                          ArgBeyondMaxBound, kCaseTooFar},
        ArgumentErrorCase{"DeficitCaseFarAway", [] { RunDeficitWith(2, 20, 1e8L); }, ArgBeyondMaxBound,
                          kCaseTooFar},
        ArgumentErrorCase{"DeficitOneCovariateCaseFarAway", [] { RunDeficitWith(1, 20, 999999); }, ArgBeyondMaxBound,
                          kCaseTooFar},
        // Farther still, where the normal distribution function answers 0 or
        // 1 without its check: refused in the same words.
        ArgumentErrorCase{"DifferenceCaseBeyondEveryLimit", [] { RunDifferenceWith(BayesDifferenceStandard, 20, 1e14L); },
                          ArgBeyondMaxBound, kCaseTooFar},
        ArgumentErrorCase{"CovariatesCaseBeyondEveryLimit",
                          [] {
                            CovariateInputs in;
                            // Here the task score itself is extreme and the covariates are
                            // ordinary, the reverse of RunCovariatesWith.
                            in.scores[1] = 1e14L;
                            RunCovariates(BayesDifferenceCovariatesCalibrated, in, 100);
                          },
                          ArgBeyondMaxBound, kCaseTooFar},
        ArgumentErrorCase{"DeficitCaseBeyondEveryLimit",
                          [] {
                            DeficitInputs in;
                            in.scores[1] = -1e14L;
                            RunDeficit(in, 100);
                          },
                          ArgBeyondMaxBound, kCaseTooFar}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
