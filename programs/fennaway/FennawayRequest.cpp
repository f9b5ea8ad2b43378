/*
 * Connects the two-task fields and three option groups to the Fennaway analysis. ChooseOption
 * keeps a pending selection consistent while the user clicks, and SelectOptions translates the
 * final one into Options. CheckInputs fills Inputs, after which Compute runs the analysis on both
 * and formats the report, so it has to come last.
 */
#include "programs/fennaway/FennawayRequest.h"

#include "programs/fennaway/FennawayTexts.h"

tWorksheetSettings tFennawayRequest::Settings() const {
  tWorksheetSettings s;
  s.InputCount = 8;
  s.SavedFieldCount = 6;
  s.Description = FennawayDescription;
  s.LabelCaptions = {"Mean of the control or normative sample on Task X:",
                     "Standard deviation for the normative sample on Task X:",
                     "Mean of the control or normative sample on Task Y:",
                     "Standard deviation for the normative sample on Task Y:",
                     "Correlation between Tests X and Y in normative sample:",
                     "Sample size of the normative sample:",
                     "Case's test score on Task X:",
                     "Case's test score on Task Y:"};
  s.FieldPlaces = EightFieldPlaces(272, 92, 696, 88);
  s.ResultsLayout = tResultsLayout::Wide;
  s.SeparatorCharacter = '_';
  s.SeparatorLength = 96;
  s.Citations = tCitationBlock::ThreePapersTwoBlankLines;
  return s;
}

std::vector<tOptionGroup> tFennawayRequest::OptionGroups() const {
  // The position of groups and items is their meaning: ChooseOption, PriorLocked and SelectOptions
  // all test these indexes, so reordering the texts means changing those methods.
  return {{"Apply...", {"Bayesian STANDARDIZED difference test", "Bayesian UNSTANDARDIZED difference test"}, 0},
          {"Form of prior...", {"Calibrated (Recommended)", "Standard Theory (Jeffreys prior)"}, 0},
          {"Required 95% limits...", {"two-sided", "one-sided lower", "one-sided upper"}, 0}};
}

// Edits the selection in place: from 0, 0, 2, choosing item 1 of group 0 gives 1, 1, 2, with the
// limits untouched.
void tFennawayRequest::ChooseOption(std::vector<int>& selected, int group, int item) const {
  if (group == 0) {
    // Without this return, clicking the standardized test again would put a standard-theory prior,
    // as in 0, 1, 0, back to calibrated.
    if (selected[0] == item) return;
    selected[0] = item;
    selected[1] = item == 1 ? 1 : 0;
    return;
  }
  // The prior group takes no choice while it is locked.
  if (group == 1 && PriorLocked(selected)) return;
  selected[static_cast<std::size_t>(group)] = item;
}

void tFennawayRequest::SelectOptions(const std::vector<int>& selected) {
  Options.Unstandardized = selected.at(0) == 1;
  // The calibrated prior is item 0, so this test is for 0 where the line above tests for 1.
  Options.Calibrated = selected.at(1) == 0;
  Options.Limits = LimitsItemAt(selected.at(2));
}

bool tFennawayRequest::CheckInputs(tRequestInputs& in) { return CheckTwoTaskSummaryFields(in, Inputs); }

bool tFennawayRequest::Compute(tRequestInputs& in) {
  in.FocusField(1);
  // Clears the results of an earlier run, so none of them remain if the engine throws.
  Outcome = tFennaway_outcome{};
  RunFennawayAnalysis(Inputs, Options, Outcome);
  // Formatted before anything is appended: a value that is not finite ends
  // the request with no report at all.
  platform::StringReportLines body;
  AppendFennawayReport(body, Inputs, Options, Outcome);
  // Formatting may throw before this point; ReportBody then keeps its former content, although
  // Outcome already holds the new results.
  ReportBody = std::move(body);
  return true;
}

tHeadlessProgram FennawayHeadlessProgram() {
  return HeadlessProgramOf<tFennawayRequest>(FennawayTitle);
}
