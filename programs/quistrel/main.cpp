// Quistrel's program file.
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelTexts.h"

// The factory is passed uncalled; the shell's result becomes the exit code.
int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram());
}
