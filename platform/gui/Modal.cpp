#include "platform/gui/Modal.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {
ScriptedModals* script = nullptr;
}

ScriptedModals::ScriptedModals() : previous_(script) { script = this; }
ScriptedModals::~ScriptedModals() { script = previous_; }

int ExecModal(QDialog& dialog) {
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

}  // namespace platform
