// Caltharn on the worksheet shell: the worksheet of its request
// (CaltharnRequest.h), the limits option as a radio group; the raw data file
// is chosen in the open dialog at Compute.
#pragma once

#include <memory>
#include <string>

#include "programs/caltharn/CaltharnRequest.h"
#include "shell/RequestWorksheet.h"

class tCaltharnProgram : public tRequestWorksheet<tCaltharnRequest> {
public:
  void CreateOptions(TfrmTemplate& form) override;

  // "95% credible limit required...": 0 two-sided, 1 one-sided lower, 2 one-sided upper.
  TRadioGroup* RadioGroup1 = nullptr;

  // The latest completed analysis and the file it was read from.
  const tDeficitAnalysis& Analysis() const { return request_.Analysis(); }
  const std::string& DataFileName() const { return request_.DataFileName(); }

protected:
  std::vector<int> SelectedOptions() const override { return {RadioGroup1->ItemIndex()}; }
};

std::unique_ptr<tWorksheetProgram> MakeCaltharnProgram();
