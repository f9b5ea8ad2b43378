// Caltharn's program file.
#include "programs/caltharn/Caltharn.h"

int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram());
}
