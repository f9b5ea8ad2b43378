/*
 * Holds the wording that main and Settings hand to the shell. Editing it leaves the calculation
 * alone, but the instructions describe the order in which the code reads the grid.
 */
#include "programs/delvaine/DelvaineTexts.h"

const char* const DelvaineTitle =
    "Delvaine.exe: Bayesian test for a deficit in the single case controlling for covariate(s) (Summary data as "
    "input)";
const char* const DelvaineSavedInputsFile = "Delvaine.txt";

// The order given to the user, the task first and then the covariates, is the order of the default
// row names and of the variables in the correlation matrix. With 2 covariates the user fills three
// grid rows and a 3 by 3 matrix. Entering the task anywhere but first would put another variable
// in its place, so keep this wording in step with the row names.
const std::string DelvaineDescription =
    "This program is one of six that accompany the paper by Pellinor, Morwick and Tessaly (2011) on testing a "
    "single case against a control sample for deficits and dissociations in the presence of covariates. "
    "It tests for a deficit on a task of interest in the single case while controlling for covariates; for "
    "example, a case's score on a task can be compared with the scores of controls while controlling for years "
    "of education. The null hypothesis is that the case's score, conditioned on the covariates, is an "
    "observation from the distribution of conditional scores in the control population. The program provides "
    "a significance test, point and interval estimates of the effect size, and point and interval estimates of "
    "the abnormality of the case's score (i.e. the percentage of controls that would exhibit a more extreme "
    "conditional score).\n"
    "This program takes summary data for the control sample (means, SDs and the correlation matrix); the "
    "companion program Caltharn takes raw data.\n"
    "To use it, fill in the number of covariates and the number of controls, then use the grid to enter the "
    "names of the variables (optional, defaults are supplied), the control means and SDs and, in the last "
    "column, the case's scores, with the task of interest in the first row followed by the covariates. The "
    "correlations are entered after clicking \"Continue\", again with the task as the first variable.\n"
    "The computations take some time (typically less than 30 seconds); the results can be viewed, printed or "
    "saved to a file.\n"
    "(Compiled 22/03/2011)";
