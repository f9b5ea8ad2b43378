#include "platform/Formatting.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/Exceptions.h"

namespace platform {

namespace {

// A null character means that no override is set, so passing '\0' to SetDecimalSeparator brings
// the locale's separator back.
char override_separator = '\0';

char LocaleSeparator() {
  // Worked out once, on the first call; a later change of the environment's locale has no effect.
  static const char separator = [] {
    char c = '.';
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc != static_cast<locale_t>(0)) {
      const char* radix = nl_langinfo_l(RADIXCHAR, loc);
      // Only a radix of exactly one byte fits the char result; a longer or empty one leaves '.'.
      if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') c = radix[0];
      freelocale(loc);
    }
    return c;
  }();
  return separator;
}

struct Conversion {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  // In width and precision -1 stands for "not given", which differs from an explicit 0: "%f"
  // prints six decimals, "%.0f" none.
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

void CheckFinite(long double x) {
  if (!std::isfinite(x)) throw EInvalidOp();
}

// The digits of a real without sign handling beyond what to_chars writes.
std::string RealText(long double x, char conversion, int precision, bool alt) {
  CheckFinite(x);
  // In fixed form the largest extended values have nearly five thousand digits before the point. A
  // precision that needs more room than this makes to_chars fail, which ends in EInvalidOp below.
  char buf[6000];
  std::chars_format fmt = std::chars_format::fixed;
  switch (conversion) {
    case 'e': case 'E': fmt = std::chars_format::scientific; break;
    case 'g': case 'G': fmt = std::chars_format::general; break;
    default: break;
  }
  if (precision < 0) precision = 6;
  if ((conversion == 'g' || conversion == 'G') && precision == 0) precision = 1;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, fmt, precision);
  if (ec != std::errc()) throw EInvalidOp();
  std::string s(buf, end);
  // With no decimals to_chars writes no point; the '#' flag adds it, so "%#.0f" turns 3 into "3.".
  if (alt && s.find('.') == std::string::npos && (conversion == 'f' || conversion == 'F')) s += '.';
  if (conversion == 'E' || conversion == 'G')
    for (char& c : s)
      if (c == 'e') c = 'E';
  // The separator is replaced last, because the search for a point above expects '.'.
  const char sep = DecimalSeparator();
  if (sep != '.')
    for (char& c : s)
      if (c == '.') c = sep;
  return s;
}

std::string Pad(std::string body, const Conversion& conv, bool numeric) {
  if (numeric) {
    const bool negative = !body.empty() && body[0] == '-';
    if (!negative && conv.plus) body.insert(body.begin(), '+');
    else if (!negative && conv.space) body.insert(body.begin(), ' ');
  }
  if (conv.width > 0 && static_cast<int>(body.size()) < conv.width) {
    const size_t fill = conv.width - body.size();
    if (conv.left) {
      body.append(fill, ' ');
    } else if (conv.zero && numeric) {
      const size_t at = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
      body.insert(at, fill, '0');
    } else {
      body.insert(0, fill, ' ');
    }
  }
  return body;
}

// The one error of a malformed pattern, or of an argument that does not fit
// its conversion.
[[noreturn]] void RaiseFormatError(std::string_view pattern) {
  throw Exception("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
}

// The largest width or precision. The reports use at most 13 and 9; the
// bound keeps padding small and leaves every fixed-point text of a long
// double (up to 4933 integer digits and 1000 decimals) inside RealText's
// buffer.
constexpr int kMaxWidthOrPrecision = 1000;

// The digits of a width or precision at pattern[i]; i ends after them. More
// than kMaxWidthOrPrecision is a malformed pattern.
int ParseCount(std::string_view pattern, size_t& i) {
  int count = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
    count = count * 10 + (pattern[i++] - '0');
    if (count > kMaxWidthOrPrecision) RaiseFormatError(pattern);
  }
  return count;
}

// Reads the conversion after a '%' at pattern[i]: flags, width, precision,
// length modifiers (ignored) and the conversion character; i ends after it.
Conversion ParseConversion(std::string_view pattern, size_t& i) {
  const size_t n = pattern.size();
  Conversion conv;
  for (; i < n; ++i) {
    const char f = pattern[i];
    if (f == '-') conv.left = true;
    else if (f == '+') conv.plus = true;
    else if (f == ' ') conv.space = true;
    else if (f == '0') conv.zero = true;
    else if (f == '#') conv.alt = true;
    else break;
  }
  if (i < n && pattern[i] >= '0' && pattern[i] <= '9') conv.width = ParseCount(pattern, i);
  if (i < n && pattern[i] == '.') {
    ++i;
    conv.precision = ParseCount(pattern, i);
  }
  while (i < n && (pattern[i] == 'l' || pattern[i] == 'L' || pattern[i] == 'h')) ++i;
  if (i >= n) RaiseFormatError(pattern);
  conv.conversion = pattern[i++];
  return conv;
}

// The digits of an integer, with at least precision digits when one is given.
std::string IntegerText(std::int64_t value, int precision) {
  std::string digits = std::to_string(value);
  if (precision >= 0) {
    // The precision counts digits only, so the sign is set aside while zeros are added: -7 with
    // precision 3 gives "-007".
    const bool neg = digits[0] == '-';
    std::string mag = neg ? digits.substr(1) : digits;
    if (static_cast<int>(mag.size()) < precision) mag.insert(0, precision - mag.size(), '0');
    digits = neg ? "-" + mag : mag;
  }
  return digits;
}

// One argument rendered by its conversion, padded to the width.
std::string Render(const Conversion& conv, const FormatArg& arg, std::string_view pattern) {
  switch (conv.conversion) {
    case 'd': case 'D': case 'i': case 'u':
      if (arg.type() != FormatArg::Type::Integer) RaiseFormatError(pattern);
      // An unsigned conversion has no text for a negative value.
      if (conv.conversion == 'u' && arg.integer() < 0) RaiseFormatError(pattern);
      return Pad(IntegerText(arg.integer(), conv.precision), conv, true);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
      if (arg.type() == FormatArg::Type::Text) RaiseFormatError(pattern);
      return Pad(RealText(arg.real(), conv.conversion, conv.precision, conv.alt), conv, true);
    case 's': {
      // Only a text: a number would show as a wrong value (a real as "0",
      // digits cut by the precision).
      if (arg.type() != FormatArg::Type::Text) RaiseFormatError(pattern);
      std::string text = arg.text();
      if (conv.precision >= 0 && static_cast<int>(text.size()) > conv.precision) text.resize(conv.precision);
      return Pad(text, conv, false);
    }
    default:
      RaiseFormatError(pattern);
  }
}

}  // namespace

char DecimalSeparator() { return override_separator != '\0' ? override_separator : LocaleSeparator(); }

void SetDecimalSeparator(char separator) { override_separator = separator; }

// Arguments are used up from left to right, one per conversion, and "%%" takes none: "%5.1f%%"
// with 12.34 gives " 12.3%". Too few arguments raise the format error; surplus ones are ignored.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Each conversion is read and rendered before the next one is read, so
    // the first fault in the pattern is the one raised.
    const Conversion conv = ParseConversion(pattern, i);
    if (next == args.end()) RaiseFormatError(pattern);
    out += Render(conv, *next++, pattern);
  }
  return out;
}

// Only the part of the picture after its first '.' matters: '0' is a decimal that is always shown,
// '#' one shown only when needed. "0.0##" therefore means one to three decimals, so 2.5 is written
// as "2.500" and trimmed to "2.5", while 2 becomes "2.0".
std::string FormatFloat(std::string_view picture, long double x) {
  CheckFinite(x);
  int min_decimals = 0, max_decimals = 0;
  const size_t point = picture.find('.');
  if (point != std::string_view::npos) {
    for (size_t k = point + 1; k < picture.size(); ++k) {
      // A '0' also makes every '#' before it compulsory: "0.#0" always shows two decimals.
      if (picture[k] == '0') min_decimals = ++max_decimals;
      else if (picture[k] == '#') ++max_decimals;
    }
  }
  char buf[6000];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, max_decimals);
  if (ec != std::errc()) throw EInvalidOp();
  std::string s(buf, end);
  if (max_decimals > min_decimals) {
    // max_decimals is above zero here, so the text contains a point and dot is a valid position.
    const size_t dot = s.find('.');
    size_t keep = s.size();
    while (keep > dot + 1 + min_decimals && s[keep - 1] == '0') --keep;
    if (keep == dot + 1) keep = dot;  // no decimals left: drop the point
    s.resize(keep);
  }
  // A small negative value can round to zero: -0.001 under "0.00" gives "-0.00", which loses its
  // sign here. The test follows the trimming, which can leave "-0", and precedes the separator
  // change, because it looks for '.'.
  if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("0.", 1) == std::string::npos)) s.erase(0, 1);
  const char sep = DecimalSeparator();
  if (sep != '.')
    for (char& c : s)
      if (c == '.') c = sep;
  return s;
}

}  // namespace platform
