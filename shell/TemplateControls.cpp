#include "shell/TemplateControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>

#include "platform/gui/Controls.h"

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

bool FocusInside(const QWidget* widget) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

}  // namespace

// ---- TGridCellDelegate

TGridCellDelegate::TGridCellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  TStringGrid* grid = grid_;
  const int row = index.row();
  const int col = index.column();
  platform::OnKeyPress(*editor, [grid](char key) { return grid->OnKeyPress ? grid->OnKeyPress(key) : key; });
  platform::OnKeyRelease(*editor, [grid](int key) {
    if (grid->OnKeyUp) grid->OnKeyUp(key);
  });
  // A box shown from a cell's handler does not leave the grid: the current
  // cell stays the cell the user is typing in.
  platform::OnExitWithinWindow(*editor, [grid] {
    if (!FocusInside(grid) && grid->OnExit) grid->OnExit();
  });
  // The cell follows the editor at every change, as the grid's text is read
  // by the key-release handler while the user types.
  QObject::connect(editor, &QLineEdit::textEdited, grid, [grid, editor, row, col] {
    if (grid->updating_) return;
    grid->updating_ = true;
    grid->EnsureItem(col, row);
    grid->item(row, col)->setText(editor->text());  // itemChanged keeps the text
    grid->updating_ = false;
  });
  QObject::connect(editor, &QObject::destroyed, grid, [grid, editor] {
    if (grid->editor_ == editor) {
      grid->editor_ = nullptr;
      grid->editorIndex_ = QPersistentModelIndex();
    }
  });
  grid_->editor_ = editor;
  grid_->editorIndex_ = index;
  return editor;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<QLineEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  if (edit->text() != text) edit->setText(text);
}

void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void TGridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  // Six characters, the most a cell takes, show whole in the editor.
  auto* edit = static_cast<QLineEdit*>(editor);
  edit->setFont(grid_->font());
  platform::FitLineEditFont(*edit, "000000");
}

// ---- TStringGrid

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
  verticalHeader()->setMinimumSectionSize(1);
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // No editor opens by itself when the current cell moves: moving it from
  // code (activation, leaving the grid) must not pull the focus into the
  // grid. OpenEditor opens one only while the grid has the focus.
  setEditTriggers(QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers) &
                  ~QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged));
  setTabKeyNavigation(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setItemDelegate(new TGridCellDelegate(this));
  connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { OpenEditor(); });
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
    if (creating_) return;
    cells_[{cell->column(), cell->row()}] = FromQt(cell->text());
  });
}

TStringGrid::~TStringGrid() {
  // Editors still alive are destroyed with the view, after this object has
  // stopped being a grid: they must not report to it any more.
  for (QLineEdit* editor : findChildren<QLineEdit*>()) editor->disconnect(this);
  editor_ = nullptr;
}

void TStringGrid::SetColCount(int count) {
  const int old = columnCount();
  setColumnCount(std::max(0, count));
  for (int c = old; c < columnCount(); ++c)
    for (int r = 0; r < rowCount(); ++r) ShowStoredCell(c, r);
  ApplyFixedColumn();
}

void TStringGrid::SetRowCount(int count) {
  const int old = rowCount();
  setRowCount(std::max(0, count));
  for (int r = old; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) ShowStoredCell(c, r);
  ApplyFixedColumn();
}

void TStringGrid::ShowStoredCell(int col, int row) {
  const auto stored = cells_.find({col, row});
  if (stored == cells_.end()) return;
  const QString text = ToQt(stored->second);
  EnsureItem(col, row);
  item(row, col)->setText(text);
}

void TStringGrid::EnsureItem(int col, int row) {
  if (item(row, col) == nullptr) {
    creating_ = true;
    auto* cell = new QTableWidgetItem;
    if (col == 0) {
      cell->setFlags(Qt::ItemIsEnabled);
      cell->setBackground(palette().button());
    }
    setItem(row, col, cell);
    creating_ = false;
  }
}

void TStringGrid::ApplyFixedColumn() {
  if (columnCount() == 0) return;
  for (int r = 0; r < rowCount(); ++r) EnsureItem(0, r);
}

std::string TStringGrid::Cells(int col, int row) const {
  const auto stored = cells_.find({col, row});
  return stored == cells_.end() ? std::string() : stored->second;
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
  cells_[{col, row}] = text;
  if (col >= columnCount() || row >= rowCount()) return;
  EnsureItem(col, row);
  item(row, col)->setText(ToQt(text));
  if (editor_ != nullptr && editorIndex_.row() == row && editorIndex_.column() == col &&
      editor_->text() != ToQt(text)) {
    updating_ = true;
    editor_->setText(ToQt(text));
    updating_ = false;
  }
}

int TStringGrid::Col() const { return currentColumn(); }
int TStringGrid::Row() const { return currentRow(); }

void TStringGrid::SetCurrentCell(int col, int row) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  EnsureItem(col, row);
  setCurrentCell(row, col);
  OpenEditor();
}

void TStringGrid::OpenEditor() {
  // The editor shows only while the grid has the focus (opening it takes the
  // focus).
  if (!FocusInside(this)) return;
  const QModelIndex index = currentIndex();
  if (!index.isValid() || index.column() == 0) return;
  EnsureItem(index.column(), index.row());
  if (editor_ != nullptr && editorIndex_ == index && state() == QAbstractItemView::EditingState) return;
  edit(index);
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  OpenEditor();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  // A box taking the focus for a moment does not leave the grid.
  const bool otherWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (!otherWindow && !FocusInside(this) && OnExit) OnExit();
}
