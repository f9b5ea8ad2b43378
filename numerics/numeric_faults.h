// Fault tests inside the numerical routines (internal to numerics).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"

namespace numerics_detail {

// Raises the pending floating-point fault, if any. A NaN reaching a loop's
// stopping test counts as an invalid operation (comparing it would have been
// one), so a quiet NaN argument cannot keep an uncapped loop running.
inline void CheckStep(long double watched) {
  if (std::isnan(watched)) {
    platform::ClearFloatingPointFaults();
    throw platform::EInvalidOp();
  }
  platform::CheckFloatingPointFaults();
}

// The same test for a routine's result: no nan or inf leaves it.
inline long double CheckedResult(long double result) {
  CheckStep(result);
  if (std::isinf(result)) throw platform::EOverflow();
  return result;
}

}  // namespace numerics_detail

namespace numerics_detail {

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

}  // namespace numerics_detail
