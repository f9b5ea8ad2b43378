#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"

using namespace platform;

namespace {

struct FormatCase {
  const char* pattern;
  long double value;
  const char* expected;
};

class FormatReal : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatReal, MatchesCStyle) {
  SetDecimalSeparator('.');
  const FormatCase& c = GetParam();
  EXPECT_EQ(Format(c.pattern, {c.value}), c.expected);
}

// The width is a minimum: 1.5 under %8.3f gets three blanks before "1.500", while %2.5f still
// prints all seven characters of "0.01235". A negative value that rounds to zero keeps its sign,
// as in "-0.000".
INSTANTIATE_TEST_SUITE_P(Patterns, FormatReal,
                         ::testing::Values(FormatCase{"%8.3f", 1.5L, "   1.500"},
                                           FormatCase{"%2.5f", 0.0123456L, "0.01235"},
                                           FormatCase{"%1.4f%%", 2.5L, "2.5000%"},
                                           FormatCase{"%8.2f", -12.345L, "  -12.35"},
                                           FormatCase{"Z = %2.3f )", -0.0004L, "Z = -0.000 )"},
                                           FormatCase{"%1.6g", 0.125L, "0.125"},
                                           FormatCase{"%12.5f   ", 3.0L, "     3.00000   "}));

TEST(Format, IntegersPercentAndText) {
  SetDecimalSeparator('.');
  EXPECT_EQ(Format("%8D", {25}), "      25");
  EXPECT_EQ(Format("[%4d]: %2d%%", {7, 3}), "[   7]:  3%");
  EXPECT_EQ(Format("%s!", {"hi"}), "hi!");
  EXPECT_EQ(Format("%u|%3u", {0, 7u}), "0|  7");
  EXPECT_EQ(Format("no args"), "no args");
}

TEST(Format, LocaleSeparatorAndErrors) {
  SetDecimalSeparator(',');
  EXPECT_EQ(Format("%1.3f", {0.25L}), "0,250");
  EXPECT_EQ(FormatFloat("0.############", 0.5L), "0,5");
  SetDecimalSeparator('.');
  EXPECT_THROW(Format("%1.3f", {std::numeric_limits<long double>::quiet_NaN()}), EInvalidOp);
  EXPECT_THROW(Format("%1.3f", {std::numeric_limits<long double>::infinity()}), EInvalidOp);
  // A real is not truncated to fit an integer conversion.
  EXPECT_THROW(Format("%d", {1.5L}), Exception);
  EXPECT_THROW(Format("%d %d", {1}), Exception);
}

// A pattern that ends inside a conversion, an unknown conversion, a missing
// argument and an argument of the wrong kind all give the same message.
TEST(Format, MalformedPatternOrArgumentMessage) {
  SetDecimalSeparator('.');
  const struct {
    const char* pattern;
    std::initializer_list<FormatArg> args;
  } cases[] = {{"%5", {1}}, {"ab %-8.", {1.0L}}, {"%q", {1}}, {"%d %d", {1}}, {"%2.1f %s", {}},
               {"%d", {1.5L}}, {"%f", {"text"}}, {"%8D%%", {"25"}},
               // A number for %s (a real printed "0", digits cut by a
               // precision) and a negative value for %u.
               {"%s", {3.75}}, {"%s", {3.75L}}, {"%8s", {-0.5f}}, {"x %s", {7}}, {"%.2s", {12345}},
               {"%u", {-1}}, {"%5u", {-2147483647L}}};
  for (const auto& c : cases) {
    try {
      Format(c.pattern, c.args);
      ADD_FAILURE() << c.pattern << " formatted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Format '" + std::string(c.pattern) + "' invalid or incompatible with argument");
    }
  }
  // Conversions are read and rendered in turn: a value that is not finite
  // before a malformed conversion raises the invalid operation.
  EXPECT_THROW(Format("%f %", {std::numeric_limits<long double>::infinity(), 1}), EInvalidOp);
  EXPECT_EQ(Format("%-6s|%.2s|%03d|%+.1f", {"ab", "xyz", 7, 2.25L}), "ab    |xy|007|+2.2");
}

// A character or a truth value is no argument: it would pass as its number.
static_assert(!std::is_constructible_v<FormatArg, char>);
static_assert(!std::is_constructible_v<FormatArg, bool>);
static_assert(std::is_constructible_v<FormatArg, signed char> && std::is_constructible_v<FormatArg, short>);

// Width and precision go up to 1000; beyond that (also where the digits
// would overflow an int, or ask for gigabytes of padding) the pattern is
// refused with the message of a malformed one.
TEST(Format, WidthAndPrecisionAreBounded) {
  SetDecimalSeparator('.');
  EXPECT_EQ(Format("%1000d", {7}), std::string(999, ' ') + "7");
  EXPECT_EQ(Format("%-1000s|", {"a"}), "a" + std::string(999, ' ') + "|");
  EXPECT_EQ(Format("%.1000d", {7}), std::string(999, '0') + "7");
  EXPECT_EQ(Format("%.1000f", {0.5L}), "0.5" + std::string(999, '0'));
  // The widest fixed-point text: 4933 integer digits, the point, 1000 decimals.
  EXPECT_EQ(Format("%.1000f", {-std::numeric_limits<long double>::max()}).size(), 5935u);
  EXPECT_EQ(Format("%0001000.0001000e", {1.0L}).size(), 1006u);
  const struct {
    const char* pattern;
    FormatArg arg;
  } refused[] = {{"%1001d", 1},         {"%.1001f", 1.0L},        {"%2000000000d", 1},
                 {"%99999999999d", 1},  {"%.99999999999f", 1.0L}, {"%1.2147483648f", 1.0L},
                 {"%4294967297s", "a"}, {"%.00001001s", "a"},     {"x %1000.1001g", 1.0L}};
  for (const auto& c : refused) {
    try {
      Format(c.pattern, {c.arg});
      ADD_FAILURE() << c.pattern << " formatted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Format '" + std::string(c.pattern) + "' invalid or incompatible with argument");
    }
  }
}

// Arbitrary patterns and arguments: each either formats, within the bounds
// of width and precision, or raises the suite's error (under the sanitizer
// build, without undefined behaviour).
TEST(Format, ArbitraryPatternsFormatOrRaise) {
  SetDecimalSeparator('.');
  std::mt19937 random(20261230);
  // Letters of patterns, and now and then a count of up to twelve digits.
  const std::string alphabet = "%%%%-+ 0#..0123456789dDiufFeEgGsxlLhq%a";
  const FormatArg args[] = {0,
                            -1,
                            std::numeric_limits<long long>::min(),
                            std::numeric_limits<long long>::max(),
                            0.0L,
                            -1.5L,
                            std::numeric_limits<long double>::max(),
                            -std::numeric_limits<long double>::denorm_min(),
                            1e300L,
                            std::numeric_limits<long double>::quiet_NaN(),
                            "text",
                            ""};
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() + 3), length(1, 24), digits(1, 12),
      arg(0, std::size(args) - 1);
  for (int k = 0; k < 20000; ++k) {
    std::string pattern;
    for (std::size_t n = length(random); n > 0; --n) {
      const std::size_t pick = letter(random);
      if (pick < alphabet.size()) {
        pattern += alphabet[pick];
      } else {
        for (std::size_t d = digits(random); d > 0; --d) pattern += static_cast<char>('0' + random() % 10);
      }
    }
    try {
      const std::string text = Format(pattern, {args[arg(random)], args[arg(random)], args[arg(random)]});
      // Each of the three conversions at most about 6000 characters.
      EXPECT_LT(text.size(), pattern.size() + 3 * 6000) << pattern;
    } catch (const Exception&) {
    }
  }
}

TEST(FormatFloat, Pictures) {
  SetDecimalSeparator('.');
  EXPECT_EQ(FormatFloat("0.############", 2147483647.0L), "2147483647");
  EXPECT_EQ(FormatFloat("0.############", 0.5L), "0.5");
  EXPECT_EQ(FormatFloat("0.############", 5e-12L), "0.000000000005");
  // Each # is an optional decimal, twelve in all, so 1e-13 rounds to zero. Unlike Format, the
  // picture then drops the minus sign.
  EXPECT_EQ(FormatFloat("0.############", 1e-13L), "0");
  EXPECT_EQ(FormatFloat("0.############", -1e-13L), "0");
  EXPECT_EQ(FormatFloat("0.############", -0.25L), "-0.25");
  EXPECT_EQ(FormatFloat("0.000", 1.0L), "1.000");
}

TEST(FloatingPoint, FaultsBecomeErrors) {
  // volatile makes the operations happen at run time; folded constants would raise no flag.
  volatile long double zero = 0.0L, one = 1.0L, big = 1e4000L;
  ClearFloatingPointFaults();
  EXPECT_NO_THROW(CheckFloatingPointFaults());
  volatile long double r = one / zero;
  (void)r;
  EXPECT_TRUE(FloatingPointFaultPending());
  // The check clears the flags as it throws, so the square root below is reported as its own fault
  // and not as this division.
  EXPECT_THROW(CheckFloatingPointFaults(), EZeroDivide);
  EXPECT_FALSE(FloatingPointFaultPending());
  r = std::sqrt(-one);
  EXPECT_THROW(CheckFloatingPointFaults(), EInvalidOp);
  // The product would be 1e8000, beyond the range of long double.
  r = big * big;
  try {
    CheckFloatingPointFaults();
    FAIL();
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message(), "Floating point overflow");
  }
}

TEST(FloatingPoint, SaverRestoresOuterFlags) {
  volatile long double zero = 0.0L, one = 1.0L;
  ClearFloatingPointFaults();
  volatile long double r = one / zero;
  {
    // The block clears the outer division fault, raises another and clears that too, so the zero
    // divide caught afterwards can only come from the flags restored when the saver leaves scope.
    FloatingPointFlagsSaver saver;
    ClearFloatingPointFaults();
    r = std::sqrt(-one);
    ClearFloatingPointFaults();
  }
  (void)r;
  EXPECT_THROW(CheckFloatingPointFaults(), EZeroDivide);
}

TEST(Messages, ScriptedRecordsAndAnswers) {
  ScriptedMessages script;
  // The queued answer serves one message; the next confirmation falls back to No, and a warning
  // gives Ok.
  script.AnswerNext(tMessageAnswer::Yes);
  EXPECT_EQ(ShowMessage(tMessageKind::Confirmation, "Exit from program?"), tMessageAnswer::Yes);
  EXPECT_EQ(ShowMessage(tMessageKind::Confirmation, "again?"), tMessageAnswer::No);
  EXPECT_EQ(ShowMessage(tMessageKind::Warning, "w"), tMessageAnswer::Ok);
  Beep();
  ASSERT_EQ(script.shown.size(), 3u);
  EXPECT_EQ(script.shown[0].text, "Exit from program?");
  EXPECT_EQ(script.shown[2].kind, tMessageKind::Warning);
  EXPECT_EQ(script.beeps, 1);
}

// The default error box never shows an empty text or a number alone; any
// message that says something is shown as it is.
TEST(Messages, ErrorBoxTextNeverEmptyNorABareNumber) {
  const std::string empty = "The request could not be completed: an error occurred that gave no description.";
  // Blanks around a number are trimmed before it is quoted as the limit, and a sign, a decimal
  // comma or an exponent still counts as a number. A lone "e" has no digits and passes unchanged.
  const struct {
    const char* message;
    std::string shown;
  } cases[] = {{"", empty},
               {"  \r\n\t", empty},
               {"0", "The request could not be completed: a value of the computation is out of range (limit 0)."},
               {" -2147483647 ",
                "The request could not be completed: a value of the computation is out of range (limit -2147483647)."},
               {"0,5", "The request could not be completed: a value of the computation is out of range (limit 0,5)."},
               {"1e-12",
                "The request could not be completed: a value of the computation is out of range (limit 1e-12)."},
               {"Invalid numeric input", "Invalid numeric input"},
               {"Floating point overflow", "Floating point overflow"},
               {"e", "e"},
               {"A probability must not be greater than 1", "A probability must not be greater than 1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ErrorBoxText(c.message), c.shown) << "[" << c.message << "]";
  }
}

}  // namespace
