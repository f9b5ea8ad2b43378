// One request of a program without any window: the inputs come from the
// text of an inputs file, every box's text is collected (and printed to
// standard error by the report command), and the report is the text that
// Save Output writes for the same inputs in the window after a fresh start
// (the results memo's text of the run's first report). Nothing here reads or
// writes the saved-inputs file, and no Qt application, widget or platform
// plugin is made.
//
// The inputs file, one line each (the text runs to the end of the line):
//   field K TEXT      worksheet field K (1 to the number of fields in use)
//   grid C R TEXT     summary grid cell in column C (1 Name, 2 Mean, 3 SD,
//                     4 Score), row R (from 0)
//   matrix C R TEXT   matrix dialog cell in column C, row R (1 <= C < R),
//                     below the diagonal; the dialog's cells left out keep
//                     their start value (the identity's "0.000")
//   option CAPTION    the option item of that caption is chosen, in the
//                     order of the lines, as a click in the window
//   file PATH         the raw data file chosen in the open dialog; a relative
//                     path is taken from the base folder and shows as
//                     written in the report
//   notes TEXT        one line of the user's notes
// A field's or a grid number cell's text is taken as the window's typing
// leaves it: a "," is a "." and more than FieldTextLength characters make the
// inputs unusable (not so the covariate field of the grid worksheet and the
// grid's names, which take every key uncut in the window).
// Blank lines and lines starting with "#" are skipped; any other line, a
// number out of range or a caption the program does not have makes the
// inputs unusable (no request is run). The matrix dialog's question about a
// cell left at "0.000" is answered Yes, as the window's confirming answer;
// a cell the dialog refuses ends the request with its box's text.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextFiles.h"
#include "request/RequestOutcome.h"
#include "request/RequestProgram.h"


// A program as the request without a window runs it: the report title and a
// maker of a fresh request (the program's state at a start).
struct tHeadlessProgram {
  std::string title;
  std::function<std::unique_ptr<tRequestProgram>()> make;
};

// The program of this title whose fresh request is a Request.
template <class Request>
tHeadlessProgram HeadlessProgramOf(std::string title) {
  return {std::move(title), [] { return std::unique_ptr<tRequestProgram>(std::make_unique<Request>()); }};
}

// One request of this program on the inputs text; a relative `file` path is
// taken from baseFolder. Never shows a window; never touches the saved-inputs
// file. Unusable inputs give no report and one message naming the line.
tRequestOutcome RunHeadlessRequest(const tHeadlessProgram& program, const std::string& inputsText,
                                   const std::filesystem::path& baseFolder);

// The same made per program, for the table of cases (batch/Batch.h).
tRequestRunner HeadlessRunner(tHeadlessProgram program);

// The same on a reader of the inputs; inputsUnusable tells a request that was
// not run because of the inputs themselves (their reading errors pass to the
// caller).
tRequestOutcome RunHeadlessRequest(const tHeadlessProgram& program, platform::tTextReader& inputs,
                                   const std::filesystem::path& baseFolder, bool& inputsUnusable);

// The text of the results memo holding these report lines after a fresh
// start: each line and a line end, as the memo keeps it.
std::string MemoText(const std::vector<std::string>& lines);
