// The summary-statistics grid: shape, rows from the covariate field, the
// limit of 12, the cells' key rules and Clear Data.
#include "tests/worksheet/WorksheetTestSupport.h"

#include "platform/Exceptions.h"
#include "shell/SummaryGrid.h"

namespace {

// Reads one column from top to bottom. The grid takes the column before the row, here and in
// SetCells and SetCurrentCell.
std::vector<std::string> Column(const TfrmTemplate& form, int col) {
  std::vector<std::string> cells;
  for (int r = 0; r < form.grdData->RowCount(); ++r) cells.push_back(form.grdData->Cells(col, r));
  return cells;
}

using Names = std::vector<std::string>;

// With no saved inputs the grid starts with four rows: the task and three covariates.
TEST_F(WorksheetTest, FirstStartShowsTheDefaultGridSizedAndLabelled) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  EXPECT_EQ(Column(form, 0), (Names{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(form, 1), (Names{"Task", "Cov 1", "Cov 2", "Cov 3"}));
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(Column(form, c), (Names{"", "", "", ""}));
  // Centred in a width of 800: (800 - 273) / 2 = 263.5, which must come out as 263.
  EXPECT_EQ(form.grdData->geometry(), QRect(263, 200, 273, 88));
  EXPECT_EQ(form.lblItems->text().toStdString(), "Test No.");
  EXPECT_EQ(form.lblItems->geometry().topLeft(), QPoint(263, 184));
  QLabel* cols[] = {form.lblCol1, form.lblCol2, form.lblCol3, form.lblCol4, form.lblCol5, form.lblCol6};
  const char* captions[] = {"Name", "Mean", "SD", "Score"};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(cols[i - 1]->isVisibleTo(&form), i <= 4) << i;
    // Label i stands two pixels inside column i: Name at 263 + 54 + 2 = 319, Mean at 373. The two
    // hidden labels are placed by the same rule.
    EXPECT_EQ(cols[i - 1]->geometry().topLeft(), QPoint(263 + i * 54 + 2, 184)) << i;
    if (i <= 4) {
      EXPECT_EQ(cols[i - 1]->text().toStdString(), captions[i - 1]);
    }
  }
  EXPECT_TRUE(form.lblGridColumnsTitle->text().isEmpty());
}

TEST_F(WorksheetTest, CovariateFieldSetsTheRowsUpToTheLimitOf12) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  // Typed key by key, because the grid follows each change of the text. "5" gives six rows, the
  // task and five covariates.
  QTest::keyClicks(form.txtInput1, "5");
  EXPECT_EQ(Column(form, 1), (Names{"Task", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5"}));
  EXPECT_EQ(Column(form, 0).back(), "6");
  EXPECT_TRUE(messages.shown.empty());
  // The text becomes "56", which is over the limit. The field is set back to 12 and selected, so
  // the next key replaces it.
  QTest::keyClicks(form.txtInput1, "6");
  EXPECT_EQ(Texts(), (Names{"Maximum size of grid is 12 rows."}));
  EXPECT_EQ(Text(form.txtInput1), "12");
  EXPECT_EQ(form.txtInput1->selectedText().toStdString(), "12");
  // Twelve covariates and the task row make 13.
  EXPECT_EQ(form.grdData->RowCount(), 13);
  // Six rows of 21 and 4 pixels more make 130, and the width grows by 17 from 273 to 290.
  EXPECT_EQ(form.grdData->size(), QSize(290, 130));  // six rows visible, room for the scroll bar
  // Row 6 still gets a default name, while row 7 starts empty for the user to fill in.
  EXPECT_EQ(form.grdData->Cells(1, 6), "Cov 6");
  EXPECT_EQ(form.grdData->Cells(1, 7), "");
}

TEST_F(WorksheetTest, TwoTaskGridUsesItsNamesAndPlacement) {
  TfrmTemplate& form = Create(tKind::GridTwoTasks);
  EXPECT_EQ(Column(form, 1), (Names{"Y1", "Y2", "Cov 1", "Cov 2"}));
  // Two task rows come before the covariates here, so 1 gives three rows where the one-task grid
  // has two.
  QTest::keyClicks(form.txtInput1, "1");
  EXPECT_EQ(Column(form, 1), (Names{"Y1", "Y2", "Cov 1"}));
  EXPECT_EQ(form.grdData->x(), 422);  // (800 - 273) / 1.25 = 421.6
  EXPECT_EQ(form.lblItems->text().toStdString(), "Var No.");
}

TEST_F(WorksheetTest, CovariateFieldTextsThatGiveNoRowCount) {
  struct Case {
    const char* text;
    const char* box;  // substring of the one box shown, or "" for none
  } cases[] = {{"a", "There is an invalid data entry"},
               {"2.5", "'2.5' is not a valid integer value"},
               {"-", ""},
               {"-4", ""},
               {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TfrmTemplate& form = Create(tKind::GridOneTask);
    messages.shown.clear();
    // setText brings the whole text in one change. Typed by key, "2.5" would pass through "2" and
    // set three rows on the way.
    form.txtInput1->setText(c.text);
    // None of these texts may touch the default four rows. A lone minus and a negative number are
    // passed over without a box.
    EXPECT_EQ(form.grdData->RowCount(), 4);
    if (*c.box == 0) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find(c.box), std::string::npos);
    }
  }
}

// Leading blanks and a minus sign are accepted; a decimal point, a blank between digits or a
// number too large for int is not. The last case is the largest 32-bit int. Negative numbers pass
// here, so callers that need a count have to check the sign themselves.
TEST(WholeNumberOfText, AcceptsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    int value;
    bool ok;
  } cases[] = {{"2", 2, true},      {"  3", 3, true},         {"-1", -1, true},     {"12", 12, true},
               {"2.5", 0, false},   {"2.", 0, false},         {"1 2", 0, false},    {"", 0, false},
               {"-", 0, false},     {"99999999999", 0, false}, {"2147483647", 2147483647, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.ok) {
      EXPECT_EQ(WholeNumberOfText(c.text), c.value);
    } else {
      try {
        WholeNumberOfText(c.text);
        // Reached only when nothing was thrown. It marks the failure without ending the test, so
        // the remaining texts are still tried.
        ADD_FAILURE() << "accepted";
      } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' is not a valid integer value");
      }
    }
  }
}

TEST_F(WorksheetTest, GridCellsFilterNumbersAndLimitLengths) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  ShowActive(form);
  form.grdData->setFocus();
  form.grdData->SetCurrentCell(2, 1);
  ASSERT_NE(form.grdData->Editor(), nullptr);
  // The comma becomes the decimal point, and the "x" is refused with one box and one beep.
  QTest::keyClicks(form.grdData->Editor(), "1,5x");
  EXPECT_EQ(form.grdData->Cells(2, 1), "1.5");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Enter numeric data only."), std::string::npos);
  EXPECT_EQ(messages.beeps, 1);
  messages.shown.clear();
  // "1.5" has three characters, so 2, 3 and 4 fill the cell to six and the 5 is cut with the one
  // warning.
  QTest::keyClicks(form.grdData->Editor(), "2345");
  EXPECT_EQ(form.grdData->Cells(2, 1), "1.5234");
  EXPECT_EQ(Texts(), (Names{"Maximum length of input is 6 characters."}));
  EXPECT_EQ(form.grdData->Editor()->text().toStdString(), "1.5234");

  // Names take any key and are warned about from the sixth character, not cut.
  messages.shown.clear();
  form.grdData->SetCurrentCell(1, 2);
  ASSERT_NE(form.grdData->Editor(), nullptr);
  // Empties the default name first, so that "Memory" is counted from its first letter. Its sixth
  // letter gives the first box, and the "2" after it the second.
  form.grdData->Editor()->clear();
  QTest::keyClicks(form.grdData->Editor(), "Memory");
  EXPECT_EQ(messages.shown.size(), 1u);
  QTest::keyClicks(form.grdData->Editor(), "2");
  EXPECT_EQ(form.grdData->Cells(1, 2), "Memory2");
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(WorksheetTest, ActivationAndLeavingMoveTheCurrentCell) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  // The handlers are called directly: activation goes to the first Mean cell, leaving the
  // covariate field to the first name.
  form.FormActivate();
  EXPECT_EQ(form.grdData->Col(), 2);
  EXPECT_EQ(form.grdData->Row(), 0);
  form.txtInput1Exit();
  EXPECT_EQ(form.grdData->Col(), 1);
  EXPECT_EQ(form.grdData->Row(), 0);

  // Moving the current cell leaves the focus where it is; the grid opens
  // its editor when it gets the focus.
  ShowActive(form);
  form.txtInput2->setFocus();
  form.FormActivate();
  EXPECT_EQ(form.focusWidget(), form.txtInput2);
  EXPECT_EQ(form.grdData->Editor(), nullptr);
  // The focus passes on to the editor, which is why focusWidget is compared with the editor and
  // not with the grid.
  form.grdData->setFocus();
  ASSERT_NE(form.grdData->Editor(), nullptr);
  EXPECT_EQ(form.focusWidget(), form.grdData->Editor());
  EXPECT_EQ(form.grdData->Col(), 2);
  form.txtInput2->setFocus();
  EXPECT_EQ(form.focusWidget(), form.txtInput2);
  // Leaving the grid moves the current cell from the Mean back to the name column.
  EXPECT_EQ(form.grdData->Col(), 1);
}

TEST_F(WorksheetTest, ClearDataEmptiesTheGridAndKeepsItsSize) {
  for (tKind kind : {tKind::GridOneTask, tKind::GridTwoTasks}) {
    const bool two = kind == tKind::GridTwoTasks;
    TfrmTemplate& form = Create(kind);
    // Set before the cells are filled, so the loop below covers exactly the rows that remain, two
    // or three.
    form.txtInput1->setText("1");
    for (int r = 0; r < form.grdData->RowCount(); ++r)
      for (int c = 1; c <= 4; ++c) form.grdData->SetCells(c, r, "9");
    StoredMatrix[1][2] = StoredMatrix[2][1] = 0.4;
    form.btnclearData->click();
    // The row count stays as set by the covariate field and does not go back to the four of a
    // first start.
    EXPECT_EQ(form.grdData->RowCount(), two ? 3 : 2);
    // The two-task grid gets its default names back, while the one-task grid is left with empty
    // names.
    EXPECT_EQ(Column(form, 1), (two ? Names{"Y1", "Y2", "Cov 1"} : Names{"", ""}));
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(Column(form, c), Names(two ? 3 : 2, ""));
    // The matrix goes back to an identity, not to all zeros, as a grid program starts with.
    EXPECT_EQ(StoredMatrix[1][2], 0.0);
    EXPECT_EQ(StoredMatrix[2][2], 1.0);
  }
}

}  // namespace
