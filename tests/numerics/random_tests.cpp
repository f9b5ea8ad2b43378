// The uniform generator: start-up state, first outputs, reproducibility.
#include "tests/numerics/numerics_test_support.h"

namespace {

// Read during static initialisation, before any test draws.
const std::int32_t StartupState1 = RandomState1;
const std::int32_t StartupState2 = RandomState2;

using Generator = NumericsTest;

TEST_F(Generator, StartsFromTheDefaultSeeds) {
  EXPECT_EQ(StartupState1, 897183450);
  EXPECT_EQ(StartupState2, 1841323562);
  EXPECT_EQ(DefaultSeed1, 897183450);
  EXPECT_EQ(DefaultSeed2, 1841323562);
}

TEST_F(Generator, FirstCallFromTheStartUpPair) {
  ResetGenerator();
  const long double u = UniformRandom();
  EXPECT_EQ(RandomState1, 415845629);
  EXPECT_EQ(RandomState2, 1442593794);
  EXPECT_EQ(u, 1120735397.0L * 4.656613e-10L);
  EXPECT_NEAR(u, 0.5218831L, 1e-7);
}

TEST_F(Generator, AssigningTheStateRepeatsTheStream) {
  // An independent reimplementation of the combined generator (Python), pasted.
  const long double expected[] = {0.5218831019230361L, 0.17527440062690872L, 0.1156913916448745L};
  for (int pass = 0; pass < 2; ++pass) {
    ResetGenerator();
    for (long double e : expected) EXPECT_NEAR(UniformRandom(), e, 1e-16);
    EXPECT_EQ(RandomState1, 207443000);
    EXPECT_EQ(RandomState2, 2106481197);
  }
}

TEST_F(Generator, OutputStaysInsideTheOpenInterval) {
  // Largest and smallest outputs: z = 2147483562 and z = 1.
  EXPECT_LT(2147483562.0L * UniformRandomScale, 1);
  EXPECT_NEAR(2147483562.0L * UniformRandomScale, 0.9999999872L, 1e-10);
  // State pairs whose next output is the smallest (z = 1 after the step) and
  // the one that wraps (z < 1 before the correction).
  SetGeneratorState(1, 1);
  const long double u = UniformRandom();
  EXPECT_GT(u, 0);
  EXPECT_LT(u, 1);
  ResetGenerator();
  for (int i = 0; i < 20000; ++i) {
    const long double v = UniformRandom();
    ASSERT_GT(v, 0);
    ASSERT_LT(v, 1);
  }
}

// A jump of k steps lands where k single steps do, for lengths around the
// bits of the modular power and across the moduli's wrap-around.
TEST_F(Generator, JumpEqualsStepping) {
  const struct {
    std::int32_t s1, s2;
  } starts[] = {{DefaultSeed1, DefaultSeed2}, {1111931815, 2056071926}, {1, 1},
                {2147483562, 2147483398}};
  const std::uint64_t lengths[] = {0, 1, 2, 3, 63, 64, 65, 1000, 123457};
  for (const auto& st : starts)
    for (std::uint64_t k : lengths) {
      std::int32_t a = st.s1, b = st.s2;
      for (std::uint64_t i = 0; i < k; ++i) UniformRandomStep(a, b);
      std::int32_t c = st.s1, d = st.s2;
      JumpRandomState(c, d, k);
      EXPECT_EQ(c, a) << st.s1 << " k=" << k;
      EXPECT_EQ(d, b) << st.s2 << " k=" << k;
    }
  // The period of the first component divides m1 - 1: a jump by it is no move.
  std::int32_t a = 12345, b = 678;
  JumpRandomState(a, b, 2147483562ull * 2147483398ull);
  EXPECT_EQ(a, 12345);
  EXPECT_EQ(b, 678);
}

// A private stream gives the program-wide sequence, value for value, counts
// what it draws, and skips as far as it would have drawn.
TEST_F(Generator, StreamFollowsTheProgramWideSequence) {
  ResetGenerator();
  tRandomStream stream(DefaultSeed1, DefaultSeed2);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(stream.Next(), UniformRandom());
  EXPECT_EQ(stream.Position, 1000u);
  EXPECT_EQ(stream.State1, RandomState1);
  EXPECT_EQ(stream.State2, RandomState2);
  tRandomStream skipped(DefaultSeed1, DefaultSeed2);
  skipped.Skip(999);
  EXPECT_EQ(skipped.Position, 999u);
  ResetGenerator();
  for (int i = 0; i < 999; ++i) UniformRandom();
  EXPECT_EQ(skipped.Next(), UniformRandom());
}

// Every sampler draws the same values, consuming the same uniforms, from a
// private stream as from the program-wide generator.
TEST_F(Generator, SamplersDrawTheSameFromAStream) {
  const tNormal_distribution normal(0, 1);
  const tGamma_distribution gammaBelow(0.4L, 1), gammaOne(1, 2), gammaAbove(7.5L, 1);
  const tChi_square_distribution chi(17);
  const tUniform_distribution uniform(0, 1);
  const tT_distribution t1(1), t3(3), t7(7.3L), tHalf(0.6L);
  const tDistribution* all[] = {&normal, &gammaBelow, &gammaOne, &gammaAbove, &chi,
                                &uniform, &t1,        &t3,       &t7,         &tHalf};
  for (const tDistribution* d : all) {
    ResetGenerator();
    tRandomStream stream(DefaultSeed1, DefaultSeed2);
    for (int i = 0; i < 2000; ++i) {
      long double fromStream;
      if (auto n = dynamic_cast<const tNormal_distribution*>(d)) fromStream = n->RandomValue(stream);
      else if (auto g = dynamic_cast<const tGamma_distribution*>(d)) fromStream = g->RandomValue(stream);
      else if (auto u = dynamic_cast<const tUniform_distribution*>(d)) fromStream = u->RandomValue(stream);
      else fromStream = dynamic_cast<const tT_distribution*>(d)->RandomValue(stream);
      ASSERT_EQ(fromStream, d->RandomValue()) << i;
    }
    EXPECT_EQ(stream.State1, RandomState1);
    EXPECT_EQ(stream.State2, RandomState2);
  }
}

}  // namespace
