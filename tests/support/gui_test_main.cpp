// Runs GoogleTest inside a QApplication so that widgets can be created.
//
// A test binary started by hand needs no settings: without a display (neither
// DISPLAY nor WAYLAND_DISPLAY) it runs on Qt's offscreen platform, and without
// XDG_RUNTIME_DIR it uses a private runtime folder of its own, so Qt neither
// aborts for want of a display nor warns about the folder. A QT_QPA_PLATFORM
// or XDG_RUNTIME_DIR that is set (as CTest sets them) is used as it is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QtGlobal>

namespace {

void ChoosePlatformWithoutDisplay() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

// One folder per user in the temporary folder, mode 0700, made when missing
// and used only when it is a real folder of this user that no one else can
// enter (otherwise Qt's own default and its warning stand).
void ChoosePrivateRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string folder =
      QDir::tempPath().toStdString() + "/suite-tests-runtime-" + std::to_string(static_cast<unsigned long>(getuid()));
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 0777) != 0700)
    return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the cases (as CTest does after each build) needs no windows.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  ChoosePlatformWithoutDisplay();
  ChoosePrivateRuntimeFolder();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
