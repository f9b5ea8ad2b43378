// Brenmoor's program file.
#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorRequest.h"
#include "programs/brenmoor/BrenmoorTexts.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command makes no window: it is recognised before any Qt
  // application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, BrenmoorHeadlessProgram());
  return RunWorksheetProgram(argc, argv, BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram());
}
