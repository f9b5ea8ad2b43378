// Modal dialogs. Every modal dialog of the suite runs through ExecModal, so that
// tests can drive the real dialog from a script (ScriptedModals).
#pragma once

#include <deque>
#include <functional>

class QDialog;
class QWidget;

namespace platform {

// Shows the dialog modally and returns its result code. The floating-point
// flags are the same after it as before it.
int ExecModal(QDialog& dialog);

// True while the window handles an activation that only gives it back the
// activation a modal box or dialog took from it (the window was active when
// the dialog opened): the window has not been entered anew.
bool ActivationReturnsFromModal(const QWidget& window);

// For tests: each modal dialog opened while it lives is handed to the next
// step of the queue once the dialog is shown; the step reads and operates the
// dialog and should close it. A dialog opened with the queue empty (or left
// open by its step) is closed with the result Rejected and counted in
// unscripted. Installs itself while it lives.
class ScriptedModals {
public:
  using Step = std::function<void(QDialog&)>;
  ScriptedModals();
  ~ScriptedModals();
  ScriptedModals(const ScriptedModals&) = delete;
  ScriptedModals& operator=(const ScriptedModals&) = delete;

  void Then(Step step) { steps.push_back(std::move(step)); }

  std::deque<Step> steps;
  int unscripted = 0;
  int opened = 0;

private:
  ScriptedModals* previous_;
  friend int ExecModal(QDialog& dialog);
};

}  // namespace platform
