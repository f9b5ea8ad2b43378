// The worksheet's creation, fields, notes, focus, Exit and Clear Data.
#include "platform/gui/Controls.h"
#include "tests/worksheet/WorksheetTestSupport.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Compared as the full text of the box, so any change of wording in the program must be repeated
// here.
const char* const kTooLong = "Maximum length of input is 6 characters.";

// Creates one worksheet of each kind with no saved file present, so what is checked comes from the
// settings alone.
TEST_F(WorksheetTest, CreationAppliesTheProgramsSettings) {
  struct Case {
    tKind kind;
    int shownFields;
    bool grid;
    const char* compute;
    // Expected at both ends of the diagonal, 1 and 20. The kind with a grid starts from an
    // identity matrix, the others from zeros.
    double matrixDiagonal;
  } cases[] = {{tKind::EightFields, 8, false, "Compute", 0.0},
               {tKind::GridOneTask, 2, true, "Continue", 1.0},
               {tKind::RawData, 2, false, "Compute", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TfrmTemplate& form = Create(c.kind);
    EXPECT_EQ(form.windowTitle().toStdString(), ProgramTitle);
    EXPECT_EQ(form.cmdCompute->text().toStdString(), c.compute);
    EXPECT_EQ(form.btnclearData->text().toStdString(), "Clear Data ");
    // isVisibleTo asks whether the control would show along with the form, so the answer does not
    // depend on the window being on the screen.
    EXPECT_EQ(form.grdData->isVisibleTo(&form), c.grid);
    EXPECT_EQ(form.lblGridColumnsTitle->isVisibleTo(&form), c.grid);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(form.Field(k)->isVisibleTo(&form), k <= c.shownFields) << k;
      EXPECT_EQ(form.FieldLabel(k)->isVisibleTo(&form), k <= c.shownFields) << k;
      // Fields and labels count from 1, the captions in the settings from 0.
      EXPECT_EQ(form.LabelCaption(k), form.Settings().LabelCaptions[k - 1]);
      EXPECT_TRUE(form.Field(k)->text().isEmpty());
    }
    EXPECT_EQ(StoredMatrix[1][1], c.matrixDiagonal);
    EXPECT_EQ(StoredMatrix[20][20], c.matrixDiagonal);
    EXPECT_EQ(StoredMatrix[1][2], 0.0);
    EXPECT_FALSE(PreviousDataLoaded);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WorksheetTest, DescriptionGetsAScrollBarOnlyBeyond550Characters) {
  TfrmTemplate& form = Create(tKind::EightFields);
  EXPECT_EQ(form.DescripFld->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // 550 is the last length without a bar and 551 the first with one. The policy must follow each
  // change of the text, not only the creation.
  form.DescripFld->setPlainText(QString(550, 'x'));
  EXPECT_EQ(form.DescripFld->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  form.DescripFld->setPlainText(QString(551, 'x'));
  EXPECT_EQ(form.DescripFld->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WorksheetTest, EachFieldIsFilteredAndCutByItsOwnLength) {
  TfrmTemplate& form = Create(tKind::EightFields);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    messages.shown.clear();
    messages.beeps = 0;
    QTest::keyClicks(form.Field(k), "12345");
    EXPECT_TRUE(messages.shown.empty());
    // "6" still fits and "7" is the seventh character, so the text stays at "123456". All of it
    // ends up selected, and the next key would replace it.
    QTest::keyClicks(form.Field(k), "67");
    EXPECT_EQ(Text(form.Field(k)), "123456");
    EXPECT_EQ(form.Field(k)->selectedText().toStdString(), "123456");
    // Only the first box is pinned down; the test leaves open how many boxes and beeps follow.
    ASSERT_GE(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text, kTooLong);
    EXPECT_GE(messages.beeps, 1);
  }
  // The other fields' lengths do not count: field 1 is full, field 2 takes five more.
  form.Field(2)->clear();
  messages.shown.clear();
  // The comma is taken as the decimal point and the "a" is refused with the single box, which
  // leaves "-1.5".
  QTest::keyClicks(form.Field(2), "-1,5a");
  EXPECT_EQ(Text(form.Field(2)), "-1.5");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Enter numeric data only."), std::string::npos);
}

// Six characters, the most a field or a grid cell takes, show whole in it
// with the cursor after them (as while it has the focus), in every kind of
// worksheet.
TEST_F(WorksheetTest, SixCharactersShowWholeInEveryFieldAndCell) {
  const char* const widest[] = {"000000", "123456", "-0.000", "999999"};
  for (tKind kind : {tKind::EightFields, tKind::GridOneTask, tKind::GridTwoTasks, tKind::RawData}) {
    TfrmTemplate& form = Create(kind);
    ShowActive(form);
    for (int k = 1; k <= 8; ++k) {
      // A negative spare width would mean that part of the text is cut off.
      for (const char* text : widest)
        EXPECT_GE(platform::LineEditSpareWidth(*form.Field(k), text), 0) << "field " << k << " " << text;
      EXPECT_GE(platform::LineEditSpareHeight(*form.Field(k)), 0) << "field " << k;
    }
    // UseDataGrid follows the program just created, so the kinds without a grid stop here.
    if (!UseDataGrid) continue;
    form.grdData->setFocus();
    // Column 0 is left out, as it holds the row numbers. An editor exists only while the grid has
    // the focus, so the focus is set first.
    for (int col = 1; col <= 4; ++col) {
      form.grdData->SetCurrentCell(col, 0);
      ASSERT_NE(form.grdData->Editor(), nullptr);
      for (const char* text : widest)
        EXPECT_GE(platform::LineEditSpareWidth(*form.grdData->Editor(), text), 0) << "column " << col << " " << text;
    }
  }
}

TEST_F(WorksheetTest, NotesCaptionEndsBeforeTheNotesField) {
  TfrmTemplate& form = Create(tKind::EightFields);
  const QLabel& caption = *form.lblComments;
  EXPECT_EQ(caption.text().toStdString(), "User's Notes:");
  EXPECT_TRUE(QFontInfo(caption.font()).bold());
  EXPECT_EQ(caption.pos(), QPoint(6, 8));
  EXPECT_EQ(form.memoComments->geometry(), QRect(112, 110, 666, 25));
  // The notes field is placed in window coordinates, so the caption's left edge is mapped to the
  // form before the two are compared.
  const int captionLeft = caption.mapTo(&form, QPoint(0, 0)).x();
  const int textRight = captionLeft + QFontMetrics(caption.font()).horizontalAdvance(caption.text());
  // Checks the drawn text first and then the label's own box, which may touch the field but not
  // overlap it.
  EXPECT_LT(textRight, form.memoComments->x());
  EXPECT_LE(captionLeft + caption.width(), form.memoComments->x());
}

TEST_F(WorksheetTest, NotesGrowOnEnterAndShrinkWhenLeft) {
  TfrmTemplate& form = Create(tKind::EightFields);
  ShowActive(form);
  form.memoComments->setFocus();
  QTest::keyClicks(form.memoComments, "first");
  EXPECT_EQ(form.memoComments->height(), 25);
  QTest::keyClick(form.memoComments, Qt::Key_Return);
  EXPECT_EQ(form.memoComments->height(), 70);
  form.txtInput1->setFocus();
  EXPECT_EQ(form.memoComments->height(), 25);
  // The keys go to the notes while field 1 has the focus, so the text grows but the height does
  // not. Only entering the field, on the next line, measures the two lines.
  QTest::keyClicks(form.memoComments, "second");
  form.memoComments->setFocus();  // two lines: grows on entering
  EXPECT_EQ(form.memoComments->height(), 70);
  // Text set by the program is cut to 250 characters as well, not just typed text.
  form.memoComments->setPlainText(QString(300, 'n'));
  EXPECT_EQ(form.memoComments->toPlainText().size(), 250);
}

TEST_F(WorksheetTest, ShowingTheWorksheetFocusesByTheSavedFieldCount) {
  struct Case {
    tKind kind;
    // Null stands for a start without a saved file.
    const char* file;
    // Eight saved values put the focus on field 7, the first score of the case, so that a new case
    // can be typed over the same controls. Two values leave it on field 1.
    int focused;
  } cases[] = {{tKind::EightFields, nullptr, 1},
               {tKind::EightFields, "100 15 90 12 .6 25 80 70 ", 7},
               {tKind::RawData, "20 2       ", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused);
    // The file must be removed and rewritten before Create, or the worksheet would start with the
    // previous round's inputs.
    std::filesystem::remove(SavedPath());
    if (c.file) WriteSaved(c.file);
    TfrmTemplate& form = Create(c.kind);
    ShowActive(form);
    EXPECT_EQ(form.focusWidget(), form.Field(c.focused));
  }
}

TEST_F(WorksheetTest, ExitAsksAndEndsOnlyOnYes) {
  TfrmTemplate& form = Create(tKind::EightFields);
  // The answer is queued before the click, because the question is asked and answered inside it.
  messages.AnswerNext(platform::tMessageAnswer::No);
  form.ExitBtn->click();
  EXPECT_FALSE(platform::TerminationRequested());
  messages.AnswerNext(platform::tMessageAnswer::Yes);
  form.ExitBtn->click();
  EXPECT_TRUE(platform::TerminationRequested());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Confirmation);
  EXPECT_EQ(messages.shown[0].text, "Exit from program?");
}

TEST_F(WorksheetTest, ClearDataEmptiesFieldsAndNotesAndDeletesTheFile) {
  WriteSaved("100 15 90 12 .6 25 ");
  TfrmTemplate& form = Create(tKind::EightFields);
  ShowActive(form);
  form.txtinput8->setText("70");
  form.memoComments->setPlainText("a note");
  // Set after Create, which resets the matrix, so the 0 expected below can only come from Clear
  // Data.
  StoredMatrix[2][3] = 0.5;
  form.txtinput8->setFocus();
  form.btnclearData->click();
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(form.Field(k)->text().isEmpty());
  EXPECT_TRUE(form.memoComments->toPlainText().isEmpty());
  EXPECT_FALSE(platform::FileExists(SavedPath()));
  EXPECT_EQ(StoredMatrix[2][3], 0.0);
  EXPECT_TRUE(PreviousDataLoaded);  // unchanged
  EXPECT_EQ(form.focusWidget(), form.txtInput1);
  // With the file already gone, a second clear must pass without an error box.
  form.btnclearData->click();  // nothing left to delete
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
