// Orvandel: Bayesian criteria for dissociations in single-case studies.
#include <memory>

#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"

int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, OrvandelTitle, OrvandelSavedInputsFile,
                             std::make_unique<tOrvandelProgram>());
}
