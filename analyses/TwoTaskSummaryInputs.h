// The inputs of the two-task summary worksheets (Orvandel, Fennaway): the
// control sample's statistics and the case's two scores, whatever real width
// a program keeps them in. No window code, so the analyses can use it alone.
#pragma once

#include <array>

#include "platform/Formatting.h"
#include "platform/ReportLines.h"

// Copies the eight checked field values (CheckTwoTaskSummaryFields) into a
// program's inputs record; the sample size is whole after the check.
template <class Inputs>
void SetTwoTaskInputs(const std::array<double, 8>& values, Inputs& in) {
  in.MeanX = values[0];
  in.SDX = values[1];
  in.MeanY = values[2];
  in.SDY = values[3];
  in.Correlation = values[4];
  in.SampleSize = values[5];
  in.n = static_cast<int>(values[5]);
  in.CaseX = values[6];
  in.CaseY = values[7];
}

// The report's input lines: the six control statistics, a blank line, the
// case's two scores.
template <class Inputs>
void AppendTwoTaskInputLines(platform::ReportLines& r, const Inputs& in) {
  using platform::Format;
  r.Append(Format(" Mean of the control or normative sample on Task X =     %8.2f", {in.MeanX}));
  r.Append(Format(" Standard deviation for the normative sample on Task X = %8.2f", {in.SDX}));
  r.Append(Format(" Mean of the control or normative sample on Task Y =     %8.2f", {in.MeanY}));
  r.Append(Format(" Standard deviation for the normative sample on Task Y = %8.2f", {in.SDY}));
  r.Append(Format(" Correlation between Tests X and Y in normative sample = %8.2f", {in.Correlation}));
  r.Append(Format(" Sample size of the normative sample =                   %8D", {in.n}));
  r.Append("");
  r.Append(Format(" Case's test score on Task X =                           %8.2f", {in.CaseX}));
  r.Append(Format(" Case's test score on Task Y =                           %8.2f", {in.CaseY}));
}
