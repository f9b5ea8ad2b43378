// The one decimal reader of the suite's text files: the form of a number,
// the limit of its magnitude, and values identical to the standard
// conversion for every number it accepts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/DecimalNumbers.h"
#include "platform/Exceptions.h"

namespace {

using platform::DecimalMagnitudeLimit;
using platform::IsDecimalNumber;
using platform::ReadDecimal;
using platform::ReadDecimalExtended;
using platform::TryReadDecimal;

template <class Real>
Real Standard(std::string text) {
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  Real v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

struct AcceptedCase {
  const char* text;
  long double value;
};

class DecimalAccepted : public ::testing::TestWithParam<AcceptedCase> {};

// Both readers take the number, with the bits of the standard conversion
// into their type.
TEST_P(DecimalAccepted, ReadsTheValueInBothTypes) {
  const AcceptedCase& c = GetParam();
  EXPECT_TRUE(IsDecimalNumber(c.text));
  double d = -1;
  long double e = -1;
  ASSERT_TRUE(TryReadDecimal(c.text, d));
  ASSERT_TRUE(TryReadDecimal(c.text, e));
  EXPECT_EQ(d, Standard<double>(c.text));
  EXPECT_TRUE(SameBits(e, Standard<long double>(c.text)));
  EXPECT_EQ(ReadDecimal(c.text), d);
  EXPECT_TRUE(SameBits(ReadDecimalExtended(c.text), e));
  EXPECT_NEAR(static_cast<double>(e), static_cast<double>(c.value), 1e-9 * (1 + std::fabs(static_cast<double>(c.value))));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, DecimalAccepted,
    ::testing::Values(AcceptedCase{"12", 12}, AcceptedCase{"-3.5", -3.5L}, AcceptedCase{"+2", 2},
                      AcceptedCase{".5", 0.5L}, AcceptedCase{"5.", 5}, AcceptedCase{"1e3", 1000},
                      AcceptedCase{"2E-1", 0.2L}, AcceptedCase{"-0", 0}, AcceptedCase{"-99999.999", -99999.999L},
                      AcceptedCase{"0.000000000001", 1e-12L}, AcceptedCase{"0.1", 0.1L},
                      // The largest magnitudes below the limit.
                      AcceptedCase{"999999999999999", 999999999999999.0L},
                      AcceptedCase{"-999999999999999.9", -999999999999999.9L},
                      AcceptedCase{"9.99999999999999e14", 999999999999999.0L}));

TEST(DecimalNumbers, RefusesWhatIsNotADecimalNumber) {
  for (const char* text : {"", "-", "+", ".", "-.", "1,5", "1.5.2", "e5", "1e", "1e+", "--1", "+-1", "1 2", " 1",
                           "1 ", "0x10", "inf", "-inf", "nan", "1e5x", "1-"}) {
    EXPECT_FALSE(IsDecimalNumber(text)) << text;
    double d = 7;
    long double e = 7;
    EXPECT_FALSE(TryReadDecimal(text, d)) << text;
    EXPECT_FALSE(TryReadDecimal(text, e)) << text;
    EXPECT_EQ(d, 7);
    EXPECT_EQ(e, 7);
  }
}

// The rule that both readers share: finite, within the type, and below
// 10^15 in magnitude.
TEST(DecimalNumbers, RefusesValuesBeyondTheLimitInBothTypes) {
  EXPECT_EQ(DecimalMagnitudeLimit, 1e15L);
  for (const char* text : {"1e15", "-1e15", "1000000000000000", "1000000000000000.5", "1e16", "1e300", "1e400",
                           "-1e400", "1e5000", "1e99999999999999999999"}) {
    EXPECT_TRUE(IsDecimalNumber(text)) << text;
    double d = 7;
    long double e = 7;
    EXPECT_FALSE(TryReadDecimal(text, d)) << text;
    EXPECT_FALSE(TryReadDecimal(text, e)) << text;
    try {
      ReadDecimalExtended(text);
      ADD_FAILURE() << text;
    } catch (const platform::EInOutError& error) {
      EXPECT_EQ(error.Message(), "Invalid numeric input");
    }
    EXPECT_THROW(ReadDecimal(text), platform::EInOutError) << text;
  }
}

// A value too small for the type read (it would become 0) is refused; within
// the type it is kept.
TEST(DecimalNumbers, TinyValuesFollowTheTypeRead) {
  double d = 7;
  long double e = 7;
  EXPECT_FALSE(TryReadDecimal("1e-400", d));
  ASSERT_TRUE(TryReadDecimal("1e-400", e));
  EXPECT_GT(e, 0);
  EXPECT_FALSE(TryReadDecimal("1e-5000", e));
  EXPECT_TRUE(TryReadDecimal("1e-300", d));
  EXPECT_TRUE(TryReadDecimal("0e-400", d));
  EXPECT_EQ(d, 0);
}

}  // namespace
