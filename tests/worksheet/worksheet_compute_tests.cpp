// The Compute request: its order of steps, its failures, and the report head.
#include "tests/worksheet/WorksheetTestSupport.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/Exceptions.h"
#include "tests/support/HomeTestSupport.h"
#include "tests/support/UnknownUserTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Passes every check of the eight-field program. Tests spoil one entry of a copy, where index k is
// the field "Input k+1:".
const Names kEightGood = {"100", "15", "90", "12", ".6", "25", "80", "70"};

// Calls the report head functions directly, without a worksheet window, for each citation block
// with its separator.
TEST(ReportHead, SeparatorCitationsAndNotesByProgram) {
  struct Case {
    tCitationBlock block;
    char separator;
    int length;
    std::size_t citationLines;
    // Counted within citationLines: 15 lines with 3 trailing blanks leave 12 lines above them.
    std::size_t trailingEmpty;
  } cases[] = {{tCitationBlock::ThreePapersThreeBlankLines, '_', 106, 15, 3},
               {tCitationBlock::ThreePapersTwoBlankLines, '_', 96, 14, 2},
               {tCitationBlock::CovariatesPaper, '-', 36, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    tWorksheetSettings settings;
    settings.Citations = c.block;
    settings.SeparatorCharacter = c.separator;
    settings.SeparatorLength = c.length;
    const Names citations = CitationBlock(c.block);
    ASSERT_EQ(citations.size(), c.citationLines);
    for (std::size_t i = 0; i < citations.size(); ++i) {
      // With 15 lines and 3 blanks, indices 12 to 14 are trailing. The size assertion above keeps
      // the unsigned subtraction from wrapping. Blank lines further up are allowed, and other
      // lines must start with a space.
      const bool trailing = i >= citations.size() - c.trailingEmpty;
      if (trailing) {
        EXPECT_EQ(citations[i], "") << i;
      } else if (!citations[i].empty()) {
        EXPECT_EQ(citations[i][0], ' ') << i;
      }
    }
    EXPECT_NE(citations[0].find(c.block == tCitationBlock::CovariatesPaper ? "FOLLOWING PAPER:" : "FOLLOWING PAPERS:"),
              std::string::npos);

    platform::StringReportLines first;
    // A first report has no separator, and without notes there is no notes line either: the
    // citations run straight into the inputs heading.
    AppendReportHead(first, false, settings, "Title", "User's Notes:", {});
    Names expected = {"", "Title", ""};
    expected.insert(expected.end(), citations.begin(), citations.end());
    expected.push_back(" INPUTS:");
    EXPECT_EQ(first.lines, expected);

    platform::StringReportLines later;
    AppendReportHead(later, true, settings, "Title", "User's Notes:", {"line one", "line two"});
    EXPECT_EQ(later.lines.front(), std::string(c.length, c.separator));
    // Counting from the end leaves the citation block out of the comparison, whatever its length.
    const Names tail(later.lines.end() - 4, later.lines.end());
    // The 15 spaces are the width of " User's Notes: ", so the second note line starts under the
    // first one's text.
    EXPECT_EQ(tail, (Names{" User's Notes: line one", std::string(15, ' ') + "line two", " ", " INPUTS:"}));
  }
}

TEST_F(WorksheetTest, SuccessfulRequestShowsTheResultsAndAppendsHeadAndBody) {
  TfrmTemplate& form = Create(tKind::EightFields);
  form.show();
  SetFields(form, kEightGood);
  form.memoComments->setPlainText("note");
  form.cmdCompute->click();
  ASSERT_EQ(Program().computeCalls, 1);
  EXPECT_TRUE(Program().hourglassDuringCompute);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(frmTemplateResults->isVisible());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(frmTemplateResults->windowTitle().toStdString(), "Results viewer: " + ProgramTitle);
  Names report = Report();
  ASSERT_GT(report.size(), 3u);
  EXPECT_EQ(report[0], "");
  EXPECT_EQ(report[1], ProgramTitle);
  // From the end, the lines are the body, the inputs heading, a line with one space, and the
  // notes.
  EXPECT_EQ(report[report.size() - 4], " User's Notes: note");
  EXPECT_EQ(report[report.size() - 2], " INPUTS:");
  EXPECT_EQ(report.back(), " body");
  const std::size_t firstLength = report.size();

  frmTemplateResults->cmdReturn->click();
  form.cmdCompute->click();
  report = Report();
  // The second report repeats the first after one separator line, which therefore stands at index
  // firstLength.
  ASSERT_EQ(report.size(), 2 * firstLength + 1);
  EXPECT_EQ(report[firstLength], std::string(106, '_'));

  // After Clear Results the next report has no separator again.
  frmTemplateResults->cmdClearResults->click();
  // click() works without a visible window, so the request can start again without going back to
  // the worksheet first.
  form.cmdCompute->click();
  EXPECT_EQ(Report().size(), firstLength);
}

TEST_F(WorksheetTest, RejectedFieldEndsTheRequestBeforeAnythingIsSaved) {
  // Written before Create and not numeric, so any later save would be noticed as a changed file.
  WriteSaved("previous ");
  TfrmTemplate& form = Create(tKind::EightFields);
  ShowActive(form);
  // The restore of that text can already have raised a box; clearing here makes the count below
  // concern Compute alone.
  messages.shown.clear();
  Names fields = kEightGood;
  // Input 3 has no validator of its own, so the refusal comes from CheckField itself.
  fields[2] = "";
  SetFields(form, fields);
  form.cmdCompute->click();
  EXPECT_EQ(Program().computeCalls, 0);
  EXPECT_EQ(ReadSaved(), "previous ");
  EXPECT_TRUE(Report().empty());
  EXPECT_FALSE(frmTemplateResults->isVisible());
  EXPECT_EQ(form.focusWidget(), form.txtInput3);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Input 3:"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("Data have not been entered in this field."), std::string::npos);

  // A validator failure focuses its field too.
  fields[2] = "90";
  // 2 is the largest whole number the sample size check refuses, as the message says "greater than
  // 2".
  fields[5] = "2";
  SetFields(form, fields);
  form.cmdCompute->click();
  EXPECT_EQ(form.focusWidget(), form.txtInput6);
  EXPECT_NE(messages.shown.back().text.find("integer greater than 2"), std::string::npos);
}

TEST_F(WorksheetTest, RejectedGridCellBecomesTheCurrentCell) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  // One covariate and one task make two grid rows, the two filled below.
  SetFields(form, {"1", "20"});
  // The second row is wrong twice, in its Mean and in its SD, so the test can tell which one is
  // reported first.
  const char* cells[2][3] = {{"5", "1", "3"}, {"abc", "0", "2"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, r, cells[r][c - 2]);
  form.cmdCompute->click();
  // The cells are checked before the matrix is asked for, so no dialog opens.
  EXPECT_EQ(modals.opened, 0);
  EXPECT_EQ(form.grdData->Col(), 2);
  // Grid rows count from 0, while the message counts from 1: row 1 is "Test No.2".
  EXPECT_EQ(form.grdData->Row(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Test No.2"), std::string::npos);

  // Column by column: with the Mean mended the SD of 0 in row 2 is next.
  form.grdData->SetCells(2, 1, "4");
  form.cmdCompute->click();
  EXPECT_EQ(form.grdData->Col(), 3);
  EXPECT_NE(messages.shown.back().text.find("Standard deviations must have a positive value."), std::string::npos);
  EXPECT_NE(messages.shown.back().text.find("(  SD  0.000  )"), std::string::npos);
}

TEST_F(WorksheetTest, CancelledMatrixEntrySavesNothingAndShowsTheWorksheet) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  form.show();
  SetFields(form, {"1", "20"});
  for (int r = 0; r < 2; ++r)
    for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, r, "5");
  // Both halves are set because the stored matrix is symmetric; 0.25 is the value that has to
  // survive the cancelled dialog.
  StoredMatrix[1][2] = StoredMatrix[2][1] = 0.25;
  bool hiddenDuringDialog = false;
  modals.Then([&](QDialog& dialog) {
    // Read inside the step, since the worksheet is hidden only while the dialog is open.
    hiddenDuringDialog = !form.isVisible();
    dialog.findChild<QLineEdit*>("mat1x2")->setText("0.9");
    // ReturnBtn cancels the entry and drops the typed 0.9; CloseBtn, used in the other tests,
    // confirms it.
    dialog.findChild<QPushButton*>("ReturnBtn")->click();
  });
  form.cmdCompute->click();
  EXPECT_TRUE(hiddenDuringDialog);
  EXPECT_TRUE(form.isVisible());
  // The flag is down again once the request has ended, so it does not carry over into the next
  // one.
  EXPECT_FALSE(MatrixEntryCancelled);
  EXPECT_EQ(Program().computeCalls, 0);
  EXPECT_FALSE(platform::FileExists(SavedPath()));
  EXPECT_EQ(StoredMatrix[1][2], 0.25);
  EXPECT_TRUE(Report().empty());
}

TEST_F(WorksheetTest, ComputationFailuresAppendNothing) {
  // A null hook leaves TestProgram's default in place: a successful computation, or a report with
  // just the body line.
  struct Case {
    const char* name;
    std::function<bool(TfrmTemplate&)> compute;
    std::function<void(platform::ReportLines&)> report;
    const char* box;
  } cases[] = {
      {"own box", [](TfrmTemplate& f) { f.ComputeFailed("Refused.", 1); return false; }, nullptr, "Refused."},
      {"argument error", [](TfrmTemplate&) -> bool { throw platform::Exception("0.05"); }, nullptr,
       "The request could not be completed: a value of the computation is out of range (limit 0.05)."},
      {"unchecked fault",
       [](TfrmTemplate&) {
         // volatile keeps the compiler from working out the division beforehand, so the
         // floating-point fault is raised at run time.
         volatile double zero = 0;
         volatile double q = zero / zero;
         (void)q;
         // The hook reports success, so the error box can come only from the fault being noticed
         // afterwards.
         return true;
       },
       nullptr, "Invalid floating point operation"},
      {"fault in the report", nullptr,
       [](platform::ReportLines&) {
         volatile double zero = 0;
         // Raised while the report is being written, after a successful computation; one divided
         // by zero is a different fault from zero by zero.
         volatile double q = 1 / zero;
         (void)q;
       },
       "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed in each pass, so that the file found at the end was written by this pass's request.
    std::filesystem::remove(SavedPath());
    TfrmTemplate& form = Create(tKind::EightFields);
    form.show();
    // Each Create makes a new TestProgram with empty hooks, so these are set after it.
    Program().onCompute = c.compute;
    Program().onReport = c.report;
    SetFields(form, kEightGood);
    messages.shown.clear();
    form.cmdCompute->click();
    // Exactly one box: a computation that has shown its own message gets no second, general one.
    EXPECT_EQ(Texts(), (Names{c.box}));
    EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
    EXPECT_FALSE(platform::HourglassShown());
    // In the last case the body line had already been appended when the fault came, yet none of
    // that report may reach the viewer.
    EXPECT_TRUE(Report().empty());
    EXPECT_FALSE(frmTemplateResults->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(platform::FileExists(SavedPath()));  // saved before the computation
  }
}

TEST_F(WorksheetTest, UnwritableSavedInputsFileEndsTheRequestBeforeTheHourglass) {
  for (tKind kind : {tKind::EightFields, tKind::GridOneTask}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The previous pass left a folder under this name, which remove_all also deletes.
    std::filesystem::remove_all(SavedPath());
    TfrmTemplate& form = Create(kind);
    form.show();
    // Made only after Create, so the worksheet starts without a saved file and the failure belongs
    // to Compute.
    std::filesystem::create_directory(SavedPath());  // nothing can replace a folder
    // Hides the fixture's member of the same name and gives each pass a script of its own.
    platform::ScriptedModals modals;
    if (kind == tKind::EightFields) {
      SetFields(form, kEightGood);
    } else {
      SetFields(form, {"1", "20"});
      for (int r = 0; r < 2; ++r)
        for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, r, "5");
      // The grid program saves only after a confirmed matrix, so the dialog has to be completed
      // for the request to get as far as the file.
      modals.Then([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("mat1x2")->setText("0.1");
        dialog.findChild<QPushButton*>("CloseBtn")->click();
      });
    }
    messages.shown.clear();
    form.cmdCompute->click();
    EXPECT_EQ(Program().computeCalls, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(platform::HourglassShown());
    EXPECT_TRUE(Report().empty());
  }
}

// Without HOME, without an entry in the password database (a user that
// root plays) and with a program folder that cannot be written, a data
// folder in /tmp that is not the user's own (here a link to a folder with a
// saved-inputs file) is refused: the start restores nothing from it, Clear
// Data deletes nothing, and Compute ends with the error box naming the
// folder, before the computation.
TEST_F(WorksheetTest, RefusedDataFolderEndsTheRequestWithItsMessage) {
  using test_support::tActingAsUnknownUser;
  // The temporary object ends with this condition, so the preparations below still run as the
  // original user.
  if (!tActingAsUnknownUser().Active()) GTEST_SKIP() << "needs root to act as a user the database does not know";
  // The process id keeps test runs that share /tmp apart.
  const std::string program = "refused-folder-" + std::to_string(getpid());
  const test_support::tWithoutHome withoutHome(program);
  const std::string data = "/tmp/" + program + "-" + std::to_string(tActingAsUnknownUser::kUnknownUserId);
  // If a link is left there, remove_all deletes the link itself and not the folder behind it.
  std::filesystem::remove_all(data);
  ASSERT_EQ(symlink(folder.c_str(), data.c_str()), 0);
  WriteSaved("50 10 40 8 .5 20 ");

  // Held in an optional so that the change of user can begin after the file is written and end
  // before it is read back.
  std::optional<tActingAsUnknownUser> acting;
  acting.emplace();
  TfrmTemplate& form = Create(tKind::EightFields);
  form.show();
  EXPECT_FALSE(PreviousDataLoaded);
  EXPECT_EQ(Text(form.txtInput1), "");
  form.btnclearData->click();
  // Neither the start nor Clear Data shows a box; the refusal is first reported by Compute.
  EXPECT_TRUE(messages.shown.empty());
  SetFields(form, kEightGood);
  form.cmdCompute->click();
  EXPECT_EQ(Program().computeCalls, 0);
  EXPECT_EQ(Texts(), (Names{"Cannot use folder \"" + data + "\": it is not a private folder owned by this user."}));
  EXPECT_EQ(messages.shown[0].kind, platform::tMessageKind::Error);
  EXPECT_TRUE(form.isVisible());
  // Back to the original user before the file is read and the link removed.
  acting.reset();
  // Unchanged content shows that neither Clear Data nor Compute reached through the link.
  EXPECT_EQ(ReadSaved(), "50 10 40 8 .5 20 ");

  std::filesystem::remove(data);
}

// Queues a click on the widget, or a key for it, as the window system queues
// the input that arrives while the program is busy: the message loop
// delivers it once the request has returned.
void QueueClick(QWidget* widget) {
  const QPointF at(widget->rect().center());
  // A button fires on the release, so both events are queued, in this order. The button state
  // holds the left button during the press and nothing at the release. postEvent takes ownership
  // of the events, so they are allocated with new and not deleted here.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(widget, new QMouseEvent(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
}
// Like QueueClick, queues press and release together, for a widget that need not have the focus,
// since the events are addressed to it directly.
void QueueKey(QWidget* widget, Qt::Key key, const QString& text) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(widget, new QKeyEvent(type, key, Qt::NoModifier, text));
}

// One press is one request: a double-click's second click on Compute, or a
// key typed during the computation (Space on the results window's focused
// button, a digit for the worksheet's field), is queued while the request
// runs and discarded when it ends, not delivered to the windows it shows or
// hides. Input after the request is taken as ever.
TEST_F(WorksheetTest, InputQueuedWhileTheRequestRunsIsDiscardedAtItsEnd) {
  const std::function<void(TfrmTemplate&)> queued[] = {
      [](TfrmTemplate& form) { QueueClick(form.cmdCompute); },
      [](TfrmTemplate& form) {
        QueueKey(form.cmdCompute, Qt::Key_Space, " ");
        // The key goes to a button in each window: the one the request hides and the one it shows.
        QueueKey(frmTemplateResults->cmdReturn, Qt::Key_Space, " ");
      },
      [](TfrmTemplate& form) { QueueKey(form.txtInput7, Qt::Key_5, "5"); },
  };
  for (std::size_t i = 0; i < std::size(queued); ++i) {
    SCOPED_TRACE(i);
    TfrmTemplate& form = Create(tKind::EightFields);
    ShowActive(form);
    SetFields(form, kEightGood);
    Program().onCompute = [&](TfrmTemplate& f) {
      // Queues during the first computation only. Otherwise a click that did get through would
      // start a request that queues the next one, and so on.
      if (Program().computeCalls == 1) queued[i](f);
      return true;
    };
    QTest::mouseClick(form.cmdCompute, Qt::LeftButton);
    // Processed twice, so that events posted while the first round is delivered also get their
    // turn before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Program().computeCalls, 1);
    Names report = Report();
    EXPECT_EQ(std::count(report.begin(), report.end(), " INPUTS:"), 1);
    EXPECT_TRUE(frmTemplateResults->isVisible());
    EXPECT_FALSE(form.isVisible());
    // Index 6 is field 7, still "80": the queued digit was not typed into it.
    EXPECT_EQ(Text(form.txtInput7), kEightGood[6]);
    EXPECT_TRUE(messages.shown.empty());

    // A click made after the request is delivered.
    QueueClick(frmTemplateResults->cmdClearResults);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Report().empty());
    // form refers to no worksheet after this; the next pass creates its own.
    DestroyWorksheetWindows();
  }
}

// In the matrix programs the request shows the worksheet again and processes
// the pending messages once before it computes: a second click on the
// matrix dialog's Continue, queued as the dialog closes, reaches neither the
// worksheet's Continue under it there nor later.
TEST_F(WorksheetTest, ClickQueuedAsTheMatrixDialogClosesStartsNothing) {
  TfrmTemplate& form = Create(tKind::GridOneTask);
  ShowActive(form);
  SetFields(form, {"1", "20"});
  for (int r = 0; r < 2; ++r)
    for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, r, "5");
  modals.Then([&form](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("mat1x2")->setText("0.1");
    dialog.findChild<QPushButton*>("CloseBtn")->click();
    // Queued after Continue has closed the dialog but before the step returns, so it is pending
    // when the request resumes and shows the worksheet.
    QueueClick(form.cmdCompute);
  });
  QTest::mouseClick(form.cmdCompute, Qt::LeftButton);
  QCoreApplication::processEvents();
  // A click that got through would start another request and with it a second dialog, for which no
  // step is scripted.
  EXPECT_EQ(modals.opened, 1);
  EXPECT_EQ(modals.unscripted, 0);
  EXPECT_EQ(Program().computeCalls, 1);
  Names report = Report();
  EXPECT_EQ(std::count(report.begin(), report.end(), " INPUTS:"), 1);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(WorksheetTest, MatrixProgramShowsTheWorksheetAgainBeforeComputing) {
  TfrmTemplate& form = Create(tKind::GridTwoTasks);
  form.show();
  SetFields(form, {"1", "20"});
  // One covariate and two tasks give three rows, and a matrix of order 3 with the three cells
  // above the diagonal typed below.
  for (int r = 0; r < 3; ++r)
    for (int c = 2; c <= 4; ++c) form.grdData->SetCells(c, r, "5");
  modals.Then([](QDialog& dialog) {
    for (const char* name : {"mat1x2", "mat1x3", "mat2x3"}) dialog.findChild<QLineEdit*>(name)->setText("0.1");
    dialog.findChild<QPushButton*>("CloseBtn")->click();
  });
  form.cmdCompute->click();
  ASSERT_EQ(Program().computeCalls, 1);
  // The worksheet was hidden for the dialog, so being visible here means it was shown again before
  // the computation began.
  EXPECT_TRUE(Program().worksheetVisibleDuringCompute);
  EXPECT_EQ(EntryMatrixSize.columns, 3);
  // Only mat2x3 was typed; the value has to appear in both halves of the matrix.
  EXPECT_EQ(StoredMatrix[3][2], 0.1);
  EXPECT_EQ(StoredMatrix[2][3], 0.1);
  EXPECT_EQ(Report().front(), "");
  EXPECT_NE(Report()[3].find("FOLLOWING PAPER:"), std::string::npos);
}

}  // namespace
