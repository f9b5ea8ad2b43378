#include "programs/quistrel/QuistrelTexts.h"

const char* const QuistrelTitle =
    "Quistrel.exe: Bayesian test for a standardized difference in the sngle case controlling for "
    "covariate(s)";
const char* const QuistrelSavedInputsFile = "Quistrel.txt";

const char* const QuistrelLabels[8] = {
    "Number of control participants (N) :",
    "Number of covariates :",
    "Total sample size (n) for the normative sample:",
    "Individual's test score:",
    "Input 5",
    "Input 6 :",
    "Input 7 :",
    "Input 8 :",
};

const char* const QuistrelDescription =
    "Quistrel.exe is one of six programs that accompany the 2011 paper by Pellinor, Morwick and "
    "Tessaly on comparing a single case with a control sample when testing for deficits and "
    "dissociations in the presence of covariates; the paper is cited in full at the head of every "
    "report. This program tests whether the standardized difference between a case's scores on two "
    "tasks (Y1 and Y2) differs significantly from the standardized differences observed in the "
    "controls while controlling for one or more covariates. For example, a researcher may wish to "
    "compare a case's standardized difference between two memory tasks while controlling for a "
    "measure of processing speed. The null hypothesis is that the case's standardized difference, "
    "conditioned on the covariates, is an observation from the distribution of conditional "
    "standardized differences in the control population. The program provides (a) a significance "
    "test, (b) point and interval estimates of the effect size for the difference between the case "
    "and the controls, and (c) point and interval estimates of the abnormality of the case's "
    "standardized difference, that is, the percentage of the control population expected to show a "
    "more extreme standardized difference than the case. Quistrel takes the raw data of the controls "
    "on the two tasks and on the covariates, together with the case's scores. A companion program, "
    "Brenmoor.exe, performs the same analysis from summary statistics (means, standard deviations and "
    "correlations). Preparing the data file: the data must be in a plain text file, in columns "
    "separated by a single space (not a comma or a tab). The first column holds the scores on Task "
    "Y1, the second the scores on Task Y2, and each further column the scores on one covariate, so "
    "that with one covariate there are three columns. The first n rows hold the n controls and the "
    "last row (row n + 1) holds the case. Use a point as the decimal separator. The numbers of rows "
    "and columns must match the numbers entered on the worksheet: a file with missing values is "
    "refused, while rows or values beyond those requested are ignored. Running the program: enter the number of controls and the "
    "number of covariates (not counting the two tasks) and click \"Compute\". The program then asks "
    "for the data file; it reproduces the data it has read in the report so that you can check they "
    "were read correctly. The analysis draws one million samples from the posterior distribution and "
    "can take a little while (typically under 30 seconds); the cursor shows an hourglass meanwhile. "
    "The results appear in a separate window, where they can be viewed, printed or saved to a text "
    "file, and later analyses are added below the earlier ones. Each new analysis reads the data "
    "file afresh, so a corrected file can be analysed again at once. (10/02/2011)";
