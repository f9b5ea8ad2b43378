// Fault tests inside the numerical routines (internal to numerics).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace numerics_detail {

// Raises the pending floating-point fault; without one, a NaN is an invalid
// operation (comparing it would have been one) and an infinity an overflow.
[[noreturn]] inline void RaiseFault(long double value) {
  platform::CheckFloatingPointFaults();
  if (std::isnan(value)) throw platform::EInvalidOp();
  throw platform::EOverflow();
}

// The fault test of a loop without a step cap. Every step looks at the value
// that decides the loop's end: a fault makes it NaN or infinite, which would
// keep the loop running, so it raises at once. The hardware flags, whose test
// costs more, are read every sixteenth step; the routine's end reads them too.
class LoopGuard {
public:
  void Step(long double watched) {
    if (!std::isfinite(watched)) RaiseFault(watched);
    if ((++steps_ & 15u) == 0) platform::CheckFloatingPointFaults();
  }

private:
  unsigned steps_ = 0;
};

// The test at the end of a routine: a pending fault is raised, and no nan or
// inf leaves it.
inline long double CheckedResult(long double result) {
  platform::CheckFloatingPointFaults();
  if (!std::isfinite(result)) RaiseFault(result);
  return result;
}

// The density outside the support, 0; a NaN argument (which no support
// holds) is an invalid operation.
inline long double DensityOutsideSupport(long double x) {
  if (std::isnan(x)) RaiseFault(x);
  return 0;
}

// True when the x87 status word shows an invalid operation, a division by
// zero or an overflow. One instruction and no call, so the values in the x87
// registers stay there; platform::FloatingPointFaultPending also reads MXCSR,
// and its call makes the compiler store every live x87 register around it.
// Only for loops whose arithmetic is x87 arithmetic alone (long double).
inline bool X87FaultShown() noexcept {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status));
  return (status & 0x0Du) != 0;  // IE, ZE, OE
}

// x rounded to the nearest 32-bit integer, halves to even; a value outside
// the 32-bit range is an invalid operation, as the hardware conversion is.
inline std::int32_t RoundToInteger(long double x) {
  const long double r = std::nearbyint(x);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) {
    platform::ClearFloatingPointFaults();
    throw platform::EInvalidOp();
  }
  return static_cast<std::int32_t>(r);
}

// The kernels without their closing fault test, for routines that make the
// test once at their own end.
long double IntegerPowerUnchecked(std::int32_t n, long double x);
long double RealPowerUnchecked(long double base, long double exponent);
long double LogGammaUnchecked(long double x);

// P(1/2, x), bit for bit what IncompleteGammaP(x, 0.5L) gives, without its
// argument errors and its fault tests, for blocks of values that are tested
// once at their end. False (p undefined) where IncompleteGammaP would raise
// an argument error (x not in [0, MaxBound], NaN included), where a value it
// tests is not finite, or where the x87 status word shows a fault during the
// continued fraction (so a fault cannot keep that loop running); otherwise
// true with p set. Flags raised here are left pending: the caller tests
// them, and on a fault takes its values again through IncompleteGammaP.
bool HalfShapeGammaPQuiet(long double x, long double& p) noexcept;

}  // namespace numerics_detail
