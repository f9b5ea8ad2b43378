/*
 * Converts decimal text to double or extended reals in two stages. A scan first accepts or refuses
 * the form, so words that std::from_chars would take, such as "inf", never reach it; from_chars
 * then gives the value, which is tested for range. The throwing readers call the Boolean ones, so
 * both kinds follow one set of rules.
 */
#include "platform/DecimalNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/Exceptions.h"

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class Real>
bool TryRead(std::string_view text, Real& value) {
  // A text that passes holds at least one digit, so front() below has a character to read.
  if (!IsDecimalNumber(text)) return false;
  // from_chars takes no leading "+".
  if (text.front() == '+') text.remove_prefix(1);
  Real v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // The limit itself is refused: 999999999999999 passes, 1e15 does not.
  if (!std::isfinite(v) || !(std::fabs(static_cast<long double>(v)) < DecimalMagnitudeLimit)) return false;
  value = v;
  return true;
}

[[noreturn]] void InvalidNumericInput() { throw EInOutError("Invalid numeric input"); }

}  // namespace

bool IsDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "-" and "."
  // fail.
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

bool TryReadDecimal(std::string_view text, double& value) { return TryRead(text, value); }
bool TryReadDecimal(std::string_view text, long double& value) { return TryRead(text, value); }

double ReadDecimal(std::string_view text) {
  double value = 0;
  if (!TryReadDecimal(text, value)) InvalidNumericInput();
  return value;
}

long double ReadDecimalExtended(std::string_view text) {
  long double value = 0;
  if (!TryReadDecimal(text, value)) InvalidNumericInput();
  return value;
}

}  // namespace platform
