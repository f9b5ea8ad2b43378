// Orvandel: Bayesian criteria for dissociations in single-case studies.
#include <memory>

#include "programs/orvandel/OrvandelRequest.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "batch/Batch.h"
#include "request/ReportCommand.h"

int main(int argc, char** argv) {
  // The report command and the batch make no window: they are recognised
  // before any Qt application exists.
  if (IsReportCommand(argc, argv)) return RunReportCommand(argc, argv, OrvandelHeadlessProgram());
  if (IsBatchCommandLine(argc, argv)) return BatchMain("orvandel", argc, argv, HeadlessRunner(OrvandelHeadlessProgram()));
  return RunWorksheetProgram(argc, argv, OrvandelTitle, OrvandelSavedInputsFile,
                             std::make_unique<tOrvandelProgram>());
}
