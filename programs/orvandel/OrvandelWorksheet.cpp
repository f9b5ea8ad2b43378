/*
 * Builds Orvandel's option controls from the request's own option groups and reads them back as
 * one index per group. The order of the returned indices must stay that of OptionGroups, because
 * the request decodes them by position.
 */
#include "programs/orvandel/OrvandelWorksheet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>


void tOrvandelProgram::CreateOptions(TfrmTemplate& form) {
  const std::vector<tOptionGroup> groups = request_.OptionGroups();
  auto caption = [&groups](int g, int i) { return QString::fromStdString(groups[g].items[i]); };
  GroupBox1 = new QGroupBox(QString::fromStdString(groups[0].caption), form.Panel1);
  GroupBox1->setGeometry(8, 0, 745, 57);
  RadioButton1 = new QRadioButton(caption(0, 0), GroupBox1);
  RadioButton1->setGeometry(24, 16, 289, 33);
  RadioButton2 = new QRadioButton(caption(0, 1), GroupBox1);
  RadioButton2->setGeometry(344, 16, 393, 33);
  RadioButton1->setChecked(true);

  // A box of its own, because Qt makes radio buttons exclusive among those sharing a parent; in
  // one box, choosing a tail would clear the criteria.
  GroupBox2 = new QGroupBox(QString::fromStdString(groups[1].caption), form.Panel1);
  GroupBox2->setGeometry(8, 64, 745, 49);
  radio_two_tail = new QRadioButton(caption(1, 0), GroupBox2);
  radio_two_tail->setGeometry(24, 16, 289, 25);
  radio_one_tail = new QRadioButton(caption(1, 1), GroupBox2);
  radio_one_tail->setGeometry(344, 16, 289, 25);
  radio_two_tail->setChecked(true);

  Prior_Radio = OptionRadioGroup(form.Panel1, 2, 8, 128, 249, 105);
}

std::vector<int> tOrvandelProgram::SelectedOptions() const {
  auto item = [](const QRadioButton* first, const QRadioButton* second) {
    // Gives -1 when neither button is checked, as the radio group's ItemIndex does.
    return second->isChecked() ? 1 : first->isChecked() ? 0 : -1;
  };
  return {item(RadioButton1, RadioButton2), item(radio_two_tail, radio_one_tail), Prior_Radio->ItemIndex()};
}
