// Quistrel's program file.
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelRequest.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command makes no window: it is recognised before any Qt
  // application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, QuistrelHeadlessProgram());
  return RunWorksheetProgram(argc, argv, QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram());
}
