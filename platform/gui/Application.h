// The application: start-up, message loop, termination, pending events, the
// hourglass cursor.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Creates the application object (a QApplication whose event dispatch never
// lets an exception escape: one that reaches it ends in the error box) unless
// one exists already, and installs the Qt message boxes as the message
// service. argc and argv must outlive the application.
void InitializeApplication(int& argc, char** argv);

// Runs the message loop until TerminateApplication or until the last window
// closes; returns the exit code.
int RunApplication();

// Ends the message loop (Exit confirmed). Also records the request, which tests
// read with TerminationRequested; ResetTermination clears the record.
void TerminateApplication();
bool TerminationRequested();
void ResetTermination();

// Processes the window messages pending now, once, and returns.
void ProcessMessages();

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
