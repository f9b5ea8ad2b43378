/*
 * Turns typed texts into doubles, judges the numbers and words the refusals. A text runs through
 * Scan, which reports by ok; the public parsers turn a refusal into InputErrorFlag and a warning
 * box, and a validator may then judge the number. The flag is shared by the parsers and reset by
 * the next one, so a caller must test it before parsing another text. The validators leave the
 * flag alone and answer by their return value.
 */
#include "request/InputParsing.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "request/CovariateCountLimits.h"

using platform::tMessageKind;

bool InputErrorFlag = false;

namespace {

const char kCR = '\r';

void Warn(const std::string& text) { platform::ShowMessage(tMessageKind::Warning, text); }

// The scanner shared by both parsers. strict: the numbered input fields
// (a comma is not a decimal point there).
double Scan(const std::string& text, bool strict, bool& ok) {
  double value = 0;
  bool inFraction = false;
  std::int32_t place = 0;
  bool negative = false;
  ok = true;
  for (std::size_t i = 0; i < text.size() && ok; ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '-') {
      // The sign has to be the very first character of the text; anywhere else, even after blanks,
      // it refuses the text.
      if (i == 0) {
        negative = true;
      } else {
        value = 0;
        ok = false;
      }
    } else if (c == '.' || (c == ',' && !strict)) {
      if (inFraction) {
        ok = false;
      } else {
        inFraction = true;
        place = 1;
      }
    } else if (c >= '0' && c <= '9') {
      const int d = c - '0';
      if (!inFraction) {
        value = value * 10 + d;
      } else {
        // PowerOfInt returns a double, so this is no integer division. "12.34" grows as 12, then
        // 12 + 3/10 = 12.3, then 12.3 + 4/100 = 12.34.
        value = value + d / PowerOfInt(10, place);
        ++place;
      }
    } else {
      value = 0;
      ok = false;
    }
  }
  return negative ? -value : value;
}

std::string RejectedFieldMessage(const std::string& text, const std::string& label) {
  return std::string("INPUT ERROR") + kCR + "(  " + label + "  " + text + "  )" + kCR + kCR + "Enter numeric data only.";
}

std::string ValidatorMessage(const std::string& label, double x, const char* text) {
  return std::string("INPUT ERROR") + kCR + "(  " + label + "  " + platform::Format("%3.3f", {x}) + "  )" + kCR + text;
}

// x - Trunc(x) = 0 exactly; the integer part is then returned in whole.
bool IsWhole(double x, std::int64_t& whole) {
  // Must come before the cast: converting NaN, an infinity or a number outside the 64-bit range is
  // undefined. 9.2e18 lies just below 2^63, about 9.22e18.
  if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return false;
  whole = static_cast<std::int64_t>(x);
  return x - static_cast<double>(whole) == 0;
}

// The sample-size validators: x whole and above least, else the message. The
// count is then taken as a 32-bit integer, as the analyses hold it, so a whole
// number beyond that range is refused too instead of wrapping to a negative
// count.
bool CheckWholeAbove(const std::string& label, double x, std::int64_t least, const char* message) {
  std::int64_t n = 0;
  if (!IsWhole(x, n) || n <= least) {
    Warn(ValidatorMessage(label, x, message));
    return false;
  }
  if (n > std::numeric_limits<std::int32_t>::max()) {
    Warn(ValidatorMessage(label, x, "The value for sample size must be an integer no greater than 2147483647."));
    return false;
  }
  return true;
}

}  // namespace

double PowerOfInt(std::int32_t a, std::int32_t n) {
  double result = 1;
  const double base = a;
  const double largest = std::numeric_limits<double>::max();
  for (std::int32_t i = 0; i < n; ++i) {
    // Stop before a product that would leave the double range: that would
    // raise the overflow fault.
    if (base != 0 && std::fabs(result) > largest / std::fabs(base)) {
      // The n - i factors still to come flip the sign when the base is negative and their number
      // is odd. For a = -10, n = 309 the result so far is +1e308 with one factor left, so the
      // answer is minus infinity.
      const bool negative = (result < 0) != (base < 0 && (n - i) % 2 == 1);
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    result *= base;
  }
  return result;
}

double ParseNumber(const std::string& text) {
  InputErrorFlag = false;
  bool ok = true;
  const double value = Scan(text, false, ok);
  if (!ok) {
    InputErrorFlag = true;
    Warn("There is an invalid data entry, which will be highlighted once you click 'OK', please re-enter.");
  }
  return value;
}

double ReadNumericField(const std::string& text, const std::string& label) {
  if (text.empty()) {
    InputErrorFlag = true;
    Warn(std::string("INPUT ERROR") + kCR + kCR + "(  " + label + "  " + ")" + kCR + kCR +
         "Data have not been entered in this field.");
    return 0;
  }
  InputErrorFlag = false;
  bool ok = true;
  const double value = Scan(text, true, ok);
  if (!ok) {
    InputErrorFlag = true;
    Warn(RejectedFieldMessage(text, label));
  }
  return value;
}

double ReadNumericEntry(const std::string& text, const std::string& label) {
  // Scan skips blanks and would read such a text as 0; handing over "" leads to the empty-field
  // message instead.
  if (text.find_first_not_of(' ') == std::string::npos) return ReadNumericField("", label);
  const double value = ReadNumericField(text, label);
  // The flag is tested first so that a text already refused does not bring up a second box. A lone
  // "-" or "." passes Scan as 0 and is caught here.
  if (!InputErrorFlag && text.find_first_of("0123456789") == std::string::npos) {
    InputErrorFlag = true;
    Warn(RejectedFieldMessage(text, label));
    return 0;
  }
  return value;
}

bool CheckCorrelation(const std::string& label, double x) {
  // Phrased as what is accepted, so NaN, for which both comparisons are false, is refused along
  // with -1 and 1 themselves.
  if (x > -1 && x < 1) return true;
  Warn(ValidatorMessage(label, x, "The correlation must lie between  -1.0 and 1.0. "));
  return false;
}

bool CheckStandardDeviation(const std::string& label, double x) {
  if (x > 0) return true;
  Warn(ValidatorMessage(label, x, "Standard deviations must have a positive value."));
  return false;
}

bool CheckSampleSize(const std::string& label, double x) {
  return CheckWholeAbove(label, x, 2, "The value for sample size must be an integer greater than 2.");
}

bool CheckCovariateCount(const std::string& label, double x) {
  // Ties the wording to the constant: changing the limit stops the build until the message is
  // changed as well.
  static_assert(CovariateCountLimit + 1 == 6, "the message below states the limit as \"less than 6\"");
  std::int64_t n = 0;
  if (IsWhole(x, n) && n >= 1 && n <= CovariateCountLimit) return true;
  Warn(ValidatorMessage(label, x, "The value must be a positive integer and be less than 6."));
  return false;
}

bool CheckSampleSizeOver4(const std::string& label, double x) {
  return CheckWholeAbove(label, x, 4, "The value for sample size must be an integer greater than 4.");
}

std::string FormatInputLine(const std::string& label, const std::string& value) {
  const auto first = label.find_first_not_of(' ');
  const std::string trimmed =
      first == std::string::npos ? std::string() : label.substr(first, label.find_last_not_of(' ') - first + 1);
  // The last colon counts, so a label may hold others. "  Mean: X:  " with the value "12.5" gives
  // " Mean: X= 12.5". A label without a colon goes into the fallback line untrimmed.
  const auto colon = trimmed.rfind(':');
  if (colon == std::string::npos) return " Unnamed input X = " + label + value;
  std::string line(" ");
  line.append(trimmed, 0, colon);
  line.append("= ");
  line.append(value);
  return line;
}
