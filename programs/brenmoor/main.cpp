// Brenmoor's program file.
#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorTexts.h"

// The factory result is handed straight over, and the shell's return value becomes the exit code.
int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram());
}
