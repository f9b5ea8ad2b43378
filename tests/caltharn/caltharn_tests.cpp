// Caltharn from start-up to report, headless: the worksheet's settings, the
// checks and their messages, the raw data file's notices and refusals, and
// complete requests with their reports.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analyses/RawDataFile.h"
#include "engines/Bayes_Engines.h"
#include "engines/Engine_Errors.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnRawDataTexts.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "shell/Metrics_Papers.h"
#include "shell/RadioGroup.h"
#include "shell/RawDataLoader.h"
#include "request/ReportHead.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

// Drives the worksheet as a user would: a test launches the program, queues the file dialog's next
// answer, fills two fields and clicks Compute, then looks at the recorded messages, the saved
// inputs file, the windows and the report lines. Two parameterized suites cover requests that end
// early, one for refused field values and one for data files that give no analysis. Successful
// requests are compared with a report built here from the same ten controls through a direct
// engine run. A dialog answer has to be queued before Compute is called, since the request asks
// for its file within that call.
const std::string CR = "\r";

// Ten controls and the case (task, covariate 1, covariate 2); some lines
// carry a fourth value and a line follows the case, both to be ignored.
const char* const TenControls =
    "52 12 30 999\r\n47 10 35\r\n60 14 28\r\n55 13 40 7\r\n43 9 33\r\n"
    "58 15 31\r\n50 11 38\r\n49 12 29\r\n62 16 36\r\n45 10 34\r\n38 13 32\r\n1 1 1\r\n";
// Must hold the same numbers as the first three columns of TenControls, row for row: the program
// reads the text, while ExpectedReport takes its statistics and listed rows from here. Column 0 is
// the task, with mean 521 / 10 = 52.1; columns 1 and 2 are the covariates, with means 12.2 and
// 33.4.
const double Controls[10][3] = {{52, 12, 30}, {47, 10, 35}, {60, 14, 28}, {55, 13, 40}, {43, 9, 33},
                                {58, 15, 31}, {50, 11, 38}, {49, 12, 29}, {62, 16, 36}, {45, 10, 34}};
// The eleventh row of the text. It supplies scores and stays out of the means, SDs and
// correlations, which are the controls' alone.
const double Case[3] = {38, 13, 32};

// SetUp does not launch the program, so a test can put a saved inputs file in place before it
// calls Start.
class CaltharnTest : public ProgramWindowsTest {
protected:
  void SetUp() override { UseProgram(CaltharnTitle, CaltharnSavedInputsFile); }

  void Start() { Launch(MakeCaltharnProgram(), true); }

  TfrmTemplate& form() { return *frmTemplate; }
  // A cast to a reference throws std::bad_cast when the form hosts another program, so a wrong
  // launch fails here and not later through a null pointer.
  tCaltharnProgram& program() { return dynamic_cast<tCaltharnProgram&>(frmTemplate->Program()); }

  // Returns the full path because the report quotes it: the same string has to go to the dialog
  // and to ExpectedReport.
  std::string WriteData(const std::string& name, const std::string& content) {
    const std::string path = folder + "/" + name;
    platform::WriteTextFile(path, content);
    return path;
  }

  // Takes text, not numbers, so that empty and fractional entries can be typed. Events are
  // processed before the click so that work queued by the two edits is done, and after it so that
  // focus and window changes have settled when the test looks at them.
  void Compute(const char* n, const char* k) {
    form().txtInput1->setText(n);
    form().txtInput2->setText(k);
    QApplication::processEvents();
    form().cmdCompute->click();
    QApplication::processEvents();
  }

};

// The report of a request on TenControls, from statistics computed here and
// a direct run of the engine on them: proof that the window hands the file's
// data and the option to the analysis and appends its report whole. The
// report's own lines and figures are proven by the saved reports
// (tests/caltharn/reports/).
Lines ExpectedReport(const std::string& path, tLimits_item limitItem, const char* limitLine, const tDeficitAnalysis& got) {
  // The analysis arrays count from 1 (1 is the task, 2 and 3 are the covariates) while the arrays
  // computed here count from 0, hence the i - 1 shifts below.
  tDeficitAnalysis a;
  a.CovariateCount = 2;
  a.SampleSize = 10;
  a.LimitItem = limitItem;
  double mean[3] = {0, 0, 0};
  for (const auto& row : Controls)
    for (int j = 0; j < 3; ++j) mean[j] += row[j] / 10;
  // Sample covariances, with divisor n - 1 = 9; the means must be complete before this pass. The
  // task's squared deviations add up to 376.9, which gives a variance of about 41.88 and an SD of
  // about 6.47.
  double cov[3][3] = {};
  for (const auto& row : Controls)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cov[i][j] += (row[i] - mean[i]) * (row[j] - mean[j]) / 9;
  for (int i = 1; i <= 3; ++i) {
    a.Means[i] = mean[i - 1];
    a.SDs[i] = std::sqrt(cov[i - 1][i - 1]);
    a.Scores[i] = Case[i - 1];
  }
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      a.Correlations(i, j) = cov[i - 1][j - 1] / std::sqrt(cov[i - 1][i - 1] * cov[j - 1][j - 1]);
      // Sums formed in another order or precision can differ in their last digits, so computed
      // statistics are held to a tolerance and not to equality.
      EXPECT_NEAR(got.Correlations(i, j), a.Correlations(i, j), 1e-12L);
    }
    EXPECT_NEAR(got.Means[i], a.Means[i], 1e-12L);
    EXPECT_NEAR(got.SDs[i], a.SDs[i], 1e-12L);
    // Scores are read, not computed, and these whole numbers have exact floating-point forms, so
    // equality is the right check.
    EXPECT_EQ(got.Scores[i], a.Scores[i]);
  }
  // The engine is run on the program's own statistics: the report's numbers
  // must be exactly the engine's.
  a.Means = got.Means, a.SDs = got.SDs, a.Correlations = got.Correlations;
  // Has to follow the line that takes over the program's means and SDs. For the task it gives (38
  // - 52.1) / 6.47, about -2.18.
  for (int i = 1; i <= 3; ++i) a.Z[i] = (a.Scores[i] - a.Means[i]) / a.SDs[i];
  // The counts match the file and the two-sided flag follows the option under test. Because the
  // reports are compared as exact text, equal inputs must give equal results in separate runs of
  // the engine.
  BayesDeficitCovariates(2, 10, 1000000, true, limitItem == tLimits_item::TwoSided, 95, a.SDs, a.Means, a.Scores, a.Correlations,
                         a.CondMean, a.CondSD, a.Results);

  platform::StringReportLines r;
  r.Append("");
  r.Append(CaltharnTitle);
  r.Append("");
  for (const std::string& line : CitationBlock(tCitationBlock::CovariatesPaper)) r.Append(line);
  r.Append(" INPUTS:");
  r.Append(" Number of control participants (n) = 10");
  r.Append(" Number of covariates = 2");
  r.Append(limitLine);
  r.Append("");
  r.Append(" Raw data were loaded from the following file: ");
  r.Append(" " + path);
  r.Append("");
  r.Append(" Raw data for controls:");
  for (int row = 0; row < 10; ++row) {
    // Right-aligns the row number in four places by hand: three blanks before 1 to 9, two before
    // 10. That is enough for ten rows, and would go out of line from row 100 on.
    std::string line = "   [" + std::string(row + 1 < 10 ? "   " : "  ") + std::to_string(row + 1) + "]:  ";
    for (double v : Controls[row]) {
      // A cell takes 12 characters for the number and 3 blanks, 15 in all, so 32 bytes hold these
      // two-digit scores with the closing null.
      char cell[32];
      std::snprintf(cell, sizeof cell, "%12.5f   ", v);
      line += cell;
    }
    r.Append(line);
  }
  r.Append("");
  r.Append("");
  r.Append(" Summary statistics for the control sample for task and covariates together with scores for the case:");
  AppendDeficitAnalysis(r, a);
  return r.lines;
}

// The saved file holds 20 and 2 before the start, yet both fields must come up empty: this program
// writes its inputs but does not restore them. Without that file the empty fields would prove
// nothing.
TEST_F(CaltharnTest, EveryStartShowsEmptyFieldsAndNoGrid) {
  platform::WriteTextFile(SavedPath(), "20 2       ");
  Start();
  EXPECT_EQ(form().windowTitle().toStdString(), CaltharnTitle);
  // The closing blank is part of the title and appears again in the results window's caption and
  // in the report, so trimming the constant would change both.
  EXPECT_EQ(std::string(CaltharnTitle).back(), ' ');
  EXPECT_EQ(form().cmdCompute->text().toStdString(), "Compute");
  EXPECT_EQ(form().Label1->text().toStdString(), "Number of control participants (n) :");
  EXPECT_EQ(form().Label2->text().toStdString(), "Number of covariates :");
  EXPECT_TRUE(form().txtInput1->text().isEmpty());
  EXPECT_TRUE(form().txtInput2->text().isEmpty());
  EXPECT_FALSE(form().txtInput3->isVisible());
  EXPECT_FALSE(form().grdData->isVisible());
  EXPECT_EQ(StoredMatrix[1][1], 0.0);
  TRadioGroup& limits = *program().RadioGroup1;
  EXPECT_EQ(limits.geometry(), QRect(8, 16, 217, 105));
  EXPECT_EQ(limits.Item(1)->text().toStdString(), "One-sided lower");
  // Positions count from 0, and 0 is the two-sided limit, the one reported when the option is left
  // alone.
  EXPECT_EQ(limits.ItemIndex(), 0);
  EXPECT_NE(form().DescripFld->toPlainText().toStdString().find("(Compiled 10/02/2011)"), std::string::npos);
}

// Three requests in one session work on one growing report: two complete, one cancelled. A dialog
// answer is queued for each of them because the path chosen earlier is not reused.
TEST_F(CaltharnTest, TwoComputesGiveTheSameReportAndACancelAddsNothing) {
  Start();
  const std::string path = WriteData("controls.txt", TenControls);
  dialogs.ChooseNext(path);
  Compute("10", "2");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Information);
  // Eleven is ten controls plus the case, and three is the task plus two covariates. Both counts
  // are padded to two places, hence the double blank before the 3.
  EXPECT_EQ(messages.shown[0].text,
            "Data file consisting of n + 1 = 11 cases (rows) and  3 variables (columns) was loaded successfully ");
  EXPECT_TRUE(frmTemplateResults->isVisible());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(frmTemplateResults->windowTitle().toStdString(), std::string("Results viewer: ") + CaltharnTitle);
  EXPECT_EQ(platform::ReadTextFile(SavedPath()), "10 2       ");

  const Lines expected = ExpectedReport(path, tLimits_item::TwoSided, " Credible limit required: Two-sided", program().Analysis());
  const Lines first = Report();
  EXPECT_EQ(first, expected);
  ASSERT_GT(first.size(), 22u);
  // Three title lines, six citation lines and nine lines of inputs, file name and heading put the
  // first control at index 3 + 6 + 9 = 18 and the fifth at 22. These literals pin the layout apart
  // from the formatting code in ExpectedReport.
  EXPECT_EQ(first[18], "   [   1]:      52.00000       12.00000       30.00000   ");
  EXPECT_EQ(first[22], "   [   5]:      43.00000        9.00000       33.00000   ");

  frmTemplateResults->cmdReturn->click();
  dialogs.ChooseNext(path);
  Compute("10", "2");
  Lines both = first;
  // The separator comes with the second report; a report that stands alone has none.
  both.push_back(std::string(36, '-'));
  both.insert(both.end(), expected.begin(), expected.end());
  EXPECT_EQ(Report(), both);

  // A later cancel is still a cancel, and leaves the report as it was.
  frmTemplateResults->cmdReturn->click();
  // Drops the notices of the two loads so that the cancel's message can be counted alone.
  messages.shown.clear();
  dialogs.CancelNext();
  Compute("10", "2");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Information);
  EXPECT_EQ(messages.shown[0].text, "Load data cancelled by user");
  EXPECT_EQ(Report(), both);
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(platform::HourglassShown());
}

// Position 2 has to show in two places: the limits the engine computes and the option line among
// the report's inputs.
TEST_F(CaltharnTest, OneSidedUpperOptionGivesItsLimit) {
  Start();
  program().RadioGroup1->SetItemIndex(2);
  const std::string path = WriteData("controls.txt", TenControls);
  dialogs.ChooseNext(path);
  Compute("10", "2");
  EXPECT_EQ(Report(), ExpectedReport(path, tLimits_item::OneSidedUpper, " Credible limit required: One-sided upper",
                                     program().Analysis()));
}

// One pair of entries to be refused. The name becomes the test's suffix, so it must be unique and
// keep to letters, digits and underscores. A focusField of 1 means the first field; other values
// are taken as the second.
struct tRuleCase {
  const char* name;
  const char* n;
  const char* k;
  platform::tMessageKind kind;
  std::string message;
  int focusField;
};

class CaltharnRuleTest : public CaltharnTest, public ::testing::WithParamInterface<tRuleCase> {};

// No dialog answer is queued, and the empty request list shows that the file was not asked for.
// The missing saved file shows that the checks come before saving, in contrast to the data file
// failures further down.
TEST_P(CaltharnRuleTest, RefusedBeforeAnythingIsSavedOrAsked) {
  const tRuleCase& c = GetParam();
  Start();
  Compute(c.n, c.k);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, c.kind);
  EXPECT_EQ(messages.shown[0].text, c.message);
  EXPECT_EQ(form().focusWidget(), c.focusField == 1 ? form().txtInput1 : form().txtInput2);
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_FALSE(platform::FileExists(SavedPath()));
  EXPECT_TRUE(Report().empty());
}

// Faults in a single field give warnings; faults that involve a limit on the sample give errors.
// The covariate limit is n - 2, so 3 controls allow 1 and 4 allow 2, and the focus goes to the
// covariate field. With 500 controls the case would need row 501 of a 500-row matrix, so there the
// focus goes to the first field. Values are quoted with three decimals: 2.5 appears as 2.500.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaltharnRuleTest,
    ::testing::Values(
        tRuleCase{"NoControls", "", "1", platform::tMessageKind::Warning,
                  "INPUT ERROR" + CR + CR + "(  Number of control participants (n) :  )" + CR + CR +
                      "Data have not been entered in this field.",
                  1},
        tRuleCase{"FractionalControls", "2.5", "1", platform::tMessageKind::Warning,
                  "INPUT ERROR" + CR + "(  Number of control participants (n) :  2.500  )" + CR +
                      "The value for sample size must be an integer greater than 2.",
                  1},
        tRuleCase{"NoCovariate", "10", "0", platform::tMessageKind::Warning,
                  "INPUT ERROR" + CR + "(  Number of covariates :  0.000  )" + CR +
                      "The value must be a positive integer and be less than 6.",
                  2},
        tRuleCase{"ThreeControlsTwoCovariates", "3", "2", platform::tMessageKind::Error,
                  " With a control sample size of  3, the maximum number of covariates is  1 ", 2},
        tRuleCase{"FourControlsThreeCovariates", "4", "3", platform::tMessageKind::Error,
                  " With a control sample size of  4, the maximum number of covariates is  2 ", 2},
        tRuleCase{"MoreControlsThanTheDataMatrixHolds", "500", "1", platform::tMessageKind::Error,
                  " The raw data file may hold at most 499 control participants plus the case ", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One data file read with n = 4 and k = 1, that is 5 rows of 2 columns. The kind and message
// describe the last box shown, which is the second one when loaded is true.
struct tFileCase {
  const char* name;
  const char* content;  // nullptr: the dialog is cancelled
  bool loaded;          // the file was read completely (the notice comes first)
  platform::tMessageKind kind;
  std::string message;
};

class CaltharnFileTest : public CaltharnTest, public ::testing::WithParamInterface<tFileCase> {};

// The inputs are already saved when the file step fails, even on a cancel, so the saved file must
// hold 4 and 1. The report stays empty and the worksheet stays open for another try.
TEST_P(CaltharnFileTest, FileThatGivesNoAnalysisEndsTheRequestAfterSaving) {
  const tFileCase& c = GetParam();
  Start();
  if (c.content == nullptr)
    dialogs.CancelNext();
  else
    dialogs.ChooseNext(WriteData("data.txt", c.content));
  Compute("4", "1");
  ASSERT_EQ(messages.shown.size(), c.loaded ? 2u : 1u);
  if (c.loaded) {
    EXPECT_EQ(messages.shown[0].text,
              "Data file consisting of n + 1 =  5 cases (rows) and  2 variables (columns) was loaded successfully ");
  }
  EXPECT_EQ(messages.shown.back().kind, c.kind);
  EXPECT_EQ(messages.shown.back().text, c.message);
  EXPECT_EQ(platform::ReadTextFile(SavedPath()), "4 1       ");
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(platform::HourglassShown());
}

// Reading failures come first in the request and leave loaded false; statistical failures follow a
// complete read. A short line is refused although all five lines are there, so values are not
// borrowed from the next line. The variance check looks at the controls alone: the case's 5 does
// not rescue a covariate that is 2 for all four. NoVarianceMessage counts variables from 1, the
// task. 1e400 overflows a double, while 1e15 fits in one and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaltharnFileTest,
    ::testing::Values(
        tFileCase{"Cancelled", nullptr, false, platform::tMessageKind::Information, "Load data cancelled by user"},
        tFileCase{"CaseRowMissing", "1 2\r\n2 4\r\n3 5\r\n4 9\r\n", false, platform::tMessageKind::Error,
                  CaltharnMissingDataMessage},
        tFileCase{"ShortLine", "1 2\r\n2\r\n3 5\r\n4 9\r\n5 5\r\n", false, platform::tMessageKind::Error,
                  CaltharnMissingDataMessage},
        tFileCase{"DecimalComma", "1 2\r\n2 4\r\n3,5 5\r\n4 9\r\n5 5\r\n", false, platform::tMessageKind::Error,
                  "Invalid numeric input"},
        tFileCase{"ConstantCovariate", "1 2\r\n2 2\r\n3 2\r\n4 2\r\n5 5\r\n", true, platform::tMessageKind::Error,
                  NoVarianceMessage(2)},
        // The same common value whose mean is not exactly it (0.1 four times).
        tFileCase{"ConstantTaskOfInexactMean", ".1 2\r\n.1 4\r\n.1 5\r\n.1 9\r\n5 5\r\n", true,
                  platform::tMessageKind::Error, NoVarianceMessage(1)},
        tFileCase{"CovariateIdenticalToTask", "1 1\r\n2 2\r\n4 4\r\n3 3\r\n5 5\r\n", true, platform::tMessageKind::Error,
                  CaltharnNotPositiveDefiniteMessage},
        // A value beyond what the reports can print is refused before anything is computed.
        tFileCase{"CaseScoreBeyondTheReadableRange", "1 2\r\n2 4\r\n3 5\r\n4 9\r\n1e400 5\r\n", false,
                  platform::tMessageKind::Error, "Invalid numeric input"},
        tFileCase{"ControlScoreOf10To15", "1 2\r\n2 4\r\n1e15 5\r\n4 9\r\n5 5\r\n", false,
                  platform::tMessageKind::Error, "Invalid numeric input"},
        // A case's covariate far beyond the controls' cannot be computed, and the box says why.
        tFileCase{"CaseCovariateFarBeyondTheControls", "1 2\r\n2 4\r\n3 5\r\n4 9\r\n5 999999\r\n", true,
                  platform::tMessageKind::Error, engines_detail::CaseTooFarMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaltharnTest, MatrixNotPositiveDefiniteMovesTheFocusToTheFirstField) {
  Start();
  // The second covariate is an exact linear function of the first.
  dialogs.ChooseNext(WriteData("dependent.txt", "1 2 5\r\n2 3 7\r\n4 1 3\r\n3 5 11\r\n6 4 9\r\n5 5 5\r\n"));
  // Starts the focus in the other field, so that finding it in the first one afterwards proves a
  // move. The data have second = 2 * first + 1 in all five controls, for example 2 and 5, or 3 and
  // 7.
  form().txtInput2->setFocus();
  Compute("5", "2");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, CaltharnNotPositiveDefiniteMessage);
  EXPECT_EQ(form().focusWidget(), form().txtInput1);
}

// Rows of `columns` whole values for `people` people (controls, then the
// case), varied enough that no variable depends on the others.
std::string ManyRows(int people, int columns, std::vector<std::vector<int>>* values = nullptr) {
  std::string text;
  for (int i = 1; i <= people; ++i) {
    std::vector<int> row;
    // A fixed formula, so runs are repeatable. Column c stays between 10c and 10c + 12 + 2c;
    // person 1 gets 10 + 12 % 15 = 22 in column 1 and 20 + 17 % 17 = 20 in column 2.
    for (int c = 1; c <= columns; ++c) row.push_back(10 * c + (i * (7 + 4 * c) + i * i * c) % (13 + 2 * c));
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += ' ';
      text += std::to_string(row[c]);
    }
    text += "\r\n";
    if (values) values->push_back(row);
  }
  return text;
}

// The data matrix holds 500 rows: 499 controls and the case are accepted
// and all 499 controls are listed.
TEST_F(CaltharnTest, AcceptsFourHundredNinetyNineControls) {
  Start();
  dialogs.ChooseNext(WriteData("many.txt", ManyRows(500, 2)));
  Compute("499", "1");
  ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
  EXPECT_EQ(messages.shown[0].text, CaltharnLoadedMessage(500, 2));
  ASSERT_TRUE(frmTemplateResults->isVisible());
  const Lines body = Body();
  const auto title = std::find(body.begin(), body.end(), " Raw data for controls:");
  ASSERT_NE(title, body.end());
  // Guards the fixed offsets from the heading that follow: rows at 1 to 499 and the blank line at
  // 500, where the case would stand if it were listed.
  ASSERT_GT(body.end() - title, 501);
  EXPECT_EQ(title[1].substr(0, 12), "   [   1]:  ");
  EXPECT_EQ(title[499].substr(0, 12), "   [ 499]:  ");
  EXPECT_EQ(title[500], "");
  EXPECT_EQ(body[0], " Number of control participants (n) = 499");
  for (const std::string& line : body) EXPECT_FALSE(ShowsNonFiniteNumber(line)) << line;
}

// Five covariates: six columns in every listed row.
TEST_F(CaltharnTest, FiveCovariatesListSixColumnsPerControl) {
  Start();
  std::vector<std::vector<int>> values;
  // Eleven people are ten controls and the case; six columns are the task and five covariates, the
  // highest count the field accepts.
  dialogs.ChooseNext(WriteData("six.txt", ManyRows(11, 6, &values)));
  Compute("10", "5");
  ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
  ASSERT_TRUE(frmTemplateResults->isVisible());
  const Lines body = Body();
  const auto title = std::find(body.begin(), body.end(), " Raw data for controls:");
  ASSERT_NE(title, body.end());
  ASSERT_GT(body.end() - title, 12);
  for (int r = 1; r <= 10; ++r) {
    std::string line = platform::Format("   [%4d]:  ", {r});
    for (int v : values[static_cast<std::size_t>(r - 1)]) line += platform::Format("%12.5f   ", {static_cast<double>(v)});
    EXPECT_EQ(title[r], line) << r;
  }
  EXPECT_EQ(title[1].size(), 12u + 6 * 15);
  EXPECT_EQ(title[11], "");  // the case's row is not listed
  EXPECT_EQ(body[1], " Number of covariates = 5");
  EXPECT_EQ(program().Analysis().CovariateCount, 5);
}

// The open dialog found the file, but it cannot be opened: its permissions
// are taken away once it is chosen (and, run as root, file access is checked
// as an ordinary user until the request has ended).
class UnreadableAfterChoosing : public platform::FileDialogService {
public:
  explicit UnreadableAfterChoosing(std::string path) : path_(std::move(path)) {}
  // Undoes the switch made in Choose. For a process that is not root the call changes nothing.
  ~UnreadableAfterChoosing() override { setfsuid(0); }
  std::optional<std::string> Choose(const platform::FileDialogRequest&) override {
    // Done while the dialog is answering, so the path is valid when chosen and fails at the later
    // open.
    chmod(path_.c_str(), 0);
    // Root passes permission checks whatever the mode, so chmod alone would not stop the open. On
    // Linux setfsuid affects the calling thread alone, so this works as long as the file is opened
    // on the thread that ran the dialog.
    if (geteuid() == 0) setfsuid(65534);
    return path_;
  }

private:
  std::string path_;
};

TEST_F(CaltharnTest, DataFileThatCannotBeOpenedEndsInTheErrorBoxWithTheInputsKept) {
  Start();
  const std::string path = WriteData("controls.txt", TenControls);
  {
    // Lives in its own block so that its destructor restores file access before the saved inputs
    // are read back below.
    UnreadableAfterChoosing service(path);
    platform::SetFileDialogService(&service);
    Compute("10", "2");
    // Puts the usual service back before the local one is destroyed, which would otherwise leave a
    // dangling pointer registered.
    platform::SetFileDialogService(&dialogs);
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, "Cannot open file \"" + path + "\": " + std::strerror(EACCES) + ".");
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_EQ(platform::ReadTextFile(SavedPath()), "10 2       ");
  EXPECT_EQ(form().FieldText(1), "10");
  EXPECT_EQ(form().FieldText(2), "2");
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(frmTemplateResults->isVisible());
}

}  // namespace
