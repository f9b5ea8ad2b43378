// Floating-point faults raised as errors.
//
// The computations rely on invalid operations, divisions by zero and
// overflows ending the current request. The hardware flags are cleared at the
// start of a computation and tested where a fault must stop it (inside every
// loop without a cap on its steps and at the end of routines that can fault);
// a raised flag becomes EInvalidOp, EZeroDivide or EOverflow.
#pragma once

namespace platform {

// Clears the invalid, division-by-zero and overflow flags.
void ClearFloatingPointFaults() noexcept;

// True when one of the three flags is raised.
bool FloatingPointFaultPending() noexcept;

// Throws the error of a raised flag (invalid operation first, then division
// by zero, then overflow) after clearing the flags; returns when none is set.
void CheckFloatingPointFaults();

// Saves the three flags on construction and puts them back on destruction,
// for a routine that tests and consumes faults of its own computation only.
class FloatingPointFlagsSaver {
public:
  FloatingPointFlagsSaver() noexcept;
  ~FloatingPointFlagsSaver();
  FloatingPointFlagsSaver(const FloatingPointFlagsSaver&) = delete;
  FloatingPointFlagsSaver& operator=(const FloatingPointFlagsSaver&) = delete;

private:
  int saved_;
};

}  // namespace platform
