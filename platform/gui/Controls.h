// What the windows need beyond plain Qt widgets: fonts asked for by name,
// key-press handlers that replace or drop a key, key-release, enter and exit
// handlers, fixed-size windows with given client sizes and title-bar buttons.
#pragma once

#include <functional>
#include <string>

#include <QFont>
#include <QString>

class QLineEdit;
class QObject;
class QWidget;

namespace platform {

// The font of that family ("Courier New", "System", "MS Sans Serif", ...)
// with a style hint that picks a close face where the family is missing
// (fixed pitch for Courier New, sans serif for the others).
QFont NamedFont(const std::string& family, int pointSize, bool bold = false);

// NamedFont(family, pointSize, bold), made smaller in steps of half a point
// where the face found is wider than the named one, until text fits in width
// pixels (never below minPointSize). Keeps a caption whole in the room its
// position leaves.
QFont NamedFontFitting(const std::string& family, int pointSize, bool bold, const QString& text, int width,
                       double minPointSize = 6);

// Width in pixels by which the text, shown in the edit with the cursor after
// it, falls short of the edit's text room (negative: the edit scrolls it and
// part of it is hidden). The room is the edit's contents less its margins.
int LineEditSpareWidth(const QLineEdit& edit, const QString& text);
// Height in pixels by which the tallest digit or sign of the edit's font
// falls short of the edit's contents (negative: digits are cut).
int LineEditSpareHeight(const QLineEdit& edit);

// Makes the edit's font smaller in steps of half a point, where needed, until
// widest (the widest text the edit will hold) shows whole in it, never below
// minPointSize.
void FitLineEditFont(QLineEdit& edit, const QString& widest, double minPointSize = 5);

// Key codes passed to the handlers for the control keys.
constexpr char KeyBackspace = 8;
constexpr char KeyTab = 9;
constexpr char KeyEnter = 13;
// A typed character outside ASCII is passed as this code.
constexpr char KeyOther = 26;

// Called for every character key pressed in the widget (and Backspace, Tab,
// Enter as the codes above) before the widget sees it. Returning the key lets
// it through, another character replaces it, 0 drops it. The handler runs
// guarded (an error ends in the error box and drops the key).
using KeyPressHandler = std::function<char(char key)>;
void OnKeyPress(QObject& widget, KeyPressHandler handler);

// Called after a key pressed in the widget is released there, with the Qt key
// code (Enter and Return both as KeyEnter). The release of a key pressed
// elsewhere (the Enter that closed a box) is not reported.
using KeyReleaseHandler = std::function<void(int key)>;
void OnKeyRelease(QObject& widget, KeyReleaseHandler handler);

// Called when the widget gets or loses the keyboard focus.
//
// While a handler of these runs, the widget is not deleted: a deletion asked
// for meanwhile (deleteLater) waits until the handler has returned.
void OnEnter(QObject& widget, std::function<void()> handler);
void OnExit(QObject& widget, std::function<void()> handler);
// Called when the focus leaves the widget for another one of its window; the
// focus leaving for another window (a box) for a while is not reported.
void OnExitWithinWindow(QObject& widget, std::function<void()> handler);

// Title-bar buttons of a fixed window.
enum class tTitleButtons {
  None,               // no system menu, no close, minimise or maximise box
  SystemMenu,         // system menu and close box
  SystemMenuMinimize  // system menu, close and minimise boxes, no maximise box
};

// Makes a top-level window of fixed size whose client area (the widget itself,
// or the central widget of a QMainWindow) is width x height pixels, with the
// given title-bar buttons and caption.
void MakeFixedWindow(QWidget& window, int clientWidth, int clientHeight, tTitleButtons buttons);

// Centres the window on the screen it is on.
void CentreOnScreen(QWidget& window);

// The window ignores close requests from the window system (title bar,
// Alt+F4); close() from code still closes it.
void IgnoreTitleBarClose(QWidget& window);

}  // namespace platform
