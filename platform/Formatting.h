// Number formatting for reports and messages.
//
// Format takes C-style patterns ("%8.3f", "%2.5f", "%1.4f%%", "%2d"; "%8D"
// is the same as "%8d"; "%%" gives one percent sign) and extended-precision
// values. Formatted numbers use the decimal separator of the user's locale
// (LC_NUMERIC). A value that is not finite is never printed: it raises the
// invalid-operation error instead.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class FormatArg {
public:
  enum class Type { Real, Integer, Text };

  FormatArg(long double v) : type_(Type::Real), real_(v) {}
  FormatArg(double v) : type_(Type::Real), real_(v) {}
  FormatArg(float v) : type_(Type::Real), real_(v) {}
  FormatArg(int v) : type_(Type::Integer), integer_(v) {}
  FormatArg(long v) : type_(Type::Integer), integer_(v) {}
  FormatArg(long long v) : type_(Type::Integer), integer_(v) {}
  FormatArg(unsigned v) : type_(Type::Integer), integer_(v) {}
  FormatArg(const char* v) : type_(Type::Text), text_(v) {}
  FormatArg(const std::string& v) : type_(Type::Text), text_(v) {}
  // A character or a truth value would pass as its number (%s of 'x' would
  // give "120", %d of true "1"): neither is an argument.
  FormatArg(char) = delete;
  FormatArg(bool) = delete;

  Type type() const { return type_; }
  long double real() const { return type_ == Type::Integer ? static_cast<long double>(integer_) : real_; }
  std::int64_t integer() const { return integer_; }
  const std::string& text() const { return text_; }

private:
  Type type_;
  long double real_ = 0;
  std::int64_t integer_ = 0;
  std::string text_;
};

// Formats args by the C-style pattern. Conversions: d D i u (integers),
// f F e E g G (reals), s (text), with flags "-+ 0#", width and precision.
// Width and precision are at most 1000. A pattern that asks for more
// arguments than given, an argument that its conversion does not take (a
// real or a text for %d, a text for %f, a number for %s, a negative value
// for %u), or a width or precision above 1000, raises platform::Exception
// "Format '<pattern>' invalid or incompatible with argument".
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args = {});

// Formats x by a picture of the form "0", "0.000" or "0.############":
// one integer digit at least, as many decimals as there are '0's after the
// point at least and as many as there are '0's and '#'s at most, trailing
// zeros beyond the minimum dropped.
std::string FormatFloat(std::string_view picture, long double x);

// The decimal separator used by Format and FormatFloat: the user's LC_NUMERIC
// setting, read once.
char DecimalSeparator();
// Overrides it (tests, and programs that want a fixed one); '\0' goes back
// to the locale's.
void SetDecimalSeparator(char separator);

}  // namespace platform
