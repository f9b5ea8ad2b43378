// A captioned group of radio buttons with one selected item, placed by pixel
// position inside its parent panel (the limits option of the deficit
// programs).
#pragma once

#include <string>
#include <vector>

#include <QGroupBox>

class QRadioButton;

class TOptionGroup : public QGroupBox {
public:
  TOptionGroup(QWidget* parent, const std::string& caption, const std::vector<std::string>& items, int left,
               int top, int width, int height);

  // The selected item (0 first), -1 when none is.
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

private:
  std::vector<QRadioButton*> buttons_;
};
