/*
 * Keeps a report as lines that each end in a line feed, which leaves an empty last block in the
 * document. Append and Count both test that block to learn whether the text ends with a line end.
 */
#include "platform/gui/ReportMemo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

ReportMemo::ReportMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setUndoRedoEnabled(false);
}

void ReportMemo::Append(const std::string& line) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  QString text = QString::fromStdString(line) + '\n';
  // Appending "x" to "ab" gives "ab\nx\n", while "ab\n" needs no extra break.
  if (!document()->isEmpty() && !document()->lastBlock().text().isEmpty()) text.prepend('\n');
  cursor.insertText(text);
}

int ReportMemo::Count() const {
  if (document()->isEmpty()) return 0;
  const int blocks = document()->blockCount();
  // "a\n" has two blocks, the last one empty, and counts as 1; "a\nb" counts as 2.
  return document()->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

std::string ReportMemo::Text() const { return toPlainText().toStdString(); }

std::string ReportMemo::SelectedText() const {
  // The selection holds paragraph separators (U+2029) where lines end.
  QString text = textCursor().selectedText();
  text.replace(QChar(0x2029), '\n');
  return text.toStdString();
}

void ReportMemo::SetText(const std::string& text) { setPlainText(QString::fromStdString(text)); }

void ReportMemo::Clear() { clear(); }

}  // namespace platform
