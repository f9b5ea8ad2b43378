// The covariate engines' fixed-size factorisation of S kron B, on extended
// and on split elements, against CholeskyFactor on the whole Kronecker
// matrix: the same bits (signs of zeros included), the same failures, and
// no floating-point flag of the split route's own.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engines/Engine_Threads.h"
#include "engines/Small_Blocks.h"
#include "matrix/matrix_handling.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "tests/support/RandomMatrices.h"

namespace {

using engines_detail::tBlock2;
using engines_detail::tSplit;

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Hex(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

// The element (i, j) of S kron B, as the engine's FillKronecker makes it.
void FillKronecker(const tBlock2& S, const tMatrix& B, int p, tMatrix& K) {
  for (int bi = 0; bi < 2; ++bi)
    for (int bj = 0; bj < 2; ++bj)
      for (int r = 0; r < p; ++r)
        for (int c = 0; c < p; ++c) K.e[bi * p + r][bj * p + c] = B.e[r][c] * S.e[bi][bj];
}

// B (p x p) and S, and what each route gives for them.
struct tCase {
  tMatrix B;
  tBlock2 S{};
};

struct tOutcome {
  bool reference = false, extended = false, split = false, splitAttempted = false;
  int flagsAfterSplit = 0;
};

// Factorises the case of order Q = 2 p three ways and compares each factor
// that completes, and its product with a vector, with CholeskyFactor's.
template <int Q>
tOutcome Compare(const tCase& c, const std::string& label) {
  constexpr int p = Q / 2;
  tOutcome out;
  tMatrix K;
  FillKronecker(c.S, c.B, p, K);
  platform::ClearFloatingPointFaults();
  out.reference = CholeskyFactor(Q, K, false);
  tVector x, yReference;
  std::mt19937_64 rng(Q);
  std::normal_distribution<double> z(0, 1);
  for (int i = 0; i < Q; ++i) x.e[i] = z(rng);
  if (out.reference) engines_detail::MultiplyLowerTriangleVector(K, Q, x, yReference);
  auto expectSame = [&](const auto& L, const char* route) {
    for (int i = 0; i < Q; ++i)
      for (int j = 0; j <= i; ++j)
        EXPECT_TRUE(SameBits(engines_detail::Load(L[i][j]), K.e[i][j]))
            << label << " " << route << " (" << i << ", " << j << "): " << Hex(engines_detail::Load(L[i][j]))
            << " against " << Hex(K.e[i][j]);
    tVector y;
    engines_detail::LowerTimesVector<Q>(L, x, y);
    for (int i = 0; i < Q; ++i)
      EXPECT_TRUE(SameBits(y.e[i], yReference.e[i])) << label << " " << route << " product " << i;
  };

  platform::ClearFloatingPointFaults();
  long double L[Q][Q];
  out.extended = engines_detail::CholeskyLower<Q>(L, engines_detail::tKroneckerElements<Q>{c.S, c.B});
  if (out.extended) expectSame(L, "extended");

  tSplit S[2][2], B[MaxMatrixOrder / 2][MaxMatrixOrder / 2];
  bool splittable = true;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) splittable = engines_detail::Split(c.S.e[i][j], S[i][j]) && splittable;
  for (int i = 0; i < p; ++i)
    for (int j = 0; j < p; ++j) splittable = engines_detail::Split(c.B.e[i][j], B[i][j]) && splittable;
  if (splittable) {
    out.splitAttempted = true;
    platform::ClearFloatingPointFaults();
    tSplit LSplit[Q][Q];
    out.split = engines_detail::CholeskyLowerSplit<Q>(LSplit, engines_detail::tSplitKroneckerElements<Q>{S, B});
    out.flagsAfterSplit = std::fetestexcept(kFaults);
    if (out.split) expectSame(LSplit, "split");
  }
  platform::ClearFloatingPointFaults();
  // Each fast route completes exactly where the general one does (the split
  // one may decline more often, never complete where that one fails).
  EXPECT_EQ(out.extended, out.reference) << label;
  if (out.split) {
    EXPECT_TRUE(out.reference) << label;
  }
  EXPECT_EQ(out.flagsAfterSplit, 0) << label;
  return out;
}

// A seeded positive definite B = (M M' + p I) scale and S.
tCase RandomCase(int p, unsigned seed, long double scale) {
  std::mt19937_64 rng(seed);
  tCase c;
  const tMatrix B = RandomPositiveDefinite(rng, p);
  for (int i = 0; i < p; ++i)
    for (int j = 0; j < p; ++j) c.B.e[i][j] = B.e[i][j] * scale;
  std::uniform_real_distribution<double> u(-1, 1);
  const long double a = u(rng), b = u(rng), d = 1 + u(rng) / 2;
  c.S.e[0][0] = a * a + d;
  c.S.e[0][1] = c.S.e[1][0] = a * b;
  c.S.e[1][1] = b * b + d;
  return c;
}

template <int Q>
tOutcome CompareRandom(unsigned seed, long double scale) {
  return Compare<Q>(RandomCase(Q / 2, seed, scale),
                    "Q " + std::to_string(Q) + " seed " + std::to_string(seed) + " scale " + Hex(scale));
}

template <int Q>
void CompareSeeds() {
  for (unsigned seed = 1; seed <= 40; ++seed)
    for (const long double scale : {1.0L, 1e-3L, 7.5e4L})
      EXPECT_TRUE(CompareRandom<Q>(seed, scale).split) << "Q " << Q << " seed " << seed;
}

template <int... P>
void ForEachOrder(std::integer_sequence<int, P...>) {
  (CompareSeeds<2 * (P + 1)>(), ...);
}

TEST(KroneckerFactorTest, RandomPositiveDefiniteMatricesOfEveryOrderGiveTheGeneralRoutinesBits) {
  ForEachOrder(std::make_integer_sequence<int, MaxMatrixOrder / 2>{});
}

// Zeros of both signs in B (so in the factor), and elements far from 1.
TEST(KroneckerFactorTest, EdgeCasesGiveTheSameBitsOrDecline) {
  struct tEdge {
    const char* name;
    void (*Change)(tCase&);
    bool split;  // the split route completes
  } edges[] = {
      {"zeros", [](tCase& c) { c.B.e[1][0] = c.B.e[0][1] = c.B.e[2][0] = c.B.e[0][2] = 0; }, true},
      {"negative zeros", [](tCase& c) { c.B.e[1][0] = c.B.e[0][1] = c.B.e[3][2] = c.B.e[2][3] = -0.0L; }, true},
      {"negative zero in S", [](tCase& c) { c.S.e[0][1] = c.S.e[1][0] = -0.0L; }, true},
      {"diagonal B", [](tCase& c) {
         for (int i = 0; i < 6; ++i)
           for (int j = 0; j < 6; ++j)
             if (i != j) c.B.e[i][j] = (i + j) % 2 ? 0.0L : -0.0L;
       }, true},
      // Within the range of a split B and S, but an element of the factor,
      // B(1, 0) S(0, 0) / sqrt(B(0, 0) S(0, 0)), underflows a double (the
      // split route sees the underflow and declines).
      {"tiny factor", [](tCase& c) {
         c.B.e[1][0] = c.B.e[0][1] = 0x1p-900L;
         c.S.e[0][0] *= 0x1p-900L, c.S.e[0][1] *= 0x1p-900L, c.S.e[1][0] *= 0x1p-900L, c.S.e[1][1] *= 0x1p-900L;
       }, false},
      // Out of a split's range: B is not split, the extended route serves.
      {"tiny B", [](tCase& c) {
         for (int i = 0; i < 6; ++i)
           for (int j = 0; j < 6; ++j) c.B.e[i][j] *= 0x1p-1200L;
       }, false},
      {"huge B", [](tCase& c) {
         for (int i = 0; i < 6; ++i)
           for (int j = 0; j < 6; ++j) c.B.e[i][j] *= 0x1p1100L;
       }, false},
      {"huge S", [](tCase& c) { c.S.e[1][1] *= 0x1p1000L; }, false},
  };
  for (const auto& e : edges) {
    tCase c = RandomCase(6, 9, 1);
    e.Change(c);
    const tOutcome out = Compare<12>(c, e.name);
    EXPECT_TRUE(out.reference) << e.name;
    EXPECT_EQ(out.split, e.split) << e.name;
  }
}

// A split is exact, a zero's sign kept, within its range; outside it (an
// infinity and a NaN included) it declines without a flag.
TEST(KroneckerFactorTest, SplitIsExactInItsRangeAndDeclinesOutside) {
  for (const long double zero : {0.0L, -0.0L}) {
    tSplit s;
    ASSERT_TRUE(engines_detail::Split(zero, s));
    EXPECT_TRUE(SameBits(s.Value(), zero));
  }
  for (const long double v : {0x1p-961L, 0x1p961L, static_cast<long double>(INFINITY), -static_cast<long double>(INFINITY),
                             static_cast<long double>(NAN)}) {
    platform::ClearFloatingPointFaults();
    tSplit s;
    EXPECT_FALSE(engines_detail::Split(v, s)) << Hex(v);
    EXPECT_EQ(std::fetestexcept(kFaults), 0) << Hex(v);
  }
  std::mt19937_64 rng(4);
  std::uniform_int_distribution<int> exponent(-960, 959);
  std::uniform_int_distribution<unsigned long long> bits;
  for (int n = 0; n < 20000; ++n) {
    const long double v = std::ldexp(static_cast<long double>(bits(rng) | 1ULL << 63) / 0x1p64L, exponent(rng) + 1) *
                          (n % 2 ? -1 : 1);
    tSplit s;
    ASSERT_TRUE(engines_detail::Split(v, s)) << Hex(v);
    ASSERT_TRUE(SameBits(s.Value(), v)) << Hex(v);
  }
}

// Not positive definite: every route fails (the general one without its
// box here), the split route leaving no flag.
TEST(KroneckerFactorTest, MatrixThatIsNotPositiveDefiniteFailsOnEveryRoute) {
  tCase indefiniteS = RandomCase(6, 3, 1);
  indefiniteS.S.e[0][1] = indefiniteS.S.e[1][0] = 2 * std::sqrt(indefiniteS.S.e[0][0] * indefiniteS.S.e[1][1]);
  tCase singularB = RandomCase(5, 5, 1);
  for (int j = 0; j < 5; ++j) singularB.B.e[4][j] = singularB.B.e[j][4] = singularB.B.e[3][j];
  singularB.B.e[4][4] = singularB.B.e[3][3];
  tCase negative = RandomCase(6, 7, 1);
  negative.B.e[0][0] = -1;
  const tOutcome a = Compare<12>(indefiniteS, "indefinite S");
  const tOutcome b = Compare<10>(singularB, "singular B");
  const tOutcome c = Compare<12>(negative, "negative first pivot");
  for (const tOutcome& o : {a, b, c}) {
    EXPECT_FALSE(o.reference);
    EXPECT_TRUE(o.splitAttempted);
    EXPECT_FALSE(o.split);
  }
}

// The engines' 2 x 2 factor is Cholesky2x2's: the same bits, and the same
// fault for a matrix that is not positive definite.
TEST(SmallBlocksTest, TwoByTwoFactorHasCholesky2x2sBits) {
  std::mt19937_64 rng(17);
  for (int n = 0; n < 200; ++n) {
    const tMatrix A = RandomPositiveDefinite(rng, 2);
    tMatrix L;
    Cholesky2x2(A, L);
    const tBlock2 C = engines_detail::Cholesky(engines_detail::LeadingBlock<2>(A));
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) ASSERT_TRUE(SameBits(C.e[i][j], L.e[i][j])) << n << ": " << i << "," << j;
  }
  tBlock2 negative{{{1, 0}, {2, 1}}};
  EXPECT_THROW(engines_detail::Cholesky(negative), platform::EInvalidOp);
  platform::ClearFloatingPointFaults();
}

// The product of a complete factor with a vector, without the strict upper
// triangle, has MultiplyMatrixVector's bits at every order, zeros of either
// sign in the vector and the factor included.
TEST(SmallBlocksTest, LowerTriangleProductHasTheFullProductsBits) {
  std::mt19937_64 rng(21);
  std::normal_distribution<double> z(0, 1);
  for (int n = 1; n <= MaxMatrixOrder; ++n) {
    tMatrix L = RandomPositiveDefinite(rng, n);
    if (n >= 3) L.e[2][0] = L.e[0][2] = -0.0L;  // a -0 below the diagonal of the factor
    ASSERT_TRUE(CholeskyFactor(n, L, false));
    tVector x;
    for (int i = 0; i < n; ++i) x.e[i] = i % 5 == 1 ? 0.0L : i % 5 == 3 ? -0.0L : z(rng);
    tVector full, lower;
    MultiplyMatrixVector(L, n, x, full);
    engines_detail::MultiplyLowerTriangleVector(L, n, x, lower);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(SameBits(lower.e[i], full.e[i])) << "order " << n << " row " << i;
  }
}

// The split route's own flags: an overflow or underflow of a split element
// makes it decline with the flags as they were; a fault already pending
// makes it decline at once, the fault kept.
TEST(KroneckerFactorTest, SplitRouteDeclinesOnItsFlagsAndKeepsThoseBefore) {
  struct tUniform {
    long double scale;
    long double operator()(int i, int j) const { return (i == j ? 4 : 1) * scale; }
  };
  for (const long double scale : {0x1p3000L, 0x1p-3000L}) {
    platform::ClearFloatingPointFaults();
    tSplit L[4][4];
    EXPECT_FALSE(engines_detail::CholeskyLowerSplit<4>(L, tUniform{scale})) << Hex(scale);
    EXPECT_EQ(std::fetestexcept(kFaults | FE_UNDERFLOW), 0) << Hex(scale);
    long double LExtended[4][4];
    EXPECT_TRUE(engines_detail::CholeskyLower<4>(LExtended, tUniform{scale})) << Hex(scale);
  }
  for (const int fault : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
    platform::ClearFloatingPointFaults();
    std::feraiseexcept(fault);
    tSplit L[4][4];
    EXPECT_FALSE(engines_detail::CholeskyLowerSplit<4>(L, tUniform{1}));
    EXPECT_EQ(std::fetestexcept(kFaults), fault);
  }
  platform::ClearFloatingPointFaults();
}

// Sticky flags that are no fault pending on entry (underflow, denormal
// operand and inexact in the x87 unit, or underflow and inexact in SSE, as
// StatusFlags gives them): the split route completes or declines as without
// them, and they are all still raised after it, in their unit.
TEST(KroneckerFactorTest, SplitRouteKeepsTheStickyFlagsRaisedBefore) {
  struct tUniform {
    long double scale;
    long double operator()(int i, int j) const { return (i == j ? 4 : 1) * scale; }
  };
  for (const unsigned pending : {0x32u, 0x30u << 8}) {
    for (const long double scale : {1.0L, 0x1p-3000L}) {
      SCOPED_TRACE(Hex(scale));
      std::feclearexcept(FE_ALL_EXCEPT);
      engines_detail::RaiseStickyFlags(pending);
      ASSERT_EQ(engines_detail::StatusFlags(), pending);
      tSplit L[4][4];
      EXPECT_EQ(engines_detail::CholeskyLowerSplit<4>(L, tUniform{scale}), scale == 1);
      EXPECT_EQ(engines_detail::StatusFlags() & pending, pending) << std::hex << pending;
      EXPECT_EQ(std::fetestexcept(kFaults), 0);
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
