// The head every report begins with: separator, title, citation block, the
// user's notes and " INPUTS:". The window's Compute request
// (shell/ComputeRequest.cpp) and the request without a window
// (request/HeadlessRequest.cpp) append it before the program's report body.
#pragma once

#include <string>
#include <vector>

#include "platform/ReportLines.h"
#include "request/WorksheetSettings.h"

// The reference lines of a citation block, in order, empty lines included.
std::vector<std::string> CitationBlock(tCitationBlock block);

// Appends the report head: the separator when the report already holds a
// line (reportHasLines), an empty line, the title, an empty line, the
// citation block, the notes block when there are notes (the caption of the
// notes label and the first line, each further line after 15 blanks, then a
// line of one blank) and " INPUTS:".
void AppendReportHead(platform::ReportLines& report, bool reportHasLines, const tWorksheetSettings& settings,
                      const std::string& title, const std::string& notesCaption,
                      const std::vector<std::string>& notes);
