#include "platform/gui/Application.h"

#include <exception>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/Exceptions.h"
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

void ProcessMessages() { QCoreApplication::processEvents(); }

void BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
}

void ShowHourglass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void RestoreDefaultCursor() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool HourglassShown() {
  const QCursor* c = QApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

}  // namespace platform
