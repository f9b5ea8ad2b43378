// Delvaine's program file.
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineRequest.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command makes no window: it is recognised before any Qt
  // application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, DelvaineHeadlessProgram());
  return RunWorksheetProgram(argc, argv, DelvaineTitle, DelvaineSavedInputsFile, MakeDelvaineProgram());
}
