// Quistrel end to end on its worksheet: start-up, the checks, the raw data
// loader's refusals and notices, the refusal of data whose correlation matrix
// is not positive definite, and complete requests whose reports list the
// controls' data and come from the analysis routines.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engines/Engine_Errors.h"
#include "platform/Formatting.h"
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelRawDataTexts.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "shell/RadioGroup.h"
#include "tests/support/DifferenceReportLines.h"
#include "tests/support/DifferenceTestSupport.h"

namespace {

// Rows of Y1, Y2 and covariates for `controls` controls and the case, three
// decimals, one blank between values.
std::vector<std::vector<double>> MakeData(int controls, int covariates) {
  std::vector<std::vector<double>> rows;
  // Indices 1 to `controls` make the controls and the last one, controls + 1, makes the case, so
  // 20 controls give 21 rows. The sines and cosines of the index give varied scores that are the
  // same in each run, with no random seed to keep.
  for (int i = 1; i <= controls + 1; ++i) {
    std::vector<double> row;
    // Rounded to three decimals here because Text writes three: the numbers kept in the rows are
    // then the ones the file shows. c1 also feeds both Y scores, which ties them to the first
    // covariate.
    const double c1 = std::round(1000 * (30 + 5 * std::sin(1.7 * i))) / 1000;
    row.push_back(std::round(1000 * (100 + 12 * std::cos(0.9 * i) + 0.8 * c1)) / 1000);
    row.push_back(std::round(1000 * (50 + 6 * std::sin(0.5 * i + 1) + 0.3 * c1)) / 1000);
    row.push_back(c1);
    // Further covariates start at the second, since c1 is already in the row. With two covariates
    // a row has four columns: Y1, Y2 and both covariates.
    for (int c = 2; c <= covariates; ++c) row.push_back(std::round(1000 * (10 + 3 * std::cos(2.3 * i * c))) / 1000);
    rows.push_back(row);
  }
  // Control Y1 scores lie between 108 and 140 (100 plus or minus 12, plus 0.8 times 25 to 35), so
  // 70 puts the case below each of them. Tests also use this value to recognise the case's row.
  rows.back()[0] = 70;  // the case: low on Y1
  return rows;
}

std::string Text(const std::vector<std::vector<double>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      char buf[32];
      // The blank goes before each value but the first, so a row has no trailing blank ahead of
      // its CR LF.
      std::snprintf(buf, sizeof buf, "%s%.3f", c ? " " : "", row[c]);
      text += buf;
    }
    text += "\r\n";
  }
  return text;
}

// A value as the file holds it: three decimals, read in extended precision.
long double AsRead(double v) {
  char buf[32];
  // Goes through the text instead of widening v: where long double is wider than double, 31.234
  // held as a double differs from 31.234 parsed as a long double, and the exact comparison of the
  // case's scores would fail.
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return std::strtold(buf, nullptr);
}

class QuistrelTest : public DifferenceWorksheetTest {
protected:
  void SetUp() override {
    preexistingSavedFile = "20 2       ";  // an earlier run's inputs: never restored
    Start(QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram());
  }
  // The cast is to a reference, so a form holding another program ends the test with std::bad_cast
  // instead of giving a null pointer.
  tQuistrelProgram& Program() { return dynamic_cast<tQuistrelProgram&>(Form().Program()); }

  std::string WriteData(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    platform::WriteTextFile(path, text);
    return path;
  }
  // Takes text, not numbers, so that a test can type entries such as "2.5". Field 1 is the number
  // of controls and field 2 the number of covariates.
  void Inputs(const std::string& n, const std::string& k) {
    SetField(1, n);
    SetField(2, k);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : messages.shown) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(QuistrelTest, StartsEmptyEvenWithSavedInputs) {
  EXPECT_EQ(QuistrelTitle, Form().windowTitle().toStdString());
  EXPECT_EQ("Compute", Form().cmdCompute->text().toStdString());
  EXPECT_TRUE(Form().txtInput1->text().isEmpty());
  EXPECT_TRUE(Form().txtInput2->text().isEmpty());
  EXPECT_FALSE(Form().grdData->isVisibleTo(&Form()));
  EXPECT_FALSE(Form().txtInput3->isVisibleTo(&Form()));
  EXPECT_EQ(0, Program().Prior_Radio->ItemIndex());
  EXPECT_EQ(0, Program().RadioGroup1->ItemIndex());
  EXPECT_EQ("Calibrated (Recommended)", Program().Prior_Radio->Item(0)->text().toStdString());
  EXPECT_EQ(0.0, StoredMatrix[1][1]);
  EXPECT_GT(Form().DescripFld->toPlainText().size(), 2500);
}

struct RefusalCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold
  // letters and digits only, as GoogleTest requires.
  const char* name;
  const char* n;
  const char* k;
  // Item index in Prior_Radio: 0 is the calibrated prior, 1 the standard theory one. The limits on
  // both inputs depend on it.
  int prior;
  platform::tMessageKind kind;
  // Compared as a prefix of the box's text, so a case may leave out the end of a long message.
  std::string boxStart;
  int focusField;
};

class QuistrelRefusal : public QuistrelTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(QuistrelRefusal, ShowsItsBoxAndStopsBeforeSaving) {
  const RefusalCase& c = GetParam();
  Program().Prior_Radio->SetItemIndex(c.prior);
  // Taken before the click and compared after it. No case types the 20 and 2 that the fixture's
  // saved file holds, so a save made before the refusal would change the content.
  const std::string before = platform::ReadTextFile(SavedPath());
  Inputs(c.n, c.k);
  Click();
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ(c.kind, messages.shown[0].kind);
  EXPECT_EQ(c.boxStart, messages.shown[0].text.substr(0, c.boxStart.size())) << messages.shown[0].text;
  EXPECT_EQ(Form().Field(c.focusField), Form().focusWidget());
  // No file dialog was asked for: the inputs are checked before the user has to choose a data
  // file.
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_EQ(before, platform::ReadTextFile(SavedPath()));
  EXPECT_TRUE(Report().empty());
}

using K = platform::tMessageKind;
// The entries sit just past their limits. With 5 controls the calibrated prior allows 1 covariate
// and gets 2, while the standard one allows 3 and gets 4. 500 controls plus the case would need
// 501 rows where the data hold 500. The sample size and covariate checks echo the entry with three
// decimals, so 2.5 comes back as 2.500.
INSTANTIATE_TEST_SUITE_P(
    Checks, QuistrelRefusal,
    ::testing::Values(
        RefusalCase{"CalibratedNeedsFive", "4", "1", 0, K::Warning,
                    "INPUT ERROR\r(  Number of control participants (N) :  4.000  )\rThe value for sample size must be an integer greater than 4.",
                    1},
        RefusalCase{"StandardNeedsThree", "2.5", "1", 1, K::Warning,
                    "INPUT ERROR\r(  Number of control participants (N) :  2.500", 1},
        RefusalCase{"NoCovariates", "20", "0", 0, K::Warning, "INPUT ERROR\r(  Number of covariates :  0.000", 2},
        RefusalCase{"CalibratedLimit", "5", "2", 0, K::Error,
                    " For this problem, and with a control sample size of  5, the maximum number of covariates is  1 ", 2},
        RefusalCase{"StandardLimit", "5", "4", 1, K::Error,
                    " For this problem, and with a control sample size of  5, the maximum number of covariates is  3 ", 2},
        RefusalCase{"MoreControlsThanTheDataHold", "500", "2", 0, K::Error,
                    " The raw data file can hold at most 499 controls plus the case: reduce the number of "
                    "control participants ",
                    1}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Requests that end at the data file: the boxes in order, the inputs saved,
// no report.
struct LoadCase {
  const char* name;
  std::string text;  // empty: the dialog is cancelled
  // Each box in the order shown, with its kind and its whole text; unlike RefusalCase, nothing is
  // matched by prefix.
  std::vector<std::pair<platform::tMessageKind, std::string>> boxes;
};

class QuistrelLoad : public QuistrelTest, public ::testing::WithParamInterface<LoadCase> {};

std::string ShortCaseRow() {
  auto rows = MakeData(20, 2);
  // Drops the case's last covariate, leaving 83 values where 21 rows of 4 need 84.
  rows.back().pop_back();
  return Text(rows);
}

std::string Column3RepeatsY1() {
  auto rows = MakeData(20, 2);
  // The first covariate equals Y1 in each row, so their correlation is 1 and the correlation
  // matrix has two identical rows. It is singular, hence not positive definite.
  for (auto& r : rows) r[2] = r[0];
  return Text(rows);
}

std::string ConstantCovariate() {
  auto rows = MakeData(20, 2);
  // Column 4 is the second covariate. Its standard deviation is 0, which would be the divisor of
  // its correlations; the expected message names that column.
  for (auto& r : rows) r[3] = 4;
  return Text(rows);
}

std::string WithMissingCode() {
  auto rows = MakeData(20, 2);
  // The fifth control's Y2 is given the very number that marks a missing value, so a complete file
  // is still refused as having missing data.
  rows[4][1] = -99999.999;
  return Text(rows);
}

// The file with the case's Y1 score written as text.
std::string CaseY1Of(const std::string& text) {
  std::string file = Text(MakeData(20, 2));
  // The file ends in CR LF, so a search from size - 2 starts on the final CR and passes over the
  // last LF. It finds the LF that ends the 20th control's row, and the next character begins the
  // case's row.
  const std::size_t lastLine = file.rfind('\n', file.size() - 2) + 1;
  const std::size_t firstBlank = file.find(' ', lastLine);
  // Spliced in as text because a score such as 1e400 does not fit in a double and could not go
  // through MakeData's rows.
  return file.substr(0, lastLine) + text + file.substr(firstBlank);
}

std::string CaseCovariateOf(double value) {
  auto rows = MakeData(20, 2);
  // The controls' values of this covariate lie between 25 and 35, so 999999 is a readable number
  // but extremely far from them.
  rows.back()[2] = value;
  return Text(rows);
}

const std::string kLoaded = "Data file consisting of 20 controls plus a case (rows) and  4 variables (columns) was loaded successfully ";

// Three patterns of boxes. Missing data give the error and then the cancelled notice; a number
// that cannot be accepted gives its error alone; data that load but cannot be analysed give the
// loaded notice first and then the error.
INSTANTIATE_TEST_SUITE_P(
    DataFile, QuistrelLoad,
    ::testing::Values(
        LoadCase{"Cancelled", "", {{K::Information, QuistrelLoadCancelledMessage}}},
        LoadCase{"CaseRowShort", ShortCaseRow(),
                 {{K::Error, QuistrelMissingDataMessage}, {K::Information, QuistrelLoadCancelledMessage}}},
        LoadCase{"TooFewRows", "1 2 3 4\r\n5 6 7 8\r\n",
                 {{K::Error, QuistrelMissingDataMessage}, {K::Information, QuistrelLoadCancelledMessage}}},
        LoadCase{"ValueEqualToTheMissingCode", WithMissingCode(),
                 {{K::Error, QuistrelMissingDataMessage}, {K::Information, QuistrelLoadCancelledMessage}}},
        LoadCase{"DecimalComma", "1,5 2 3 4\r\n", {{K::Error, "Invalid numeric input"}}},
        LoadCase{"CaseScoreBeyondTheReadableRange", CaseY1Of("1e400"), {{K::Error, "Invalid numeric input"}}},
        LoadCase{"CaseScoreOf10To15", CaseY1Of("-1e15"), {{K::Error, "Invalid numeric input"}}},
        LoadCase{"CaseCovariateFarBeyondTheControls", CaseCovariateOf(999999),
                 {{K::Information, kLoaded}, {K::Error, engines_detail::CaseTooFarMessage}}},
        LoadCase{"CovariateRepeatsY1", Column3RepeatsY1(),
                 {{K::Information, kLoaded}, {K::Error, NotPositiveDefiniteMessage}}},
        LoadCase{"CovariateWithoutVariance", ConstantCovariate(),
                 {{K::Information, kLoaded}, {K::Error, NoVarianceMessage(4)}}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_P(QuistrelLoad, EndsTheRequestWithItsBoxes) {
  const LoadCase& c = GetParam();
  // An empty text stands for the cancelled dialog, so this suite cannot describe an empty data
  // file.
  if (c.text.empty()) {
    dialogs.CancelNext();
  } else {
    dialogs.ChooseNext(WriteData("data.txt", c.text));
  }
  Inputs("20", "2");
  Click();
  ASSERT_EQ(1u, dialogs.requests.size());
  EXPECT_EQ("Text files only|*.txt", dialogs.requests[0].filter);
  EXPECT_TRUE(dialogs.requests[0].mustExist);
  // Has to be an ASSERT: the loop below indexes messages.shown by the expected count and would run
  // past its end if fewer boxes came.
  ASSERT_EQ(c.boxes.size(), messages.shown.size()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  for (std::size_t i = 0; i < c.boxes.size(); ++i) {
    EXPECT_EQ(c.boxes[i].first, messages.shown[i].kind) << i;
    EXPECT_EQ(c.boxes[i].second, messages.shown[i].text) << i;
  }
  EXPECT_EQ(std::string("20 2 ") + std::string(6, ' '), platform::ReadTextFile(SavedPath()));
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(Form().isVisible());
}

// Three complete requests: the defaults twice (identical reports under the
// separator), then standard theory with the upper one-sided limit. The file
// has an extra row after the case, which is ignored.
TEST_F(QuistrelTest, CompleteRequestsListTheDataAndAppendTheirReports) {
  auto rows = MakeData(20, 2);
  auto extra = rows.back();
  // A Y1 of a million in row 22 would visibly shift the mean, or replace the case's 70, if that
  // row were used.
  extra[0] = 1e6;
  rows.push_back(extra);
  const std::string path = WriteData("controls and case.txt", Text(rows));
  // Removed once the file is written, so that rows again holds just the 20 controls and the case
  // for the expected values.
  rows.pop_back();
  dialogs.ChooseNext(path);
  Inputs("20", "2");
  Click();
  ASSERT_EQ(1u, messages.shown.size()) << messages.shown.back().text;
  EXPECT_EQ(kLoaded, messages.shown[0].text);
  EXPECT_EQ(platform::tMessageKind::Information, messages.shown[0].kind);
  EXPECT_TRUE(frmTemplateResults->isVisible());

  // The statistics of the 20 controls and the case's row.
  const tDifference_inputs& in = Program().Inputs();
  // The program's arrays count columns from 1 and the rows here from 0, hence j - 1. The case,
  // rows[20], stays out of the sums, and the divisor 19 is that of a sample standard deviation.
  for (int j = 1; j <= 4; ++j) {
    long double sum = 0, squares = 0;
    for (int i = 0; i < 20; ++i) sum += AsRead(rows[i][j - 1]);
    const long double mean = sum / 20;
    for (int i = 0; i < 20; ++i) squares += (AsRead(rows[i][j - 1]) - mean) * (AsRead(rows[i][j - 1]) - mean);
    EXPECT_NEAR(mean, in.Means[j], 1e-12L) << j;
    EXPECT_NEAR(std::sqrt(squares / 19), in.SDs[j], 1e-12L) << j;
    // Exact, unlike the means and deviations above: a score is only read, never computed, so there
    // is no rounding to allow for.
    EXPECT_EQ(AsRead(rows[20][j - 1]), in.Scores[j]) << j;
  }
  EXPECT_EQ(70, in.Scores[1]);

  const Lines inputLines = {" Number of control participants (N) = 20", " Number of covariates = 2"};
  tData_matrix data;
  // Must come before the loop, which then overwrites the first 21 rows of 4 columns with the
  // file's values.
  FillMissingData(data);
  for (int i = 0; i < 21; ++i)
    for (int j = 0; j < 4; ++j) data(i + 1, j + 1) = AsRead(rows[i][j]);
  const Lines body = Body();
  // Inputs and outcome come from the program itself, while the data matrix is built here from the
  // rows, so the listing is checked against values the loader did not supply.
  EXPECT_EQ(QuistrelReportLines(inputLines, in, Program().Outcome(), data, path), body);
  EXPECT_EQ(" Credible limit required: Two-sided ", body[4]);
  EXPECT_EQ(" " + path, body[7]);
  EXPECT_EQ("Raw data for control cases:", body[9]);
  // The heading is at 9 and control 1 at 10, so control 20 is at 10 + 19 = 29.
  EXPECT_EQ(platform::Format("   [  20]:  %12.5f   %12.5f   %12.5f   %12.5f   ",
                             {rows[19][0], rows[19][1], rows[19][2], rows[19][3]}),
            body[29]);
  EXPECT_EQ("", body[30]);  // the case's row is not listed
  EXPECT_EQ(" ", body.back());
  const Lines first = Report();
  EXPECT_EQ(QuistrelTitle, first[1]);

  ReturnToWorksheet();
  dialogs.ChooseNext(path);
  // The fields are not typed again: the worksheet still holds 20 and 2 after the return.
  Click();
  const Lines both = Report();
  // Two equal reports and one separator line between them: a first report of 50 lines would give
  // 101, with the separator at index 50.
  ASSERT_EQ(2 * first.size() + 1, both.size());
  EXPECT_EQ(std::string(102, '_'), both[first.size()]);
  EXPECT_EQ(first, Lines(both.begin() + static_cast<long>(first.size()) + 1, both.end()));

  ReturnToWorksheet();
  Program().Prior_Radio->SetItemIndex(1);
  Program().RadioGroup1->SetItemIndex(2);
  dialogs.ChooseNext(path);
  Click();
  EXPECT_FALSE(Program().Inputs().Calibrated);
  EXPECT_EQ(tLimits_item::OneSidedUpper, Program().Inputs().Limits);
  const Lines third = Body();
  EXPECT_EQ(" Credible limit required: One-sided upper", third[4]);
  EXPECT_EQ(QuistrelReportLines(inputLines, Program().Inputs(), Program().Outcome(), data, path), third);
  ASSERT_EQ(3u, dialogs.requests.size());
  // Each dialog after the first offers the file loaded last.
  EXPECT_EQ(path, dialogs.requests[1].fileName);
  EXPECT_EQ(path, dialogs.requests[2].fileName);

  // A cancel after those loads is still a cancel: its box, the cursor back,
  // the report as it was, and the next dialog still offers that file.
  const Lines before = Report();
  ReturnToWorksheet();
  // Drops the boxes of the three loads, so that the count below covers the cancel alone.
  messages.shown.clear();
  dialogs.CancelNext();
  Click();
  ASSERT_EQ(4u, dialogs.requests.size());
  EXPECT_EQ(path, dialogs.requests[3].fileName);
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ(platform::tMessageKind::Information, messages.shown[0].kind);
  EXPECT_EQ(QuistrelLoadCancelledMessage, messages.shown[0].text);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_EQ(before, Report());
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(frmTemplateResults->isVisible());
}

// A data file with a UTF-8 byte-order mark at its start, as a spreadsheet
// export writes it, loads with the same values as without it.
TEST_F(QuistrelTest, DataFileWithAByteOrderMarkLoadsTheSameValues) {
  const std::string text = Text(MakeData(20, 2));
  std::vector<tDifference_inputs> inputs;
  for (const std::string& content : {text, "\xEF\xBB\xBF" + text}) {
    dialogs.ChooseNext(WriteData("data.txt", content));
    Inputs("20", "2");
    Click();
    ASSERT_EQ(1u, messages.shown.size()) << messages.shown.back().text;
    EXPECT_EQ(kLoaded, messages.shown[0].text);
    // Stores a copy, because the second request replaces the program's own inputs.
    inputs.push_back(Program().Inputs());
    // Cleared along with the return to the worksheet so that the second pass again expects exactly
    // one box.
    messages.shown.clear();
    ReturnToWorksheet();
  }
  for (int j = 1; j <= 4; ++j) {
    // Compared without a tolerance: both files hold the same digits, so the same arithmetic must
    // give identical results.
    EXPECT_EQ(inputs[0].Means[j], inputs[1].Means[j]) << j;
    EXPECT_EQ(inputs[0].SDs[j], inputs[1].SDs[j]) << j;
    EXPECT_EQ(inputs[0].Scores[j], inputs[1].Scores[j]) << j;
  }
  // Ties the comparison to a known value, since two loads that went wrong in the same way would
  // also agree.
  EXPECT_EQ(70, inputs[1].Scores[1]);
}

}  // namespace
