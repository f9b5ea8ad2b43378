// Decimal numbers read from the suite's text files (raw data files and the
// saved-inputs file), independent of the user's regional settings.
//
// A number is an optional sign, digits with an optional "." and fraction (at
// least one digit in all) and an optional exponent ("e" or "E", an optional
// sign and at least one digit). Its value must be finite, must not overflow
// or underflow to zero in the type read, and its magnitude must lie below
// DecimalMagnitudeLimit.
//
// The limit: 10^15, that is at most fifteen digits before the point. Such a
// value keeps every digit of its integer part in a double (15 significant
// decimal digits always survive the conversion), prints in the reports'
// fixed-point formats ("%12.5f", "%13.3f" ...) in at most 22 characters, and
// its squares and sums of squares stay far inside the range of the
// arithmetic. The six-character input fields hold at most 999999, and no
// score of a test comes near the limit; a value beyond it is a fault in the
// file, refused before any computation.
#pragma once

#include <string_view>

namespace platform {

inline constexpr long double DecimalMagnitudeLimit = 1e15L;

// True when text has the form of a decimal number (nothing before or after).
bool IsDecimalNumber(std::string_view text);

// The value of text, into a double or an extended real; false (value left
// unchanged) when text is not a decimal number or its value breaks the rule
// above.
bool TryReadDecimal(std::string_view text, double& value);
bool TryReadDecimal(std::string_view text, long double& value);

// The same, raising EInOutError("Invalid numeric input") on a refusal.
double ReadDecimal(std::string_view text);
long double ReadDecimalExtended(std::string_view text);

}  // namespace platform
