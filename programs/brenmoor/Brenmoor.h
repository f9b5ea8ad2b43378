// Brenmoor on the worksheet shell: the worksheet of its request
// (BrenmoorRequest.h), the prior and the limits options as radio groups.
#pragma once

#include <memory>

#include "programs/brenmoor/BrenmoorRequest.h"
#include "shell/RequestWorksheet.h"

class tBrenmoorProgram : public tRequestWorksheet<tBrenmoorRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  // The option groups (children of the worksheet's Panel1).
  TRadioGroup* Prior_radio = nullptr;  // 0 calibrated, 1 standard theory
  TRadioGroup* RadioGroup1 = nullptr;  // 0 two-sided, 1 one-sided lower, 2 one-sided upper

  // The latest request's inputs and outcome.
  const tDifference_inputs& Inputs() const { return request_.Inputs(); }
  const tDifference_outcome& Outcome() const { return request_.Outcome(); }

protected:
  std::vector<int> SelectedOptions() const override { return {Prior_radio->ItemIndex(), RadioGroup1->ItemIndex()}; }
};

std::unique_ptr<tWorksheetProgram> MakeBrenmoorProgram();
