// Prints the report a program gives for the inputs in a file, by the
// program's own request run without a window (the same path as
// `PROGRAM --report INPUTS`): the reference the real-window tests compare the
// results memo against.
//
//   expected_report PROGRAM INPUTS-FILE
//
// PROGRAM: orvandel, fennaway, delvaine, caltharn, brenmoor or quistrel. The
// inputs file's lines are described in request/HeadlessRequest.h. The exit
// status is that of the report command.
#include <cstdio>
#include <map>
#include <string>

#include "programs/brenmoor/BrenmoorRequest.h"
#include "programs/caltharn/CaltharnRequest.h"
#include "programs/delvaine/DelvaineRequest.h"
#include "programs/fennaway/FennawayRequest.h"
#include "programs/orvandel/OrvandelRequest.h"
#include "programs/quistrel/QuistrelRequest.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  const std::map<std::string, tHeadlessProgram (*)()> programs = {
      {"orvandel", OrvandelHeadlessProgram}, {"fennaway", FennawayHeadlessProgram},
      {"delvaine", DelvaineHeadlessProgram}, {"caltharn", CaltharnHeadlessProgram},
      {"brenmoor", BrenmoorHeadlessProgram}, {"quistrel", QuistrelHeadlessProgram}};
  const auto program = argc == 3 ? programs.find(argv[1]) : programs.end();
  if (program == programs.end()) {
    std::fprintf(stderr, "usage: expected_report PROGRAM INPUTS-FILE\n");
    return 2;
  }
  // The report command's own arguments: --report INPUTS-FILE.
  char option[] = "--report";
  char* command[] = {argv[0], option, argv[2], nullptr};
  return RunReportCommand(3, command, program->second());
}
