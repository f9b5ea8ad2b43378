// The platform layer: text files, key handlers, the error guard, the real Qt
// boxes and file dialog, fonts and fixed windows.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ErrorGuard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Modal.h"
#include "platform/gui/QtMessages.h"
#include "tests/support/TextFileTestSupport.h"

using platform::ScriptedMessages;
using platform::ScriptedModals;
using platform::tMessageAnswer;
using platform::tMessageKind;

namespace {

std::string TempFolder() {
  char pattern[] = "/tmp/platform-gui-XXXXXX";
  return mkdtemp(pattern);
}

int FilesIn(const std::string& folder) {
  return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size());
}

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, AnyLineEnd) { EXPECT_EQ(platform::SplitLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(LineEnds, SplitLinesTest,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\n", {"a"}},
                                           SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\rb", {"a", "b"}},
                                           SplitCase{"a\n\nb", {"a", "", "b"}}, SplitCase{"\r\n", {""}},
                                           SplitCase{"a\r\r\nb", {"a", "", "b"}}));

TEST(TextFilesTest, WriteReadReplaceDelete) {
  const std::string folder = TempFolder();
  const std::string path = folder + "/inputs.txt";
  EXPECT_FALSE(platform::FileExists(path));
  platform::WriteTextFile(path, "20 2 \r\nx");
  EXPECT_EQ(platform::ReadTextFile(path), "20 2 \r\nx");
  EXPECT_EQ(test_support::ReadTextLines(path), (std::vector<std::string>{"20 2 ", "x"}));

  platform::ReplaceTextFile(path, "new\n");
  EXPECT_EQ(platform::ReadTextFile(path), "new\n");
  EXPECT_EQ(FilesIn(folder), 1);  // no temporary file remains

  EXPECT_TRUE(platform::DeleteFile(path));
  EXPECT_FALSE(platform::FileExists(path));
  EXPECT_FALSE(platform::DeleteFile(path));
  EXPECT_THROW(platform::ReadTextFile(path), platform::EInOutError);
  EXPECT_THROW(platform::WriteTextFile(folder + "/no/such/file", "x"), platform::EInOutError);
  std::system(("rm -rf " + folder).c_str());
}

TEST(TextFilesTest, FailedReplacementKeepsTheOldFile) {
  const std::string folder = TempFolder();
  const std::string path = folder + "/inputs.txt";
  platform::WriteTextFile(path, "old");
  // A non-empty folder in place of the target: the rename fails after the new
  // content was written to the temporary file.
  const std::string blocked = folder + "/blocked";
  mkdir(blocked.c_str(), 0755);
  platform::WriteTextFile(blocked + "/inside", "");
  EXPECT_THROW(platform::ReplaceTextFile(blocked, "new"), platform::EInOutError);
  EXPECT_EQ(platform::ReadTextFile(path), "old");
  EXPECT_EQ(FilesIn(folder), 1);
  std::system(("rm -rf " + folder).c_str());
}

// Under a file-size limit the write fails with an error (the limit's signal
// does not end the program), and the old file is kept whole.
TEST(TextFilesTest, FileSizeLimitIsAnErrorAndKeepsTheOldFile) {
  const std::string folder = TempFolder();
  const std::string path = folder + "/results.txt";
  platform::WriteTextFile(path, std::string(1000, 'o'));
  chmod(path.c_str(), 0640);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string message;
  try {
    platform::WriteTextFile(path, std::string(200000, 'n'));
  } catch (const platform::EInOutError& e) {
    message = e.Message();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(message, "Cannot write file \"" + path + "\": " + std::strerror(EFBIG) + ".");
  EXPECT_EQ(platform::ReadTextFile(path), std::string(1000, 'o'));
  EXPECT_EQ(FilesIn(folder), 1);  // the temporary file is gone

  // Within the limit the new content replaces the old, with its permissions.
  platform::WriteTextFile(path, "new");
  EXPECT_EQ(platform::ReadTextFile(path), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(folder), 1);
  std::system(("rm -rf " + folder).c_str());
}

// A key-press handler replaces or drops keys before the field sees them.
TEST(KeyHandlerTest, ReplacesAndDropsKeys) {
  ScriptedMessages boxes;
  QLineEdit field;
  std::string seen;
  platform::OnKeyPress(field, [&](char key) -> char {
    seen += key;
    if (key == ',') return '.';
    if (key >= 'a' && key <= 'z') return 0;
    return key;
  });
  int releases = 0;
  platform::OnKeyRelease(field, [&](int) { ++releases; });
  QTest::keyClicks(&field, "1,5x2");
  EXPECT_EQ(field.text(), "1.52");
  EXPECT_EQ(seen, "1,5x2");
  EXPECT_EQ(releases, 5);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "1.5");
  EXPECT_EQ(seen.back(), platform::KeyBackspace);
}

TEST(KeyHandlerTest, AnErrorInAHandlerDropsTheKeyAndShowsTheBox) {
  ScriptedMessages boxes;
  QLineEdit field;
  platform::OnKeyPress(field, [](char) -> char { throw platform::EZeroDivide(); });
  QTest::keyClicks(&field, "7");
  EXPECT_EQ(field.text(), "");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Floating point division by zero");
}

struct ErrorCase {
  std::function<void()> raise;
  const char* message;
};

class ErrorGuardTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorGuardTest, ShowsTheMessageAndRestoresTheCursor) {
  ScriptedMessages boxes;
  platform::ShowHourglass();
  EXPECT_TRUE(platform::HourglassShown());
  EXPECT_FALSE(platform::RunGuarded(GetParam().raise));
  EXPECT_FALSE(platform::HourglassShown());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Error);
  EXPECT_EQ(boxes.shown[0].text, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorGuardTest,
    ::testing::Values(ErrorCase{[] { throw platform::EInvalidOp(); }, "Invalid floating point operation"},
                      ErrorCase{[] { throw platform::EOverflow(); }, "Floating point overflow"},
                      ErrorCase{[] { throw platform::EInOutError("Cannot open file \"x\"."); },
                                "Cannot open file \"x\"."},
                      ErrorCase{[] { throw std::invalid_argument("bad"); }, "bad"},
                      // A message that says nothing never reaches the box as it is.
                      ErrorCase{[] { throw platform::Exception(""); },
                                "The request could not be completed: an error occurred that gave no description."},
                      ErrorCase{[] { throw std::runtime_error(" "); },
                                "The request could not be completed: an error occurred that gave no description."},
                      ErrorCase{[] { throw platform::Exception("0"); },
                                "The request could not be completed: a value of the computation is out of range "
                                "(limit 0)."}));

TEST(ErrorGuardTest, GuardedHandlerOnASignal) {
  ScriptedMessages boxes;
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked, platform::Guarded([] { throw platform::EOverflow(); }));
  button.click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Floating point overflow");
}

// Input from the window system that reaches a window after it was hidden (it
// was queued while the window was on the screen) is discarded: the hidden
// window's button does not fire. The rule holds from the first request on.
TEST(UserRequestTest, WindowSystemClickOnAHiddenWindowIsDiscarded) {
  { const platform::UserRequest request; }
  QWidget window;
  auto* button = new QPushButton("Go", &window);
  button->setGeometry(10, 10, 80, 30);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();
  QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
  EXPECT_EQ(clicks, 1);
  window.hide();
  QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
  QTest::keyClick(handle, Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
}

// A double-click is one gesture: its second click, reaching a window that
// opened under the mouse after the first (a dialog the first click opened),
// is dropped with its release; a click after it is taken.
TEST(UserRequestTest, SecondClickOfADoubleClickStaysWithTheFirstWindow) {
  { const platform::UserRequest request; }
  QWidget windows[2];
  int clicks[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton("Go", &windows[i]);
    button->setGeometry(10, 10, 80, 30);
    QObject::connect(button, &QPushButton::clicked, [&clicks, i] { ++clicks[i]; });
    windows[i].setGeometry(100, 100, 200, 100);
    windows[i].show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows[i]));
  }
  const QPoint at(50, 25);
  QTest::mousePress(windows[0].windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(windows[0].windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  // The second press follows within the double-click time (QTest puts the
  // interval between clicks to keep them apart).
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
  QTest::mousePress(windows[1].windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(windows[1].windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 0);
  QTest::mouseClick(windows[1].windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(clicks[1], 1);
}

TEST(HourglassTest, GuardRestoresTheDefaultCursor) {
  {
    platform::HourglassCursor hourglass;
    EXPECT_TRUE(platform::HourglassShown());
  }
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The real Qt boxes, operated through the modal script.
TEST(QtMessagesTest, RealBoxesShowTextAndButtons) {
  platform::QtMessageService service;
  ScriptedModals modals;
  modals.Then([](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    EXPECT_EQ(box.text(), "INPUT ERROR\n(  N:  2.000  )\nThe value");
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->click();
  });
  modals.Then([](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::No)->click();
  });
  modals.Then([](QDialog& d) { static_cast<QMessageBox&>(d).button(QMessageBox::Yes)->click(); });
  EXPECT_EQ(service.Show(tMessageKind::Warning, "INPUT ERROR\r(  N:  2.000  )\rThe value"), tMessageAnswer::Ok);
  EXPECT_EQ(service.Show(tMessageKind::Confirmation, "Exit from program?"), tMessageAnswer::No);
  EXPECT_EQ(service.Show(tMessageKind::Confirmation, "Exit from program?"), tMessageAnswer::Yes);
  EXPECT_EQ(modals.unscripted, 0);
  EXPECT_EQ(platform::BoxText("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

TEST(FileDialogsTest, RealDialogChoosesAFile) {
  const std::string folder = TempFolder();
  platform::WriteTextFile(folder + "/data.txt", "1 2\n");
  platform::QtFileDialogs qt;
  ScriptedModals modals;
  modals.Then([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Text files only (*.txt)"});
    dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile("data.txt");
    d.accept();
  });
  modals.Then([](QDialog& d) { d.reject(); });
  const auto chosen = qt.Choose({false, "Text files only|*.txt", "", "", true});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder + "/data.txt");
  EXPECT_FALSE(qt.Choose({true, "*.txt", folder + "/results.txt", "", false}).has_value());
  EXPECT_EQ(modals.unscripted, 0);
  std::system(("rm -rf " + folder).c_str());
}

TEST(FileDialogsTest, MustExistGoesBackToTheDialog) {
  const std::string folder = TempFolder();
  platform::WriteTextFile(folder + "/there.txt", "");
  ScriptedMessages boxes;
  platform::ScriptedFileDialogs dialogs;
  dialogs.ChooseNext(folder + "/missing.txt");
  dialogs.ChooseNext(folder + "/there.txt");
  platform::FileDialog open;
  open.filter = "Text files only|*.txt";
  open.mustExist = true;
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.fileName, folder + "/there.txt");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, tMessageKind::Warning);
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_TRUE(dialogs.requests[0].mustExist);
  std::system(("rm -rf " + folder).c_str());
}

// A folder or a named pipe picked in the open dialog is named as what it is,
// not as a missing file, and the dialog comes back.
TEST(FileDialogsTest, MustExistNamesAFolderOrAPipe) {
  const std::string folder = TempFolder();
  platform::WriteTextFile(folder + "/there.txt", "");
  ASSERT_EQ(std::system(("mkdir " + folder + "/dir.txt && mkfifo " + folder + "/pipe.txt").c_str()), 0);
  ScriptedMessages boxes;
  platform::ScriptedFileDialogs dialogs;
  dialogs.ChooseNext(folder + "/dir.txt");
  dialogs.ChooseNext(folder + "/pipe.txt");
  dialogs.ChooseNext(folder + "/there.txt");
  platform::FileDialog open;
  open.mustExist = true;
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.fileName, folder + "/there.txt");
  ASSERT_EQ(boxes.shown.size(), 2u);
  for (const auto& [box, name] : {std::pair{boxes.shown[0], "/dir.txt"}, std::pair{boxes.shown[1], "/pipe.txt"}}) {
    EXPECT_EQ(box.kind, tMessageKind::Warning);
    EXPECT_EQ(box.text, folder + name + "\rThis is not a file that can be read (a folder, a pipe or a device)."
                                        "\rChoose a text file and try again.");
  }
  std::system(("rm -rf " + folder).c_str());
}

TEST(FileDialogsTest, NameFilters) {
  EXPECT_EQ(platform::QtNameFilter("*.txt"), "*.txt (*.txt)");
  EXPECT_EQ(platform::QtNameFilter("Text files only|*.txt"), "Text files only (*.txt)");
  EXPECT_EQ(platform::QtNameFilter("Text|*.txt;*.dat|All|*.*"), "Text (*.txt *.dat);;All (*.*)");
}

TEST(ControlsTest, CourierNewIsFixedPitch) {
  const QFontInfo info(platform::NamedFont("Courier New", 9));
  EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
  EXPECT_EQ(info.pointSize(), 9);
  EXPECT_TRUE(QFontInfo(platform::NamedFont("System", 10, true)).bold());
}

TEST(ControlsTest, FittingFontShrinksOnlyWhereTheTextIsTooWide) {
  const QString text = "User's Notes:";
  const QFont named = platform::NamedFont("System", 10, true);
  const int natural = QFontMetrics(named).horizontalAdvance(text);
  // Room enough: the named size.
  EXPECT_EQ(platform::NamedFontFitting("System", 10, true, text, natural).pointSizeF(), 10.0);
  // Less room: smaller, bold still, and the text fits.
  const QFont fitted = platform::NamedFontFitting("System", 10, true, text, natural * 3 / 4);
  EXPECT_LT(fitted.pointSizeF(), 10.0);
  EXPECT_TRUE(fitted.bold());
  EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), natural * 3 / 4);
  // No room at all: stops at the smallest size.
  EXPECT_EQ(platform::NamedFontFitting("System", 10, true, text, 1, 7).pointSizeF(), 7.0);
}

TEST(ControlsTest, FixedWindowHasItsClientSizeAndButtons) {
  QWidget window;
  platform::MakeFixedWindow(window, 792, 573, platform::tTitleButtons::SystemMenuMinimize);
  EXPECT_EQ(window.size(), QSize(792, 573));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(ControlsTest, EnterAndExitHandlers) {
  QLineEdit field;
  int entered = 0, left = 0;
  platform::OnEnter(field, [&] { ++entered; });
  platform::OnExit(field, [&] {
    ++left;
    throw platform::EInvalidOp();  // guarded like every handler
  });
  ScriptedMessages boxes;
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QCoreApplication::sendEvent(&field, &in);
  QCoreApplication::sendEvent(&field, &out);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Invalid floating point operation");
}


TEST(ControlsTest, FocusGoingToAnotherWindowIsNoExitWithinTheWindow) {
  QLineEdit field;
  int left = 0;
  platform::OnExitWithinWindow(field, [&] { ++left; });
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(&field, &out);
  }
  EXPECT_EQ(left, 0);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&field, &out);
  EXPECT_EQ(left, 1);
}

// The Enter that closed a box is released in the field that gets the focus
// back: a release without its press in the widget is not reported.
TEST(KeyHandlerTest, OnlyKeysPressedInTheWidgetAreReportedReleased) {
  QLineEdit field;
  std::vector<int> released;
  platform::OnKeyRelease(field, [&](int key) { released.push_back(key); });
  QKeyEvent lateRelease(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&field, &lateRelease);
  EXPECT_TRUE(released.empty());
  QTest::keyClick(&field, Qt::Key_A);
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(released, (std::vector<int>{Qt::Key_A, platform::KeyEnter}));
}

// Enter held down on a box: the box closes on the press, and the window
// system goes on repeating the key (releases and presses marked as repeats)
// until the real release. None of them reaches the field that gets the focus
// back, so its check does not show the box again; the next key is the
// field's as before.
TEST(KeyHandlerTest, TheHeldKeyThatClosedABoxDoesNotReachTheField) {
  QLineEdit field;
  int checks = 0;
  platform::QtMessageService service;
  platform::OnKeyRelease(field, [&](int) {
    ++checks;
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(box, &enter);
      }
    });
    service.Show(tMessageKind::Warning, "There is an invalid data entry");
  });
  const auto send = [&](QEvent::Type type, int key, bool repeat) {
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "b", repeat);
    QCoreApplication::sendEvent(&field, &e);
  };
  send(QEvent::KeyPress, Qt::Key_B, false);
  send(QEvent::KeyRelease, Qt::Key_B, false);
  ASSERT_EQ(checks, 1);
  for (int i = 0; i < 3; ++i) {
    send(QEvent::KeyRelease, Qt::Key_Return, true);
    send(QEvent::KeyPress, Qt::Key_Return, true);
  }
  send(QEvent::KeyRelease, Qt::Key_Return, false);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(field.text(), "b");
  send(QEvent::KeyPress, Qt::Key_B, false);
  send(QEvent::KeyRelease, Qt::Key_B, false);
  EXPECT_EQ(checks, 2);
  // A box closed without a key held leaves every key to the field.
  {
    ScriptedModals modals;
    modals.Then([](QDialog& d) { d.done(QDialog::Accepted); });
    service.Show(tMessageKind::Warning, "closed by the mouse");
  }
  send(QEvent::KeyPress, Qt::Key_Return, false);
  send(QEvent::KeyRelease, Qt::Key_Return, false);
  EXPECT_EQ(checks, 3);
}

// A box shown by a key handler runs a nested event loop, in which Qt may ask
// for the widget's deletion (an item view closing its cell editor): the
// widget lives until its handler has returned, and goes afterwards.
TEST(KeyHandlerTest, WidgetOutlivesItsHandlerWhenDeletedDuringABox) {
  auto* field = new QLineEdit;
  QPointer<QLineEdit> alive(field);
  bool aliveAfterBox = false;
  platform::OnKeyPress(*field, [](char key) { return key; });
  platform::OnKeyRelease(*field, [&](int) {
    QEventLoop box;
    QTimer::singleShot(0, field, [field] { field->deleteLater(); });
    QTimer::singleShot(20, &box, &QEventLoop::quit);
    box.exec();
    aliveAfterBox = !alive.isNull();
  });
  QTest::keyClick(field, Qt::Key_A);
  EXPECT_TRUE(aliveAfterBox);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QTRY_VERIFY(alive.isNull());
}

// Qt's code may raise floating-point flags; a dialog, a box or processing the
// pending messages leaves the flags of the request that called them as they were.
TEST(ModalTest, QtCallsLeaveTheFloatingPointFlagsAsTheyWere) {
  const auto qtRaises = [](QDialog& d) {
    std::feraiseexcept(FE_INVALID | FE_OVERFLOW);
    d.done(QDialog::Accepted);
  };
  for (bool raisedBefore : {false, true}) {
    SCOPED_TRACE(raisedBefore);
    platform::ClearFloatingPointFaults();
    if (raisedBefore) std::feraiseexcept(FE_DIVBYZERO);
    {
      ScriptedModals modals;
      modals.Then(qtRaises);
      modals.Then(qtRaises);
      QDialog dialog;
      platform::ExecModal(dialog);
      platform::QtMessageService service;
      service.Show(tMessageKind::Information, "Load data cancelled by user");
    }
    QTimer::singleShot(0, [] { std::feraiseexcept(FE_INVALID); });
    platform::ProcessMessages();
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_OVERFLOW), 0);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO) != 0, raisedBefore);
  }
  platform::ClearFloatingPointFaults();
}

// The activation a window gets back when a box it was active under closes is
// told apart from a new activation; hiding the window forgets the box.
TEST(ModalTest, ActivationAfterABoxIsAReturnNotANewActivation) {
  QWidget window;
  std::vector<bool> activations;  // ActivationReturnsFromModal at each activation
  struct Watch : QObject {
    QWidget* w;
    std::vector<bool>* seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ActivationChange && w->isActiveWindow())
        seen->push_back(platform::ActivationReturnsFromModal(*w));
      return false;
    }
  } watch;
  watch.w = &window;
  watch.seen = &activations;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.installEventFilter(&watch);
  {
    ScriptedModals modals;
    modals.Then([](QDialog& d) {
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      d.done(QDialog::Accepted);
    });
    QDialog box;
    platform::ExecModal(box);
  }
  window.activateWindow();
  QTRY_VERIFY(window.isActiveWindow());
  ASSERT_FALSE(activations.empty());
  EXPECT_TRUE(activations.back());
  // Hidden and shown again: a new activation.
  window.hide();
  window.show();
  window.activateWindow();
  QTRY_VERIFY(window.isActiveWindow());
  QTRY_VERIFY(activations.size() >= 2);
  EXPECT_FALSE(activations.back());
}

}  // namespace
