// The lines AppendBrenmoorReport and AppendQuistrelReport write, as a list
// the tests compare.
#pragma once

#include <string>
#include <vector>

#include "analyses/CovariateDifference.h"
#include "platform/ReportLines.h"

// Runs a report writer into a StringReportLines local to the call and returns the collected lines,
// so tests can compare reports as plain vectors and nothing carries over between calls.
inline std::vector<std::string> BrenmoorReportLines(const std::vector<std::string>& inputLines,
                                                    const tDifference_inputs& in, const tDifference_outcome& out) {
  platform::StringReportLines report;
  AppendBrenmoorReport(report, inputLines, in, out);
  return report.lines;
}

// Needs the data matrix and a path besides, both handed on unchanged to AppendQuistrelReport.
inline std::vector<std::string> QuistrelReportLines(const std::vector<std::string>& inputLines,
                                                    const tDifference_inputs& in, const tDifference_outcome& out,
                                                    const tData_matrix& data, const std::string& path) {
  platform::StringReportLines report;
  AppendQuistrelReport(report, inputLines, in, out, data, path);
  return report.lines;
}
