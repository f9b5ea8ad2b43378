#include "programs/fennaway/FennawayWorksheet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/gui/ErrorGuard.h"

void tFennawayProgram::CreateOptions(TfrmTemplate& form) {
  const std::vector<tOptionGroup> groups = request_.OptionGroups();
  auto caption = [&groups](int i) { return QString::fromStdString(groups[0].items[i]); };
  GroupBox1 = new QGroupBox(QString::fromStdString(groups[0].caption), form.Panel1);
  GroupBox1->setGeometry(8, 16, 745, 57);
  Standardized_Radio = new QRadioButton(caption(0), GroupBox1);
  Standardized_Radio->setGeometry(64, 16, 289, 33);
  UNstandardized_Radio = new QRadioButton(caption(1), GroupBox1);
  UNstandardized_Radio->setGeometry(408, 16, 321, 33);
  Standardized_Radio->setChecked(true);

  Prior_Form = OptionRadioGroup(form.Panel1, 1, 8, 80, 241, 105);

  // The limits group lies on the worksheet itself, over the panel, just
  // below the prior group.
  Limits_Radio = OptionRadioGroup(&form, 2, 24, 336, 241, 105);
  Limits_Radio->raise();

  // Connected after the defaults are set, so only the user's choices run them.
  QObject::connect(UNstandardized_Radio, &QRadioButton::toggled, UNstandardized_Radio,
                   [this](bool checked) {
                     if (checked) platform::RunGuarded([this] { UNstandardized_RadioClick(); });
                   });
  QObject::connect(Standardized_Radio, &QRadioButton::toggled, Standardized_Radio, [this](bool checked) {
    if (checked) platform::RunGuarded([this] { Standardized_RadioClick(); });
  });
}

void tFennawayProgram::UNstandardized_RadioClick() { ChooseTest(1); }
void tFennawayProgram::Standardized_RadioClick() { ChooseTest(0); }

void tFennawayProgram::ChooseTest(int item) {
  // The test's button has just become the selected one: before, the other
  // one was.
  std::vector<int> selected = SelectedOptions();
  selected[0] = 1 - item;
  request_.ChooseOption(selected, 0, item);
  Prior_Form->SetItemIndex(selected[1]);
  Prior_Form->setEnabled(!request_.PriorLocked(selected));
}

std::vector<int> tFennawayProgram::SelectedOptions() const {
  const int test = UNstandardized_Radio->isChecked() ? 1 : Standardized_Radio->isChecked() ? 0 : -1;
  return {test, Prior_Form->ItemIndex(), Limits_Radio->ItemIndex()};
}
