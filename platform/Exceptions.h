// Error classes of the suite. Every error that ends a request carries the
// text that the default error box shows.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// Base class of every error the suite raises itself.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

// Floating-point faults: invalid operation, division by zero, overflow.
class EMathError : public Exception {
public:
  using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A text file could not be opened, read or written.
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace platform
