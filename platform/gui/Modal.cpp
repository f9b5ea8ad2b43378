#include "platform/gui/Modal.h"

#include <map>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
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

int RunScripted(QDialog& dialog);

// The key held down when a dialog closed: a dialog that closes on a key
// press (Enter or Escape on a box) leaves that key down, and the window system
// goes on repeating it until it is released. Its repeats and its release
// would reach the window that gets the focus back, where a release check
// would show the box again at every repeat. They are dropped, up to the real
// release or the next key pressed anew.
class HeldKeySwallower : public QObject {
public:
  // Owned by the application, so one still waiting at the end is freed too.
  explicit HeldKeySwallower(int key) : QObject(qApp), key_(key) { qApp->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (done_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != key_ || (type != QEvent::KeyRelease && !key->isAutoRepeat())) {
      if (type == QEvent::KeyPress) Done();  // a key pressed anew: the held one is up
      return false;
    }
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) Done();
    event->accept();  // a repeat is no shortcut either
    return true;
  }

private:
  void Done() {
    done_ = true;
    qApp->removeEventFilter(this);
    deleteLater();
  }
  int key_;
  bool done_ = false;
};

// Follows the keys pressed and released inside the dialog while it runs.
class DialogKeyWatch : public QObject {
public:
  explicit DialogKeyWatch(QDialog& dialog) : dialog_(&dialog) { qApp->installEventFilter(this); }
  ~DialogKeyWatch() override { qApp->removeEventFilter(this); }
  int held = 0;  // the key pressed in the dialog and not released there, or 0

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && Inside(watched)) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (type == QEvent::KeyPress)
        held = key->key();
      else if (key->key() == held && !key->isAutoRepeat())
        held = 0;
    }
    return false;
  }

private:
  bool Inside(QObject* watched) const {
    if (watched == dialog_) return true;
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == dialog_;
    return dialog_ && watched == static_cast<QObject*>(dialog_->windowHandle());
  }
  QPointer<QDialog> dialog_;
};

int RunModal(QDialog& dialog) {
  int held = 0;
  int result = 0;
  {
    DialogKeyWatch keys(dialog);
    result = RunScripted(dialog);
    held = keys.held;
  }
  if (held != 0) new HeldKeySwallower(held);
  return result;
}

int RunScripted(QDialog& dialog) {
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
