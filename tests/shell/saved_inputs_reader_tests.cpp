// The reader of the saved-inputs file: numbers by the rule shared with the
// raw data files (platform/DecimalNumbers.h), 0 at the end of the text, and
// a refusal that stops the restore with "Invalid numeric input".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "shell/SavedInputsLayout.h"

namespace {

TEST(SavedInputsReader, ReadsNumbersUpToTheEndOfTheText) {
  tSavedInputsReader reader("12.50 -3\r\n\t1e3 +4 999999999999999\n");
  for (const double expected : {12.5, -3.0, 1000.0, 4.0, 999999999999999.0, 0.0, 0.0})
    EXPECT_EQ(reader.ReadNumber(), expected);
}

// A value the six-character fields could never have written and that no
// report could print is refused like a malformed one, before anything else
// is read. Only blanks, tabs and line ends separate values: any other control
// character makes its value unreadable instead of moving every later value
// one field on.
TEST(SavedInputsReader, RefusesMalformedValuesAndValuesBeyondTheLimit) {
  using namespace std::string_literals;
  for (const std::string& token :
       {"-"s, "3x"s, "1,5"s, "1e15"s, "-1000000000000000"s, "1e300"s, "1e400"s, "1e-400"s, "10\0005"s, "\0"s,
        "\x01"s "5"s, "5\x1f"s, "1\f2"s, "\v5"s, "5\x7f"s, "\x1b[0m"s}) {
    tSavedInputsReader reader(std::string("7 ") + token + " 8");
    EXPECT_EQ(reader.ReadNumber(), 7);
    try {
      reader.ReadNumber();
      ADD_FAILURE() << token.substr(0, 20);
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input") << token.substr(0, 20);
    }
  }
}

}  // namespace
