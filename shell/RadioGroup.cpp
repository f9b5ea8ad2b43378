/*
 * Lays out a column of radio buttons inside a captioned box and exposes the selection as an index.
 * Each button is registered under its position, so the button group itself holds the selection and
 * no separate index has to be kept in step. User clicks and SetItemIndex both end in the group's
 * toggle signal, which runs OnClick.
 */
#include "shell/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QString>

#include "platform/gui/ErrorGuard.h"

namespace {

// Room for the caption above the first item and a margin below the last.
constexpr int kItemsTop = 20;
constexpr int kFrameSpace = 24;
constexpr int kItemsLeft = 8;
constexpr int kDefaultItemHeight = 20;

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent, const std::string& caption, const std::vector<std::string>& items,
                         int left, int top, int width, int height)
    : QGroupBox(QString::fromStdString(caption), parent), group_(new QButtonGroup(this)) {
  setGeometry(left, top, width, height);
  const int count = static_cast<int>(items.size());
  // Whole-pixel division: height 100 with three items gives (100 - 24) / 3 = 25, so tops of 20, 45
  // and 70.
  const int step = count > 0 ? (height - kFrameSpace) / count : kDefaultItemHeight;
  for (int i = 0; i < count; ++i) {
    auto* button = new QRadioButton(QString::fromStdString(items[static_cast<std::size_t>(i)]), this);
    button->setGeometry(kItemsLeft, kItemsTop + i * step, width - 2 * kItemsLeft, step > 0 ? step : kDefaultItemHeight);
    group_->addButton(button, i);
    buttons_.push_back(button);
  }
  // A change of selection toggles two buttons; testing checked runs OnClick once, and not when the
  // selection is cleared.
  QObject::connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked && OnClick) platform::RunGuarded(OnClick);
  });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < Count()) {
    Item(index)->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked: lift that for the clearing.
  QAbstractButton* checked = group_->checkedButton();
  if (checked == nullptr) return;
  group_->setExclusive(false);
  checked->setChecked(false);
  group_->setExclusive(true);
}
