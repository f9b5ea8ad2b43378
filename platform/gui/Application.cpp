#include "platform/gui/Application.h"

#include <exception>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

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

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// A window system's input event whose window is no longer on the screen.
bool AimedAtHiddenWindow(QObject* receiver, const QEvent* event) {
  if (!event->spontaneous()) return false;  // sent by the program (or a test) itself
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return !widget->window()->isVisible();
  if (auto* window = qobject_cast<QWindow*>(receiver)) return !window->isVisible();
  return false;
}

// Sees every event of the application before its receiver does.
class InputRules : public QObject {
public:
  bool discarding = false;  // every input event is dropped
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsUserInput(event->type())) return false;
    if (PartnerOfADoubleClickElsewhere(receiver, event)) return true;
    return discarding || AimedAtHiddenWindow(receiver, event);
  }

private:
  // A double-click is one gesture aimed at the window of its first click: its
  // second click, reaching a window that opened under the mouse meanwhile (a
  // dialog the first click opened), is dropped with its release.
  bool PartnerOfADoubleClickElsewhere(QObject* receiver, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(receiver);
    if (window == nullptr || !event->spontaneous()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease) {
      if (!(droppedButtons_ & mouse->button())) return false;
      droppedButtons_ &= ~mouse->button();
      return true;
    }
    if (type == QEvent::MouseButtonDblClick) return (droppedButtons_ & mouse->button()) != 0;
    const QPointF at = mouse->globalPosition();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool partner = lastPressWindow_ != nullptr && lastPressWindow_ != window &&
                         mouse->button() == lastPressButton_ &&
                         mouse->timestamp() - lastPressTime_ < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                         (at - lastPressAt_).manhattanLength() <= hints->startDragDistance();
    if (partner) {
      droppedButtons_ |= mouse->button();
      lastPressWindow_ = nullptr;  // a third click is a click of its own
      return true;
    }
    lastPressWindow_ = window;
    lastPressButton_ = mouse->button();
    lastPressTime_ = mouse->timestamp();
    lastPressAt_ = at;
    return false;
  }
  QPointer<QWindow> lastPressWindow_;
  Qt::MouseButton lastPressButton_ = Qt::NoButton;
  quint64 lastPressTime_ = 0;
  QPointF lastPressAt_;
  Qt::MouseButtons droppedButtons_;
};

QPointer<InputRules> inputRules;
int requestDepth = 0;

void InstallInputRules() {
  if (inputRules || !QCoreApplication::instance()) return;
  inputRules = new InputRules;
  inputRules->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(inputRules);
}

// Processes the pending events once (flags as for processEvents), dropping
// every input event delivered meanwhile.
void ProcessDroppingInput(QEventLoop::ProcessEventsFlags flags) {
  InstallInputRules();
  if (!inputRules) return;
  const bool before = inputRules->discarding;
  inputRules->discarding = true;
  QCoreApplication::processEvents(flags);
  if (inputRules) inputRules->discarding = before;
}

}  // namespace

void InitializeApplication(int& argc, char** argv) {
  if (!QCoreApplication::instance()) new GuardedApplication(argc, argv);
  SetMessageService(&qtMessages);
  InstallInputRules();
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
  // The window system's input stays queued; input posted otherwise is
  // dropped inside a request, which would discard it at its end anyway.
  if (requestDepth > 0)
    ProcessDroppingInput(QEventLoop::ExcludeUserInputEvents);
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

UserRequest::UserRequest() {
  InstallInputRules();
  ++requestDepth;
}

UserRequest::~UserRequest() {
  if (--requestDepth > 0) return;
  // The input that reached the program while the request ran is pending now:
  // it is taken from the queue and dropped; the other pending events are
  // processed as the loop would.
  const FloatingPointFlagsSaver flags;
  ProcessDroppingInput(QEventLoop::AllEvents);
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
