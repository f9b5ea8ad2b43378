// The default error box for an error that leaves an event handler.
//
// Every handler connected to a Qt signal runs inside RunGuarded (Guarded wraps
// a callable for connect): an error it does not catch restores the default
// cursor and shows an error box with the error's message (ErrorBoxText: a
// message that is empty or a number alone becomes a sentence that says so),
// and the window goes on as before. No exception ever reaches Qt's event loop.
#pragma once

#include <functional>
#include <utility>

namespace platform {

// Runs the handler; returns false when it ended with an error (box shown).
bool RunGuarded(const std::function<void()>& handler);

// Reports an error caught elsewhere in the same way (cursor, error box).
void ReportUncaughtError(const char* message);

template <class F>
auto Guarded(F f) {
  return [f = std::move(f)](auto&&...) { RunGuarded(f); };
}

}  // namespace platform
