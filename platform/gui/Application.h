// The application: start-up, message loop, termination, pending events, the
// requests the user starts, the hourglass cursor.
#pragma once

#include <functional>
#include <utility>

#include "platform/gui/ErrorGuard.h"

class QWidget;

namespace platform {

// Creates the application object (a QApplication whose event dispatch never
// lets an exception escape: one that reaches it ends in the error box) unless
// one exists already, installs the Qt message boxes as the message service and
// the input rules (UserRequest). argc and argv must outlive the application.
void InitializeApplication(int& argc, char** argv);

// Runs the message loop until TerminateApplication or until the last window
// closes; returns the exit code.
int RunApplication();

// Ends the message loop (Exit confirmed). Also records the request, which tests
// read with TerminationRequested; ResetTermination clears the record.
void TerminateApplication();
bool TerminationRequested();
void ResetTermination();

// Processes the window messages pending now, once, and returns. The user's
// input (mouse buttons, keys) is not taken: it stays pending, and inside a
// request it is discarded (UserRequest).
void ProcessMessages();

// A piece of work started by one press of a button or menu item (Compute,
// Save Output, the print items), for its lifetime. The program takes no input
// while the work runs, but the window system queues the presses and keys the
// user makes meanwhile (a double-click's second click, a key typed during the
// computation), and the message loop would deliver them once the work is done,
// to whatever window is there then. When the outermost request ends, the input
// still pending is discarded, so one press is one request, however fast the
// clicks and keys come; input made after the end arrives as ever. The boxes
// and dialogs a request shows take their input as usual.
//
// From the first request on (and from InitializeApplication), two rules hold
// for the window system's input as well: input aimed at a hidden window
// (queued while the window was on the screen) is discarded, so a button of a
// hidden window never fires; and the second click of a double-click reaching
// another window than the first (a dialog the first click opened under the
// mouse) is discarded with its release.
class UserRequest {
public:
  UserRequest();
  ~UserRequest();
  UserRequest(const UserRequest&) = delete;
  UserRequest& operator=(const UserRequest&) = delete;
};

// Wraps a handler for connect that runs as one request, guarded
// (ErrorGuard.h): its error box, too, is shown before the pending input is
// discarded.
template <class F>
auto AsRequest(F f) {
  return [f = std::move(f)](auto&&...) {
    const UserRequest request;
    RunGuarded(f);
  };
}

// Raises and activates the window and brings the application to the front.
void BringToFront(QWidget& window);

// The screen cursor: the hourglass while a computation runs.
void ShowHourglass();
void RestoreDefaultCursor();  // removes every hourglass shown
bool HourglassShown();

// Shows the hourglass for its lifetime.
class HourglassCursor {
public:
  HourglassCursor() { ShowHourglass(); }
  ~HourglassCursor() { RestoreDefaultCursor(); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace platform
