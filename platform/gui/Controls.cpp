#include "platform/gui/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <map>
#include <set>

#include "platform/gui/ErrorGuard.h"

namespace platform {

QFont NamedFont(const std::string& family, int pointSize, bool bold) {
  QFont font(QString::fromStdString(family));
  if (family == "Courier New" || family == "Courier") {
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
  } else {
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

QFont NamedFontFitting(const std::string& family, int pointSize, bool bold, const QString& text, int width,
                       double minPointSize) {
  QFont font = NamedFont(family, pointSize, bold);
  for (double size = pointSize; size >= minPointSize; size -= 0.5) {
    font.setPointSizeF(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}

namespace {

// The rectangle in which the edit lays out its text: the style's contents
// rectangle of the edit less the text margins and the edit's own horizontal
// margin of 2 pixels on each side.
QRect LineEditTextRect(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  QRect r = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  r = r.marginsRemoved(edit.textMargins());
  constexpr int kHorizontalMargin = 2;
  return r.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

}  // namespace

int LineEditSpareWidth(const QLineEdit& edit, const QString& text) {
  // The edit scrolls its text only when the cursor after it would leave the
  // text room.
  const int used = QFontMetrics(edit.font()).horizontalAdvance(text) + 1;
  return LineEditTextRect(edit).width() - used;
}

int LineEditSpareHeight(const QLineEdit& edit) {
  const QFontMetrics metrics(edit.font());
  return LineEditTextRect(edit).height() - metrics.tightBoundingRect("0123456789-.").height();
}

void FitLineEditFont(QLineEdit& edit, const QString& widest, double minPointSize) {
  QFont font = edit.font();
  for (double size = font.pointSizeF(); size >= minPointSize; size -= 0.5) {
    font.setPointSizeF(size);
    edit.setFont(font);
    if (LineEditSpareWidth(edit, widest) >= 0 && LineEditSpareHeight(edit) >= 0) return;
  }
}

namespace {

// A handler runs inside its widget's own event. A box it shows runs a nested
// event loop, in which Qt may close the widget and ask for its deletion (an
// item view does so with a cell editor that loses the focus to the box).
// The widget must outlive the event it is handling: its deferred deletion
// waits until no handler of it runs any more, and is then asked for again.
struct HandlerState {
  int depth = 0;
  bool deletionPending = false;
};
std::map<const QObject*, HandlerState> runningHandlers;

class HandlerScope {
public:
  explicit HandlerScope(QObject* widget) : widget_(widget) { ++runningHandlers[widget].depth; }
  ~HandlerScope() {
    auto it = runningHandlers.find(widget_);
    if (it == runningHandlers.end() || --it->second.depth > 0) return;
    const bool pending = it->second.deletionPending;
    runningHandlers.erase(it);
    if (pending) widget_->deleteLater();
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

private:
  QObject* widget_;
};

// True (and the deletion remembered) for a deferred deletion of a widget
// whose handler is still running.
bool DeletionPostponed(const QObject* watched, const QEvent* event) {
  if (event->type() != QEvent::DeferredDelete) return false;
  auto it = runningHandlers.find(watched);
  if (it == runningHandlers.end()) return false;
  it->second.deletionPending = true;
  return true;
}

char KeyCode(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Backspace: return KeyBackspace;
    case Qt::Key_Tab: return KeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEnter;
    default: break;
  }
  const QString text = e.text();
  if (text.size() != 1) return 0;
  const QChar c = text.at(0);
  if (c.unicode() == 0x7f) return 0;  // Delete is not a character key
  if (c.unicode() < 128) return static_cast<char>(c.unicode());
  return KeyOther;
}

class KeyPressFilter : public QObject {
public:
  KeyPressFilter(QObject* parent, KeyPressHandler handler) : QObject(parent), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (DeletionPostponed(watched, event)) return true;
    if (event->type() != QEvent::KeyPress || replaying_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const char code = KeyCode(*key);
    if (code == 0) return false;
    HandlerScope scope(watched);
    char result = 0;
    if (!RunGuarded([&] { result = handler_(code); })) return true;
    if (result == code) return false;
    if (result == 0) return true;
    // Deliver the replacement character in place of the key.
    QKeyEvent replaced(QEvent::KeyPress, KeyFor(result), key->modifiers() & Qt::ShiftModifier,
                       QString(QChar(result)));
    replaying_ = true;
    QCoreApplication::sendEvent(watched, &replaced);
    replaying_ = false;
    return true;
  }

private:
  static int KeyFor(char c) {
    if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
    if (c == KeyBackspace) return Qt::Key_Backspace;
    if (c == KeyTab) return Qt::Key_Tab;
    if (c == KeyEnter) return Qt::Key_Return;
    return c;  // Qt's key codes for printable ASCII are the characters
  }
  KeyPressHandler handler_;
  bool replaying_ = false;
};

class EventHandlerFilter : public QObject {
public:
  EventHandlerFilter(QObject* parent, QEvent::Type type, std::function<void(QEvent*)> handler)
      : QObject(parent), type_(type), handler_(std::move(handler)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (DeletionPostponed(watched, event)) return true;
    if (event->type() != type_ || !Wanted(event)) return false;
    HandlerScope scope(watched);
    RunGuarded([&] { handler_(event); });
    return false;
  }

protected:
  virtual bool Wanted(QEvent*) { return true; }

private:
  QEvent::Type type_;
  std::function<void(QEvent*)> handler_;
};

// The focus moving inside the window, not to or from another window (a box,
// a dialog, another program): a box taking the focus for a moment does not
// leave the field.
class FocusChangeFilter : public EventHandlerFilter {
public:
  using EventHandlerFilter::EventHandlerFilter;

protected:
  bool Wanted(QEvent* event) override {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
  }
};

// A key released in the widget after it was pressed there: the release of the
// key that closed a box (Enter on its OK button) reaches the widget that gets
// the focus back, and must not run that widget's checks again.
class KeyReleaseFilter : public EventHandlerFilter {
public:
  using EventHandlerFilter::EventHandlerFilter;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) pressed_.insert(static_cast<QKeyEvent*>(event)->key());
    return EventHandlerFilter::eventFilter(watched, event);
  }

protected:
  bool Wanted(QEvent* event) override { return pressed_.erase(static_cast<QKeyEvent*>(event)->key()) > 0; }

private:
  std::set<int> pressed_;
};

class CloseFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close && event->spontaneous()) {
      event->ignore();
      return true;
    }
    return false;
  }
};

}  // namespace

void OnKeyPress(QObject& widget, KeyPressHandler handler) {
  widget.installEventFilter(new KeyPressFilter(&widget, std::move(handler)));
}

void OnKeyRelease(QObject& widget, KeyReleaseHandler handler) {
  widget.installEventFilter(new KeyReleaseFilter(&widget, QEvent::KeyRelease, [h = std::move(handler)](QEvent* e) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const int code = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ? KeyEnter : key->key();
    h(code);
  }));
}

void OnEnter(QObject& widget, std::function<void()> handler) {
  widget.installEventFilter(
      new EventHandlerFilter(&widget, QEvent::FocusIn, [h = std::move(handler)](QEvent*) { h(); }));
}

void OnExit(QObject& widget, std::function<void()> handler) {
  widget.installEventFilter(
      new EventHandlerFilter(&widget, QEvent::FocusOut, [h = std::move(handler)](QEvent*) { h(); }));
}

void OnExitWithinWindow(QObject& widget, std::function<void()> handler) {
  widget.installEventFilter(
      new FocusChangeFilter(&widget, QEvent::FocusOut, [h = std::move(handler)](QEvent*) { h(); }));
}

void MakeFixedWindow(QWidget& window, int clientWidth, int clientHeight, tTitleButtons buttons) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  if (buttons != tTitleButtons::None) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons == tTitleButtons::SystemMenuMinimize) flags |= Qt::WindowMinimizeButtonHint;
  window.setWindowFlags(flags);
  if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget()) {
    main->centralWidget()->setFixedSize(clientWidth, clientHeight);
    const int menu = main->menuWidget() ? main->menuWidget()->sizeHint().height() : 0;
    window.setFixedSize(clientWidth, clientHeight + menu);
  } else {
    window.setFixedSize(clientWidth, clientHeight);
  }
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window.frameGeometry().size();
  window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void IgnoreTitleBarClose(QWidget& window) { window.installEventFilter(new CloseFilter(&window)); }

}  // namespace platform
