// Delvaine's program file.
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineTexts.h"

// Title and saved-inputs name are what set this start-up apart, besides the program object.
int main(int argc, char** argv) {
  return RunWorksheetProgram(argc, argv, DelvaineTitle, DelvaineSavedInputsFile, MakeDelvaineProgram());
}
