// The report command of the real executables (PROGRAM --report INPUTS), run
// with no display and a Qt platform plugin that does not exist: bad inputs of
// every kind give their box's text on standard error, exit status 1 and
// nothing on standard output; inputs that cannot be used give 2; the
// saved-inputs file beside the program is neither read, created nor changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "analyses/DeficitReport.h"
#include "analyses/RawDataFile.h"
#include "platform/Messages.h"
#include "programs/caltharn/CaltharnRawDataTexts.h"
#include "programs/delvaine/DelvaineRequest.h"
#include "programs/quistrel/QuistrelRawDataTexts.h"
#include "request/RequestInputs.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct tRun {
  int status = -1;
  std::string out, err;
};

class ReportCommandTest : public ::testing::Test {
protected:
  // Each program's executable copied into a folder of its own, so that the
  // saved-inputs file beside it is this test's alone.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("report-command-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"orvandel", ORVANDEL_EXE},
                                     {"fennaway", FENNAWAY_EXE},
                                     {"delvaine", DELVAINE_EXE},
                                     {"caltharn", CALTHARN_EXE},
                                     {"quistrel", QUISTREL_EXE}}) {
      fs::create_directories(folder_ / name);
      fs::copy_file(path, folder_ / name / name);
    }
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static tRun Run(const std::string& program, const fs::path& inputs) {
    const fs::path out = folder_ / "out", err = folder_ / "err";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nonexistent '" +
                                (folder_ / program / program).string() + "' --report '" + inputs.string() +
                                "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    tRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileBytes(out);
    run.err = ReadFileBytes(err);
    return run;
  }

  static fs::path folder_;
};

fs::path ReportCommandTest::folder_;

const char* const kDelvaineGrid =
    "grid 2 0 50\ngrid 3 0 10\ngrid 4 0 30\ngrid 2 1 12\ngrid 3 1 3\ngrid 4 1 10\n"
    "grid 2 2 100\ngrid 3 2 15\ngrid 4 2 90\n";
const char* const kTwoTaskFields = "field 1 100\nfield 2 15\nfield 3 50\nfield 4 10\nfield 5 0.6\nfield 6 20\n";

TEST_F(ReportCommandTest, EveryRefusalGivesItsBoxOnStandardErrorAndNoReport) {
  struct Case {
    const char* name;
    const char* program;
    std::string inputs;
    std::string box;  // the whole text of one box, as standard error shows it
  } cases[] = {
      {"input check naming the field", "delvaine", "field 1 2\nfield 2 2x\n",
       platform::BoxText("INPUT ERROR\r(  Sample size (N) of control sample:  2x  )\r\rEnter numeric data only.")},
      {"grid cell check naming the row", "delvaine", "field 1 2\nfield 2 20\ngrid 2 0 50\ngrid 2 2 12\n",
       platform::BoxText("INPUT ERROR\r\r(  Test No.2  )\r\rData have not been entered in this field.")},
      {"grid cell check naming the column", "delvaine",
       "field 1 1\nfield 2 20\ngrid 2 0 50\ngrid 2 1 12\ngrid 3 0 0\n",
       platform::BoxText("INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive value.")},
      {"rule check", "delvaine", "field 1 5\nfield 2 6\n", CovariateLimitMessage(6)},
      {"matrix value the dialog refuses", "delvaine",
       std::string("field 1 2\nfield 2 20\n") + kDelvaineGrid + "matrix 1 2 1.5\n", MatrixRangeMessage},
      {"matrix text the dialog cannot read", "delvaine",
       std::string("field 1 2\nfield 2 20\n") + kDelvaineGrid + "matrix 1 2 0.5\nmatrix 2 3 x\n",
       "There is an invalid data entry, which will be highlighted once you click 'OK', please re-enter."},
      {"matrix not positive definite", "delvaine",
       std::string("field 1 2\nfield 2 20\n") + kDelvaineGrid + "matrix 1 2 0.9\nmatrix 1 3 0.9\nmatrix 2 3 -0.9\n",
       DelvaineNotPositiveDefiniteMessage},
      {"raw data file missing", "caltharn", "field 1 4\nfield 2 1\nfile data/none.txt\n", "Cannot open file"},
      {"raw data file with missing values", "caltharn", "field 1 4\nfield 2 1\nfile data/short.txt\n",
       CaltharnMissingDataMessage},
      {"raw data with no variance", "caltharn", "field 1 4\nfield 2 1\nfile data/same.txt\n", NoVarianceMessage(1)},
      {"no raw data file chosen", "quistrel", "field 1 5\nfield 2 1\n", QuistrelLoadCancelledMessage},
      {"engine argument error", "fennaway", std::string(kTwoTaskFields) + "field 7 999999\nfield 8 52\n",
       "The case lies too far from the controls for the computation"},
      // The fields hold six characters, so the fault comes from a raw data file.
      {"floating-point fault", "caltharn", "field 1 4\nfield 2 1\nfile data/near.txt\n",
       "Floating point division by zero"},
  };
  WriteFileBytes(folder_ / "cases" / "data" / "short.txt", "1 5\n2 6\n3 7\n");
  WriteFileBytes(folder_ / "cases" / "data" / "same.txt", "1 5\n1 6\n1 7\n1 8\n2 9\n");
  WriteFileBytes(folder_ / "cases" / "data" / "near.txt",
                 "1 1\n1.0000000000001 2\n1 3\n1.0000000000001 4\n-999999999999999 5\n");
  for (const Case& c : cases) {
    const fs::path inputs = folder_ / "cases" / (std::string(c.program) + ".inputs");
    WriteFileBytes(inputs, c.inputs);
    const tRun run = Run(c.program, inputs);
    EXPECT_EQ(run.status, 1) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.box), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_EQ(run.err.find("qt.qpa"), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_FALSE(fs::exists(folder_ / c.program / (std::string(c.program) + ".txt"))) << c.name;
    for (const char* file : {"Orvandel.txt", "Fennaway.txt", "Delvaine.txt", "Caltharn.txt", "Quistrel.txt"})
      EXPECT_FALSE(fs::exists(folder_ / c.program / file)) << c.name << ": " << file;
  }
}

TEST_F(ReportCommandTest, UnusableInputsAndCommandLinesEndWithStatusTwo) {
  struct Case {
    const char* name;
    std::string inputs;
    const char* message;
  } cases[] = {
      {"unknown line", "feild 1 2\n", "line 1: \"feild\" is not an input"},
      {"field beyond the program's", "# two fields\nfield 3 2\n", "line 2: the field number"},
      {"matrix cell on the diagonal", "matrix 2 2 0.5\n", "line 1: the matrix row"},
      {"option the program lacks", "option One-sided lower\n", "this program has no option \"One-sided lower\""},
      {"file in a summary program", "file data.txt\n", "this program reads no raw data file"},
      // The message goes on after the NUL bytes it quotes.
      {"a line of NUL bytes", std::string("\0\0\0\n", 4),
       "\" is not an input (field, grid, matrix, option, file or notes)."},
  };
  for (const Case& c : cases) {
    const fs::path inputs = folder_ / "unusable.inputs";
    WriteFileBytes(inputs, c.inputs);
    const tRun run = Run("delvaine", inputs);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
  }
  // An inputs file that cannot be read.
  const tRun folder = Run("delvaine", folder_);
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("it is a folder, not a file"), std::string::npos) << folder.err;
  EXPECT_EQ(Run("delvaine", folder_ / "none.inputs").status, 2);
}

// The inputs are taken as the window's typing gives them: a "," typed in a
// field or a number cell of the grid is a "."; such a text holds at most six
// characters, and a longer one makes the inputs unusable. The covariate field
// of the grid worksheet and the grid's names are not filtered in the window,
// and are taken as written.
TEST_F(ReportCommandTest, FieldsAndGridCellsAreTakenAsTheWindowsTypingGivesThem) {
  const std::string delvaineFields = "field 1 2\nfield 2 20\n";
  const std::string delvaineMatrix = "matrix 1 2 0.6\nmatrix 1 3 0.4\nmatrix 2 3 0.3\n";
  // kDelvaineGrid without its first cell (grid 2 0).
  const std::string delvaineGridRest = std::string(kDelvaineGrid).substr(std::string("grid 2 0 50\n").size());
  const std::string fennaway = std::string(kTwoTaskFields) + "field 7 70\n";
  struct Case {
    const char* name;
    const char* program;
    std::string inputs;
    int status;
    std::string expected;  // status 0: the inputs with the same report; else a text of standard error
  } cases[] = {
      {"comma in a field", "fennaway", "field 1 100\nfield 2 15\nfield 3 50\nfield 4 10\nfield 5 0,6\nfield 6 20\n"
                                       "field 7 70\nfield 8 52,5\n",
       0, std::string(kTwoTaskFields) + "field 7 70\nfield 8 52.5\n"},
      {"comma in a grid number cell", "delvaine", delvaineFields + "grid 2 0 50,5\n" + delvaineGridRest + delvaineMatrix,
       0, delvaineFields + "grid 2 0 50.5\n" + delvaineGridRest + delvaineMatrix},
      {"comma in a matrix cell", "delvaine", delvaineFields + kDelvaineGrid + "matrix 1 2 0,6\nmatrix 1 3 0.4\n"
                                                                              "matrix 2 3 0,3\n",
       0, delvaineFields + kDelvaineGrid + delvaineMatrix},
      {"six characters in a field", "fennaway", fennaway + "field 8 52.000\n", 0, fennaway + "field 8 52.000\n"},
      {"long name in the grid", "delvaine", delvaineFields + "grid 1 0 Reading speed\n" + kDelvaineGrid +
                                                delvaineMatrix,
       0, delvaineFields + "grid 1 0 Reading speed\n" + kDelvaineGrid + delvaineMatrix},
      {"field longer than the window's", "fennaway", fennaway + "field 8 0.65432\n", 2,
       "The inputs cannot be used: line 8: field 8 is longer than the 6 characters the window's field holds."},
      {"field far longer", "fennaway", "field 7 " + std::string(400, '9') + "\n", 2,
       "line 1: field 7 is longer than the 6 characters"},
      {"long field with commas", "fennaway", "field 5 0,65432\n", 2, "line 1: field 5 is longer"},
      // A count beyond 32 bits cannot be typed: the window's field holds six characters.
      {"sample size beyond a 32-bit count", "quistrel", "field 1 2147483648\nfield 2 1\n", 2,
       "line 1: field 1 is longer than the 6 characters"},
      {"grid number cell longer than the window's", "delvaine", delvaineFields + "grid 4 1 10.0001\n", 2,
       "The inputs cannot be used: line 3: the grid cell is longer than the 6 characters the window's cell holds."},
      // The covariate field takes every key in the window: its "," stays and
      // is refused by the field's check.
      {"comma in the covariate field", "delvaine", "field 1 2,0\nfield 2 20\n", 1,
       platform::BoxText("INPUT ERROR\r(  Number of covariates :   2,0  )\r\rEnter numeric data only.")},
  };
  for (const Case& c : cases) {
    const fs::path inputs = folder_ / "typed.inputs";
    WriteFileBytes(inputs, c.inputs);
    const tRun run = Run(c.program, inputs);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    if (c.status == 0) {
      const fs::path typed = folder_ / "typed-as.inputs";
      WriteFileBytes(typed, c.expected);
      const tRun as = Run(c.program, typed);
      EXPECT_EQ(as.status, 0) << c.name << "\n" << as.err;
      EXPECT_FALSE(run.out.empty()) << c.name;
      EXPECT_EQ(run.out, as.out) << c.name;
    } else {
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.name << "\n" << run.err;
    }
  }
}

TEST_F(ReportCommandTest, TheSavedInputsBesideTheProgramAreNeitherReadNorChanged) {
  // Saved inputs of another request beside the program: a start of the
  // window would restore them; the report command gives the report of its
  // inputs file alone and leaves the file as it was.
  const fs::path saved = folder_ / "delvaine" / "Delvaine.txt";
  const std::string other = "3\n12\n";
  WriteFileBytes(saved, other);
  const fs::path reports = fs::path(SAVED_REPORTS) / "delvaine" / "reports";
  const tRun run = Run("delvaine", reports / "two-covariates-one-sided-lower.inputs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFileBytes(reports / "two-covariates-one-sided-lower.txt"));
  EXPECT_EQ(ReadFileBytes(saved), other);
  fs::remove(saved);
}

}  // namespace
