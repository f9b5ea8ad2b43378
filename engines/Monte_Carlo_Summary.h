// The part every engine run shares: the sample array, the limit indices and
// the summary that turns the running sum of Phi values and the effect
// values at the limits' places in sorted order into the result record.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Engine_Threads.h"
#include "engines/Stage_Clock.h"
#include "matrix/matrix_handling.h"
#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

// How a mean Phi above one half is reported.
enum class tFoldRule {
  // Percentage folded; limits 100 - 100 Phi(other sorted value).
  DifferenceComplementOfPercent,
  // Percentage folded; limits 100 (1 - Phi(other sorted value)).
  DifferencePercentOfComplement,
  // Percentage and limits never folded; only the p values use the fold.
  Deficit,
};

// The effect values of one run, used at indices 1..Iterations. The block has
// the capacity of MaxIterations values (more when a caller asks for more
// iterations, so the array can never be overrun) and is taken for the call
// and given back with it.
template <class Element>
class tSample_array {
public:
  explicit tSample_array(std::int32_t iterations)
      : data_(std::make_unique_for_overwrite<Element[]>(
            static_cast<std::size_t>(iterations > MaxIterations ? iterations : MaxIterations) + 1)) {}
  Element& operator[](std::int32_t i) { return data_[static_cast<std::size_t>(i)]; }
  Element* Base() { return data_.get(); }  // element i at Base()[i]

private:
  std::unique_ptr<Element[]> data_;
};

// Indices of the limits among the I sorted values at level c: two-sided
// Round(((100 - c)/2/100) I) and Round(((c + (100 - c)/2)/100) I) + 1,
// one-sided Round(((100 - c)/100) I) and Round((c/100) I) + 1, rounding halves
// to even. Indices that would fall outside 1..I (a level or a count outside
// what the callers pass) are kept at the nearest end of the sorted values.
inline void LimitIndices(std::int32_t Iterations, std::int32_t ConfidenceLevel, bool TwoSided,
                         std::int32_t& lo, std::int32_t& hi) {
  const long double I = Iterations;
  const long double c = ConfidenceLevel;
  const long double tail = static_cast<long double>(100 - ConfidenceLevel);
  long long l, h;
  if (TwoSided) {
    l = std::llrint(tail / 2 / 100 * I);
    h = std::llrint((c + tail / 2) / 100 * I) + 1;
  } else {
    l = std::llrint(tail / 100 * I);
    h = std::llrint(c / 100 * I) + 1;
  }
  const long long top = Iterations < 1 ? 1 : Iterations;
  lo = static_cast<std::int32_t>(l < 1 ? 1 : (l > top ? top : l));
  hi = static_cast<std::int32_t>(h < 1 ? 1 : (h > top ? top : h));
}

namespace engines_detail {

// Sorting the sample array. Sorted values are unique but for the order of
// equal values, and of the values a sample can hold (finite, from
// arithmetic) only +0 and -0 are equal with different bits. So without a
// zero in the array any correct sort gives the quicksort's array bit for
// bit; with one, the quicksort itself is used. The sort without zeros is an
// in-place radix sort on the bytes of an order-preserving key (most
// significant first): a few passes over the array instead of the
// quicksort's twenty, and no unpredictable comparisons.

// The key: the bits of the value with the sign flipped for a positive value
// and all bits flipped for a negative one, so that keys compare as unsigned
// numbers in the order of the values. KeyBytes digits, digit 0 the highest.
template <class Element>
struct tSampleKey;

template <>
struct tSampleKey<double> {
  static constexpr int KeyBytes = 8;
  static std::uint64_t Bits(const double& x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
  }
  // +-0, or an infinity or NaN (all exponent bits set).
  static bool ZeroOrNotFinite(const double& x) {
    const std::uint64_t u = Bits(x);
    const std::uint64_t magnitude = u & ~(std::uint64_t{1} << 63);
    return magnitude == 0 || (magnitude >> 52) == 0x7FF;
  }
  using Key = std::uint64_t;
  static Key KeyOf(const double& x) {
    const std::uint64_t u = Bits(x);
    return (u >> 63) ? ~u : u ^ (std::uint64_t{1} << 63);
  }
  static unsigned Digit(const double& x, int level) {
    return static_cast<unsigned>(KeyOf(x) >> (8 * (7 - level))) & 0xFF;
  }
};

// The key is the 10 significant bytes of the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the sort keys need the 80-bit x87 extended long double");

template <>
struct tSampleKey<long double> {
  static constexpr int KeyBytes = 10;
  // Significand (bytes 0..7) and sign with exponent (bytes 8, 9).
  static void Parts(const long double& x, std::uint64_t& significand, std::uint16_t& top) {
    unsigned char b[10];
    std::memcpy(b, &x, 10);
    std::memcpy(&significand, b, 8);
    std::memcpy(&top, b + 8, 2);
  }
  static bool ZeroOrNotFinite(const long double& x) {
    std::uint64_t significand;
    std::uint16_t top;
    Parts(x, significand, top);
    const unsigned exponent = top & 0x7FFFu;
    return (exponent == 0 && significand == 0) || exponent == 0x7FFFu;
  }
  // The whole key as one number: digit 0 in bits 72..79.
  using Key = unsigned __int128;
  static Key KeyOf(const long double& x) {
    std::uint64_t significand;
    std::uint16_t top;
    Parts(x, significand, top);
    const bool negative = (top & 0x8000u) != 0;
    const unsigned keyTop = negative ? (~top & 0xFFFFu) : (top ^ 0x8000u);
    const std::uint64_t keyLow = negative ? ~significand : significand;
    return (static_cast<Key>(keyTop) << 64) | keyLow;
  }
  static unsigned Digit(const long double& x, int level) {
    return static_cast<unsigned>(KeyOf(x) >> (8 * (9 - level))) & 0xFFu;
  }
};

// The first digit level, from level on, at which the keys of a[0..n-1]
// differ (KeyBytes when they are all the same): one pass instead of a
// counting pass that finds one bucket for each level above it.
template <class Element>
int FirstDifferingLevel(const Element* a, std::size_t n, int level) {
  using K = tSampleKey<Element>;
  typename K::Key low = K::KeyOf(a[0]), high = low;
  for (std::size_t i = 1; i < n; ++i) {
    const typename K::Key k = K::KeyOf(a[i]);
    low = k < low ? k : low;
    high = k > high ? k : high;
  }
  const typename K::Key differ = low ^ high;
  while (level < K::KeyBytes && ((differ >> (8 * (K::KeyBytes - 1 - level))) & 0xFF) == 0) ++level;
  return level;
}

// Sorts a[0..n-1] on the digits from level on; all share the digits above.
template <class Element>
void RadixSortFrom(Element* a, std::size_t n, int level) {
  using Key = tSampleKey<Element>;
  for (;;) {
    if (n <= 32 || level == Key::KeyBytes) {
      // Insertion sort; the values are finite and not zero, so < orders
      // them as their keys do.
      for (std::size_t i = 1; i < n; ++i) {
        const Element x = a[i];
        std::size_t j = i;
        for (; j > 0 && x < a[j - 1]; --j) a[j] = a[j - 1];
        a[j] = x;
      }
      return;
    }
    std::size_t count[256] = {};
    for (std::size_t i = 0; i < n; ++i) ++count[Key::Digit(a[i], level)];
    if (count[Key::Digit(a[0], level)] == n) {  // one bucket: on to the digit where they differ
      level = FirstDifferingLevel(a, n, level + 1);
      if (level == Key::KeyBytes) return;  // all the same value
      continue;
    }
    std::size_t next[256], end[256];
    std::size_t start = 0;
    for (int b = 0; b < 256; ++b) {
      next[b] = start;
      start += count[b];
      end[b] = start;
    }
    // Each element goes straight to the next free place of its bucket.
    for (int b = 0; b < 256; ++b)
      while (next[b] < end[b]) {
        Element x = a[next[b]];
        unsigned d = Key::Digit(x, level);
        while (d != static_cast<unsigned>(b)) {
          std::swap(x, a[next[d]++]);
          d = Key::Digit(x, level);
        }
        a[next[b]++] = x;
      }
    for (int b = 0; b < 256; ++b)
      if (count[b] > 1) RadixSortFrom(a + (end[b] - count[b]), count[b], level + 1);
    return;
  }
}

// Buckets of the values of an array between splitters from an evenly spaced
// sample of it. They go by the key's highest 64 bits, which order the values
// as the key does but for ties, so each bucket is a stretch of the sorted
// array. A value's bucket is the last whose splitter is not above its key,
// found by a search without branches (the elements are unique but for equal
// bits, so where a key equal to a splitter's goes does not change the sorted
// array).
template <class Element>
class tBuckets {
public:
  using K = tSampleKey<Element>;

  static std::uint64_t KeyOf(const Element& x) {
    return static_cast<std::uint64_t>(K::KeyOf(x) >> (8 * (K::KeyBytes - 8)));
  }

  // Splitters for count buckets (a power of two, at most 65536) from a
  // sample of perBucket values a bucket of a[0..n-1] (n >= 1); false,
  // nothing chosen, when the sample holds a zero or a value that is not
  // finite. Throws std::bad_alloc.
  bool Choose(const Element* a, std::size_t n, std::size_t count, std::size_t perBucket) {
    const std::size_t samples = count * perBucket;
    std::vector<Element> sample(samples);
    for (std::size_t i = 0; i < samples; ++i) {
      sample[i] = a[i * n / samples];
      if (K::ZeroOrNotFinite(sample[i])) return false;
    }
    RadixSortFrom(sample.data(), samples, 0);
    Count = count;
    splitters_.assign(count, 0);
    for (std::size_t b = 1; b < count; ++b) splitters_[b] = KeyOf(sample[b * perBucket]);
    return true;
  }

  std::size_t Of(std::uint64_t key) const {
    std::size_t b = 0;
    for (std::size_t step = Count / 2; step > 0; step /= 2) b += key >= splitters_[b + step] ? step : 0;
    return b;
  }
  bool Holds(std::size_t b, std::uint64_t key) const {
    return (b == 0 || key >= splitters_[b]) && (b + 1 == Count || key < splitters_[b + 1]);
  }

  // The values of each bucket in each of chunks equal chunks of a[0..n-1],
  // counted on the threads into counts (chunk c's at c Count + b); false
  // when the array holds a zero or a value that is not finite.
  bool CountChunks(const Element* a, std::size_t n, std::size_t chunks, int threads,
                   std::vector<std::size_t>& counts) const {
    counts.assign(chunks * Count, 0);
    std::atomic<bool> special{false};
    RunTasks(chunks, threads, [&](std::size_t c) {
      std::size_t* own = &counts[c * Count];
      bool seen = false;
      for (std::size_t i = c * n / chunks; i < (c + 1) * n / chunks; ++i) {
        seen = seen || K::ZeroOrNotFinite(a[i]);
        ++own[Of(KeyOf(a[i]))];
      }
      if (seen) special.store(true, std::memory_order_relaxed);
    });
    return !special.load();
  }

  std::size_t Count = 0;

private:
  std::vector<std::uint64_t> splitters_;  // splitters_[b]: the lowest key of bucket b (b >= 1)
};

// Arrays shorter than this are sorted whole for their limits.
constexpr std::size_t MinSelection = 16384;

// The k1-th and k2-th smallest (from 0) of a[0..n-1] into v1 and v2, as the
// sorted array holds them, for finite values without zeros: those are unique
// but for equal bits, so each is one value whichever way it is found. The
// buckets are counted on the threads; only the one or two that hold the
// ranks are gathered and sorted. Returns false, nothing found, on meeting a
// zero or a value that is not finite (the caller sorts the array then). For
// n >= 1; throws std::bad_alloc.
template <class Element>
bool SelectTwo(const Element* a, std::size_t n, std::size_t k1, std::size_t k2, int threads, Element& v1,
               Element& v2) {
  constexpr std::size_t buckets = 256;
  tBuckets<Element> split;
  if (!split.Choose(a, n, buckets, 16)) return false;
  // A chunk a thread, none shorter than half the shortest array selected from.
  const std::size_t chunks = std::max<std::size_t>(
      1, std::min<std::size_t>(static_cast<std::size_t>(threads < 1 ? 1 : threads), n / (MinSelection / 2)));
  auto chunkBegin = [&](std::size_t c) { return c * n / chunks; };
  std::vector<std::size_t> count;
  if (!split.CountChunks(a, n, chunks, threads, count)) return false;

  // The bucket of each rank and the rank's place in it.
  std::size_t bucket[2], place[2], size[2];
  const std::size_t rank[2] = {k1, k2};
  for (int t = 0; t < 2; ++t) {
    std::size_t below = 0, b = 0;
    for (;; ++b) {
      std::size_t total = 0;
      for (std::size_t c = 0; c < chunks; ++c) total += count[c * buckets + b];
      if (rank[t] < below + total || b + 1 == buckets) {
        size[t] = total;
        break;
      }
      below += total;
    }
    bucket[t] = b;
    place[t] = rank[t] - below;
  }
  const bool one = bucket[0] == bucket[1];
  // Each chunk's share of the two buckets goes to its own place.
  std::vector<Element> gathered(size[0] + (one ? 0 : size[1]));
  std::vector<std::size_t> offset(2 * chunks);
  for (std::size_t c = 0, at0 = 0, at1 = size[0]; c < chunks; ++c) {
    offset[2 * c] = at0;
    at0 += count[c * buckets + bucket[0]];
    offset[2 * c + 1] = at1;
    at1 += one ? 0 : count[c * buckets + bucket[1]];
  }
  RunTasks(chunks, threads, [&](std::size_t c) {
    std::size_t at0 = offset[2 * c], at1 = offset[2 * c + 1];
    for (std::size_t i = chunkBegin(c); i < chunkBegin(c + 1); ++i) {
      const std::uint64_t key = tBuckets<Element>::KeyOf(a[i]);
      if (split.Holds(bucket[0], key))
        gathered[at0++] = a[i];
      else if (!one && split.Holds(bucket[1], key))
        gathered[at1++] = a[i];
    }
  });
  RadixSortFrom(gathered.data(), size[0], 0);
  if (!one) RadixSortFrom(gathered.data() + size[0], size[1], 0);
  v1 = gathered[place[0]];
  v2 = gathered[(one ? 0 : size[0]) + place[1]];
  return true;
}

template <class Element>
void SortSampleRange(std::int32_t Iterations, Element a[]) {
  if (Iterations <= 1) return;
  for (std::int32_t i = 1; i <= Iterations; ++i)
    if (tSampleKey<Element>::ZeroOrNotFinite(a[i])) {
      if constexpr (std::is_same_v<Element, double>)
        QuickSortDouble(1, Iterations, a);
      else
        QuickSortExtended(1, Iterations, a);
      return;
    }
  RadixSortFrom(a + 1, static_cast<std::size_t>(Iterations), 0);
}

}  // namespace engines_detail

// a[1..Iterations] into ascending order, as the quicksort of the matrix
// routines leaves it.
inline void SortSamples(std::int32_t Iterations, double a[]) {
  engines_detail::SortSampleRange(Iterations, a);
}
inline void SortSamples(std::int32_t Iterations, long double a[]) {
  engines_detail::SortSampleRange(Iterations, a);
}

// The values at indices lo and hi (1..Iterations) of a[1..Iterations] once
// sorted as SortSamples sorts it. Only a short array, or one with a zero or
// a value that is not finite, is sorted (with +0 and -0 the quicksort decides
// which lands where), or any array where there is no room for the
// selection's buckets; otherwise the two are selected and a is left as it is.
template <class Element>
void SampleLimits(std::int32_t Iterations, Element a[], std::int32_t lo, std::int32_t hi, Element& low,
                  Element& high) {
  const std::size_t n = Iterations < 0 ? 0 : static_cast<std::size_t>(Iterations);
  if (n >= engines_detail::MinSelection) {
    try {
      if (engines_detail::SelectTwo(a + 1, n, static_cast<std::size_t>(lo - 1), static_cast<std::size_t>(hi - 1),
                                    engines_detail::EngineThreads(), low, high))
        return;
    } catch (const std::bad_alloc&) {
      // No room for the buckets: sort in place.
    }
  }
  if (Iterations >= 1) SortSamples(Iterations, a);
  low = a[lo];
  high = a[hi];
}

// The summary of a run: probabilities and percentage from the running sum,
// then the sort and the limits. Writes every field of Results but EffectSize.
template <class Element>
void SummariseRun(tSample_array<Element>& zlist, std::int32_t Iterations, long double Sum,
                  bool TwoSided, std::int32_t ConfidenceLevel, tFoldRule Rule,
                  const tNormal_distribution& Normal, tBayes_results& Results) {
  long double P = Sum / static_cast<long double>(Iterations) * 100;
  platform::CheckFloatingPointFaults();  // no iterations: 0/0
  const long double Unfolded = P;
  bool Folded = false;
  if (P > 50) {
    P = 100 - P;
    Folded = true;
  }
  Results.Percentage = Rule == tFoldRule::Deficit ? Unfolded : P;
  Results.OneTailedP = P / 100;
  Results.TwoTailedP = P / 50;

  std::int32_t lo, hi;
  LimitIndices(Iterations, ConfidenceLevel, TwoSided, lo, hi);
  Element lowValue, highValue;
  {
    engines_detail::tStageTimer timer(&engines_detail::tRunStages::Sort);
    SampleLimits(Iterations, zlist.Base(), lo, hi, lowValue, highValue);
  }
  const long double Low = lowValue;
  const long double High = highValue;
  Results.EffectSizeLower = Low;
  Results.EffectSizeUpper = High;
  const long double PhiLow = Normal.Cdf(Low);
  const long double PhiHigh = Normal.Cdf(High);
  Results.PercentageLower = 100 * PhiLow;
  Results.PercentageUpper = 100 * PhiHigh;
  if (Folded) {
    if (Rule == tFoldRule::DifferenceComplementOfPercent) {
      const long double NewLower = 100 - Results.PercentageUpper;
      Results.PercentageUpper = 100 - Results.PercentageLower;
      Results.PercentageLower = NewLower;
    } else if (Rule == tFoldRule::DifferencePercentOfComplement) {
      Results.PercentageLower = 100 * (1 - PhiHigh);
      Results.PercentageUpper = 100 * (1 - PhiLow);
    }
  }
  platform::CheckFloatingPointFaults();
}
