// The worksheet's string grid: a Qt table with the behaviour the worksheet's
// handlers need (cells by column and row, a fixed first column, the current
// cell always in edit mode, key events of the cell editor reported as the
// grid's own).
#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>
#include <map>
#include <utility>
#include <string>

class TStringGrid;

// Edits the grid's current cell; every change is written to the cell at once.
class TGridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TGridCellDelegate(TStringGrid* grid);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

private:
  TStringGrid* grid_;
};

// String grid: cells addressed as (column, row) from 0, the first column
// fixed (row numbers, not editable), the current cell always in edit mode.
// Key events of the cell editor are reported as the grid's own. Cell texts
// outside the current size are kept: a cell written (or left) beyond the last
// row shows again when the grid grows.
class TStringGrid : public QTableWidget {
  Q_OBJECT
public:
  explicit TStringGrid(QWidget* parent = nullptr);
  ~TStringGrid() override;

  // Key pressed in a cell (the result replaces the key, 0 drops it), key
  // released in a cell, focus leaving the grid.
  std::function<char(char key)> OnKeyPress;
  std::function<void(int key)> OnKeyUp;
  std::function<void()> OnExit;

  int DefaultColWidth = 53;
  int DefaultRowHeight = 20;

  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetColCount(int count);
  void SetRowCount(int count);

  // Text of a cell (also of one beyond the current size).
  std::string Cells(int col, int row) const;
  // Sets a cell's text (and the open editor's, when it edits that cell).
  void SetCells(int col, int row, const std::string& text);

  int Col() const;
  int Row() const;
  // Makes (col, row) the current cell and opens its editor when it is editable.
  void SetCurrentCell(int col, int row);

  // The editor of the current cell, when one is open.
  QLineEdit* Editor() const { return editor_; }

private:
  friend class TGridCellDelegate;
  void EnsureItem(int col, int row);
  void ApplyFixedColumn();
  void ShowStoredCell(int col, int row);
  void OpenEditor();

  QLineEdit* editor_ = nullptr;
  QPersistentModelIndex editorIndex_;
  std::map<std::pair<int, int>, std::string> cells_;
  bool updating_ = false;
  bool creating_ = false;

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
