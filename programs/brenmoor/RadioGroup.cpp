/*
 * Builds a captioned box of radio buttons whose position in the list is also their index, so
 * callers can read and set the choice by number.
 */
#include "programs/brenmoor/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QString>

TRadioGroup::TRadioGroup(QWidget* parent, const std::string& caption,
                         const std::vector<std::string>& items, int left, int top, int width,
                         int height)
    : QGroupBox(QString::fromStdString(caption), parent) {
  setGeometry(left, top, width, height);
  auto* exclusive = new QButtonGroup(this);
  // Two items in a height of 97 give a step of 36, so the buttons start at 20 and 56. An empty
  // list gets 0 rather than a division by zero.
  const int step = items.empty() ? 0 : (height - 24) / static_cast<int>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(QString::fromStdString(items[i]), this);
    button->setGeometry(8, 20 + static_cast<int>(i) * step, width - 16, step > 0 ? step : 20);
    exclusive->addButton(button, static_cast<int>(i));
    buttons_.push_back(button);
  }
}

int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // An index out of range leaves the selection as it was.
  if (index >= 0 && index < Count()) Item(index)->setChecked(true);
}
