// The results window: the accumulated report in a fixed-pitch memo, saved to a
// text file, printed, cleared; back to the worksheet or out of the program.
#pragma once

#include <QMainWindow>

#include "platform/gui/FileDialogs.h"
#include "platform/gui/ReportMemo.h"
#include "request/WorksheetSettings.h"

class QAction;
class QFrame;
class QMenu;
class QPushButton;

class TfrmTemplateResults : public QMainWindow {
  Q_OBJECT
public:
  explicit TfrmTemplateResults(tResultsLayout layout = tResultsLayout::Inset, QWidget* parent = nullptr);

  // The window that "Return to Worksheet" shows again.
  void SetWorksheet(QWidget* worksheet) { worksheet_ = worksheet; }

  QFrame* Panel1;
  platform::ReportMemo* memoResults;
  QFrame* Panel2;
  QPushButton* cmdSaveOutput;
  QPushButton* cmdClearResults;
  QPushButton* cmdReturn;
  QPushButton* cmdExit;
  QMenu* File1;
  QAction* mnuPrint;
  QAction* mnuPrintSelection;
  platform::FileDialog SaveDialog1;

  void FormCreate();
  void FormShow();
  void cmdSaveOutputClick();
  void cmdClearResultsClick();
  void cmdReturnClick();
  void cmdExitClick();
  void mnuPrintClick();
  void mnuPrintSelectionClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void PrintText(const std::string& text);
  QWidget* worksheet_ = nullptr;
};

// The program's results window (created at start-up right after the worksheet).
extern TfrmTemplateResults* frmTemplateResults;
