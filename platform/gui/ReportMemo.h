// The report memo: a plain-text editor whose lines a report is appended to.
//
// Its text holds every appended line followed by "\n", so the saved text ends
// with a line end and an appended empty line counts as a line.
#pragma once

#include <string>

#include <QPlainTextEdit>

#include "platform/ReportLines.h"

namespace platform {

class ReportMemo : public QPlainTextEdit, public ReportLines {
  Q_OBJECT
public:
  explicit ReportMemo(QWidget* parent = nullptr);

  // Adds one line at the end (after a line end, inserted first when the text
  // the user left does not end with one).
  void Append(const std::string& line) override;
  // Lines of the text; a final line end does not start another line.
  int Count() const override;

  std::string Text() const;
  std::string SelectedText() const;
  void SetText(const std::string& text);
  void Clear();
};

}  // namespace platform
