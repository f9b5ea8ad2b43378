// Fennaway: Bayesian inferential methods for the difference between a case's
// scores on two tasks.
#include <memory>

#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"

int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, FennawayTitle, FennawaySavedInputsFile,
                             std::make_unique<tFennawayProgram>());
}
