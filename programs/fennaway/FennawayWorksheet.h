// Fennaway on the worksheet shell: the worksheet of its request
// (FennawayRequest.h) with its option controls (the difference choice tied to
// the prior, the prior and the kind of limits).
#pragma once

#include <vector>

#include "programs/fennaway/FennawayRequest.h"
#include "shell/RequestWorksheet.h"

class QGroupBox;
class QRadioButton;

class tFennawayProgram : public tRequestWorksheet<tFennawayRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  // The choice of the test, as the request takes it (tFennawayRequest::
  // ChooseOption: the unstandardized test forces the standard-theory prior
  // and locks the prior group; the standardized test selects the calibrated
  // prior and unlocks it), shown in the prior group. Each runs only when its
  // button becomes selected.
  void UNstandardized_RadioClick();
  void Standardized_RadioClick();

  QGroupBox* GroupBox1 = nullptr;              // in Panel1
  QRadioButton* Standardized_Radio = nullptr;
  QRadioButton* UNstandardized_Radio = nullptr;
  TRadioGroup* Prior_Form = nullptr;           // in Panel1: item 0 calibrated, 1 standard theory
  TRadioGroup* Limits_Radio = nullptr;         // on the worksheet: two-sided, one-sided lower, upper

  // The latest request.
  const tFennawayRequest& Request() const { return request_; }

protected:
  std::vector<int> SelectedOptions() const override;

private:
  // Test item 0 (standardized) or 1 (unstandardized) has become selected.
  void ChooseTest(int item);
};
