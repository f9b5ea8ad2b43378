// Caltharn's program file.
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnRequest.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, CaltharnHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("caltharn", argc, argv, HeadlessRunner(CaltharnHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram());
}
