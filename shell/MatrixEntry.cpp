// The matrix entry dialog, built at run time: one small edit cell per element
// of the lower triangle, row and column numbers, and three buttons.
#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ErrorGuard.h"
#include "platform/gui/Modal.h"
#include "request/RequestInputs.h"
#include "shell/Metrics_Papers.h"

using platform::tMessageAnswer;
using platform::tMessageKind;

// EnterCorrelationMatrix fills this and passes it on as an argument; the dialog itself works from
// that argument, not from this variable.
tMatrix_size EntryMatrixSize;
// Tells the caller how the dialog ended, since ShowSquareMatrixForm returns nothing. It is cleared
// when the dialog opens, set by the return button, and read and cleared again by
// EnterCorrelationMatrix.
bool MatrixEntryCancelled = false;

// The dialog window. It is left only through its buttons: no close box, and
// Escape and window-system close requests are ignored.
class TSqMatFrm : public QDialog {
public:
  // Ties an edit field to its matrix element. The field belongs to its Qt parent, so the pointer
  // is valid only while the dialog exists.
  struct Cell {
    QLineEdit* edit;
    int column;
    int row;
    bool asked;  // the "0.000" question was answered Yes
  };

  TSqMatFrm(tEntry_matrix& matrix, tMatrix_size size, bool lower, QWidget* owner)
      : QDialog(owner), matrix_(matrix), size_(size), lower_(lower) {}

  // The caller's own matrix, not a copy: the buttons write straight into it, so it must outlive
  // the dialog.
  tEntry_matrix& matrix_;
  tMatrix_size size_;
  bool lower_;
  std::vector<Cell> cells;  // column by column, each from the top

  // Escape arrives here and is dropped. The buttons leave through done(), which does not pass
  // through reject().
  void reject() override {}

protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

MatrixButton::MatrixButton(TSqMatFrm* owner) : QPushButton(owner), owner_(owner) {
  connect(this, &QPushButton::clicked, this, platform::Guarded([this] { Click(); }));
}

void MatrixButton::Click() {
  TSqMatFrm& form = *owner_;
  for (TSqMatFrm::Cell& cell : form.cells) {
    const std::string text = cell.edit->text().toStdString();
    double v = 0;
    const tMatrixCell verdict = CheckMatrixCell(text, cell.column, cell.row, v);
    if (verdict == tMatrixCell::Unreadable) {
      cell.edit->setFocus();
      return;
    }
    if (verdict == tMatrixCell::OutOfRange) {
      platform::ShowMessage(tMessageKind::Information, MatrixRangeMessage);
      cell.edit->setFocus();
      return;
    }
    if (verdict == tMatrixCell::DefaultZero && !cell.asked) {
      if (platform::ShowMessage(tMessageKind::Confirmation, DefaultZeroQuestion(cell.column, cell.row)) !=
          tMessageAnswer::Yes) {
        cell.edit->setFocus();
        return;
      }
      cell.asked = true;
    }
    form.matrix_[cell.column][cell.row] = v;
    // The mirror image keeps the matrix symmetric; the saved-inputs file
    // relies on it (it writes one triangle and restores the other).
    if (form.lower_) form.matrix_[cell.row][cell.column] = v;
  }
  form.done(QDialog::Accepted);
}

ClearMatrixButton::ClearMatrixButton(TSqMatFrm* owner) : QPushButton(owner), owner_(owner) {
  connect(this, &QPushButton::clicked, this, platform::Guarded([this] { Click(); }));
}

// Resets the cells below the diagonal and leaves the dialog open. Only the element of the cell
// itself is zeroed here; its mirror image follows when Continue stores the cells. Questions
// already answered Yes stay answered.
void ClearMatrixButton::Click() {
  if (platform::ShowMessage(tMessageKind::Confirmation, "Clear data from matrix ?") != tMessageAnswer::Yes) return;
  for (TSqMatFrm::Cell& cell : owner_->cells) {
    if (cell.column >= cell.row) continue;
    cell.edit->setText("0.000");
    owner_->matrix_[cell.column][cell.row] = 0;
  }
}

ReturnMatrixButton::ReturnMatrixButton(TSqMatFrm* owner) : QPushButton(owner), owner_(owner) {
  connect(this, &QPushButton::clicked, this, platform::Guarded([this] { Click(); }));
}

void ReturnMatrixButton::Click() {
  // This flag is what the caller reads; the dialog's result code is not used.
  MatrixEntryCancelled = true;
  owner_->done(QDialog::Rejected);
}

namespace {

template <class Button>
Button* PlaceButton(TSqMatFrm& form, QWidget* parent, const char* caption, const char* name, int left) {
  // The constructor needs the dialog as owner for its click handler; the move to the scrolled
  // content afterwards changes only the widget's parent, not that pointer.
  auto* button = new Button(&form);
  button->setParent(parent);
  button->setText(caption);
  button->setObjectName(name);
  button->setGeometry(left, 506, 161, 37);
  button->setFont(platform::NamedFont("System", 10));
  // Otherwise Enter pressed in a cell could trigger a button of the dialog.
  button->setAutoDefault(false);
  return button;
}

QLabel* NumberLabel(QWidget* parent, int number, int left, int top, bool centred) {
  auto* label = new QLabel(QString::fromStdString(platform::Format("%d", {number})), parent);
  label->setGeometry(left, top, 15, 16);
  if (centred) label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

void ShowSquareMatrixForm(tEntry_matrix& matrix, tMatrix_size size, const std::string& caption,
                          const std::string& /*title: not shown*/, const std::string& rowLabels, QWidget* owner,
                          bool lower) {
  // Building and running the dialog is Qt's code, which may raise
  // floating-point flags; the request's flags stay as they were.
  const platform::FloatingPointFlagsSaver flags;
  const int columns = std::max(0, std::min(size.columns, 50));
  const int rows = std::max(0, std::min(size.rows, 50));

  TSqMatFrm form(matrix, {columns, rows}, lower, owner);
  form.setObjectName("SqMatFrm");
  form.setWindowTitle(QString::fromStdString(caption));
  form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  form.setFont(platform::NamedFont("MS Sans Serif", 8));
  MatrixEntryCancelled = false;

  // The dialog is always 800 x 600; its content scrolls where a large matrix
  // needs more room (from 21 columns or 30 rows on).
  form.setFixedSize(800, 600);
  auto* scroller = new QScrollArea(&form);
  scroller->setGeometry(0, 0, 800, 600);
  scroller->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  const bool horizontal = 37 * columns + 54 > 800;
  const bool vertical = 16 * rows + 123 > 600;
  content->setFixedSize(horizontal ? std::max(37 * columns + 24, 790) : 790,
                        vertical ? std::max(16 * (rows + 2), 560) : 560);
  scroller->setWidget(content);

  auto* panelA = new QFrame(content);
  panelA->setObjectName("PanelA");
  panelA->setGeometry(7, 5, 780, 483);
  panelA->setFrameShape(QFrame::Panel);
  panelA->setFrameShadow(QFrame::Raised);
  auto* panelB = new QFrame(content);
  panelB->setObjectName("PanelB");
  panelB->setGeometry(7, 500, 780, 49);
  panelB->setFrameShape(QFrame::Panel);
  panelB->setFrameShadow(QFrame::Sunken);

  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      if (lower && c > r) continue;
      auto* edit = new QLineEdit(content);
      edit->setObjectName(QString("mat%1x%2").arg(c).arg(r));
      edit->setGeometry(37 * c - 4, 16 * r + 34, 37, 16);
      edit->setTextMargins(0, 0, 0, 0);
      edit->setMaxLength(MatrixCellLength);
      // A value with its sign ("-0.900") shows whole in the cell.
      platform::FitLineEditFont(*edit, "-0.000");
      edit->setText(QString::fromStdString(platform::Format("%5.3f", {matrix[c][r]})));
      if (c == r) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, Qt::blue);
        edit->setPalette(palette);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
      }
      form.cells.push_back({edit, c, r, false});
    }
  }
  // Continue visits the cells column by column, each column from the top.
  std::stable_sort(form.cells.begin(), form.cells.end(),
                   [](const TSqMatFrm::Cell& a, const TSqMatFrm::Cell& b) { return a.column < b.column; });

  PlaceButton<MatrixButton>(form, content, "Continue", "CloseBtn", 16);
  PlaceButton<ClearMatrixButton>(form, content, "Clear Data", "ClearBtn", 216);
  PlaceButton<ReturnMatrixButton>(form, content, "Return to Worksheet", "ReturnBtn", 416);

  for (int c = 1; c <= columns; ++c) NumberLabel(panelA, c, 37 * c + 7, 16 * rows + 60, false);
  for (int r = 1; r <= rows; ++r) NumberLabel(panelA, r, 7, 16 * r + 34, true);
  const QString labels = QString::fromStdString(rowLabels);
  for (int i = 1; i <= labels.size(); ++i) {
    auto* label = new QLabel(labels.mid(i - 1, 1), panelA);
    label->move(10, 16 * i + 20);
  }

  platform::CentreOnScreen(form);
  platform::ExecModal(form);
}
