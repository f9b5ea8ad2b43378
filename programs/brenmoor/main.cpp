// Brenmoor's program file.
#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorRequest.h"
#include "programs/brenmoor/BrenmoorTexts.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, BrenmoorHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("brenmoor", argc, argv, HeadlessRunner(BrenmoorHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram());
}
