// The worksheet window: construction, creation sequence and the shared
// handlers. The summary grid, the input checks, the saved inputs and the
// Compute request are in SummaryGrid.cpp, InputChecks.cpp,
// SaveAndRestoreInputs.cpp and ComputeRequest.cpp.
#include "shell/Template.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/Exceptions.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ErrorGuard.h"
#include "platform/gui/Modal.h"
#include "request/CovariateCountLimits.h"
#include "shell/Metrics_Papers.h"
#include "shell/TemplateResults.h"

// FormCreate copies these values from the program's settings, after which the other members read
// them instead of the settings. GridRowCount does not stay at its setting: SetGridRows and
// LoadPreviousData change it to follow the covariate field. They are global, so two worksheets
// alive at once would share them and overwrite each other's shape and matrix.
std::int32_t InputCount = 0;
std::int32_t SavedFieldCount = 0;
bool UseMatrixInput = false;
bool UseDataGrid = false;
std::int32_t GridColumnCount = 0;
std::int32_t GridRowCount = 0;
bool PreviousDataLoaded = false;
double StoredMatrix[MaxMatrixOrder + 1][MaxMatrixOrder + 1] = {};

TfrmTemplate* frmTemplate = nullptr;

namespace {

// WorksheetOuterWidth in SummaryGrid.h (800) is this width plus the window borders, and SizeGrid
// computes the grid's left edge from it, so the two must change together.
constexpr int kClientWidth = 792;
constexpr int kDescriptionScrollLimit = 550;
constexpr int kNotesHeight = 25;
constexpr int kNotesLeft = 112;
// Space kept between the notes caption and the notes field.
constexpr int kNotesGap = 2;
// With its top at 110 the grown field ends at 180, beyond the lower edge of Panel3 at 139. It
// covers what lies there until memoCommentsExit shrinks it again.
constexpr int kNotesGrownHeight = 70;

QString Q(const std::string& text) { return QString::fromStdString(text); }

void Place(QWidget* widget, const tRect& r) { widget->setGeometry(r.left, r.top, r.width, r.height); }

QPushButton* MakeButton(QWidget* parent, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setFont(platform::NamedFont("System", 10, true));
  return button;
}

// The fixed height equals kLabelHeight in SummaryGrid.cpp, by which SizeGrid stacks the header
// labels above the grid.
QLabel* MakeLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFixedHeight(16);
  return label;
}

}  // namespace

// settings_ is read through program_, which works only because program_ is declared first in the
// class. The three calls depend on their order too: handlers are attached to controls that must
// exist, and FormCreate fills those controls with the handlers already live, so text set there
// raises their change signals.
TfrmTemplate::TfrmTemplate(std::unique_ptr<tWorksheetProgram> program, QWidget* parent)
    : QWidget(parent), program_(std::move(program)), settings_(program_->Settings()) {
  frmTemplate = this;
  BuildControls();
  ConnectHandlers();
  FormCreate();
}

TfrmTemplate::~TfrmTemplate() {
  // Focus leaving the controls while the window goes must not run handlers.
  destroying_ = true;
  // These callbacks capture this window, so they are emptied before hide() can take the focus
  // away. The exit handlers of the covariate field and the notes stay connected and test
  // destroying_ instead.
  grdData->OnKeyPress = nullptr;
  grdData->OnKeyUp = nullptr;
  grdData->OnExit = nullptr;
  hide();
  // The pointer is cleared only if it still names this window, so destroying an older worksheet
  // cannot drop a newer one.
  if (frmTemplate == this) frmTemplate = nullptr;
}

// Each control gets a Qt parent that deletes it, so the raw pointers kept in the class are never
// deleted by hand. Positions inside Panel1 and Panel3 are relative to that panel, the others to
// the window.
void TfrmTemplate::BuildControls() {
  setFont(platform::NamedFont("System", 10));
  platform::MakeFixedWindow(*this, kClientWidth, settings_.ClientHeight, platform::tTitleButtons::SystemMenuMinimize);

  DescripFld = new QPlainTextEdit(this);
  DescripFld->setGeometry(12, 7, 768, 94);
  DescripFld->setReadOnly(true);
  DescripFld->setFocusPolicy(Qt::NoFocus);
  DescripFld->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  DescripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  {
    QPalette p = DescripFld->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    DescripFld->setPalette(p);
  }

  Panel3 = new QFrame(this);
  Panel3->setGeometry(12, 106, 768, 33);
  Panel3->setFrameShape(QFrame::Panel);
  Panel3->setFrameShadow(QFrame::Raised);
  lblComments = MakeLabel(Panel3);
  lblComments->setText(NotesCaption);
  lblComments->move(6, 8);
  // The window's bold font, made smaller where this machine's face is wider,
  // so that the caption ends before the notes field begins.
  const int notesRoom = kNotesLeft - kNotesGap - (Panel3->x() + lblComments->x());
  // The room is 112 - 2 - (12 + 6) = 92 pixels. The label's x() counts from Panel3, so the panel's
  // own offset is added, and the label must already have been moved when it is measured.
  lblComments->setFont(platform::NamedFontFitting("System", 10, true, lblComments->text(), notesRoom));
  // The height stays at the 16 pixels MakeLabel fixed, so only the width follows the chosen font.
  lblComments->adjustSize();

  Panel1 = new QFrame(this);
  Place(Panel1, settings_.Panel1Rect);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);

  // Labels first, then the fields in tab order 1 to 8.
  for (int k = 0; k < 8; ++k) {
    labels_[k] = MakeLabel(Panel1);
    const tFieldPlace& at = settings_.FieldPlaces[k];
    labels_[k]->setGeometry(at.labelLeft, at.labelTop, at.labelWidth, 16);
  }
  for (int k = 0; k < 8; ++k) {
    fields_[k] = new QLineEdit(Panel1);
    const tFieldPlace& at = settings_.FieldPlaces[k];
    fields_[k]->setGeometry(at.fieldLeft, at.fieldTop, 56, 24);
    fields_[k]->setFont(platform::NamedFont("System", 10, true));
    // Six characters show whole, also with the cursor after them.
    platform::FitLineEditFont(*fields_[k], "000000");
  }
  // The named members are second names for the array entries: txtInput1 is Field(1) and txtinput8
  // is Field(8). Loops and handlers go through the arrays, so both sets must keep pointing at the
  // same controls.
  Label1 = labels_[0], Label2 = labels_[1], Label3 = labels_[2], Label4 = labels_[3];
  Label5 = labels_[4], Label6 = labels_[5], Label7 = labels_[6], Label8 = labels_[7];
  txtInput1 = fields_[0], txtInput2 = fields_[1], txtInput3 = fields_[2], txtInput4 = fields_[3];
  txtInput5 = fields_[4], txtInput6 = fields_[5], txtInput7 = fields_[6], txtinput8 = fields_[7];

  grdData = new TStringGrid(Panel1);
  // Only the top matters here, because SizeGrid computes the left edge but keeps y(). From 200 it
  // puts the header labels at 184 and the title above them at 168.
  grdData->move(0, 200);
  lblGridColumnsTitle = MakeLabel(Panel1);
  lblItems = MakeLabel(Panel1);
  // The array holds the addresses of the member pointers, so the loop sets the members themselves.
  QLabel** cols[] = {&lblCol1, &lblCol2, &lblCol3, &lblCol4, &lblCol5, &lblCol6};
  for (QLabel** col : cols) *col = MakeLabel(Panel1);

  // The notes field lies over the notes panel.
  memoComments = new QPlainTextEdit(this);
  memoComments->setGeometry(kNotesLeft, 110, 666, kNotesHeight);
  memoComments->setFont(platform::NamedFont("Courier New", 9));
  memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoComments->setTabChangesFocus(true);
  memoComments->raise();

  pan1 = new QFrame(this);
  Place(pan1, settings_.ButtonPanelRect);
  pan1->setFrameShape(QFrame::Panel);
  pan1->setFrameShadow(QFrame::Sunken);
  // The buttons are children of the window and not of pan1, so their rectangles are in window
  // coordinates. Being created after pan1, they are stacked above it.
  cmdCompute = MakeButton(this, "Compute");
  Place(cmdCompute, settings_.ComputeRect);
  btnclearData = MakeButton(this, "Clear Data ");
  Place(btnclearData, settings_.ClearRect);
  ExitBtn = MakeButton(this, "Exit");
  Place(ExitBtn, settings_.ExitRect);

  OpenDialog1.save = false;
}

void TfrmTemplate::ConnectHandlers() {
  connect(ExitBtn, &QPushButton::clicked, this, platform::Guarded([this] { ExitBtnClick(); }));
  connect(btnclearData, &QPushButton::clicked, this, platform::Guarded([this] { btnclearDataClick(); }));
  // One press of Compute is one request: the presses and keys queued while it
  // runs are discarded at its end.
  connect(cmdCompute, &QPushButton::clicked, this, platform::AsRequest([this] { cmdComputeClick(); }));
  // Each closure copies k, so it keeps its own field number after the loop has moved on.
  for (int k = 1; k <= 8; ++k) {
    platform::OnKeyPress(*Field(k), [this, k](char key) { return txtInputKeyPress(k, key); });
    platform::OnKeyRelease(*Field(k), [this, k](int key) { txtInputKeyUp(k, key); });
  }
  // textChanged also fires when the program sets the text. That is how the correction to 12 in
  // txtInputKeyUp reaches the grid, and why txtInput1Change has to stand back while restoring_ is
  // set.
  connect(txtInput1, &QLineEdit::textChanged, this, platform::Guarded([this] { txtInput1Change(); }));
  platform::OnExit(*txtInput1, [this] {
    if (!destroying_) txtInput1Exit();
  });
  grdData->OnKeyPress = [this](char key) { return grdDataKeyPress(key); };
  grdData->OnKeyUp = [this](int key) { grdDataKeyUp(key); };
  grdData->OnExit = [this] { platform::RunGuarded([this] { grdDataExit(); }); };
  connect(DescripFld, &QPlainTextEdit::textChanged, this, platform::Guarded([this] { DescripFldChange(); }));
  connect(memoComments, &QPlainTextEdit::textChanged, this, [this] {
    // Notes beyond the limit (typed or pasted) are not taken.
    const QString text = memoComments->toPlainText();
    if (text.size() <= NotesMaxLength) return;
    QTextCursor cursor = memoComments->textCursor();
    // setPlainText puts the cursor back at the start, so its position is noted first. It is held
    // to the limit because the text behind the limit is about to go.
    const int position = std::min<int>(cursor.position(), NotesMaxLength);
    // Without the blocker, setPlainText would raise textChanged and enter this handler again from
    // within itself.
    const QSignalBlocker block(memoComments);
    memoComments->setPlainText(text.left(NotesMaxLength));
    cursor = memoComments->textCursor();
    cursor.setPosition(position);
    memoComments->setTextCursor(cursor);
  });
  platform::OnKeyRelease(*memoComments, [this](int key) { memoCommentsKeyUp(key); });
  platform::OnEnter(*memoComments, [this] { memoCommentsEnter(); });
  platform::OnExit(*memoComments, [this] {
    if (!destroying_) memoCommentsExit();
  });
}

std::vector<std::string> TfrmTemplate::NotesLines() const {
  return platform::SplitLines(memoComments->toPlainText().toStdString());
}

void TfrmTemplate::ResetStoredMatrix() {
  // The whole array is reset, not just the order in use, so no value of an earlier, larger matrix
  // remains. With IdentityMatrix the diagonal is 1 from [1][1] on, while [0][0] stays 0. A restore
  // then fills just the half with column <= row, and the other half keeps what is set here.
  for (int i = 0; i <= MaxMatrixOrder; ++i)
    for (int j = 0; j <= MaxMatrixOrder; ++j)
      StoredMatrix[i][j] = (settings_.IdentityMatrix && i == j && i >= 1) ? 1.0 : 0.0;
}

void TfrmTemplate::FormCreate() {
  memoComments->clear();
  ResetStoredMatrix();
  for (QLineEdit* field : fields_) field->clear();
  for (QLabel* label : {lblGridColumnsTitle, lblItems, lblCol1, lblCol2, lblCol3, lblCol4, lblCol5, lblCol6})
    label->hide();
  setWindowTitle(Q(ProgramTitle));
  DescripFld->setPlainText(Q(settings_.Description));
  DescripFldChange();
  for (int k = 1; k <= 8; ++k) FieldLabel(k)->setText(Q(settings_.LabelCaptions[k - 1]));

  // The shared parameters must be set before the last two calls below: LoadPreviousData decides by
  // them how many fields, grid cells and matrix values to read, and SetFieldVisibility shows
  // fields by InputCount.
  InputCount = settings_.InputCount;
  SavedFieldCount = settings_.SavedFieldCount;
  UseMatrixInput = settings_.UseMatrixInput;
  if (UseMatrixInput) cmdCompute->setText("Continue");
  UseDataGrid = settings_.UseDataGrid;
  GridColumnCount = settings_.GridColumnCount;
  GridRowCount = settings_.GridRowCount;
  PreviousDataLoaded = false;
  lblGridColumnsTitle->setText("Column names");

  if (UseDataGrid) {
    grdData->move(grdData->x(), 200);
    grdData->SetColCount(GridColumnCount);
    grdData->SetRowCount(GridRowCount);
    grdData->show();
  } else {
    grdData->hide();
  }
  program_->CreateOptions(*this);
  LoadPreviousData();
}

void TfrmTemplate::SetFieldVisibility() {
  for (int k = 1; k <= 8; ++k) {
    Field(k)->setVisible(k <= InputCount);
    FieldLabel(k)->setVisible(k <= InputCount);
  }
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. Skipping it leaves the focus where the user had it.
void TfrmTemplate::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) platform::RunGuarded([this] { FormShow(); });
}

// ActivationChange arrives both when the window gains and when it loses the activation; the
// isActiveWindow test keeps the gain.
void TfrmTemplate::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Getting the activation back from a box or dialog is no new activation:
  // the current cell stays where the user (or the rejected check) left it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !platform::ActivationReturnsFromModal(*this))
    platform::RunGuarded([this] { FormActivate(); });
}

void TfrmTemplate::closeEvent(QCloseEvent* event) {
  // Closing the worksheet from its title bar ends the program without asking.
  QWidget::closeEvent(event);
  // RunWorksheetProgram turns off quitting with the last window, so without this call the message
  // loop would run on after the worksheet is closed.
  platform::TerminateApplication();
}

void TfrmTemplate::FormShow() {
  // An empty first field means there are no earlier inputs to continue from, so entry starts
  // there.
  if (txtInput1->text().isEmpty()) {
    txtInput1->setFocus();
    return;
  }
  platform::BringToFront(*this);
  const int k = SavedFieldCount;
  // The focus goes to the first field the restore did not fill. With SavedFieldCount 3 that is
  // field 4, or field 3 if InputCount hides field 4. A count of 8 is left out because there is no
  // field 9.
  if (k >= 1 && k <= 7) {
    if (Field(k + 1)->isVisibleTo(this))
      Field(k + 1)->setFocus();
    else
      Field(k)->setFocus();
  }
}

void TfrmTemplate::FormActivate() {
  if (!grdData->isVisibleTo(this)) return;
  if (GridColumnCount >= 1)
    grdData->SetCurrentCell(2, 0);
  else if (GridRowCount >= 1)
    grdData->SetCurrentCell(1, 1);
}

void TfrmTemplate::ExitBtnClick() {
  if (platform::ShowMessage(platform::tMessageKind::Confirmation, "Exit from program?") == platform::tMessageAnswer::Yes)
    platform::TerminateApplication();
}

char TfrmTemplate::txtInputKeyPress(int k, char key) {
  // The covariate field of the summary-grid worksheet takes any key.
  if (k == 1 && UseDataGrid) return key;
  return FilterNumericKey(key);
}

// The check runs on release, when the field already holds the typed character. For the covariate
// field the value is tested, for the others the length of the text.
void TfrmTemplate::txtInputKeyUp(int k, int key) {
  (void)key;
  QLineEdit* field = Field(k);
  if (k == 1 && UseDataGrid) {
    static_assert(CovariateFieldLimit == 12, "the warning below states the limit as \"12 rows\"");
    if (ParseNumber(field->text().toStdString()) > CovariateFieldLimit) {
      platform::ShowMessage(platform::tMessageKind::Warning, "Maximum size of grid is 12 rows.");
      // Setting the text runs txtInput1Change at once. After 15 is typed, the grid has kept its
      // rows, since 15 is above the limit; this line then sizes it for 12 covariates.
      field->setText(Q(std::to_string(CovariateFieldLimit)));
      field->selectAll();
    }
    return;
  }
  const std::string text = field->text().toStdString();
  if (text.size() > static_cast<std::size_t>(FieldTextLength)) {
    field->setText(Q(TruncateInput(text)));
    field->selectAll();
  }
}

void TfrmTemplate::txtInput1Exit() {
  if (grdData->isVisibleTo(this)) grdData->SetCurrentCell(1, 0);
}

void TfrmTemplate::grdDataExit() { grdData->SetCurrentCell(1, 0); }

void TfrmTemplate::DescripFldChange() {
  const bool longText = DescripFld->toPlainText().size() > kDescriptionScrollLimit;
  DescripFld->setVerticalScrollBarPolicy(longText ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TfrmTemplate::memoCommentsKeyUp(int key) {
  // A final line end starts no further line in NotesLines, so "abc" followed by Enter still counts
  // as one line. The key test makes the field grow on that first Enter.
  if (NotesLines().size() > 1 || key == platform::KeyEnter)
    memoComments->resize(memoComments->width(), kNotesGrownHeight);
}

void TfrmTemplate::memoCommentsEnter() {
  if (NotesLines().size() > 1) memoComments->resize(memoComments->width(), kNotesGrownHeight);
}

void TfrmTemplate::memoCommentsExit() { memoComments->resize(memoComments->width(), kNotesHeight); }

void TfrmTemplate::btnclearDataClick() {
  for (QLineEdit* field : fields_) field->clear();
  memoComments->clear();
  try {
    platform::DeleteFile(GetSavedInputsPath());  // a failed deletion is ignored
  } catch (const platform::EInOutError&) {
    // a refused data folder: nothing of the program's to delete there
  }
  ResetStoredMatrix();
  if (UseDataGrid) {
    // Column 0 is skipped because it holds the row numbers SizeGrid wrote.
    for (int r = 0; r < GridRowCount; ++r)
      for (int c = 1; c < grdData->ColCount(); ++c) grdData->SetCells(c, r, "");
    // The default names go into column 1, so they must be written after the loop that empties it.
    if (settings_.ClearWritesDefaultNames) WriteDefaultRowNames();
  }
  txtInput1->setFocus();
}

// ---------------------------------------------------------------------------
// Start-up

void CreateWorksheetWindows(std::unique_ptr<tWorksheetProgram> program) {
  DestroyWorksheetWindows();
  auto* worksheet = new TfrmTemplate(std::move(program));
  // The results window takes its layout from the settings the worksheet holds and is then given a
  // pointer to the worksheet, so the worksheet has to be created first.
  auto* results = new TfrmTemplateResults(worksheet->Settings().ResultsLayout);
  frmTemplateResults = results;
  results->SetWorksheet(worksheet);
  platform::CentreOnScreen(*worksheet);
  platform::CentreOnScreen(*results);
}

void DestroyWorksheetWindows() {
  // The results window goes first because it was given a pointer to the worksheet. Deleting a null
  // pointer does nothing, so this can also run before any window has been made.
  delete frmTemplateResults;
  frmTemplateResults = nullptr;
  delete frmTemplate;
  frmTemplate = nullptr;
}

int RunWorksheetProgram(int& argc, char** argv, const std::string& title, const std::string& savedInputsFileName,
                        std::unique_ptr<tWorksheetProgram> program) {
  // The title must be set before the windows are created, because FormCreate puts it in the title
  // bar and also runs the restore of the saved inputs. Qt in turn needs its application object
  // before the first widget, so InitializeApplication comes before CreateWorksheetWindows.
  ProgramTitle = title;
  SavedInputsFileName = savedInputsFileName;
  platform::InitializeApplication(argc, argv);
  platform::SetFileDialogService(nullptr);  // the Qt dialogs
  QApplication::setQuitOnLastWindowClosed(false);
  CreateWorksheetWindows(std::move(program));
  frmTemplate->show();
  const int code = platform::RunApplication();
  DestroyWorksheetWindows();
  return code;
}
