#include "platform/gui/Modal.h"

#include <map>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/FloatingPoint.h"

namespace platform {

namespace {
ScriptedModals* script = nullptr;

// Follows a window's activation across the modal dialogs opened while it was
// the active window: armed when one opens, it tells the window's next
// activation apart when that only gives back what the dialog took. Hiding the
// window forgets it.
class ModalReturnWatch : public QObject {
public:
  explicit ModalReturnWatch(QWidget* window) : QObject(window), window_(window) {
    watches[window] = this;
    window->installEventFilter(this);
  }
  ~ModalReturnWatch() override { watches.erase(window_); }
  static std::map<const QWidget*, ModalReturnWatch*> watches;

  void Arm() {
    armed_ = true;
    lost_ = !window_->isActiveWindow();
  }
  // After the dialog closed: a window that never lost the activation is done.
  void DialogClosed() {
    if (armed_ && !lost_ && window_->isActiveWindow()) armed_ = false;
  }
  bool returning = false;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      armed_ = returning = false;
    } else if (event->type() == QEvent::ActivationChange) {
      if (!window_->isActiveWindow()) {
        lost_ = true;
      } else {
        returning = armed_ && lost_;
        armed_ = false;
      }
    }
    return false;
  }

private:
  QWidget* window_;
  bool armed_ = false;
  bool lost_ = false;
};

std::map<const QWidget*, ModalReturnWatch*> ModalReturnWatch::watches;

ModalReturnWatch* WatchOf(const QWidget& window) {
  const auto it = ModalReturnWatch::watches.find(&window);
  return it == ModalReturnWatch::watches.end() ? nullptr : it->second;
}

int RunModal(QDialog& dialog) {
  if (script) {
    ScriptedModals* s = script;
    ++s->opened;
    ScriptedModals::Step step;
    if (!s->steps.empty()) {
      step = std::move(s->steps.front());
      s->steps.pop_front();
    }
    QPointer<QDialog> target(&dialog);
    // Runs inside the dialog's own loop, once it is shown.
    QTimer::singleShot(0, &dialog, [s, step, target] {
      if (!target) return;
      if (step) step(*target);
      else ++s->unscripted;
      if (target && target->isVisible()) {
        if (step) ++s->unscripted;
        target->done(QDialog::Rejected);
      }
    });
  }
  return dialog.exec();
}

}  // namespace

bool ActivationReturnsFromModal(const QWidget& window) {
  const ModalReturnWatch* watch = WatchOf(window);
  return watch != nullptr && watch->returning;
}

ScriptedModals::ScriptedModals() : previous_(script) { script = this; }
ScriptedModals::~ScriptedModals() { script = previous_; }

int ExecModal(QDialog& dialog) {
  // Qt's own code may raise floating-point flags: the request that opened
  // the dialog sees only the flags of its own arithmetic.
  const FloatingPointFlagsSaver flags;
  QPointer<QWidget> owner = QApplication::activeWindow();
  if (owner == &dialog) owner = nullptr;
  if (owner) {
    ModalReturnWatch* watch = WatchOf(*owner);
    if (watch == nullptr) watch = new ModalReturnWatch(owner);
    watch->Arm();
  }
  const int result = RunModal(dialog);
  if (owner)
    if (ModalReturnWatch* watch = WatchOf(*owner)) watch->DialogClosed();
  return result;
}

}  // namespace platform
