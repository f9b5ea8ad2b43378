// Caltharn's program file.
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnRequest.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command makes no window: it is recognised before any Qt
  // application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, CaltharnHeadlessProgram());
  return RunWorksheetProgram(argc, argv, CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram());
}
