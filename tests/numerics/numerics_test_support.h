// Shared pieces of the numerics tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "numerics/distrib.h"
#include "platform/FloatingPoint.h"

// Every test starts with clear floating-point flags, as a request does, and
// must not leave a fault behind.
class NumericsTest : public ::testing::Test {
protected:
  void SetUp() override { platform::ClearFloatingPointFaults(); }
  void TearDown() override { EXPECT_FALSE(platform::FloatingPointFaultPending()); }
};

// The message of the EArgumentError that f raises, or "<no error>".
template <typename F>
std::string ArgumentErrorMessage(F&& f) {
  try {
    f();
  } catch (const EArgumentError& e) {
    const std::string text = ArgumentErrorText(e.Identifier());
    if (e.Message().compare(0, text.size(), text) != 0) return "<without its text> " + e.Message();
    return e.Message().substr(text.size());
  }
  return "<no error>";
}

inline void SetGeneratorState(std::int32_t s1, std::int32_t s2) {
  RandomState1 = s1;
  RandomState2 = s2;
}

inline void ResetGenerator() { SetGeneratorState(DefaultSeed1, DefaultSeed2); }

// Number of uniform numbers that draw() takes from the generator, found by
// replaying the generator from the state before the draw.
inline int UniformsUsed(const std::function<void()>& draw) {
  const std::int32_t before1 = RandomState1, before2 = RandomState2;
  draw();
  const std::int32_t after1 = RandomState1, after2 = RandomState2;
  SetGeneratorState(before1, before2);
  int count = 0;
  while ((RandomState1 != after1 || RandomState2 != after2) && count < 100000) {
    UniformRandom();
    ++count;
  }
  SetGeneratorState(after1, after2);
  return count;
}
