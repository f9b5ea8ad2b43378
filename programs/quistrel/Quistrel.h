// Quistrel on the worksheet shell: two fields (controls N, covariates k), the
// raw data file read at every Compute, the summary statistics computed from
// it, and the report that lists the controls' data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "shell/Template.h"

class TRadioGroup;

class tQuistrelProgram : public tWorksheetProgram {
public:
  tQuistrelProgram();
  ~tQuistrelProgram() override;

  tWorksheetSettings Settings() const override;
  void CreateOptions(TfrmTemplate& form) override;
  bool CheckInputs(TfrmTemplate& form) override;
  bool Compute(TfrmTemplate& form) override;

  TRadioGroup* Prior_Radio = nullptr;  // 0 calibrated, 1 standard theory
  TRadioGroup* RadioGroup1 = nullptr;  // 0 two-sided, 1 one-sided lower, 2 one-sided upper

  const tDifference_inputs& Inputs() const { return in_; }
  const tDifference_outcome& Outcome() const { return out_; }

private:
  int controls_ = 0;
  int covariates_ = 0;
  std::unique_ptr<tData_matrix> data_;  // 160 KB: kept off the stack
  std::string path_;
  tDifference_inputs in_;
  tDifference_outcome out_;
};

std::unique_ptr<tWorksheetProgram> MakeQuistrelProgram();
