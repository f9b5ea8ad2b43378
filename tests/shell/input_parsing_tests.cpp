// Field parsing, the keystroke filter, the 6-character cut, the validators,
// the report's input lines and the program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "shell/Metrics_Papers.h"

using platform::ScriptedMessages;
using platform::tMessageKind;

namespace {

const std::string kInvalidEntry =
    "There is an invalid data entry, which will be highlighted once you click 'OK', please re-enter.";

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
    ScriptedMessages boxes;
    const double v = ParseNumber(c.text);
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
      const std::string expected =
          text.empty() ? "INPUT ERROR\r\r(  Mean of controls:  )\r\rData have not been entered in this field."
                       : "INPUT ERROR\r(  Mean of controls:  " + text + "  )\r\rEnter numeric data only.";
      EXPECT_EQ(boxes.shown[0].text, expected);
    }
  }
}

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

TEST(PowerOfIntTest, RepeatedMultiplicationWithWrapAround) {
  EXPECT_EQ(PowerOfInt(10, 0), 1);
  EXPECT_EQ(PowerOfInt(10, -3), 1);
  EXPECT_EQ(PowerOfInt(10, 9), 1000000000);
  EXPECT_EQ(PowerOfInt(10, 10), 1410065408);  // 10^10 mod 2^32
  EXPECT_EQ(PowerOfInt(-2, 3), -8);
}

TEST(FilterNumericKeyTest, PassesReplacesOrRefuses) {
  ScriptedMessages boxes;
  for (char key : std::string("0123456789-.\b\t\r")) EXPECT_EQ(FilterNumericKey(key), key) << int(key);
  EXPECT_EQ(FilterNumericKey(','), '.');
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(boxes.beeps, 0);
  for (char key : std::string("a+ e")) EXPECT_EQ(FilterNumericKey(key), 0) << key;
  EXPECT_EQ(boxes.beeps, 4);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].text, "INPUT ERROR\r\rEnter numeric data only.");
}

TEST(TruncateInputTest, BeepsWarnsAndKeepsSixCharacters) {
  ScriptedMessages boxes;
  EXPECT_EQ(TruncateInput("1234567"), "123456");
  EXPECT_EQ(TruncateInput("\xC3\xA9" "bcdefgh"), "\xC3\xA9" "bcdef");  // characters, not bytes
  EXPECT_EQ(boxes.beeps, 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Maximum length of input is 6 characters.");
}

struct ValidatorCase {
  bool (*check)(const std::string&, double);
  double x;
  bool passes;
  const char* message;  // when it fails
};

class ValidatorTest : public ::testing::TestWithParam<ValidatorCase> {};

const char* kSampleSize = "The value for sample size must be an integer greater than 2.";
const char* kOver4 = "The value for sample size must be an integer greater than 4.";
const char* kCovariates = "The value must be a positive integer and be less than 6.";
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
    EXPECT_EQ(boxes.shown[0].text,
              "INPUT ERROR\r(  N:  " + platform::Format("%3.3f", {c.x}) + "  )\r" + c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ValidatorTest,
    ::testing::Values(ValidatorCase{CheckSampleSize, 3, true, kSampleSize},
                      ValidatorCase{CheckSampleSize, 2, false, kSampleSize},
                      ValidatorCase{CheckSampleSize, 3.5, false, kSampleSize},
                      ValidatorCase{CheckSampleSize, 1e30, false, kSampleSize},
                      ValidatorCase{CheckSampleSizeOver4, 4, false, kOver4},
                      ValidatorCase{CheckSampleSizeOver4, 5, true, kOver4},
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

TEST(ValidatorTest, MessageShowsTheValueWithThreeDecimals) {
  ScriptedMessages boxes;
  CheckSampleSize("Sample size:", 3.5);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "INPUT ERROR\r(  Sample size:  3.500  )\rThe value for sample size must be an integer greater than 2.");
}

TEST(FormatInputLineTest, LabelBeforeItsLastColon) {
  EXPECT_EQ(FormatInputLine("Number of covariates : ", "2"), " Number of covariates = 2");
  EXPECT_EQ(FormatInputLine("Sample size (N) of control sample:", "20"), " Sample size (N) of control sample= 20");
  EXPECT_EQ(FormatInputLine("  Ratio a:b: ", "7"), " Ratio a:b= 7");
  EXPECT_EQ(FormatInputLine("Mean", "5"), " Unnamed input X = Mean5");
}

struct FolderCase {
  const char* path;
  const char* folder;
};

class ProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderTest, FolderOfTheProgramFile) {
  EXPECT_EQ(ProgramFolderOf(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFolderTest,
                         ::testing::Values(FolderCase{"C:\\Stats\\tool.exe", "C:\\Stats"},
                                           FolderCase{"C:\\A.EXE\\b\\tool.exe", "C:"},
                                           FolderCase{"C:\\Stats\\Tool.ExE", "C:\\Stats"},
                                           FolderCase{"tool.exe", ""},
                                           FolderCase{"/opt/suite/bin/orvandel", "/opt/suite/bin"},
                                           FolderCase{"/opt/suite/tool.exe", "/opt/suite"},
                                           FolderCase{"/orvandel", "/"}));

// The saved-inputs file lies beside the program while that folder is writable,
// else in the user's data folder.
TEST(SavedInputsFolderTest, FallsBackToTheUserDataFolder) {
  char pattern[] = "/tmp/saved-folder-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string bin = root + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  platform::SetProgramFilePath(bin + "/orvandel");
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const std::string keep = oldData ? oldData : "";
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  SavedInputsFileName = "inputs.txt";

  EXPECT_EQ(GetProgramFolder(), bin);
  EXPECT_EQ(GetSavedInputsPath(), bin + "/inputs.txt");

  // A folder the program cannot write to (missing here, so also as root).
  platform::SetProgramFilePath(root + "/installed/orvandel");
  EXPECT_EQ(GetSavedInputsPath(), root + "/data/orvandel/inputs.txt");
  EXPECT_TRUE(platform::FolderWritable(root + "/data/orvandel"));
  if (getuid() != 0) {
    chmod(bin.c_str(), 0555);
    platform::SetProgramFilePath(bin + "/orvandel");
    EXPECT_EQ(GetSavedInputsFolder(), root + "/data/orvandel");
    chmod(bin.c_str(), 0755);
  }

  platform::SetProgramFilePath("");
  if (oldData) setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(GetProgramFolder(), platform::FolderOfPath(platform::ProgramFilePath()));
  std::system(("rm -rf " + root).c_str());
}

}  // namespace
