// A radio group: a captioned box of mutually exclusive items, one of them
// selected, addressed by item index.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

class TRadioGroup : public QGroupBox {
public:
  TRadioGroup(const QString& caption, const QStringList& items, int left, int top, int width, int height,
              QWidget* parent)
      : QGroupBox(caption, parent), group_(this) {
    setGeometry(left, top, width, height);
    const int count = static_cast<int>(items.size());
    const int step = count > 0 ? (height - 20) / count : 0;
    for (int i = 0; i < count; ++i) {
      auto* button = new QRadioButton(items[i], this);
      button->setGeometry(8, 18 + i * step, width - 16, step);
      group_.addButton(button, i);
      buttons_.push_back(button);
    }
  }

  // The selected item, -1 when none is.
  int ItemIndex() const { return group_.checkedId(); }
  void SetItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) buttons_[index]->setChecked(true);
  }
  QRadioButton* Item(int index) const { return buttons_.at(index); }
  int Count() const { return static_cast<int>(buttons_.size()); }

private:
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
};
