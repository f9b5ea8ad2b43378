/*
 * Builds the output window from fixed coordinates and connects its buttons and menu actions to the
 * handler methods. The memo's text is the shared state: saving and printing read it, clearing
 * empties it, and hiding the window leaves it in place. Construction ends with FormCreate, which
 * needs the memo to exist already, and every show made by the program then runs FormShow to raise
 * the window and focus the return button. Going back to the worksheet works through a pointer that
 * SetWorksheet supplies separately.
 */
#include "shell/TemplateResults.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ErrorGuard.h"
#include "platform/gui/Printing.h"

using platform::Guarded;
using platform::tMessageAnswer;
using platform::tMessageKind;

// Starts null and is not set by the constructor, so the code that creates the window must assign
// it.
TfrmTemplateResults* frmTemplateResults = nullptr;

namespace {

// The parent owns the returned button. Left and top are relative to that parent, and the size is
// the same for the whole row.
QPushButton* MakeButton(QWidget* parent, const char* caption, int left, int top) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, 161, 37);
  button->setFont(platform::NamedFont("System", 10, true));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TfrmTemplateResults::TfrmTemplateResults(tResultsLayout layout, QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmTemplateResults");
  setWindowTitle("Output");
  setFont(platform::NamedFont("MS Sans Serif", 8));

  auto* client = new QWidget(this);
  setCentralWidget(client);

  // Wide starts further left and ends further right: 8 + 777 = 785 against 12 + 765 = 777 for the
  // inset layout. Both fit the 792 pixel window.
  const bool wide = layout == tResultsLayout::Wide;
  Panel1 = new QFrame(client);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(wide ? 8 : 12, 2, wide ? 777 : 765, 468);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);

  // Coordinates here are relative to Panel1. The inset memo leaves 8 pixels on both sides (8 + 749
  // = 757 of 765), the wide one only on the right (769 of 777).
  memoResults = new platform::ReportMemo(Panel1);
  memoResults->setObjectName("memoResults");
  memoResults->setGeometry(wide ? 0 : 8, 8, wide ? 769 : 749, 452);
  QFont memoFont = platform::NamedFont("Courier New", 9);
  memoResults->setFont(memoFont);
  QPalette palette = memoResults->palette();
  palette.setColor(QPalette::Text, Qt::black);
  // The selection keeps its highlight while the memo does not have the focus.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  memoResults->setPalette(palette);

  Panel2 = new QFrame(client);
  Panel2->setObjectName("Panel2");
  // The buttons are siblings of this panel, not children. They are created after it and so stack
  // above it, with 6 pixels free above and below: the panel spans 482 to 531, the buttons 488 to
  // 525.
  Panel2->setGeometry(12, 482, 765, 49);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Sunken);

  cmdSaveOutput = MakeButton(client, "Save Output", 28, 488);
  cmdClearResults = MakeButton(client, "Clear Results", 220, 488);
  cmdReturn = MakeButton(client, "Return to Worksheet", 411, 488);
  cmdExit = MakeButton(client, "Exit", 603, 488);
  cmdSaveOutput->setObjectName("cmdSaveOutput");
  cmdClearResults->setObjectName("cmdClearResults");
  cmdReturn->setObjectName("cmdReturn");
  cmdExit->setObjectName("cmdExit");

  File1 = menuBar()->addMenu("Printer options...");
  File1->setObjectName("File1");
  mnuPrint = File1->addAction("Print All");
  mnuPrint->setObjectName("mnuPrint");
  mnuPrintSelection = File1->addAction("Print Selection");
  mnuPrintSelection->setObjectName("mnuPrintSelection");

  SaveDialog1.save = true;
  SaveDialog1.fileName = "results.txt";
  SaveDialog1.filter = "*.txt";
  SaveDialog1.overwritePrompt = true;

  // Saving and printing are requests: one press, one save dialog or print job.
  connect(cmdSaveOutput, &QPushButton::clicked, this, platform::AsRequest([this] { cmdSaveOutputClick(); }));
  connect(cmdClearResults, &QPushButton::clicked, this, Guarded([this] { cmdClearResultsClick(); }));
  connect(cmdReturn, &QPushButton::clicked, this, Guarded([this] { cmdReturnClick(); }));
  connect(cmdExit, &QPushButton::clicked, this, Guarded([this] { cmdExitClick(); }));
  connect(mnuPrint, &QAction::triggered, this, platform::AsRequest([this] { mnuPrintClick(); }));
  connect(mnuPrintSelection, &QAction::triggered, this, platform::AsRequest([this] { mnuPrintSelectionClick(); }));

  platform::MakeFixedWindow(*this, 792, 554, platform::tTitleButtons::None);
  platform::IgnoreTitleBarClose(*this);
  platform::CentreOnScreen(*this);
  // Focus given to the window itself is passed on to the return button.
  setFocusProxy(cmdReturn);
  cmdReturn->setFocus();

  FormCreate();
}

void TfrmTemplateResults::FormCreate() { memoResults->Clear(); }

void TfrmTemplateResults::FormShow() {
  platform::BringToFront(*this);
  cmdReturn->setFocus();
}

void TfrmTemplateResults::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A spontaneous show event comes from the window system, for example on restoring a minimized
  // window. It skips FormShow, so the focus stays where the user left it.
  if (!event->spontaneous()) platform::RunGuarded([this] { FormShow(); });
}

void TfrmTemplateResults::cmdSaveOutputClick() {
  // Cancelling leaves before any file is touched.
  if (!SaveDialog1.Execute()) return;
  platform::WriteTextFile(SaveDialog1.fileName, memoResults->Text());
}

void TfrmTemplateResults::cmdClearResultsClick() { memoResults->Clear(); }

void TfrmTemplateResults::cmdReturnClick() {
  hide();
  // Without a worksheet set, the window is just hidden.
  if (worksheet_) worksheet_->show();
}

void TfrmTemplateResults::cmdExitClick() {
  if (platform::ShowMessage(tMessageKind::Confirmation, "Exit from program?") == tMessageAnswer::Yes)
    platform::TerminateApplication();
}

// The face is read from the memo at print time, while the size is fixed and smaller than the 9
// points on screen.
void TfrmTemplateResults::PrintText(const std::string& text) {
  // One write of the text followed by a line break, in the memo's face at 8 points.
  platform::Printer().PrintText(text + "\n", memoResults->font().family().toStdString(), 8);
}

void TfrmTemplateResults::mnuPrintClick() { PrintText(memoResults->Text()); }

void TfrmTemplateResults::mnuPrintSelectionClick() {
  const std::string selected = memoResults->SelectedText();
  // An empty selection ends here with a warning, so no print job is started for it.
  if (selected.empty()) {
    platform::ShowMessage(tMessageKind::Warning, "You have not selected any text.");
    return;
  }
  PrintText(selected);
}
