#include "numerics/distrib.h"
std::int32_t RandomState1 = DefaultSeed1;
std::int32_t RandomState2 = DefaultSeed2;

namespace {

// s a^k mod m, for 0 <= s < m < 2^31: every product is below 2^62.
std::int32_t PowerStep(std::int32_t s, std::uint64_t a, std::uint64_t m, std::uint64_t k) {
  std::uint64_t result = static_cast<std::uint64_t>(s) % m;
  std::uint64_t base = a % m;
  while (k != 0) {
    if (k & 1u) result = result * base % m;
    base = base * base % m;
    k >>= 1;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace

// Each component is the multiplicative generator s := a s mod m (the
// division steps of UniformRandomStep compute exactly that without
// overflow), so k steps are one multiplication by a^k mod m.
void JumpRandomState(std::int32_t& s1, std::int32_t& s2, std::uint64_t k) {
  s1 = PowerStep(s1, 40014, 2147483563, k);
  s2 = PowerStep(s2, 40692, 2147483399, k);
}
