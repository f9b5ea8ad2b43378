// The saved-inputs file in both layouts: writing at Compute, restoring at
// creation, and the rules for malformed files.
#include <unistd.h>

#include "tests/worksheet/WorksheetTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Collects the texts of fields 1 to count; Field numbers start at 1, so a test can compare just
// the fields its worksheet kind uses.
std::vector<std::string> FieldTexts(const TfrmTemplate& form, int count) {
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k) texts.push_back(Text(form.Field(k)));
  return texts;
}

// Confirms the matrix dialog after typing these off-diagonal cells; records
// the texts the dialog showed first.
platform::ScriptedModals::Step TypeMatrix(std::vector<std::pair<const char*, const char*>> cells,
                                          std::vector<std::string>* shown = nullptr) {
  // The step runs later, when Compute opens the dialog, so the cells are captured by value. The
  // shown vector is captured as a pointer and must outlive the click that triggers the step.
  return [cells, shown](QDialog& dialog) {
    for (const auto& [name, text] : cells) {
      auto* cell = dialog.findChild<QLineEdit*>(name);
      ASSERT_NE(cell, nullptr) << name;
      // The text has to be read before setText replaces it, or the list would hold the typed
      // values.
      if (shown) shown->push_back(cell->text().toStdString());
      cell->setText(text);
    }
    dialog.findChild<QPushButton*>("CloseBtn")->click();
  };
}

TEST_F(WorksheetTest, OneLineLayoutRoundTrip) {
  TfrmTemplate& form = Create(tKind::EightFields);
  SetFields(form, {"100", "15", "90", "12", ".6", "25", "80", "70"});
  form.cmdCompute->click();
  // The file keeps the texts as typed, ".6" included, with a space after each of the eight fields.
  EXPECT_EQ(ReadSaved(), "100 15 90 12 .6 25 80 70 ");

  TfrmTemplate& next = Create(tKind::EightFields);
  EXPECT_TRUE(PreviousDataLoaded);
  // Restored values pass through a number, so ".6" returns as "0.6". Just the first six fields are
  // filled: 80 and 70 are in the file, yet fields 7 and 8 stay empty.
  EXPECT_EQ(FieldTexts(next, 8), (Names{"100", "15", "90", "12", "0.6", "25", "", ""}));
}

// Only blanks, tabs and line ends separate the values: another control
// character (NUL here) is refused like any other bad character, instead of
// restoring every later value one field on.
TEST_F(WorksheetTest, OneLineRestoreReadsNumbersAndStopsAtAMalformedOne) {
  using namespace std::string_literals;
  struct Case {
    std::string content;
    Names fields;
    bool loaded;
    Names boxes;
  } cases[] = {
      {"50 10 ", {"50", "10", "0", "0", "0", "0"}, true, {}},
      {"12.50 3\r\n4\t5 6\r7", {"12.5", "3", "4", "5", "6", "7"}, true, {}},
      {"1e3 2E-1 +4 5. .5 -0.25 99", {"1000", "0.2", "4", "5", "0.5", "-0.25"}, true, {}},
      {"1 - 3 4 5 6", {"1", "", "", "", "", ""}, false, {"Invalid numeric input"}},
      {"1 2 3x", {"1", "2", "", "", "", ""}, false, {"Invalid numeric input"}},
      {"100 15 10\0005 15 20 25 "s, {"100", "15", "", "", "", ""}, false, {"Invalid numeric input"}},
      {"1 2 3 4\x1f 5 6 7", {"1", "2", "3", "", "", ""}, false, {"Invalid numeric input"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WriteSaved(c.content);
    messages.shown.clear();
    TfrmTemplate& form = Create(tKind::EightFields);
    EXPECT_EQ(FieldTexts(form, 6), c.fields);
    EXPECT_EQ(PreviousDataLoaded, c.loaded);
    EXPECT_EQ(Texts(), c.boxes);
    if (!c.boxes.empty()) {
      EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
    }
  }
}

// A saved-inputs file with a UTF-8 byte-order mark, as a Windows editor
// writes it, restores the same values as without it, in both layouts.
TEST_F(WorksheetTest, RestoreSkipsAByteOrderMarkAtTheStart) {
  const std::string bom = "\xEF\xBB\xBF";
  WriteSaved(bom + "100 15 90 12 .6 25 80 70 ");
  TfrmTemplate& form = Create(tKind::EightFields);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(form, 6), (Names{"100", "15", "90", "12", "0.6", "25"}));
  EXPECT_TRUE(messages.shown.empty());

  WriteSaved(bom + "1\r\n20\r\nMemory\r\n50\r\n10\r\n30\r\nAge\r\n60\r\n8\r\n71\r\n1.000\r\n0.400\r\n1.000\r\n");
  TfrmTemplate& grid = Create(tKind::GridOneTask);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(grid, 2), (Names{"1", "20"}));
  ASSERT_EQ(grid.grdData->RowCount(), 2);
  EXPECT_EQ(grid.grdData->Cells(1, 0), "Memory");
  EXPECT_EQ(grid.grdData->Cells(4, 1), "71");
  EXPECT_EQ(StoredMatrix[1][2], 0.4);
  EXPECT_TRUE(messages.shown.empty());
}

// The restore reads as far as its values go, whatever the size of the
// file: 4 GB of zero bytes (a sparse file, without disk space) after the
// values, 20 MB of line ends before them. A line longer than the reader
// takes, where a value or a grid cell is read, stops the restore with a box
// naming the file.
TEST_F(WorksheetTest, RestoreReadsOnlyAsFarAsItsValuesGo) {
  WriteSaved("100 15 90 12 .6 25 ");
  ASSERT_EQ(truncate(SavedPath().c_str(), 4ll << 30), 0);
  TfrmTemplate& form = Create(tKind::EightFields);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(form, 6), (Names{"100", "15", "90", "12", "0.6", "25"}));

  WriteSaved(std::string(20 << 20, '\n') + "50 10");
  TfrmTemplate& second = Create(tKind::EightFields);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(second, 6), (Names{"50", "10", "0", "0", "0", "0"}));
  EXPECT_TRUE(messages.shown.empty());

  const Names tooLong{"Cannot read file \"" + SavedPath() + "\": a line is longer than 1048576 characters."};
  WriteSaved("1 2 ");
  ASSERT_EQ(truncate(SavedPath().c_str(), 4ll << 30), 0);
  TfrmTemplate& third = Create(tKind::EightFields);
  EXPECT_FALSE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(third, 3), (Names{"1", "2", ""}));
  EXPECT_EQ(Texts(), tooLong);

  messages.shown.clear();
  WriteSaved("1\n20\n");
  ASSERT_EQ(truncate(SavedPath().c_str(), 4ll << 30), 0);
  Create(tKind::GridOneTask);
  EXPECT_FALSE(PreviousDataLoaded);
  EXPECT_EQ(Texts(), tooLong);
}

TEST_F(WorksheetTest, RawDataWorksheetWritesTheFileButRestoresNothing) {
  TfrmTemplate& form = Create(tKind::RawData);
  SetFields(form, {"20", "2"});
  form.cmdCompute->click();
  // Six empty fields still write their separators, so the 2 is followed by seven spaces.
  EXPECT_EQ(ReadSaved(), "20 2       ");
  TfrmTemplate& next = Create(tKind::RawData);
  // The flag is set even though no field gets a value back.
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(next, 2), (Names{"", ""}));
  EXPECT_FALSE(next.txtInput3->isVisibleTo(&next));
}

TEST_F(WorksheetTest, OneValuePerLineLayoutRoundTrip) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  SetFields(form, {"2", "20"});
  const char* rows[3][4] = {{"Memory", "50", "10", "30"}, {"Age", "60.5", "8", "71"}, {"Years", "12", "3", "9"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 4; ++c) form.grdData->SetCells(c, r, rows[r][c - 1]);
  modals.Then(TypeMatrix({{"mat1x2", "0.5"}, {"mat1x3", "0.3"}, {"mat2x3", "-0.2"}}));
  form.cmdCompute->click();
  ASSERT_EQ(Program().computeCalls, 1);
  const Names expected = {"2",  "20", "Memory", "50",    "10",    "30",    "Age",   "60.5",  "8",     "71",
                          "Years", "12", "3",      "9",     "1.000", "0.500", "1.000", "0.300", "-0.200", "1.000"};
  EXPECT_EQ(test_support::ReadTextLines(SavedPath()), expected);

  TfrmTemplate& next = Create(tKind::GridOneTask);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(next, 2), (Names{"2", "20"}));
  ASSERT_EQ(next.grdData->RowCount(), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(next.grdData->Cells(c, r), rows[r][c - 1]);
  EXPECT_EQ(StoredMatrix[1][2], 0.5);
  EXPECT_EQ(StoredMatrix[2][3], -0.2);
  EXPECT_EQ(next.cmdCompute->text().toStdString(), "Continue");
  EXPECT_FALSE(next.txtInput3->isVisibleTo(&next));

  // The next Compute starts the dialog from the restored correlations.
  std::vector<std::string> shown;
  modals.Then(TypeMatrix({{"mat1x2", "0.5"}, {"mat1x3", "0.3"}, {"mat2x3", "-0.2"}}, &shown));
  next.cmdCompute->click();
  EXPECT_EQ(shown, (Names{"0.500", "0.300", "-0.200"}));
}

// Without a saved-inputs file the first dialog shows the identity; once a
// matrix was confirmed, the next dialog opens on it.
TEST_F(WorksheetTest, DialogStartsFromTheIdentityThenFromTheConfirmedMatrix) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  SetFields(form, {"1", "20"});
  // One covariate gives two rows here, so mat1x2 is the single off-diagonal cell.
  for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, 0, "5"), form.grdData->SetCells(c, 1, "5");
  std::vector<std::string> first, second;
  // Steps are used in the order queued, one for each Compute click.
  modals.Then(TypeMatrix({{"mat1x2", "0.7"}}, &first));
  modals.Then(TypeMatrix({{"mat1x2", "0.7"}}, &second));
  form.cmdCompute->click();
  frmTemplateResults->cmdReturn->click();
  form.cmdCompute->click();
  EXPECT_EQ(Program().computeCalls, 2);
  EXPECT_EQ(first, (Names{"0.000"}));
  EXPECT_EQ(second, (Names{"0.700"}));
  EXPECT_EQ(StoredMatrix[1][2], 0.7);
}

TEST_F(WorksheetTest, GridRestoreStopsAtACountThatIsNotAWholeCovariateCount) {
  // Each content fails at the count for a different reason: a fraction, a whole number out of
  // range, and text that is no number.
  struct Case {
    const char* content;
    const char* box;
  } cases[] = {{"2.5\n20\n", "'2.5' is not a valid integer value"},
               {"50\n20\n", "'50' is not a valid number of covariates"},
               {"-\n20\n", "Invalid numeric input"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WriteSaved(c.content);
    messages.shown.clear();
    TfrmTemplate& form = Create(tKind::GridOneTask);
    EXPECT_EQ(Texts(), (Names{c.box}));
    EXPECT_FALSE(PreviousDataLoaded);
    // The visibility step did not run: every field still shows.
    EXPECT_TRUE(form.txtinput8->isVisibleTo(&form));
    // The diagonal is 1 even though the restore stopped before reaching any matrix value.
    EXPECT_EQ(StoredMatrix[1][1], 1.0);
  }
}

// A restore that stops right after the number of covariates: the field's
// change handler has already sized and numbered the grid for that number,
// and every field still shows, so the report lists all eight.
TEST_F(WorksheetTest, GridRestoreStoppingAfterTheCovariateCountHasSizedTheGrid) {
  struct Case {
    const char* content;
    int rows;
  } cases[] = {{"1\n-\n", 3}, {"3\n-\n", 5}};
  // This kind has two rows more than covariates, so 1 gives 3 rows and 3 gives 5. The "-" on the
  // second line then stops the restore.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WriteSaved(c.content);
    messages.shown.clear();
    TfrmTemplate& form = Create(tKind::GridTwoTasks);
    EXPECT_EQ(Texts(), (Names{"Invalid numeric input"}));
    EXPECT_FALSE(PreviousDataLoaded);
    EXPECT_EQ(GridRowCount, c.rows);
    ASSERT_EQ(form.grdData->RowCount(), c.rows);
    for (int r = 0; r < c.rows; ++r) EXPECT_EQ(form.grdData->Cells(0, r), std::to_string(r + 1));
    // The last row holds the last covariate under its default name.
    EXPECT_EQ(form.grdData->Cells(1, c.rows - 1), c.rows == 3 ? "Cov 1" : "Cov 3");
    EXPECT_TRUE(form.lblItems->isVisibleTo(&form));
    EXPECT_EQ(form.lblItems->text().toStdString(), "Var No.");
    EXPECT_TRUE(form.txtinput8->isVisibleTo(&form));
    const Names lines = form.InputLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string(" Number of covariates = ") + (c.rows == 3 ? "1" : "3"));
    EXPECT_EQ(lines[7], " Input 8= ");
  }
}

TEST_F(WorksheetTest, GridRestorePastTheEndGivesZerosAndEmptyCells) {
  // The file ends after the first grid cell. Missing cells read as empty and the missing
  // correlation as 0, while the diagonal remains 1; this still counts as loaded and shows no
  // message. The carriage returns do not end up in the values.
  WriteSaved("1\r\n9\r\nScore\r\n");
  TfrmTemplate& form = Create(tKind::GridOneTask);
  EXPECT_TRUE(PreviousDataLoaded);
  EXPECT_EQ(FieldTexts(form, 2), (Names{"1", "9"}));
  EXPECT_EQ(form.grdData->RowCount(), 2);
  EXPECT_EQ(form.grdData->Cells(1, 0), "Score");
  EXPECT_EQ(form.grdData->Cells(2, 0), "");
  EXPECT_EQ(StoredMatrix[1][2], 0.0);
  EXPECT_EQ(StoredMatrix[2][2], 1.0);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
