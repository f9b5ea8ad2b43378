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

}  // namespace
