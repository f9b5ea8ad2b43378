// Fennaway: Bayesian inferential methods for the difference between a case's
// scores on two tasks.
#include <memory>

#include "programs/fennaway/FennawayRequest.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command makes no window: it is recognised before any Qt
  // application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, FennawayHeadlessProgram());
  return RunWorksheetProgram(argc, argv, FennawayTitle, FennawaySavedInputsFile,
                             std::make_unique<tFennawayProgram>());
}
