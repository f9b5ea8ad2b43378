// The same request typed into the window and run without it: the results
// memo's text (what Save Output writes) and the boxes' texts are the same,
// also for texts the window's controls change (no-break spaces, line
// separators, bytes that are not UTF-8, notes beyond the field's limit) and
// for choices the window refuses (the locked prior group).
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sstream>

#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "request/HeadlessRequest.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

// Each test runs the request headless first and through the window second, then compares the two
// outcomes. WindowReport has to come before WindowBoxes, which reads the boxes that the window's
// run left in messages.
class WindowAndHeadlessTest : public ProgramWindowsTest {
protected:
  // Types the inputs into a fresh start's worksheet, presses Compute
  // (Continue in the matrix dialog) and returns the memo's text.
  std::string WindowReport(std::unique_ptr<tWorksheetProgram> program, const std::string& inputs) {
    // The answers are queued before Launch because the boxes open inside the calls below, where
    // the test cannot step in. The question about cell (3,1) in the last test takes one of them.
    for (int i = 0; i < 20; ++i) messages.AnswerNext(platform::tMessageAnswer::Yes);
    Launch(std::move(program));
    TfrmTemplate& form = Form();
    std::istringstream lines(inputs);
    std::string line, notes;
    std::vector<std::tuple<int, int, std::string>> matrix;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string what, rest;
      int a = 0, b = 0;
      words >> what;
      // The kind of line decides how many numbers precede the value: "grid 2 0 50" gives a = 2, b
      // = 0 and the value "50", while notes and option lines have no number.
      if (what == "field" || what == "grid" || what == "matrix") words >> a;
      if (what == "grid" || what == "matrix") words >> b;
      // Blanks before the value are dropped, but those inside it stay, as a caption such as
      // "one-sided lower" needs.
      std::getline(words >> std::ws, rest);
      if (what == "field") form.Field(a)->setText(QString::fromStdString(rest));
      if (what == "grid") form.grdData->SetCells(a, b, rest);
      // Matrix values are held back, since their fields belong to the dialog that opens during
      // Compute.
      if (what == "matrix") matrix.emplace_back(a, b, rest);
      if (what == "notes") notes += (notes.empty() ? "" : "\n") + rest;
      // The caption must match in full. click() acts as a user's press does: a disabled button
      // ignores it, where setChecked would change the button all the same.
      if (what == "option")
        for (QRadioButton* button : form.findChildren<QRadioButton*>())
          if (button->text().toStdString() == rest) button->click();
    }
    form.memoComments->setPlainText(QString::fromStdString(notes));
    // The handler is registered before Compute is pressed because the modal dialog runs inside
    // that call. The reference to matrix holds, as this method has not returned by then.
    modals.Then([&matrix](QDialog& dialog) {
      // The line "matrix 1 2 0.6" puts 0.6 into the field named mat1x2.
      for (const auto& [c, r, text] : matrix)
        dialog.findChild<QLineEdit*>(QString("mat%1x%2").arg(c).arg(r))->setText(QString::fromStdString(text));
      dialog.findChild<QPushButton*>("CloseBtn")->click();
    });
    form.cmdComputeClick();
    return frmTemplateResults->memoResults->Text();
  }

  // The texts keep the order in which the boxes were shown, so comparing the lists also checks
  // their order and number.
  std::vector<std::string> WindowBoxes() const {
    std::vector<std::string> texts;
    for (const auto& shown : messages.shown) texts.push_back(shown.text);
    return texts;
  }
};

const std::string kFennawayFields =
    "field 1 100\nfield 2 15\nfield 3 50\nfield 4 10\nfield 5 0.6\nfield 6 20\nfield 7 70\nfield 8 52\n";

TEST_F(WindowAndHeadlessTest, TextsTheControlsChangeComeOutAlike) {
  UseProgram(FennawayTitle, FennawaySavedInputsFile);
  // C2 A0 is the no-break space in UTF-8 and E2 80 A8 the line separator; the byte FF occurs in no
  // valid UTF-8 text. The second notes line takes the notes past the limit.
  const std::string inputs = kFennawayFields + "notes no-break\xC2\xA0space, line\xE2\x80\xA8separator, bad \xFF byte\n" +
                             "notes " + std::string(240, 'n') + " cut here\n" +
                             "option Bayesian UNSTANDARDIZED difference test\n" +
                             "option Calibrated (Recommended)\noption one-sided lower\n";
  const tRequestOutcome headless = RunHeadlessRequest(FennawayHeadlessProgram(), inputs, folder);
  const std::string window = WindowReport(std::make_unique<tFennawayProgram>(), inputs);
  ASSERT_TRUE(headless.reported);
  EXPECT_EQ(headless.report, window);
  EXPECT_EQ(headless.messages, WindowBoxes());
  // Two equal reports could both lack the chosen test, so its word is looked for as well.
  EXPECT_NE(window.find("UNSTANDARDIZED"), std::string::npos);
}

TEST_F(WindowAndHeadlessTest, BoxesOfARefusedRequestComeOutAlike) {
  UseProgram(OrvandelTitle, OrvandelSavedInputsFile);
  const std::string inputs = "field 1 100\nfield 2 15\nfield 3 50\nfield 4 10\nfield 5 1.5\nfield 6 20\n";
  const tRequestOutcome headless = RunHeadlessRequest(OrvandelHeadlessProgram(), inputs, folder);
  const std::string window = WindowReport(std::make_unique<tOrvandelProgram>(), inputs);
  EXPECT_FALSE(headless.reported);
  EXPECT_EQ(window, "");
  // The count is checked first, so that two empty lists cannot pass as equal.
  ASSERT_EQ(headless.messages.size(), 1u);
  EXPECT_EQ(headless.messages, WindowBoxes());
}

TEST_F(WindowAndHeadlessTest, TheMatrixDialogsQuestionIsAnsweredAsTheWindowsYes) {
  UseProgram(DelvaineTitle, DelvaineSavedInputsFile);
  // The matrix lines fill the pairs 1-2 and 2-3 but not 1-3, which is what brings up the question
  // about cell (3,1).
  const std::string inputs =
      "field 1 2\nfield 2 20\ngrid 2 0 50\ngrid 3 0 10\ngrid 4 0 30\ngrid 2 1 12\ngrid 3 1 3\ngrid 4 1 10\n"
      "grid 2 2 100\ngrid 3 2 15\ngrid 4 2 90\nmatrix 1 2 0.6\nmatrix 2 3 0.3\noption One-sided upper\n";
  const tRequestOutcome headless = RunHeadlessRequest(DelvaineHeadlessProgram(), inputs, folder);
  const std::string window = WindowReport(MakeDelvaineProgram(), inputs);
  ASSERT_TRUE(headless.reported);
  EXPECT_EQ(headless.report, window);
  EXPECT_EQ(headless.messages, std::vector<std::string>{"Do you want continue with cell (3,1) set to the default value of '0.000'?"});
  EXPECT_EQ(headless.messages, WindowBoxes());
}

}  // namespace
