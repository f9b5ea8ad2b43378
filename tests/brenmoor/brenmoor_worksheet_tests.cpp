// Brenmoor end to end on its worksheet: start-up, the checks in their order,
// the matrix entry, the refusal of a matrix that is not positive definite,
// and complete requests whose reports come from the analysis routines.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "engines/Engine_Errors.h"
#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorTexts.h"
#include "shell/RadioGroup.h"
#include "tests/support/DifferenceReportLines.h"
#include "tests/support/DifferenceTestSupport.h"

namespace {

class BrenmoorTest : public DifferenceWorksheetTest {
protected:
  void SetUp() override { Start(BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram()); }
  tBrenmoorProgram& Program() { return dynamic_cast<tBrenmoorProgram&>(Form().Program()); }

  // k covariates, N controls, and the grid rows (mean, SD, score).
  void Enter(const std::string& k, const std::string& n, const std::vector<Lines>& rows) {
    SetField(1, k);
    SetField(2, n);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 2; c <= 4; ++c) Form().grdData->SetCells(c, static_cast<int>(r), rows[r][static_cast<std::size_t>(c - 2)]);
  }
  void EnterDefaultCase() { Enter("1", "20", {{"100", "15", "70"}, {"50", "10", "55"}, {"30", "5", "35"}}); }

  // The matrix dialog's next opening: fill the lower triangle by cell name
  // and confirm, or go back to the worksheet.
  void ConfirmMatrix(std::vector<std::pair<const char*, const char*>> cells) {
    modals.Then([cells](QDialog& dialog) {
      for (const auto& [name, text] : cells) dialog.findChild<QLineEdit*>(name)->setText(text);
      dialog.findChild<QPushButton*>("CloseBtn")->click();
    });
  }
  void ConfirmDefaultMatrix() { ConfirmMatrix({{"mat1x2", "0.6"}, {"mat1x3", "0.3"}, {"mat2x3", "-0.4"}}); }
  // The matrix dialog's next opening: record what these cells show, then go
  // back to the worksheet.
  void RecordMatrix(std::vector<std::string> names, std::vector<std::string>& shown) {
    modals.Then([names, &shown](QDialog& dialog) {
      for (const std::string& name : names)
        shown.push_back(dialog.findChild<QLineEdit*>(QString::fromStdString(name))->text().toStdString());
      dialog.findChild<QPushButton*>("ReturnBtn")->click();
    });
  }
  // A new start of the program over this saved-inputs file.
  void RestartWith(const std::string& saved) {
    DestroyWorksheetWindows();
    platform::WriteTextFile(SavedPath(), saved);
    messages.shown.clear();
    Launch(MakeBrenmoorProgram());
  }
};

// The file a request on the default case writes: both fields, three grid
// rows of four cells, the lower triangle of the order-3 matrix.
const Lines kDefaultSavedLines = {"1",     "20",    "Y1",    "100",   "15",     "70",   "Y2",
                                  "50",    "10",    "55",    "Cov 1", "30",     "5",    "35",
                                  "1.000", "0.600", "1.000", "0.300", "-0.400", "1.000"};

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST_F(BrenmoorTest, StartsWithTheDefaultWorksheet) {
  EXPECT_EQ(BrenmoorTitle, Form().windowTitle().toStdString());
  EXPECT_EQ("Continue", Form().cmdCompute->text().toStdString());
  EXPECT_TRUE(Form().txtInput1->text().isEmpty());
  EXPECT_TRUE(Form().txtInput2->text().isEmpty());
  EXPECT_FALSE(Form().txtInput3->isVisibleTo(&Form()));
  ASSERT_EQ(4, Form().grdData->RowCount());
  const char* names[] = {"Y1", "Y2", "Cov 1", "Cov 2"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(names[r], Form().grdData->Cells(1, r));
  EXPECT_EQ(0, Program().Prior_radio->ItemIndex());
  EXPECT_EQ(0, Program().RadioGroup1->ItemIndex());
  EXPECT_EQ("One-sided  lower", Program().RadioGroup1->Item(1)->text().toStdString());
  EXPECT_EQ("Calibrated Prior (Recommended)", Program().Prior_radio->Item(0)->text().toStdString());
  EXPECT_EQ(2, InputCount);
  EXPECT_EQ(1.0, StoredMatrix[3][3]);
  EXPECT_EQ(0.0, StoredMatrix[1][3]);
  EXPECT_GT(Form().DescripFld->toPlainText().size(), 2000);
  // Typing one covariate leaves three rows, the third named for it.
  SetField(1, "1");
  ASSERT_EQ(3, Form().grdData->RowCount());
  EXPECT_EQ("Cov 1", Form().grdData->Cells(1, 2));
}

// A refused request: the first box, where the focus went, and nothing saved,
// no matrix dialog, no report.
struct RefusalCase {
  const char* name;
  const char* k;
  const char* n;
  int prior;
  std::vector<Lines> rows;
  platform::tMessageKind kind;
  std::string boxStart;  // the box text begins with it
  int focusField;        // 0: the grid
  int gridCol, gridRow;
};

class BrenmoorRefusal : public BrenmoorTest, public ::testing::WithParamInterface<RefusalCase> {};

const std::vector<Lines> kGood1 = {{"100", "15", "70"}, {"50", "10", "55"}, {"30", "5", "35"}};
const std::vector<Lines> kGood4 = {{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"},
                                   {"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}};

TEST_P(BrenmoorRefusal, ShowsItsBoxAndStops) {
  const RefusalCase& c = GetParam();
  Program().Prior_radio->SetItemIndex(c.prior);
  Enter(c.k, c.n, c.rows);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  Form().txtInput1->setFocus();
  Click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(c.kind, messages.shown[0].kind);
  EXPECT_EQ(c.boxStart, messages.shown[0].text.substr(0, c.boxStart.size())) << messages.shown[0].text;
  EXPECT_EQ(1u, messages.shown.size());
  if (c.focusField > 0) {
    EXPECT_EQ(Form().Field(c.focusField), Form().focusWidget());
  } else {
    // Compute is clicked with the focus still in the first field, whose
    // leaving moves the grid's current cell: the rejected cell stays the
    // current one and its editor has the focus.
    EXPECT_EQ(c.gridCol, Form().grdData->Col());
    EXPECT_EQ(c.gridRow, Form().grdData->Row());
    ASSERT_NE(nullptr, Form().grdData->Editor());
    EXPECT_EQ(Form().grdData->Editor(), Form().focusWidget());
  }
  EXPECT_EQ(0, modals.opened);
  EXPECT_FALSE(SavedExists());
  EXPECT_TRUE(Report().empty());
}

using K = platform::tMessageKind;
INSTANTIATE_TEST_SUITE_P(
    Checks, BrenmoorRefusal,
    ::testing::Values(
        RefusalCase{"EmptyCovariates", "", "20", 0, kGood1, K::Warning,
                    "INPUT ERROR\r\r(  Number of covariates :   )", 1, 0, 0},
        RefusalCase{"SixCovariates", "6", "20", 0, kGood1, K::Warning, "INPUT ERROR\r(  Number of covariates :   6.000", 1, 0, 0},
        RefusalCase{"CalibratedNeedsFive", "1", "4", 0, kGood1, K::Warning,
                    "INPUT ERROR\r(  Sample size (N) of control sample:  4.000  )\rThe value for sample size must be an integer greater than 4.",
                    2, 0, 0},
        RefusalCase{"CalibratedLimit", "4", "7", 0, kGood4, K::Error,
                    " For this problem and using the prior you have selected, with a control sample size of  7, the maximum number of covariates is  3 ",
                    2, 0, 0},
        RefusalCase{"StandardLimit", "4", "5", 1, kGood4, K::Error,
                    " For this problem and using the prior you have selected, with a control sample size of  5, the maximum number of covariates is  3 ",
                    2, 0, 0},
        RefusalCase{"StandardNeedsThree", "1", "2", 1, kGood1, K::Warning, "INPUT ERROR\r(  Sample size (N) of control sample:  2.000", 2, 0, 0},
        // Columns before rows: the Mean of row 2 before the Score of row 0.
        RefusalCase{"MeanBeforeScore", "1", "20", 0, {{"100", "15", "x"}, {"50", "10", "55"}, {"3a", "5", "35"}},
                    K::Warning, "INPUT ERROR\r(  Var No.3  3a  )", 0, 2, 2},
        RefusalCase{"ZeroSD", "1", "20", 0, {{"100", "15", "70"}, {"50", "0", "55"}, {"30", "5", "35"}}, K::Warning,
                    "INPUT ERROR\r(  SD  0.000  )\rStandard deviations must have a positive value.", 0, 3, 1}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(BrenmoorTest, StandardTheoryAllowsTwoCovariatesWithFourControls) {
  Program().Prior_radio->SetItemIndex(1);
  Enter("2", "4", kGood4);
  modals.Then([](QDialog& dialog) { dialog.findChild<QPushButton*>("ReturnBtn")->click(); });
  Click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(1, modals.opened);
  EXPECT_EQ(4, EntryMatrixSize.columns);
}

TEST_F(BrenmoorTest, LeavingTheMatrixDialogLeavesNoTrace) {
  EnterDefaultCase();
  modals.Then([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("mat1x2")->setText("0.9");
    dialog.findChild<QPushButton*>("ReturnBtn")->click();
  });
  Click();
  EXPECT_EQ(1, modals.opened);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(SavedExists());
  EXPECT_EQ(0.0, StoredMatrix[1][2]);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_TRUE(Report().empty());
}

// A case's covariate far beyond the controls' cannot be computed: the box
// says why, under either prior, and no report is written.
TEST_F(BrenmoorTest, CaseTooFarFromTheControlsEndsInABoxThatSaysSo) {
  for (const int prior : {0, 1}) {
    SCOPED_TRACE(prior);
    messages.shown.clear();
    Program().Prior_radio->SetItemIndex(prior);
    Enter("1", "20", {{"100", "15", "70"}, {"90", "12", "55"}, {"50", "10", "999999"}});
    ConfirmMatrix({{"mat1x2", "0.6"}, {"mat1x3", "0.5"}, {"mat2x3", "0.4"}});
    Click();
    QApplication::processEvents();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(platform::tMessageKind::Error, messages.shown[0].kind);
    EXPECT_EQ(engines_detail::CaseTooFarMessage, messages.shown[0].text);
    EXPECT_FALSE(platform::HourglassShown());
    EXPECT_TRUE(Report().empty());
  }
}

TEST_F(BrenmoorTest, MatrixNotPositiveDefiniteIsRefusedAfterSaving) {
  EnterDefaultCase();
  ConfirmMatrix({{"mat1x2", "0.9"}, {"mat1x3", "0.9"}, {"mat2x3", "-0.9"}});
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  Click();
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ(platform::tMessageKind::Error, messages.shown[0].kind);
  EXPECT_EQ(NotPositiveDefiniteMessage, messages.shown[0].text);
  // The worksheet, hidden for the dialog and active again, leaves the focus
  // on the field the refusal named, not in the grid.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  QApplication::processEvents();
  EXPECT_EQ(Form().txtInput1, Form().focusWidget());
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(SavedExists());
  EXPECT_EQ(-0.9, StoredMatrix[2][3]);
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(Form().isVisible());
}

// Three complete requests: the defaults twice (identical reports under the
// separator), then standard theory with the lower one-sided limit.
TEST_F(BrenmoorTest, CompleteRequestsAppendTheirReports) {
  EnterDefaultCase();
  ConfirmDefaultMatrix();
  Click();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  EXPECT_TRUE(frmTemplateResults->isVisible());
  EXPECT_FALSE(Form().isVisible());

  // The analysis got the grid and the entered matrix.
  const tDifference_inputs& in = Program().Inputs();
  EXPECT_EQ(1, in.CovariateCount);
  EXPECT_EQ(20, in.SampleSize);
  EXPECT_TRUE(in.Calibrated);
  EXPECT_EQ(tLimits_item::TwoSided, in.Limits);
  EXPECT_EQ(50, in.Means[2]);
  EXPECT_EQ(5, in.SDs[3]);
  EXPECT_EQ(70, in.Scores[1]);
  EXPECT_EQ(static_cast<long double>(-0.4), in.Correlations(3, 2));  // the double the dialog holds
  EXPECT_EQ(static_cast<long double>(0.3), in.Correlations(1, 3));

  const Lines first = Report();
  EXPECT_EQ("", first[0]);
  EXPECT_EQ(BrenmoorTitle, first[1]);
  const Lines body = Body();
  EXPECT_EQ(BrenmoorReportLines({" Number of covariates = 1", " Sample size (N) of control sample= 20"}, in,
                                Program().Outcome()),
            body);
  EXPECT_EQ(" Prior selected: Analysis is to be performed using a prior CALIBRATED to confer frequentist properties",
            body[3]);
  EXPECT_EQ(" Task Y1            100.000         15.000          70.000                 -2.000", body[11]);
  EXPECT_EQ(" ", body.back());
  // Inputs saved in the one-value-per-line layout: 2 fields, 3 rows of 4, 6 correlations.
  EXPECT_EQ(kDefaultSavedLines, test_support::ReadTextLines(SavedPath()));

  ReturnToWorksheet();
  // The dialog opens on the matrix just confirmed; the same cells again.
  ConfirmDefaultMatrix();
  Click();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  const Lines both = Report();
  ASSERT_EQ(2 * first.size() + 1, both.size());
  EXPECT_EQ(std::string(102, '_'), both[first.size()]);
  EXPECT_EQ(first, Lines(both.begin() + static_cast<long>(first.size()) + 1, both.end()));

  ReturnToWorksheet();
  Program().Prior_radio->SetItemIndex(1);
  Program().RadioGroup1->SetItemIndex(1);
  ConfirmDefaultMatrix();
  Click();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  const tDifference_outcome& lower = Program().Outcome();
  EXPECT_FALSE(Program().Inputs().Calibrated);
  EXPECT_EQ(tLimits_item::OneSidedLower, Program().Inputs().Limits);
  const Lines third = Body();
  EXPECT_EQ(" 95% Credible limit required: One-sided lower", third[4]);
  EXPECT_EQ(" Prior selected: Analysis is to be performed using a prior derived from STANDARD THEORY (Jeffreys prior)",
            third[3]);
  EXPECT_EQ(BrenmoorReportLines({" Number of covariates = 1", " Sample size (N) of control sample= 20"},
                                Program().Inputs(), lower),
            third);
  EXPECT_EQ(3 * first.size() + 2, Report().size());
}

// The next start over Brenmoor's own file: k + 2 named rows, the matrix of
// order k + 2 in StoredMatrix, and the dialog opening on it.
TEST_F(BrenmoorTest, RestoresItsSavedFileAndOpensTheDialogOnTheStoredMatrix) {
  RestartWith(Joined(kDefaultSavedLines));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ("1", Form().FieldText(1));
  EXPECT_EQ("20", Form().FieldText(2));
  EXPECT_FALSE(Form().txtInput3->isVisibleTo(&Form()));
  ASSERT_EQ(3, Form().grdData->RowCount());
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(std::to_string(r + 1), Form().grdData->Cells(0, r));
    for (int c = 1; c <= 4; ++c)
      EXPECT_EQ(kDefaultSavedLines[static_cast<std::size_t>(2 + 4 * r + c - 1)], Form().grdData->Cells(c, r));
  }
  EXPECT_EQ("Var No.", Form().lblItems->text().toStdString());
  EXPECT_EQ(0.6, StoredMatrix[1][2]);
  EXPECT_EQ(0.3, StoredMatrix[1][3]);
  EXPECT_EQ(-0.4, StoredMatrix[2][3]);
  EXPECT_EQ(1.0, StoredMatrix[3][3]);

  std::vector<std::string> shown;
  RecordMatrix({"mat1x2", "mat1x3", "mat2x3", "mat3x3"}, shown);
  Click();
  EXPECT_EQ(1, modals.opened);
  EXPECT_EQ(3, EntryMatrixSize.columns);
  EXPECT_EQ((Lines{"0.600", "0.300", "-0.400", "1.000"}), shown);
  EXPECT_TRUE(messages.shown.empty());
}

// A run started without the file opens the dialog on the matrix confirmed
// earlier in the run (here saved and then refused as not positive definite).
TEST_F(BrenmoorTest, DialogOpensOnTheMatrixConfirmedInThisRun) {
  EnterDefaultCase();
  ConfirmMatrix({{"mat1x2", "0.9"}, {"mat1x3", "0.9"}, {"mat2x3", "-0.9"}});
  Click();
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ(NotPositiveDefiniteMessage, messages.shown[0].text);
  std::vector<std::string> shown;
  RecordMatrix({"mat1x2", "mat1x3", "mat2x3"}, shown);
  Click();
  EXPECT_EQ((Lines{"0.900", "0.900", "-0.900"}), shown);
  // Clear Data goes back to the identity.
  Form().btnclearData->click();
  EnterDefaultCase();
  shown.clear();
  RecordMatrix({"mat1x2", "mat1x3", "mat2x3"}, shown);
  Click();
  EXPECT_EQ((Lines{"0.000", "0.000", "0.000"}), shown);
}

// A count pasted with a blank ("3 ") cannot be converted by the field's
// change handler, so the grid keeps its 3 rows; Compute brings it to k + 2
// rows before the checks, refuses the new empty row and saves nothing.
TEST_F(BrenmoorTest, CountTheGridDidNotFollowBringsTheGridToItsRowsFirst) {
  EnterDefaultCase();
  SetField(1, "3 ");
  ASSERT_EQ(3, Form().grdData->RowCount());
  messages.shown.clear();
  Click();
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ("INPUT ERROR\r\r(  Var No.4  )\r\rData have not been entered in this field.", messages.shown[0].text);
  EXPECT_EQ(5, Form().grdData->RowCount());
  EXPECT_EQ("Cov 3", Form().grdData->Cells(1, 4));
  EXPECT_EQ(0, modals.opened);
  EXPECT_FALSE(SavedExists());

  // With the new rows filled the request runs on k + 2 rows and an order
  // k + 2 matrix, and the saved file agrees with itself.
  for (int r = 3; r <= 4; ++r)
    for (int c = 2; c <= 4; ++c) Form().grdData->SetCells(c, r, "1");
  std::vector<std::string> shown;
  RecordMatrix({"mat5x5"}, shown);
  Click();
  EXPECT_EQ(5, EntryMatrixSize.columns);
  EXPECT_EQ((Lines{"1.000"}), shown);
  EXPECT_FALSE(SavedExists());
}

// A saved file that stops after k ("1", then a lone "-"): the grid has
// k + 2 numbered rows, every field shows, and the report lists all eight
// among its input lines.
TEST_F(BrenmoorTest, RestoreStoppingAfterKListsEveryShownFieldInTheReport) {
  RestartWith("1\r\n-\r\n");
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ("Invalid numeric input", messages.shown[0].text);
  EXPECT_FALSE(PreviousDataLoaded);
  ASSERT_EQ(3, Form().grdData->RowCount());
  EXPECT_EQ("3", Form().grdData->Cells(0, 2));
  EXPECT_TRUE(Form().lblItems->isVisibleTo(&Form()));
  EXPECT_TRUE(Form().txtinput8->isVisibleTo(&Form()));
  messages.shown.clear();
  SetField(2, "20");
  for (int r = 0; r < 3; ++r)
    for (int c = 2; c <= 4; ++c) Form().grdData->SetCells(c, r, kGood1[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 2)]);
  // Not restored, so the dialog opens on the identity.
  std::vector<std::string> shown;
  modals.Then([&shown](QDialog& dialog) {
    shown.push_back(dialog.findChild<QLineEdit*>("mat1x2")->text().toStdString());
    for (const auto& [name, text] : {std::pair{"mat1x2", "0.6"}, {"mat1x3", "0.3"}, {"mat2x3", "-0.4"}})
      dialog.findChild<QLineEdit*>(name)->setText(text);
    dialog.findChild<QPushButton*>("CloseBtn")->click();
  });
  Click();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
  EXPECT_EQ((Lines{"0.000"}), shown);
  const Lines inputs = {" Number of covariates = 1",
                        " Sample size (N) of control sample= 20",
                        " Control sample mean for task of interest= ",
                        " Control sample mean for task of interest= ",
                        " Control sample SD for task of interest= ",
                        " Case's score on task of interest= ",
                        " Unnamed input X =  ",
                        " Unnamed input X =  "};
  const Lines body = Body();
  ASSERT_GT(body.size(), 8u);
  EXPECT_EQ(inputs, Lines(body.begin(), body.begin() + 8));
  EXPECT_EQ(BrenmoorReportLines(inputs, Program().Inputs(), Program().Outcome()), body);
  EXPECT_EQ(kDefaultSavedLines, test_support::ReadTextLines(SavedPath()));
}

}  // namespace
