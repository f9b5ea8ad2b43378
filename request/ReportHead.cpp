/*
 * Builds the opening lines of a report and appends them to the caller's lines. CitationBlock joins
 * constant lists of reference lines, with empty strings as the blank lines, according to the block
 * named in the settings. AppendReportHead sets them between title and notes and ends on the inputs
 * heading, so the input lines have to follow directly.
 */
#include "request/ReportHead.h"

namespace {

const char* const kHeadingPapers =
    " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPERS:";
const char* const kHeadingPaper = " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPER:";

const std::vector<std::string> kCovariatesPaper = {
    " Pellinor, Morwick and Tessaly (2011).",
    " Comparing a single case with a control sample: testing for deficits and dissociations",
    " in the presence of covariates."};
const std::vector<std::string> kEffectSizePaper = {
    " Pellinor, Morwick and Quennel (2010).",
    " Point and interval estimates of effect sizes for the comparison of a single case",
    " with a control sample."};
const std::vector<std::string> kBayesianPaper = {
    " Pellinor and Morwick (2007).",
    " A Bayesian approach to comparing a single case with a control or normative sample."};

void Add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> CitationBlock(tCitationBlock block) {
  std::vector<std::string> lines;
  // This block has the singular heading with no empty line under it; any other value falls through
  // to the three papers.
  if (block == tCitationBlock::CovariatesPaper) {
    lines.push_back(kHeadingPaper);
    Add(lines, kCovariatesPaper);
    Add(lines, {"", ""});
    return lines;
  }
  lines.push_back(kHeadingPapers);
  lines.push_back("");
  Add(lines, kCovariatesPaper);
  lines.push_back("");
  Add(lines, kEffectSizePaper);
  lines.push_back("");
  Add(lines, kBayesianPaper);
  Add(lines, {"", ""});
  // Two empty lines already close the block; this value makes them three.
  if (block == tCitationBlock::ThreePapersThreeBlankLines) lines.push_back("");
  return lines;
}

void AppendReportHead(platform::ReportLines& report, bool reportHasLines, const tWorksheetSettings& settings,
                      const std::string& title, const std::string& notesCaption,
                      const std::vector<std::string>& notes) {
  if (reportHasLines) report.Append(std::string(settings.SeparatorLength, settings.SeparatorCharacter));
  report.Append("");
  report.Append(title);
  report.Append("");
  for (const std::string& line : CitationBlock(settings.Citations)) report.Append(line);
  if (!notes.empty()) {
    report.Append(" " + notesCaption + " " + notes[0]);
    // The first note shares the caption's line. One blank, the 13 characters of "User's Notes:"
    // and another blank make 15, so the further lines start under the first.
    for (std::size_t i = 1; i < notes.size(); ++i) report.Append(std::string(15, ' ') + notes[i]);
    report.Append(" ");
  }
  report.Append(" INPUTS:");
}
