// The matrix entry dialog, driven from scripts: Continue's checks and
// questions, Clear Data, Return to Worksheet, and the cells it builds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Messages.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Modal.h"
#include "shell/Metrics_Papers.h"

using platform::ScriptedMessages;
using platform::ScriptedModals;
using platform::tMessageAnswer;
using platform::tMessageKind;

namespace {

const char* kRange = "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values";

// Takes the row first, as the user reads it, while Cell and the matrix elements take the column
// first. Question(3, 1) is about Cell(d, 1, 3), the widget "mat1x3".
std::string Question(int row, int column) {
  return "Do you want continue with cell (" + std::to_string(row) + "," + std::to_string(column) +
         ") set to the default value of '0.000'?";
}

// Gives null when there is no such cell, which is how the tests show that nothing lies above the
// diagonal.
QLineEdit* Cell(QDialog& d, int c, int r) { return d.findChild<QLineEdit*>(QString("mat%1x%2").arg(c).arg(r)); }
// click() runs the button's handler before it returns, so a check on the next line already sees
// the result.
void Press(QDialog& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }

class MatrixEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    matrix = std::make_unique<tEntry_matrix>();
    // Indexes start at 1. Only the diagonal is set, and the tests expect the other cells to show
    // 0.000.
    for (int i = 1; i <= 3; ++i) (*matrix)[i][i] = 1;
  }
  // Opens the dialog on the order-3 matrix and runs the step inside it.
  void Run(const std::function<void(QDialog&)>& step) {
    // The step is queued first because ShowSquareMatrixForm returns only when the dialog has
    // closed. Each step must therefore end by pressing Return to Worksheet or a Continue that
    // succeeds; otherwise the check on unscripted fails.
    ScriptedModals modals;
    modals.Then(step);
    ShowSquareMatrixForm(*matrix, {3, 3}, "Matrix Entry", "", "", nullptr, true);
    EXPECT_EQ(modals.unscripted, 0) << "the dialog was left open";
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& s : boxes.shown) texts.push_back(s.text);
    return texts;
  }
  std::unique_ptr<tEntry_matrix> matrix;
  ScriptedMessages boxes;
};

TEST_F(MatrixEntryTest, BuildsTheLowerTriangle) {
  Run([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "SqMatFrm");
    EXPECT_EQ(d.windowTitle(), "Matrix Entry");
    EXPECT_EQ(d.size(), QSize(800, 600));
    // Without a close button in the title bar, the user has to leave through the dialog's own
    // buttons, which settle MatrixEntryCancelled.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    // Order 3 has 3 * 4 / 2 = 6 cells on and below the diagonal.
    EXPECT_EQ(d.findChildren<QLineEdit*>().size(), 6);
    EXPECT_EQ(Cell(d, 2, 1), nullptr);
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= r; ++c) {
        QLineEdit* cell = Cell(d, c, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), c == r ? "1.000" : "0.000");
        EXPECT_EQ(cell->isReadOnly(), c == r);
        EXPECT_EQ(cell->focusPolicy() == Qt::ClickFocus, c == r);  // diagonal skipped by Tab
        EXPECT_EQ(cell->maxLength(), 6);
        // The steps of 37 and 16 equal the size of a cell, so the cells touch without overlapping.
        // Column 2 of row 3 lies at x = 70, y = 82.
        EXPECT_EQ(cell->geometry(), QRect(37 * c - 4, 16 * r + 34, 37, 16));
      }
    EXPECT_EQ(d.findChild<QPushButton*>("CloseBtn")->text(), "Continue");
    EXPECT_EQ(d.findChild<QPushButton*>("ClearBtn")->text(), "Clear Data");
    EXPECT_EQ(d.findChild<QPushButton*>("ReturnBtn")->text(), "Return to Worksheet");
    Press(d, "ReturnBtn");
  });
  EXPECT_TRUE(MatrixEntryCancelled);
}

TEST_F(MatrixEntryTest, ContinueAsksOncePerZeroCellInColumnOrder) {
  // One answer for each of the three cells below the diagonal, which are visited down column 1 and
  // then column 2.
  for (int i = 0; i < 3; ++i) boxes.AnswerNext(tMessageAnswer::Yes);
  Run([](QDialog& d) { Press(d, "CloseBtn"); });
  EXPECT_FALSE(MatrixEntryCancelled);
  EXPECT_EQ(Texts(), (std::vector<std::string>{Question(2, 1), Question(3, 1), Question(3, 2)}));
  for (const auto& s : boxes.shown) EXPECT_EQ(s.kind, tMessageKind::Confirmation);
}

// A Yes is remembered for its cell, so the second Continue starts its questions at (3,1). A No
// ends the pass at once, and (3,2) isn't asked about until the pass after it.
TEST_F(MatrixEntryTest, AnsweredCellsAreNotAskedAgainAndNoStops) {
  boxes.AnswerNext(tMessageAnswer::Yes);  // (2,1)
  boxes.AnswerNext(tMessageAnswer::No);   // (3,1): stays open, focus there
  boxes.AnswerNext(tMessageAnswer::Yes);  // second Continue: (3,1)
  boxes.AnswerNext(tMessageAnswer::Yes);  // (3,2)
  Run([](QDialog& d) {
    Press(d, "CloseBtn");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), Cell(d, 1, 3));
    Press(d, "CloseBtn");
  });
  EXPECT_EQ(Texts(), (std::vector<std::string>{Question(2, 1), Question(3, 1), Question(3, 1), Question(3, 2)}));
}

// Continue writes each value to [c][r] and to [r][c], so the matrix stays symmetric. The question
// depends on the text "0.000", not on the value, so a typed "0" is taken as meant.
TEST_F(MatrixEntryTest, StoresAndMirrorsEveryCell) {
  Run([](QDialog& d) {
    Cell(d, 1, 2)->setText("0.5");
    Cell(d, 1, 3)->setText("0,25");  // a comma is a decimal point here
    Cell(d, 2, 3)->setText("0");     // not the text 0.000: no question
    Press(d, "CloseBtn");
  });
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_DOUBLE_EQ((*matrix)[1][2], 0.5);
  EXPECT_DOUBLE_EQ((*matrix)[2][1], 0.5);
  EXPECT_DOUBLE_EQ((*matrix)[1][3], 0.25);
  EXPECT_DOUBLE_EQ((*matrix)[3][1], 0.25);
  EXPECT_DOUBLE_EQ((*matrix)[2][3], 0);
  EXPECT_DOUBLE_EQ((*matrix)[3][3], 1);
}

struct RejectCase {
  const char* text;
  const char* message;
};

// Reuses the matrix, the boxes and Run of the base fixture and adds only the parameter.
class MatrixRejectTest : public MatrixEntryTest, public ::testing::WithParamInterface<RejectCase> {};

// Only the middle one of three cells is bad. Continue goes through (1,2), (1,3), (2,3) in column
// and row, so the first value is stored, the second refused and the third never reached.
TEST_P(MatrixRejectTest, ContinueStopsAtTheCell) {
  Run([](QDialog& d) {
    Cell(d, 1, 2)->setText("0.1");
    Cell(d, 1, 3)->setText(GetParam().text);
    Cell(d, 2, 3)->setText("0.2");
    Press(d, "CloseBtn");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), Cell(d, 1, 3));
    // After the refusal the dialog is still open, and Run needs it closed.
    Press(d, "ReturnBtn");
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{GetParam().message});
  EXPECT_DOUBLE_EQ((*matrix)[1][2], 0.1);  // cells before it are stored already
  EXPECT_DOUBLE_EQ((*matrix)[1][3], 0);
  EXPECT_DOUBLE_EQ((*matrix)[2][3], 0);
  EXPECT_TRUE(MatrixEntryCancelled);
}

// Both 1 and -1 are refused, as the range excludes its ends. A text that isn't a number gives only
// the parser's box, without the range message after it.
INSTANTIATE_TEST_SUITE_P(
    Values, MatrixRejectTest,
    ::testing::Values(RejectCase{"1", kRange}, RejectCase{"-1", kRange}, RejectCase{"1.5", kRange},
                      RejectCase{"x", "There is an invalid data entry, which will be highlighted once you click "
                                      "'OK', please re-enter."}));

TEST_F(MatrixEntryTest, BoundaryValuesPass) {
  Run([](QDialog& d) {
    Cell(d, 1, 2)->setText("0.999");
    // With its sign this fills the cell's limit of six characters and is the lowest correlation
    // that three decimals can show.
    Cell(d, 1, 3)->setText("-0.999");
    Cell(d, 2, 3)->setText("0.1");
    Press(d, "CloseBtn");
  });
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_DOUBLE_EQ((*matrix)[3][1], -0.999);
}

TEST_F(MatrixEntryTest, ClearDataZeroesBelowTheDiagonalAndKeepsAnswers) {
  (*matrix)[1][2] = (*matrix)[2][1] = 0.5;
  (*matrix)[1][3] = (*matrix)[3][1] = 0.3;
  (*matrix)[2][3] = (*matrix)[3][2] = 0.2;
  boxes.AnswerNext(tMessageAnswer::No);   // Clear data? No
  boxes.AnswerNext(tMessageAnswer::Yes);  // Clear data? Yes
  Run([](QDialog& d) {
    // The first answer is No, so the values must still be there afterwards.
    Press(d, "ClearBtn");
    EXPECT_EQ(Cell(d, 1, 2)->text(), "0.500");
    Press(d, "ClearBtn");
    for (auto [c, r] : {std::pair{1, 2}, {1, 3}, {2, 3}}) EXPECT_EQ(Cell(d, c, r)->text(), "0.000");
    EXPECT_EQ(Cell(d, 2, 2)->text(), "1.000");
    Press(d, "ReturnBtn");
  });
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Clear data from matrix ?", "Clear data from matrix ?"}));
  EXPECT_DOUBLE_EQ((*matrix)[1][2], 0);  // element [c][r] cleared, its mirror not
  EXPECT_DOUBLE_EQ((*matrix)[2][1], 0.5);
}

// Clear Data resets the values but not the remembered answers. (2,1) was confirmed before it, so
// only (3,1), which had a No, and (3,2), which wasn't reached, are asked about. The answers are
// queued in the order the boxes appear.
TEST_F(MatrixEntryTest, AfterClearOnlyUnansweredCellsAreAsked) {
  boxes.AnswerNext(tMessageAnswer::Yes);  // (2,1)
  boxes.AnswerNext(tMessageAnswer::No);   // (3,1)
  boxes.AnswerNext(tMessageAnswer::Yes);  // Clear data? Yes
  boxes.AnswerNext(tMessageAnswer::Yes);  // (3,1)
  boxes.AnswerNext(tMessageAnswer::Yes);  // (3,2)
  Run([](QDialog& d) {
    Press(d, "CloseBtn");
    Press(d, "ClearBtn");
    Press(d, "CloseBtn");
  });
  EXPECT_EQ(Texts(), (std::vector<std::string>{Question(2, 1), Question(3, 1), "Clear data from matrix ?",
                                               Question(3, 1), Question(3, 2)}));
  EXPECT_FALSE(MatrixEntryCancelled);
}

TEST_F(MatrixEntryTest, EscapeDoesNotLeaveTheDialog) {
  Run([](QDialog& d) {
    // QDialog calls reject() when Escape is pressed, so calling it directly tests the key without
    // sending an event.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    Press(d, "ReturnBtn");
  });
}

TEST(MatrixEntryLargeTest, BuildsEveryCellOfALargeMatrix) {
  auto matrix = std::make_unique<tEntry_matrix>();
  ScriptedModals modals;
  modals.Then([](QDialog& d) {
    EXPECT_EQ(d.size(), QSize(800, 600));
    // 465 cells on and below the diagonal, while the window keeps the size it has for order 3.
    EXPECT_EQ(d.findChildren<QLineEdit*>().size(), 30 * 31 / 2);
    EXPECT_NE(Cell(d, 30, 30), nullptr);
    Press(d, "ReturnBtn");
  });
  ShowSquareMatrixForm(*matrix, {30, 30}, "Matrix Entry", "", "", nullptr, true);
  EXPECT_TRUE(MatrixEntryCancelled);
}

}  // namespace

// Every value the dialog shows ("%5.3f" of a correlation, the sign included)
// is whole in its cell, with the cursor after it as when the cell is edited.
TEST_F(MatrixEntryTest, EveryValueShowsWholeInItsCell) {
  (*matrix)[1][2] = (*matrix)[2][1] = -0.9;
  (*matrix)[1][3] = (*matrix)[3][1] = -0.999;
  Run([](QDialog& d) {
    EXPECT_EQ(Cell(d, 1, 2)->text(), "-0.900");
    for (QLineEdit* cell : d.findChildren<QLineEdit*>()) {
      EXPECT_EQ(cell->size(), QSize(37, 16));
      // "-0.000" can really appear: a value such as -0.0004 prints that way with three decimals.
      // With the sign these texts have six characters, the longest a cell takes.
      for (const QString& text : {QString("-0.900"), QString("-0.000"), QString("0.000"), QString("1.000"), cell->text()})
        EXPECT_GE(platform::LineEditSpareWidth(*cell, text), 0)
            << cell->objectName().toStdString() << " " << text.toStdString();
      EXPECT_GE(platform::LineEditSpareHeight(*cell), 0) << cell->objectName().toStdString();
    }
    Press(d, "ReturnBtn");
  });
}
