// Field parsing, the keystroke filter, the 6-character cut, the validators,
// the report's input lines and the program folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "shell/Metrics_Papers.h"
#include "tests/support/HomeTestSupport.h"
#include "tests/support/UnknownUserTestSupport.h"

using platform::ScriptedMessages;
using platform::tMessageKind;

namespace {

// ParseNumber's box names neither the field nor the text, unlike that of ReadNumericField.
const std::string kInvalidEntry =
    "There is an invalid data entry, which will be highlighted once you click 'OK', please re-enter.";

// One text and what each parser makes of it. In the table below they differ on two texts:
// ParseNumber takes the empty text as 0 and "1,5" as 1.5, and ReadNumericField refuses both. A
// value beside a true rejected flag is not compared.
struct ParseCase {
  const char* text;
  double lenient;        // ParseNumber's value when accepted
  bool lenientRejected;  // ParseNumber rejects
  double strict;         // ReadNumericField's value when accepted
  bool strictRejected;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, BothParsers) {
  const ParseCase& c = GetParam();
  {
    // Each parser has a block and a ScriptedMessages of its own, so the boxes of the first are not
    // counted for the second.
    ScriptedMessages boxes;
    const double v = ParseNumber(c.text);
    // InputErrorFlag is shared by both parsers and overwritten by the next call, so it is checked
    // right after this one.
    EXPECT_EQ(InputErrorFlag, c.lenientRejected);
    if (!c.lenientRejected) {
      EXPECT_DOUBLE_EQ(v, c.lenient);
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
      EXPECT_EQ(boxes.shown[0].text, kInvalidEntry);
    }
  }
  {
    ScriptedMessages boxes;
    const double v = ReadNumericField(c.text, "Mean of controls:");
    EXPECT_EQ(InputErrorFlag, c.strictRejected);
    if (!c.strictRejected) {
      EXPECT_DOUBLE_EQ(v, c.strict);
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
      const std::string text = c.text;
      // An empty text has a message of its own, with the label alone in the brackets; for other
      // texts the refused text follows the label.
      const std::string expected =
          text.empty() ? "INPUT ERROR\r\r(  Mean of controls:  )\r\rData have not been entered in this field."
                       : "INPUT ERROR\r(  Mean of controls:  " + text + "  )\r\rEnter numeric data only.";
      EXPECT_EQ(boxes.shown[0].text, expected);
    }
  }
}

// The minus sign counts only as the first character, so " -3" and "3-" are refused, while blanks
// between digits are skipped and "1 000" reads as 1000. A lone "-" or "." passes both parsers as
// 0; ReadNumericEntry, tested further down, is the one that refuses it.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
                         ::testing::Values(ParseCase{"", 0, false, 0, true},
                                           ParseCase{"   ", 0, false, 0, false},
                                           ParseCase{"1,5", 1.5, false, 0, true},
                                           ParseCase{"1.5.2", 0, true, 0, true},
                                           ParseCase{"-3", -3, false, -3, false},
                                           ParseCase{"3-", 0, true, 0, true},
                                           ParseCase{"--3", 0, true, 0, true},
                                           ParseCase{" -3", 0, true, 0, true},
                                           ParseCase{"1 000", 1000, false, 1000, false},
                                           ParseCase{".5", 0.5, false, 0.5, false},
                                           ParseCase{"5.", 5, false, 5, false},
                                           ParseCase{"-", 0, false, 0, false},
                                           ParseCase{".", 0, false, 0, false},
                                           ParseCase{"12.375", 12.375, false, 12.375, false},
                                           ParseCase{"0.123456789", 0.123456789, false, 0.123456789, false},
                                           ParseCase{"1e3", 0, true, 0, true},
                                           ParseCase{"a1", 0, true, 0, true}));

// A successful call has to clear the flag that an earlier failure set, whichever of the two
// parsers set it. Otherwise one bad field would make the good ones after it look wrong.
TEST(ParseNumberTest, FlagFollowsTheLatestCall) {
  ScriptedMessages boxes;
  ParseNumber("x");
  EXPECT_TRUE(InputErrorFlag);
  ParseNumber("2");
  EXPECT_FALSE(InputErrorFlag);
  ReadNumericField("", "L");
  EXPECT_TRUE(InputErrorFlag);
  ReadNumericField("7", "L");
  EXPECT_FALSE(InputErrorFlag);
}

TEST(PowerOfIntTest, RepeatedMultiplicationWithoutWrapOrOverflow) {
  // The floating-point flags are sticky, so earlier ones are cleared before the check at the end
  // of the test can mean anything.
  std::feclearexcept(FE_ALL_EXCEPT);
  // An exponent of zero or below gives 1, as a multiplication loop that runs no times does; 10 to
  // the power -3 is not 0.001 here.
  EXPECT_EQ(PowerOfInt(10, 0), 1);
  EXPECT_EQ(PowerOfInt(10, -3), 1);
  EXPECT_EQ(PowerOfInt(10, 9), 1000000000);
  // 10^10 no longer fits in 32 bits, and 10^22 is the largest power of ten that a double holds
  // exactly, so both can be compared without a tolerance.
  EXPECT_EQ(PowerOfInt(10, 10), 1e10);
  EXPECT_EQ(PowerOfInt(10, 22), 1e22);
  EXPECT_EQ(PowerOfInt(-2, 3), -8);
  // Beyond the double range the result is an infinity with the sign of the true power: the odd
  // exponent 401 keeps the minus of -10.
  EXPECT_EQ(PowerOfInt(10, 400), std::numeric_limits<double>::infinity());
  EXPECT_EQ(PowerOfInt(-10, 401), -std::numeric_limits<double>::infinity());
  // The infinities above must come without the overflow flag, which a plain multiplication past
  // the range would raise.
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
}

// The reading the parsers had with a 32-bit place value, for texts of up to
// nine decimals (where that place value is exact).
double ThirtyTwoBitReading(const std::string& text) {
  double value = 0;
  bool fraction = false;
  std::int32_t place = 0;
  for (char c : text) {
    if (c == '.') {
      fraction = true;
      place = 1;
    } else if (c >= '0' && c <= '9') {
      if (!fraction) {
        value = value * 10 + (c - '0');
      } else {
        // The divisor is 10^place. For "0.25" the digits add 2/10 and then 5/100. At nine decimals
        // it is 1000000000, which still fits in 32 bits; a tenth decimal would overflow it, so
        // callers must keep to nine.
        std::int32_t power = 1;
        for (std::int32_t i = 0; i < place; ++i) power *= 10;
        // The digits are added one at a time, from left to right. Another way of summing could
        // round differently in the last bit, and the test below compares bits.
        value = value + (c - '0') / static_cast<double>(power);
        ++place;
      }
    }
  }
  // The sign is applied last, so "-0.0" gives a negative zero.
  return text[0] == '-' ? -value : value;
}

TEST(LongFractionTest, UpToNineDecimalsReadAsTheyAlwaysDid) {
  ScriptedMessages boxes;
  // With a fixed seed every run tries the same texts, so a failure can be repeated.
  std::mt19937 random(20110210);
  for (int i = 0; i < 20000; ++i) {
    // Every seventh text is negative. Up to six digits stand before the point, possibly none, as
    // in ".5", and one to nine after it, which keeps within what ThirtyTwoBitReading can hold.
    std::string text = (i % 7 == 0) ? "-" : "";
    const int whole = static_cast<int>(random() % 7);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    text += '.';
    const int decimals = 1 + static_cast<int>(random() % 9);
    for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
    const double expected = ThirtyTwoBitReading(text);
    const double lenient = ParseNumber(text);
    const double strict = ReadNumericField(text, "L");
    // Comparing the bytes is stricter than ==: it also tells 0 from -0 and catches a difference in
    // the last bit.
    ASSERT_EQ(std::memcmp(&lenient, &expected, sizeof expected), 0) << text;
    ASSERT_EQ(std::memcmp(&strict, &expected, sizeof expected), 0) << text;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(LongFractionTest, MoreDecimalsNeitherWrapNorFault) {
  ScriptedMessages boxes;
  std::feclearexcept(FE_ALL_EXCEPT);
  // 10^12 is exact as a double, so dividing 1 by it rounds to the same value as the literal 1e-12
  // and an exact comparison holds.
  EXPECT_EQ(ParseNumber("0.000000000001"), 1e-12);
  EXPECT_EQ(ReadNumericField("0.000000000001", "L"), 1e-12);
  // Here the 1 is the 32nd decimal. 10^32 is not exact as a double, so a few units in the last
  // place are allowed.
  EXPECT_DOUBLE_EQ(ParseNumber("0." + std::string(31, '0') + "1"), 1e-32);
  EXPECT_EQ(ParseNumber("10." + std::string(33, '0')), 10);
  // The 7 stands at the 42nd decimal, far below the precision of a double near 0.5, and leaves the
  // value unchanged.
  EXPECT_DOUBLE_EQ(ParseNumber("0.5" + std::string(40, '0') + "7"), 0.5);
  // Digits beyond the double range add nothing.
  EXPECT_EQ(ParseNumber("2." + std::string(400, '0') + "9"), 2);
  // After the first nines the rest are too small to count, and rounding brings the sum to exactly
  // 1.
  EXPECT_EQ(ParseNumber("0." + std::string(500, '9')), 1);
  // This covers all the calls since the flags were cleared. Underflow and inexact results are left
  // out, as tiny fractions may well raise them.
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
  EXPECT_FALSE(InputErrorFlag);
  EXPECT_TRUE(boxes.shown.empty());
}

// The checks of the worksheet's fields and cells: what ReadNumericField
// accepts as 0 without a digit is refused, blanks only as an empty field.
struct EntryCase {
  const char* text;
  bool rejected;
  double value;  // when accepted
  // Read only for refused texts: true expects the message for an empty field, false the one that
  // quotes the text.
  bool emptyMessage;
};

class ReadNumericEntryTest : public ::testing::TestWithParam<EntryCase> {};

// An accepted text ends the test early, and what follows applies to refused ones. The accepted
// values in the table are exact in binary, so they are compared with ==.
TEST_P(ReadNumericEntryTest, RefusesTextsWithoutADigit) {
  const EntryCase& c = GetParam();
  ScriptedMessages boxes;
  const double v = ReadNumericEntry(c.text, "Mean:");
  EXPECT_EQ(InputErrorFlag, c.rejected);
  if (!c.rejected) {
    EXPECT_EQ(v, c.value);
    EXPECT_TRUE(boxes.shown.empty());
    return;
  }
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].text,
            c.emptyMessage ? "INPUT ERROR\r\r(  Mean:  )\r\rData have not been entered in this field."
                           : "INPUT ERROR\r(  Mean:  " + std::string(c.text) + "  )\r\rEnter numeric data only.");
}

// Blanks alone get the message of an empty field, though ReadNumericField takes them as 0. "- "
// holds more than blanks and gets the numeric message. Blanks around a number do no harm: " 7 "
// reads as 7.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumericEntryTest,
                         ::testing::Values(EntryCase{"-", true, 0, false}, EntryCase{".", true, 0, false},
                                           EntryCase{"-.", true, 0, false}, EntryCase{"- ", true, 0, false},
                                           EntryCase{"", true, 0, true}, EntryCase{" ", true, 0, true},
                                           EntryCase{"   ", true, 0, true}, EntryCase{"x", true, 0, false},
                                           EntryCase{"-.5", false, -0.5, false}, EntryCase{"5.", false, 5, false},
                                           EntryCase{" 7 ", false, 7, false}, EntryCase{"0", false, 0, false}));

TEST(FilterNumericKeyTest, PassesReplacesOrRefuses) {
  ScriptedMessages boxes;
  // Backspace, tab and return have to pass unchanged along with the digits, or the field could not
  // be corrected or left by key.
  for (char key : std::string("0123456789-.\b\t\r")) EXPECT_EQ(FilterNumericKey(key), key) << int(key);
  // A comma becomes a decimal point without a beep or a box.
  EXPECT_EQ(FilterNumericKey(','), '.');
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(boxes.beeps, 0);
  // A return value of 0 means that the key is dropped. Each of these four keys brings one beep and
  // one box; the blank is among them, although the parsers accept blanks in a text.
  for (char key : std::string("a+ e")) EXPECT_EQ(FilterNumericKey(key), 0) << key;
  EXPECT_EQ(boxes.beeps, 4);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].text, "INPUT ERROR\r\rEnter numeric data only.");
}

TEST(TruncateInputTest, BeepsWarnsAndKeepsSixCharacters) {
  ScriptedMessages boxes;
  EXPECT_EQ(TruncateInput("1234567"), "123456");
  // The first character takes two bytes, so the six characters kept are seven bytes long. The
  // literal is split because the b after \xA9 would otherwise be read as another hex digit.
  EXPECT_EQ(TruncateInput("\xC3\xA9" "bcdefgh"), "\xC3\xA9" "bcdef");  // characters, not bytes
  EXPECT_EQ(boxes.beeps, 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Maximum length of input is 6 characters.");
}

// One validator, a value to try and the outcome. The validators share one signature, label and
// value, so a single test can run them all through the pointer. For a passing value the message is
// not compared.
struct ValidatorCase {
  bool (*check)(const std::string&, double);
  double x;
  bool passes;
  const char* message;  // when it fails
};

class ValidatorTest : public ::testing::TestWithParam<ValidatorCase> {};

const char* kSampleSize = "The value for sample size must be an integer greater than 2.";
const char* kOver4 = "The value for sample size must be an integer greater than 4.";
// A count the analyses' 32-bit sample size cannot hold.
const char* kTooLarge = "The value for sample size must be an integer no greater than 2147483647.";
const char* kCovariates = "The value must be a positive integer and be less than 6.";
// The two blanks before -1.0 and the one at the end are part of the text, which is compared in
// full.
const char* kCorrelation = "The correlation must lie between  -1.0 and 1.0. ";
const char* kSd = "Standard deviations must have a positive value.";

TEST_P(ValidatorTest, PassesOrWarns) {
  const ValidatorCase& c = GetParam();
  ScriptedMessages boxes;
  EXPECT_EQ(c.check("N:", c.x), c.passes);
  if (c.passes) {
    EXPECT_TRUE(boxes.shown.empty());
  } else {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
    // The expected value goes through the same Format call, so a long one such as 1e30 need not be
    // written out here.
    EXPECT_EQ(boxes.shown[0].text,
              "INPUT ERROR\r(  N:  " + platform::Format("%3.3f", {c.x}) + "  )\r" + c.message);
  }
}

// The values lie on and beside each limit. Correlations of exactly -1 and 1 fail, while 1 and 5
// covariates pass. 4294967299 is 2^32 + 3 and would read as 3 if cut to 32 bits, so its message
// shows that the full value was judged. 1e30 gets the general message, not the one for counts that
// are too large.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ValidatorTest,
    ::testing::Values(ValidatorCase{CheckSampleSize, 3, true, kSampleSize},
                      ValidatorCase{CheckSampleSize, 2, false, kSampleSize},
                      ValidatorCase{CheckSampleSize, 3.5, false, kSampleSize},
                      ValidatorCase{CheckSampleSize, 1e30, false, kSampleSize},
                      ValidatorCase{CheckSampleSizeOver4, 4, false, kOver4},
                      ValidatorCase{CheckSampleSizeOver4, 5, true, kOver4},
                      ValidatorCase{CheckSampleSize, 2147483647, true, kSampleSize},
                      ValidatorCase{CheckSampleSize, 2147483648, false, kTooLarge},
                      ValidatorCase{CheckSampleSizeOver4, 2147483647, true, kOver4},
                      ValidatorCase{CheckSampleSizeOver4, 4294967299, false, kTooLarge},
                      ValidatorCase{CheckCovariateCount, 1, true, kCovariates},
                      ValidatorCase{CheckCovariateCount, 5, true, kCovariates},
                      ValidatorCase{CheckCovariateCount, 0, false, kCovariates},
                      ValidatorCase{CheckCovariateCount, 6, false, kCovariates},
                      ValidatorCase{CheckCovariateCount, 2.5, false, kCovariates},
                      ValidatorCase{CheckCorrelation, -1, false, kCorrelation},
                      ValidatorCase{CheckCorrelation, 1, false, kCorrelation},
                      ValidatorCase{CheckCorrelation, -0.999, true, kCorrelation},
                      ValidatorCase{CheckCorrelation, 0.999, true, kCorrelation},
                      ValidatorCase{CheckStandardDeviation, 0, false, kSd},
                      ValidatorCase{CheckStandardDeviation, 0.001, true, kSd}));

// The expected text is written out here because the table test above builds its own with Format
// and would not notice a change in the number of decimals.
TEST(ValidatorTest, MessageShowsTheValueWithThreeDecimals) {
  ScriptedMessages boxes;
  CheckSampleSize("Sample size:", 3.5);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "INPUT ERROR\r(  Sample size:  3.500  )\rThe value for sample size must be an integer greater than 2.");
}

// The label ends at its last colon, so "a:b" stays whole, and blanks at the front shrink to one.
// The blank before "=" is there only if the label has one before its colon. A label without a
// colon is joined to the value under the name "Unnamed input X".
TEST(FormatInputLineTest, LabelBeforeItsLastColon) {
  EXPECT_EQ(FormatInputLine("Number of covariates : ", "2"), " Number of covariates = 2");
  EXPECT_EQ(FormatInputLine("Sample size (N) of control sample:", "20"), " Sample size (N) of control sample= 20");
  EXPECT_EQ(FormatInputLine("  Ratio a:b: ", "7"), " Ratio a:b= 7");
  EXPECT_EQ(FormatInputLine("Mean", "5"), " Unnamed input X = Mean5");
}

// A program file's path and the folder expected for it; an empty folder means that the path had
// none.
struct FolderCase {
  const char* path;
  const char* folder;
};

class ProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderTest, FolderOfTheProgramFile) {
  EXPECT_EQ(ProgramFolderOf(GetParam().path), GetParam().folder);
}

// Both kinds of slash separate folders, and the result has no slash at its end except for the root
// folder itself. Only the last part of the path is removed, whatever its extension.
INSTANTIATE_TEST_SUITE_P(Paths, ProgramFolderTest,
                         ::testing::Values(FolderCase{"C:\\Stats\\tool.exe", "C:\\Stats"},
                                           // A ".exe" in a folder name is part of that name.
                                           FolderCase{"C:\\A.EXE\\b\\tool.exe", "C:\\A.EXE\\b"},
                                           FolderCase{"/home/u/stats.executables/bin/orvandel",
                                                      "/home/u/stats.executables/bin"},
                                           FolderCase{"/opt/Tools.Exe/orvandel", "/opt/Tools.Exe"},
                                           FolderCase{"/opt/suite/orvandel.exe.bak", "/opt/suite"},
                                           FolderCase{"C:\\Stats\\Tool.ExE", "C:\\Stats"},
                                           FolderCase{"tool.exe", ""},
                                           FolderCase{"/opt/suite/bin/orvandel", "/opt/suite/bin"},
                                           FolderCase{"/opt/suite/tool.exe", "/opt/suite"},
                                           FolderCase{"/orvandel", "/"}));

// The saved-inputs file lies beside the program while that folder is writable,
// else in the user's data folder.
TEST(SavedInputsFolderTest, FallsBackToTheUserDataFolder) {
  // mkdtemp writes the name it chose into this array, so it cannot be a string literal.
  char pattern[] = "/tmp/saved-folder-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string bin = root + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  // The program file itself is not created; what counts is whether its folder can be written.
  platform::SetProgramFilePath(bin + "/orvandel");
  const char* oldData = std::getenv("XDG_DATA_HOME");
  // setenv may invalidate the pointer that getenv gave, so the value is copied. After that oldData
  // only tells whether the variable was set at all.
  const std::string keep = oldData ? oldData : "";
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  SavedInputsFileName = "inputs.txt";

  EXPECT_EQ(GetProgramFolder(), bin);
  EXPECT_EQ(GetSavedInputsPath(), bin + "/inputs.txt");

  // A folder the program cannot write to (missing here, so also as root).
  platform::SetProgramFilePath(root + "/installed/orvandel");
  // In the data folder the file goes into a subfolder named after the program file, here
  // "orvandel", which exists once the path has been asked for.
  EXPECT_EQ(GetSavedInputsPath(), root + "/data/orvandel/inputs.txt");
  EXPECT_TRUE(platform::FolderWritable(root + "/data/orvandel"));
  // Root can write to a folder whatever its mode, so this part would prove nothing for root.
  if (getuid() != 0) {
    chmod(bin.c_str(), 0555);
    platform::SetProgramFilePath(bin + "/orvandel");
    EXPECT_EQ(GetSavedInputsFolder(), root + "/data/orvandel");
    chmod(bin.c_str(), 0755);
  }

  // With the test's path taken back, the program folder again follows from
  // platform::ProgramFilePath().
  platform::SetProgramFilePath("");
  if (oldData) setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(GetProgramFolder(), platform::FolderOfPath(platform::ProgramFilePath()));
  std::system(("rm -rf " + root).c_str());
}

using test_support::tWithoutHome;

// Without HOME or XDG_DATA_HOME, without an entry in the password database
// and with a program folder that cannot be written, the saved inputs go to a
// folder of the user's own in /tmp: created with mode 0700, and refused when
// something else holds its name. (A user the database does not know is
// played by root.)
TEST(SavedInputsFolderTest, WithoutAHomeAFolderOfTheUsersOwn) {
  using test_support::tActingAsUnknownUser;
  // This object lives just for the condition: it finds out whether the switch of user works, and
  // the setup below runs as root again.
  if (!tActingAsUnknownUser().Active()) GTEST_SKIP() << "needs root to act as a user the database does not know";
  // The process id in the name keeps test runs at the same time out of each other's folders.
  const std::string program = "fallback-test-" + std::to_string(getpid());
  const tWithoutHome withoutHome(program);
  const uid_t user = tActingAsUnknownUser::kUnknownUserId;
  const std::string folder = "/tmp/" + program + "-" + std::to_string(user);
  std::system(("rm -rf " + folder).c_str());

  {
    // The switch of user covers the call alone; the checks and the removal afterwards need root.
    const tActingAsUnknownUser acting;
    EXPECT_EQ(GetSavedInputsFolder(), folder);
  }
  struct stat st {};
  // lstat looks at the name itself, where stat would follow a link and report the folder behind
  // it.
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask takes in the set-user, set-group and sticky bits too, so none of these may be set
  // either.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, user);
  {
    const tActingAsUnknownUser acting;
    EXPECT_EQ(GetSavedInputsPath(), folder + "/" + SavedInputsFileName);  // used again as it is
  }

  char pattern[] = "/tmp/fallback-elsewhere-XXXXXX";
  const std::string elsewhere = mkdtemp(pattern);
  // The link's target belongs to the right user, so the first case below can be refused only for
  // being a link.
  ASSERT_EQ(chown(elsewhere.c_str(), user, user), 0);
  // Each way of occupying the name breaks one of the conditions: a real folder, private, owned by
  // this user. A plant function gives 0 only if all its calls did, so a failed setup stops the
  // test instead of passing for a refusal.
  const struct {
    const char* name;
    std::function<int()> plant;
  } planted[] = {
      {"a link to a folder of the user's", [&] { return symlink(elsewhere.c_str(), folder.c_str()); }},
      {"a file", [&] { return close(open(folder.c_str(), O_WRONLY | O_CREAT, 0600)) | chown(folder.c_str(), user, user); }},
      {"a folder others may write to", [&] { return mkdir(folder.c_str(), 0777) | chmod(folder.c_str(), 0777) | chown(folder.c_str(), user, user); }},
      {"another user's folder", [&] { return mkdir(folder.c_str(), 0700) | chown(folder.c_str(), 12345, 0); }},
  };
  for (const auto& p : planted) {
    SCOPED_TRACE(p.name);
    std::system(("rm -rf " + folder).c_str());
    ASSERT_EQ(p.plant(), 0);
    // Declared outside the block so that it can be checked as root. It stays empty if no error
    // comes, and the comparison then fails.
    std::string message;
    {
      const tActingAsUnknownUser acting;
      try {
        GetSavedInputsFolder();
      } catch (const platform::EInOutError& e) {
        message = e.Message();
      }
    }
    EXPECT_EQ(message, "Cannot use folder \"" + folder + "\": it is not a private folder owned by this user.");
  }
  // Nothing may have been written through the planted link; the rm -rf in the loop removes the
  // link and not its target.
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

  std::system(("rm -rf " + folder + " " + elsewhere).c_str());
}

// Without HOME or XDG_DATA_HOME the data folder is in the home folder that
// the password database gives the user, not in /tmp, where another user may
// have taken its name first.
TEST(SavedInputsFolderTest, WithoutHomeTheHomeFolderOfThePasswordDatabase) {
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr || entry->pw_dir == nullptr || !std::filesystem::is_directory(entry->pw_dir))
    GTEST_SKIP() << "the user has no home folder in the password database";
  // The entry lies in storage that later lookups may overwrite, so the folder is copied out.
  const std::string home = entry->pw_dir;
  const std::string program = "home-test-" + std::to_string(getpid());
  const tWithoutHome withoutHome(program);
  // Another user's folder at the name in /tmp stops nothing.
  const std::string taken = "/tmp/" + program + "-" + std::to_string(geteuid());
  std::filesystem::remove_all(taken);
  ASSERT_EQ(mkdir(taken.c_str(), 0777), 0);
  // Only root can give a folder away. For another user the folder in /tmp stays that user's own,
  // and the test still shows that it is not used.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(taken.c_str(), 12345, 12345), 0);
  }
  // The folders this test makes, to remove them again.
  std::vector<std::string> made;
  // Only folders that do not exist yet are noted, so those of the user are left alone. Inserting
  // at the front puts the deepest first, the order in which rmdir can remove them, since it takes
  // only empty folders.
  for (const std::string& f : {home + "/.local", home + "/.local/share", home + "/.local/share/" + program})
    if (!std::filesystem::exists(f)) made.insert(made.begin(), f);

  // Removed at the end, also after an error.
  struct Remove {
    // The references stay good in the destructor because made and taken are declared earlier and
    // so destroyed later.
    const std::vector<std::string>& made;
    const std::string& taken;
    ~Remove() {
      for (const std::string& f : made) rmdir(f.c_str());
      rmdir(taken.c_str());
    }
  } remove{made, taken};

  const std::string expected = (home == "/" ? "" : home) + "/.local/share/" + program;
  // UserDataFolder works out the name; it is GetSavedInputsFolder that makes the folder, as the
  // check for a directory confirms.
  EXPECT_EQ(platform::UserDataFolder(program), expected);
  EXPECT_EQ(GetSavedInputsFolder(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(GetSavedInputsPath(), expected + "/" + SavedInputsFileName);
  // An empty HOME counts as none.
  setenv("HOME", "", 1);
  EXPECT_EQ(platform::UserDataFolder(program), expected);
  unsetenv("HOME");
}

// The message of GetSavedInputsFolder's error, or "" when it gives a folder.
std::string SavedInputsFolderError() {
  // Only EInOutError becomes a message. Any other exception goes on to the test and fails it.
  try {
    GetSavedInputsFolder();
  } catch (const platform::EInOutError& e) {
    return e.Message();
  }
  return "";
}

// A data folder that HOME or XDG_DATA_HOME names and that cannot be made is
// an error naming it, at once (not a folder that a save finds missing
// later), and not a reason to use the folder in /tmp. HOME=/ gives
// "/.local/share/<program>".
TEST(SavedInputsFolderTest, AFolderTheEnvironmentNamesThatCannotBeMadeIsAnError) {
  const std::string program = "named-home-test-" + std::to_string(getpid());
  const tWithoutHome withoutHome(program);
  char pattern[] = "/tmp/named-home-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string file = root + "/a-file";  // a file where a folder should be
  // If open fails, close gets -1 and fails too, so one check covers both.
  ASSERT_EQ(close(open(file.c_str(), O_WRONLY | O_CREAT, 0600)), 0);
  const std::string temporary = "/tmp/" + program + "-" + std::to_string(geteuid());
  // HOME gets "/.local/share" added before the program's name, whereas XDG_DATA_HOME already names
  // the data folder and gets the program's name alone.
  const struct {
    const char* variable;
    std::string folder;
  } cases[] = {
      {"HOME", file + "/.local/share/" + program},
      {"XDG_DATA_HOME", file + "/" + program},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    // The variable names a file, so making a folder below it fails with ENOTDIR, for root as well.
    setenv(c.variable, file.c_str(), 1);
    EXPECT_EQ(platform::UserDataFolder(program), c.folder);
    EXPECT_EQ(SavedInputsFolderError(), "Cannot create folder \"" + c.folder + "\": " + std::strerror(ENOTDIR) + ".");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // Cleared so that the next case is decided by its own variable alone.
    unsetenv(c.variable);
  }
  // Only the name is asked for here. GetSavedInputsFolder would try to make folders directly under
  // the root folder.
  setenv("HOME", "/", 1);
  EXPECT_EQ(platform::UserDataFolder(program), "/.local/share/" + program);
  std::filesystem::remove_all(root);
}

// While it lives, the process acts as this user and group (the effective
// ones), as root can; root again at its end.
class tActingAsUser {
public:
  // The group is changed first, because after the change of user the process may no longer have
  // the right to do it. Active() is true only if both worked.
  tActingAsUser(uid_t user, gid_t group) { active_ = setegid(group) == 0 && seteuid(user) == 0; }
  // The order is reversed here: the process becomes root again first and can then set the group
  // back.
  ~tActingAsUser() {
    (void)seteuid(0);
    (void)setegid(0);
  }
  // A copy's destructor would make the process root again while the first object still counts on
  // the other user.
  tActingAsUser(const tActingAsUser&) = delete;
  tActingAsUser& operator=(const tActingAsUser&) = delete;
  bool Active() const { return active_; }

private:
  bool active_ = false;
};

// A user of the password database other than root whose home folder exists
// but cannot take a data folder (as a system user's "/" or /usr/sbin);
// found is false when there is none.
struct tUserWithFixedHome {
  uid_t user = 0;
  gid_t group = 0;
  std::string home;
  bool found = false;
};

// Gives the first suitable user in the order of the password database.
tUserWithFixedHome FindUserWithFixedHome() {
  std::vector<tUserWithFixedHome> users;
  setpwent();
  // The entries are copied into a list first, since getpwent may reuse its storage for the next
  // one. Root and homes without an absolute path are passed over.
  while (const passwd* e = getpwent())
    if (e->pw_uid != 0 && e->pw_dir != nullptr && e->pw_dir[0] == '/')
      users.push_back({e->pw_uid, e->pw_gid, e->pw_dir, true});
  endpwent();
  for (const tUserWithFixedHome& u : users) {
    std::error_code ec;
    // The error code versions do not throw when a home cannot be looked at. A home that already
    // has a ".local" is passed over, as the test checks later that none was made there.
    if (!std::filesystem::is_directory(u.home, ec) ||
        std::filesystem::exists(u.home + (u.home == "/" ? "" : "/") + ".local", ec))
      continue;
    // Whether the home can be written depends on who asks, so the question is put as that user;
    // the switch ends with each round of the loop.
    const tActingAsUser acting(u.user, u.group);
    if (acting.Active() && !platform::FolderWritable(u.home)) return u;
  }
  return {};
}

// Without HOME, a user whose home folder in the password database cannot
// take the data folder (a system user's "/" or a read-only folder) gets the
// private folder in /tmp, as a user without a home does: made with mode 0700
// and the user's own. With HOME set to that home folder, the folder that
// cannot be made is an error naming it. (Acting as that user needs root.)
TEST(SavedInputsFolderTest, AHomeFolderOfThePasswordDatabaseThatCannotTakeTheFolderFallsBackToTmp) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const tUserWithFixedHome user = FindUserWithFixedHome();
  if (!user.found) GTEST_SKIP() << "no user of the password database has a home folder it cannot write to";
  SCOPED_TRACE(user.home);
  const std::string program = "fixed-home-test-" + std::to_string(getpid());
  const tWithoutHome withoutHome(program);
  const uid_t uid = user.user;
  const std::string folder = "/tmp/" + program + "-" + std::to_string(uid);
  std::filesystem::remove_all(folder);
  // The removal runs as root at the end of the test, also when an assertion leaves it early.
  struct Remove {
    const std::string& folder;
    ~Remove() { std::filesystem::remove_all(folder); }
  } remove{folder};

  const std::string inHome = (user.home == "/" ? "" : user.home) + "/.local/share/" + program;
  std::string found, message;
  {
    const tActingAsUser acting(user.user, user.group);
    ASSERT_TRUE(acting.Active());
    EXPECT_EQ(platform::UserDataFolder(program), inHome);
    // The order matters: the fallback is asked for while HOME is unset, and the error after HOME
    // is set to the same home folder. With HOME set first, both calls would give the error.
    found = GetSavedInputsFolder();
    setenv("HOME", user.home.c_str(), 1);
    message = SavedInputsFolderError();
  }
  // Permission denied, or a read-only file system.
  EXPECT_EQ(message.rfind("Cannot create folder \"" + inHome + "\": ", 0), 0u) << message;
  // Neither attempt may leave a partly made path in the user's home folder.
  EXPECT_FALSE(std::filesystem::exists(user.home + (user.home == "/" ? "" : "/") + ".local"));
  EXPECT_EQ(found, folder);
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, uid);
}

}  // namespace
