// Delvaine from start-up to report, headless: the worksheet's settings, the
// checks and their messages, the matrix dialog, the refusal of a matrix that
// is not positive definite, and complete requests with their reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "engines/Engine_Errors.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/Modal.h"
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "shell/Metrics_Papers.h"
#include "request/ReportHead.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

// Runs the worksheet, its data grid and the modal matrix dialog without a user: a test enters two
// counts and the grid rows, scripts what the dialog will do, clicks Continue and then checks
// messages, the saved inputs file, focus, stored matrix and report. The fixture launches the
// program in SetUp, and Restart launches it again on the same saved file to test what is restored.
// Refused entries must stop before the dialog opens, whereas a matrix refused later has already
// been saved. Dialog answers are queued before the click, because the dialog opens while the
// request is running.
const std::string CR = "\r";

// One grid row as typed text, so that empty, blank and non-numeric cells can be entered. The
// members go to grid columns 1 to 4 in this order; column 0 holds the row number.
struct tGridRow {
  const char* name;
  const char* mean;
  const char* sd;
  const char* score;
};

class DelvaineTest : public ProgramWindowsTest {
protected:
  void SetUp() override {
    UseProgram(DelvaineTitle, DelvaineSavedInputsFile);
    Start();
  }

  void Start() { Launch(MakeDelvaineProgram(), true); }
  // Destroys the windows first so that the new launch builds its state from disk. UseProgram is
  // not called again, so the saved inputs file stays the one the previous start used.
  void Restart() {
    DestroyWorksheetWindows();
    Start();
  }

  TfrmTemplate& form() { return *frmTemplate; }
  // Throws std::bad_cast if the form hosts another program, which fails the test at once.
  tDelvaineProgram& program() { return dynamic_cast<tDelvaineProgram&>(frmTemplate->Program()); }

  // Sets the covariate count first, because changing it resizes the grid to k + 1 rows and the
  // cells need their rows to exist. Grid rows count from 0, with the task in row 0. The number of
  // rows passed is not checked against k, which lets refusal cases pair an invalid count with
  // valid rows.
  void Enter(const char* k, const char* n, const std::vector<tGridRow>& rows) {
    form().txtInput1->setText(k);
    form().txtInput2->setText(n);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const tGridRow& row = rows[static_cast<std::size_t>(r)];
      form().grdData->SetCells(1, r, row.name);
      form().grdData->SetCells(2, r, row.mean);
      form().grdData->SetCells(3, r, row.sd);
      form().grdData->SetCells(4, r, row.score);
    }
  }

  // Answers the matrix dialog: the cells below the diagonal, column by
  // column ("mat<c>x<r>"), then Continue.
  void ConfirmMatrix(const std::vector<std::pair<const char*, const char*>>& cells) {
    // Captures the cells by value, since the action runs later, when the dialog opens, and callers
    // may pass a temporary list. The names must match the dialog's object names exactly: findChild
    // returns null for an unknown one.
    modals.Then([cells](QDialog& dialog) {
      for (const auto& [name, value] : cells) dialog.findChild<QLineEdit*>(name)->setText(value);
      dialog.findChild<QPushButton*>("CloseBtn")->click();
    });
  }

};

// The task and two covariates, so k must be 2. The z scores are (30 - 50) / 10 = -2 for the task
// and -2/3 for both covariates.
const std::vector<tGridRow> ThreeRows = {
    {"Task", "50", "10", "30"}, {"Educ", "12", "3", "10"}, {"Age", "100", "15", "90"}};
const std::vector<std::pair<const char*, const char*>> ThreeCorrelations = {
    {"mat1x2", "0.6"}, {"mat1x3", "0.4"}, {"mat2x3", "0.3"}};

// The report a request on ThreeRows and ThreeCorrelations must give, from a
// direct run of the engine on the same numbers: proof that the window hands
// the grid, the matrix and the option to the analysis and appends its report
// whole. The report's own lines and figures are proven by the saved reports
// (tests/delvaine/reports/; two-covariates-one-sided-lower has these inputs).
Lines ExpectedReport(tLimits_item limitItem, const char* limitLine) {
  // Analysis arrays count from 1 while the local ones below count from 0. Index 1 is the task, 2
  // and 3 are the covariates.
  tDeficitAnalysis a;
  a.CovariateCount = 2;
  a.SampleSize = 20;
  a.LimitItem = limitItem;
  const long double means[] = {50, 12, 100}, sds[] = {10, 3, 15}, scores[] = {30, 10, 90};
  for (int i = 1; i <= 3; ++i) {
    a.Means[i] = means[i - 1], a.SDs[i] = sds[i - 1], a.Scores[i] = scores[i - 1];
    a.Z[i] = (scores[i - 1] - means[i - 1]) / sds[i - 1];
    a.Correlations(i, i) = 1;
  }
  // Both triangles are set because the engine is given the full matrix, while the dialog takes
  // each pair once.
  a.Correlations(1, 2) = a.Correlations(2, 1) = 0.6L;
  a.Correlations(1, 3) = a.Correlations(3, 1) = 0.4L;
  a.Correlations(2, 3) = a.Correlations(3, 2) = 0.3L;
  // The dialog keeps double-precision values.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a.Correlations(i, j) = static_cast<double>(a.Correlations(i, j));
  // Runs with the limits flag of the option under test. The comparison is on exact text, so the
  // inputs must match the program's to the last bit, which is why the correlations were narrowed
  // to double first.
  BayesDeficitCovariates(2, 20, 1000000, true, limitItem == tLimits_item::TwoSided, 95, a.SDs, a.Means, a.Scores, a.Correlations,
                         a.CondMean, a.CondSD, a.Results);

  platform::StringReportLines r;
  r.Append("");
  r.Append(DelvaineTitle);
  r.Append("");
  for (const std::string& line : CitationBlock(tCitationBlock::CovariatesPaper)) r.Append(line);
  r.Append(" INPUTS:");
  r.Append(" Number of covariates = 2");
  r.Append(" Sample size (N) of control sample= 20");
  r.Append(limitLine);
  r.Append("");
  r.Append(" Summary statistics for control sample together with scores of the case:");
  AppendDeficitAnalysis(r, a);
  return r.lines;
}

// SetUp has launched the program with no saved file, so these are the built-in defaults.
TEST_F(DelvaineTest, FirstStartShowsTheDefaults) {
  EXPECT_EQ(form().windowTitle().toStdString(), DelvaineTitle);
  EXPECT_EQ(form().cmdCompute->text().toStdString(), "Continue");
  // This label ends in a blank and the sample size label does not. Refusals quote the label and
  // add two blanks, so a covariate count of 6 appears after three blanks and a sample size of 2
  // after two.
  EXPECT_EQ(form().Label1->text().toStdString(), "Number of covariates : ");
  EXPECT_EQ(form().Label2->text().toStdString(), "Sample size (N) of control sample:");
  EXPECT_TRUE(form().txtInput2->isVisible());
  EXPECT_FALSE(form().txtInput3->isVisible());
  EXPECT_FALSE(form().Label3->isVisible());
  EXPECT_TRUE(form().txtInput1->text().isEmpty());
  EXPECT_TRUE(form().grdData->isVisible());
  // Before a count is typed the grid already has four rows: the task and three covariates.
  ASSERT_EQ(form().grdData->RowCount(), 4);
  EXPECT_EQ(form().grdData->Cells(1, 0), "Task");
  EXPECT_EQ(form().grdData->Cells(1, 3), "Cov 3");
  EXPECT_EQ(form().grdData->Cells(2, 1), "");
  EXPECT_EQ(form().lblItems->text().toStdString(), "Test No.");
  // The stored matrix starts as an identity matrix; the checks take its first row and its far
  // corner, so unentered correlations read as 0.
  EXPECT_EQ(StoredMatrix[1][1], 1.0);
  EXPECT_EQ(StoredMatrix[1][2], 0.0);
  EXPECT_EQ(StoredMatrix[20][20], 1.0);
  TRadioGroup& limits = *program().RadioGroup1;
  EXPECT_EQ(limits.title().toStdString(), "95% credible limit required...");
  ASSERT_EQ(limits.Count(), 3);
  EXPECT_EQ(limits.Item(1)->text().toStdString(), "One-sided  lower");
  EXPECT_EQ(limits.ItemIndex(), 0);
  EXPECT_EQ(limits.geometry(), QRect(8, 16, 201, 105));
  EXPECT_NE(form().DescripFld->toPlainText().toStdString().find("(Compiled 22/03/2011)"), std::string::npos);
  // Typing the count resizes the grid at once, without a click: 5 covariates and the task make 6
  // rows, and the new rows get default names.
  form().txtInput1->setText("5");
  ASSERT_EQ(form().grdData->RowCount(), 6);
  EXPECT_EQ(form().grdData->Cells(1, 5), "Cov 5");
}

// The second request reuses the fields and grid as they stand, but the matrix dialog opens again
// and so needs a second scripted answer.
TEST_F(DelvaineTest, TwoComputesGiveTheSameReportAfterTheSeparator) {
  Enter("2", "20", ThreeRows);
  ConfirmMatrix(ThreeCorrelations);
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  // A dialog that opened without a queued answer would be counted here, and would make the checks
  // below meaningless.
  ASSERT_EQ(modals.unscripted, 0);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  EXPECT_TRUE(frmTemplateResults->isVisible());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(frmTemplateResults->windowTitle().toStdString(), std::string("Results viewer: ") + DelvaineTitle);
  EXPECT_FALSE(platform::HourglassShown());

  const Lines expected = ExpectedReport(tLimits_item::TwoSided, " Credible limit required: Two-sided");
  const Lines first = Report();
  EXPECT_EQ(first, expected);
  ASSERT_GT(first.size(), 20u);
  // The names typed in the grid are not part of the report.
  EXPECT_EQ(first[19], "  Task of Interest:      50.000         10.000          30.000                -2.000");
  EXPECT_EQ(first[first.size() - 1], " ");

  // Inputs saved one value per line: two fields, 3 x 4 cells, 6 correlations.
  const Lines saved = platform::SplitLines(platform::ReadTextFile(SavedPath()));
  // 2 + 12 + 6 = 20. The six correlations include the diagonal, so they start with 1.000 at index
  // 14 and the pair of variables 1 and 2 follows at 15.
  ASSERT_EQ(saved.size(), 20u);
  EXPECT_EQ(saved[2], "Task");
  EXPECT_EQ(saved[15], "0.600");

  frmTemplateResults->cmdReturn->click();
  EXPECT_TRUE(form().isVisible());
  ConfirmMatrix(ThreeCorrelations);
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  Lines both = first;
  // Stands between two reports in one session; the first report has no separator before it.
  both.push_back(std::string(102, '_'));
  both.insert(both.end(), expected.begin(), expected.end());
  EXPECT_EQ(Report(), both);
}

// The item serves twice, as the radio position to select and, through a cast, as the tLimits_item
// value, so the enum's values must equal the positions. Item 0, two-sided, is covered by the test
// above.
struct tLimitCase {
  int item;
  const char* line;
};
class DelvaineLimitsTest : public DelvaineTest, public ::testing::WithParamInterface<tLimitCase> {};

TEST_P(DelvaineLimitsTest, OneSidedOptionGivesItsLimits) {
  program().RadioGroup1->SetItemIndex(GetParam().item);
  Enter("2", "20", ThreeRows);
  ConfirmMatrix(ThreeCorrelations);
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  EXPECT_EQ(Report(), ExpectedReport(static_cast<tLimits_item>(GetParam().item), GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Items, DelvaineLimitsTest,
                         ::testing::Values(tLimitCase{1, " Credible limit required: One-sided lower"},
                                           tLimitCase{2, " Credible limit required: One-sided upper"}));

// One set of entries to be refused. The name is used as the test's suffix and must be a valid,
// unique identifier part. The cell members count when focusField is 0; in the other cases their
// zeros are not looked at.
struct tRejectCase {
  const char* name;
  const char* k;
  const char* n;
  std::vector<tGridRow> rows;
  platform::tMessageKind kind;
  std::string message;
  int focusField;         // 1 or 2, or 0 for a grid cell
  int cellCol, cellRow;   // the grid's current cell for a rejected cell
};

class DelvaineRejectTest : public DelvaineTest, public ::testing::WithParamInterface<tRejectCase> {};

// Exactly one box is expected, even where the entries hold a second fault, because the request
// stops at the first. No dialog answer is scripted, and nothing may be saved or reported.
TEST_P(DelvaineRejectTest, FirstFailureIsReportedAndEndsTheRequest) {
  const tRejectCase& c = GetParam();
  Enter(c.k, c.n, c.rows);
  QApplication::processEvents();
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, c.kind);
  EXPECT_EQ(messages.shown[0].text, c.message);
  EXPECT_EQ(modals.opened, 0);  // the matrix dialog never opened
  EXPECT_FALSE(platform::FileExists(SavedPath()));
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form().isVisible());
  if (c.focusField == 1) {
    EXPECT_EQ(form().focusWidget(), form().txtInput1);
  }
  if (c.focusField == 2) {
    EXPECT_EQ(form().focusWidget(), form().txtInput2);
  }
  // For a bad cell the grid's current cell must be the rejected one, in grid coordinates: rows
  // from 0, and columns 2, 3 and 4 for mean, SD and score.
  if (c.focusField == 0) {
    EXPECT_EQ(form().grdData->Col(), c.cellCol);
    EXPECT_EQ(form().grdData->Row(), c.cellRow);
  }
}

// Valid rows, so that in the cases using them the refused count is the sole fault.
const std::vector<tGridRow> TwoRows = {{"Task", "50", "10", "30"}, {"Cov 1", "12", "3", "10"}};

// Entry checks run over the whole grid before the SD rule: abc in the second row is reported
// although the first row's SD is 0. Test numbers are the grid row plus 1, so row 1 is Test No.2.
// The covariate limit is n - 2, so 5 controls allow 3 and a count of 4 is refused as an error. A
// lone minus or point is text, not a number, and is refused like letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelvaineRejectTest,
    ::testing::Values(
        tRejectCase{"EmptyCovariateCount", "", "20", TwoRows, platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + CR + "(  Number of covariates :   )" + CR + CR +
                        "Data have not been entered in this field.",
                    1, 0, 0},
        tRejectCase{"SixCovariates", "6", "20", TwoRows, platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  Number of covariates :   6.000  )" + CR +
                        "The value must be a positive integer and be less than 6.",
                    1, 0, 0},
        tRejectCase{"SampleOfTwo", "1", "2", TwoRows, platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  Sample size (N) of control sample:  2.000  )" + CR +
                        "The value for sample size must be an integer greater than 2.",
                    2, 0, 0},
        tRejectCase{"CovariateLimit", "4", "5",
                    {{"", "1", "1", "1"}, {"", "1", "1", "1"}, {"", "1", "1", "1"}, {"", "1", "1", "1"},
                     {"", "1", "1", "1"}},
                    platform::tMessageKind::Error,
                    " With a control sample size of  5, the maximum number of covariates is  3 ", 1, 0, 0},
        tRejectCase{"LettersInASecondRowMeanComeBeforeAZeroSD", "1", "20",
                    {{"Task", "50", "0", "30"}, {"Cov 1", "abc", "3", "10"}}, platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  Test No.2  abc  )" + CR + CR + "Enter numeric data only.", 0, 2, 1},
        tRejectCase{"ZeroSD", "1", "20", {{"Task", "50", "10", "30"}, {"Cov 1", "12", "0", "10"}},
                    platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  SD  0.000  )" + CR + "Standard deviations must have a positive value.", 0,
                    3, 1},
        tRejectCase{"EmptyScore", "1", "20", {{"Task", "50", "10", "30"}, {"Cov 1", "12", "3", ""}},
                    platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + CR + "(  Test No.2  )" + CR + CR + "Data have not been entered in this field.",
                    0, 4, 1},
        // A cell that looks empty is empty, not 0.
        tRejectCase{"BlankMean", "1", "20", {{"Task", "50", "10", "30"}, {"Cov 1", "  ", "3", "10"}},
                    platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + CR + "(  Test No.2  )" + CR + CR + "Data have not been entered in this field.",
                    0, 2, 1},
        tRejectCase{"LoneMinusScore", "1", "20", {{"Task", "50", "10", "-"}, {"Cov 1", "12", "3", "10"}},
                    platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  Test No.1  -  )" + CR + CR + "Enter numeric data only.", 0, 4, 0},
        tRejectCase{"LonePointSampleSize", "1", ".", TwoRows, platform::tMessageKind::Warning,
                    "INPUT ERROR" + CR + "(  Sample size (N) of control sample:  .  )" + CR + CR +
                        "Enter numeric data only.",
                    2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A restored k = 1 leaves the blank of the start-up in the Mean cells of the
// rows it did not fill; raising k shows those rows looking empty, and they
// are refused as empty instead of read as a mean of 0.
TEST_F(DelvaineTest, BlankLeftInARowThatAppearsLaterIsAnEmptyCell) {
  // The layout for k = 1: two counts, two rows of four cells and three correlations (1.000, 0.500,
  // 1.000), 2 + 8 + 3 = 13 lines. It is written after SetUp's launch, so a restart is needed to
  // read it.
  platform::WriteTextFile(SavedPath(), "1\n20\nTask\n50\n10\n30\nCov 1\n12\n3\n10\n1.000\n0.500\n1.000\n");
  Restart();
  ASSERT_TRUE(PreviousDataLoaded);
  ASSERT_EQ(form().grdData->RowCount(), 2);
  form().txtInput1->setText("3");
  ASSERT_EQ(form().grdData->RowCount(), 4);
  EXPECT_EQ(form().grdData->Cells(2, 2), " ");
  // Fills SD and score in both new rows, so that the blank mean is what gets refused. The first
  // such cell is in grid row 2, hence Test No.3.
  for (int r = 2; r <= 3; ++r) form().grdData->SetCells(3, r, "2"), form().grdData->SetCells(4, r, "5");
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "INPUT ERROR" + CR + CR + "(  Test No.3  )" + CR + CR + "Data have not been entered in this field.");
  EXPECT_EQ(form().grdData->Col(), 2);
  EXPECT_EQ(form().grdData->Row(), 2);
  EXPECT_EQ(modals.opened, 0);
}

// A count the field's change handler cannot convert ("2.0" pasted into a
// two-row grid) leaves the old rows; Compute brings the grid to k + 1 rows
// first, so the new empty row is refused and nothing is saved.
TEST_F(DelvaineTest, CountTheGridDidNotFollowBringsTheGridToItsRowsFirst) {
  Enter("1", "20", TwoRows);
  form().txtInput1->setText("2.0");
  ASSERT_EQ(form().grdData->RowCount(), 2);
  // Forgets whatever the edit itself may have shown, so that the count below covers the click
  // alone.
  messages.shown.clear();
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "INPUT ERROR" + CR + CR + "(  Test No.3  )" + CR + CR + "Data have not been entered in this field.");
  EXPECT_EQ(form().grdData->RowCount(), 3);
  // The shared row count must move together with the grid, and the new row must be numbered:
  // column 0 of grid row 2 reads 3.
  EXPECT_EQ(GridRowCount, 3);
  EXPECT_EQ(form().grdData->Cells(0, 2), "3");
  EXPECT_EQ(modals.opened, 0);
  EXPECT_FALSE(platform::FileExists(SavedPath()));
}

// The dialog is edited and then left by ReturnBtn, so the typed 0.9 must reach neither the stored
// matrix, where the pair stays 0, nor the disk. Leaving is not an error, so no box appears.
TEST_F(DelvaineTest, LeavingTheMatrixDialogSavesNothing) {
  Enter("2", "20", ThreeRows);
  modals.Then([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("mat1x2")->setText("0.9");
    dialog.findChild<QPushButton*>("ReturnBtn")->click();
  });
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  EXPECT_EQ(modals.opened, 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(platform::FileExists(SavedPath()));
  EXPECT_EQ(StoredMatrix[1][2], 0.0);
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form().isVisible());
}

// A case whose covariate score lies far beyond the controls' (z near
// 100,000) cannot be computed: the box says so in words, and no report is
// written.
TEST_F(DelvaineTest, CaseTooFarFromTheControlsEndsInABoxThatSaysSo) {
  // The covariate's z score is (999999 - 50) / 10 = 99994.9. The entries themselves pass the
  // checks, so the matrix dialog has to be answered before the failure shows.
  Enter("1", "20", {{"Task", "100", "15", "80"}, {"Cov 1", "50", "10", "999999"}});
  ConfirmMatrix({{"mat1x2", "0.5"}});
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, engines_detail::CaseTooFarMessage);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form().isVisible());
}

TEST_F(DelvaineTest, MatrixNotPositiveDefiniteIsRefusedAfterSavingAndRestoredAtTheNextStart) {
  Enter("2", "20", ThreeRows);
  // Each value is a possible correlation, but together they are not: the determinant is 1 + 2 *
  // 0.9 * 0.9 * (-0.9) - 3 * 0.81 = -2.888, and a positive definite matrix needs a positive one.
  ConfirmMatrix({{"mat1x2", "0.9"}, {"mat1x3", "0.9"}, {"mat2x3", "-0.9"}});
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
  EXPECT_EQ(messages.shown[0].text, DelvaineNotPositiveDefiniteMessage);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(form().isVisible());
  // The worksheet, hidden for the dialog and active again, leaves the focus
  // on the field the refusal named, not in the grid.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  QApplication::processEvents();
  EXPECT_EQ(form().focusWidget(), form().txtInput1);
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(platform::FileExists(SavedPath()));

  // The next start restores the fields, the grid and the matrix, but not
  // the limits option; the dialog starts from the stored matrix.
  program().RadioGroup1->SetItemIndex(2);
  Restart();
  EXPECT_EQ(form().txtInput1->text().toStdString(), "2");
  EXPECT_EQ(form().txtInput2->text().toStdString(), "20");
  ASSERT_EQ(form().grdData->RowCount(), 3);
  EXPECT_EQ(form().grdData->Cells(1, 1), "Educ");
  EXPECT_EQ(form().grdData->Cells(4, 2), "90");
  EXPECT_EQ(program().RadioGroup1->ItemIndex(), 0);
  EXPECT_TRUE(PreviousDataLoaded);
  std::string shown;
  // Captures shown by reference, which works because the action runs during the click below while
  // the variable is still alive. It reads the cell and leaves through ReturnBtn, so no second
  // request is completed.
  modals.Then([&shown](QDialog& dialog) {
    shown = dialog.findChild<QLineEdit*>("mat2x3")->text().toStdString();
    dialog.findChild<QPushButton*>("ReturnBtn")->click();
  });
  QTest::mouseClick(form().cmdCompute, Qt::LeftButton);
  // Stored values appear with three decimals, so the -0.9 typed earlier comes back as -0.900. It
  // also proves that the refused matrix was saved.
  EXPECT_EQ(shown, "-0.900");
}

}  // namespace
