#include "programs/brenmoor/BrenmoorTexts.h"

const char* const BrenmoorTitle =
    "Brenmoor.exe: Bayesian test for a standardized difference in the single case controlling for "
    "covariate(s)";
const char* const BrenmoorSavedInputsFile = "Brenmoor.txt";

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

const char* const BrenmoorRowNames[7] = {"Y1", "Y2", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5"};

// What the two covariate difference programs' descriptions share.
const char* const DifferenceDescriptionPurpose =
    " is one of six programs that accompany the 2011 paper by Pellinor, Morwick and Tessaly on comparing "
    "a single case with a control sample when testing for deficits and dissociations in the presence of "
    "covariates; the paper is cited in full at the head of every report. This program tests whether the "
    "standardized difference between a case's scores on two tasks (Y1 and Y2) differs significantly from "
    "the standardized differences observed in the controls while controlling for one or more covariates. "
    "For example, a researcher may wish to compare a case's standardized difference between two memory "
    "tasks while controlling for a measure of processing speed. The null hypothesis is that the case's "
    "standardized difference, conditioned on the covariates, is an observation from the distribution of "
    "conditional standardized differences in the control population. The program provides (a) a "
    "significance test, (b) point and interval estimates of the effect size for the difference between "
    "the case and the controls, and (c) point and interval estimates of the abnormality of the case's "
    "standardized difference, that is, the percentage of the control population expected to show a more "
    "extreme standardized difference than the case. ";
const char* const DifferenceDescriptionRunning =
    "The analysis draws one million samples from the posterior distribution and can take a little while "
    "(typically under 30 seconds); the cursor shows an hourglass meanwhile. The results appear in a "
    "separate window, where they can be viewed, printed or saved to a text file, and later analyses are "
    "added below the earlier ones.";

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
