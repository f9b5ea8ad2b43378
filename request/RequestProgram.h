// One program's request without windows: its settings, its option groups,
// its checks, its computation and its report body, over tRequestInputs. The
// program's worksheet (programs/<name>/) and the headless request
// (request/HeadlessRequest.h) both run it, so each program's checks,
// computation and report exist once.
#pragma once

#include <string>
#include <vector>

#include "platform/ReportLines.h"
#include "request/RequestInputs.h"
#include "request/WorksheetSettings.h"

// One group of mutually exclusive option items, as the worksheet shows it.
struct tOptionGroup {
  std::string caption;
  std::vector<std::string> items;
  int initial = 0;  // the item selected at a start
};

class tRequestProgram {
public:
  virtual ~tRequestProgram() = default;

  virtual tWorksheetSettings Settings() const = 0;
  // The program's option groups, in the worksheet's order.
  virtual std::vector<tOptionGroup> OptionGroups() const { return {}; }
  // The user picks `item` of `group` (selected holds every group's selected
  // item): by default that item becomes the selected one; a program whose
  // choices depend on one another says so here.
  virtual void ChooseOption(std::vector<int>& selected, int group, int item) const {
    selected[static_cast<std::size_t>(group)] = item;
  }
  // The request's options: the selected item of each group (-1: none).
  virtual void SelectOptions(const std::vector<int>& selected) { (void)selected; }

  // The request reads a raw data file (chosen at Compute in the window).
  virtual bool UsesRawDataFile() const { return false; }

  // Field checks in field order, then the program's rule checks. Each
  // failure has shown its box and moved the focus; returns false then.
  virtual bool CheckInputs(tRequestInputs& in) = 0;
  // Order of the correlation matrix entered for the request (matrix
  // programs: k + 1 or k + 2), which is also the number of grid rows the
  // checks and the computation read; valid once CheckInputs has accepted
  // the fields.
  virtual int MatrixOrder() const { return 0; }
  // The computation; builds ReportBody, the lines after " INPUTS:", in full.
  // Returns false when it ended with its own box (in.ComputeFailed, a load
  // that gave no data); errors it does not catch (argument errors,
  // floating-point faults, file errors) pass to the caller.
  virtual bool Compute(tRequestInputs& in) = 0;

  platform::StringReportLines ReportBody;
};

// The option items selected at a start.
std::vector<int> InitialOptions(const std::vector<tOptionGroup>& groups);
