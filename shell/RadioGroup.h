// A radio group: a captioned box of mutually exclusive items laid out one
// below the other, addressed by item index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
public:
  // The box at (left, top) in its parent, width x height pixels, its items
  // evenly spaced below the caption; no item is selected yet.
  TRadioGroup(QWidget* parent, const std::string& caption, const std::vector<std::string>& items, int left,
              int top, int width, int height);

  // The selected item (0 first), -1 when none is.
  int ItemIndex() const;
  // Selects an item; -1 (or any index outside the items) selects none.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

  // Runs (guarded) each time another item becomes the selected one, by the
  // user or by SetItemIndex.
  std::function<void()> OnClick;

private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
};
