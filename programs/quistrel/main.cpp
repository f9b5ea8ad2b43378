// Quistrel's program file.
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelRequest.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, QuistrelHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("quistrel", argc, argv, HeadlessRunner(QuistrelHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram());
}
