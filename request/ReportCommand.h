// The report command of every program: `PROGRAM --report INPUTS` runs one
// request on the inputs file (request/HeadlessRequest.h), prints its report
// on standard output and every box's text on standard error. Exit status 0
// with a report, 1 for a request that gave none, 2 for a wrong command line
// or an inputs file that cannot be read or used. No window, no display, no
// Qt platform plugin; the saved-inputs file is neither read nor written.
#pragma once

#include "request/HeadlessRequest.h"

// True when the command line asks for the report command (its first
// argument is --report); the program then makes no window.
bool IsReportCommand(int argc, char** argv);

int RunReportCommand(int argc, char** argv, const tHeadlessProgram& program);
