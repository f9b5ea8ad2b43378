// Delvaine on the worksheet shell: the worksheet of its request
// (DelvaineRequest.h), the limits option as a radio group.
#pragma once

#include <memory>

#include "programs/delvaine/DelvaineRequest.h"
#include "shell/RequestWorksheet.h"

class tDelvaineProgram : public tRequestWorksheet<tDelvaineRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  TRadioGroup* RadioGroup1 = nullptr;

  // The latest completed analysis.
  const tDeficitAnalysis& Analysis() const { return request_.Analysis(); }

protected:
  std::vector<int> SelectedOptions() const override { return {RadioGroup1->ItemIndex()}; }
};

std::unique_ptr<tWorksheetProgram> MakeDelvaineProgram();
