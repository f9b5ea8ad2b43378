#include "platform/gui/QtMessages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/gui/Modal.h"

namespace platform {

std::string BoxText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

tMessageAnswer QtMessageService::Show(tMessageKind kind, const std::string& text) {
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
  ExecModal(box);
  const auto pressed = box.standardButton(box.clickedButton());
  if (kind == tMessageKind::Confirmation) return pressed == QMessageBox::Yes ? tMessageAnswer::Yes : tMessageAnswer::No;
  return tMessageAnswer::Ok;
}

void QtMessageService::Beep() { QApplication::beep(); }

}  // namespace platform
