// A program's worksheet over its request (request/RequestProgram.h): the
// window reads the option controls into the request's options, and the
// request's checks, computation and report body run over the worksheet
// (TfrmTemplate is the request's inputs).
#pragma once

#include <string>
#include <vector>

#include "request/RequestProgram.h"
#include "shell/RadioGroup.h"
#include "shell/Template.h"

template <class Request>
class tRequestWorksheet : public tWorksheetProgram {
public:
  tWorksheetSettings Settings() const override { return request_.Settings(); }
  // The options are read once, as the request starts: the checks depend on
  // them, and nothing before the computation can change them (the worksheet
  // is hidden behind the application-modal matrix dialog, and the messages
  // processed before the computation exclude the user's input).
  bool CheckInputs(TfrmTemplate& form) override {
    request_.SelectOptions(SelectedOptions());
    return request_.CheckInputs(form);
  }
  int MatrixOrder(const TfrmTemplate& form) const override {
    (void)form;
    return request_.MatrixOrder();
  }
  bool Compute(TfrmTemplate& form) override { return request_.Compute(form); }
  // The report body the request's Compute built.
  void AppendReport(TfrmTemplate& form, platform::ReportLines& report) override {
    (void)form;
    for (const std::string& line : request_.ReportBody.lines) report.Append(line);
  }

protected:
  // The selected item of each of the request's option groups, from the
  // option controls.
  virtual std::vector<int> SelectedOptions() const = 0;
  // A radio group of the request's option group, at the place given, its
  // start item selected.
  TRadioGroup* OptionRadioGroup(QWidget* parent, int group, int left, int top, int width, int height) const {
    const tOptionGroup g = request_.OptionGroups().at(static_cast<std::size_t>(group));
    auto* radio = new TRadioGroup(parent, g.caption, g.items, left, top, width, height);
    radio->SetItemIndex(g.initial);
    return radio;
  }

  Request request_;
};
