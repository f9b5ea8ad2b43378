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
// is read.
TEST(SavedInputsReader, RefusesMalformedValuesAndValuesBeyondTheLimit) {
  for (const char* token : {"-", "3x", "1,5", "1e15", "-1000000000000000", "1e300", "1e400", "1e-400"}) {
    tSavedInputsReader reader(std::string("7 ") + token + " 8");
    EXPECT_EQ(reader.ReadNumber(), 7);
    try {
      reader.ReadNumber();
      ADD_FAILURE() << token;
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input") << token;
    }
  }
}

}  // namespace
