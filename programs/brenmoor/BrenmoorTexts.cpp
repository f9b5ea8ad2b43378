/*
 * Holds the constant wording of the Brenmoor worksheet: its title, saved-inputs file name,
 * captions, default row names and description.
 */
#include "programs/brenmoor/BrenmoorTexts.h"

#include "request/CovariateDifferenceRequest.h"

const char* const BrenmoorTitle =
    "Brenmoor.exe: Bayesian test for a standardized difference in the single case controlling for "
    "covariate(s)";
const char* const BrenmoorSavedInputsFile = "Brenmoor.txt";

// Captions go by position, so a new one belongs in the slot of its label. The last two are a
// single blank rather than null, which keeps all eight pointers usable.
const char* const BrenmoorLabels[8] = {
    "Number of covariates : ",
    "Sample size (N) of control sample:",
    "Control sample mean for task of interest:",
    "Control sample mean for task of interest:",
    "Control sample SD for task of interest:",
    " Case's score on task of interest:",
    " ",
    " ",
};

// The order has to match the variables of the request, whose matrix order is the covariates plus
// 2: with three covariates the five names are Y1, Y2 and Cov 1 to Cov 3.
const char* const BrenmoorRowNames[DefaultRowNameCount] = {"Y1", "Y2", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5"};

// The leading std::string makes the plus signs join text, since two plain literals cannot be
// added. Adjacent literals are merged first, so the blanks at their ends matter.
const std::string BrenmoorDescription =
    std::string("Brenmoor.exe") + DifferenceDescriptionPurpose +
    "Brenmoor takes summary data: the means and standard deviations of the controls on the tasks and "
    "covariates, the correlations between all of them, and the case's scores. A companion program, "
    "Quistrel.exe, performs the same analysis from the raw data of the controls and the case. To use the "
    "program, enter the number of covariates and the number of controls in the fields, then enter the "
    "control means, the control standard deviations and the case's scores in the grid, one row per "
    "variable: Y1 first, then Y2 and then each covariate. The names in the grid can be changed to suit "
    "your variables. Then click \"Continue\" and enter the correlations between the variables in the "
    "matrix that appears. " +
    DifferenceDescriptionRunning +
    " The inputs are saved and offered again the next time the program starts. (22/03/2011)";
