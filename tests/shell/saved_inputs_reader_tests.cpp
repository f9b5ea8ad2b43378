// The reader of the saved-inputs file: numbers by the rule shared with the
// raw data files (platform/DecimalNumbers.h), 0 at the end of the text, and
// a refusal that stops the restore with "Invalid numeric input"; a UTF-8
// byte-order mark at the start is skipped.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/TextFiles.h"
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

// A saved-inputs file with a UTF-8 byte-order mark at its start, as a
// Windows editor writes it, reads the same numbers and lines as without it.
TEST(SavedInputsReader, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  char pattern[] = "/tmp/saved-inputs-reader-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/saved.txt";
  for (const std::string content : {"12.50 -3\r\n\t1e3 +4 ", "2\r\n20\r\nMemory\r\n50\r\n"}) {
    SCOPED_TRACE(content);
    platform::WriteTextFile(path, bom + content);
    tSavedInputsReader plain(content), marked(bom + content), file(platform::tTextReader::OfFile(path));
    for (int k = 0; k < 2; ++k) {
      const double expected = plain.ReadNumber();
      EXPECT_EQ(marked.ReadNumber(), expected);
      EXPECT_EQ(file.ReadNumber(), expected);
      plain.SkipLine(), marked.SkipLine(), file.SkipLine();
    }
    const std::string line = plain.ReadLine();
    EXPECT_EQ(marked.ReadLine(), line);
    EXPECT_EQ(file.ReadLine(), line);
  }
  std::filesystem::remove_all(pattern);
}

}  // namespace
