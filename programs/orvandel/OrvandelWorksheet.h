// Orvandel on the worksheet shell: the worksheet of its request
// (OrvandelRequest.h) with its three option groups.
#pragma once

#include <vector>

#include "programs/orvandel/OrvandelRequest.h"
#include "shell/RequestWorksheet.h"

class QGroupBox;
class QRadioButton;

class tOrvandelProgram : public tRequestWorksheet<tOrvandelRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  // Option controls, inside the worksheet's Panel1.
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // Bayesian criteria
  QRadioButton* RadioButton2 = nullptr;  // combined Bayesian / frequentist criteria
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* radio_two_tail = nullptr;
  QRadioButton* radio_one_tail = nullptr;
  TRadioGroup* Prior_Radio = nullptr;    // item 0 calibrated, item 1 standard theory

  // The latest request.
  const tOrvandelRequest& Request() const { return request_; }

protected:
  std::vector<int> SelectedOptions() const override;
};
