#include "platform/gui/Application.h"

#include <exception>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/gui/ErrorGuard.h"
#include "platform/gui/QtMessages.h"

namespace platform {

namespace {

// Event dispatch that turns an escaping error into the error box instead of
// letting it unwind through Qt.
class GuardedApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
  }
};

QtMessageService qtMessages;
bool terminationRequested = false;

}  // namespace

void InitializeApplication(int& argc, char** argv) {
  if (!QCoreApplication::instance()) new GuardedApplication(argc, argv);
  SetMessageService(&qtMessages);
}

int RunApplication() { return QApplication::exec(); }

void TerminateApplication() {
  terminationRequested = true;
  QCoreApplication::quit();
}

bool TerminationRequested() { return terminationRequested; }
void ResetTermination() { terminationRequested = false; }

// Every call into Qt made while a request runs leaves the floating-point
// flags as they were: Qt's own code may raise them, and the request's fault
// checks must see only the flags of its own arithmetic.
void ProcessMessages() {
  const FloatingPointFlagsSaver flags;
  QCoreApplication::processEvents();
}

void BringToFront(QWidget& window) {
  const FloatingPointFlagsSaver flags;
  window.raise();
  window.activateWindow();
}

void ShowHourglass() {
  const FloatingPointFlagsSaver flags;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestoreDefaultCursor() {
  const FloatingPointFlagsSaver flags;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool HourglassShown() {
  const QCursor* c = QApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

}  // namespace platform
