// Quistrel on the worksheet shell: the worksheet of its request
// (QuistrelRequest.h), the prior and the limits options as radio groups; the
// raw data file is chosen in the open dialog at Compute.
#pragma once

#include <memory>

#include "programs/quistrel/QuistrelRequest.h"
#include "shell/RequestWorksheet.h"

class tQuistrelProgram : public tRequestWorksheet<tQuistrelRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  TRadioGroup* Prior_Radio = nullptr;  // 0 calibrated, 1 standard theory
  TRadioGroup* RadioGroup1 = nullptr;  // 0 two-sided, 1 one-sided lower, 2 one-sided upper

  const tDifference_inputs& Inputs() const { return request_.Inputs(); }
  const tDifference_outcome& Outcome() const { return request_.Outcome(); }

protected:
  std::vector<int> SelectedOptions() const override { return {Prior_Radio->ItemIndex(), RadioGroup1->ItemIndex()}; }
};

std::unique_ptr<tWorksheetProgram> MakeQuistrelProgram();
