/*
 * Describes Orvandel's form and carries one request from option indices and checked fields to a
 * finished report body. SelectOptions and CheckInputs fill Options and Inputs, which Compute then
 * reads, so both must have run before it. OptionGroups and SelectOptions share one numbering of
 * groups and items and have to change together.
 */
#include "programs/orvandel/OrvandelRequest.h"

#include "programs/orvandel/OrvandelTexts.h"

tWorksheetSettings tOrvandelRequest::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 8;
  s.SavedFieldCount = 6;
  s.Description = OrvandelDescription;
  s.LabelCaptions = {"Mean of the control or normative sample on Task X:",
                     "Standard deviation for the normative sample on Task X:",
                     "Mean of the control or normative sample on Task Y:",
                     "Standard deviation for the normative sample on Task Y:",
                     "Correlation between Tasks X and Y in normative sample:",
                     "Sample size of the normative sample:",
                     "Case's test score on Task X:",
                     "Case's test score on Task Y:"};
  s.FieldPlaces = EightFieldPlaces(280, 124, 696, 120);
  // Orvandel's panel is taller and its buttons lower and flatter.
  s.Panel1Rect = {12, 143, 768, 378};
  s.ButtonPanelRect = {12, 528, 768, 37};
  s.ComputeRect = {20, 536, 165, 23};
  s.ClearRect = {212, 536, 161, 23};
  s.ExitRect = {595, 536, 161, 23};
  s.ResultsLayout = tResultsLayout::Wide;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 106;
  s.Citations = tCitationBlock::ThreePapersThreeBlankLines;
  return s;
}

std::vector<tOptionGroup> tOrvandelRequest::OptionGroups() const {
  // The trailing 0 of each group is its default item, matching the defaults in tOrvandelOptions'
  // decoding below: Bayesian, two-tailed, calibrated.
  return {{"Apply...",
           {"Bayesian criteria for dissociations", "Combined Bayesian / frequentist criteria for dissociations"},
           0},
          {"When testing for a difference between the case's standardized scores on Tasks X and Y use a... ",
           {"Two-tailed test", "One-tailed test"},
           0},
          {"Form of prior...", {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 0}};
}

void tOrvandelRequest::SelectOptions(const std::vector<int>& selected) {
  // An index of -1, meaning nothing selected, gives Bayesian criteria and two tails, but the
  // standard theory prior, since only item 0 counts as calibrated. A list of fewer than three
  // entries makes at() throw.
  Options.Combined = selected.at(0) == 1;
  Options.OneTailed = selected.at(1) == 1;
  Options.Calibrated = selected.at(2) == 0;
}

bool tOrvandelRequest::CheckInputs(tRequestInputs& in) { return CheckTwoTaskSummaryFields(in, Inputs); }

bool tOrvandelRequest::Compute(tRequestInputs& in) {
  in.FocusField(1);
  // Clears the previous request's results; a Bayesian-only run would otherwise keep the
  // frequentist values of an earlier combined one.
  Outcome = tOrvandel_outcome{};
  RunOrvandelAnalysis(Inputs, Options, Outcome);
  // Formatting happens here, before anything is appended: a value that is
  // not finite ends the request with no report at all.
  platform::StringReportLines body;
  AppendOrvandelReport(body, Inputs, Options, Outcome);
  // Reached only when both calls above returned, so an exception from either leaves ReportBody as
  // it was.
  ReportBody = std::move(body);
  return true;
}

tHeadlessProgram OrvandelHeadlessProgram() {
  return HeadlessProgramOf<tOrvandelRequest>(OrvandelTitle);
}
