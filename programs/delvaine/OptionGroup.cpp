/*
 * Builds a captioned box of radio buttons numbered from 0 and lets callers read or set the
 * selected number.
 */
#include "programs/delvaine/OptionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QString>

TOptionGroup::TOptionGroup(QWidget* parent, const std::string& caption, const std::vector<std::string>& items,
                           int left, int top, int width, int height)
    : QGroupBox(QString::fromStdString(caption), parent) {
  setGeometry(left, top, width, height);
  auto* exclusive = new QButtonGroup(this);
  const int count = static_cast<int>(items.size());
  // Three items in a height of 105 give a step of 27, so the buttons start at 20, 47 and 74.
  // Testing the count first avoids dividing by zero.
  const int step = count > 0 ? (height - 24) / count : 20;
  for (int i = 0; i < count; ++i) {
    auto* button = new QRadioButton(QString::fromStdString(items[static_cast<std::size_t>(i)]), this);
    button->setGeometry(8, 20 + i * step, width - 16, step);
    exclusive->addButton(button, i);
    buttons_.push_back(button);
  }
}

int TOptionGroup::ItemIndex() const {
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->isChecked()) return i;
  return -1;
}

void TOptionGroup::SetItemIndex(int index) {
  // An index outside the list is ignored and the selection stays.
  if (index >= 0 && index < Count()) Item(index)->setChecked(true);
}
