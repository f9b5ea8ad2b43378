// Delvaine's program file.
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineRequest.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, DelvaineHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("delvaine", argc, argv, HeadlessRunner(DelvaineHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, DelvaineTitle, DelvaineSavedInputsFile, MakeDelvaineProgram());
}
