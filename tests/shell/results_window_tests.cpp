// The results window: its layout, Save Output, Clear Results, Return, Exit,
// and both print commands.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <memory>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTextCursor>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Printing.h"
#include "shell/TemplateResults.h"

using platform::ScriptedFileDialogs;
using platform::ScriptedMessages;
using platform::tMessageAnswer;
using platform::tMessageKind;

namespace {

// Works a real TfrmTemplateResults through its buttons and menu actions and checks the memo, the
// files it saves, the boxes it raises and the print jobs it sends. GoogleTest builds a fresh
// fixture per test, so the window, worksheet widget and temporary folder are not shared. The
// scripted boxes and dialogs stand in for the user: a test queues the answers, clicks, then reads
// what was asked from shown and requests. Termination, the print service and the file-size limit
// live outside the fixture, so tests that change them put them back.
class ResultsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the XXXXXX in place, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/results-window-XXXXXX";
    folder = mkdtemp(pattern);
    window = std::make_unique<TfrmTemplateResults>(tResultsLayout::Inset);
    worksheet = std::make_unique<QWidget>();
    window->SetWorksheet(worksheet.get());
    platform::ResetTermination();
  }
  // Runs before the fixture's members are destroyed, so the window still exists while its folder
  // is removed.
  void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

  std::string folder;
  std::unique_ptr<TfrmTemplateResults> window;
  std::unique_ptr<QWidget> worksheet;
  ScriptedMessages boxes;
  ScriptedFileDialogs dialogs;
};

TEST_F(ResultsWindowTest, StartsEmptyWithItsControls) {
  EXPECT_EQ(window->windowTitle(), "Output");
  EXPECT_EQ(window->centralWidget()->size(), QSize(792, 554));
  // The mask is zero only when all four hints are absent; a single one left on fails the check.
  EXPECT_FALSE(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));
  EXPECT_EQ(window->memoResults->Count(), 0);
  EXPECT_EQ(window->memoResults->geometry(), QRect(8, 8, 749, 452));
  EXPECT_EQ(window->Panel1->geometry(), QRect(12, 2, 765, 468));
  EXPECT_EQ(window->cmdReturn->text(), "Return to Worksheet");
  EXPECT_EQ(window->cmdReturn->geometry(), QRect(411, 488, 161, 37));
  EXPECT_EQ(window->File1->title(), "Printer options...");
  EXPECT_EQ(window->mnuPrint->text(), "Print All");
  EXPECT_EQ(window->mnuPrintSelection->text(), "Print Selection");

  // The Wide panel starts 4 pixels further left (8 against 12) and is 12 wider (777 against 765);
  // its top and height are the same.
  TfrmTemplateResults wide(tResultsLayout::Wide);
  EXPECT_EQ(wide.Panel1->geometry(), QRect(8, 2, 777, 468));
  EXPECT_EQ(wide.memoResults->geometry(), QRect(0, 8, 769, 452));
}

TEST_F(ResultsWindowTest, AppendedLinesCountIncludingEmptyOnes) {
  auto& memo = *window->memoResults;
  memo.Append("");
  EXPECT_EQ(memo.Count(), 1);
  memo.Append("Title");
  memo.Append("");
  memo.Append(" INPUTS:");
  EXPECT_EQ(memo.Count(), 4);
  // Each appended line carries its own line end, so the two empty ones appear as bare line ends
  // and the count of 4 equals the number of line ends.
  EXPECT_EQ(memo.Text(), "\nTitle\n\n INPUTS:\n");
  // Text the user typed without a line end gets one before the next line.
  memo.moveCursor(QTextCursor::End);
  memo.insertPlainText("typed");
  // Four ended lines plus the unended "typed" make 5: a last line without a line end counts too.
  EXPECT_EQ(memo.Count(), 5);
  memo.Append("next");
  EXPECT_EQ(memo.Text(), "\nTitle\n\n INPUTS:\ntyped\nnext\n");
  window->cmdClearResults->click();
  EXPECT_EQ(memo.Count(), 0);
  // Clear Results empties the memo without asking for confirmation.
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ResultsWindowTest, SaveOutputWritesTheMemoTextExactly) {
  window->memoResults->Append(" Report line 1");
  window->memoResults->Append("");
  window->memoResults->Append("   50.000%");
  const std::string path = folder + "/out.txt";
  // The answer has to be queued before the click, because the dialog is opened and answered while
  // click() runs.
  dialogs.ChooseNext(path);
  window->cmdSaveOutput->click();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].save);
  EXPECT_EQ(dialogs.requests[0].fileName, "results.txt");
  EXPECT_EQ(dialogs.requests[0].filter, "*.txt");
  EXPECT_EQ(platform::ReadTextFile(path), window->memoResults->Text());
  // Comparing with the literal as well as with the memo catches a change that alters both in the
  // same way, such as dropped leading blanks.
  EXPECT_EQ(platform::ReadTextFile(path), " Report line 1\n\n   50.000%\n");

  // The second save proposes the name chosen before and asks before overwriting.
  window->memoResults->Append("more");
  // Answering No leads back to the file dialog, which then takes the queued Cancel. That makes one
  // box but two more dialogs, and request 1 is the first of them.
  boxes.AnswerNext(tMessageAnswer::No);
  dialogs.ChooseNext(path);
  dialogs.CancelNext();
  window->cmdSaveOutput->click();
  EXPECT_EQ(dialogs.requests.at(1).fileName, path);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Confirmation);
  EXPECT_EQ(platform::ReadTextFile(path), " Report line 1\n\n   50.000%\n");  // No, then Cancel

  boxes.AnswerNext(tMessageAnswer::Yes);
  dialogs.ChooseNext(path);
  window->cmdSaveOutput->click();
  EXPECT_EQ(platform::ReadTextFile(path), window->memoResults->Text());
}

TEST_F(ResultsWindowTest, SaveOutputCancelledOrFailingChangesNothing) {
  window->memoResults->Append("line");
  dialogs.CancelNext();
  window->cmdSaveOutput->click();
  EXPECT_TRUE(boxes.shown.empty());

  // The parent folder does not exist, so the write itself must fail; the report has to survive
  // that for the user to try another name.
  dialogs.ChooseNext(folder + "/missing-folder/out.txt");
  window->cmdSaveOutput->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Error);
  EXPECT_NE(boxes.shown[0].text.find("out.txt"), std::string::npos);
  EXPECT_EQ(window->memoResults->Text(), "line\n");
}

// A save that cannot be completed (here the file-size limit, as a full disk
// would) shows the error box and leaves the old file as it was; the report
// and the window stay.
TEST_F(ResultsWindowTest, SaveOutputThatCannotCompleteKeepsTheOldFile) {
  const std::string path = folder + "/out.txt";
  platform::WriteTextFile(path, std::string(1000, 'o'));
  // Each line is 49 characters and a line end, so the report is 4000 * 50 = 200000 bytes, far over
  // the 4096 limit set below, while the old file's 1000 bytes fit under it.
  for (int i = 0; i < 4000; ++i) window->memoResults->Append(" a report line of fifty characters, give or take.");
  window->show();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Only the soft limit is lowered. The hard limit stays, which lets an ordinary process raise the
  // soft one again. Going over the limit also raises SIGXFSZ, whose default action ends the
  // process, so this test relies on that signal being ignored or handled.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  boxes.AnswerNext(tMessageAnswer::Yes);  // overwrite
  dialogs.ChooseNext(path);
  window->cmdSaveOutput->click();
  // Restored before the first assertion after the click: a failed ASSERT returns at once and would
  // leave later tests in this process with the small limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].kind, tMessageKind::Error);
  EXPECT_EQ(boxes.shown[1].text, "Cannot write file \"" + path + "\": File too large.");
  EXPECT_EQ(platform::ReadTextFile(path), std::string(1000, 'o'));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  // Only out.txt may remain; a leftover partial or temporary file would make this 2.
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(window->memoResults->Count(), 4000);
  EXPECT_TRUE(window->isVisible());
}

// Save Output to a named pipe, or to a link to one, shows the error box
// naming the file and leaves the pipe as it was (as it would a device such
// as /dev/null, for root); the report and the window stay.
TEST_F(ResultsWindowTest, SaveOutputToASpecialFileShowsTheErrorAndKeepsIt) {
  const std::string pipe = folder + "/out.txt", link = folder + "/link.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  ASSERT_EQ(symlink(pipe.c_str(), link.c_str()), 0);
  window->memoResults->Append("line");
  window->show();
  for (const std::string& chosen : {pipe, link}) {
    SCOPED_TRACE(chosen);
    // Emptied for each round, so that back() below cannot find the error box of the round before.
    boxes.shown.clear();
    boxes.AnswerNext(tMessageAnswer::Yes);  // should an overwrite be asked
    dialogs.ChooseNext(chosen);
    window->cmdSaveOutput->click();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().kind, tMessageKind::Error);
    EXPECT_EQ(boxes.shown.back().text,
              "Cannot replace file \"" + chosen + "\": it is not a regular file (a pipe, a device or a socket).");
    struct stat st {};
    // lstat does not follow links, so a pipe that had been replaced by a link would be noticed.
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(window->memoResults->Text(), "line\n");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ResultsWindowTest, EmptyReportSavesAnEmptyFile) {
  dialogs.ChooseNext(folder + "/empty.txt");
  window->cmdSaveOutput->click();
  // Existence is checked apart from the content, since an empty report must still create its file.
  EXPECT_TRUE(platform::FileExists(folder + "/empty.txt"));
  EXPECT_EQ(platform::ReadTextFile(folder + "/empty.txt"), "");
}

TEST_F(ResultsWindowTest, ReturnShowsTheWorksheet) {
  window->show();
  window->cmdReturn->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(worksheet->isVisible());
}

TEST_F(ResultsWindowTest, ExitAsksAndEndsOnlyOnYes) {
  window->memoResults->Append("kept");
  window->show();
  boxes.AnswerNext(tMessageAnswer::No);
  window->cmdExit->click();
  EXPECT_FALSE(platform::TerminationRequested());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->memoResults->Text(), "kept\n");
  boxes.AnswerNext(tMessageAnswer::Yes);
  window->cmdExit->click();
  EXPECT_TRUE(platform::TerminationRequested());
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "Exit from program?");
  // The request is not part of the fixture and would otherwise outlast this test.
  platform::ResetTermination();
}

TEST_F(ResultsWindowTest, TitleBarCloseIsIgnored) {
  window->show();
  QCloseEvent close;
  QSpontaneKeyEvent::setSpontaneous(&close);  // as from the title bar
  QCoreApplication::sendEvent(window.get(), &close);
  EXPECT_TRUE(window->isVisible());
  window->close();  // from code it still closes
  EXPECT_FALSE(window->isVisible());
}

TEST_F(ResultsWindowTest, PrintAllAndSelection) {
  platform::RecordingPrinter printer;
  window->memoResults->Append("first");
  window->memoResults->Append("second");

  window->mnuPrintSelection->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].text, "You have not selected any text.");
  EXPECT_TRUE(printer.jobs.empty());

  window->mnuPrint->trigger();
  ASSERT_EQ(printer.jobs.size(), 1u);
  // The job is the memo's text, "first\nsecond\n", with one more line end; the selection below
  // gets one added in the same way.
  EXPECT_EQ(printer.jobs[0].text, "first\nsecond\n\n");
  EXPECT_EQ(printer.jobs[0].pointSize, 8);
  EXPECT_EQ(printer.jobs[0].fontFamily, "Courier New");

  QTextCursor cursor(window->memoResults->document());
  // Positions count the line end as one: "first" is 0 to 4, its end 5, "second" starts at 6. From
  // 3 up to 9 is therefore "st", the line end and "sec".
  cursor.setPosition(3);
  cursor.setPosition(9, QTextCursor::KeepAnchor);  // "st\nsec"
  // The cursor is separate from the memo's own, so the selection takes effect only once it is set
  // here.
  window->memoResults->setTextCursor(cursor);
  window->mnuPrintSelection->trigger();
  ASSERT_EQ(printer.jobs.size(), 2u);
  EXPECT_EQ(printer.jobs[1].text, "st\nsec\n");
}

TEST_F(ResultsWindowTest, PrintingWithoutAPrinterShowsAnErrorOnly) {
  // The pipeline's status is that of grep, so a machine without lpstat gives no match and the test
  // runs.
  if (std::system("lpstat -d 2>/dev/null | grep -q 'default destination:'") == 0) GTEST_SKIP() << "a printer is installed";
  window->memoResults->Append("line");
  window->mnuPrint->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Error);
  EXPECT_EQ(boxes.shown[0].text, "There is no default printer.");
  EXPECT_EQ(window->memoResults->Text(), "line\n");
}

// Printing through the platform layer into a PDF, read back as text.
TEST_F(ResultsWindowTest, PrintedPdfHoldsTheReport) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  const std::string pdf = folder + "/report.pdf";
  platform::PdfPrinter printer(pdf);
  platform::SetPrintService(&printer);
  for (int i = 1; i <= 150; ++i) window->memoResults->Append(" line " + std::to_string(i) + " of the report");
  window->mnuPrint->trigger();
  // The service is held as a plain pointer to a local, so it is unset before any ASSERT can leave
  // the test and destroy the printer.
  platform::SetPrintService(nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(std::system(("pdftotext -layout " + pdf + " " + folder + "/report.txt").c_str()), 0);
  const std::string text = platform::ReadTextFile(folder + "/report.txt");
  EXPECT_NE(text.find("line 1 of the report"), std::string::npos);
  EXPECT_NE(text.find("line 150 of the report"), std::string::npos);
  // 150 lines at 8 points do not fit on one page: pdftotext ends each page with a form feed.
  EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2);
  EXPECT_LT(text.find("line 1 of the report"), text.find('\f'));
  EXPECT_GT(text.find("line 150 of the report"), text.find('\f'));
  const std::string fonts = folder + "/fonts.txt";
  ASSERT_EQ(std::system(("pdffonts " + pdf + " > " + fonts).c_str()), 0);
  EXPECT_NE(platform::ReadTextFile(fonts).find("Mono"), std::string::npos) << "not a fixed-pitch face";
}

}  // namespace
