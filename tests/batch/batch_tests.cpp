// The batch: the table of cases as spreadsheets write it, the inputs each row
// becomes (checked against the saved whole reports' inputs), the summary's
// figures (checked on the saved reports), and whole batches through a fake
// runner that gives the saved reports or fails as a program's request would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "batch/Batch.h"
#include "batch/CaseColumns.h"
#include "batch/CsvTable.h"
#include "batch/ReportSummary.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SUITE_SOURCE_DIR;

// A saved inputs file without its comments and empty lines: the inputs text
// the batch must make of the same case.
std::string SavedInputs(const std::string& program, const std::string& id) {
  std::istringstream lines(ReadFileBytes(kSource / "tests" / program / "reports" / (id + ".inputs")));
  std::string text, line;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] != '#') text += line + "\n";
  return text;
}

std::string SavedReport(const std::string& program, const std::string& id) {
  return ReadFileBytes(kSource / "tests" / program / "reports" / (id + ".txt"));
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

fs::path CasesOf(const std::string& program) { return kSource / "tests" / "batch" / "cases" / (program + ".csv"); }

// Gives the saved report of the saved inputs it is handed; anything else
// fails, as a request whose inputs are refused, with two boxes.
struct tFakeRunner {
  std::map<std::string, std::string> reports;  // inputs text -> report
  std::string anyReport;                       // given for any other inputs when set
  std::vector<std::string> calls;
  std::vector<fs::path> bases;

  void AddSavedReports(const std::string& program) {
    const tCsvTable table = ParseCsv(ReadFileBytes(CasesOf(program)), 0);
    for (const tCsvRow& row : table.rows) reports[SavedInputs(program, row.fields[0])] = SavedReport(program, row.fields[0]);
  }

  tRequestRunner Runner() {
    return [this](const std::string& inputs, const fs::path& base) {
      calls.push_back(inputs);
      bases.push_back(base);
      tRequestOutcome outcome;
      const auto found = reports.find(inputs);
      if (found != reports.end() || (!anyReport.empty() && inputs.find("field 7 -1\n") == std::string::npos)) {
        outcome.reported = true;
        outcome.report = found != reports.end() ? found->second : anyReport;
      } else {
        outcome.messages = {"INPUT ERROR\r(  Case's test score on Task X  -1  )\rNot a score.", "Second box."};
      }
      return outcome;
    };
  }
};

std::vector<std::string> Ids(const std::string& program) {
  std::vector<std::string> ids;
  for (const tCsvRow& row : ParseCsv(ReadFileBytes(CasesOf(program)), 0).rows) ids.push_back(row.fields[0]);
  return ids;
}

class BatchRun : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("batch-tests-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  int Run(const std::string& program, const fs::path& csv, const tRequestRunner& runner,
          const tBatchOptions& options = {}) {
    std::ostringstream err;
    const int status = RunBatch(program, csv, root_ / "out", options, runner, err);
    err_ = err.str();
    return status;
  }
  fs::path CsvFile(const std::string& text) {
    const fs::path path = root_ / "cases.csv";
    WriteFileBytes(path, text);
    return path;
  }
  std::vector<std::string> OutFiles() const {
    std::vector<std::string> names;
    if (fs::exists(root_ / "out"))
      for (const auto& entry : fs::directory_iterator(root_ / "out")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  tCsvTable Summary() const { return ParseCsv(ReadFileBytes(root_ / "out" / "summary.csv"), 0); }

  fs::path root_;
  std::string err_;
};

const std::string kOrvandelHeader = "id,mean_x,sd_x,mean_y,sd_y,r_xy,n,case_x,case_y\n";
const std::string kGoodRow = "100,15,50,10,0.6,20,70,52\n";

}  // namespace

// Each saved whole report's case, written as a row of its program's table,
// becomes exactly the saved inputs: the fields, grid and matrix cells, the
// options' captions (two blanks where the worksheet has them) and the notes.
TEST(BatchColumns, TheSavedReportsCasesGiveTheirSavedInputs) {
  for (const std::string& program : BatchPrograms()) {
    const tCsvTable table = ParseCsv(ReadFileBytes(CasesOf(program)), 0);
    ASSERT_EQ(table.rows.size(), 3u) << program;
    for (const tCsvRow& row : table.rows) {
      const tCaseInputs inputs = CaseInputs(program, table.header, row.number, row.fields, {}, false);
      EXPECT_EQ(inputs.error, "") << program;
      EXPECT_EQ(inputs.inputs, SavedInputs(program, row.fields[0])) << program << " " << row.fields[0];
    }
  }
}

// The sample tables of docs/examples/ hold three sound cases each, their raw
// data files beside them.
TEST(BatchColumns, TheSampleTablesAreSound) {
  for (const std::string& program : BatchPrograms()) {
    const fs::path csv = kSource / "docs" / "examples" / (program + ".csv");
    const tCsvTable table = ParseCsv(ReadFileBytes(csv), 0);
    EXPECT_EQ(CheckHeader(program, table.header, {}), "") << program;
    ASSERT_EQ(table.rows.size(), 3u) << program;
    for (const tCsvRow& row : table.rows) {
      const tCaseInputs inputs = CaseInputs(program, table.header, row.number, row.fields, {}, false);
      EXPECT_EQ(inputs.error, "") << program;
      const auto file = inputs.inputs.find("file ");
      if (file != std::string::npos) {
        const std::string name = inputs.inputs.substr(file + 5, inputs.inputs.find('\n', file) - file - 5);
        EXPECT_TRUE(fs::is_regular_file(csv.parent_path() / name)) << name;
      }
    }
  }
}

// An option given for the whole batch gives the same inputs as the column.
TEST(BatchColumns, AFlagGivesWhatTheColumnGives) {
  const std::vector<std::string> header = {"id", "covariates", "n", "mean_1", "sd_1", "case_1",
                                           "mean_2", "sd_2", "case_2", "r_1_2"};
  const std::vector<std::string> fields = {"a", "1", "20", "100", "15", "70", "50", "10", "45", "-0.3"};
  const tCaseInputs byFlag = CaseInputs("delvaine", header, 2, fields, {{"limits", "lower"}}, false);
  std::vector<std::string> withColumn = header, withValue = fields;
  withColumn.push_back("limits");
  withValue.push_back("Lower");
  const tCaseInputs byColumn = CaseInputs("delvaine", withColumn, 2, withValue, {}, false);
  EXPECT_EQ(byFlag.error, "");
  EXPECT_EQ(byFlag.inputs, byColumn.inputs);
  EXPECT_EQ(byFlag.inputs.rfind("option One-sided  lower\n", 0), 0u) << byFlag.inputs;
}

// Rows that cannot become a request, each with its row and column named:
// each case changes a few cells of its program's sound row.
TEST(BatchColumns, ABadRowNamesItsRowAndColumn) {
  const std::map<std::string, std::vector<std::pair<std::string, std::string>>> sound = {
      {"delvaine", {{"id", "a"}, {"covariates", "1"}, {"n", "20"}, {"mean_1", "50"}, {"sd_1", "10"}, {"case_1", "30"},
                    {"mean_2", "12"}, {"sd_2", "3"}, {"case_2", "10"}, {"r_1_2", "0.6"}, {"mean_3", ""}, {"sd_3", ""},
                    {"case_3", ""}, {"r_1_3", ""}, {"r_2_3", ""}}},
      {"fennaway", {{"id", "a"}, {"difference", ""}, {"prior", ""}, {"mean_x", "50"}, {"sd_x", "10"}, {"mean_y", "45"},
                    {"sd_y", "9"}, {"r_xy", "0.7"}, {"n", "25"}, {"case_x", "30"}, {"case_y", "44"}}},
      {"caltharn", {{"id", "a"}, {"n", "12"}, {"covariates", "1"}, {"data", "x.txt"}, {"notes", ""}}},
  };
  const std::vector<std::pair<std::string, std::string>> twoCovariates = {
      {"covariates", "2"}, {"mean_3", "100"}, {"sd_3", "15"}, {"case_3", "90"}, {"r_1_3", "0.4"}, {"r_2_3", "0.3"}};
  struct tCase {
    std::string program;
    std::vector<std::pair<std::string, std::string>> changes;
    std::string error;
    bool lastFieldDropped = false;
    bool decimalComma = false;  // the row of a table delimited by semicolons
  } cases[] = {
      {"delvaine", {}, ""},
      {"delvaine", twoCovariates, ""},
      {"delvaine", {{"mean_3", "100"}}, "row 7, column mean_3: variable 3 is beyond the row's 1 covariate; leave it empty"},
      {"delvaine", {{"covariates", "3"}}, "row 7, column mean_3: is empty (needed for 3 covariates)"},
      {"delvaine", {{"covariates", "6"}}, "row 7, column covariates: \"6\" is not a whole number from 1 to 5"},
      {"delvaine", {{"covariates", "1.5"}}, "row 7, column covariates: \"1.5\" is not a whole number from 1 to 5"},
      {"delvaine", {{"sd_1", "1e1"}}, "row 7, column sd_1: \"1e1\" is not a number"},
      {"delvaine", {{"r_1_2", "0,6"}}, "row 7, column r_1_2: \"0,6\" is not a number"},
      {"delvaine", {{"r_1_2", "0.6543"}}, ""},
      {"delvaine", {{"r_1_2", "0.65432"}},
       "row 7, column r_1_2: \"0.65432\" is longer than the 6 characters a worksheet cell holds"},
      {"delvaine", {{"case_1", " "}}, "row 7, column case_1: is empty (needed for 1 covariate)"},
      {"delvaine", {}, "row 7, column r_2_3: no field (the row has 14 fields, the header 15 columns)", true},
      {"fennaway", {{"difference", "unstandardized"}, {"prior", "calibrated"}},
       "row 7, column prior: the unstandardized difference test takes the standard-theory prior, not the calibrated one"},
      {"fennaway", {{"difference", "unstandardized"}, {"prior", "standard"}}, ""},
      {"fennaway", {{"difference", "standardised"}},
       "row 7, column difference: \"standardised\" is not one of standardized, unstandardized"},
      {"caltharn", {{"data", "data/x.txt\nfield 1 99"}}, "row 7, column data: holds a line break or another control character"},
      {"caltharn", {{"data", ""}}, "row 7, column data: is empty"},
      {"caltharn", {{"notes", std::string(251, 'n')}}, "row 7, column notes: is longer than the 250 characters the notes hold"},
      // The notes are counted as the request cuts them, in UTF-16 units: a
      // character outside the Basic Multilingual Plane counts two.
      {"caltharn", {{"notes", Repeated("\xC3\xA9", 250)}}, ""},
      {"caltharn", {{"notes", Repeated("\xF0\x9F\x98\x80", 125)}}, ""},
      {"caltharn", {{"notes", Repeated("\xF0\x9F\x98\x80", 125) + "n"}},
       "row 7, column notes: is longer than the 250 characters the notes hold"},
      // With semicolons the decimal point is a comma; a dot is most likely a
      // thousands separator, so it is refused rather than read as a point.
      {"delvaine", {{"sd_1", "10,5"}, {"r_1_2", "0,6"}}, "", false, true},
      {"delvaine", {{"sd_1", "1.500"}},
       "row 7, column sd_1: \"1.500\" has a dot; in a table delimited by semicolons the decimal point is a comma", false,
       true},
      {"delvaine", {{"covariates", "1.0"}},
       "row 7, column covariates: \"1.0\" has a dot; in a table delimited by semicolons the decimal point is a comma",
       false, true},
  };
  for (const tCase& c : cases) {
    std::vector<std::string> header, fields;
    for (const auto& [column, value] : sound.at(c.program)) {
      header.push_back(column);
      fields.push_back(value);
      for (const auto& [changed, newValue] : c.changes)
        if (changed == column) fields.back() = newValue;
    }
    if (c.lastFieldDropped) fields.pop_back();
    const tCaseInputs inputs = CaseInputs(c.program, header, 7, fields, {}, c.decimalComma);
    EXPECT_EQ(inputs.error, c.error) << c.program << " " << (c.changes.empty() ? "" : c.changes[0].second);
    EXPECT_EQ(inputs.inputs.empty(), !c.error.empty());
  }
  // Three covariates need a fourth variable, whose columns the header lacks.
  std::vector<std::string> header, fields;
  for (const auto& [column, value] : sound.at("delvaine")) {
    header.push_back(column);
    fields.push_back(value);
  }
  for (const auto& [column, value] : twoCovariates)
    fields[std::find(header.begin(), header.end(), column) - header.begin()] = value;
  fields[1] = "3";
  EXPECT_EQ(CaseInputs("delvaine", header, 7, fields, {}, false).error,
            "row 7, column mean_4: is not in the header (needed for 3 covariates)");
}

// A notes cell of several lines (a line break inside the quoted cell, as a
// spreadsheet writes it) is one notes line each; a notes line cannot smuggle
// in an inputs line of another kind.
TEST(BatchColumns, NotesLinesStayNotes) {
  const tCaseInputs inputs = CaseInputs("caltharn", {"id", "n", "covariates", "data", "notes"}, 2,
                                        {"a", "12", "1", "x.txt", "first\r\nfield 1 99\rthird"}, {}, false);
  EXPECT_EQ(inputs.error, "");
  EXPECT_EQ(inputs.inputs, "field 1 12\nfield 2 1\nfile x.txt\nnotes first\nnotes field 1 99\nnotes third\n");
}

// The header's faults stop the batch before any case.
TEST(BatchColumns, AHeaderFaultNamesTheColumn) {
  const std::vector<std::string> two = {"id", "mean_x", "sd_x", "mean_y", "sd_y", "r_xy", "n", "case_x", "case_y"};
  std::vector<std::string> missing = two, unknown = two, twice = two, withPrior = two;
  missing.erase(missing.begin() + 2);
  unknown.push_back("sdx");
  twice.push_back(" SD_X ");
  withPrior.push_back("prior");
  EXPECT_EQ(CheckHeader("orvandel", two, {}), "");
  EXPECT_EQ(CheckHeader("orvandel", missing, {}), "the header has no column sd_x");
  EXPECT_EQ(CheckHeader("orvandel", unknown, {}), "the header's column \"sdx\" is not one of orvandel's columns");
  EXPECT_EQ(CheckHeader("orvandel", twice, {}), "the header names the column sd_x twice");
  EXPECT_EQ(CheckHeader("delvaine", two, {}), "the header's column \"mean_x\" is not one of delvaine's columns");
  EXPECT_EQ(CheckHeader("orvandel", withPrior, {{"prior", "standard"}}),
            "the option prior is given both on the command line (--prior standard) and as a column; give it one way");
}

// The figures of every saved report, as its lines print them.
TEST(BatchSummary, TheSavedReportsFigures) {
  const std::map<std::string, std::string> expected = {
#include "saved_report_figures.inc"
  };
  for (const std::string& program : BatchPrograms())
    for (const std::string& id : Ids(program)) {
      const std::vector<std::string> figures = SummaryFigures(program, SavedReport(program, id));
      ASSERT_EQ(figures.size(), SummaryColumns(program).size());
      std::string joined;
      for (const std::string& f : figures) joined += (joined.empty() ? "" : " ") + (f.empty() ? "-" : f);
      const auto want = expected.find(program + "/" + id);
      ASSERT_NE(want, expected.end()) << program << "/" << id << ": " << joined;
      EXPECT_EQ(joined, want->second) << program << "/" << id;
    }
}

// A report without the lines gives empty figures, not another line's.
TEST(BatchSummary, AReportWithoutTheLinesGivesNoFigures) {
  for (const std::string& program : BatchPrograms())
    for (const std::string& figure : SummaryFigures(program, " OUTPUTS:\n Two-tailed probability =\n")) EXPECT_EQ(figure, "");
}

// Each program's three saved cases in one batch: three reports, equal to the
// saved ones, and a summary line per case whose figures are the reports'.
TEST_F(BatchRun, EveryRowGivesItsReportAndItsSummaryLine) {
  for (const std::string& program : BatchPrograms()) {
    tFakeRunner fake;
    fake.AddSavedReports(program);
    fs::remove_all(root_ / "out");
    ASSERT_EQ(Run(program, CasesOf(program), fake.Runner()), 0) << err_;
    EXPECT_EQ(fake.calls.size(), 3u);
    for (const fs::path& base : fake.bases) EXPECT_EQ(base, CasesOf(program).parent_path());
    const tCsvTable summary = Summary();
    std::vector<std::string> header = {"id"};
    for (const std::string& c : SummaryColumns(program)) header.push_back(c);
    header.push_back("message");
    EXPECT_EQ(summary.header, header);
    ASSERT_EQ(summary.rows.size(), 3u);
    const std::vector<std::string> ids = Ids(program);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string report = ReadFileBytes(root_ / "out" / (ids[i] + ".txt"));
      EXPECT_EQ(report, SavedReport(program, ids[i]));
      std::vector<std::string> line = {ids[i]};
      for (const std::string& f : SummaryFigures(program, report)) line.push_back(f);
      line.push_back("");
      EXPECT_EQ(summary.rows[i].fields, line);
    }
    EXPECT_NE(err_.find("3 cases: 3 reported, 0 failed"), std::string::npos) << err_;
  }
}

// A bad row does not stop the batch: its message names the row (as a
// spreadsheet numbers it: the header is row 1, blank lines and lines inside a
// quoted cell counted as a spreadsheet counts them) and the column, the
// summary holds it, and every other row gives its report. A report of the bad
// row's id left from an earlier run is removed, so that the folder holds no
// report the summary says the row did not give.
TEST_F(BatchRun, ABadRowIsNamedAndTheOthersStillRun) {
  struct tCase {
    std::string name, rows, message;
    bool crLineEnds = false;  // every line end of the table a lone CR
  } cases[] = {
      {"text in a number column", "b,100,ten,50,10,0.6,20,70,52\n", "row 3, column sd_x: \"ten\" is not a number"},
      {"fewer fields", "b,100,15,50,10,0.6,20,70\n", "row 3, column case_y: no field (the row has 8 fields, the header 9 columns)"},
      {"more fields", "b,100,15,50,10,0.6,20,70,52,9\n",
       "row 3: a field after the last column case_y (the row has 10 fields, the header 9 columns)"},
      {"the request fails", "b,100,15,50,10,0.6,20,-1,52\n",
       "row 3: INPUT ERROR ( Case's test score on Task X -1 ) Not a score. Second box."},
      {"an empty number cell", "b,100,15,50,10,0.6,,70,52\n", "row 3, column n: is empty"},
      {"after a blank line", "\nb,100,15,50,10,0.6,20,70,x\n", "row 4, column case_y: \"x\" is not a number"},
      {"after blank CR LF lines", "\r\n\r\nb,100,15,50,10,0.6,20,70,x\r\n", "row 5, column case_y: \"x\" is not a number"},
      {"CR line ends", "\nb,100,15,50,10,0.6,20,70,x\n", "row 4, column case_y: \"x\" is not a number", true},
      {"CR line ends, the request fails", "b,100,15,50,10,0.6,20,-1,52\n",
       "row 3: INPUT ERROR ( Case's test score on Task X -1 ) Not a score. Second box.", true},
  };
  for (const tCase& c : cases) {
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
    WriteFileBytes(root_ / "out" / "b.txt", "the report of an earlier run\n");
    tFakeRunner fake;
    fake.anyReport = SavedReport("orvandel", "bayesian-two-tailed-calibrated");
    std::string text = kOrvandelHeader + "a," + kGoodRow + c.rows + "c," + kGoodRow;
    if (c.crLineEnds) std::replace(text.begin(), text.end(), '\n', '\r');
    EXPECT_EQ(Run("orvandel", CsvFile(text), fake.Runner()), 1) << c.name;
    EXPECT_NE(err_.find(c.message + "\n"), std::string::npos) << c.name << ": " << err_;
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"a.txt", "c.txt", "summary.csv"})) << c.name;
    const tCsvTable summary = Summary();
    ASSERT_EQ(summary.rows.size(), 3u) << c.name;
    EXPECT_EQ(summary.rows[1].fields.front(), "b");
    EXPECT_EQ(summary.rows[1].fields.back(), c.message) << c.name;
    for (std::size_t i = 1; i + 1 < summary.rows[1].fields.size(); ++i) EXPECT_EQ(summary.rows[1].fields[i], "");
    EXPECT_EQ(summary.rows[2].fields.back(), "");
  }
}

// A quoted cell that spans lines is one row, as in a spreadsheet.
TEST_F(BatchRun, AQuotedLineBreakStaysInItsRow) {
  tFakeRunner fake;
  fake.anyReport = SavedReport("orvandel", "bayesian-two-tailed-calibrated");
  const std::string header = "id,mean_x,sd_x,mean_y,sd_y,r_xy,n,case_x,case_y,notes\n";
  EXPECT_EQ(Run("orvandel", CsvFile(header + "a,100,15,50,10,0.6,20,70,52,\"one\ntwo\"\nb,100,15,50,10,0.6,20,70,x,\n"),
                fake.Runner()),
            1);
  EXPECT_NE(err_.find("row 3, column case_y:"), std::string::npos) << err_;
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_NE(fake.calls[0].find("notes one\nnotes two\n"), std::string::npos) << fake.calls[0];
}

// What stops the whole batch before any case: nothing is run or written.
TEST_F(BatchRun, AFileThatCannotBeUsedStopsTheBatch) {
  fs::create_directories(root_ / "folder.csv");
  struct tCase {
    std::string name, text, message;
    tOptionFlags flags = {};
  } cases[] = {
      {"an empty file", "", "the file is empty: it has no header row"},
      {"a header only", kOrvandelHeader, "no cases below the header"},
      {"a missing column", "id,mean_x,mean_y,sd_y,r_xy,n,case_x,case_y\na,100,50,10,0.6,20,70,52\n",
       "the header has no column sd_x; no case was run"},
      {"an unknown column", "id,mean_x,sdx,mean_y,sd_y,r_xy,n,case_x,case_y\na," + kGoodRow,
       "the header's column \"sdx\" is not one of orvandel's columns"},
      {"a stray quote", kOrvandelHeader + "a," + kGoodRow + "b,1\"00,15,50,10,0.6,20,70,52\n", "row 3: not valid CSV"},
      {"an unclosed quote", kOrvandelHeader + "a," + kGoodRow + "\"b,100,15,50,10,0.6,20,70,52\n", "row 3: not valid CSV"},
      {"an option twice", "id,prior,mean_x,sd_x,mean_y,sd_y,r_xy,n,case_x,case_y\na,standard," + kGoodRow,
       "the option prior is given both", {{"prior", "calibrated"}}},
  };
  for (const tCase& c : cases) {
    tFakeRunner fake;
    fake.anyReport = "report\n";
    tBatchOptions options;
    options.flags = c.flags;
    EXPECT_EQ(Run("orvandel", CsvFile(c.text), fake.Runner(), options), BatchNotRun) << c.name;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.name << ": " << err_;
    EXPECT_TRUE(fake.calls.empty()) << c.name;
    EXPECT_EQ(OutFiles(), std::vector<std::string>{}) << c.name;
  }
  tFakeRunner fake;
  EXPECT_EQ(Run("orvandel", root_ / "missing.csv", fake.Runner()), BatchNotRun);
  EXPECT_NE(err_.find("Cannot open file"), std::string::npos) << err_;
  EXPECT_EQ(Run("orvandel", root_ / "folder.csv", fake.Runner()), BatchNotRun);
  EXPECT_NE(err_.find("it is a folder"), std::string::npos) << err_;
}

// A spreadsheet's semicolon export (byte-order mark, CR LF, decimal commas)
// gives the same requests as the comma file; the summary comes back in the
// same dialect.
TEST_F(BatchRun, TheSemicolonDialectGivesTheSameInputs) {
  const tCsvTable comma = ParseCsv(ReadFileBytes(CasesOf("delvaine")), 0);
  std::string semicolon = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < comma.header.size(); ++i) semicolon += (i ? ";" : "") + comma.header[i];
  semicolon += "\r\n";
  for (const tCsvRow& row : comma.rows) {
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      std::string f = row.fields[i];
      if (comma.header[i] == "notes" && !f.empty()) f = "\"" + f + "; seen\"";
      else if (comma.header[i] != "id") std::replace(f.begin(), f.end(), '.', ',');
      semicolon += (i ? ";" : "") + f;
    }
    semicolon += "\r\n";
  }
  std::string commaText = ReadFileBytes(CasesOf("delvaine"));
  const std::string notes = "Case A.B.";
  commaText.replace(commaText.find(notes), notes.size(), "\"Case A.B.; seen\"");

  tFakeRunner first, second;
  first.anyReport = second.anyReport = SavedReport("delvaine", "one-covariate-two-sided");
  ASSERT_EQ(Run("delvaine", CsvFile(commaText), first.Runner()), 0) << err_;
  const std::string commaSummary = ReadFileBytes(root_ / "out" / "summary.csv");
  fs::remove_all(root_ / "out");
  ASSERT_EQ(Run("delvaine", CsvFile(semicolon), second.Runner()), 0) << err_;
  EXPECT_EQ(first.calls, second.calls);
  ASSERT_EQ(first.calls.size(), 3u);
  EXPECT_NE(first.calls[0].find("grid 3 5 0.25\n"), std::string::npos);  // 0,25 in the semicolon file
  EXPECT_NE(first.calls[1].find("notes Case A.B.; seen\n"), std::string::npos);

  const std::string summary = ReadFileBytes(root_ / "out" / "summary.csv");
  EXPECT_EQ(summary.rfind("\xEF\xBB\xBFid;p_one_tailed;p_two_tailed;zccc;", 0), 0u) << summary;
  EXPECT_NE(summary.find("\r\none-covariate-two-sided;0,02375;0,04749;-2,254;-3,048;-1,318;2,3747;0,1152;9,3713;\r\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(commaSummary.find("\r\none-covariate-two-sided,0.02375,0.04749,-2.254,-3.048,-1.318,2.3747,0.1152,9.3713,\r\n"),
            std::string::npos)
      << commaSummary;
}

// Ids that would name a file outside the out folder, or no file, or another
// row's file, are refused as bad rows; nothing is written outside the folder.
TEST_F(BatchRun, AnIdThatIsNoSafeFileNameIsRefused) {
  tFakeRunner fake;
  fake.anyReport = "report\n";
  const std::string text = kOrvandelHeader + "ok," + kGoodRow + "../escape," + kGoodRow + "a/b," + kGoodRow +
                           "a\\b," + kGoodRow + ".," + kGoodRow + "..," + kGoodRow + "," + kGoodRow +
                           "\"tab\tid\"," + kGoodRow + "ok," + kGoodRow + std::string(252, 'i') + "," + kGoodRow;
  EXPECT_EQ(Run("orvandel", CsvFile(text), fake.Runner()), 9);
  for (const char* message :
       {"row 3, column id: \"../escape\" holds a / or \\", "row 4, column id: \"a/b\" holds a / or \\",
        "row 5, column id: \"a\\b\" holds a / or \\", "row 6, column id: \".\" cannot name a file",
        "row 7, column id: \"..\" cannot name a file", "row 8, column id: is empty",
        "row 9, column id: holds a control character", "row 10, column id: \"ok\" is also the id of row 2",
        "row 11, column id: is longer than a file name may be"})
    EXPECT_NE(err_.find(message), std::string::npos) << message << "\n" << err_;
  EXPECT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"ok.txt", "summary.csv"}));
  std::vector<std::string> outside;
  for (const auto& entry : fs::directory_iterator(root_)) outside.push_back(entry.path().filename().string());
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside, (std::vector<std::string>{"cases.csv", "out"}));
}

// A link planted at a report's name is not followed.
TEST_F(BatchRun, ALinkAtAReportsNameIsLeftAlone) {
  fs::create_directories(root_ / "out");
  WriteFileBytes(root_ / "elsewhere.txt", "keep\n");
  fs::create_symlink(root_ / "elsewhere.txt", root_ / "out" / "a.txt");
  tFakeRunner fake;
  fake.anyReport = "report\n";
  EXPECT_EQ(Run("orvandel", CsvFile(kOrvandelHeader + "a," + kGoodRow + "b," + kGoodRow), fake.Runner()), 1);
  EXPECT_NE(err_.find("row 2: Cannot write file"), std::string::npos) << err_;
  EXPECT_EQ(ReadFileBytes(root_ / "elsewhere.txt"), "keep\n");
  EXPECT_EQ(ReadFileBytes(root_ / "out" / "b.txt"), "report\n");

  // Nor is a link or a folder at the name of a row that fails: only a
  // regular file, an earlier report, is removed.
  fs::create_symlink(root_ / "elsewhere.txt", root_ / "out" / "c.txt");
  fs::create_directories(root_ / "out" / "d.txt");
  const std::string failing = ",100,15,50,10,0.6,20,-1,52\n";
  EXPECT_EQ(Run("orvandel", CsvFile(kOrvandelHeader + "b," + kGoodRow + "c" + failing + "d" + failing), fake.Runner()),
            2);
  EXPECT_TRUE(fs::is_symlink(root_ / "out" / "c.txt"));
  EXPECT_TRUE(fs::is_directory(root_ / "out" / "d.txt"));
  EXPECT_EQ(ReadFileBytes(root_ / "elsewhere.txt"), "keep\n");
}

// A row whose id is also an earlier row's fails (as a duplicate, or by a bad
// cell found first), and the report that earlier row just wrote stays; a
// failing row with its own id has its report of an earlier run removed.
TEST_F(BatchRun, AFailedRowLeavesNoReportOfAnEarlierRun) {
  fs::create_directories(root_ / "out");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFileBytes(root_ / "out" / name, "earlier\n");
  tFakeRunner fake;
  fake.anyReport = "report\n";
  const std::string text = kOrvandelHeader + "a," + kGoodRow + "a,100,15,50,10,0.6,20,-1,52\n" +
                           "a,100,15,50,10,0.6,20,70,x\n" + "b,100,15,50,10,0.6,20,-1,52\n" +
                           "c,100,15,50,10,0.6,20,70,x\n";
  EXPECT_EQ(Run("orvandel", CsvFile(text), fake.Runner()), 4);
  EXPECT_NE(err_.find("row 3, column id: \"a\" is also the id of row 2"), std::string::npos) << err_;
  EXPECT_NE(err_.find("row 4, column case_y: \"x\" is not a number"), std::string::npos) << err_;
  EXPECT_EQ(ReadFileBytes(root_ / "out" / "a.txt"), "report\n");
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"a.txt", "summary.csv"}));
}

// The exit status counts the failed rows up to 125; the out folder is made
// with its parents; on a terminal each case is announced.
TEST_F(BatchRun, TheExitStatusCountsTheFailedRows) {
  std::string text = kOrvandelHeader;
  for (int i = 0; i < 130; ++i) {
    text += 'r';
    text += std::to_string(i);
    text += ",100,15,50,10,0.6,20,-1,52\n";
  }
  tFakeRunner fake;
  EXPECT_EQ(Run("orvandel", CsvFile(text), fake.Runner()), BatchMostFailedRows);
  EXPECT_EQ(Summary().rows.size(), 130u);

  tBatchOptions options;
  options.progress = true;
  std::ostringstream err;
  fake.anyReport = "report\n";
  EXPECT_EQ(RunBatch("orvandel", CsvFile(kOrvandelHeader + "a," + kGoodRow + "b," + kGoodRow), root_ / "x" / "y",
                     options, fake.Runner(), err),
            0);
  EXPECT_NE(err.str().find("case 1 of 2\ncase 2 of 2\n"), std::string::npos) << err.str();
  EXPECT_EQ(ReadFileBytes(root_ / "x" / "y" / "b.txt"), "report\n");
}

TEST(BatchCommandLine, ParsesTheBatchOrSaysHowToUseIt) {
  struct tCase {
    std::string program;
    std::vector<const char*> args;
    std::string usage;  // empty: parsed
  } cases[] = {
      {"orvandel", {"orvandel", "--batch", "c.csv", "--out", "o", "--criteria", "combined", "--tails", "one"}, ""},
      {"quistrel", {"quistrel", "--out", "o", "--batch", "c.csv", "--prior", "standard", "--limits", "lower", "--delimiter", ";"}, ""},
      {"orvandel", {"orvandel", "--batch", "c.csv"}, "--out FOLDER is missing"},
      {"orvandel", {"orvandel", "--out", "o"}, "--batch CASES.csv is missing"},
      {"orvandel", {"orvandel", "--batch", "c.csv", "--out"}, "--out needs a value"},
      {"orvandel", {"orvandel", "--batch", "c.csv", "--out", "o", "--limits", "lower"}, "unknown option --limits"},
      {"delvaine", {"delvaine", "--batch", "c.csv", "--out", "o", "--limits", "one-sided"}, "--limits does not take \"one-sided\""},
      {"delvaine", {"delvaine", "--batch", "c.csv", "--out", "o", "--batch", "d.csv"}, "--batch is given twice"},
      {"delvaine", {"delvaine", "--batch", "c.csv", "--out", "o", "--delimiter", "\t"}, "--delimiter takes , or ;"},
      {"delvaine", {"delvaine", "--batch", "c.csv", "--out", "o", "extra"}, "unexpected argument extra"},
      {"orvandel", {"orvandel", "--batch", "c.csv", "--out", "o", "--prior", "Standard", "--tails", "ONE"}, ""},
      {"fennaway", {"fennaway", "--batch", "c.csv", "--out", "o", "--difference", "Unstandardised"},
       "--difference does not take \"Unstandardised\""},
  };
  for (const tCase& c : cases) {
    std::string usage;
    const auto command = ParseBatchCommandLine(c.program, static_cast<int>(c.args.size()), c.args.data(), usage);
    EXPECT_EQ(command.has_value(), c.usage.empty()) << c.args.back();
    if (!c.usage.empty()) {
      EXPECT_EQ(usage.rfind(c.usage + "\nusage: " + c.program + " --batch CASES.csv --out FOLDER", 0), 0u) << usage;
    }
  }
  std::string usage;
  const char* args[] = {"quistrel", "--out", "o", "--batch", "c.csv", "--prior", "standard", "--delimiter", ";"};
  const auto command = ParseBatchCommandLine("quistrel", 9, args, usage);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->csv, "c.csv");
  EXPECT_EQ(command->out, "o");
  EXPECT_EQ(command->options.delimiter, ';');
  EXPECT_EQ(command->options.flags, (tOptionFlags{{"prior", "standard"}}));
  EXPECT_TRUE(IsBatchCommandLine(9, args));
  EXPECT_FALSE(IsBatchCommandLine(3, args));

  // A value is read without regard to case and kept as the columns' values
  // are compared, lowercased.
  const char* mixed[] = {"fennaway", "--batch", "c.csv", "--out", "o", "--limits", "Lower", "--prior", "STANDARD"};
  const auto lowered = ParseBatchCommandLine("fennaway", 9, mixed, usage);
  ASSERT_TRUE(lowered) << usage;
  EXPECT_EQ(lowered->options.flags, (tOptionFlags{{"limits", "lower"}, {"prior", "standard"}}));
}
