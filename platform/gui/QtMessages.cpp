#include "platform/gui/QtMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/FloatingPoint.h"
#include "platform/gui/Modal.h"

namespace platform {

namespace {

// Test-only record of the boxes: with SUITE_MESSAGE_LOG naming a file, each
// box appends a line once it is on the screen ("shown", its kind, the screen
// centre of each button, its text with line ends written as \n) and one when
// it has closed ("closed" and the answer). Tests that drive the programs
// through the window system read the boxes from it.
const char* MessageLogPath() {
  const char* path = std::getenv("SUITE_MESSAGE_LOG");
  return path != nullptr && *path != 0 ? path : nullptr;
}

void AppendToMessageLog(const std::string& line) {
  const char* path = MessageLogPath();
  if (path == nullptr) return;
  // Appended to, never through a link planted at its name.
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  if (std::FILE* f = fdopen(fd, "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  } else {
    close(fd);
  }
}

const char* KindName(tMessageKind kind) {
  switch (kind) {
    case tMessageKind::Warning: return "Warning";
    case tMessageKind::Information: return "Information";
    case tMessageKind::Confirmation: return "Confirmation";
    case tMessageKind::Error: return "Error";
  }
  return "";
}

void LogShownBox(QMessageBox& box, tMessageKind kind, const std::string& text) {
  std::string buttons;
  for (QAbstractButton* button : box.buttons()) {
    const QPoint centre = button->mapToGlobal(button->rect().center());
    if (!buttons.empty()) buttons += ';';
    buttons += button->text().remove('&').toStdString() + "=" + std::to_string(centre.x()) + "," +
               std::to_string(centre.y());
  }
  std::string oneLine;
  for (char c : BoxText(text)) oneLine += c == '\n' ? std::string("\\n") : std::string(1, c);
  AppendToMessageLog(std::string("shown\t") + KindName(kind) + "\t" + buttons + "\t" + oneLine);
}

}  // namespace

tMessageAnswer QtMessageService::Show(tMessageKind kind, const std::string& text) {
  // Qt's code may raise floating-point flags; the caller's stay as they were.
  const FloatingPointFlagsSaver flags;
  QMessageBox box;
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(BoxText(text)));
  switch (kind) {
    case tMessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle("Warning");
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case tMessageKind::Information:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle("Information");
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case tMessageKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      box.setWindowTitle("Confirm");
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case tMessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle("Error");
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  if (MessageLogPath() != nullptr) {
    QPointer<QMessageBox> shown(&box);
    QTimer::singleShot(0, &box, [shown, kind, text] {
      if (shown) LogShownBox(*shown, kind, text);
    });
  }
  ExecModal(box);
  const auto pressed = box.standardButton(box.clickedButton());
  tMessageAnswer answer = tMessageAnswer::Ok;
  if (kind == tMessageKind::Confirmation) answer = pressed == QMessageBox::Yes ? tMessageAnswer::Yes : tMessageAnswer::No;
  AppendToMessageLog(std::string("closed\t") +
                     (answer == tMessageAnswer::Yes ? "Yes" : answer == tMessageAnswer::No ? "No" : "Ok"));
  return answer;
}

void QtMessageService::Beep() {
  const FloatingPointFlagsSaver flags;
  QApplication::beep();
}

}  // namespace platform
