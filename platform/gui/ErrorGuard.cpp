/*
 * Turns whatever a handler throws into an error box and a false result, so the exception ends here
 * and the caller carries on.
 */
#include "platform/gui/ErrorGuard.h"

#include <exception>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Messages.h"
#include "platform/gui/Application.h"

namespace platform {

void ReportUncaughtError(const char* message) {
  RestoreDefaultCursor();
  try {
    // A null message becomes an empty one before ErrorBoxText gets it.
    ShowMessage(tMessageKind::Error, ErrorBoxText(message ? message : ""));
  } catch (...) {
    // The box itself failed: nothing more can be shown.
  }
}

bool RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Exception& e) {
    ReportUncaughtError(e.Message().c_str());
  } catch (const std::exception& e) {
    ReportUncaughtError(e.what());
  } catch (...) {
    ReportUncaughtError("Unknown error");
  }
  return false;
}

}  // namespace platform
