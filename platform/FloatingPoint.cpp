/*
 * Turns the hardware's sticky floating-point flags into exceptions, and lets a scope set them
 * aside.
 */
#include "platform/FloatingPoint.h"

#include <cfenv>

#include "platform/Exceptions.h"

namespace platform {

namespace {
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFloatingPointFaults() noexcept { std::feclearexcept(kFaults); }

bool FloatingPointFaultPending() noexcept { return std::fetestexcept(kFaults) != 0; }

void CheckFloatingPointFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised == 0) return;
  // Cleared before the throw, or the next check would raise the same fault again.
  std::feclearexcept(kFaults);
  if (raised & FE_INVALID) throw EInvalidOp();
  if (raised & FE_DIVBYZERO) throw EZeroDivide();
  throw EOverflow();
}

FloatingPointFlagsSaver::FloatingPointFlagsSaver() noexcept : saved_(std::fetestexcept(kFaults)) {}

FloatingPointFlagsSaver::~FloatingPointFlagsSaver() {
  // Drops what the scope itself raised, so that only the saved flags remain.
  std::feclearexcept(kFaults);
  if (saved_ != 0) std::feraiseexcept(saved_);
}

}  // namespace platform
