// The headline figures of a report, as the batch's summary table shows them.
// They are taken from the report's own lines, so each equals what the report
// prints: the p values, the effect size and its limits, the percentage and
// its limits, and (Orvandel) the criteria's verdicts.
#pragma once

#include <string>
#include <vector>

// The figure columns of the program's summary, in order.
std::vector<std::string> SummaryColumns(const std::string& program);

// The figures of one report, one per column; a figure the report does not
// show (a limit the one-sided choice leaves out, the frequentist test under
// the Bayesian criteria) is empty.
std::vector<std::string> SummaryFigures(const std::string& program, const std::string& report);
