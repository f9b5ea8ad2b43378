/*
 * Holds the wording that main and Settings hand to the shell, including the instructions for
 * preparing the data file. Neighbouring literals are joined with nothing between them, so each
 * piece carries its own trailing space or line break.
 */
#include "programs/caltharn/CaltharnTexts.h"

const char* const CaltharnTitle =
    "Caltharn.exe: Bayesian test for a defict in the single case controlling for covariate(s) (Raw data as input) ";
const char* const CaltharnSavedInputsFile = "Caltharn.txt";

// The file layout told to the user here must agree with what Compute asks the loader for: n + 1
// rows with the case last, and one column more than the number of covariates. For 30 controls and
// 1 covariate that is 31 rows of 2 columns. If the order of columns or the place of the case
// changes in the code, this text has to change with it.
const std::string CaltharnDescription =
    "This program is one of six that accompany the paper by Pellinor, Morwick and Tessaly (2011) on testing a "
    "single case against a control sample for deficits and dissociations in the presence of covariates. "
    "It tests for a deficit in the single case while controlling for covariates; for example, a case's score "
    "on a task can be compared with the scores of controls while controlling for years of education. The null "
    "hypothesis is that the case's score, conditioned on the covariates, is an observation from the "
    "distribution of conditional scores in the control population. The program provides a significance test, "
    "point and interval estimates of the effect size, and point and interval estimates of the abnormality of "
    "the case's score (i.e. the percentage of controls that would exhibit a more extreme conditional score).\n"
    "This program takes raw data for the control sample on the task of interest and the covariates; the "
    "companion program Delvaine takes summary statistics (means, SDs and correlations).\n"
    "Prepare the data as a plain text file with the data in columns separated by a single space (not a comma "
    "or a tab): the first column holds the task of interest, the second the first covariate and so on (one "
    "covariate therefore gives two columns). The first n rows hold the n controls and the last (n + 1th) row "
    "holds the case.\n"
    "Enter the number of controls and the number of covariates (not counting the task of interest) and click "
    "\"Compute\"; the program then asks for the data file. The raw data as read are reproduced in the output so "
    "that you can check them.\n"
    "The computations take some time (typically less than 30 seconds); the results can be viewed, printed or "
    "saved to a file.\n"
    "(Compiled 10/02/2011)";
