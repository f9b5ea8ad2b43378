// Fennaway: Bayesian inferential methods for the difference between a case's
// scores on two tasks.
#include <memory>

#include "programs/fennaway/FennawayRequest.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, FennawayHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("fennaway", argc, argv, HeadlessRunner(FennawayHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, FennawayTitle, FennawaySavedInputsFile,
                             std::make_unique<tFennawayProgram>());
}
