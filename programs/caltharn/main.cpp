// Caltharn's program file.
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnTexts.h"

// The program object is created before the call and its ownership passes to the shell.
int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram());
}
